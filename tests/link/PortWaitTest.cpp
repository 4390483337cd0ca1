// The port pump's wait on every kind of port: input ends it, a wake before or
// during it ends it (several wakes as one), the far end going away and a
// closed port are port errors.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <unistd.h>

#include "LinkTestSupport.h"
#include "LoopbackSocket.h"
#include "link/NamedSerialPort.h"
#include "link/PipeSerialPort.h"
#include "link/SocketSerialPort.h"
#include "link/TermiosSerialPort.h"

namespace ostrin::test {
namespace {

// An open port and the far end of its line.
class Line {
 public:
  virtual ~Line() = default;
  virtual SerialPort& Port() = 0;
  virtual void Send(const Bytes& bytes) = 0;
  virtual void FarEndGoesAway() = 0;
};

// What the pump's next pass takes from the port: a byte (1), none (0) or a
// port error (-1).
int PumpLooks(SerialPort& port) {
  const int waiting = port.BytesWaiting();
  if (waiting <= 0) return waiting;
  std::uint8_t byte = 0;
  return port.ReadByte(byte);
}

void WriteAll(int fd, const Bytes& bytes) { ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

// A device port (opened by its own kind, or by name) on a pseudo-terminal.
template <typename DevicePort>
class PtyLine final : public Line {
 public:
  PtyLine() { (void)port_.Open(pty_.SlavePath().c_str()); }
  SerialPort& Port() override { return port_; }
  void Send(const Bytes& bytes) override { pty_.Write(bytes); }
  void FarEndGoesAway() override { pty_.Close(); }

 private:
  PtyPeer pty_;
  DevicePort port_;
};

class PipeLine final : public Line {
 public:
  PipeLine() { (void)port_.Open("pipe"); }
  SerialPort& Port() override { return port_; }
  void Send(const Bytes& bytes) override { WriteAll(port_.FarEnd(), bytes); }
  void FarEndGoesAway() override { port_.CloseFarEnd(); }

 private:
  PipeSerialPort port_;
};

class SocketLine final : public Line {
 public:
  SocketLine() {
    if (port_.Open(server_.Url("socket").c_str())) client_ = server_.Accept();
  }
  ~SocketLine() override { FarEndGoesAway(); }
  SerialPort& Port() override { return port_; }
  void Send(const Bytes& bytes) override { WriteAll(client_, bytes); }
  void FarEndGoesAway() override {
    if (client_ >= 0) ::close(client_);
    client_ = -1;
  }

 private:
  LoopbackSocket server_;
  SocketSerialPort port_;
  int client_ = -1;
};

struct LineKind {
  const char* name;
  std::function<std::unique_ptr<Line>()> make;
};

const LineKind LineKinds[] = {
    {"Termios", [] { return std::make_unique<PtyLine<TermiosSerialPort>>(); }},
    {"Named", [] { return std::make_unique<PtyLine<NamedSerialPort>>(); }},
    {"Pipe", [] { return std::make_unique<PipeLine>(); }},
    {"Socket", [] { return std::make_unique<SocketLine>(); }},
};

class PortWaitTest : public ::testing::TestWithParam<LineKind> {
 protected:
  void SetUp() override { ASSERT_TRUE(port.IsOpen()) << port.LastOpenError(); }

  // Long enough never to end a wait that works; a wait that does not end
  // fails the test instead of hanging it.
  static constexpr int Bound = 10000;
  std::unique_ptr<Line> line = GetParam().make();
  SerialPort& port = line->Port();
};

TEST_P(PortWaitTest, InputEndsTheWait) {
  line->Send({0x42});
  ASSERT_EQ(port.WaitForInputOrWake(Bound), PortWait::Input);
  std::uint8_t byte = 0;
  EXPECT_GE(port.BytesWaiting(), 1);
  EXPECT_EQ(port.ReadByte(byte), 1);
  EXPECT_EQ(byte, 0x42);
  EXPECT_EQ(port.WaitForInputOrWake(0), PortWait::TimedOut);
}

TEST_P(PortWaitTest, WakesBeforeTheWaitEndItAtOnceAsOne) {
  EXPECT_EQ(port.WaitForInputOrWake(0), PortWait::TimedOut);
  port.Wake();
  port.Wake();
  port.Wake();
  EXPECT_EQ(port.WaitForInputOrWake(Bound), PortWait::Woken);
  EXPECT_EQ(port.WaitForInputOrWake(0), PortWait::TimedOut);
}

TEST_P(PortWaitTest, AWakeFromAnotherThreadEndsAWaitInProgress) {
  std::thread waker([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    port.Wake();
  });
  EXPECT_EQ(port.WaitForInputOrWake(-1), PortWait::Woken);
  waker.join();
}

TEST_P(PortWaitTest, TheFarEndGoingAwayIsAPortError) {
  line->FarEndGoesAway();
  EXPECT_EQ(port.WaitForInputOrWake(Bound), PortWait::PortError);
  EXPECT_EQ(PumpLooks(port), -1);
}

TEST_P(PortWaitTest, AClosedPortIsAPortErrorAndStillTakesWakes) {
  port.Close();
  port.Wake();
  EXPECT_EQ(port.WaitForInputOrWake(Bound), PortWait::PortError);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PortWaitTest, ::testing::ValuesIn(LineKinds),
                         [](const ::testing::TestParamInfo<LineKind>& kind) { return std::string(kind.param.name); });

// The link's tick wakes the pump at any time, also while a transfer opens the
// port again and the named port replaces the port it forwards to.
TEST(NamedSerialPort, TakesWakesFromAnotherThreadWhileItReplacesItsPort) {
  PtyPeer pty;
  NamedSerialPort port;
  std::atomic<bool> waking{true};
  std::thread waker([&] {
    while (waking.load()) port.Wake();
  });
  int opened = 0;
  for (int i = 0; i < 200; ++i) {
    opened += port.Open(pty.SlavePath().c_str()) ? 1 : 0;
    port.Close();
  }
  waking = false;
  waker.join();
  EXPECT_EQ(opened, 200);
}

}  // namespace
}  // namespace ostrin::test
