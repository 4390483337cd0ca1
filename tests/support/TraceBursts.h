// Reading a --trace file in a test: where a burst ends depends on when the
// pump gets to the bytes, so the checks look at the bytes of each direction in
// turn.
#pragma once

#include <sstream>
#include <string>

namespace ostrin::test {

// The bytes of the trace's lines after the comment, consecutive lines of one
// direction joined: "-> 10 02 01 10 03 ..\n<- 10 06 ..\n".
inline std::string JoinedBursts(const std::string& text) {
  std::istringstream lines(text);
  std::string joined;
  std::string direction;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string time;
    std::string lineDirection;
    if (line.starts_with("#") || !(fields >> time >> lineDirection)) continue;
    if (lineDirection != direction) joined += (joined.empty() ? "" : "\n") + lineDirection;
    direction = lineDirection;
    for (std::string byte; fields >> byte;) joined += " " + byte;
  }
  return joined + "\n";
}

}  // namespace ostrin::test
