// Every key Save DATA File writes, as a person reads it: its section and
// name, the parameter it holds (or a part of it), the caption and unit its
// category's dialog shows, the text it holds while the parameter has its
// default, and how its value reads in words (ReadableValues.h).
//
// The list is built once, on first use (thread-safe), from the categories' own
// key tables, in the categories' save order and each category's file order.
// The command line reads values and prints differences with it; the site sheet
// and a comparison window take their captions, units and words from it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/ParameterStore.h"

namespace ostrin {

// The categories by their index in Categories() (the save order).
enum DataFileCategory : int {
  TimersCategory,
  CourtesyTonesCategory,
  MacrosCategory,
  AnalogCategory,
  IdsCategory,
  MessageMacrosCategory,
  LogicAlarmsCategory,
  PortSwitchesCategory,
  SchedClockCategory,
  SpecialCodesCategory,
  DtmfMemoriesCategory,
};

using ReadableFunction = std::string (*)(std::string_view text);

struct DataFileKey {
  DataFileCategory category;
  std::string section;
  std::string key;
  ParameterNumber number;     // the parameter the key holds, or holds a part of
  std::string caption;        // as the dialog labels the control ("Hang Timers: #1")
  std::string unit;           // printed beside the control ("1/10 seconds"), or empty
  std::string defaultText;    // the key's text in a data file saved from the defaults
  ReadableFunction readable;  // the value in words
};

std::span<const DataFileKey> DataFileKeys();

// The key of that section and name, matched without regard to case; null for
// a key the tool does not write.
const DataFileKey* FindDataFileKey(std::string_view section, std::string_view key);

// The keys that hold the parameter, in file order (three for a macro, two for
// the temperature pins, ...); empty for a number no key holds.
std::vector<const DataFileKey*> KeysOfParameter(ParameterNumber number);

// The value of the key in words; the text as it is for a key the tool does not write.
std::string ReadableValue(std::string_view section, std::string_view key, std::string_view text);

}  // namespace ostrin
