// Runs ser2net for one test: in front of serial devices (the simulated
// controller's pseudo-terminals), on free ports of 127.0.0.1, from a YAML
// configuration the test writes; stopped with SIGTERM at the end.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ostrin::test {

// A port of 127.0.0.1 that was free a moment ago (0 when none was found).
inline int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  if (fd >= 0) ::close(fd);
  return port;
}

// Whether something listens on the port of 127.0.0.1, from /proc/net/tcp:
// asking by connecting would open the device behind ser2net.
inline bool ListeningOnLoopback(int port) {
  std::ifstream table("/proc/net/tcp");
  char wanted[16];
  std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
  std::string line;
  std::getline(table, line);
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    if (local == wanted && state == "0A") return true;
  }
  return false;
}

// The ser2net program, or empty when it is not installed.
inline std::string Ser2netProgram() {
  std::string dirs = std::getenv("PATH") ? std::getenv("PATH") : "";
  dirs += ":/usr/sbin:/sbin";
  std::istringstream split(dirs);
  for (std::string dir; std::getline(split, dir, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / "ser2net";
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

class Ser2net {
 public:
  // One accepter per device: "tcp" (raw) or "telnet(rfc2217)".
  struct Line {
    std::string accepter;
    std::string device;
    int port = 0;  // set by Start
  };

  // Writes the configuration into folder and starts ser2net; Ready() tells
  // whether every accepter listens.
  Ser2net(const std::string& folder, std::vector<Line> lines) : lines_(std::move(lines)) {
    const std::string config = folder + "/ser2net.yaml";
    std::ofstream yaml(config);
    yaml << "%YAML 1.1\n---\n";
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      Line& line = lines_[i];
      line.port = FreeLoopbackPort();
      yaml << "connection: &line" << i << "\n"
           << "  accepter: " << (line.accepter == "tcp" ? "" : line.accepter + ",") << "tcp,127.0.0.1," << line.port
           << "\n"
           << "  connector: serialdev," << line.device << ",57600n82,local\n"
           << "  options:\n    kickolduser: true\n    chardelay: false\n";
    }
    yaml.close();
    const std::string program = Ser2netProgram();
    const std::string log = folder + "/ser2net.log";
    pid_ = ::fork();
    if (pid_ == 0) {
      std::freopen(log.c_str(), "w", stdout);
      std::freopen(log.c_str(), "a", stderr);
      ::execl(program.c_str(), program.c_str(), "-n", "-u", "-c", config.c_str(), "-P",
              (folder + "/ser2net.pid").c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 500 && !AllListening(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~Ser2net() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  Ser2net(const Ser2net&) = delete;
  Ser2net& operator=(const Ser2net&) = delete;

  bool Ready() const { return pid_ > 0 && AllListening(); }
  int Port(std::size_t line) const { return lines_[line].port; }

 private:
  bool AllListening() const {
    for (const Line& line : lines_) {
      if (!ListeningOnLoopback(line.port)) return false;
    }
    return true;
  }

  std::vector<Line> lines_;
  pid_t pid_ = -1;
};

}  // namespace ostrin::test
