// What describes one category of the data file, once, for everything that
// handles it: the registry (Save DATA File's order and texts), the loader and
// saver, and its dialog's caption, save texts and Cancel Changes.
#pragma once

#include <vector>

#include "datafile/FileIo.h"
#include "datafile/Progress.h"
#include "model/ParameterStore.h"

namespace ostrin {

struct CategoryDescription {
  const char* stem;         // the name its files and functions carry: "Timers" (TimersFile, TimersDialog)
  const char* name;         // as people read it: "Timers"
  const char* caption;      // its dialog's window title
  const char* saveTitle;    // the progress window's title while its dialog saves
  const char* saveText;     // the progress window's text while its dialog saves
  const char* saveAllText;  // shown while Save DATA File writes the category
  int position;             // Save DATA File's progress position before it is written
  void (*load)();           // reads the category from the current data file
  // Writes the category into the current data file, advancing the progress
  // window when one is given (its dialog's while the dialog saves).
  SaveResult (*save)(ProgressSink* progress);
  // The numbers its dialog edits, whose EditedFlag "Cancel Changes" clears.
  std::vector<ParameterNumber> (*edited)();
};

}  // namespace ostrin
