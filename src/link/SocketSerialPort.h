// socket://HOST:PORT: the serial line's bytes over a plain TCP connection,
// as ser2net's raw "tcp" accepter or a serial device server in raw mode carry
// them. The line settings are the server's own; nothing is negotiated.
#pragma once

#include "link/NetworkSerialPort.h"

namespace ostrin {

class SocketSerialPort final : public NetworkSerialPort {
 public:
  SocketSerialPort() : NetworkSerialPort(PortKind::Socket) {}
  ~SocketSerialPort() override = default;

 private:
  bool Negotiate(TcpConnection&, TcpConnection::Clock::time_point, std::string&) override { return true; }
  int TakeReceived(TcpConnection& connection, const std::uint8_t* received, int n, std::uint8_t* data) override;
  bool SendLineBytes(TcpConnection& connection, const std::uint8_t* bytes, int n) override;
};

}  // namespace ostrin
