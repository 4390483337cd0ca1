/*
 * Builds a map, once, from each parameter number to the data-file keys that hold it and the
 * checked fields each key carries, by walking the categories' key tables for the three ports, the
 * general sections and the records. LocateNumber returns those keys in the order they were added.
 * CheckConfiguration asks the store for values outside their ranges and turns each into a problem
 * named after the key that holds the field, with the value printed as that key prints it.
 * CheckLoadedDataFile reads the temperature pins and the pre-access range from the file instead,
 * because the loaders narrow those values on their way into the store.
 */
#include "editors/ConfigurationCheck.h"

#include <algorithm>
#include <map>

#include "datafile/NumberText.h"
#include "datafile/Profile.h"
#include "editors/SpecialCodesFile.h"
#include "editors/AnalogFile.h"
#include "editors/CategoryKeys.h"
#include "editors/CourtesyTonesFile.h"
#include "editors/DtmfMemoriesFile.h"
#include "editors/IdsFile.h"
#include "editors/LogicAlarmsFile.h"
#include "editors/MacrosFile.h"
#include "editors/MessageMacrosFile.h"
#include "editors/PortSwitchesFile.h"
#include "editors/SchedClockFile.h"
#include "editors/TimersFile.h"

namespace ostrin {
namespace {

using F = RangedField;
using Fields = std::vector<RangedField>;

// One key of a number and the fields of its record that the key holds.
struct KeyPlace {
  DataFilePlace place;
  // The fields whose out-of-range values are reported under this key; with an empty list keyOf
  // never picks this key, so it is located but never named in a problem.
  Fields fields;
  bool unsignedText = false;  // the key is written in unsigned decimal
};

// The keys of every number, built once from the categories' key tables.
class LocationTable {
 public:
  // Fills the map; each number's keys keep the order of the Add calls, which is the order
  // LocateNumber returns.
  LocationTable();
  const std::vector<KeyPlace>* Find(ParameterNumber n) const {
    const auto found = places_.find(n);
    return found == places_.end() ? nullptr : &found->second;
  }

 private:
  // Appends, so one number can gather several keys: a macro gets three, the temperature pins two.
  void Add(ParameterNumber n, const std::string& section, const std::string& key, Fields fields,
           bool unsignedText = false) {
    places_[n].push_back({{section, key}, std::move(fields), unsignedText});
  }
  void AddNumberKeys(const std::string& section, int base, std::span<const NumberKey> rows,
                     bool unsignedText = false) {
    // Each row names the parameter base + offset with the single field Value; for example, port 2
    // and offset 15 give 2015.
    for (const NumberKey& row : rows) Add(base + row.offset, section, row.key, {F::Value}, unsignedText);
  }
  template <typename Key, typename Record, std::size_t N>
  void AddMemberKeys(ParameterNumber n, const std::string& section, std::span<const Key> rows,
                     const std::array<RecordMember<Record>, N>& members) {
    for (const Key& row : rows) {
      // Matches the row to a member by comparing member pointers; a row whose field is not among
      // the members gets no fields.
      const auto member = std::find_if(members.begin(), members.end(), [&row](const auto& m) {
        return m.member == row.field;
      });
      Add(n, section, row.key, member == members.end() ? Fields{} : Fields{member->field});
    }
  }

  void AddPort(int port);
  void AddGeneral();
  void AddRecords();

  std::map<ParameterNumber, std::vector<KeyPlace>> places_;
};

LocationTable::LocationTable() {
  for (int port = 1; port <= 3; ++port) AddPort(port);
  AddGeneral();
  AddRecords();
}

void LocationTable::AddPort(int port) {
  const std::string section = PortSection(port);
  // Port 1 gives base 1000, port 2 gives 2000 and port 3 gives 3000, the same bases the loaders
  // use.
  const int base = 1000 * port;
  AddNumberKeys(section, base, std::span(&PortAccessModeKey(), 1));
  AddNumberKeys(section, base, PortSwitchKeys());
  AddNumberKeys(section, base, TimersPortKeys());
  for (const IdListKey& row : IdListKeys()) {
    // An ID list key carries its list's count, voice or CW by the row's kind, and its codes.
    const RangedField count = row.kind == CodeKind::VoiceId ? F::VoiceListCount : F::CwListCount;
    Add(base + row.offset, section, row.key, {count, F::PortListCode});
  }
  AddNumberKeys(section, base, IdNumberKeys());
  // These keys are written unsigned, so a problem shows, for example, -1 as 4294967295.
  AddNumberKeys(section, base, IdExtraKeys(), true);
  AddNumberKeys(section, base, ReceiverMacroKeys());
}

void LocationTable::AddGeneral() {
  AddNumberKeys(GeneralSection, 0, PortSwitchGeneralKeys());
  AddNumberKeys(GeneralSection, 0, TimersGeneralKeys());
  AddNumberKeys(ReferenceVoltageSection, 0, std::span(&ReferenceVoltageKey(), 1));
  // Each key holds one bit of the value, so no key names the value as a whole.
  for (const RtcOptionKey& row : RtcOptionKeys()) Add(RtcOptionsNumber, RtcOptionsSection, row.key, {});
  for (int tone = 0; tone < CourtesyToneCount; ++tone) {
    // A tone's rows are offsets from its first number, CourtesyToneNumber(tone, 0).
    AddNumberKeys(CourtesyToneSection(tone), CourtesyToneNumber(tone, 0), CourtesyToneKeys());
  }
  for (const CodeTextKey& row : SpecialCodeTextKeys()) Add(row.number, SpecialCodesSection, row.key, {});
  AddNumberKeys(SpecialCodesSection, 0, SpecialValueKeys());
  // One number with two keys, one per end of the range; keyOf picks the key by the field found out
  // of range.
  Add(PreAccessRangeNumber, SpecialCodesSection, PreAccessRangeKeys()[0].key, {F::PreAccessRangeStart});
  Add(PreAccessRangeNumber, SpecialCodesSection, PreAccessRangeKeys()[1].key, {F::PreAccessRangeStop});
  AddNumberKeys(TemperatureResolutionSection, 0, std::span(&TemperatureResolutionKey(), 1));
  // The same key name in two sections, both under number 187, told apart by field.
  Add(TemperaturePinsNumber, TemperatureOutputPinSection, AnalogSettingKey, {F::TemperatureOutputPin});
  Add(TemperaturePinsNumber, TemperatureInputPinSection, AnalogSettingKey, {F::TemperatureInputPin});
  AddNumberKeys(DtmfTimingSection, 0, DtmfTimingKeys());
}

void LocationTable::AddRecords() {
  for (int macro = 1; macro <= MacroCount; ++macro) {
    // Only the steps key carries checked fields, the first step and each step; the code and
    // restrictions keys are located only.
    Add(MacroNumber(macro), MacrosSection, MacroStepsKey(macro), {F::FirstMacroStep, F::MacroStep});
    Add(MacroNumber(macro), MacrosSection, MacroCodeKey(macro), {});
    Add(MacroNumber(macro), MacrosSection, MacroRestrictionsKey(macro), {});
  }
  for (int macro = 1; macro <= MessageMacroCount; ++macro) {
    // Macro 1 is FirstMessageMacro, macro 2 the next number, and so on.
    Add(FirstMessageMacro + macro - 1, MessageMacrosSection, MessageMacroKey(macro),
        {F::MessageMacroSize, F::MessageMacroWord});
  }
  for (int face = 1; face <= MeterFaceCount; ++face) {
    AddMemberKeys(FirstMeter + face - 1, MeterFaceSection(face), MeterFaceKeys(), MeterMembers);
  }
  for (int alarm = 1; alarm <= AnalogAlarmCount; ++alarm) {
    AddMemberKeys(FirstAnalogAlarm + alarm - 1, AnalogAlarmSection(alarm), AnalogAlarmKeys(), AnalogAlarmMembers);
  }
  for (int alarm = 1; alarm <= LogicAlarmCount; ++alarm) {
    AddMemberKeys(FirstLogicAlarm + alarm - 1, LogicAlarmSection(alarm), LogicAlarmKeys(), LogicAlarmMembers);
  }
  for (int setpoint = 1; setpoint <= SetpointCount; ++setpoint) {
    AddMemberKeys(FirstSetpoint + setpoint - 1, SetpointSection(setpoint), SetpointKeys(), SetpointMembers);
  }
  for (int memory = 1; memory <= DtmfMemoryCount; ++memory) {
    Add(FirstDtmfMemory + memory - 1, DtmfMemoriesSection, DtmfMemoryKey(memory), {F::DtmfDigit, F::DtmfCount});
  }
}

const LocationTable& locations() {
  // The table is built on the first call; a function-local static is initialised once even under
  // concurrent first calls.
  static const LocationTable table;
  return table;
}

// The key of the number that holds the field; null when the data file keeps none.
const KeyPlace* keyOf(ParameterNumber n, RangedField field) {
  const std::vector<KeyPlace>* places = locations().Find(n);
  if (!places) return nullptr;
  // The first key that lists the field wins.
  for (const KeyPlace& key : *places) {
    if (std::find(key.fields.begin(), key.fields.end(), field) != key.fields.end()) return &key;
  }
  return nullptr;
}

std::string valueText(std::int64_t value, bool unsignedText) {
  // The unsigned form casts to 32 bits before printing, so a negative value shows as its wrapped
  // unsigned text.
  return unsignedText ? std::to_string(static_cast<std::uint32_t>(value)) : std::to_string(value);
}

ConfigurationProblem problemOf(ParameterNumber n, const OutOfRange& found) {
  // A number outside the table keeps an empty place and signed text, which Text turns into
  // "Parameter n=…".
  ConfigurationProblem problem{n, {}, {}, valueText(found.value, false), found.range};
  const KeyPlace* key = keyOf(n, found.field);
  if (!key) return problem;
  problem.place = key->place;
  // A key that holds a list names the entry, its count or its size.
  if (key->fields.size() > 1) problem.field = found.FieldName();
  problem.value = valueText(found.value, key->unsignedText);
  return problem;
}

void addIfOutside(std::vector<ConfigurationProblem>& problems, ParameterNumber n, RangedField field,
                  std::int64_t value) {
  const ValueRange range = RangeOf(field).range;
  // The field's own range decides; a value it holds adds nothing.
  if (!range.Holds(value)) problems.push_back(problemOf(n, {field, 0, value, range}));
}

// The pins as the store holds them packed: the output pin has every bit above
// the input pin's four, which always hold a pin in range.
void addPinsOfStore(std::vector<ConfigurationProblem>& problems) {
  const std::int32_t pins = GetValue(TemperaturePinsNumber).current;
  // Only the output pin, bits 4 and up, is checked: packed 0x35 gives output pin 3.
  addIfOutside(problems, TemperaturePinsNumber, F::TemperatureOutputPin, pins >> 4);
}

void addStoreProblems(std::vector<ConfigurationProblem>& problems, ParameterNumber n) {
  // 187 is unpacked here rather than passed to FindOutOfRange.
  if (n == TemperaturePinsNumber) {
    addPinsOfStore(problems);
    return;
  }
  for (const OutOfRange& found : FindOutOfRange(n)) problems.push_back(problemOf(n, found));
}

// The values of 187 and 189 as the current data file holds them.
void addFileProblems(std::vector<ConfigurationProblem>& problems, ParameterNumber n) {
  auto add = [&problems, n](RangedField field, const char* section, const char* key, const char* defaultText) {
    // Each end is read as the leading decimal number of its key, or of the default text when the
    // key is absent.
    addIfOutside(problems, n, field, ReadNumber(section, key, defaultText));
  };
  if (n == TemperaturePinsNumber) {
    add(F::TemperatureOutputPin, TemperatureOutputPinSection, AnalogSettingKey, TemperatureOutputPinDefault);
    add(F::TemperatureInputPin, TemperatureInputPinSection, AnalogSettingKey, TemperatureInputPinDefault);
  } else {
    const std::span<const CodeTextKey> ends = PreAccessRangeKeys();
    add(F::PreAccessRangeStart, SpecialCodesSection, ends[0].key, ends[0].defaultText);
    add(F::PreAccessRangeStop, SpecialCodesSection, ends[1].key, ends[1].defaultText);
  }
}

}  // namespace

std::vector<DataFilePlace> LocateNumber(ParameterNumber n) {
  std::vector<DataFilePlace> places;
  // A number without keys yields an empty list.
  if (const std::vector<KeyPlace>* keys = locations().Find(n)) {
    for (const KeyPlace& key : *keys) places.push_back(key.place);
  }
  return places;
}

std::string ConfigurationProblem::Text() const {
  // An empty key means the data file does not keep the number, so the number itself is named.
  std::string name = place.key.empty() ? "Parameter " + std::to_string(number)
                                       : "[" + place.section + "] " + place.key;
  if (!field.empty()) name += " " + field;
  return name + "=" + value + " is outside " + RangeText(range);
}

std::vector<ConfigurationProblem> CheckConfiguration(std::span<const ParameterNumber> numbers) {
  std::vector<ConfigurationProblem> problems;
  for (const ParameterNumber n : numbers) addStoreProblems(problems, n);
  return problems;
}

std::vector<ConfigurationProblem> CheckLoadedDataFile(std::span<const ParameterNumber> numbers) {
  // Held for the whole loop so every ReadNumber in addFileProblems reads the same parse.
  const ProfileSession session;  // one parse of the file for every read
  std::vector<ConfigurationProblem> problems;
  for (const ParameterNumber n : numbers) {
    // Only these two are read from the file; every other number is checked in the store as
    // CheckConfiguration does.
    if (n == TemperaturePinsNumber || n == PreAccessRangeNumber) {
      addFileProblems(problems, n);
    } else {
      addStoreProblems(problems, n);
    }
  }
  return problems;
}

}  // namespace ostrin
