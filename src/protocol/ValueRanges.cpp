/*
 * Checks the numbers of one stored parameter record against the ranges its messages can carry, and
 * keeps the one table of those ranges. FindOutOfRange returns nothing for a number with no record;
 * otherwise checkRecord picks, by the parameter's kind, which fields to read and passes each value
 * to an OutOfRangeFinder. The finder looks up the field's row by the enum's ordinal and collects
 * every value that falls outside it, with its place in a list. Kinds that hold characters are not
 * checked.
 */
#include "protocol/ValueRanges.h"

#include <algorithm>
#include <cstdlib>

#include "protocol/Messages.h"
#include "protocol/ParameterIo.h"

namespace ostrin {
namespace {

using F = RangedField;

// The plus 1 that an analog alarm's meter (a byte) and macro (a word) travel
// with moves their ranges down by one.
constexpr ValueRange sentPlusOne(ValueRange field) { return {field.min - 1, field.max - 1}; }

// Rows must follow RangedField's order; 31 rows cover its 31 members. sentPlusOne on ByteRange
// gives -1..254: a stored 254 goes out as 255, while 255 would need 256. The output pin's maximum
// is 65535 >> 4 = 4095, the twelve bits above the input pin's four (0..15).
constexpr std::array<FieldRange, 31> table{{
    {F::Value, "value", WordRange},
    {F::PortListCode, "code", ByteRange},
    {F::VoiceListCount, "count", {1, VoiceListCapacity}},
    {F::CwListCount, "count", {1, CwListCapacity}},
    {F::FirstMacroStep, "step", {0, static_cast<std::int32_t>(StepBits)}},
    {F::MacroStep, "step", WordRange},
    {F::MessageMacroSize, "size", WordRange},
    {F::MessageMacroWord, "word", WordRange},
    {F::MeterType, "type", ByteRange},
    {F::MeterActualLow, "actual low", WordRange},
    {F::MeterActualHigh, "actual high", WordRange},
    {F::MeterMeterLow, "meter low", WordRange},
    {F::MeterMeterHigh, "meter high", WordRange},
    {F::AnalogAlarmType, "type", ByteRange},
    {F::AnalogAlarmMeter, "meter", sentPlusOne(ByteRange)},
    {F::AnalogAlarmTrip, "trip value", WordRange},
    {F::AnalogAlarmMacro, "macro", sentPlusOne(WordRange)},
    {F::LogicAlarmEnabled, "enabled", ByteRange},
    {F::LogicAlarmHighToLowMacro, "high-to-low macro", WordRange},
    {F::LogicAlarmLowToHighMacro, "low-to-high macro", WordRange},
    {F::SetpointDayOfWeek, "day of week", ByteRange},
    {F::SetpointMonthOfYear, "month of year", ByteRange},
    {F::SetpointHours, "hours", ByteRange},
    {F::SetpointMinutes, "minutes", ByteRange},
    {F::SetpointMacro, "macro", ByteRange},
    {F::DtmfDigit, "digit", ByteRange},
    {F::DtmfCount, "count", ByteRange},
    {F::PreAccessRangeStart, "start", ByteRange},
    {F::PreAccessRangeStop, "stop", ByteRange},
    {F::TemperatureOutputPin, "output pin", {0, WordRange.max >> 4}},
    {F::TemperatureInputPin, "input pin", {0, 15}},
}};

// Runs at compile time, so a row out of place fails the build instead of letting RangeOf return
// another field's range.
constexpr bool inFieldOrder() {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].field) != i) return false;
  }
  return true;
}
static_assert(inFieldOrder(), "RangeOf finds a field's row by its place in the table");

// Collects the values of one record that lie outside their fields' ranges.
class OutOfRangeFinder {
 public:
  // Position 0 marks a single field, and FieldName then adds no number to the name.
  void Check(RangedField field, std::int64_t value, int position = 0) {  // position: in a list, from 1
    const ValueRange range = RangeOf(field).range;
    if (!range.Holds(value)) found_.push_back({field, position, value, range});
  }
  void CheckList(RangedField field, std::span<const std::int32_t> entries) {
    // Positions count from 1, so the entry at index 0 is reported as "code 1".
    for (std::size_t i = 0; i < entries.size(); ++i) Check(field, entries[i], static_cast<int>(i) + 1);
  }
  template <typename Record, std::size_t N>
  void CheckMembers(const Record& record, const std::array<RecordMember<Record>, N>& members) {
    // Walks the member pointers in array order, so findings follow the order of the record's
    // members.
    for (const auto& m : members) Check(m.field, record.*m.member);
  }
  // Callable only on an rvalue because it moves the list out; call it last, as
  // std::move(finder).Found().
  std::vector<OutOfRange> Found() && { return std::move(found_); }

 private:
  std::vector<OutOfRange> found_;
};

// The entries a list uses: its count's worth, within what the record holds.
template <std::size_t Capacity>
std::span<const std::int32_t> usedEntries(const std::array<std::int32_t, Capacity>& entries, int count) {
  // The clamp keeps the span inside the array. A count of 20 with capacity 16 gives 16 entries,
  // and a count of -3 gives none. The count itself is checked separately against its own field.
  return std::span(entries).first(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(Capacity))));
}

// The number the write message makes of a pre-access range text: its first three characters.
int rangeNumber(const char* text) {
  // Copies at most three characters and terminates them, so strtol reads no further. strtol stops
  // at the first non-digit: "7a" gives 7, and text with no leading digit gives 0.
  const char digits[4] = {text[0], text[1], text[2], '\0'};
  return static_cast<int>(std::strtol(digits, nullptr, 10));
}

void checkPortList(OutOfRangeFinder& finder, ParameterNumber n) {
  const PortListBlock block = GetPortLists(n);
  // The list's index among the port lists. Indexes below 6 are voice lists; the rest are CW lists,
  // counted again from 0 as list - 6.
  const int list = n % 1000 - PortListOffsetFirst;
  if (list < 6) {
    const VoiceList& voice = block.voice[static_cast<std::size_t>(list)];
    finder.Check(F::VoiceListCount, voice.count);
    finder.CheckList(F::PortListCode, usedEntries(voice.codes, voice.count));
  } else {
    const CwList& cw = block.cw[static_cast<std::size_t>(list - 6)];
    finder.Check(F::CwListCount, cw.count);
    finder.CheckList(F::PortListCode, usedEntries(cw.codes, cw.count));
  }
}

void checkMacro(OutOfRangeFinder& finder, ParameterNumber n) {
  const MacroRecord macro = GetMacro(n);
  // Step 1 has its own, narrower field range; steps 2 onward use the word range and report
  // positions 2..MacroStepCount.
  finder.Check(F::FirstMacroStep, macro.steps[0], 1);
  for (int i = 1; i < MacroStepCount; ++i) finder.Check(F::MacroStep, macro.steps[static_cast<std::size_t>(i)], i + 1);
}

void checkMessageMacro(OutOfRangeFinder& finder, ParameterNumber n) {
  const MessageMacroRecord macro = GetMessageMacro(n);
  finder.Check(F::MessageMacroSize, macro.size);
  finder.CheckList(F::MessageMacroWord, usedEntries(macro.words, macro.size));
}

void checkDtmfMemory(OutOfRangeFinder& finder, ParameterNumber n) {
  const DtmfMemoryRecord memory = GetDtmfMemory(n);
  // The digits are reported before the count; only the count's worth of digits is looked at.
  finder.CheckList(F::DtmfDigit, usedEntries(memory.digits, memory.count));
  finder.Check(F::DtmfCount, memory.count);
}

void checkPreAccessRange(OutOfRangeFinder& finder) {
  const PreAccessRangeRecord range = GetPreAccessRange();
  // Checks the numbers the current texts would become, the same way the write message reads them.
  finder.Check(F::PreAccessRangeStart, rangeNumber(range.currentStart));
  finder.Check(F::PreAccessRangeStop, rangeNumber(range.currentStop));
}

void checkRecord(OutOfRangeFinder& finder, ParameterNumber n) {
  using K = ParameterKind;
  // Each record kind routes to the fields it carries. The meter and the analog alarm both come
  // from the analog record, each with its own member table.
  switch (KindOfNumber(n)) {
    case K::Value: finder.Check(F::Value, GetValue(n).current); return;
    case K::PortList: checkPortList(finder, n); return;
    case K::Macro: checkMacro(finder, n); return;
    case K::MessageMacro: checkMessageMacro(finder, n); return;
    case K::Meter: finder.CheckMembers(GetAnalogRecord(n).meter, MeterMembers); return;
    case K::AnalogAlarm: finder.CheckMembers(GetAnalogRecord(n).alarm, AnalogAlarmMembers); return;
    case K::LogicAlarm: finder.CheckMembers(GetLogicAlarm(n), LogicAlarmMembers); return;
    case K::Setpoint: finder.CheckMembers(GetSetpoint(n), SetpointMembers); return;
    case K::DtmfMemory: checkDtmfMemory(finder, n); return;
    case K::PreAccessRange: checkPreAccessRange(finder); return;
    case K::UnlockCode:
    case K::GlobalLock:
    case K::PadTestCode:
    case K::PreAccessCode:
      return;  // characters
  }
}

}  // namespace

std::string RangeText(const ValueRange& range) {
  return std::to_string(range.min) + ".." + std::to_string(range.max);
}

std::span<const FieldRange> FieldRanges() { return table; }

// A plain index; the static_assert above keeps it pointing at the right row.
const FieldRange& RangeOf(RangedField field) { return table[static_cast<std::size_t>(field)]; }

std::string OutOfRange::FieldName() const {
  const std::string name = RangeOf(field).name;
  // For example, MacroStep at position 3 gives "step 3".
  return position > 0 ? name + " " + std::to_string(position) : name;
}

std::vector<OutOfRange> FindOutOfRange(ParameterNumber n) {
  // A number with no record yields the same empty result as a record whose values are all in
  // range.
  if (!HasParameterRecord(n)) return {};
  OutOfRangeFinder finder;
  checkRecord(finder, n);
  return std::move(finder).Found();
}

}  // namespace ostrin
