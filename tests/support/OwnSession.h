// A session of the test's own, current for the test's life: an empty store,
// no data file, the dialogs' memory as at the start, a link and worker of its
// own, the silent front end. Put it before anything that installs itself into
// the session (scripted prompts, a recording front end).
#pragma once

#include "protocol/Session.h"

namespace ostrin {

struct OwnSession {
  Session session;
  CurrentSessionScope current{session};
};

}  // namespace ostrin
