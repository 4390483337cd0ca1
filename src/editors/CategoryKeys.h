// Building blocks of the category loaders and savers: a table row for a key
// that holds one simple parameter, and the reads and writes of such rows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/ParameterStore.h"
#include "protocol/ValueRanges.h"

namespace ostrin {

// How a simple parameter's value is kept as text.
enum class KeyFormat {
  Decimal,        // "%d"; read as the leading decimal number
  FirstCharOne,   // written "%d"; read as 1 when the text begins with "1", else 0
  Choice,         // the value is an index into a list of texts: written as its text,
                  // read by whole-text comparison (no match reads as 0); a value
                  // outside the list is written as "%d"
};

// How a category's dialog shows a simple parameter.
enum class Widget {
  None,      // no control of its own (the dialog shows it in a way of its own)
  Number,    // a number box, which takes only what the field's range holds
  Choice,    // a list of the key's choices; an entry's value is its index
  Numbered,  // a list of the numbers first..last, after the "none" entry for 0 if there is one
  Check,     // a check box: checked is 1, clear is 0
  Radios,    // a radio button per choice (ids id, id + 1, ...), side by side in a group box
             // titled with the caption; a button's value is its index, a value past the list
             // shows the last
};

// What a dialog and a reader of the data file know of a simple parameter.
struct FieldControl {
  const char* caption = nullptr;  // as people read it ("Hang Timers: #1"); a check box shows
                                  // the part after the last ": " as its text
  const char* unit = "";          // printed beside the control ("1/10 seconds"), or empty
  Widget widget = Widget::None;
  int id = 0;                     // the control's id in its dialog
  ValueRange range = WordRange;   // what a number box takes
  int first = 0;                  // Numbered: the first and last numbers listed
  int last = 0;
  const char* none = nullptr;     // Numbered: the entry for 0, also shown for a value outside the list
  // A list without a selection stores the value before its first entry (-1
  // for a Choice, first - 1 for Numbered) instead of keeping the stored one.
  bool emptyTakesBelowFirst = false;
  // The value in words where plain text would not say enough (ReadableValues.h).
  std::string (*readable)(std::string_view text) = nullptr;
  // Numbered with a "none" entry: a value outside the list shows that entry;
  // when false it shows no entry, and a take keeps the stored value.
  bool outsideShowsNone = true;
};

// One key of a section holding the simple parameter base + offset, where base
// is 0 for "General" and 1000 x port for "Port 1".."Port 3".
struct NumberKey {
  const char* key;
  int offset;
  const char* defaultText;
  KeyFormat format = KeyFormat::Decimal;
  std::span<const char* const> choices = {};
  FieldControl control = {};
};

// The section of the general parameters that several categories share.
inline constexpr const char* GeneralSection = "General";

// The section name of a port: "Port 1", "Port 2", "Port 3" for port 1..3.
std::string PortSection(int port);

// Reads one key and stores it with SetValue under base + offset.
void LoadNumberKey(std::string_view section, int base, const NumberKey& row);
// Writes the current value of base + offset in the row's format.
void SaveNumberKey(std::string_view section, int base, const NumberKey& row);

void LoadNumberKeys(std::string_view section, int base, std::span<const NumberKey> rows);
void SaveNumberKeys(std::string_view section, int base, std::span<const NumberKey> rows);

// The number of a key's text (the leading decimal number).
std::int32_t ReadNumber(std::string_view section, std::string_view key, std::string_view defaultText);
void WriteNumber(std::string_view section, std::string_view key, std::int32_t value);

// A key name followed by a decimal number ("%s%d"), as in "Macro37".
std::string NumberedName(std::string_view name, int number);

}  // namespace ostrin
