// The trace tap: a port that passes everything to the port it wraps (of any
// kind) and, while a trace is on, writes every byte crossing it to the trace
// file with its time and direction, one line per burst:
//   # trace of /dev/ttyUSB0 from 2024-05-03 14:02:11; -> to the controller, <- from it
//   0.012345 -> 10 02 01 10 03 5A 3C     (tool to controller)
//   0.019876 <- 10 06                    (controller to tool)
// The time is that of the burst's first byte, in seconds since the trace
// started. A burst is the bytes of one direction that cross the port while the
// pump does not sleep: it ends when bytes go the other way, when the pump
// flushes the port or waits for input, when the port is closed, or at
// BurstCapacity bytes.
//
// The lines are written by the pump, on its own thread, as it passes the
// bytes; nothing here allocates per byte. A line that cannot be written (a
// full disk) is remembered and given by FinishTrace; the bytes still go to and
// from the port.
//
// Threads: as every SerialPort (see SerialPort.h). StartTrace and FinishTrace
// are called while no pump runs; the trace's state is locked all the same, so
// that a pump still closing the port after a port error cannot meet a trace
// being finished.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "link/SerialPort.h"

namespace ostrin {

class TracingSerialPort final : public SerialPort {
 public:
  static constexpr int BurstCapacity = 512;

  // Wraps port, which must outlive this one; no trace is on.
  explicit TracingSerialPort(SerialPort& port) : port_(port) {}
  // Finishes a trace still on.
  ~TracingSerialPort() override;

  // Creates (or empties) the trace file at path, writes "# heading" as its
  // first line and starts the clock of the trace. Returns 0, or the errno of
  // why the file cannot be made or written (no trace is on then). A trace
  // already on is finished first.
  int StartTrace(const std::string& path, std::string_view heading);
  // Writes the burst in progress, closes the file and ends the trace. Returns
  // 0, or the errno of the first line that could not be written (the trace is
  // incomplete); 0 when no trace was on.
  int FinishTrace();

  bool Open(const char* name) override;
  // Ends the burst in progress, then closes the port.
  void Close() override;
  bool IsOpen() const override;
  int BytesWaiting() override;
  int ReadByte(std::uint8_t& byte) override;
  void Write(const std::uint8_t* bytes, int n) override;
  // Ends the burst in progress, then flushes the port.
  void Flush() override;
  // Ends the burst in progress, then waits in the port.
  PortWait WaitForInputOrWake(int timeoutMs) override;
  void Wake() override;
  std::string_view LastOpenError() const override;
  std::string_view PortErrorReason() const override;

 private:
  using Clock = std::chrono::steady_clock;
  enum class Direction { ToController, FromController };

  // Adds the bytes to the burst; the lock is held.
  void Record(Direction direction, const std::uint8_t* bytes, int n);
  // Takes the lock and writes the burst in progress.
  void EndBurst();
  // Writes the burst as one line and starts the next; the lock is held.
  void WriteBurst();
  // Remembers the first failed write of the trace file.
  void NoteWriteError();

  SerialPort& port_;
  // Whether a trace is on: the pump passes its bytes without taking the lock
  // while none is (every session has the tap; few traces are ever started).
  std::atomic<bool> on_{false};
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  int writeError_ = 0;  // the errno of the first line that failed
  Clock::time_point start_;
  Direction direction_ = Direction::ToController;
  Clock::time_point burstStart_;
  std::array<std::uint8_t, BurstCapacity> burst_{};
  int burstLength_ = 0;
};

}  // namespace ostrin
