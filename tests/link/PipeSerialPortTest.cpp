// The serial link over a byte pipe instead of a pseudo-terminal: the same
// transactions with a controller on the pipe's far end, and the far end going
// away as a port error.
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "link/PipeSerialPort.h"
#include "link/SerialLink.h"

namespace ostrin::test {
namespace {

class PipeSerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GE(port.FarEnd(), 0);
    ASSERT_TRUE(link.SetPortName("pipe"));
  }

  PipeSerialPort port;
  SerialLink link{port};
};

TEST_F(PipeSerialPortTest, TransactionsAreAnsweredOverThePipe) {
  const FramerPeer controller(port.FarEnd());
  ASSERT_EQ(link.EnsurePortOpen(), 0) << link.LastOpenError();
  const struct {
    Bytes request;
    Bytes reply;
  } cases[] = {{{0x01}, {0x65}}, {{0x02, 0x10, 0x00, 0x00, 0x00}, {0x66, 0x10, 0x00, 0x00, 0x00}}};
  for (const auto& c : cases) {
    std::uint8_t reply[ReceiveCapacity];
    int count = 0;
    ASSERT_EQ(link.RunTransaction(c.request.data(), static_cast<int>(c.request.size()), reply, sizeof reply, count),
              1);
    EXPECT_EQ(Bytes(reply, reply + count), c.reply);
  }
  EXPECT_EQ(controller.Requests(), 2);
}

TEST_F(PipeSerialPortTest, TheFarEndGoingAwayIsAPortError) {
  RecordingFrontEnd frontEnd;
  const FrontEndScope scope(frontEnd);
  ASSERT_EQ(link.EnsurePortOpen(), 0);
  port.CloseFarEnd();
  for (int i = 0; i < 2000 && link.Status().pumpRunning; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(link.Status().pumpRunning);
  EXPECT_FALSE(link.Status().portOpen);
  ASSERT_EQ(frontEnd.Messages().size(), 1u);
  EXPECT_EQ(frontEnd.Messages()[0].first, "Error Problem with serial port - Aborting");
}

}  // namespace
}  // namespace ostrin::test
