// ostrin-cli reaching a controller over the network: ostrin-sim serving raw
// TCP itself, and ser2net in front of its pseudo-terminal with a raw and an
// RFC 2217 accepter; and the ways a network port fails. Loopback only.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "datafile/FileIo.h"
#include "support/RunProgram.h"
#include "support/Ser2net.h"
#include "support/SimulatedController.h"
#include "support/SiteFile.h"
#include "support/TempFolder.h"
#include "support/TraceBursts.h"

namespace ostrin {
namespace {

class RemoteSiteTest : public ::testing::Test {
 protected:
  void SetUp() override { siteKeys = test::WriteSiteFile(site); }

  // Runs "ostrin-cli <command> --port <port> <arguments>" with stdout and stderr apart.
  ProgramStreams Cli(const std::string& command, const std::string& port, const std::string& arguments) {
    return RunProgramApart("ostrin-cli", command + " --port " + Quoted(port) + " " + arguments);
  }

  // version, download, verify and upload through port; the controller's
  // memory ends as the site file.
  void TransferThrough(const std::string& port) {
    SCOPED_TRACE(port);
    const ProgramStreams version = Cli("version", port, "");
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_NE(version.out.find("1.1.17"), std::string::npos) << version.out;
    const ProgramStreams download = Cli("download", port, "--in " + Quoted(site));
    ASSERT_EQ(download.exitCode, 0) << download.err;
    const ProgramStreams verify = Cli("verify", port, "--in " + Quoted(site));
    EXPECT_EQ(verify.exitCode, 0) << verify.out << verify.err;
    const std::string uploaded = folder.Path("uploaded.ini");
    std::filesystem::remove(uploaded);
    const ProgramStreams upload = Cli("upload", port, "--out " + Quoted(uploaded));
    ASSERT_EQ(upload.exitCode, 0) << upload.err;
    EXPECT_EQ(test::Differences(test::FileKeys(uploaded), siteKeys), "");
  }

  TempFolder folder;
  const std::string site = folder.Path("site.ini");
  const std::string log = folder.Path("status.log");
  test::SavedKeys siteKeys;
};

TEST_F(RemoteSiteTest, CommandsReachTheSimulatorServingRawTcp) {
  SimulatedController sim("--listen 127.0.0.1:0");
  ASSERT_EQ(sim.Port().rfind("socket://127.0.0.1:", 0), 0u) << sim.Port();
  TransferThrough(sim.Port());
  // The trace taps the network port as it does a device.
  const std::string trace = folder.Path("trace.txt");
  const ProgramStreams traced = Cli("version", sim.Port(), "--trace " + Quoted(trace));
  EXPECT_EQ(traced.exitCode, 0) << traced.err;
  const std::string recorded = ReadWholeFile(trace).value_or("");
  const std::string joined = test::JoinedBursts(recorded);
  EXPECT_NE(joined.find("-> 10 02 01 10 03"), std::string::npos) << recorded;
  EXPECT_NE(joined.find("<- 10 06"), std::string::npos) << recorded;
}

// A connection to the URL the simulator printed; -1 when it cannot be made.
int ConnectTo(const std::string& url) {
  const int port = std::stoi(url.substr(url.rfind(':') + 1));
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// True when the far end closes the connection within 5 s.
bool ClosedByFarEnd(int fd) {
  pollfd readable{fd, POLLIN, 0};
  char byte = 0;
  return ::poll(&readable, 1, 5000) == 1 && ::read(fd, &byte, 1) == 0;
}

TEST_F(RemoteSiteTest, TheSimulatorServesOneClientAtATime) {
  SimulatedController sim("--listen 127.0.0.1:0");
  const int first = ConnectTo(sim.Port());
  ASSERT_GE(first, 0);
  const int second = ConnectTo(sim.Port());
  ASSERT_GE(second, 0);
  EXPECT_TRUE(ClosedByFarEnd(second));
  ::close(second);
  ::close(first);
  const ProgramStreams next = Cli("version", sim.Port(), "");
  EXPECT_EQ(next.exitCode, 0) << next.err;
}

TEST_F(RemoteSiteTest, CommandsReachAControllerBehindSer2netThroughBothUrls) {
  if (test::Ser2netProgram().empty()) GTEST_SKIP() << "ser2net is not installed (apt-get install ser2net)";
  // One simulated controller per accepter: ser2net opens a device per connection.
  SimulatedController raw("");
  SimulatedController telnet("");
  ASSERT_FALSE(raw.Port().empty());
  ASSERT_FALSE(telnet.Port().empty());
  const test::Ser2net server(folder.Path(""), {{"tcp", raw.Port()}, {"telnet(rfc2217)", telnet.Port()}});
  ASSERT_TRUE(server.Ready()) << ReadWholeFile(folder.Path("ser2net.log")).value_or("");
  TransferThrough("socket://127.0.0.1:" + std::to_string(server.Port(0)));
  TransferThrough("rfc2217://127.0.0.1:" + std::to_string(server.Port(1)));
}

// A listener of 127.0.0.1 whose queue is full and never taken from: the
// kernel drops every further connection request unanswered, as a site behind
// a dead link would.
class UnansweringListener {
 public:
  UnansweringListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 0) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    for (int& filler : fillers_) {
      filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      (void)::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
  }
  ~UnansweringListener() {
    for (const int fd : fillers_) ::close(fd);
    ::close(listener_);
  }
  std::string Url() const { return "socket://127.0.0.1:" + std::to_string(port_); }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::array<int, 3> fillers_{};
};

TEST_F(RemoteSiteTest, AnOpenThatFailsSaysWhyInTheLogAndOnStderr) {
  const std::string refused = "socket://127.0.0.1:" + std::to_string(test::FreeLoopbackPort());
  const UnansweringListener silent;
  const struct {
    std::string port;
    const char* reason;
  } cases[] = {
      {refused, "was refused"},
      {"rfc2217://no-such-host.invalid:4001", "no-such-host.invalid"},
      {silent.Url(), "no answer from"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    const std::string uploaded = folder.Path("uploaded.ini");
    const ProgramStreams upload =
        Cli("upload", c.port, "--ignore-version --out " + Quoted(uploaded) + " --log " + Quoted(log));
    EXPECT_EQ(upload.exitCode, 1);
    EXPECT_NE(upload.err.find(c.reason), std::string::npos) << upload.err;
    EXPECT_NE(ReadWholeFile(log).value_or("").find(c.reason), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(uploaded));
  }
}

TEST_F(RemoteSiteTest, AConnectionDroppedInATransferSavesNothing) {
  // Replies a tenth of a second late: the upload is still running when the
  // controller goes away.
  SimulatedController sim("--listen 127.0.0.1:0 --reply-delay 100");
  ASSERT_FALSE(sim.Port().empty());
  const std::string uploaded = folder.Path("uploaded.ini");
  const std::string err = folder.Path("stderr.txt");
  FILE* upload = ::popen((std::string(OSTRIN_BIN_DIR) + "/ostrin-cli upload --port " + Quoted(sim.Port()) +
                          " --out " + Quoted(uploaded) + " --log " + Quoted(log) + " 2> " + Quoted(err))
                             .c_str(),
                         "r");
  ASSERT_NE(upload, nullptr);
  for (int i = 0; i < 1000; ++i) {
    if (ReadWholeFile(log).value_or("").find("Read Par") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  sim.Stop();
  std::array<char, 4096> drain{};
  while (std::fread(drain.data(), 1, drain.size(), upload) > 0) {
  }
  const int status = ::pclose(upload);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_NE(ReadWholeFile(err).value_or("").find("was closed"), std::string::npos) << ReadWholeFile(err).value_or("");
  EXPECT_NE(ReadWholeFile(log).value_or("").find("was closed"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(uploaded));
}

}  // namespace
}  // namespace ostrin
