// Replies that come after their transaction gave up: a reply answers only the
// request it belongs to, so a late one is set aside and never derails the
// exchanges after it. First against a scripted controller, exchange by
// exchange; then whole transfers against the simulated controller whose
// replies all come after the reply window.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "link/SerialLink.h"
#include "link/TermiosSerialPort.h"
#include "protocol/CommsWorker.h"
#include "protocol/Eventually.h"
#include "protocol/FrontEndRecorder.h"
#include "protocol/LinkExchange.h"
#include "protocol/Maintenance.h"
#include "protocol/ParameterIo.h"
#include "protocol/ReplyMatch.h"
#include "protocol/ScriptedPeer.h"
#include "support/OwnSession.h"
#include "support/SimulatedController.h"
#include "support/SiteFile.h"
#include "support/TempFolder.h"

namespace ostrin {
namespace {

using test::Eventually;
using test::Frame;

// Answers every request with the same frames.
test::Script Always(std::vector<Frame> frames) {
  return [frames](const Frame&) { return frames; };
}

TEST(ReplyAnswersTest, AReplyAnswersOnlyItsOwnRequest) {
  const struct {
    const char* name;
    Message request;
    Frame reply;
    bool answers;
  } cases[] = {
      {"read reply of the number", ReadValue(17), {102, 17, 0, 5, 0}, true},
      {"read reply of another number", ReadValue(17), {102, 16, 0, 5, 0}, false},
      {"write echo of the same number", ReadValue(17), {103, 17, 0, 5, 0}, false},
      {"read reply without the number's high byte", ReadValue(17), {102, 17}, false},
      {"short read reply that carries the number", ReadValue(17), {102, 17, 0}, true},
      {"commit echo", WriteValue(CommitNumber, 0), {103, 0xFF, 0xFF, 0, 0}, true},
      {"meter reply with the number at its end", ReadMeter(354), {115, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x62, 0x01},
       true},
      {"meter reply with the number in bytes 1-2 only", ReadMeter(354), {115, 0x62, 0x01}, false},
      {"meter write echo with the number in bytes 1-2", WriteMeter(354, {}), {116, 0x62, 0x01}, true},
      {"version reply", QueryVersion(), {101, 1, 1, 17}, true},
      {"parameter reply to the version query", QueryVersion(), {102, 16, 0, 30, 0}, false},
      {"restart reply", RestartController(), {104}, true},
      {"erase reply to a default-all", DefaultAll(), {128}, false},
      {"empty reply", RestartController(), {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplyAnswers(c.request.data(), c.request.length, c.reply.data(), static_cast<int>(c.reply.size())),
              c.answers)
        << c.name;
  }
}

// Each test on the link of a session of its own, which the maintenance
// commands use; the session ends (its port closed) before the peer does.
class LateReplyTest : public ::testing::Test {
 protected:
  // Also between the cases of a test: the link is left as the next case
  // expects to find it, closed, reset, with nothing delivered.
  void TearDown() override {
    SerialLink& link = CurrentSession().Link();
    link.Shutdown();
    link.ResetLinkState();
    std::array<std::uint8_t, ReceiveCapacity> stale{};
    int count = 0;
    link.TakeReceivedFrame(stale.data(), static_cast<int>(stale.size()), count);
    link.SetPortName("");
  }

  // A scripted controller on a fresh port, the port open, and the frame (if
  // any) already delivered and waiting in the slot, as a late reply would be.
  void Connect(test::Script script, const Frame& leftInSlot) {
    peer = std::make_unique<test::ScriptedPeer>(std::move(script));
    SerialLink& link = CurrentSession().Link();
    ASSERT_TRUE(link.SetPortName(peer->SlavePath()));
    ASSERT_EQ(link.EnsurePortOpen(), 0) << link.LastOpenError();
    if (leftInSlot.empty()) return;
    peer->Send(leftInSlot);
    ASSERT_TRUE(Eventually([&link] { return link.Framer().DeliverySlotLength() != 0; }));
  }

  // The scripted replies come one at a time, each after the tool took the one
  // before: two frames in a row would otherwise race the tool's thread for the
  // one delivery slot, and the set-aside reply would go unlogged under load.
  void OneReplyAtATime() {
    const LinkFramer& framer = CurrentSession().Link().Framer();
    peer->HoldRepliesWhile([&framer] { return framer.DeliverySlotLength() != 0; });
  }

  std::unique_ptr<test::ScriptedPeer> peer;
  OwnSession own;
};

int ReadSeventeen() {
  LinkExchange exchange(CurrentSession().Link());
  return ReadParameter(17, exchange);
}
int WriteSeventeen() {
  LinkExchange exchange(CurrentSession().Link());
  return WriteParameter(17, exchange);
}
int QueryVersionOnly() {
  int major = 0;
  int minor = 0;
  int patch = 0;
  return QueryFirmwareVersion(major, minor, patch);
}
int Restart() { return RestartButton() ? 1 : 0; }

TEST_F(LateReplyTest, ALateReplyIsSetAsideAndTheRightOneAwaited) {
  const Frame late16{102, 16, 0, 30, 0};
  const Frame value17{102, 17, 0, 5, 0};
  const Frame echo16{103, 16, 0, 30, 0};
  const Frame echo17{103, 17, 0, 8, 0};
  const struct {
    const char* name;
    Frame leftInSlot;
    test::Script script;
    int (*exchange)();
    int result;
    std::string log;
    int value17;  // the store held 8 before
  } cases[] = {
      {"read: the previous request's late reply, then its own", {}, Always({late16, value17}), ReadSeventeen, 1,
       "Read Par17:[Cmd:2,N:17 V:0] Resp:[Cmd:102,N:16 V:30] Resp:[Cmd:102,N:17 V:5] OK\r\n", 5},
      {"read: a write echo of the same number, then its own", {}, Always({echo17, value17}), ReadSeventeen, 1,
       "Read Par17:[Cmd:2,N:17 V:0] Resp:[Cmd:103,N:17 V:8] Resp:[Cmd:102,N:17 V:5] OK\r\n", 5},
      {"read: an earlier reply of the same number left in the slot", {102, 17, 0, 99, 0}, Always({value17}),
       ReadSeventeen, 1, "Read Par17:[Cmd:2,N:17 V:0] Resp:[Cmd:102,N:17 V:5] OK\r\n", 5},
      {"read: only replies for another number", {}, Always({late16}), ReadSeventeen, 0,
       "Read Par17:[Cmd:2,N:17 V:0] Resp:[Cmd:102,N:16 V:30] Resp:[Cmd:102,N:16 V:30] Resp:[Cmd:102,N:16 V:30]"
       " No Response\r\n",
       8},
      {"write: another write's late echo, then its own", {}, Always({echo16, echo17}), WriteSeventeen, 1,
       "Write Par17:[Cmd:3,N:17 V:8] Resp:[Cmd:103,N:16 V:30] Resp:[Cmd:103,N:17 V:8] OK\r\n", 8},
      {"write: an earlier echo of the same number left in the slot, none of its own", echo17, Always({}),
       WriteSeventeen, 0, "Write Par17:[Cmd:3,N:17 V:8] No Response\r\n", 8},
      {"version query: a parameter's late reply, then its own", {}, Always({late16, {101, 1, 1, 17}}),
       QueryVersionOnly, 1, "Version Query: Resp:[Cmd:102,N:16 V:30] Resp:[Cmd:101,v:1.1.17] OK\r\n", 8},
      {"restart: an earlier restart's reply left in the slot, none of its own", {104}, Always({}), Restart, 0,
       "Reset FW:[Cmd:4] No Response\r\n", 8},
  };
  for (const auto& c : cases) {
    test::FrontEndRecorder recorder;
    ResetStore();
    SetValue(17, 8);
    Connect(c.script, c.leftInSlot);
    OneReplyAtATime();
    EXPECT_EQ(c.exchange(), c.result) << c.name;
    EXPECT_EQ(recorder.Status(), c.log) << c.name;
    EXPECT_EQ(GetValue(17).current, c.value17) << c.name;
    TearDown();
  }
}

// Whole transfers against the simulated controller with every reply 700 ms
// after its request: past the 510 ms reply window, so each request is sent
// again and the first copy's reply answers it, while the second copy's reply
// comes during the next exchange.
class LateReplyTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)test::WriteSiteFile(site);
    ResetStore();
  }
  void TearDown() override {
    worker.Stop();
    link.Shutdown();
    sim.reset();
  }

  void StartSim(const std::string& arguments) {
    sim = std::make_unique<SimulatedController>(arguments);
    ASSERT_FALSE(sim->Port().empty()) << "ostrin-sim " << arguments;
    ASSERT_TRUE(link.SetPortName(sim->Port()));
    ASSERT_TRUE(worker.Start());
  }

  bool Logged(const std::string& part) const { return frontEnd.Status().find(part) != std::string::npos; }

  // The line of the log that begins with the prefix; empty when there is none.
  std::string LineOf(const std::string& prefix) const {
    const std::string log = frontEnd.Status();
    const std::size_t start = log.find(prefix);
    if (start == std::string::npos) return "";
    return log.substr(start, log.find("\r\n", start) - start);
  }

  TempFolder folder;
  const std::string site = folder.Path("site.ini");
  const std::string dump = folder.Path("dump.ini");
  test::FrontEndRecorder frontEnd;
  std::unique_ptr<SimulatedController> sim;
  TermiosSerialPort port;
  SerialLink link{port};
  CommsWorker worker{link};
};

TEST_F(LateReplyTransferTest, AReadAllStoresOnlyTheControllersValues) {
  StartSim("--reply-delay 700 --load " + site + " --dump " + dump);
  const std::vector<ParameterNumber> first{0, 1, 2, 3};
  for (const ParameterNumber n : first) SetValue(n, 1000 + n);  // not what the controller holds

  worker.Post(TransferJob::ReadAll);
  // Every exchange finds its reply among the late ones; the operator cancels
  // after the first few, since the whole walk would take minutes.
  ASSERT_TRUE(Eventually([this] { return Logged("Read Par4:") || !worker.JobRunning(); }));
  worker.Stop();
  EXPECT_EQ(frontEnd.Messages(), (std::vector<test::Box>{{"Parameter Upload has failed", ""}}));

  std::map<ParameterNumber, std::int32_t> read;
  for (const ParameterNumber n : first) {
    const std::string line = LineOf("Read Par" + std::to_string(n) + ":[");
    EXPECT_TRUE(line.ends_with(" OK")) << line;
    read[n] = GetValue(n).current;
  }
  link.Shutdown();
  ASSERT_EQ(sim->Stop(), 0);
  (void)test::FileKeys(dump);
  for (const ParameterNumber n : first) EXPECT_EQ(read[n], GetValue(n).current) << n;
}

TEST_F(LateReplyTransferTest, AWriteOfTheChangesCompletesWithTheValuesWritten) {
  StartSim("--reply-delay 700 --load " + site + " --dump " + dump);
  OpenDataFile(site);
  SetValue(4, 500);
  SetValue(16, 4321);
  SetValue(2019, 9);
  worker.Post(TransferJob::WriteChanged);
  ASSERT_TRUE(Eventually([this] { return !worker.JobRunning(); }));

  for (const char* prefix : {"Write Par4:[", "Write Par16:[", "Write Par2019:["}) {
    const std::string line = LineOf(prefix);
    EXPECT_TRUE(line.ends_with(" OK")) << line;
  }
  EXPECT_EQ(CountPending(), 0);
  const test::SavedKeys written = test::StoreKeys();
  link.Shutdown();
  ASSERT_EQ(sim->Stop(), 0);
  EXPECT_EQ(test::Differences(test::FileKeys(dump), written), "");
}

TEST_F(LateReplyTransferTest, RepliesLaterThanEveryAttemptFailTheReadAllAtItsFirstStep) {
  StartSim("--reply-delay 3000 --load " + site);
  SetValue(0, 1000);
  worker.Post(TransferJob::ReadAll);
  ASSERT_TRUE(Eventually([this] { return !worker.JobRunning(); }));
  EXPECT_EQ(frontEnd.Status(), "Read Par0:[Cmd:2,N:0 V:0] No Response\r\n");
  EXPECT_EQ(frontEnd.Messages(), (std::vector<test::Box>{{"Parameter Upload has failed", ""}}));
  EXPECT_EQ(GetValue(0).current, 1000);
}

}  // namespace
}  // namespace ostrin
