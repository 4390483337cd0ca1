/*
 * Tests the maintenance commands against a scripted peer on a pseudo-terminal: the firmware gate,
 * the version query, restart, setting the clock, default-all, erase-all and the transfer buttons.
 * Each case connects a fresh peer that answers by request code, presses one command, and then
 * compares the front end's log, message boxes and questions with the requests the peer received.
 * The cases of one test share the fixture, so each case ends by calling TearDown, which leaves the
 * link, the worker's queue and the clock as the next case expects to find them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/SerialLink.h"
#include "protocol/CommsWorker.h"
#include "protocol/FrontEndRecorder.h"
#include "protocol/LocalClock.h"
#include "protocol/Maintenance.h"
#include "protocol/ScriptedPeer.h"
#include "protocol/TransferButtons.h"
#include "support/OwnSession.h"

namespace ostrin {
namespace {

using test::Box;
using test::Frame;
using test::ScriptedPeer;

// A clock that always returns the same instant, so the set-clock requests have known bytes: the
// time goes out as {5, 13, 45, 30}, and the date as day 11, month 12, then the year low byte first
// (0xEA, 0x07).
class FixedClock final : public LocalClock {
 public:
  LocalDateTime Now() const override { return {2026, 12, 11, 13, 45, 30}; }
};

// Answers each request code with the frames of its row, and nothing to any other.
test::Script Replies(std::vector<std::pair<int, std::vector<Frame>>> rows) {
  // The rows are captured by value, so the script stays valid after the call that built it
  // returns. The first row whose code equals the request's first byte wins. A code with no row
  // gets an empty list, so the peer stays silent and the command logs "No Response".
  return [rows](const Frame& request) {
    for (const auto& [code, frames] : rows) {
      if (request[0] == code) return frames;
    }
    return std::vector<Frame>{};
  };
}

// The reply the gate expects: code 101, then the major, minor and patch numbers.
const Frame Version11717{101, 1, 1, 17};

class MaintenanceTest : public ::testing::Test {
 protected:
  // Between the cases of a test: the session's link and worker are left as
  // the next case expects to find them.
  void TearDown() override {
    // The port is shut before the link state is reset, so no bytes from the closing peer can
    // arrive after the reset.
    CurrentSession().Link().Shutdown();
    CurrentSession().Link().ResetLinkState();
    // TakeQueuedJob returns an empty optional once the queue is empty, so this loop drains any job
    // a case left posted.
    while (CurrentSession().Worker().TakeQueuedJob()) {
    }
    // A case's clock is a local object; the pointer is removed here so it does not outlive that
    // object.
    InstallClock(nullptr);
    CurrentSession().Link().SetPortName("");
  }

  // Only names the port; the command under test opens it itself, which is how an open failure ends
  // up in the command's own log. Replacing the pointer destroys the previous case's peer.
  void Connect(test::Script script) {
    peer = std::make_unique<ScriptedPeer>(std::move(script));
    ASSERT_TRUE(CurrentSession().Link().SetPortName(peer->SlavePath()));
  }

  // The first byte of each request the peer received, in the order they arrived.
  std::vector<int> RequestCodes() const {
    std::vector<int> codes;
    for (const Frame& request : peer->Requests()) codes.push_back(request[0]);
    return codes;
  }

  // The maintenance commands use the session's link, worker and clock: each
  // test has a session of its own, which ends (its port closed) before the peer.
  std::unique_ptr<ScriptedPeer> peer;
  OwnSession own;
  test::FrontEndRecorder frontEnd;
};

TEST_F(MaintenanceTest, TheGatePassesOnlyTheExpectedFirmware) {
  const struct {
    const char* name;
    std::vector<Frame> versionReply;
    bool passes;
    std::string message;
    std::vector<int> requests;
  } cases[] = {
      {"1.1.17", {Version11717}, true, "", {1}},
      {"another version",
       {{101, 1, 2, 3}},
       false,
       "ERROR:\r\nOstrin Firmware Version: 1.2.3\r\nDoes not match Expected: 1.1.17!\r\nABORTING",
       {1}},
      // Not an answer to the query: set aside, and the query is sent again.
      {"a reply that is no version reply",
       {{102, 1, 1, 17}},
       false,
       "ERROR:\r\nCould not read Ostrin Firmware Version\r\nABORTING",
       {1, 1, 1}},
  };
  // Each case uses its own recorder, so its log and boxes hold only that case's exchange.
  for (const auto& c : cases) {
    test::FrontEndRecorder recorder;
    Connect(Replies({{1, c.versionReply}}));
    // False means the gate does not ignore the version, so the query is sent.
    EXPECT_EQ(FirmwareGate(false), c.passes) << c.name;
    EXPECT_EQ(RequestCodes(), c.requests) << c.name;
    // An empty message means the gate showed no box at all.
    const std::vector<Box> expected = c.message.empty() ? std::vector<Box>{} : std::vector<Box>{{c.message, ""}};
    EXPECT_EQ(recorder.Messages(), expected) << c.name;
    TearDown();
  }
}

TEST_F(MaintenanceTest, IgnoreSendsNoQuery) {
  // The peer would report a wrong version, yet passing true skips the query, so the gate passes
  // without sending anything.
  Connect(Replies({{1, {{101, 1, 2, 3}}}}));
  EXPECT_TRUE(FirmwareGate(true));
  EXPECT_TRUE(peer->Requests().empty());
  EXPECT_EQ(frontEnd.Status(), "");
}

TEST_F(MaintenanceTest, WithoutAPortTheVersionCannotBeRead) {
  // Opening this path fails, so each command has to report the open error instead of an exchange.
  CurrentSession().Link().SetPortName("/nonexistent/ostrin-port");
  EXPECT_FALSE(GetVersionButton());
  EXPECT_EQ(frontEnd.Status(),
            "Version Query: COM Port Open  failed.\r\n"
            "Cannot open /nonexistent/ostrin-port: open: No such file or directory.\r\n");
  EXPECT_EQ(frontEnd.Messages(), (std::vector<Box>{{"FAILURE reading Ostrin Firmware Version", ""}}));

  // The upload button runs the gate first; with the version unreadable, it aborts before any job
  // is posted.
  EXPECT_FALSE(UploadAllButton(false));
  EXPECT_EQ(frontEnd.Messages().back(), (Box{"ERROR:\r\nCould not read Ostrin Firmware Version\r\nABORTING", ""}));
  EXPECT_FALSE(CurrentSession().Worker().JobRunning());
}

TEST_F(MaintenanceTest, GetVersionLogsTheExchangeAndShowsTheVersion) {
  Connect(Replies({{1, {Version11717}}}));
  EXPECT_TRUE(GetVersionButton());
  EXPECT_EQ(frontEnd.Status(), "Version Query: Resp:[Cmd:101,v:1.1.17] OK\r\n");
  EXPECT_EQ(frontEnd.Messages(), (std::vector<Box>{{"Ostrin Firmware Version: 1.1.17", ""}}));
}

TEST_F(MaintenanceTest, EachCommandLogsItsExchange) {
  const FixedClock clock;
  // TearDown removes the clock, so it is installed again after each case below.
  InstallClock(&clock);
  const struct {
    const char* name;
    bool (*button)();
    std::vector<std::pair<int, std::vector<Frame>>> replies;
    bool answered;
    std::string log;
    std::vector<Frame> requests;
  } cases[] = {
      {"restart", RestartButton, {{4, {{104}}}}, true, "Reset FW:[Cmd:4] Resp:[Cmd:104] OK\r\n", {{4}}},
      {"restart after a stray frame",
       RestartButton,
       {{4, {{105}, {104}}}},
       true,
       "Reset FW:[Cmd:4] Resp:[Cmd:105] Resp:[Cmd:104] OK\r\n",
       {{4}}},
      {"restart unanswered", RestartButton, {}, false, "Reset FW:[Cmd:4] No Response\r\n", {{4}}},
      {"set clock",
       SetClockButton,
       {{5, {{105}}}, {7, {{107}}}},
       true,
       "Set Clock: Resp:[Cmd:105] OK\r\nSet Date: Resp:[Cmd:107] OK\r\n",
       {{5, 13, 45, 30}, {7, 11, 12, 0xEA, 0x07}}},
      {"set clock, only the date answered",
       SetClockButton,
       {{7, {{107}}}},
       false,
       "Set Clock: No Response\r\nSet Date: Resp:[Cmd:107] OK\r\n",
       {{5, 13, 45, 30}, {7, 11, 12, 0xEA, 0x07}}},
  };
  for (const auto& c : cases) {
    test::FrontEndRecorder recorder;
    Connect(Replies(c.replies));
    EXPECT_EQ(c.button(), c.answered) << c.name;
    EXPECT_EQ(recorder.Status(), c.log) << c.name;
    EXPECT_EQ(peer->Requests(), c.requests) << c.name;
    EXPECT_TRUE(recorder.Messages().empty()) << c.name;
    TearDown();
    InstallClock(&clock);
  }
}

TEST_F(MaintenanceTest, DefaultAndEraseAskTwiceAndSendOnlyAfterBothOks) {
  const Box defaultFirst{"RESET ALL Configuration Parameters to Defaults in the Ostrin.\nAre you Sure?",
                         "DEFAULT All Parameters"};
  const Box defaultSecond{
      "Press OK.\nThe 3 Yellow CTCSS LEDs will flash while the write is in progress.\n"
      "Wait for the three GREEN COS LEDS to start flashing.\nOnce they have stopped flashing, reset the Ostrin.",
      "ERASE All Parameters"};
  const Box eraseFirst{"ERASE ALL NVM Spaces to 0xFF in the Ostrin.\nAre you Sure?", "ERASE All NVM"};
  const Box eraseSecond{
      "Press OK.\nThe 3 Green COS LEDs and then the 3 Yellow CTCSS LEDs will turn on in sequence while the "
      "erase is in progress.\nWait for all 6 LEDs to go out.",
      "ERASE All NVM"};
  const struct {
    const char* name;
    bool (*button)();
    std::initializer_list<bool> answers;
    std::vector<Box> questions;
    std::string log;
    std::vector<int> sent;
  } cases[] = {
      {"default, Cancel first", DefaultAllButton, {false}, {defaultFirst}, "", {}},
      {"default, Cancel second", DefaultAllButton, {true, false}, {defaultFirst, defaultSecond}, "", {}},
      {"default, both OK",
       DefaultAllButton,
       {true, true},
       {defaultFirst, defaultSecond},
       "Default All:[Cmd:27] Resp:[Cmd:127] OK\r\n",
       {27}},
      {"erase, Cancel second", EraseAllButton, {true, false}, {eraseFirst, eraseSecond}, "", {}},
      {"erase, both OK",
       EraseAllButton,
       {true, true},
       {eraseFirst, eraseSecond},
       "Erase All:[Cmd:28] Resp:[Cmd:128] OK\r\n",
       {28}},
  };
  for (const auto& c : cases) {
    test::FrontEndRecorder recorder;
    // The recorder gives these answers to the questions in order, so answering Cancel to the first
    // question means the second is never asked.
    recorder.Answer(c.answers);
    Connect(Replies({{27, {{127}}}, {28, {{128}}}}));
    // A button returns true exactly when it sent its request, after both questions were answered
    // OK.
    EXPECT_EQ(c.button(), !c.sent.empty()) << c.name;
    EXPECT_EQ(recorder.Questions(), c.questions) << c.name;
    EXPECT_EQ(recorder.Status(), c.log) << c.name;
    EXPECT_EQ(RequestCodes(), c.sent) << c.name;
    TearDown();
  }
}

TEST_F(MaintenanceTest, NothingIsSentWhileAJobRuns) {
  Connect(test::Echo);
  // No worker thread runs in this test, so the posted job stays queued, and JobRunning reports
  // true for as long as it does.
  CurrentSession().Worker().Post(TransferJob::ReadAll);  // posted, not yet taken: no worker runs here
  EXPECT_TRUE(CurrentSession().Worker().JobRunning());
  EXPECT_FALSE(GetVersionButton());
  EXPECT_FALSE(RestartButton());
  EXPECT_FALSE(FirmwareGate(false));
  EXPECT_FALSE(CommitButton(false));
  // Ignoring the version sends no query, so the gate passes even while a job runs.
  EXPECT_TRUE(FirmwareGate(true));
  // Taking the job back empties the queue, and JobRunning turns false again.
  EXPECT_EQ(CurrentSession().Worker().TakeQueuedJob(), TransferJob::ReadAll);
  EXPECT_TRUE(peer->Requests().empty());
  EXPECT_EQ(frontEnd.Status(), "");
  EXPECT_TRUE(frontEnd.Messages().empty());
  EXPECT_FALSE(CurrentSession().Worker().JobRunning());
}

TEST_F(MaintenanceTest, TheTransferButtonsRaiseTheirRequests) {
  const struct {
    const char* name;
    bool (*button)();
    bool pending;
    std::initializer_list<bool> answers;
    std::optional<TransferJob> posted;
    std::vector<Box> questions;
    std::vector<Box> messages;
  } cases[] = {
      {"upload", [] { return UploadAllButton(true); }, false, {true}, TransferJob::ReadAll,
       {{"Read All parameters from Ostrin.\nAre you Sure?", "Read All Parameters"}}, {}},
      {"upload cancelled", [] { return UploadAllButton(true); }, false, {false}, std::nullopt,
       {{"Read All parameters from Ostrin.\nAre you Sure?", "Read All Parameters"}}, {}},
      {"download all", [] { return DownloadButton(true, true); }, false, {true}, TransferJob::WriteAll,
       {{"Download All parameters to Ostrin.\nAre you Sure?", "Write All Parameters"}}, {}},
      {"download changed", [] { return DownloadButton(true, false); }, true, {}, TransferJob::WriteChanged, {}, {}},
      {"download with nothing pending", [] { return DownloadButton(true, false); }, false, {}, std::nullopt, {},
       {{"No Parameters have been changed. No Download.\r\n"
         "Select [X]Yes in Download All Parameters to download all.",
         ""}}},
      {"commit", [] { return CommitButton(true); }, false, {}, TransferJob::Commit, {}, {}},
  };
  for (const auto& c : cases) {
    test::FrontEndRecorder recorder;
    recorder.Answer(c.answers);
    ResetStore();
    // Setting a value marks it pending, so the download of changed parameters has something to
    // send and posts its job without asking.
    if (c.pending) SetValue(3, 99);
    CancelToken& cancel = CurrentSession().Worker().Cancellation();
    cancel.Cancel();
    EXPECT_EQ(c.button(), c.posted.has_value()) << c.name;
    EXPECT_EQ(CurrentSession().Worker().TakeQueuedJob(), c.posted) << c.name;
    // A second take finds nothing, which proves the button posted at most one job.
    EXPECT_EQ(CurrentSession().Worker().TakeQueuedJob(), std::nullopt) << c.name;
    if (c.posted) {
      EXPECT_FALSE(cancel.Cancelled()) << c.name;
    }
    EXPECT_EQ(recorder.Questions(), c.questions) << c.name;
    EXPECT_EQ(recorder.Messages(), c.messages) << c.name;
  }
  // Cases that posted nothing leave the session's token cancelled, so it is cleared here for the
  // tests that follow.
  CurrentSession().Worker().Cancellation().Clear();
}

}  // namespace
}  // namespace ostrin
