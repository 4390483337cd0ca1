/*
 * Collects the program's arguments as UTF-8 strings and builds a pointer array over them in the
 * shape of argv, ending in a null entry. texts_ owns the characters and pointers_ points into
 * them, so the pointers stay valid only as long as the object lives.
 */
#include "cli/ProgramArguments.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/WindowsText.h"
#endif

namespace ostrin::cli {
namespace {

#ifdef _WIN32
std::vector<std::string> argumentTexts(int argc, char** argv) {
  ::SetConsoleOutputCP(CP_UTF8);
  // Output already buffered is flushed before the mode change, so none of it is written in the old
  // mode.
  std::fflush(stdout);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // If the wide command line cannot be split, main's own argv is used.
  if (wide == nullptr) return {argv, argv + argc};
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return texts;
}
#else
std::vector<std::string> argumentTexts(int argc, char** argv) { return {argv, argv + argc}; }
#endif

}  // namespace

ProgramArguments::ProgramArguments(int argc, char** argv) : texts_(argumentTexts(argc, argv)) {
  // pointers_ is filled only after texts_ is complete, so no later growth of texts_ can move the
  // characters it points at.
  for (std::string& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);  // as argv[argc]
}

}  // namespace ostrin::cli
