// A serial port over one end of a local byte pipe (a stream socket pair), for
// tests and for a controller simulated in the same process: the far end is a
// plain descriptor that the other side reads and writes. There are no line
// settings; Open takes no device (the path is not looked at) and only marks
// the port open, Close marks it closed, so that the link may close and reopen
// it as it does a real port. Bytes written to a closed port are dropped.
// Nothing here allocates.
#pragma once

#include <atomic>

#include "link/PortWake.h"
#include "link/SerialPort.h"

namespace ostrin {

class PipeSerialPort final : public SerialPort {
 public:
  // Makes the pipe; when that fails, FarEnd() is -1 and every Open fails.
  PipeSerialPort();
  // Closes both ends.
  ~PipeSerialPort() override;

  bool Open(const char* path) override;
  void Close() override;
  bool IsOpen() const override;
  int BytesWaiting() override;
  int ReadByte(std::uint8_t& byte) override;
  void Write(const std::uint8_t* bytes, int n) override;
  PortWait WaitForInputOrWake(int timeoutMs) override;
  void Wake() override;
  std::string_view LastOpenError() const override;

  // The descriptor of the far end, owned by the port; -1 when the pipe could
  // not be made.
  int FarEnd() const { return far_; }
  // Closes the far end, as a device that goes away: the port's next look at
  // the line reports a port error.
  void CloseFarEnd();

 private:
  int near_ = -1;
  int far_ = -1;
  std::atomic<bool> open_{false};
  PortWake wake_;
};

}  // namespace ostrin
