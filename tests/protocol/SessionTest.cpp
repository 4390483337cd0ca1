// Two sessions in one process share nothing: each has its own store, data
// file, dialog memory, front end and link, and a transfer over one session's
// link to its simulated controller fills only that session's store.
#include <gtest/gtest.h>

#include <string>

#include "editors/DataFile.h"
#include "protocol/InProcessController.h"
#include "protocol/LinkExchange.h"
#include "protocol/ParameterIo.h"
#include "protocol/Session.h"
#include "support/StatusRecorder.h"
#include "support/TempFolder.h"

namespace ostrin {
namespace {

// Each test here reads and writes this one number, so its value shows which session or controller
// a read reached.
constexpr ParameterNumber Timeout = 1023;  // [Port 1] Timeout_Timer

// The first session loads a data file that sets this number to 45 and edits number 2. The second
// session, reached through the same free functions, must see none of that, because those functions
// act on whichever session the current scope names.
TEST(SessionTest, EachSessionKeepsItsOwnStoreDataFileAndDialogMemory) {
  TempFolder folder;
  const std::string path = folder.Write("site.ini", "[Port 1]\r\nTimeout_Timer=45\r\n");
  Session first;
  Session second;
  {
    // While this scope lives, OpenDataFile, SetValue, CurrentDataFile and CurrentSession all go to
    // the first session. The closing brace ends the scope before the second session is made
    // current.
    const CurrentSessionScope current(first);
    OpenDataFile(path);
    SetValue(2, 7);
    CurrentDataFile().controllerDataLoaded = true;
    CurrentSession().Dialogs().macroSubset = 3;
  }
  {
    const CurrentSessionScope current(second);
    // A fresh session has no data file, zero values, nothing pending and default dialog memory,
    // whatever the other session holds.
    EXPECT_EQ(CurrentDataFileName(), NotYetDefined);
    EXPECT_EQ(GetValue(Timeout).current, 0);
    EXPECT_EQ(GetValue(2).current, 0);
    EXPECT_EQ(CountPending(), 0);
    EXPECT_FALSE(CurrentDataFile().controllerDataLoaded);
    EXPECT_EQ(CurrentSession().Dialogs().macroSubset, 0);
    SetValue(2, 9);
  }
  // Read straight off the session objects with no scope current: 7 stayed in the first store and 9
  // in the second.
  EXPECT_EQ(first.DataFile().Name(), path);
  EXPECT_EQ(first.Store().GetValue(Timeout).current, 45);
  EXPECT_EQ(first.Store().GetValue(2).current, 7) << "the second session's edit stayed in its own store";
  EXPECT_EQ(first.Dialogs().macroSubset, 3);
  EXPECT_EQ(second.Store().GetValue(2).current, 9);
}

TEST(SessionTest, AFrontEndInstalledInOneSessionHearsOnlyThatSession) {
  Session first;
  Session second;
  const CurrentSessionScope current(first);
  // The recorder is built while the first session is current and becomes that session's front end,
  // as the last check shows. Text sent through the second session's front end never reaches it.
  const StatusRecorder log;
  second.Front().AppendStatus("to the second session\r\n");
  CurrentFrontEnd().AppendStatus("to the first session\r\n");
  EXPECT_EQ(log.Text(), "to the first session\r\n");
  EXPECT_EQ(&first.Front(), static_cast<const FrontEnd*>(&log));
}

// The two simulated controllers hold different values (35 and 20). The number each store ends with
// shows which link each session's read went over.
TEST(SessionTest, EachSessionReadsFromItsOwnControllerOverItsOwnLink) {
  test::InProcessController nearController;
  test::InProcessController farController;
  ASSERT_FALSE(nearController.Port().empty()) << nearController.Error();
  ASSERT_FALSE(farController.Port().empty()) << farController.Error();
  nearController.Memory().SetValue(Timeout, 35);
  farController.Memory().SetValue(Timeout, 20);

  Session near;
  Session far;
  const auto readTimeout = [](Session& session, const std::string& port) {
    // The read runs with the given session current, so ReadParameter files its result in that
    // session's store.
    const CurrentSessionScope current(session);
    EXPECT_TRUE(session.Link().SetPortName(port));
    EXPECT_EQ(session.Link().EnsurePortOpen(), 0) << session.Link().LastOpenError();
    LinkExchange exchange(session.Link());
    EXPECT_EQ(ReadParameter(Timeout, exchange), 1);
  };
  readTimeout(near, nearController.Port());
  readTimeout(far, farController.Port());

  EXPECT_EQ(near.Store().GetValue(Timeout).current, 35);
  EXPECT_EQ(far.Store().GetValue(Timeout).current, 20);
  // Both ports are still open after both reads, so the two links are held at the same time.
  EXPECT_TRUE(near.Link().Status().linkOpen) << "each session keeps its own port open";
  EXPECT_TRUE(far.Link().Status().linkOpen);
}

}  // namespace
}  // namespace ostrin
