// The current data file: the one every category loader and saver uses, and
// what a session knows of the store's relation to it.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

namespace ostrin {

inline constexpr std::string_view NotYetDefined = "<Not Yet Defined>";

// A session's data file. Any thread may call it.
class DataFileState {
 public:
  // The full path of the data file, or "<Not Yet Defined>".
  std::string Name() const;
  void SetName(std::string path);

  // Set when a read-all from the controller ends; cleared by Open DATA File.
  // While it is clear every category dialog reloads its category from the file.
  std::atomic<bool> controllerDataLoaded{false};

  // Set when the store holds values that no data file holds: a read-all from
  // the controller (complete or cut off), or a category saved while no data
  // file is chosen. Cleared when a data file is opened or saved. EXIT asks
  // before such values are lost.
  std::atomic<bool> unsavedStoreData{false};

  // Whether saves of the data file sync it to disk (on; the benchmarks turn it off).
  std::atomic<bool> syncToDisk{true};

 private:
  mutable std::mutex mutex_;
  std::string name_{NotYetDefined};
};

// The current session's data file (see protocol/Session.h).
DataFileState& CurrentDataFile();

// Its name, as above.
std::string CurrentDataFileName();
void SetCurrentDataFileName(std::string path);
// True once a data file has been chosen.
bool DataFileChosen();
// The file's name without its folder, as the "Data File:" box shows it.
std::string DataFileDisplayName(std::string_view path);

}  // namespace ostrin
