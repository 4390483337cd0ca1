// The table of value ranges against the definition of a range: a value is in
// range exactly when its write message, read back through the read reply's
// decoder (write messages share the read replies' layouts), gives the value back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editors/AnalogFile.h"
#include "protocol/ParameterIo.h"
#include "protocol/ValueRanges.h"

namespace ostrin {
namespace {

// Answers a read with the write message just built, under the read reply's code.
struct EchoController final : Exchange {
  // Ignores the request, copies the held message cut to the caller's capacity, and always reports
  // 1.
  explicit EchoController(const Message& echoed) : reply(echoed) {}
  Message reply;
  int Transact(const std::uint8_t*, int, std::uint8_t* out, int capacity, int& count) override {
    count = std::min(reply.length, capacity);
    std::memcpy(out, reply.data(), static_cast<std::size_t>(count));
    return 1;
  }
};

using Put = void (*)(ParameterNumber n, std::int32_t value);
using Get = std::int32_t (*)(ParameterNumber n);

// Stores the value in the field, sends it and reads it back into a reset
// store: true when the same value comes back.
bool SurvivesTheWire(ParameterNumber n, Put put, Get get, std::int32_t value) {
  // Resetting first gives every other field the store's defaults. Resetting again after the
  // message is built means the read must put the value back, not find it left over.
  ResetStore();
  put(n, value);
  Message message;
  // A value the builder refuses counts as not surviving.
  if (!BuildWriteMessage(n, message)) return false;
  // The first byte is swapped for the read-reply code of n's kind, so the decoder takes the write
  // message as a reply.
  message.bytes[0] = ReplyCode(ReadCommandOf(KindOfNumber(n)));
  EchoController controller(message);
  ResetStore();
  if (ReadParameter(n, controller) != 1) return false;
  // A value the message cannot carry comes back changed, so the comparison fails.
  return get(n) == value;
}

CodeList ListOf(std::int32_t count, std::int32_t code) {
  CodeList list;
  list.count = count;
  // The count is stored as given, so a count above the number of slots or below 1 reaches the wire
  // unchanged, which the count cases need.
  std::fill(list.codes.begin(), list.codes.end(), code);
  return list;
}

// Each reads the count of the first list of its kind, so one setter serves both count cases.
std::int32_t VoiceCount(ParameterNumber n) { return GetPortLists(n).voice[0].count; }
std::int32_t CwCount(ParameterNumber n) { return GetPortLists(n).cw[0].count; }

// Every other step is 1, so only the step under test varies.
MacroRecord MacroWithStep(int step, std::int32_t value) {
  MacroRecord macro;
  macro.steps.fill(1);
  macro.steps[static_cast<std::size_t>(step)] = value;
  return macro;
}

// The first three characters are read as a number. std::stoi throws when they do not begin with
// one.
std::int32_t RangeNumber(const char* text) { return std::stoi(std::string(text, 3)); }

using F = RangedField;

// One field, a number that has it, a setter that stores a value into just that field with fixed
// values around it, and a getter for that field alone.
struct WireCase {
  RangedField field;
  ParameterNumber n;
  Put put;
  Get get;
};

// One row per ranged field. Rows sharing a number differ only in which slot takes v: PortListCode
// at 1055 fills three codes with v and reads cw[0].codes[2]. The two count rows share a setter but
// read different lists. The pre-access getters ignore n and read the range's stored text.
const WireCase wireCases[] = {
    {F::Value, 1023, [](ParameterNumber n, std::int32_t v) { SetValue(n, v); },
     [](ParameterNumber n) { return GetValue(n).current; }},
    {F::PortListCode, 1055, [](ParameterNumber n, std::int32_t v) { SetPortList(n, ListOf(3, v)); },
     [](ParameterNumber n) { return GetPortLists(n).cw[0].codes[2]; }},
    {F::VoiceListCount, 1049, [](ParameterNumber n, std::int32_t v) { SetPortList(n, ListOf(v, 7)); }, VoiceCount},
    {F::CwListCount, 1055, [](ParameterNumber n, std::int32_t v) { SetPortList(n, ListOf(v, 7)); }, CwCount},
    {F::FirstMacroStep, 200, [](ParameterNumber n, std::int32_t v) { SetMacro(n, MacroWithStep(0, v)); },
     [](ParameterNumber n) { return GetMacro(n).steps[0]; }},
    {F::MacroStep, 200, [](ParameterNumber n, std::int32_t v) { SetMacro(n, MacroWithStep(14, v)); },
     [](ParameterNumber n) { return GetMacro(n).steps[14]; }},
    {F::MessageMacroSize, 290, [](ParameterNumber n, std::int32_t v) { SetMessageMacro(n, {0, {5}, v}); },
     [](ParameterNumber n) { return GetMessageMacro(n).size; }},
    {F::MessageMacroWord, 290, [](ParameterNumber n, std::int32_t v) { SetMessageMacro(n, {0, {5, v}, 2}); },
     [](ParameterNumber n) { return GetMessageMacro(n).words[1]; }},
    {F::MeterType, 355, [](ParameterNumber n, std::int32_t v) { SetMeter(n, {0, v, 1, 2, 3, 4}); },
     [](ParameterNumber n) { return GetAnalogRecord(n).meter.type; }},
    {F::MeterActualLow, 355, [](ParameterNumber n, std::int32_t v) { SetMeter(n, {0, 1, v, 2, 3, 4}); },
     [](ParameterNumber n) { return GetAnalogRecord(n).meter.actualLow; }},
    {F::MeterActualHigh, 355, [](ParameterNumber n, std::int32_t v) { SetMeter(n, {0, 1, 2, v, 3, 4}); },
     [](ParameterNumber n) { return GetAnalogRecord(n).meter.actualHigh; }},
    {F::MeterMeterLow, 355, [](ParameterNumber n, std::int32_t v) { SetMeter(n, {0, 1, 2, 3, v, 4}); },
     [](ParameterNumber n) { return GetAnalogRecord(n).meter.meterLow; }},
    {F::MeterMeterHigh, 355, [](ParameterNumber n, std::int32_t v) { SetMeter(n, {0, 1, 2, 3, 4, v}); },
     [](ParameterNumber n) { return GetAnalogRecord(n).meter.meterHigh; }},
    {F::AnalogAlarmType, 361, [](ParameterNumber n, std::int32_t v) { SetAnalogAlarm(n, {0, 0, v, 2, 3, 4}); },
     [](ParameterNumber n) { return GetAnalogRecord(n).alarm.type; }},
    {F::AnalogAlarmMeter, 361, [](ParameterNumber n, std::int32_t v) { SetAnalogAlarm(n, {0, 0, 1, v, 3, 4}); },
     [](ParameterNumber n) { return GetAnalogRecord(n).alarm.meter; }},
    {F::AnalogAlarmTrip, 361, [](ParameterNumber n, std::int32_t v) { SetAnalogAlarm(n, {0, 0, 1, 2, v, 4}); },
     [](ParameterNumber n) { return GetAnalogRecord(n).alarm.tripValue; }},
    {F::AnalogAlarmMacro, 361, [](ParameterNumber n, std::int32_t v) { SetAnalogAlarm(n, {0, 0, 1, 2, 3, v}); },
     [](ParameterNumber n) { return GetAnalogRecord(n).alarm.macro; }},
    {F::LogicAlarmEnabled, 370, [](ParameterNumber n, std::int32_t v) { SetLogicAlarm(n, v, 5, 6); },
     [](ParameterNumber n) { return GetLogicAlarm(n).enabled; }},
    {F::LogicAlarmHighToLowMacro, 370, [](ParameterNumber n, std::int32_t v) { SetLogicAlarm(n, 1, v, 6); },
     [](ParameterNumber n) { return GetLogicAlarm(n).highToLowMacro; }},
    {F::LogicAlarmLowToHighMacro, 370, [](ParameterNumber n, std::int32_t v) { SetLogicAlarm(n, 1, 5, v); },
     [](ParameterNumber n) { return GetLogicAlarm(n).lowToHighMacro; }},
    {F::SetpointDayOfWeek, 400, [](ParameterNumber n, std::int32_t v) { SetSetpoint(n, {0, 1, v, 2, 3, 4, 5}); },
     [](ParameterNumber n) { return GetSetpoint(n).dayOfWeek; }},
    {F::SetpointMonthOfYear, 400, [](ParameterNumber n, std::int32_t v) { SetSetpoint(n, {0, 1, 1, v, 3, 4, 5}); },
     [](ParameterNumber n) { return GetSetpoint(n).monthOfYear; }},
    {F::SetpointHours, 400, [](ParameterNumber n, std::int32_t v) { SetSetpoint(n, {0, 1, 1, 2, v, 4, 5}); },
     [](ParameterNumber n) { return GetSetpoint(n).hours; }},
    {F::SetpointMinutes, 400, [](ParameterNumber n, std::int32_t v) { SetSetpoint(n, {0, 1, 1, 2, 3, v, 5}); },
     [](ParameterNumber n) { return GetSetpoint(n).minutes; }},
    {F::SetpointMacro, 400, [](ParameterNumber n, std::int32_t v) { SetSetpoint(n, {0, 1, 1, 2, 3, 4, v}); },
     [](ParameterNumber n) { return GetSetpoint(n).macro; }},
    {F::DtmfDigit, 440, [](ParameterNumber n, std::int32_t v) { SetDtmfMemory(n, {0, {1, v}, 2}); },
     [](ParameterNumber n) { return GetDtmfMemory(n).digits[1]; }},
    {F::DtmfCount, 440, [](ParameterNumber n, std::int32_t v) { SetDtmfMemory(n, {0, {1, 2}, v}); },
     [](ParameterNumber n) { return GetDtmfMemory(n).count; }},
    {F::PreAccessRangeStart, 189,
     [](ParameterNumber n, std::int32_t v) { SetCodeText(n, std::to_string(v), "7"); },
     [](ParameterNumber) { return RangeNumber(GetPreAccessRange().currentStart); }},
    {F::PreAccessRangeStop, 189, [](ParameterNumber n, std::int32_t v) { SetCodeText(n, "7", std::to_string(v)); },
     [](ParameterNumber) { return RangeNumber(GetPreAccessRange().currentStop); }},
    {F::TemperatureOutputPin, TemperaturePinsNumber,
     [](ParameterNumber n, std::int32_t v) { SetValue(n, TemperaturePins(v, 2)); },
     [](ParameterNumber n) { return TemperatureOutputPin(GetValue(n).current); }},
    {F::TemperatureInputPin, TemperaturePinsNumber,
     [](ParameterNumber n, std::int32_t v) { SetValue(n, TemperaturePins(1, v)); },
     [](ParameterNumber n) { return TemperatureInputPin(GetValue(n).current); }},
};

TEST(ValueRangesTest, EveryFieldHoldsExactlyTheValuesThatSurviveTheWire) {
  // A ranged field with no row stops the test here, so a field cannot be added to FieldRanges
  // without a wire case.
  for (const FieldRange& row : FieldRanges()) {
    const auto c = std::find_if(std::begin(wireCases), std::end(wireCases),
                                [&row](const WireCase& w) { return w.field == row.field; });
    ASSERT_NE(c, std::end(wireCases)) << row.name << " has no case";
    const ValueRange range = row.range;
    // For 0..65535 this tries -1, 0, 65535 and 65536: the ends must come back intact and the
    // values just outside must not.
    for (const std::int32_t value : {range.min - 1, range.min, range.max, range.max + 1}) {
      EXPECT_EQ(SurvivesTheWire(c->n, c->put, c->get, value), range.Holds(value))
          << row.name << " of " << c->n << " = " << value << ", range " << RangeText(range);
    }
  }
}

// Each reported field is formatted as name=value range. A value at its top reports nothing. A
// message macro of size 2 reports word 1 but not the 99999 in word 3, which lies past the size.
// Code text, the pre-access range (clamped as it is stored) and a number with no record (500)
// report nothing.
TEST(ValueRangesTest, FindOutOfRangeNamesEachFieldOutsideItsRange) {
  const struct {
    const char* name;
    void (*store)();
    ParameterNumber n;
    std::vector<std::string> expected;  // "field=value range"
  } cases[] = {
      {"a plain value", [] { SetValue(1023, 99999); }, 1023, {"value=99999 0..65535"}},
      {"a plain value at its top", [] { SetValue(1023, 65535); }, 1023, {}},
      {"macro steps", [] { SetMacro(197, {0, {9000, 70000, -1, 4}, {}}); }, 197,
       {"step 1=9000 0..8191", "step 2=70000 0..65535", "step 3=-1 0..65535"}},
      {"a CW list's codes", [] { SetPortList(2055, {2, {63, 300}}); }, 2055, {"code 2=300 0..255"}},
      {"an empty voice list", [] { SetPortList(3049, {}); }, 3049, {"count=0 1..22"}},
      {"words past the size are not sent as the macro's", [] { SetMessageMacro(283, {0, {70000, 5, 99999}, 2}); },
       283, {"word 1=70000 0..65535"}},
      {"a meter face", [] { SetMeter(353, {0, 256, -10, 500, 0, 500}); }, 353,
       {"type=256 0..255", "actual low=-10 0..65535"}},
      {"an analog alarm", [] { SetAnalogAlarm(361, {0, 1, 0, 255, 0, -2}); }, 361,
       {"meter=255 -1..254", "macro=-2 -1..65534"}},
      {"a logic alarm", [] { SetLogicAlarm(373, 256, 65536, 1); }, 373,
       {"enabled=256 0..255", "high-to-low macro=65536 0..65535"}},
      {"a set point", [] { SetSetpoint(433, {0, 1, 0, 0, 300, 0, 256}); }, 433,
       {"hours=300 0..255", "macro=256 0..255"}},
      {"a DTMF memory", [] { SetDtmfMemory(473, {0, {1, 300}, 256}); }, 473,
       {"digit 2=300 0..255", "count=256 0..255"}},
      {"a code text carries characters", [] { SetCodeText(180, "\xFF\xFF\xFF\xFF"); }, 180, {}},
      {"the pre-access range is clamped as it is stored", [] { SetCodeText(189, "300", "-4"); }, 189, {}},
      {"a number without a record", [] { SetValue(500, 99999); }, 500, {}},
  };
  for (const auto& c : cases) {
    // Every case starts from a reset store, so only the fields its own store step sets can be
    // reported.
    ResetStore();
    c.store();
    std::vector<std::string> found;
    for (const OutOfRange& o : FindOutOfRange(c.n)) {
      found.push_back(o.FieldName() + "=" + std::to_string(o.value) + " " + RangeText(o.range));
    }
    EXPECT_EQ(found, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace ostrin
