// A simulated controller served from a thread of the test's own process: the
// simulator's pseudo-terminal, whose slave end the tool opens as its port, and
// a loop that moves the bytes between its master end and a SimController. The
// controller's memory is a store of its own, apart from the tool's store.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "sim/ControllerMemory.h"
#include "sim/PtyLine.h"
#include "sim/SimController.h"

namespace ostrin::test {

class InProcessController {
 public:
  explicit InProcessController(FirmwareVersion firmware = {1, 1, 17}) : memory_(firmware) {
    if (!line_.Open(error_)) return;
    thread_ = std::thread([this] { serve(); });
  }
  ~InProcessController() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  InProcessController(const InProcessController&) = delete;
  InProcessController& operator=(const InProcessController&) = delete;

  // The port to open; empty when the pseudo-terminal could not be made (Error says why).
  std::string Port() const { return error_.empty() ? line_.SlavePath() : std::string(); }
  const std::string& Error() const { return error_; }
  // The controller's memory; its store takes its own lock, so the test may use
  // it while the controller serves.
  ParameterStore& Memory() { return memory_.Store(); }

 private:
  void serve() {
    const int fd = line_.MasterDescriptor();
    while (!stop_.load()) {
      controller_.Advance(sim::SimClock::now());
      send(fd);
      pollfd readable{fd, POLLIN, 0};
      if (::poll(&readable, 1, 1) <= 0 || (readable.revents & POLLIN) == 0) continue;
      std::array<std::uint8_t, 256> bytes{};
      const ssize_t count = ::read(fd, bytes.data(), bytes.size());
      const auto now = sim::SimClock::now();
      for (ssize_t i = 0; i < count; ++i) controller_.Receive(bytes[static_cast<std::size_t>(i)], now);
    }
  }

  void send(int fd) {
    auto& outgoing = controller_.Outgoing();
    while (!outgoing.empty()) {
      const std::uint8_t byte = outgoing.front();
      if (::write(fd, &byte, 1) != 1) return;
      outgoing.pop_front();
    }
  }

  sim::ControllerMemory memory_;
  sim::SimController controller_{memory_, {}};
  sim::PtyLine line_;
  std::string error_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace ostrin::test
