// Building blocks of the category loaders and savers: a table row for a key
// that holds one simple parameter, and the reads and writes of such rows.
#pragma once

#include <array>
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
  Choice,    // a list of the key's choices; an entry's value is its index, or the field's values
  Numbered,  // a list of the numbers first..last, after the "none" entry for 0 if there is one
  Check,     // a check box: checked is 1, clear is 0
  Radios,    // radio buttons, one per entry of the field's buttons
};

// The ids of one control in the columns of ports 1, 2 and 3 of a dialog that
// shows the three ports side by side.
using PortIds = std::array<int, 3>;

// One radio button of a field: its text, the value it stands for, its id.
struct RadioChoice {
  const char* caption;
  std::int32_t value;
  int id = 0;
  PortIds portIds = {};  // its id in each port's column, where the field has port ids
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
  // In a dialog that shows the three ports side by side, the control's id in
  // each port's column (id is then not used).
  PortIds portIds = {};
  // Radios: the buttons, in the order shown. A value no button stands for
  // shows no button checked, and a take with none checked keeps the stored value.
  std::span<const RadioChoice> buttons = {};
  // Radios: an on/off switch, where every value but 0 shows the button of 1.
  bool onOff = false;
  // Radios: the buttons side by side instead of one under another.
  bool sideBySide = false;
  // Choice: the value of each entry, where it is not the entry's index.
  std::span<const std::int32_t> values = {};
  // Numbered: an entry's value is its number minus this (1 for the entries
  // "1".."8" of the values 0..7), and its text has at least this many digits.
  int valueOffset = 0;
  int digits = 0;
  // Numbered: the "none" entry stands for 0 only; another value outside the
  // list shows no entry and a take keeps it.
  bool noneOnlyForZero = false;
  // Numbered: the list also takes a typed number; a value without an entry
  // shows as its number.
  bool typed = false;
  // Number: a value outside the range shows as the range's upper end.
  bool outsideShowsLimit = false;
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

// One key of a section holding a field of a record (a meter face, a set
// point): written in decimal; its choices are its list's entries (index =
// value) where the dialog shows a list.
template <typename Record>
struct RecordKey {
  const char* key;
  const char* defaultText;
  std::int32_t Record::*field;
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
