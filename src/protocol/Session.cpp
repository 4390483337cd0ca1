#include "protocol/Session.h"

#include <cstdio>
#include <cstdlib>

namespace ostrin {
namespace {

// The one process-wide pointer of the tools: the session their main owns and
// made current. It stays because the core's free operations (the store's
// SetValue, CurrentFrontEnd, ...) and the Qt dialogs, made by Qt with no room
// for an argument, reach the session through it; everything it points to is
// the session's own.
std::atomic<Session*> current{nullptr};

}  // namespace

Session::Session() = default;

// The members end in reverse order: the worker stops, then the link stops its
// tick and pump and closes the port.
Session::~Session() = default;

void Session::SetFrontEnd(FrontEnd* frontEnd) { frontEnd_ = frontEnd ? frontEnd : &silentFrontEnd_; }

void Session::SetClock(const LocalClock* clock) { clock_ = clock ? clock : &systemClock_; }

Session& CurrentSession() {
  Session* session = current.load(std::memory_order_acquire);
  if (!session) {
    std::fputs("internal error: no current session\n", stderr);
    std::abort();
  }
  return *session;
}

CurrentSessionScope::CurrentSessionScope(Session& session)
    : previous_(current.exchange(&session, std::memory_order_acq_rel)) {}

CurrentSessionScope::~CurrentSessionScope() { current.store(previous_, std::memory_order_release); }

// The current session's parts, as the layers below the session reach them.
ParameterStore& ToolStore() { return CurrentSession().Store(); }
DataFileState& CurrentDataFile() { return CurrentSession().DataFile(); }
FrontEnd& CurrentFrontEnd() { return CurrentSession().Front(); }
void InstallFrontEnd(FrontEnd* frontEnd) { CurrentSession().SetFrontEnd(frontEnd); }
const LocalClock& CurrentClock() { return CurrentSession().Clock(); }
void InstallClock(const LocalClock* clock) { CurrentSession().SetClock(clock); }

}  // namespace ostrin
