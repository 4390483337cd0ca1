// The 10 ms tick of a link framer's timers: a thread that calls
// TickLinkTimers every 10 ms from construction to destruction. A ticker made
// with LinkTicks::Manual starts no thread and ticks nothing.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "link/LinkFramer.h"

namespace ostrin {

enum class LinkTicks { Own, Manual };

class LinkTicker {
 public:
  LinkTicker(LinkFramer& framer, LinkTicks ticks) : framer_(framer) {
    if (ticks == LinkTicks::Own) thread_ = std::thread([this] { Run(); });
  }
  ~LinkTicker() { Stop(); }
  LinkTicker(const LinkTicker&) = delete;
  LinkTicker& operator=(const LinkTicker&) = delete;

  // Ends the ticking: quit, wake, join. Nothing is ticked after it returns.
  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    constexpr std::chrono::milliseconds period{10};
    auto next = std::chrono::steady_clock::now() + period;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_until(lock, next, [this] { return stop_; })) {
      framer_.TickLinkTimers();
      next += period;
    }
  }

  LinkFramer& framer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace ostrin
