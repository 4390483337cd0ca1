// The Windows serial port's answers where no line is attached; the line
// itself is tested end to end under Wine by tests/windows/com-port-smoke.sh.
#include <gtest/gtest.h>

#include <string>

#include "link/Win32SerialPort.h"

namespace ostrin {
namespace {

TEST(Win32SerialPort, AMissingPortIsNamedWithWhatToCheck) {
  for (const char* name : {"COM97", "com98", "\\\\.\\COM99"}) {
    Win32SerialPort port;
    EXPECT_FALSE(port.Open(name)) << name;
    EXPECT_FALSE(port.IsOpen()) << name;
    const std::string reason(port.LastOpenError());
    EXPECT_EQ(reason.rfind(std::string("Cannot open ") + name + ": there is no such port.", 0), 0u) << reason;
    EXPECT_NE(reason.find("Device Manager"), std::string::npos) << reason;
  }
}

TEST(Win32SerialPort, AClosedPortFailsEveryCall) {
  Win32SerialPort port;
  std::uint8_t byte = 0;
  EXPECT_EQ(port.BytesWaiting(), -1);
  EXPECT_EQ(port.ReadByte(byte), -1);
  EXPECT_EQ(port.WaitForInputOrWake(0), PortWait::PortError);
  port.Write(&byte, 1);  // dropped
  port.Flush();
}

}  // namespace
}  // namespace ostrin
