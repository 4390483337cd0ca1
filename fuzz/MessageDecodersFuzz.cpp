// libFuzzer target over the controller's reply decoders, MessageText and the
// reply checks.
//
// The input is one reply of any length, handed over in a buffer of exactly
// its size so that the sanitizers see any read past its end. It is decoded as
// every kind of read reply, rendered by MessageText, and checked against the
// requests it might answer; none of this may crash. Where the layout carries
// every field of the record, the decoded record is encoded again by the
// matching write builder (with the reply code in byte 0) and decoded once
// more: the record must come back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "protocol/MessageDecoders.h"
#include "protocol/MessageText.h"
#include "protocol/Messages.h"
#include "protocol/ParameterIo.h"
#include "protocol/ReplyMatch.h"

namespace {

using namespace ostrin;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The write message of a record, turned into the read reply that carries it.
Message AsReply(Message message, CommandCode read) {
  message.bytes[0] = ReplyCode(read);
  (void)MessageText(message.data(), message.length);
  return message;
}

void ValueRoundTrip(const std::uint8_t* reply, int length) {
  const std::uint16_t value = DecodeValueReply(reply, length);
  const Message again = AsReply(WriteValue(16, value), CommandCode::ReadValue);
  Require(DecodeValueReply(again.data(), again.length) == value);
}

// A reply may announce up to 255 entries; a write carries at most 22.
void PortListRoundTrip(const std::uint8_t* reply, int length) {
  const CodeList list = DecodePortListReply(reply, length);
  Require(list.count >= 0 && list.count <= 255);
  if (list.count > PortListMessageEntries) return;
  const auto entries = std::span(list.codes).first(static_cast<std::size_t>(list.count));
  const Message again = AsReply(WritePortList(1049, entries), CommandCode::ReadPortList);
  const CodeList back = DecodePortListReply(again.data(), again.length);
  Require(back.count == list.count && std::equal(entries.begin(), entries.end(), back.codes.begin()));
}

void MacroRoundTrip(const std::uint8_t* reply, int length) {
  const MacroRecord macro = DecodeMacroReply(reply, length);
  const Message again = AsReply(WriteMacro(200, macro), CommandCode::ReadMacro);
  const MacroRecord back = DecodeMacroReply(again.data(), again.length);
  Require(back.steps == macro.steps && MacroAttributes(back) == MacroAttributes(macro));
  Require(std::memcmp(back.dtmf, macro.dtmf, sizeof macro.dtmf) == 0);
}

void MessageMacroRoundTrip(const std::uint8_t* reply, int length) {
  const MessageMacroRecord macro = DecodeMessageMacroReply(reply, length);
  const Message again = AsReply(WriteMessageMacro(290, macro), CommandCode::ReadMessageMacro);
  const MessageMacroRecord back = DecodeMessageMacroReply(again.data(), again.length);
  Require(back.words == macro.words && back.size == macro.size);
}

void MeterRoundTrip(const std::uint8_t* reply, int length) {
  const MeterRecord meter = DecodeMeterReply(reply, length);
  const Message again = AsReply(WriteMeter(355, meter), CommandCode::ReadMeter);
  const MeterRecord back = DecodeMeterReply(again.data(), again.length);
  Require(back.type == meter.type && back.actualLow == meter.actualLow && back.actualHigh == meter.actualHigh &&
          back.meterLow == meter.meterLow && back.meterHigh == meter.meterHigh);
}

// The alarm number travels in byte 1 of a reply but a write puts its own
// offset there: it does not round-trip, every other field does.
void AnalogAlarmRoundTrip(const std::uint8_t* reply, int length) {
  const AnalogAlarmRecord alarm = DecodeAnalogAlarmReply(reply, length);
  const Message again = AsReply(WriteAnalogAlarm(362, alarm), CommandCode::ReadAnalogAlarm);
  const AnalogAlarmRecord back = DecodeAnalogAlarmReply(again.data(), again.length);
  Require(back.type == alarm.type && back.meter == alarm.meter && back.tripValue == alarm.tripValue &&
          back.macro == alarm.macro);
}

void LogicAlarmRoundTrip(const std::uint8_t* reply, int length) {
  const LogicAlarmRecord alarm = DecodeLogicAlarmReply(reply, length);
  const Message again = AsReply(WriteLogicAlarm(370, alarm), CommandCode::ReadLogicAlarm);
  const LogicAlarmRecord back = DecodeLogicAlarmReply(again.data(), again.length);
  Require(back.enabled == alarm.enabled && back.lowToHighMacro == alarm.lowToHighMacro &&
          back.highToLowMacro == alarm.highToLowMacro);
}

void SetpointRoundTrip(const std::uint8_t* reply, int length) {
  const SetpointRecord setpoint = DecodeSetpointReply(reply, length);
  const Message again = AsReply(WriteSetpoint(400, setpoint), CommandCode::ReadSetpoint);
  const SetpointRecord back = DecodeSetpointReply(again.data(), again.length);
  Require(back.enabled == setpoint.enabled && back.dayOfWeek == setpoint.dayOfWeek &&
          back.monthOfYear == setpoint.monthOfYear && back.hours == setpoint.hours &&
          back.minutes == setpoint.minutes && back.macro == setpoint.macro);
}

void DtmfMemoryRoundTrip(const std::uint8_t* reply, int length) {
  const DtmfMemoryRecord memory = DecodeDtmfMemoryReply(reply, length);
  const Message again = AsReply(WriteDtmfMemory(440, memory), CommandCode::ReadDtmfMemory);
  const DtmfMemoryRecord back = DecodeDtmfMemoryReply(again.data(), again.length);
  Require(back.digits == memory.digits && back.count == memory.count);
}

// The code texts: global lock (4 characters), pad test (5), pre-access (3)
// and the unlock codes (8).
void CodeTextRoundTrips(const std::uint8_t* reply, int length) {
  const struct {
    CommandCode read;
    int width;
    Message (*write)(const char* chars);
  } kinds[] = {
      {CommandCode::ReadGlobalLock, 4,
       [](const char* c) {
         CodeTextRecord r;
         std::memcpy(r.current, c, 4);
         return WriteGlobalLock(180, r);
       }},
      {CommandCode::ReadPadTestCode, 5,
       [](const char* c) {
         CodeTextRecord r;
         std::memcpy(r.current, c, 5);
         return WritePadTestCode(182, r);
       }},
      {CommandCode::ReadPreAccessCode, 3,
       [](const char* c) {
         CodeTextRecord r;
         std::memcpy(r.current, c, 3);
         return WritePreAccessCode(188, r);
       }},
      {CommandCode::ReadUnlockCode, UnlockCodeLength,
       [](const char* c) {
         UnlockCodeRecord r;
         std::memcpy(r.current, c, UnlockCodeLength);
         return WriteUnlockCode(1057, r);
       }},
  };
  for (const auto& kind : kinds) {
    const CodeTextReply code = DecodeCodeTextReply(reply, length, kind.width);
    Require(code.width == kind.width);
    const Message again = AsReply(kind.write(code.chars.data()), kind.read);
    const CodeTextReply back = DecodeCodeTextReply(again.data(), again.length, kind.width);
    Require(back.text() == code.text());
  }
}

void PreAccessRangeRoundTrip(const std::uint8_t* reply, int length) {
  const PreAccessRangeReply range = DecodePreAccessRangeReply(reply, length);
  PreAccessRangeRecord record;
  std::memcpy(record.currentStart, range.start.data(), 3);
  std::memcpy(record.currentStop, range.stop.data(), 3);
  const Message again = AsReply(WritePreAccessRange(189, record), CommandCode::ReadPreAccessRange);
  const PreAccessRangeReply back = DecodePreAccessRangeReply(again.data(), again.length);
  Require(back.start == range.start && back.stop == range.stop);
}

// The checks of a reply against the requests it might answer.
void ReplyChecks(const std::uint8_t* reply, int length) {
  (void)DecodeVersionReply(reply, length);
  const ParameterNumber n = MessageWordAt(reply, length, 1);
  (void)ReadReplyAccepted(n, reply, length);
  (void)WriteReplyAccepted(n, reply, length);
  // The first bytes as a request, the rest as its reply.
  const int split = length > 0 ? reply[0] % (length + 1) : 0;
  (void)ReplyAnswers(reply, split, reply + split, length - split);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int length = static_cast<int>(std::min<std::size_t>(size, 4096));
  (void)MessageText(data, length);
  ReplyChecks(data, length);
  ValueRoundTrip(data, length);
  PortListRoundTrip(data, length);
  MacroRoundTrip(data, length);
  MessageMacroRoundTrip(data, length);
  MeterRoundTrip(data, length);
  AnalogAlarmRoundTrip(data, length);
  LogicAlarmRoundTrip(data, length);
  SetpointRoundTrip(data, length);
  DtmfMemoryRoundTrip(data, length);
  CodeTextRoundTrips(data, length);
  PreAccessRangeRoundTrip(data, length);
  return 0;
}
