#include "sim/ServeLoop.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace ostrin::sim {
namespace {

using namespace std::chrono;

// 1 start bit, 8 data bits, 2 stop bits at 57600 baud.
constexpr nanoseconds ByteTime{11'000'000'000LL / 57600};
constexpr milliseconds LongestWait{1000};
constexpr milliseconds HangUpPause{10};

// Set by the stop signals' handler, which may touch nothing but a flag of
// this type; the serving loop looks at it after every wait.
volatile std::sig_atomic_t stopRequested = 0;

constexpr std::array<int, 3> StopSignals{SIGINT, SIGTERM, SIGHUP};

// The calling thread's signal mask with the stop signals let through: the
// mask the serving loop waits with, so that a stop signal ends the wait.
sigset_t maskLettingStopSignalsThrough() {
  sigset_t mask;
  ::sigprocmask(SIG_BLOCK, nullptr, &mask);
  for (int signal : StopSignals) sigdelset(&mask, signal);
  return mask;
}

void onStopSignal(int) { stopRequested = 1; }

// Writes what the line takes of the outgoing bytes; with pace only as many as
// the line rate allows by now. Returns false when the line took nothing.
class LineWriter {
 public:
  LineWriter(int fd, ServedKind kind, bool pace) : fd_(fd), kind_(kind), pace_(pace) {}

  bool Write(std::deque<std::uint8_t>& outgoing, SimClock::time_point now) {
    if (outgoing.empty()) return true;
    std::size_t count = outgoing.size();
    if (pace_) {
      if (lineFree_ + ByteTime < now) lineFree_ = now;
      if (lineFree_ > now) return true;
      count = std::min<std::size_t>(count, 1 + static_cast<std::size_t>((now - lineFree_) / ByteTime));
    }
    std::array<std::uint8_t, 512> chunk{};
    count = std::min(count, chunk.size());
    std::copy_n(outgoing.begin(), count, chunk.begin());
    // A client that left must not end the simulator with SIGPIPE.
    const ssize_t done = kind_ == ServedKind::Connection ? ::send(fd_, chunk.data(), count, MSG_NOSIGNAL | MSG_DONTWAIT)
                                                         : ::write(fd_, chunk.data(), count);
    if (done <= 0) return false;
    outgoing.erase(outgoing.begin(), outgoing.begin() + done);
    lineFree_ += ByteTime * done;
    return true;
  }

  // When the paced line can take its next byte.
  SimClock::time_point NextSend(const std::deque<std::uint8_t>& outgoing, SimClock::time_point now) const {
    if (outgoing.empty()) return SimClock::time_point::max();
    return pace_ ? std::max(lineFree_, now) : now;
  }

 private:
  int fd_;
  ServedKind kind_;
  bool pace_;
  SimClock::time_point lineFree_{};
};

timespec waitUntil(SimClock::time_point due, SimClock::time_point now) {
  const nanoseconds wait = std::clamp<nanoseconds>(due - now, nanoseconds(0), LongestWait);
  return {static_cast<time_t>(wait.count() / 1'000'000'000), static_cast<long>(wait.count() % 1'000'000'000)};
}

void refuseWaitingClient(int listener) {
  const int extra = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (extra >= 0) ::close(extra);
}

}  // namespace

void InstallStopSignals() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  struct sigaction action{};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : StopSignals) {
    sigaddset(&stopSignals, signal);
    ::sigaction(signal, &action, nullptr);
  }
  ::sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
}

bool StopRequested() { return stopRequested != 0; }

int PollUntilStopped(pollfd* fds, nfds_t count, const timespec* wait) {
  const sigset_t waitMask = maskLettingStopSignalsThrough();
  return ::ppoll(fds, count, wait, &waitMask);
}

ServeEnd ServeDescriptor(int fd, ServedKind kind, SimController& controller, bool pace, int refuseListener) {
  LineWriter writer(fd, kind, pace);
  bool lineFull = false;
  const nfds_t watched = refuseListener >= 0 ? 2 : 1;
  while (!stopRequested) {
    auto now = SimClock::now();
    controller.Advance(now);
    lineFull = !writer.Write(controller.Outgoing(), now);
    const auto due = std::min(controller.NextDue(), lineFull ? SimClock::time_point::max()
                                                             : writer.NextSend(controller.Outgoing(), now));
    pollfd watch[2] = {{fd, static_cast<short>(POLLIN | (lineFull ? POLLOUT : 0)), 0}, {refuseListener, POLLIN, 0}};
    const timespec wait = waitUntil(due, now);
    if (PollUntilStopped(watch, watched, &wait) <= 0) continue;
    // The client served is looked at first: one that has left makes room for
    // the one waiting, which is refused only while the line is still taken.
    if (watch[0].revents & (POLLHUP | POLLERR)) {
      if (kind == ServedKind::Connection) return ServeEnd::ClientLeft;
      ::usleep(duration_cast<microseconds>(HangUpPause).count());
    }
    if (watch[0].revents & POLLIN) {
      std::array<std::uint8_t, 256> bytes{};
      const ssize_t count = ::read(fd, bytes.data(), bytes.size());
      if (kind == ServedKind::Connection && (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR))) {
        return ServeEnd::ClientLeft;
      }
      now = SimClock::now();
      for (ssize_t i = 0; i < count; ++i) controller.Receive(bytes[static_cast<std::size_t>(i)], now);
    }
    if (watched == 2 && (watch[1].revents & POLLIN)) refuseWaitingClient(refuseListener);
  }
  return ServeEnd::Stopped;
}

}  // namespace ostrin::sim
