// The trace tap: every byte of transactions over a byte pipe and over a
// socket:// connection, one line per burst where the pump pauses, and a trace
// file that cannot be written to its end.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include <sys/resource.h>

#include "LinkTestSupport.h"
#include "LoopbackSocket.h"
#include "datafile/FileIo.h"
#include "link/PipeSerialPort.h"
#include "link/SerialLink.h"
#include "link/SocketSerialPort.h"
#include "link/TracingSerialPort.h"
#include "support/TempFolder.h"

namespace ostrin::test {
namespace {

std::string Hex(const Bytes& bytes) {
  std::string text;
  char byte[4];
  for (const std::uint8_t b : bytes) {
    std::snprintf(byte, sizeof byte, "%s%02X", text.empty() ? "" : " ", b);
    text += byte;
  }
  return text;
}

// The trace's lines after its first, without their times: "-> 10 02 01".
std::vector<std::string> Bursts(const std::string& trace) {
  std::vector<std::string> bursts;
  std::istringstream lines(trace);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) bursts.push_back(line.substr(line.find(' ') + 1));
  return bursts;
}

// The bytes of one direction ("->" or "<-"), all bursts joined.
std::string BytesOf(const std::string& trace, const std::string& direction) {
  std::string joined;
  for (const std::string& burst : Bursts(trace)) {
    if (burst.starts_with(direction)) joined += (joined.empty() ? "" : " ") + burst.substr(direction.size() + 1);
  }
  return joined;
}

class TracingSerialPortTest : public ::testing::Test {
 protected:
  // Two transactions through the tap on port, opened as portName, with a
  // controller on the far end that farEnd gives once the port is open; returns
  // the trace.
  std::string TraceTransactions(SerialPort& port, const std::string& portName, const std::function<int()>& farEnd) {
    TracingSerialPort tap(port);
    EXPECT_EQ(tap.StartTrace(path, "trace of " + portName), 0);
    SerialLink link(tap);
    EXPECT_TRUE(link.SetPortName(portName));
    EXPECT_EQ(link.EnsurePortOpen(), 0) << link.LastOpenError();
    {
      const FramerPeer controller(farEnd());
      for (const Bytes& request : requests) {
        std::uint8_t reply[ReceiveCapacity];
        int count = 0;
        EXPECT_EQ(link.RunTransaction(request.data(), static_cast<int>(request.size()), reply, sizeof reply, count),
                  1);
      }
      link.Shutdown();
    }
    EXPECT_EQ(tap.FinishTrace(), 0);
    return ReadWholeFile(path).value_or("");
  }

  // The trace holds every byte of both directions, in the trace's format.
  void ExpectEveryByte(const std::string& trace, const std::string& portName) {
    EXPECT_EQ(trace.substr(0, trace.find('\n')), "# trace of " + portName);
    const std::regex line(R"(\d+\.\d{6} (->|<-)( [0-9A-F]{2})+)");
    std::istringstream lines(trace.substr(trace.find('\n') + 1));
    for (std::string text; std::getline(lines, text);) EXPECT_TRUE(std::regex_match(text, line)) << text;
    // The tool's answer to the last reply may race the closing of the port.
    const std::string sent = Hex(Concat(Concat(EncodeFrame(requests[0]), DleAck), EncodeFrame(requests[1])));
    EXPECT_EQ(BytesOf(trace, "->").substr(0, sent.size()), sent) << trace;
    EXPECT_EQ(BytesOf(trace, "<-"),
              Hex(Concat(Concat(DleAck, EncodeFrame({0x65})), Concat(DleAck, EncodeFrame({0x66, 0x10, 0x00})))))
        << trace;
  }

  TempFolder folder;
  const std::string path = folder.Path("trace.txt");
  const Bytes requests[2] = {{0x01}, {0x02, 0x10, 0x00}};
};

TEST_F(TracingSerialPortTest, TracesEveryByteOverABytePipe) {
  PipeSerialPort pipe;
  ExpectEveryByte(TraceTransactions(pipe, "pipe", [&] { return pipe.FarEnd(); }), "pipe");
}

TEST_F(TracingSerialPortTest, TracesEveryByteOverASocketConnection) {
  LoopbackSocket server;
  ASSERT_TRUE(server.Ok());
  SocketSerialPort socket;
  int client = -1;
  const std::string url = server.Url("socket");
  ExpectEveryByte(TraceTransactions(socket, url, [&] { return client = server.Accept(); }), url);
  if (client >= 0) ::close(client);
}

// The pump writes a frame a step at a time and flushes before it sleeps; it
// reads the bytes waiting one by one and writes its answer in between.
TEST_F(TracingSerialPortTest, ABurstEndsWhereThePumpPausesOrTurnsOrAtItsCapacity) {
  PipeSerialPort pipe;
  TracingSerialPort tap(pipe);
  ASSERT_EQ(tap.StartTrace(path, "bursts"), 0);
  ASSERT_TRUE(tap.Open("pipe"));
  const auto write = [&tap](const Bytes& bytes) { tap.Write(bytes.data(), static_cast<int>(bytes.size())); };
  std::uint8_t byte = 0;

  write({0x10, 0x02});
  write({0x01});
  tap.Flush();
  ASSERT_EQ(::write(pipe.FarEnd(), "\x10\x06\xAA", 3), 3);
  ASSERT_EQ(tap.WaitForInputOrWake(10000), PortWait::Input);
  ASSERT_EQ(tap.ReadByte(byte), 1);
  ASSERT_EQ(tap.ReadByte(byte), 1);
  write({0x10, 0x15});
  ASSERT_EQ(tap.ReadByte(byte), 1);
  (void)tap.WaitForInputOrWake(0);
  const Bytes block(600, 0x55);
  write(block);
  tap.Close();
  ASSERT_EQ(tap.FinishTrace(), 0);

  const std::vector<std::string> expected = {
      "-> 10 02 01", "<- 10 06", "-> 10 15", "<- AA", "-> " + Hex(Bytes(512, 0x55)), "-> " + Hex(Bytes(88, 0x55)),
  };
  EXPECT_EQ(Bursts(ReadWholeFile(path).value_or("")), expected);
}

// Lets the files of this process grow to limit bytes, as a disk that is full
// beyond them: a write past it fails with EFBIG instead of a signal.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    (void)::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = limit;
    (void)::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    (void)::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(TracingSerialPortTest, ALineThatCannotBeWrittenIsReportedWhenTheTraceEnds) {
  PipeSerialPort pipe;
  TracingSerialPort tap(pipe);
  ASSERT_EQ(tap.StartTrace(path, "a full disk"), 0);
  ASSERT_TRUE(tap.Open("pipe"));
  const Bytes block(512, 0x55);
  {
    const FileSizeLimit limit(1024);
    for (int i = 0; i < 8; ++i) {
      tap.Write(block.data(), static_cast<int>(block.size()));
      tap.Flush();
    }
    tap.Close();
    EXPECT_EQ(tap.FinishTrace(), EFBIG);
  }
  EXPECT_EQ(tap.FinishTrace(), 0) << "the trace has ended";
}

TEST_F(TracingSerialPortTest, ATraceFileThatCannotBeMadeSaysWhy) {
  PipeSerialPort pipe;
  TracingSerialPort tap(pipe);
  EXPECT_EQ(tap.StartTrace(folder.Path("no/such/folder/trace.txt"), "x"), ENOENT);
  EXPECT_EQ(tap.StartTrace("/dev/full", "x"), ENOSPC);
  EXPECT_EQ(tap.FinishTrace(), 0);
}

}  // namespace
}  // namespace ostrin::test
