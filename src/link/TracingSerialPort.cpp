/*
 * Wraps another SerialPort and forwards every call to it. While a trace runs, each byte the pump
 * reads or writes is copied into a fixed burst buffer, and the buffer is written to the trace file
 * as one timestamped hex line. Close, Flush and WaitForInputOrWake end the burst before
 * forwarding. The atomic on_ lets the pump skip the mutex when no trace runs; file_, the burst and
 * writeError_ are touched only under the mutex.
 */
#include "link/TracingSerialPort.h"

#include <algorithm>
#include <cerrno>

#include "datafile/FileIo.h"

namespace ostrin {

TracingSerialPort::~TracingSerialPort() { (void)FinishTrace(); }

int TracingSerialPort::StartTrace(const std::string& path, std::string_view heading) {
  (void)FinishTrace();
  // Binary: the same bytes, LF line ends included, on every platform.
  std::FILE* file = OpenForWriting(path);
  // A nonzero value is returned even when errno is unset, because 0 means success to the caller.
  if (file == nullptr) return errno != 0 ? errno : EIO;
  std::fprintf(file, "# %.*s\n", static_cast<int>(heading.size()), heading.data());
  // The heading is flushed now so that a file that cannot be written fails StartTrace rather than
  // showing up at FinishTrace.
  if (std::fflush(file) != 0) {
    const int error = errno != 0 ? errno : EIO;
    std::fclose(file);
    return error;
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  file_ = file;
  writeError_ = 0;
  burstLength_ = 0;
  start_ = Clock::now();
  // Stored last with release, pairing with the pump's acquire loads, so a pump that sees the trace
  // on also sees the file and the reset clock.
  on_.store(true, std::memory_order_release);
  return 0;
}

int TracingSerialPort::FinishTrace() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (file_ == nullptr) return 0;
  // Cleared before the last burst is written so that the pump stops taking the lock for new bytes.
  on_.store(false, std::memory_order_relaxed);
  WriteBurst();
  if (std::fclose(file_) != 0 && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
  file_ = nullptr;
  return writeError_;
}

void TracingSerialPort::NoteWriteError() {
  if (writeError_ == 0 && std::ferror(file_)) writeError_ = errno != 0 ? errno : EIO;
}

void TracingSerialPort::WriteBurst() {
  if (file_ == nullptr || burstLength_ == 0) return;
  const std::chrono::duration<double> since = burstStart_ - start_;
  std::fprintf(file_, "%.6f %s", since.count(), direction_ == Direction::ToController ? "->" : "<-");
  for (int i = 0; i < burstLength_; ++i) std::fprintf(file_, " %02X", burst_[static_cast<std::size_t>(i)]);
  std::fputc('\n', file_);
  NoteWriteError();
  burstLength_ = 0;
}

void TracingSerialPort::EndBurst() {
  if (!on_.load(std::memory_order_acquire)) return;
  const std::lock_guard<std::mutex> lock(mutex_);
  WriteBurst();
}

void TracingSerialPort::Record(Direction direction, const std::uint8_t* bytes, int n) {
  // on_ was read outside the lock, so a trace finished in between leaves file_ null and the bytes
  // are dropped.
  if (file_ == nullptr) return;
  while (n > 0) {
    if (burstLength_ > 0 && (direction != direction_ || burstLength_ == BurstCapacity)) WriteBurst();
    if (burstLength_ == 0) {
      direction_ = direction;
      burstStart_ = Clock::now();
    }
    // Example: with 500 bytes held and 20 to add, 12 fill the burst. The next pass writes that
    // burst as a line, and the last 8 start a new burst with a new time.
    const int taken = std::min(n, BurstCapacity - burstLength_);
    std::copy_n(bytes, taken, burst_.begin() + burstLength_);
    burstLength_ += taken;
    bytes += taken;
    n -= taken;
  }
}

bool TracingSerialPort::Open(const char* name) { return port_.Open(name); }

void TracingSerialPort::Close() {
  EndBurst();
  port_.Close();
}

bool TracingSerialPort::IsOpen() const { return port_.IsOpen(); }

int TracingSerialPort::BytesWaiting() { return port_.BytesWaiting(); }

int TracingSerialPort::ReadByte(std::uint8_t& byte) {
  const int got = port_.ReadByte(byte);
  if (got == 1 && on_.load(std::memory_order_acquire)) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Record(Direction::FromController, &byte, 1);
  }
  return got;
}

void TracingSerialPort::Write(const std::uint8_t* bytes, int n) {
  if (n > 0 && on_.load(std::memory_order_acquire)) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Record(Direction::ToController, bytes, n);
  }
  port_.Write(bytes, n);
}

void TracingSerialPort::Flush() {
  EndBurst();
  port_.Flush();
}

PortWait TracingSerialPort::WaitForInputOrWake(int timeoutMs) {
  EndBurst();
  return port_.WaitForInputOrWake(timeoutMs);
}

void TracingSerialPort::Wake() { port_.Wake(); }

std::string_view TracingSerialPort::LastOpenError() const { return port_.LastOpenError(); }

std::string_view TracingSerialPort::PortErrorReason() const { return port_.PortErrorReason(); }

}  // namespace ostrin
