// A serial link over a real pseudo-terminal: the pump, the open and close
// rules and whole transactions against a scripted controller. Each test has a
// link of its own; most tick it by hand, so that they count the ticks.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>

#include "LinkTestSupport.h"
#include "link/SerialLink.h"
#include "link/TermiosSerialPort.h"

namespace ostrin::test {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Whole milliseconds on the steady clock since start, truncated by duration_cast.
milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// One RunTransaction on a thread of its own.
class AsyncTransaction {
 public:
  // The thread starts inside the constructor, so the request goes out as soon as the object
  // exists. The link is captured by reference and must outlive this object.
  AsyncTransaction(SerialLink& link, Bytes request, ReplyMatcher answers = nullptr,
                   DiscardedReplies* discarded = nullptr)
      : request_(std::move(request)), thread_([this, &link, answers, discarded] {
          std::uint8_t reply[ReceiveCapacity];
          int count = -1;
          result_ = link.RunTransaction(request_.data(), static_cast<int>(request_.size()), reply, sizeof reply, count,
                                   answers, discarded);
          reply_.assign(reply, reply + count);
        }) {}
  // Joins when Join was never called, for example after a failed assertion leaves the test early.
  // Destroying a joinable std::thread would call std::terminate.
  ~AsyncTransaction() {
    if (thread_.joinable()) thread_.join();
  }
  AsyncTransaction(const AsyncTransaction&) = delete;
  AsyncTransaction& operator=(const AsyncTransaction&) = delete;

  // Blocks until RunTransaction has returned, then gives its result. In these tests that is 1 when
  // a reply came and 0 when the transaction gave up.
  int Join() {
    thread_.join();
    return result_;
  }
  // Meaningful only after Join, because the worker thread fills reply_.
  const Bytes& Reply() const { return reply_; }

 private:
  Bytes request_;
  int result_ = -1;
  Bytes reply_;
  // Declared last, so request_, result_ and reply_ are built before the thread that uses them
  // starts.
  std::thread thread_;
};

// The same exchange on the caller's thread. The reply holds as many bytes as RunTransaction
// reports in count.
int Transact(SerialLink& link, const Bytes& request, Bytes& reply) {
  std::uint8_t buffer[ReceiveCapacity];
  int count = -1;
  const int result = link.RunTransaction(request.data(), static_cast<int>(request.size()), buffer, sizeof buffer, count);
  reply.assign(buffer, buffer + count);
  return result;
}

// Each test gets a fresh pseudo-terminal and a link on a termios port. SetUp only names the port;
// the tests decide when to open it.
class SerialLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.Ok());
    ASSERT_TRUE(link.SetPortName(pty.SlavePath()));
  }

  PtyPeer pty;
  TermiosSerialPort port;
  // Declared after port, so it is destroyed before the port it uses. With manual ticks, its timers
  // move only when a test calls TickLinkTimers.
  SerialLink link{port, LinkTicks::Manual};
};

// Holds the request payload, the exact bytes it must appear as on the line, and the reply payload
// the peer sends back framed.
struct ExchangeCase {
  const char* name;
  Bytes request;
  Bytes requestWire;
  Bytes reply;
};

TEST_F(SerialLinkTest, WorkedExamplesOverThePort) {
  const ExchangeCase cases[] = {
      {"firmware version", {0x01}, {0x10, 0x02, 0x01, 0x10, 0x03, 0xDB, 0xFB}, {0x65, 0x01, 0x01, 0x11}},
      {"read parameter 16",
       {0x02, 0x10, 0x00, 0x00, 0x00},
       {0x10, 0x02, 0x02, 0x10, 0x10, 0x00, 0x00, 0x00, 0x10, 0x03, 0x86, 0xFD},
       {0x66, 0x10, 0x00, 0x10, 0x00}},
  };
  ASSERT_EQ(link.EnsurePortOpen(), 0) << link.LastOpenError();
  for (const ExchangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each exchange reads the framed request, then answers with DleAck followed by the framed
    // reply. The link must then acknowledge the reply with DleAck before its transaction returns
    // 1.
    AsyncTransaction exchange(link, c.request);
    EXPECT_EQ(pty.Read(c.requestWire.size()), c.requestWire);
    pty.Write(Concat(DleAck, EncodeFrame(c.reply)));
    EXPECT_EQ(pty.Read(2), DleAck);
    EXPECT_EQ(exchange.Join(), 1);
    EXPECT_EQ(exchange.Reply(), c.reply);
  }
  EXPECT_EQ(pty.Drain(milliseconds(50)), Bytes{});
}

// The peer refuses every copy with DleNak. After nine copies (three attempts of three) the
// transaction gives up with 0 and an empty reply. The one-second bound shows that a refusal is
// answered with a resend at once.
TEST_F(SerialLinkTest, PeerRefusingEveryFrameGetsThreeCopiesPerAttemptWithoutWaiting) {
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  const Bytes wire = EncodeFrame({0x01});
  const auto start = Clock::now();
  AsyncTransaction exchange(link, {0x01});
  for (int copy = 0; copy < 9; ++copy) {
    ASSERT_EQ(pty.Read(wire.size()), wire) << "copy " << copy;
    pty.Write(DleNak);
  }
  EXPECT_EQ(exchange.Join(), 0);
  EXPECT_TRUE(exchange.Reply().empty());
  EXPECT_LT(Since(start), milliseconds(1000));  // far below one acknowledgement time-out per attempt
  EXPECT_EQ(pty.Drain(milliseconds(50)), Bytes{});
}

// Nothing answers and no tick ever runs, so the line carries only three copies of the frame before
// the transaction returns 0.
TEST_F(SerialLinkTest, SilentPeerTimesOutAfterThreeAttempts) {
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  const auto start = Clock::now();
  Bytes reply;
  EXPECT_EQ(Transact(link, {0x01}, reply), 0);
  const milliseconds took = Since(start);
  EXPECT_GE(took, milliseconds(3 * 34 * 15));
  EXPECT_LT(took, milliseconds(4000));
  const Bytes wire = EncodeFrame({0x01});
  EXPECT_EQ(pty.Drain(milliseconds(50)), Concat(Concat(wire, wire), wire));  // no ticks: no enquiries
}

TEST_F(SerialLinkTest, LostAcknowledgementIsEnquiredAndTheTickWakesThePump) {
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  AsyncTransaction exchange(link, {0x01});
  EXPECT_EQ(pty.Read(7), EncodeFrame({0x01}));
  // This thread is the link's tick: the pump sleeps until the last tick.
  // The trailer leaves before the countdown is set, so wait for the countdown.
  for (int i = 0; i < 2000 && link.Framer().TransmitState() != TxState::TxAwaitAck; ++i) {
    std::this_thread::sleep_for(milliseconds(1));
  }
  // Once the countdown is confirmed at its full value, exactly AckTimeoutTicks ticks run it out.
  // The tick wakes the pump, which sends DleEnq, and the peer answers with the acknowledgement and
  // the reply.
  ASSERT_EQ(link.Framer().AckCountdown(), AckTimeoutTicks);
  for (int tick = 0; tick < AckTimeoutTicks; ++tick) link.TickLinkTimers();
  EXPECT_EQ(pty.Read(2, milliseconds(400)), DleEnq);
  pty.Write(Concat(DleAck, EncodeFrame({0x65, 0x07})));
  EXPECT_EQ(pty.Read(2), DleAck);
  EXPECT_EQ(exchange.Join(), 1);
  EXPECT_EQ(exchange.Reply(), (Bytes{0x65, 0x07}));
}

// The link ticks itself: while the requester waits in its transaction, the
// acknowledgement countdown runs out and the pump enquires, with no one else
// ticking.
TEST_F(SerialLinkTest, ALinkWithItsOwnTickEnquiresWhileTheRequesterWaits) {
  // A second port and link on the same pseudo-terminal, this one with LinkTicks::Own. Nothing in
  // the test calls TickLinkTimers, so the enquiry within two seconds comes from the link's own
  // tick.
  TermiosSerialPort ownPort;
  SerialLink ticking(ownPort, LinkTicks::Own);
  ASSERT_TRUE(ticking.SetPortName(pty.SlavePath()));
  ASSERT_EQ(ticking.EnsurePortOpen(), 0);
  AsyncTransaction exchange(ticking, {0x01});
  EXPECT_EQ(pty.Read(7), EncodeFrame({0x01}));
  EXPECT_EQ(pty.Read(2, milliseconds(2000)), DleEnq);
  pty.Write(Concat(DleAck, EncodeFrame({0x65, 0x07})));
  EXPECT_EQ(pty.Read(2), DleAck);
  EXPECT_EQ(exchange.Join(), 1);
  EXPECT_EQ(exchange.Reply(), (Bytes{0x65, 0x07}));
}

// The frame sent before any request is acknowledged at once and kept. The next transaction has no
// matcher and returns that frame, although the peer only acknowledges the request and sends no new
// reply.
TEST_F(SerialLinkTest, FrameLeftInTheSlotIsTakenAsTheNextReply) {
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  pty.Write(EncodeFrame({0x6D, 0x2A}));
  EXPECT_EQ(pty.Read(2), DleAck);
  AsyncTransaction exchange(link, {0x02, 0x10, 0x00, 0x00, 0x00});
  EXPECT_EQ(pty.Read(12).size(), 12u);
  pty.Write(DleAck);
  EXPECT_EQ(exchange.Join(), 1);
  EXPECT_EQ(exchange.Reply(), (Bytes{0x6D, 0x2A}));
}

// The frames a transaction set aside, in order.
// The frames a transaction sets aside, reported on the requester's thread.
struct SetAside final : DiscardedReplies {
  // Copies the frame under the lock, because AwaitCount reads frames from the test thread.
  void Discarded(const std::uint8_t* frame, int count) override {
    const std::lock_guard<std::mutex> lock(mutex);
    frames.emplace_back(frame, frame + count);
  }
  // Waits (at most a second) until n frames were set aside.
  bool AwaitCount(std::size_t n) {
    // Checks once a millisecond, 1000 times. The lock is released between checks, so Discarded can
    // add frames.
    for (int i = 0; i < 1000; ++i) {
      {
        const std::lock_guard<std::mutex> lock(mutex);
        if (frames.size() >= n) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  std::mutex mutex;
  std::vector<Bytes> frames;
};
// A reply answers a request when its first byte is the request's first byte plus 100. Request 0x02
// matches reply 0x66 (2 + 100 = 102), while 0x67 and 0x6D do not. An empty reply never matches.
bool AnswersByCode(const std::uint8_t* request, int, const std::uint8_t* reply, int count) {
  return count >= 1 && reply[0] == request[0] + 100;
}

TEST_F(SerialLinkTest, WithAMatcherOnlyAnAnswerEndsTheWait) {
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  SetAside setAside;
  pty.Write(EncodeFrame({0x6D, 0x2A}));  // left over from an earlier exchange
  EXPECT_EQ(pty.Read(2), DleAck);
  AsyncTransaction exchange(link, {0x02, 0x10, 0x00, 0x00, 0x00}, AnswersByCode, &setAside);
  EXPECT_EQ(pty.Read(12).size(), 12u);
  pty.Write(Concat(DleAck, EncodeFrame({0x67, 0x10, 0x00})));  // a late reply of another request
  EXPECT_EQ(pty.Read(2), DleAck);
  // The link holds one received frame at a time: the answer follows once the
  // late reply has been looked at, as it would on a line at 57600 baud.
  ASSERT_TRUE(setAside.AwaitCount(1));
  pty.Write(EncodeFrame({0x66, 0x10, 0x00, 0x05, 0x00}));
  EXPECT_EQ(pty.Read(2), DleAck);
  EXPECT_EQ(exchange.Join(), 1);
  EXPECT_EQ(exchange.Reply(), (Bytes{0x66, 0x10, 0x00, 0x05, 0x00}));
  // Only the late 0x67 reply was set aside; the frame left over from before the request is not
  // among the set-aside frames.
  EXPECT_EQ(setAside.frames, (std::vector<Bytes>{{0x67, 0x10, 0x00}}));
}

TEST_F(SerialLinkTest, ReplyPendingAtCloseGoesOutAtTheNextOpen) {
  ASSERT_FALSE(link.Status().pumpRunning);
  // The pump is not running, so feeding DleEnq straight into the framer leaves a link reply
  // pending. EnsurePortOpen must send it first, as DLE followed by LastLinkReply, and clear the
  // flag.
  for (const std::uint8_t b : DleEnq) link.Framer().ReceiveByte(b);  // as if it came just before a close
  ASSERT_TRUE(link.Framer().ReplyPending());
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  EXPECT_EQ(pty.Read(2), (Bytes{0x10, link.Framer().LastLinkReply()}));
  EXPECT_FALSE(link.Framer().ReplyPending());
}

// After the name changes to a missing device, the second open still returns 0. The idle countdown
// stays at 7, so an open link is neither reopened nor reset.
TEST_F(SerialLinkTest, SecondEnsurePortOpenTouchesNeitherPortNorLink) {
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  EXPECT_TRUE(link.Status().linkOpen);
  EXPECT_TRUE(link.Status().portOpen);
  EXPECT_TRUE(link.Status().pumpRunning);
  link.Framer().SetIdleCountdown(7);
  ASSERT_TRUE(link.SetPortName("/dev/ostrin-no-such-port"));
  EXPECT_EQ(link.EnsurePortOpen(), 0);
  EXPECT_EQ(link.Framer().IdleCountdown(), 7);
  EXPECT_TRUE(link.Status().portOpen);
}

// An empty name makes the open fail with 1. Port, pump and link all stay closed, and the error
// text is not empty.
TEST_F(SerialLinkTest, OpenWithoutAPortNameFails) {
  ASSERT_TRUE(link.SetPortName(""));
  EXPECT_EQ(link.EnsurePortOpen(), 1);
  EXPECT_FALSE(link.Status().portOpen);
  EXPECT_FALSE(link.Status().pumpRunning);
  EXPECT_FALSE(link.Status().linkOpen);
  EXPECT_FALSE(link.LastOpenError().empty());
}

// A name of PortNameCapacity characters is refused. The name that SetUp chose is cleared rather
// than kept, and a valid name is accepted again afterwards.
TEST_F(SerialLinkTest, TooLongAPortNameSelectsNoPort) {
  EXPECT_FALSE(link.SetPortName(std::string(PortNameCapacity, 'x')));
  EXPECT_EQ(link.PortName(), "");
  EXPECT_TRUE(link.SetPortName(pty.SlavePath()));
  EXPECT_EQ(link.PortName(), pty.SlavePath());
}

TEST_F(SerialLinkTest, OpenOfAMissingDeviceFailsAtOnceWithTheReason) {
  ASSERT_TRUE(link.SetPortName("/dev/ostrin-no-such-port"));
  const auto start = Clock::now();
  EXPECT_EQ(link.EnsurePortOpen(), 1);
  EXPECT_LT(Since(start), milliseconds(500));
  EXPECT_NE(link.LastOpenError().find("/dev/ostrin-no-such-port"), std::string::npos);
  EXPECT_FALSE(link.Status().pumpRunning);
}

// A forked child holds the slave with TIOCEXCL and an exclusive flock. Two pipes order the steps:
// ready tells the parent the port is held, and release lets the child let go.
TEST_F(SerialLinkTest, PortHeldByAnotherProcessFailsWithoutStartingThePump) {
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // Reports 'y' only when the open, exclusive mode and the non-blocking flock all succeed; any
    // 'n' fails the parent's assertion.
    const char held = (fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    // Blocks until the parent writes to release, so the port stays held through the parent's
    // failing open. _exit then leaves without running the parent's copied destructors or atexit
    // handlers.
    char go = 0;
    (void)!::read(release[0], &go, 1);
    (void)::ioctl(fd, TIOCNXCL);
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');

  EXPECT_EQ(link.EnsurePortOpen(), 1);
  EXPECT_FALSE(link.Status().portOpen);
  EXPECT_FALSE(link.Status().pumpRunning);
  EXPECT_NE(link.LastOpenError().find("in use"), std::string::npos) << link.LastOpenError();

  (void)!::write(release[1], "g", 1);
  // Waiting for the child ensures its descriptor and lock are gone before the link tries the port
  // again.
  int status = 0;
  ::waitpid(child, &status, 0);
  for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  EXPECT_EQ(link.EnsurePortOpen(), 0) << link.LastOpenError();
}

// The controller answers on the master side and counts the requests. Two are counted, one before
// the cancel and one after the reopen.
TEST_F(SerialLinkTest, CancelClosesAndTheNextJobReopensAndResets) {
  const FramerPeer controller(pty.MasterFd());
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  Bytes reply;
  ASSERT_EQ(Transact(link, {0x01}, reply), 1);

  link.CancelComms();
  EXPECT_FALSE(link.Status().linkOpen);
  EXPECT_FALSE(link.Status().portOpen);
  EXPECT_FALSE(link.Status().pumpRunning);
  EXPECT_EQ(link.Framer().IdleCountdown(), 0);
  EXPECT_EQ(link.Framer().TransmitState(), TxState::TxIdle);

  // Reopening after a cancel resets the idle countdown from 0 to IdleResetTicks and starts the
  // pump again.
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  EXPECT_EQ(link.Framer().IdleCountdown(), IdleResetTicks);
  EXPECT_TRUE(link.Status().pumpRunning);
  EXPECT_EQ(Transact(link, {0x03, 0x2C, 0x01}, reply), 1);
  EXPECT_EQ(reply, (Bytes{0x67, 0x2C, 0x01}));
  EXPECT_EQ(controller.Requests(), 2);
}

// CloseIfIdle returns true only when it closed the link. It returns false while the idle countdown
// is above zero, and again once everything is already closed.
TEST_F(SerialLinkTest, IdleCloseClosesOnlyWhenTheIdleCountHasRunOut) {
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  EXPECT_FALSE(link.CloseIfIdle());
  EXPECT_TRUE(link.Status().portOpen);
  link.Framer().SetIdleCountdown(0);
  EXPECT_TRUE(link.CloseIfIdle());
  EXPECT_FALSE(link.Status().linkOpen);
  EXPECT_FALSE(link.Status().portOpen);
  EXPECT_FALSE(link.Status().pumpRunning);
  EXPECT_FALSE(link.CloseIfIdle());
}

// Closing the master mid-exchange makes the transaction return 0 and produces exactly one message.
// It stops the pump and closes the port but leaves the link open. A later reopen and ClosePort
// show no further message.
TEST_F(SerialLinkTest, FarEndClosingMidExchangeShowsTheMessageOnceAndNothingHangs) {
  RecordingFrontEnd frontEnd;
  const FrontEndScope scope(frontEnd);
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  AsyncTransaction exchange(link, {0x01});
  EXPECT_EQ(pty.Read(7), EncodeFrame({0x01}));
  pty.Close();
  EXPECT_EQ(exchange.Join(), 0);

  const auto messages = frontEnd.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, "Error Problem with serial port - Aborting");
  EXPECT_FALSE(link.Status().portOpen);
  EXPECT_FALSE(link.Status().pumpRunning);
  EXPECT_TRUE(link.Status().linkOpen);  // requests until the idle close go unanswered
  EXPECT_EQ(link.EnsurePortOpen(), 0);
  link.ClosePort();
  EXPECT_EQ(frontEnd.Messages().size(), 1u);
}

// A front end whose message box does what a GUI's may: the operator presses
// "Cancel  Comms" while the pump's message is up.
class CancellingFrontEnd final : public FrontEnd {
 public:
  // ShowMessage calls CancelComms on the same link from inside the pump's error report. shown is
  // atomic because the test thread reads it.
  explicit CancellingFrontEnd(SerialLink& serialLink) : link(serialLink) {}
  void AppendStatus(std::string_view) override {}
  void SetTransferProgress(int) override {}
  void SetPendingCount(int) override {}
  void EnableCategoryButtons() override {}
  void ShowMessage(std::string_view, std::string_view) override {
    ++shown;
    link.CancelComms();
  }
  bool AskOkCancel(std::string_view, std::string_view) override { return false; }
  SerialLink& link;
  std::atomic<int> shown{0};
};

TEST_F(SerialLinkTest, CancelDuringThePortErrorMessageDoesNotDeadlock) {
  CancellingFrontEnd frontEnd(link);
  const FrontEndScope scope(frontEnd);
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  pty.Close();
  // Waits at most about two seconds for the pump to stop. A cancel from within the message must
  // still stop the pump, close the port and close the link.
  for (int i = 0; i < 2000 && link.Status().pumpRunning; ++i) std::this_thread::sleep_for(milliseconds(1));
  EXPECT_FALSE(link.Status().pumpRunning);
  EXPECT_FALSE(link.Status().portOpen);
  EXPECT_EQ(frontEnd.shown.load(), 1);
  EXPECT_FALSE(link.Status().linkOpen);
}

// Fewer than 10 passes in 200 ms shows the idle pump blocks in its wait. With busy polling
// switched on, it must make more than 100 passes in 50 ms.
TEST_F(SerialLinkTest, AnIdleOpenPortDoesNotSpin) {
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  std::this_thread::sleep_for(milliseconds(20));
  const PumpCounters before = link.ReadPumpCounters();
  std::this_thread::sleep_for(milliseconds(200));
  const PumpCounters after = link.ReadPumpCounters();
  EXPECT_LT(after.passes - before.passes, 10u);

  link.SetPumpBusyPoll(true);
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_GT(link.ReadPumpCounters().passes - after.passes, 100u);
}

// With literal waits, the open takes at least 25 ms and one transaction at least 30 ms. Without
// them, 20 transactions must finish in under 600 ms, that is under 30 ms each.
TEST_F(SerialLinkTest, LiteralWaitsSleepTheirFullPeriods) {
  const FramerPeer controller(pty.MasterFd());
  link.SetLiteralWaits(true);
  auto start = Clock::now();
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  EXPECT_GE(Since(start), milliseconds(25));
  Bytes reply;
  start = Clock::now();
  ASSERT_EQ(Transact(link, {0x01}, reply), 1);
  EXPECT_GE(Since(start), milliseconds(30));  // one acknowledgement poll, one reply poll

  link.SetLiteralWaits(false);
  start = Clock::now();
  for (int i = 0; i < 20; ++i) ASSERT_EQ(Transact(link, {0x01}, reply), 1);
  EXPECT_LT(Since(start), milliseconds(20 * 30));
  EXPECT_EQ(reply, (Bytes{0x65}));
}

}  // namespace
}  // namespace ostrin::test
