// The termios port over real pseudo-terminals.
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <termios.h>

#include "LinkTestSupport.h"
#include "link/TermiosSerialPort.h"

namespace ostrin::test {
namespace {

using std::chrono::milliseconds;

// Polls BytesWaiting once a millisecond, up to 2000 times. It returns true once at least n bytes
// wait; an error result of -1 never reaches an n of 1 or more.
bool WaitForBytes(SerialPort& port, int n) {
  for (int i = 0; i < 2000; ++i) {
    if (port.BytesWaiting() >= n) return true;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return false;
}

// The expected line is 57600 baud both ways, 8 data bits, two stop bits, no parity and no hardware
// or software flow control. It must also have CLOCAL and CREAD, non-canonical input without echo
// or signals, and no output processing.
TEST(TermiosSerialPort, OpensAPseudoTerminalWithTheLineSettings) {
  PtyPeer pty;
  ASSERT_TRUE(pty.Ok());
  TermiosSerialPort port;
  ASSERT_TRUE(port.Open(pty.SlavePath().c_str())) << port.LastOpenError();
  EXPECT_TRUE(port.IsOpen());
  EXPECT_TRUE(port.LastOpenError().empty());

  // The master of a pseudo-terminal reads back the settings of its slave.
  termios settings{};
  ASSERT_EQ(::tcgetattr(pty.MasterFd(), &settings), 0);
  EXPECT_EQ(cfgetispeed(&settings), static_cast<speed_t>(B57600));
  EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B57600));
  EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_NE(settings.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(settings.c_cflag & (PARENB | CRTSCTS), 0u);
  EXPECT_EQ(settings.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
  EXPECT_EQ(settings.c_iflag & (IXON | IXOFF | IXANY), 0u);
  EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(settings.c_oflag & OPOST, 0u);

  // After Close, a wait reports PortError at once instead of timing out.
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.WaitForInputOrWake(0), PortWait::PortError);
}

TEST(TermiosSerialPort, ReadsBytesOneAtATimeAndWritesAll) {
  PtyPeer pty;
  TermiosSerialPort port;
  ASSERT_TRUE(port.Open(pty.SlavePath().c_str())) << port.LastOpenError();
  std::uint8_t byte = 0;
  // With nothing sent, BytesWaiting is 0 and ReadByte returns 0 instead of blocking.
  EXPECT_EQ(port.BytesWaiting(), 0);
  EXPECT_EQ(port.ReadByte(byte), 0);

  pty.Write({0x10, 0x02, 0xFF});
  ASSERT_TRUE(WaitForBytes(port, 3));
  Bytes got;
  while (port.ReadByte(byte) == 1) got.push_back(byte);
  EXPECT_EQ(got, (Bytes{0x10, 0x02, 0xFF}));  // raw: no translation of any byte

  Bytes block(3000);
  // Each byte is its index truncated to 8 bits, so index 256 gives 0 and index 2999 gives 183. A
  // single Write of all 3000 bytes must deliver every one in order.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i);
  port.Write(block.data(), static_cast<int>(block.size()));
  EXPECT_EQ(pty.Read(block.size()), block);
}

// While the first port holds the device, a second open fails with "in use". It succeeds once the
// first port has closed.
TEST(TermiosSerialPort, SecondOpenOfAHeldPortFails) {
  PtyPeer pty;
  TermiosSerialPort first;
  TermiosSerialPort second;
  ASSERT_TRUE(first.Open(pty.SlavePath().c_str()));
  EXPECT_FALSE(second.Open(pty.SlavePath().c_str()));
  EXPECT_FALSE(second.IsOpen());
  EXPECT_NE(std::string(second.LastOpenError()).find("in use"), std::string::npos) << second.LastOpenError();
  first.Close();
  EXPECT_TRUE(second.Open(pty.SlavePath().c_str())) << second.LastOpenError();
}

// After the master closes, the wait reports PortError, and BytesWaiting and ReadByte both return
// -1.
TEST(TermiosSerialPort, FarEndClosingIsAPortError) {
  PtyPeer pty;
  TermiosSerialPort port;
  ASSERT_TRUE(port.Open(pty.SlavePath().c_str()));
  pty.Close();
  EXPECT_EQ(port.WaitForInputOrWake(1000), PortWait::PortError);
  EXPECT_EQ(port.BytesWaiting(), -1);
  std::uint8_t byte = 0;
  EXPECT_EQ(port.ReadByte(byte), -1);
  port.Write(Bytes{0x01}.data(), 1);  // ignored
}

// /dev/null exists but is refused as "not a serial port". After a failed open, the port reports -1
// just as a closed one does.
TEST(TermiosSerialPort, OpenFailuresSayWhy) {
  TermiosSerialPort port;
  EXPECT_FALSE(port.Open("/dev/ostrin-no-such-port"));
  EXPECT_NE(std::string(port.LastOpenError()).find("/dev/ostrin-no-such-port"), std::string::npos);
  EXPECT_FALSE(port.Open("/dev/null"));
  EXPECT_NE(std::string(port.LastOpenError()).find("not a serial port"), std::string::npos) << port.LastOpenError();
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.BytesWaiting(), -1);
  std::uint8_t byte = 0;
  EXPECT_EQ(port.ReadByte(byte), -1);
}

// Root ignores permission bits, so the test is skipped for it. Otherwise the slave's mode is set
// to 0 and the open must fail with an error that names the dialout group.
TEST(TermiosSerialPort, PermissionDeniedNamesTheDialoutGroup) {
  if (::geteuid() == 0) GTEST_SKIP() << "root opens any device";
  PtyPeer pty;
  ASSERT_EQ(::chmod(pty.SlavePath().c_str(), 0), 0);
  TermiosSerialPort port;
  EXPECT_FALSE(port.Open(pty.SlavePath().c_str()));
  EXPECT_NE(std::string(port.LastOpenError()).find("dialout"), std::string::npos) << port.LastOpenError();
}

}  // namespace
}  // namespace ostrin::test
