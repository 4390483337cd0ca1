// rfc2217://HOST:PORT: the serial line over telnet with the COM port option of
// RFC 2217, as ser2net's "telnet(rfc2217)" accepter offers it. On open the
// port agrees binary transmission and the COM port option with the server and
// sets the controller's line: 57600 baud, 8 data bits, no parity, 2 stop bits,
// no flow control. The server answers each setting with the value it applied;
// an open fails when it refuses the option or applies another value. Line
// bytes 0xFF travel doubled, as telnet requires.
#pragma once

#include <array>
#include <bitset>
#include <string>

#include "link/NetworkSerialPort.h"
#include "link/TelnetCodec.h"

namespace ostrin {

class Rfc2217SerialPort final : public NetworkSerialPort, private telnet::CommandListener {
 public:
  Rfc2217SerialPort() : NetworkSerialPort(PortKind::Rfc2217) {}
  ~Rfc2217SerialPort() override = default;

 private:
  bool Negotiate(TcpConnection& connection, TcpConnection::Clock::time_point deadline, std::string& error) override;
  int TakeReceived(TcpConnection& connection, const std::uint8_t* received, int n, std::uint8_t* data) override;
  bool SendLineBytes(TcpConnection& connection, const std::uint8_t* bytes, int n) override;

  void Negotiation(std::uint8_t command, std::uint8_t option) override;
  void Subnegotiation(const std::uint8_t* bytes, int n) override;
  // Sends the answers the received commands called for.
  void SendAnswers(TcpConnection& connection);

  telnet::Receiver receiver_;
  // The refusals owed to the server for options this port does not use, each
  // sent once.
  std::array<std::uint8_t, 64> answers_{};
  int answerLength_ = 0;
  std::bitset<256> refusedDo_;
  std::bitset<256> refusedWill_;
  bool comPortRefused_ = false;
  // Per line setting (SET-BAUDRATE .. SET-CONTROL): answered, and with what value.
  std::bitset<5> settingAnswered_;
  std::array<std::uint32_t, 5> settingValue_{};
};

}  // namespace ostrin
