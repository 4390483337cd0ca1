/*
 * Builds and recognises save temporary names. The prefix keeps at most 200 characters of the
 * target's name.
 */
#include "datafile/FileIoShared.h"

#include <algorithm>
#include <cctype>

namespace ostrin {
namespace {
constexpr std::size_t NameKeptInTemporary = 200;
}

std::string TemporaryPrefix(std::string_view targetName) {
  return "." + std::string(targetName.substr(0, NameKeptInTemporary)) + std::string(TemporaryMark);
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  // The length must be exact: the prefix plus six letters or digits.
  if (name.size() != prefix.size() + TemporaryUniquePart || !name.starts_with(prefix)) return false;
  const std::string_view unique = name.substr(prefix.size());
  return std::all_of(unique.begin(), unique.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace ostrin
