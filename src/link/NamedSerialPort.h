// The port of a tool that opens whatever port the operator names: each Open
// makes the kind of port the name stands for (see SerialPortFactory.h) and
// every other call goes to it. Before the first Open it is a closed port.
// Threads as for every SerialPort: the port is replaced only in Open, while no
// pump runs.
#pragma once

#include <memory>

#include "link/SerialPort.h"

namespace ostrin {

class NamedSerialPort final : public SerialPort {
 public:
  NamedSerialPort();
  ~NamedSerialPort() override;

  // Closes the last port, makes the one the name stands for and opens it. As
  // SerialPort::Open.
  bool Open(const char* name) override;
  void Close() override;
  bool IsOpen() const override;
  int BytesWaiting() override;
  int ReadByte(std::uint8_t& byte) override;
  void Write(const std::uint8_t* bytes, int n) override;
  void Flush() override;
  int PollDescriptor() const override;
  std::string_view LastOpenError() const override;
  std::string_view PortErrorReason() const override;

 private:
  std::unique_ptr<SerialPort> port_;
};

}  // namespace ostrin
