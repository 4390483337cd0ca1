/*
 * Builds, once, a flat index of every data-file key with the parameter it feeds and how its value
 * reads in words. Builder functions, one per category, push rows into a KeyList, which stamps each
 * row with its category. buildKeys runs the builders in categoryKeys order and joins their rows.
 * KeyIndex then maps each case-folded section-and-key place to its row, and each parameter number
 * to every row that holds it. All public lookups go through one static index, so the rows and the
 * pointers handed out stay valid for the life of the program.
 */
#include "editors/DataFileKeys.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <utility>

#include "datafile/IniDocument.h"
#include "editors/SpecialCodesFile.h"
#include "editors/AnalogFile.h"
#include "editors/CourtesyTonesFile.h"
#include "editors/DtmfMemoriesFile.h"
#include "editors/IdsFile.h"
#include "editors/LogicAlarmsFile.h"
#include "editors/MacrosFile.h"
#include "editors/MessageMacrosFile.h"
#include "editors/PortSwitchesFile.h"
#include "editors/ReadableValues.h"
#include "editors/SchedClockFile.h"
#include "editors/TimersFile.h"

namespace ostrin {
namespace {

// How the dialog shows one key: its caption, its unit and its words.
struct Caption {
  // Null means the row has no caption of its own, and Add then labels it with the key name.
  const char* caption;
  const char* unit;
  ReadableFunction readable;
};

// The words of the lists and radio pairs that the tables keep as indexes.
constexpr ReadableFunction Text = TextWords;
constexpr ReadableFunction Switch = SwitchWords;

// The caption of a key its category describes; its words follow its control.
Caption describedCaption(const FieldControl& field) {
  // The field's own readable wins; otherwise the value reads as plain text.
  ReadableFunction readable = field.readable != nullptr ? field.readable : Text;
  // A check box always reads as switch words, even when the field names a readable of its own.
  if (field.widget == Widget::Check) readable = Switch;
  // A numbered pick that has a "none" entry and no readable of its own reads as a macro or none.
  if (field.widget == Widget::Numbered && field.none != nullptr && field.readable == nullptr) readable = MacroOrNoneWords;
  return {field.caption, field.unit, readable};
}

class KeyList {
 public:
  explicit KeyList(DataFileCategory category) : category_(category) {}

  void Add(std::string section, std::string key, ParameterNumber number, const Caption& caption,
           std::string_view defaultText) {
    // A row without a caption is labelled with its key name.
    std::string name = caption.caption != nullptr ? caption.caption : key;
    Add(std::move(section), std::move(key), number, std::move(name), caption, defaultText);
  }
  // A key of a numbered series, whose caption carries the number.
  void Add(std::string section, std::string key, ParameterNumber number, std::string name, const Caption& caption,
           std::string_view defaultText) {
    // caption.caption is not used here; name already carries the label.
    keys_.push_back({category_, std::move(section), std::move(key), number, std::move(name), caption.unit,
                     std::string(defaultText), caption.readable});
  }
  // Each row lands at base + offset. For example, courtesy tone 3 has base 23, so its "Duration2"
  // row (offset 50) is parameter 73.
  void AddNumberKeys(const std::string& section, int base, std::span<const NumberKey> rows) {
    for (const NumberKey& row : rows) {
      Add(section, row.key, base + row.offset, describedCaption(row.control), row.defaultText);
    }
  }
  // Every row of a record names the same parameter, because the record as a whole is one
  // parameter.
  template <typename Record>
  void AddRecordKeys(const std::string& section, ParameterNumber number, std::span<const RecordKey<Record>> rows) {
    for (const RecordKey<Record>& row : rows) {
      Add(section, row.key, number, describedCaption(row.control), row.defaultText);
    }
  }
  // Hands the rows over by move; buildKeys calls this once per list, after that category's builder
  // has run.
  std::vector<DataFileKey> Take() { return std::move(keys_); }

 private:
  DataFileCategory category_;
  std::vector<DataFileKey> keys_;
};

// Port 2's parameters start at 2000, while the "General" rows use base 0.
constexpr ParameterNumber PortBase(int port) { return 1000 * port; }

void addTimers(KeyList& keys) {
  // The three port sections share one table, each shifted by its port's base.
  for (int port = 1; port <= 3; ++port)
    keys.AddNumberKeys(PortSection(port), PortBase(port), TimersPortKeys());
  keys.AddNumberKeys("General", 0, TimersGeneralKeys());
}

void addCourtesyTones(KeyList& keys) {
  for (int tone = 0; tone < CourtesyToneCount; ++tone) {
    keys.AddNumberKeys(CourtesyToneSection(tone), CourtesyToneNumber(tone, 0), CourtesyToneKeys());
  }
}

void addMacros(KeyList& keys) {
  for (int macro = 1; macro <= MacroCount; ++macro) {
    const std::string name = "Macro " + std::to_string(macro);
    const ParameterNumber n = MacroNumber(macro);
    // All three keys of a macro share its number, so KeysOfParameter returns three rows for a
    // macro.
    keys.Add(MacrosSection, MacroStepsKey(macro), n, name, {nullptr, "", MacroStepsWords}, NoMacroStepsText);
    keys.Add(MacrosSection, MacroCodeKey(macro), n, name + ": DTMF Code", {nullptr, "", Text}, NoMacroCodeText);
    keys.Add(MacrosSection, MacroRestrictionsKey(macro), n, name + ": Ports Allowed To Run From",
             {nullptr, "", AllowedPortsWords}, AllowedPortsChoices[0].fileText);
  }
  for (int port = 1; port <= 3; ++port) {
    keys.AddNumberKeys(PortSection(port), PortBase(port), ReceiverMacroKeys());
  }
}

void addAnalog(KeyList& keys) {
  for (int face = 1; face <= MeterFaceCount; ++face) {
    keys.AddRecordKeys(MeterFaceSection(face), FirstMeter + face - 1, MeterFaceKeys());
  }
  // A span of one element lets the single key go through AddNumberKeys with base 0.
  keys.AddNumberKeys(ReferenceVoltageSection, 0, std::span(&ReferenceVoltageKey(), 1));
  keys.AddNumberKeys(TemperatureResolutionSection, 0, std::span(&TemperatureResolutionKey(), 1));
  // The output pin and input pin are two keys of one parameter, with defaults "1" and "2".
  keys.Add(TemperatureOutputPinSection, AnalogSettingKey, TemperaturePinsNumber, {"Output Pin", "", Text}, "1");
  keys.Add(TemperatureInputPinSection, AnalogSettingKey, TemperaturePinsNumber, {"Input Pin", "", Text}, "2");
  for (int alarm = 1; alarm <= AnalogAlarmCount; ++alarm) {
    keys.AddRecordKeys(AnalogAlarmSection(alarm), FirstAnalogAlarm + alarm - 1, AnalogAlarmKeys());
  }
}

void addIds(KeyList& keys) {
  for (int port = 1; port <= 3; ++port) {
    const std::string section = PortSection(port);
    for (const IdListKey& row : IdListKeys()) {
      // Voice IDs read as voice words; every other list reads as CW text.
      const ReadableFunction words = row.kind == CodeKind::VoiceId ? VoiceIdWords : CwIdWords;
      // List rows carry their own caption and offset, so they go through Add directly rather than
      // through AddNumberKeys.
      keys.Add(section, row.key, PortBase(port) + row.offset, {row.caption, "", words}, row.defaultText);
    }
    keys.AddNumberKeys(section, PortBase(port), IdNumberKeys());
    keys.AddNumberKeys(section, PortBase(port), IdExtraKeys());
  }
}

void addMessageMacros(KeyList& keys) {
  for (int macro = 1; macro <= MessageMacroCount; ++macro) {
    keys.Add(MessageMacrosSection, MessageMacroKey(macro), FirstMessageMacro + macro - 1,
             "Message Macro " + std::to_string(macro), {nullptr, "", WordListWords}, EmptyMessageMacroText);
  }
}

void addLogicAlarms(KeyList& keys) {
  for (int alarm = 1; alarm <= LogicAlarmCount; ++alarm) {
    keys.AddRecordKeys(LogicAlarmSection(alarm), FirstLogicAlarm + alarm - 1, LogicAlarmKeys());
  }
}

void addPortSwitches(KeyList& keys) {
  for (int port = 1; port <= 3; ++port) {
    const std::string section = PortSection(port);
    keys.AddNumberKeys(section, PortBase(port), std::span(&PortAccessModeKey(), 1));
    keys.AddNumberKeys(section, PortBase(port), PortSwitchKeys());
  }
  keys.AddNumberKeys("General", 0, PortSwitchGeneralKeys());
}

void addSchedClock(KeyList& keys) {
  for (const RtcOptionKey& row : RtcOptionKeys()) {
    // Each option key is one part of the single RtcOptionsNumber, and each defaults to "Disabled".
    keys.Add(RtcOptionsSection, row.key, RtcOptionsNumber, {row.caption, "", Text}, "Disabled");
  }
  for (int setpoint = 1; setpoint <= SetpointCount; ++setpoint) {
    keys.AddRecordKeys(SetpointSection(setpoint), FirstSetpoint + setpoint - 1, SetpointKeys());
  }
}

// The saved default of a code text: the stored field (blanks around it trimmed
// by the read, as the blank pre-access code is).
std::string_view savedCodeDefault(std::string_view text) {
  // Example: "  12 " is trimmed to "12". A text made only of spaces gives an empty view.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void addSpecialCodes(KeyList& keys) {
  for (const CodeTextKey& row : SpecialCodeTextKeys()) {
    // Special-code defaults are trimmed to match a saved file, while pre-access range defaults are
    // used as they stand.
    keys.Add(SpecialCodesSection, row.key, row.number, {row.caption, "", Text}, savedCodeDefault(row.defaultText));
  }
  for (const CodeTextKey& row : PreAccessRangeKeys()) {
    keys.Add(SpecialCodesSection, row.key, row.number, {row.caption, "", Text}, row.defaultText);
  }
  keys.AddNumberKeys(SpecialCodesSection, 0, SpecialValueKeys());
}

void addDtmfMemories(KeyList& keys) {
  for (int memory = 1; memory <= DtmfMemoryCount; ++memory) {
    keys.Add(DtmfMemoriesSection, DtmfMemoryKey(memory), FirstDtmfMemory + memory - 1,
             "DTMF Memory " + std::to_string(memory), {nullptr, "", WordListWords}, EmptyDtmfMemoryText);
  }
  keys.AddNumberKeys(DtmfTimingSection, 0, DtmfTimingKeys());
}

// Each category's keys, in the categories' save order (DataFileCategory).
constexpr std::array<void (*)(KeyList&), 11> categoryKeys{
    addTimers,      addCourtesyTones, addMacros,     addAnalog,      addIds,          addMessageMacros,
    addLogicAlarms, addPortSwitches,  addSchedClock, addSpecialCodes, addDtmfMemories,
};

// The index into categoryKeys becomes the DataFileCategory. That order must therefore match the
// enum and Categories().
std::vector<DataFileKey> buildKeys() {
  std::vector<DataFileKey> all;
  for (std::size_t category = 0; category < categoryKeys.size(); ++category) {
    KeyList keys(static_cast<DataFileCategory>(category));
    categoryKeys[category](keys);
    std::vector<DataFileKey> taken = keys.Take();
    // Appends this category's rows, so the whole list runs in category order and, within each
    // category, in file order.
    std::move(taken.begin(), taken.end(), std::back_inserter(all));
  }
  return all;
}

std::string placeOf(std::string_view section, std::string_view key) {
  // The '\n' separates section from key, so section "ab" with key "c" and section "a" with key
  // "bc" give different places.
  return FoldCase(section) + '\n' + FoldCase(key);
}

struct KeyIndex {
  // Member initializers run before the constructor body, so the loop below sees every row.
  std::vector<DataFileKey> keys = buildKeys();
  std::map<std::string, std::size_t> byPlace;
  std::multimap<ParameterNumber, std::size_t> byNumber;

  KeyIndex() {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // If two rows share a folded place, emplace keeps the first one.
      byPlace.emplace(placeOf(keys[i].section, keys[i].key), i);
      // A multimap keeps equal keys in insertion order, so a parameter's rows stay in file order.
      byNumber.emplace(keys[i].number, i);
    }
  }
};

const KeyIndex& index() {
  // A function-local static: it is built on the first call, and the language makes that
  // initialization thread-safe.
  static const KeyIndex built;
  return built;
}

}  // namespace

std::span<const DataFileKey> DataFileKeys() { return index().keys; }

const DataFileKey* FindDataFileKey(std::string_view section, std::string_view key) {
  const KeyIndex& keys = index();
  const auto found = keys.byPlace.find(placeOf(section, key));
  // The pointer points into the static vector, which does not change after it is built.
  return found == keys.byPlace.end() ? nullptr : &keys.keys[found->second];
}

std::vector<const DataFileKey*> KeysOfParameter(ParameterNumber number) {
  const KeyIndex& keys = index();
  std::vector<const DataFileKey*> found;
  const auto [first, last] = keys.byNumber.equal_range(number);
  for (auto it = first; it != last; ++it) found.push_back(&keys.keys[it->second]);
  return found;
}

std::string ReadableValue(std::string_view section, std::string_view key, std::string_view text) {
  const DataFileKey* found = FindDataFileKey(section, key);
  // For an unknown key, or a key without a readable, the text is read as plain words.
  if (found == nullptr || found->readable == nullptr) return TextWords(text);
  return found->readable(text);
}

}  // namespace ostrin
