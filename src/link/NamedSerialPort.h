// The port of a tool that opens whatever port the operator names: each Open
// makes the kind of port the name stands for (see SerialPortFactory.h) and
// every other call goes to it. Before the first Open it is a closed port.
// Threads as for every SerialPort: the port is replaced only in Open, while no
// pump runs; a wake from another thread meanwhile reaches the old port or the
// new one.
#pragma once

#include <memory>
#include <mutex>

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
  PortWait WaitForInputOrWake(int timeoutMs) override;
  // Goes to the current port; held off while Open replaces it.
  void Wake() override;
  std::string_view LastOpenError() const override;
  std::string_view PortErrorReason() const override;

 private:
  std::unique_ptr<SerialPort> port_;
  // Held by Wake, which may come from any thread, and by Open while it
  // replaces port_.
  std::mutex replacing_;
};

}  // namespace ostrin
