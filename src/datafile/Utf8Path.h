// File names are UTF-8 text throughout the tools. std::filesystem takes a
// plain string in the system's narrow encoding, which on Windows is the ANSI
// code page: a name beyond it would be mangled or refused. These go through
// char8_t instead, the same on every system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ostrin {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace ostrin
