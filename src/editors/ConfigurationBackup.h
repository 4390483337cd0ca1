// A backup of a controller's configuration: a data file under a dated name,
// "ostrin-backup-YYYYmmdd-HHMMSS.ini" from the local clock, with "-2", "-3"
// and so on added when the name is taken. A backup never replaces a file.
#pragma once

#include <optional>
#include <string>

#include "datafile/IniDocument.h"

namespace ostrin {

// Writes the document as a new backup file in the folder (which must exist).
// Returns its path; nothing, with the reason, when it could not be written (no
// file of it is left then).
std::optional<std::string> WriteBackupFile(const std::string& folder, const IniDocument& document,
                                           std::string& reason);

}  // namespace ostrin
