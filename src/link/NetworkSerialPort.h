// A serial line reached over the network: the port opens a TCP connection to
// the server named by its URL (see PortAddress.h) and carries the line's bytes
// over it. What travels besides the line's bytes is the kind's own business
// (SocketSerialPort: nothing; Rfc2217SerialPort: telnet); this class does the
// connecting, the time-outs and the receive buffer.
//
// Open, resolving the host included, ends within OpenTimeout. A connection the
// far end closes, or that fails, is a port error: BytesWaiting returns -1 and
// PortErrorReason says what happened. Threads as for every SerialPort.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "link/PortAddress.h"
#include "link/PortWake.h"
#include "link/SerialPort.h"
#include "link/TcpConnection.h"

namespace ostrin {

class NetworkSerialPort : public SerialPort {
 public:
  // How long an Open may take in all, host lookup and negotiation included. A
  // transfer tries to open twice before its first exchange fails (1.5 s): a
  // site that does not answer is reported within 10 s.
  static constexpr std::chrono::seconds OpenTimeout{3};

  ~NetworkSerialPort() override;

  bool Open(const char* name) override;
  void Close() override;
  bool IsOpen() const override;
  int BytesWaiting() override;
  int ReadByte(std::uint8_t& byte) override;
  // Holds the bytes back until Flush (or until the hold is full), so that
  // the steps of one frame leave as one packet.
  void Write(const std::uint8_t* bytes, int n) override;
  void Flush() override;
  // Input at once while received line bytes are waiting; otherwise waits on
  // the connection. Input may also be telnet commands alone, which leave no
  // byte waiting.
  PortWait WaitForInputOrWake(int timeoutMs) override;
  void Wake() override;
  std::string_view LastOpenError() const override;
  std::string_view PortErrorReason() const override;

 protected:
  explicit NetworkSerialPort(PortKind kind) : kind_(kind) {}

  // After the connection is made: what the kind must agree with the server
  // before the line is used. False, with the reason in error, when the server
  // does not agree by the deadline; the port is then closed.
  virtual bool Negotiate(TcpConnection& connection, TcpConnection::Clock::time_point deadline,
                         std::string& error) = 0;
  // Turns n received bytes into line bytes at data (room for n). Returns how
  // many line bytes it made.
  virtual int TakeReceived(TcpConnection& connection, const std::uint8_t* received, int n, std::uint8_t* data) = 0;
  // Sends n line bytes in the kind's form. False when the connection failed.
  virtual bool SendLineBytes(TcpConnection& connection, const std::uint8_t* bytes, int n) = 0;

 private:
  // Reads what has arrived into the buffer; false on a port error.
  bool Fill();
  void NoteFailure(const std::string& what);

  const PortKind kind_;
  TcpConnection connection_;
  PortWake wake_;
  std::string server_;
  std::string openError_;
  std::string portError_;
  std::array<std::uint8_t, 1024> received_{};
  std::array<std::uint8_t, 1024> lineBytes_{};
  int head_ = 0;  // next line byte to read
  int tail_ = 0;  // end of the line bytes
  std::array<std::uint8_t, 512> held_{};
  int heldLength_ = 0;
};

}  // namespace ostrin
