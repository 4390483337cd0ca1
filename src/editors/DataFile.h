// The data file as a whole: the eleven categories of the registry
// (Categories.h) in their load and save order, and the main window's Open DATA File and Save DATA File without their
// dialogs and message boxes, which belong to the front end.
#pragma once

#include <string>

#include "datafile/FileIo.h"
#include "datafile/IniDocument.h"
#include "datafile/Progress.h"

namespace ostrin {

// Makes the path the current data file and loads every category from it (a
// missing file loads every default), then clears ControllerDataLoaded. The
// store is not reset: only the ChangedFlags of earlier changes survive.
void OpenDataFile(const std::string& path);

// Makes the path the current data file and writes every category into it with
// one atomic write, reporting each category's save text and position. The
// progress window's title and its creation are the caller's. On failure the
// previous current data file is restored and its file is left as it was.
SaveResult SaveDataFile(const std::string& path, ProgressSink* progress);

// Whether the document holds a configuration: at least one of the sections
// Save DATA File writes, its name matched without regard to case. An empty
// text, a text without sections and one with only other sections hold none.
bool HoldsConfiguration(const IniDocument& document);

// Loads every category from the current data file, in one parse.
void LoadAllCategories();

// The data file the store's current values make: every category saved into
// an empty document in memory, nothing written to disk.
IniDocument SaveAllToDocument();

}  // namespace ostrin
