// The framer's hand-over between the requesting thread and the pump: a reset
// and a new frame queued while the pump steps the transmitter, as a
// transaction's time-out does. Run under ThreadSanitizer too, where any
// access to the transmitter outside the hand-over is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "LinkTestSupport.h"
#include "link/LinkFramer.h"

namespace ostrin::test {
namespace {

// The pump's side: every byte the sender writes goes straight into a
// receiving framer, and every frame it delivers is kept.
class Wire final : public LinkSink {
 public:
  void WriteBytes(const std::uint8_t* bytes, int n) override {
    for (int i = 0; i < n; ++i) receiver_.ReceiveByte(bytes[i]);
    std::uint8_t frame[ReceiveCapacity];
    int count = 0;
    if (receiver_.TakeReceivedFrame(frame, sizeof frame, count)) delivered.emplace_back(frame, frame + count);
  }
  std::vector<Bytes> delivered;

 private:
  RecordingSink answers_;
  LinkFramer receiver_{answers_};
};

Bytes PayloadOf(int frame) {
  return Bytes(static_cast<std::size_t>(8 + frame % 32), static_cast<std::uint8_t>(frame));
}

TEST(FramerHandOver, AResetWhileThePumpStepsNeverCorruptsAFrame) {
  Wire wire;
  LinkFramer sender{wire};
  sender.SetPreSendDelay(0);
  std::atomic<bool> stop{false};
  std::thread pump([&] {
    while (!stop.load()) {
      sender.TransmitStep();
      std::this_thread::yield();  // as a pump lets other threads run between passes
    }
  });

  constexpr int Frames = 3000;
  std::vector<Bytes> queued;
  int refused = 0;  // a reset leaves the transmitter idle: nothing may refuse the next frame
  for (int frame = 0; frame < Frames; ++frame) {
    sender.ResetLinkState();
    const Bytes payload = PayloadOf(frame);
    if (!sender.QueueFrame(payload.data(), static_cast<int>(payload.size()))) ++refused;
    queued.push_back(payload);
    // Now and then the whole frame goes out before the next reset.
    for (int spin = 0; frame % 4 == 0 && spin < 1000000 && sender.TransmitState() != TxState::TxAwaitAck; ++spin) {
      std::this_thread::yield();
    }
  }
  stop = true;
  pump.join();

  EXPECT_EQ(refused, 0);
  // A whole frame right after an abandoned one is lost with it (the receiver
  // does not start a frame at a DLE STX inside another), so only some arrive.
  EXPECT_FALSE(wire.delivered.empty());
  for (const Bytes& frame : wire.delivered) {
    EXPECT_NE(std::find(queued.begin(), queued.end(), frame), queued.end())
        << "a frame no one queued, " << frame.size() << " bytes";
  }
}

}  // namespace
}  // namespace ostrin::test
