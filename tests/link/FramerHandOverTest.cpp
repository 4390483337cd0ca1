// The hand-over of the framer between a requester and the pump: resets and
// new frames posted while the pump steps the transmitter, as a transaction's
// time-out does. They travel through the link's mailbox, so the framer is
// changed by the pump alone. Run under ThreadSanitizer too, where any change
// of the framer from two threads is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "LinkTestSupport.h"
#include "link/SerialLink.h"
#include "link/TermiosSerialPort.h"

namespace ostrin::test {
namespace {

Bytes PayloadOf(int frame) {
  return Bytes(static_cast<std::size_t>(8 + frame % 32), static_cast<std::uint8_t>(frame));
}

// The far end: every byte that comes goes into a receiving framer, and every
// frame it delivers is kept.
class FrameCollector {
 public:
  explicit FrameCollector(PtyPeer& pty) : pty_(pty), thread_([this] { Run(); }) {}
  ~FrameCollector() { Finish(); }
  FrameCollector(const FrameCollector&) = delete;
  FrameCollector& operator=(const FrameCollector&) = delete;

  // Stops after what is still on its way and returns the frames delivered.
  std::vector<Bytes> Finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return delivered_;
  }

 private:
  void Run() {
    RecordingSink answers;
    LinkFramer receiver(answers);
    for (int quiet = 0; quiet < 10;) {
      const Bytes got = pty_.Read(4096, std::chrono::milliseconds(5));
      quiet = (stop_ && got.empty()) ? quiet + 1 : 0;
      for (const std::uint8_t b : got) {
        receiver.ReceiveByte(b);
        std::uint8_t frame[ReceiveCapacity];
        int count = 0;
        if (receiver.TakeReceivedFrame(frame, sizeof frame, count)) delivered_.emplace_back(frame, frame + count);
      }
    }
  }

  PtyPeer& pty_;
  std::atomic<bool> stop_{false};
  std::vector<Bytes> delivered_;
  std::thread thread_;
};

TEST(FramerHandOver, AResetWhileThePumpStepsNeverCorruptsAFrame) {
  PtyPeer pty;
  ASSERT_TRUE(pty.Ok());
  TermiosSerialPort port;
  SerialLink link(port, LinkTicks::Manual);
  link.Framer().SetPreSendDelay(0);
  ASSERT_TRUE(link.SetPortName(pty.SlavePath()));
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  FrameCollector collector(pty);

  constexpr int Frames = 3000;
  std::vector<Bytes> queued;
  int refused = 0;  // a reset leaves the transmitter idle: nothing may refuse the next frame
  for (int frame = 0; frame < Frames; ++frame) {
    link.ResetLinkState();
    const Bytes payload = PayloadOf(frame);
    if (!link.QueueFrame(payload.data(), static_cast<int>(payload.size()))) ++refused;
    queued.push_back(payload);
    // Now and then the whole frame goes out before the next reset.
    for (int spin = 0; frame % 4 == 0 && spin < 1000000 && link.Framer().TransmitState() != TxState::TxAwaitAck;
         ++spin) {
      std::this_thread::yield();
    }
  }
  link.Shutdown();
  const std::vector<Bytes> delivered = collector.Finish();

  EXPECT_EQ(refused, 0);
  // A whole frame right after an abandoned one is lost with it (the receiver
  // does not start a frame at a DLE STX inside another), so only some arrive.
  EXPECT_FALSE(delivered.empty());
  for (const Bytes& frame : delivered) {
    EXPECT_NE(std::find(queued.begin(), queued.end(), frame), queued.end())
        << "a frame no one queued, " << frame.size() << " bytes";
  }
}

}  // namespace
}  // namespace ostrin::test
