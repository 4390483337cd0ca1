/*
 * Wakes a poll()-based pump through a Linux eventfd: Wake adds to its counter and one read in
 * TakeWake clears it, so many wakes end one wait. Without an eventfd, waits are cut to
 * FallbackLookMs.
 */
#include "link/PortWake.h"

#include <cstdint>

#include <poll.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/eventfd.h>
#endif

namespace ostrin {

PortWake::PortWake() {
#ifdef __linux__
  signal_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
#endif
}

PortWake::~PortWake() {
  if (signal_ >= 0) ::close(signal_);
}

void PortWake::Wake() {
  if (signal_ < 0) return;
  const std::uint64_t one = 1;
  (void)!::write(signal_, &one, sizeof one);
}

void PortWake::TakeWake() {
  std::uint64_t taken = 0;
  (void)!::read(signal_, &taken, sizeof taken);
}

PortWait PortWake::WaitForInput(int descriptor, int timeoutMs) {
  if (descriptor < 0) return PortWait::PortError;
  pollfd fds[2] = {{descriptor, POLLIN, 0}, {signal_, POLLIN, 0}};
  const bool canWake = signal_ >= 0;
  int timeout = timeoutMs;
  // With no eventfd, a wait of -1 or over 10 ms becomes 10 ms, and that cut time-out returns Woken
  // below; a wait of 5 ms stays and ends TimedOut.
  if (!canWake && (timeout < 0 || timeout > FallbackLookMs)) timeout = FallbackLookMs;
  const int ready = ::poll(fds, canWake ? 2 : 1, timeout);
  if (ready < 0) return PortWait::Woken;
  const bool woken = canWake && (fds[1].revents & POLLIN) != 0;
  // The wake is taken before the descriptor is judged, so it is used up even when the result is
  // Input or PortError.
  if (woken) TakeWake();
  if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return PortWait::PortError;
  if ((fds[0].revents & POLLIN) != 0) return PortWait::Input;
  if (woken || (ready == 0 && timeout != timeoutMs)) return PortWait::Woken;
  return PortWait::TimedOut;
}

}  // namespace ostrin
