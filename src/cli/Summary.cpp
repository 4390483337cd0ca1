/*
 * Formats closing-line pieces: a Stopwatch's elapsed seconds to one decimal, and a count with its
 * noun pluralised unless the count is 1.
 */
#include "cli/Summary.h"

#include <cstdio>

namespace ostrin::cli {

std::string Stopwatch::Elapsed() const {
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start_;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds.count());
  return text;
}

std::string Counted(int count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

}  // namespace ostrin::cli
