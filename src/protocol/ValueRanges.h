// The values each field of a parameter can carry to the controller and back.
//
// A value is representable when the message that writes it, read back by the
// decoder of the matching read reply, gives the same value: the width and
// sign of the field in its message decide. A value outside its range would be
// cut or wrapped on the wire without a word, so the tool refuses to store or
// send it instead.
//
// FieldRanges() is the one table of these ranges, a row per field of every
// record kind that carries numbers. Code texts (the unlock codes, the global
// lock, the pad-test prefix, the pre-access code) carry characters and have
// no row; nor do a macro's allowed ports and DTMF code, an analog alarm's
// number or a set point's enabled switch, which the operator does not type as
// numbers (a set point is enabled on the controller exactly when its macro is
// not 0).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/ParameterStore.h"

namespace ostrin {

struct ValueRange {
  std::int32_t min = 0;
  std::int32_t max = 0;
  constexpr bool Holds(std::int64_t value) const { return value >= min && value <= max; }
};

// "min..max", as messages show a range.
std::string RangeText(const ValueRange& range);

inline constexpr ValueRange WordRange{0, 65535};  // an unsigned 16-bit field
inline constexpr ValueRange ByteRange{0, 255};    // an unsigned 8-bit field

// Every field that carries a number, by record kind.
enum class RangedField {
  Value,  // a plain value (WriteValue)
  PortListCode,
  VoiceListCount,
  CwListCount,
  FirstMacroStep,  // shares its word with the allowed-ports bits
  MacroStep,       // steps 2..15
  MessageMacroSize,
  MessageMacroWord,
  MeterType,
  MeterActualLow,
  MeterActualHigh,
  MeterMeterLow,
  MeterMeterHigh,
  AnalogAlarmType,
  AnalogAlarmMeter,  // sent plus 1
  AnalogAlarmTrip,
  AnalogAlarmMacro,  // sent plus 1
  LogicAlarmEnabled,
  LogicAlarmHighToLowMacro,
  LogicAlarmLowToHighMacro,
  SetpointDayOfWeek,
  SetpointMonthOfYear,
  SetpointHours,
  SetpointMinutes,
  SetpointMacro,
  DtmfDigit,
  DtmfCount,
  PreAccessRangeStart,
  PreAccessRangeStop,
  // The temperature sensor's pins, packed into the plain value 187 as
  // output pin x 16 + input pin: the input pin has the low four bits, the
  // output pin the twelve above them.
  TemperatureOutputPin,
  TemperatureInputPin,
};

struct FieldRange {
  RangedField field;
  const char* name;  // as a problem names it: "step", "count", "actual low"
  ValueRange range;
};

// The table: one row per field, in the order of RangedField.
std::span<const FieldRange> FieldRanges();
const FieldRange& RangeOf(RangedField field);

// The fields of the record kinds that keep one number per member, with the
// member that holds each; the data-file keys of those kinds name the same members.
template <typename Record>
struct RecordMember {
  RangedField field;
  std::int32_t Record::*member;
};
inline constexpr std::array<RecordMember<MeterRecord>, 5> MeterMembers{{
    {RangedField::MeterType, &MeterRecord::type},
    {RangedField::MeterActualLow, &MeterRecord::actualLow},
    {RangedField::MeterActualHigh, &MeterRecord::actualHigh},
    {RangedField::MeterMeterLow, &MeterRecord::meterLow},
    {RangedField::MeterMeterHigh, &MeterRecord::meterHigh},
}};
inline constexpr std::array<RecordMember<AnalogAlarmRecord>, 4> AnalogAlarmMembers{{
    {RangedField::AnalogAlarmType, &AnalogAlarmRecord::type},
    {RangedField::AnalogAlarmMeter, &AnalogAlarmRecord::meter},
    {RangedField::AnalogAlarmTrip, &AnalogAlarmRecord::tripValue},
    {RangedField::AnalogAlarmMacro, &AnalogAlarmRecord::macro},
}};
inline constexpr std::array<RecordMember<LogicAlarmRecord>, 3> LogicAlarmMembers{{
    {RangedField::LogicAlarmEnabled, &LogicAlarmRecord::enabled},
    {RangedField::LogicAlarmHighToLowMacro, &LogicAlarmRecord::highToLowMacro},
    {RangedField::LogicAlarmLowToHighMacro, &LogicAlarmRecord::lowToHighMacro},
}};
inline constexpr std::array<RecordMember<SetpointRecord>, 5> SetpointMembers{{
    {RangedField::SetpointDayOfWeek, &SetpointRecord::dayOfWeek},
    {RangedField::SetpointMonthOfYear, &SetpointRecord::monthOfYear},
    {RangedField::SetpointHours, &SetpointRecord::hours},
    {RangedField::SetpointMinutes, &SetpointRecord::minutes},
    {RangedField::SetpointMacro, &SetpointRecord::macro},
}};

// One value of a store record that its message cannot carry.
struct OutOfRange {
  RangedField field;
  int position = 0;  // 1.. for an entry of a list (a step, word, code or digit); 0 otherwise
  std::int64_t value = 0;
  ValueRange range;

  // The field's name, with the entry's position for a list entry ("step 3").
  std::string FieldName() const;
};

// The values of the store's record of n that lie outside their ranges, in
// the order of the record's fields. Empty when every value is in range, for
// the code texts and for numbers the store holds no record for. Only the
// entries a list uses are looked at (the count's worth); a list with no
// entry is out of range by its count, since an empty list is never sent.
// The temperature pins are looked at as the plain value 187 they make up.
std::vector<OutOfRange> FindOutOfRange(ParameterNumber n);

}  // namespace ostrin
