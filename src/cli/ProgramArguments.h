// main's arguments as the commands read them: UTF-8 text. On Windows main's
// argv is in the ANSI code page, which cannot hold every file name, so the
// arguments are taken from the wide command line instead; there the console
// is also switched to UTF-8 output, and standard output to binary mode, so
// that what a command writes there (report --out -) has the same bytes as on
// Linux. Elsewhere the arguments are main's own.
#pragma once

#include <string>
#include <vector>

namespace ostrin::cli {

class ProgramArguments {
 public:
  ProgramArguments(int argc, char** argv);

  int Count() const { return static_cast<int>(texts_.size()); }
  // The arguments, NUL-terminated, as argv; valid while this object lives.
  char** Values() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

}  // namespace ostrin::cli
