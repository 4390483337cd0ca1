#include "editors/ConfigurationBackup.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "datafile/FileIo.h"
#include "datafile/Utf8Path.h"
#include "protocol/LocalClock.h"

namespace ostrin {
namespace {

std::string datedStem(const std::string& folder) {
  const LocalDateTime now = CurrentClock().Now();
  char name[64];
  std::snprintf(name, sizeof name, "ostrin-backup-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  return Utf8FromPath(PathFromUtf8(folder) / name);
}

}  // namespace

// The name is created at once, so no other backup can take it; the content
// then replaces the empty file atomically.
std::optional<std::string> WriteBackupFile(const std::string& folder, const IniDocument& document,
                                           std::string& reason) {
  const auto path = CreateNumberedFile(datedStem(folder), ".ini", reason);
  if (!path) return std::nullopt;
  const SaveResult written = WriteFileAtomically(*path, document.Serialise());
  if (written.ok()) return path;
  reason = written.reason;
  std::error_code ignored;
  std::filesystem::remove(PathFromUtf8(*path), ignored);
  return std::nullopt;
}

}  // namespace ostrin
