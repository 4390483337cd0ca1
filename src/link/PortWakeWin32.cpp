#include <windows.h>

#include "link/PortWake.h"

namespace ostrin {

PortWake::PortWake() : event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

PortWake::~PortWake() {
  if (event_ != nullptr) ::CloseHandle(event_);
}

void PortWake::Wake() {
  if (event_ != nullptr) ::SetEvent(event_);
}

PortWait PortWake::WaitForInput(void* inputEvent, int timeoutMs) {
  if (event_ == nullptr || inputEvent == nullptr) return PortWait::PortError;
  const HANDLE events[2] = {event_, inputEvent};
  const DWORD timeout = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
  const DWORD ended = ::WaitForMultipleObjects(2, events, FALSE, timeout);
  if (ended == WAIT_OBJECT_0) {
    // Work published before a wake that comes now is seen by the pass that
    // follows this wait, so resetting after the wait loses nothing.
    ::ResetEvent(event_);
    return PortWait::Woken;
  }
  if (ended == WAIT_OBJECT_0 + 1) return PortWait::Input;
  return ended == WAIT_TIMEOUT ? PortWait::TimedOut : PortWait::PortError;
}

}  // namespace ostrin
