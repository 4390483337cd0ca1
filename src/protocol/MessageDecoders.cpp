/*
 * Turns reply frames from the controller into the record types of the parameter model. Each
 * decoder wraps the frame in Fields, whose reads go through MessageByte and MessageWordAt, so any
 * offset past the received length gives 0. A short reply therefore decodes with zeroed fields
 * instead of failing. Byte 0 is the reply code, and the offsets read here mirror those the write
 * builders in Messages.cpp fill. The analog alarm's one-based meter and macro are made zero-based
 * here.
 */
#include "protocol/MessageDecoders.h"

#include <cstdio>

#include "protocol/Messages.h"

namespace ostrin {
namespace {

// Reads the fields of one reply; bytes beyond its length read as 0.
class Fields {
 public:
  // Keeps only the pointer, so the frame must outlive the Fields object.
  Fields(const std::uint8_t* reply, int length) : reply_(reply), length_(length) {}
  std::int32_t Byte(int offset) const { return MessageByte(reply_, length_, offset); }
  std::int32_t Word(int offset) const { return MessageWordAt(reply_, length_, offset); }

 private:
  const std::uint8_t* reply_;
  int length_;
};

// For example, 7 becomes "007". A byte value never exceeds 255, so three digits and the terminator
// always fit in the 4-char buffer.
void formatRangeText(std::array<char, 4>& text, int value) {
  std::snprintf(text.data(), text.size(), "%03d", value);
}

}  // namespace

FirmwareVersion DecodeVersionReply(const std::uint8_t* reply, int length) {
  const Fields f(reply, length);
  return {f.Byte(1), f.Byte(2), f.Byte(3)};
}

std::uint16_t DecodeValueReply(const std::uint8_t* reply, int length) {
  // The value sits after the code and the 2-byte number, at bytes 3–4.
  return MessageWordAt(reply, length, 3);
}

CodeList DecodePortListReply(const std::uint8_t* reply, int length) {
  const Fields f(reply, length);
  CodeList list;
  list.count = f.Byte(3);
  // Every entry slot is read whatever the count says; slots past the reply's length become 0.
  for (int i = 0; i < PortListMessageEntries; ++i) list.codes[static_cast<std::size_t>(i)] = f.Byte(4 + i);
  return list;
}

MacroRecord DecodeMacroReply(const std::uint8_t* reply, int length) {
  const Fields f(reply, length);
  MacroRecord record;
  for (int i = 0; i < MacroStepCount; ++i) record.steps[static_cast<std::size_t>(i)] = f.Word(3 + 2 * i);
  // The first step word also carries the attribute bits. For example, 0xA005 gives step 5 and
  // attributes 0xA000, the reverse of what WriteMacro sends.
  const auto first = static_cast<std::uint32_t>(record.steps[0]);
  record.steps[0] = static_cast<std::int32_t>(first & StepBits);
  SetMacroAttributes(record, first & AllowedPortsBits);
  for (int i = 0; i < MacroCodeLength; ++i) record.dtmf[i] = static_cast<char>(f.Byte(33 + i));
  return record;
}

MessageMacroRecord DecodeMessageMacroReply(const std::uint8_t* reply, int length) {
  const Fields f(reply, length);
  MessageMacroRecord record;
  record.size = f.Word(3);
  for (int i = 0; i < MessageWordCapacity; ++i) record.words[static_cast<std::size_t>(i)] = f.Word(5 + 2 * i);
  return record;
}

MeterRecord DecodeMeterReply(const std::uint8_t* reply, int length) {
  const Fields f(reply, length);
  MeterRecord record;
  record.type = f.Byte(2);
  record.actualLow = f.Word(3);
  record.meterLow = f.Word(5);
  record.actualHigh = f.Word(7);
  record.meterHigh = f.Word(9);
  return record;
}

AnalogAlarmRecord DecodeAnalogAlarmReply(const std::uint8_t* reply, int length) {
  const Fields f(reply, length);
  AnalogAlarmRecord record;
  record.alarmNumber = f.Byte(1);
  // The wire numbers the meter and the macro from 1. Subtracting stores them zero-based, so a 0 on
  // the wire becomes -1.
  record.meter = f.Byte(2) - 1;
  record.type = f.Byte(3);
  record.tripValue = f.Word(4);
  record.macro = f.Word(6) - 1;
  return record;
}

LogicAlarmRecord DecodeLogicAlarmReply(const std::uint8_t* reply, int length) {
  const Fields f(reply, length);
  LogicAlarmRecord record;
  record.enabled = f.Byte(2);
  record.lowToHighMacro = f.Word(3);
  record.highToLowMacro = f.Word(5);
  return record;
}

CodeTextReply DecodeCodeTextReply(const std::uint8_t* reply, int length, int width) {
  const Fields f(reply, length);
  CodeTextReply code;
  // The width is clamped to 0..UnlockCodeLength, so the loop never runs past chars.
  code.width = width < 0 ? 0 : width > UnlockCodeLength ? UnlockCodeLength : width;
  for (int i = 0; i < code.width; ++i) code.chars[static_cast<std::size_t>(i)] = static_cast<char>(f.Byte(3 + i));
  return code;
}

PreAccessRangeReply DecodePreAccessRangeReply(const std::uint8_t* reply, int length) {
  const Fields f(reply, length);
  PreAccessRangeReply range;
  formatRangeText(range.start, f.Byte(3));
  formatRangeText(range.stop, f.Byte(4));
  return range;
}

SetpointRecord DecodeSetpointReply(const std::uint8_t* reply, int length) {
  const Fields f(reply, length);
  SetpointRecord record;
  record.dayOfWeek = f.Byte(3);
  record.monthOfYear = f.Byte(4);
  record.hours = f.Byte(5);
  record.minutes = f.Byte(6);
  record.macro = f.Byte(7);
  // The reply has no enabled byte; a setpoint counts as enabled when it names a nonzero macro.
  record.enabled = record.macro != 0 ? 1 : 0;
  return record;
}

DtmfMemoryRecord DecodeDtmfMemoryReply(const std::uint8_t* reply, int length) {
  const Fields f(reply, length);
  DtmfMemoryRecord record;
  for (int i = 0; i < DtmfDigitCapacity; ++i) record.digits[static_cast<std::size_t>(i)] = f.Byte(3 + i);
  // The count follows the digits at byte 13, where WriteDtmfMemory puts it.
  record.count = f.Byte(13);
  return record;
}

}  // namespace ostrin
