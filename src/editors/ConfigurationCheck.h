// Where every parameter lives in the data file, and the check of a whole
// configuration against the ranges its messages carry, made before any of it
// is sent: a value outside its range would reach the controller cut or
// wrapped, and the tool would report success.
//
// A problem names the data file's section and key, the value as the data
// file shows it and the range, in one line:
//   [Port 1] Timeout_Timer=99999 is outside 0..65535
//   [Macros] Macro5 step 1=9000 is outside 0..8191
// An entry of a key that holds a list (macro steps, message words, DTMF
// digits, ID codes) is named after the key with its position; so are the
// list's count and size.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/ParameterStore.h"
#include "protocol/CommsWorker.h"
#include "protocol/ValueRanges.h"

namespace ostrin {

struct DataFilePlace {
  std::string section;
  std::string key;
  bool operator==(const DataFilePlace&) const = default;
};

// The keys that hold the number in the data file: one for a plain value, a
// code text or a list; one per member for a meter face, an analog alarm, a
// logic alarm and a set point; three for a macro (steps, DTMF code, allowed
// ports) and for the clock's readback options (19), one per bit; two for the
// temperature pins (187) and for the pre-access range (189). Empty for a
// number without a record and for the port parameters p015 and p016, which
// the data file does not keep.
std::vector<DataFilePlace> LocateNumber(ParameterNumber n);

struct ConfigurationProblem {
  ParameterNumber number = 0;
  DataFilePlace place;  // empty for a number the data file does not keep
  std::string field;    // the entry of a list key ("step 1", "count"); empty for a whole key
  std::string value;    // as the data file shows it
  ValueRange range;

  // The one line that names the problem; "Parameter 1015=70000 is outside
  // 0..65535" for a number the data file does not keep.
  std::string Text() const;
};

// The values the store holds for the numbers that the controller cannot
// hold, number by number in the given order, each record's fields in their
// order. Empty when every value can be sent.
std::vector<ConfigurationProblem> CheckConfiguration(std::span<const ParameterNumber> numbers = TransferOrder());

// The configuration just loaded from the current data file: as
// CheckConfiguration, except that the values which the loaders fold into a
// narrower field on their way into the store are checked as the file holds
// them, since the store no longer can: the temperature pins (the input pin
// keeps only its low four bits) and the pre-access range (each number is
// clamped to 0..255).
std::vector<ConfigurationProblem> CheckLoadedDataFile(std::span<const ParameterNumber> numbers = TransferOrder());

}  // namespace ostrin
