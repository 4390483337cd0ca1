// The wake of a port pump, owned by its port: Wake() from any thread ends the
// pump's wait for input, or the next one at once when no wait is in progress.
// Several wakes before a wait count as one; a wait that ends by the wake takes
// it. Made with the port and kept until the port is destroyed, open or closed,
// so that a wake never meets a signal that is going away. Nothing here
// allocates.
//
// On POSIX the signal is an eventfd (Linux); where none can be made, waits end
// every PortWake::FallbackLookMs as if woken, so the pump looks for work that
// often instead of sleeping until it comes. On Windows it is a manual-reset
// event object, and the wait is for an event that the port's input sets (an
// overlapped read's, a socket's).
#pragma once

#include "link/SerialPort.h"

namespace ostrin {

class PortWake {
 public:
  static constexpr int FallbackLookMs = 10;

  PortWake();
  ~PortWake();
  PortWake(const PortWake&) = delete;
  PortWake& operator=(const PortWake&) = delete;

  void Wake();
#ifdef _WIN32
  // Sleeps until the event object inputEvent (a HANDLE) is set (Input), the
  // wake comes (Woken; it wins when both are there) or timeoutMs passes
  // (TimedOut; -1: no time-out). PortError when the wait fails (a null event,
  // or the wake's own event could not be made).
  PortWait WaitForInput(void* inputEvent, int timeoutMs);
#else
  // Sleeps in poll() until descriptor has input (Input), it hangs up or fails
  // (PortError, also for a descriptor of -1), the wake comes (Woken) or
  // timeoutMs passes (TimedOut; -1: no time-out). A signal that interrupts the
  // wait ends it as Woken.
  PortWait WaitForInput(int descriptor, int timeoutMs);
#endif

 private:
#ifdef _WIN32
  void* event_ = nullptr;  // the HANDLE of the event
#else
  // Takes a wake that has come, so that it ends only one wait.
  void TakeWake();

  int signal_ = -1;
#endif
};

}  // namespace ostrin
