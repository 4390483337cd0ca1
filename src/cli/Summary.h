// The closing line of a command: what it did, to what, and how long it took
// ("Read 646 parameters from /dev/ttyUSB0 in 5.1 s; saved site.ini").
#pragma once

#include <chrono>
#include <string>

namespace ostrin::cli {

class Stopwatch {
 public:
  Stopwatch() : start_(std::chrono::steady_clock::now()) {}
  // The time since the start, as "5.1 s".
  std::string Elapsed() const;

 private:
  std::chrono::steady_clock::time_point start_;
};

// "1 parameter", "646 parameters".
std::string Counted(int count, const std::string& thing);

}  // namespace ostrin::cli
