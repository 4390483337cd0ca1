// The site sheet: a whole configuration on one self-contained HTML page (no
// external resources) for a person to read, file or print. It goes category
// by category with the dialogs' captions and units: IDs and messages as words,
// every macro with its steps' function names, the scheduler as days and
// times, lists by their entries' texts. Values that differ from the factory
// defaults are set in bold; long lists (macros, message macros, set points,
// DTMF memories) leave out the entries still at their defaults and name them
// in a note. A print stylesheet keeps tables and their headings together on
// paper and drops what only serves the screen.
#pragma once

#include <string>

#include "datafile/IniDocument.h"

namespace ostrin {

struct SiteSheetHeading {
  std::string dataFileName;  // the data file's name, shown in the title
  std::string madeOn;        // when the sheet was made, as the caller writes it
};

// The sheet of a configuration given as the keys a data file saved from it
// holds (SaveAllToDocument of the store). A key the document lacks shows
// "(none)". Pure: reads nothing but its arguments.
std::string SiteSheetHtml(const IniDocument& configuration, const SiteSheetHeading& heading);

}  // namespace ostrin
