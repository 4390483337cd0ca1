// The port wake on Windows: an event object waited on beside the port's input event.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "link/PortWake.h"

namespace ostrin {
namespace {

class PortWakeWin32 : public ::testing::Test {
 protected:
  ~PortWakeWin32() override { ::CloseHandle(input); }
  PortWake wake;
  // A manual-reset event that starts unsignalled. Once SetEvent sets it, it stays set across waits
  // until it is reset, and the last test relies on that.
  HANDLE input = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

// Two wakes before a wait count as one. The first wait returns Woken, and a second wait with a
// zero time-out finds nothing left.
TEST_F(PortWakeWin32, SeveralWakesBeforeAWaitEndOnlyThatWait) {
  wake.Wake();
  wake.Wake();
  EXPECT_EQ(wake.WaitForInput(input, 1000), PortWait::Woken);
  EXPECT_EQ(wake.WaitForInput(input, 0), PortWait::TimedOut);
}

TEST_F(PortWakeWin32, AWakeFromAnotherThreadEndsAWaitWithoutTimeOut) {
  std::thread waker([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    wake.Wake();
  });
  EXPECT_EQ(wake.WaitForInput(input, -1), PortWait::Woken);
  waker.join();
}

// With input signalled and a wake pending, the wake is reported first. The input event is still
// set afterwards, so the next wait reports Input again. A null input handle gives PortError.
TEST_F(PortWakeWin32, InputIsReportedAndTheWakeWinsWhenBothAreThere) {
  ::SetEvent(input);
  EXPECT_EQ(wake.WaitForInput(input, 0), PortWait::Input);
  wake.Wake();
  EXPECT_EQ(wake.WaitForInput(input, 0), PortWait::Woken);
  EXPECT_EQ(wake.WaitForInput(input, 0), PortWait::Input);
  EXPECT_EQ(wake.WaitForInput(nullptr, 0), PortWait::PortError);
}

}  // namespace
}  // namespace ostrin
