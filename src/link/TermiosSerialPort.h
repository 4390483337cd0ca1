// The device port on POSIX systems: a serial device (or pseudo-terminal)
// through termios. open(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC), held with
// TIOCEXCL and flock(LOCK_EX | LOCK_NB) so that a second opener fails, line
// settings read back and compared, DTR and RTS raised with TIOCMBIS where the
// device supports it (a pseudo-terminal does not). The pump waits in poll() on
// the device and the port's wake.
#pragma once

#include <atomic>

#include "link/PortWake.h"
#include "link/SerialPort.h"

namespace ostrin {

class TermiosSerialPort final : public SerialPort {
 public:
  TermiosSerialPort() = default;
  ~TermiosSerialPort() override;

  bool Open(const char* path) override;
  void Close() override;
  bool IsOpen() const override;
  int BytesWaiting() override;
  int ReadByte(std::uint8_t& byte) override;
  void Write(const std::uint8_t* bytes, int n) override;
  PortWait WaitForInputOrWake(int timeoutMs) override;
  void Wake() override;
  std::string_view LastOpenError() const override;

 private:
  bool Fail(const char* path, const char* what, int error);

  std::atomic<int> fd_{-1};
  PortWake wake_;
  char openError_[384] = {};
};

}  // namespace ostrin
