// Waits (bounded, so that a broken thread fails the test instead of hanging
// it) until a condition another thread brings about holds.
#pragma once

#include <chrono>
#include <thread>

namespace ostrin::test {

// True as soon as condition() holds; false when a minute has passed without.
template <typename Condition>
bool Eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace ostrin::test
