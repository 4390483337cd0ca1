// What the POSIX and the Windows file writers share: the names of a save's
// temporary files, ".<data file name>.ostrin-save-XXXXXX" beside the data file
// (the name cut so that the whole stays within a file name's limit), and the
// age after which one that no save holds counts as left by an interrupted save.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace ostrin {

inline constexpr std::string_view TemporaryMark = ".ostrin-save-";  // earlier versions: ".ostrin-save-XXXXXX"
inline constexpr std::size_t TemporaryUniquePart = 6;  // what takes the place of XXXXXX
// A save under way holds its temporary file, so the age only guards the
// moments before it is held and after it is given up.
inline constexpr std::time_t StaleTemporaryAge = 10 * 60;
// CreateNumberedFile tries stem + extension and this many names in all.
inline constexpr int MostNumberedNames = 9999;

// ".<name>.ostrin-save-" for the target's file name (without its folder).
std::string TemporaryPrefix(std::string_view targetName);
// Whether a folder entry's name is the prefix followed by a unique part of
// letters and digits.
bool IsTemporaryName(std::string_view name, std::string_view prefix);

}  // namespace ostrin
