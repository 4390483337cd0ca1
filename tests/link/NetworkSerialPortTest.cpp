// The network ports against servers of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackSocket.h"
#include "link/Rfc2217SerialPort.h"
#include "link/SerialPortFactory.h"
#include "link/SocketSerialPort.h"
#include "link/TelnetCodec.h"
#include "link/TermiosSerialPort.h"

namespace ostrin::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace telnet;

// Reads from fd until done(bytes) or the peer closes; gives up after 5 s.
template <typename Done>
Bytes ReadUntil(int fd, Done done) {
  Bytes bytes;
  std::uint8_t chunk[256];
  // The test runs before each read, so a condition that is already met returns at once. A 5 s poll
  // with nothing arriving, a read error or a closed peer ends the loop with the bytes gathered so
  // far.
  while (!done(bytes)) {
    pollfd readable{fd, POLLIN, 0};
    if (::poll(&readable, 1, 5000) <= 0) break;
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

// Takes the port's bytes until n line bytes are there (within 5 s).
Bytes ReadLine(SerialPort& port, std::size_t n) {
  Bytes line;
  // Each round either takes one waiting byte or waits up to 1 ms. 5000 rounds give about 5 s when
  // nothing comes, and a read error returns a shorter line.
  for (int i = 0; i < 5000 && line.size() < n; ++i) {
    std::uint8_t byte = 0;
    const int got = port.BytesWaiting() > 0 ? port.ReadByte(byte) : 0;
    if (got < 0) break;
    if (got == 1) {
      line.push_back(byte);
      continue;
    }
    (void)port.WaitForInputOrWake(1);
  }
  return line;
}

// A failed ASSERT here ends only this helper; the calling test goes on.
void Send(int fd, const Bytes& bytes) { ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

// A negative BytesWaiting is the port's error signal. 500 waits of 10 ms make about 5 s.
bool PortErrorWithin5s(SerialPort& port) {
  for (int i = 0; i < 500; ++i) {
    if (port.BytesWaiting() < 0) return true;
    (void)port.WaitForInputOrWake(10);
  }
  return false;
}

TEST(SerialPortFactory, MakesThePortTheNameStandsFor) {
  EXPECT_NE(dynamic_cast<SocketSerialPort*>(MakeSerialPort("socket://127.0.0.1:4001").get()), nullptr);
  EXPECT_NE(dynamic_cast<Rfc2217SerialPort*>(MakeSerialPort("rfc2217://127.0.0.1:4001").get()), nullptr);
  EXPECT_NE(dynamic_cast<TermiosSerialPort*>(MakeSerialPort("/dev/ttyS0").get()), nullptr);
}

TEST(SocketSerialPort, CarriesTheLineBytesAsTheyAreUntilTheServerCloses) {
  LoopbackSocket server;
  ASSERT_TRUE(server.Ok());
  SocketSerialPort port;
  ASSERT_TRUE(port.Open(server.Url("socket").c_str())) << port.LastOpenError();
  const int client = server.Accept();
  ASSERT_GE(client, 0);

  // DLE, STX, ETX and 0xFF bytes pass through unchanged in both directions, with no escaping on a
  // plain socket.
  const Bytes frame{0x10, 0x02, 0xFF, 0x10, 0x03, 0xFF, 0x00};
  port.Write(frame.data(), static_cast<int>(frame.size()));
  port.Flush();
  EXPECT_EQ(ReadUntil(client, [&](const Bytes& b) { return b.size() >= frame.size(); }), frame);
  Send(client, frame);
  EXPECT_EQ(ReadLine(port, frame.size()), frame);

  ::close(client);
  // Closing the client makes the port report an error whose reason contains "was closed".
  EXPECT_TRUE(PortErrorWithin5s(port));
  EXPECT_NE(std::string(port.PortErrorReason()).find("was closed"), std::string::npos) << port.PortErrorReason();
}

struct OpenFailureCase {
  const char* name;
  std::string url;
  const char* reason;
};

TEST(SocketSerialPort, OpenFailuresSayWhatHappened) {
  const LoopbackSocket notListening(false);
  ASSERT_TRUE(notListening.Ok());
  // Every message names the URL and the cause: a refused connection, an unresolvable host, or an
  // address with no port.
  const OpenFailureCase cases[] = {
      {"refused", notListening.Url("socket"), "refused"},
      {"unknown host", "socket://no-such-host.invalid:4001", "no-such-host.invalid"},
      {"malformed", "socket://127.0.0.1", "HOST:PORT"},
  };
  for (const OpenFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    SocketSerialPort port;
    EXPECT_FALSE(port.Open(c.url.c_str()));
    EXPECT_FALSE(port.IsOpen());
    const std::string error(port.LastOpenError());
    EXPECT_NE(error.find(c.url), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// A COM port option server: answers the port's opening as told, then serves
// the connection to the test.
class FakeComPortServer {
 public:
  enum class Answer { Agree, RefuseOption, OtherBaudRate };

  // The serve thread starts at once and accepts the port's connection, so Open can be called right
  // after construction.
  explicit FakeComPortServer(Answer answer) : answer_(answer) {
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeComPortServer() {
    if (thread_.joinable()) thread_.join();
    if (client_ >= 0) ::close(client_);
  }
  std::string Url() const { return socket_.Url("rfc2217"); }
  // The connection, once the opening is answered.
  int Client() {
    if (thread_.joinable()) thread_.join();
    return client_;
  }

 private:
  static int SettingsIn(const Bytes& bytes) {
    int count = 0;
    // Counts IAC SE pairs, one for each subnegotiation ended. The opening is taken as complete
    // after five of them.
    for (std::size_t i = 1; i < bytes.size(); ++i) count += bytes[i - 1] == Iac && bytes[i] == Se;
    return count;
  }

  void Serve() {
    client_ = socket_.Accept();
    if (client_ < 0) return;
    const Bytes opening = ReadUntil(client_, [](const Bytes& b) { return SettingsIn(b) >= 5; });
    // DONT COM-PORT is the whole answer, which leaves the port's opening unconfirmed.
    if (answer_ == Answer::RefuseOption) {
      Send(client_, {Iac, Dont, OptionComPort});
      return;
    }
    const bool other = answer_ == Answer::OtherBaudRate;  // 9600 = 0x2580, 57600 = 0xE100
    const std::uint8_t high = other ? 0x25 : 0xE1;
    const std::uint8_t low = other ? 0x80 : 0x00;
    // Under RFC 2217, the server's reply to a setting is the client's code plus 100. The 101 reply
    // carries the baud rate in four big-endian bytes: 57600 when agreeing, 9600 otherwise.
    Send(client_, {Iac, Do, OptionComPort, Iac, Will, 1 /* echo */, Iac, Sb, OptionComPort, 101, 0, 0, high, low,
                   Iac, Se});
    // Replies 102 to 105 echo the remaining settings: data size 8, parity 1, stop size 2 and
    // control 1.
    Send(client_, {Iac, Sb, OptionComPort, 102, 8, Iac, Se, Iac, Sb, OptionComPort, 103, 1, Iac, Se, Iac, Sb,
                   OptionComPort, 104, 2, Iac, Se, Iac, Sb, OptionComPort, 105, 1, Iac, Se});
  }

  LoopbackSocket socket_;
  Answer answer_;
  int client_ = -1;
  std::thread thread_;
};

TEST(Rfc2217SerialPort, SetsTheLineAndDoublesFFBothWays) {
  FakeComPortServer server(FakeComPortServer::Answer::Agree);
  Rfc2217SerialPort port;
  ASSERT_TRUE(port.Open(server.Url().c_str())) << port.LastOpenError();
  const int client = server.Client();
  ASSERT_GE(client, 0);
  // The server's WILL ECHO is refused.
  const Bytes refusal = ReadUntil(client, [](const Bytes& b) { return b.size() >= 3; });
  EXPECT_EQ(refusal, (Bytes{Iac, Dont, 1}));

  const Bytes line{0x10, 0x02, 0xFF, 0x10, 0x03};
  port.Write(line.data(), static_cast<int>(line.size()));
  port.Flush();
  // An outgoing 0xFF is doubled on the wire.
  EXPECT_EQ(ReadUntil(client, [](const Bytes& b) { return b.size() >= 6; }),
            (Bytes{0x10, 0x02, 0xFF, 0xFF, 0x10, 0x03}));
  // Incoming IAC IAC becomes one 0xFF, and the COM-port subnegotiation between the data bytes is
  // removed, which leaves 0x41 0xFF 0x42.
  Send(client, {0x41, Iac, Iac, Iac, Sb, OptionComPort, 107, 0x30, Iac, Se, 0x42});
  EXPECT_EQ(ReadLine(port, 3), (Bytes{0x41, 0xFF, 0x42}));
}

TEST(Rfc2217SerialPort, OpenFailsWhenTheServerRefusesTheLine) {
  const struct {
    FakeComPortServer::Answer answer;
    const char* reason;
  } cases[] = {
      {FakeComPortServer::Answer::RefuseOption, "refuses the COM port option"},
      {FakeComPortServer::Answer::OtherBaudRate, "applies 9600 as baud rate instead of 57600"},
  };
  // In each case Open returns false, the port is left closed, and the error text states the
  // server's refusal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    FakeComPortServer server(c.answer);
    Rfc2217SerialPort port;
    EXPECT_FALSE(port.Open(server.Url().c_str()));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_NE(std::string(port.LastOpenError()).find(c.reason), std::string::npos) << port.LastOpenError();
  }
}

}  // namespace
}  // namespace ostrin::test
