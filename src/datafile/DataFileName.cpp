/*
 * Keeps a session's data file name behind a mutex so any thread may read or replace it. The free
 * functions reach the current session's state.
 */
#include "datafile/DataFileName.h"

namespace ostrin {

std::string DataFileState::Name() const {
  const std::lock_guard lock(mutex_);
  return name_;
}

void DataFileState::SetName(std::string path) {
  const std::lock_guard lock(mutex_);
  name_ = std::move(path);
}

std::string CurrentDataFileName() { return CurrentDataFile().Name(); }

void SetCurrentDataFileName(std::string path) { CurrentDataFile().SetName(std::move(path)); }

bool DataFileChosen() { return CurrentDataFileName() != NotYetDefined; }

std::string DataFileDisplayName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  // Either slash splits the path, so "C:\data\a.ini" gives "a.ini".
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace ostrin
