/*
 * Implements the trace relay. Start opens the trace file, the real port and a raw pseudo-terminal
 * pair, writes a header line, and starts a thread running Run. Run moves bytes both ways between
 * the pseudo-terminal's master side and the port, recording each burst with Record before passing
 * it on. Close stops the thread by writing one byte to a pipe and joining it, then closes every
 * descriptor, the port and the trace file. Close serves every failure path of Start as well as
 * Finish and the destructor, and it skips descriptors and files that were never opened.
 */
#include "cli/TraceRelay.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace ostrin::cli {
namespace {

// Largest burst read at once from either side; a longer stream is recorded as several lines.
constexpr int BurstCapacity = 512;

// Writes all n bytes to a non-blocking descriptor, waiting while it is full.
void writeAll(int fd, const std::uint8_t* bytes, int n) {
  int done = 0;
  while (done < n) {
    const ssize_t w = ::write(fd, bytes + done, static_cast<std::size_t>(n - done));
    if (w > 0) {
      done += static_cast<int>(w);
      continue;
    }
    // Any other write error gives up and drops the rest; a full buffer or a zero-byte write waits
    // up to 100 ms for room and then retries.
    if (w < 0 && errno != EAGAIN && errno != EINTR) return;
    pollfd writable{fd, POLLOUT, 0};
    ::poll(&writable, 1, 100);
  }
}

// On failure, any descriptor already opened is left in master or slave, for Close to release.
bool openPseudoTerminal(int& master, int& slave, std::string& slavePath) {
  master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return false;
  const char* name = ::ptsname(master);
  if (name == nullptr) return false;
  slavePath = name;
  slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave < 0) return false;
  termios raw{};
  // cfmakeraw turns off echo, line editing and character translation on the slave, so bytes cross
  // unchanged.
  if (::tcgetattr(slave, &raw) != 0) return false;
  ::cfmakeraw(&raw);
  return ::tcsetattr(slave, TCSANOW, &raw) == 0;
}

}  // namespace

TraceRelay::~TraceRelay() { Close(); }

bool TraceRelay::Start(const std::string& port, const std::string& tracePath, std::string& reason) {
  // The trace file is opened first, so a path that cannot be written fails before the port is
  // touched.
  trace_ = std::fopen(tracePath.c_str(), "w");
  if (trace_ == nullptr) {
    reason = "cannot write the trace file \"" + tracePath + "\": " + std::strerror(errno);
    return false;
  }
  if (!port_.Open(port.c_str())) {
    reason = "cannot open port " + port + ": " + std::string(port_.LastOpenError());
    Close();
    return false;
  }
  if (!openPseudoTerminal(master_, slave_, linkPath_) || ::pipe2(stopPipe_, O_CLOEXEC) != 0) {
    reason = std::string("cannot make the trace's pseudo-terminal: ") + std::strerror(errno);
    Close();
    return false;
  }
  // Trace times count from here, just before the header is written.
  start_ = std::chrono::steady_clock::now();
  const std::time_t now = std::time(nullptr);
  char started[64] = {};
  std::tm local{};
  // If the local time cannot be had, the header shows an empty time.
  if (::localtime_r(&now, &local) != nullptr) std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S", &local);
  std::fprintf(trace_, "# trace of %s from %s; -> to the controller, <- from it\n", port.c_str(), started);
  if (std::fflush(trace_) != 0) {
    reason = "cannot write the trace file \"" + tracePath + "\": " + std::strerror(errno);
    Close();
    return false;
  }
  tracePath_ = tracePath;
  // The thread starts last, once every descriptor exists; Close joins it.
  thread_ = std::thread([this] { Run(); });
  return true;
}

// The port's wait cannot take the pseudo-terminal too: the relay looks at it
// between waits of 1 ms on the port.
void TraceRelay::Run() {
  std::uint8_t burst[BurstCapacity];
  for (;;) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    // A timeout of 0 only checks; the waiting is done by the port's 1 ms wait below, so the loop
    // turns about once per millisecond.
    if (::poll(fds, 2, 0) < 0 && errno != EINTR) return;
    // Any event on the stop pipe, whether a byte or its closing, ends the thread.
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) != 0) {
      // Bytes the link wrote to its end are recorded as -> and passed on to the port, which is
      // then flushed.
      const ssize_t r = ::read(master_, burst, sizeof burst);
      if (r > 0) {
        Record("->", burst, static_cast<int>(r));
        port_.Write(burst, static_cast<int>(r));
        port_.Flush();
      }
    }
    const PortWait wait = port_.WaitForInputOrWake(1);
    if (wait == PortWait::PortError) return;
    if (wait == PortWait::Input) {
      int n = 0;
      std::uint8_t byte = 0;
      int got = 0;
      while (n < BurstCapacity && (got = port_.ReadByte(byte)) == 1) burst[n++] = byte;
      if (n > 0) {
        Record("<-", burst, n);
        // writeAll waits while the master side is full instead of dropping bytes.
        writeAll(master_, burst, n);
      }
      if (got < 0) return;
    }
  }
}

void TraceRelay::Record(const char* direction, const std::uint8_t* bytes, int n) {
  // Each line is the seconds since start_ to six decimals, the direction, then each byte as two
  // hex digits.
  const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start_;
  std::fprintf(trace_, "%.6f %s", since.count(), direction);
  for (int i = 0; i < n; ++i) std::fprintf(trace_, " %02X", bytes[i]);
  std::fputc('\n', trace_);
  // ferror stays set once a write fails, so only the first failure's errno is kept.
  if (writeError_ == 0 && std::ferror(trace_)) writeError_ = errno != 0 ? errno : EIO;
}

bool TraceRelay::Finish(std::string& reason) {
  // Read before Close, which sets trace_ back to nullptr.
  const bool started = trace_ != nullptr;
  Close();
  // A relay that never started reports success.
  if (!started || writeError_ == 0) return true;
  reason = "the trace \"" + tracePath_ + "\" is incomplete: " + std::strerror(writeError_) +
           " (free some space or give another --trace file)";
  return false;
}

void TraceRelay::Close() {
  if (thread_.joinable()) {
    const char stop = 0;
    (void)!::write(stopPipe_[1], &stop, 1);
    thread_.join();
  }
  // Every descriptor is reset to -1, so a second Close, such as the destructor's after Finish,
  // closes nothing twice.
  for (int* fd : {&master_, &slave_, &stopPipe_[0], &stopPipe_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  port_.Close();
  // fclose flushes buffered lines, so a full disk may show up only here; its errno is kept unless
  // an earlier one was.
  if (trace_ != nullptr && std::fclose(trace_) != 0 && writeError_ == 0) writeError_ = errno;
  trace_ = nullptr;
}

}  // namespace ostrin::cli
