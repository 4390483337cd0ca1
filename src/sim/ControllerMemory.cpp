/*
 * Simulates the controller's side of the command set over a parameter store of its own. Answer
 * checks each request against a table of command codes, exact lengths and the parameter numbers
 * each message serves, then hands it to Respond. Respond handles the six commands that carry no
 * number, counts commits, applies writes to the memory and builds read replies by encoding the
 * stored record with the matching write message and swapping in the reply code. Reads and writes
 * therefore share one layout per message kind, and a factory copy kept beside the memory is what
 * DefaultAll restores.
 */
#include "sim/ControllerMemory.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "editors/DataFile.h"
#include "datafile/DataFileName.h"

namespace ostrin::sim {
namespace {

using C = CommandCode;

// The offset within a port's block of a thousand numbers, e.g. 2150 gives 150.
int portRelative(ParameterNumber n) { return n % 1000; }
// Numbers 1000 through 3999 belong to the ports, three blocks of a thousand.
bool isPortNumber(ParameterNumber n) { return n >= 1000 && n < 4000; }

bool servesValue(ParameterNumber n) {
  // Within a port block, only offsets below the first port list or above the unlock code are plain
  // values; the offsets between go to the port-list and unlock-code messages.
  if (isPortNumber(n)) return portRelative(n) < PortListOffsetFirst || portRelative(n) > UnlockCodeOffset;
  const bool special = n == GlobalLockNumber || n == PadTestNumber || n == PreAccessNumber ||
                       n == PreAccessRangeNumber;
  // Outside the ports, values run from 0 up to but not including the first macro, less the numbers
  // that have messages of their own in the table below.
  return n >= 0 && n < FirstMacro && !special;
}
// Only WriteValue also accepts the commit number, which Respond counts instead of storing.
bool servesValueOrCommit(ParameterNumber n) { return n == CommitNumber || servesValue(n); }
bool servesPortList(ParameterNumber n) {
  return isPortNumber(n) && portRelative(n) >= PortListOffsetFirst && portRelative(n) <= PortListOffsetLast;
}
bool servesUnlockCode(ParameterNumber n) { return isPortNumber(n) && portRelative(n) == UnlockCodeOffset; }
// Both bounds are inclusive: servesRange<193, 282> takes the 90 numbers 193 through 282.
template <ParameterNumber First, ParameterNumber Last>
bool servesRange(ParameterNumber n) {
  return n >= First && n <= Last;
}

// One command's request: its code, the exact length Answer insists on, and the test of the number
// it carries.
struct RequestSpec {
  CommandCode code;
  int length;
  bool (*serves)(ParameterNumber);  // nullptr: the request carries no number
};

// Answer looks requests up here by their code byte; a code not listed gets no reply.
constexpr std::array<RequestSpec, 34> requestSpecs{{
    {C::QueryVersion, 1, nullptr},
    {C::ReadValue, 5, servesValue},
    {C::WriteValue, 5, servesValueOrCommit},
    {C::RestartController, 1, nullptr},
    {C::SetTime, 4, nullptr},
    {C::SetDate, 5, nullptr},
    {C::ReadPortList, 5, servesPortList},
    {C::WritePortList, 26, servesPortList},
    {C::ReadMacro, 5, servesRange<193, 282>},
    {C::WriteMacro, 41, servesRange<193, 282>},
    {C::ReadMessageMacro, 5, servesRange<283, 352>},
    {C::WriteMessageMacro, 23, servesRange<283, 352>},
    {C::ReadMeter, 13, servesRange<353, 360>},
    {C::WriteMeter, 13, servesRange<353, 360>},
    {C::ReadAnalogAlarm, 10, servesRange<361, 368>},
    {C::WriteAnalogAlarm, 10, servesRange<361, 368>},
    {C::ReadLogicAlarm, 9, servesRange<369, 393>},
    {C::WriteLogicAlarm, 9, servesRange<369, 393>},
    {C::ReadGlobalLock, 8, servesRange<GlobalLockNumber, GlobalLockNumber>},
    {C::WriteGlobalLock, 8, servesRange<GlobalLockNumber, GlobalLockNumber>},
    {C::ReadUnlockCode, 12, servesUnlockCode},
    {C::WriteUnlockCode, 12, servesUnlockCode},
    {C::ReadPadTestCode, 9, servesRange<PadTestNumber, PadTestNumber>},
    {C::WritePadTestCode, 9, servesRange<PadTestNumber, PadTestNumber>},
    {C::DefaultAll, 1, nullptr},
    {C::EraseAll, 1, nullptr},
    {C::ReadPreAccessCode, 6, servesRange<PreAccessNumber, PreAccessNumber>},
    {C::WritePreAccessCode, 6, servesRange<PreAccessNumber, PreAccessNumber>},
    {C::ReadPreAccessRange, 5, servesRange<PreAccessRangeNumber, PreAccessRangeNumber>},
    {C::WritePreAccessRange, 5, servesRange<PreAccessRangeNumber, PreAccessRangeNumber>},
    {C::ReadSetpoint, 8, servesRange<394, 433>},
    {C::WriteSetpoint, 8, servesRange<394, 433>},
    {C::ReadDtmfMemory, 14, servesRange<434, 999>},
    {C::WriteDtmfMemory, 14, servesRange<434, 999>},
}};

// Linear search by code byte; nullptr when no entry has it.
const RequestSpec* specOf(std::uint8_t code) {
  const auto found = std::find_if(requestSpecs.begin(), requestSpecs.end(),
                                  [code](const RequestSpec& spec) { return CodeByte(spec.code) == code; });
  return found == requestSpecs.end() ? nullptr : &*found;
}

// A reply laid out like the request's write message, with the reply code.
Message asReply(Message layout, CommandCode request) {
  layout.bytes[0] = ReplyCode(request);
  return layout;
}

// A one-byte acknowledgement holding only the reply code.
Message codeOnly(CommandCode request) {
  Message reply;
  reply.bytes[0] = ReplyCode(request);
  reply.length = 1;
  return reply;
}

// A write reply: the reply code and the number written, then the rest of the
// request echoed where the number sits in bytes 1-2.
Message writeReply(CommandCode request, const std::uint8_t* bytes, int length, ParameterNumber n) {
  Message reply;
  // With the number at offset 1 the whole request is echoed and its code and number then
  // overwritten; otherwise the reply is just the three bytes of code and number.
  if (NumberOffset(CodeByte(request)) == 1) {
    std::copy(bytes, bytes + length, reply.bytes.begin());
    reply.length = length;
  } else {
    reply.length = 3;
  }
  reply.bytes[0] = ReplyCode(request);
  // Little-endian: n = 300 gives byte 1 = 0x2C and byte 2 = 0x01.
  reply.bytes[1] = static_cast<std::uint8_t>(n & 0xFF);
  reply.bytes[2] = static_cast<std::uint8_t>(n >> 8);
  return reply;
}

Message readReply(const ParameterStore& memory, CommandCode code, ParameterNumber n) {
  switch (code) {
    // Reads reuse the write encoders so a read reply has the write message's layout; the value is
    // cut to its low 16 bits.
    case C::ReadValue: return asReply(WriteValue(n, memory.GetValue(n).current & 0xFFFF), code);
    case C::ReadPortList: {
      const PortListBlock block = memory.GetPortLists(n);
      return asReply(WritePortList(n, UsedPortListCodes(block, n)), code);
    }
    case C::ReadMacro: return asReply(WriteMacro(n, memory.GetMacro(n)), code);
    case C::ReadMessageMacro: return asReply(WriteMessageMacro(n, memory.GetMessageMacro(n)), code);
    case C::ReadMeter: return asReply(WriteMeter(n, memory.GetAnalogRecord(n).meter), code);
    case C::ReadAnalogAlarm: {
      Message reply = asReply(WriteAnalogAlarm(n, memory.GetAnalogRecord(n).alarm), code);
      // Byte 1 carries the alarm's index counted from 1, the first analog alarm number giving 1,
      // the same index applyWrite derives for alarmNumber.
      reply.bytes[1] = static_cast<std::uint8_t>(n - FirstAnalogAlarm + 1);
      return reply;
    }
    case C::ReadLogicAlarm: return asReply(WriteLogicAlarm(n, memory.GetLogicAlarm(n)), code);
    case C::ReadGlobalLock: return asReply(WriteGlobalLock(n, memory.GetCodeText(n)), code);
    case C::ReadUnlockCode: return asReply(WriteUnlockCode(n, memory.GetUnlockCode(n)), code);
    case C::ReadPadTestCode: return asReply(WritePadTestCode(n, memory.GetCodeText(n)), code);
    case C::ReadPreAccessCode: return asReply(WritePreAccessCode(n, memory.GetCodeText(n)), code);
    case C::ReadPreAccessRange: return asReply(WritePreAccessRange(n, memory.GetPreAccessRange()), code);
    case C::ReadSetpoint: return asReply(WriteSetpoint(n, memory.GetSetpoint(n)), code);
    case C::ReadDtmfMemory: return asReply(WriteDtmfMemory(n, memory.GetDtmfMemory(n)), code);
    // Not reached for a read code of the table; the empty message is the same as no reply.
    default: return {};
  }
}

// Applies a write to the memory; false for a request that is not a parameter write.
bool applyWrite(ParameterStore& memory, CommandCode code, ParameterNumber n, const std::uint8_t* r, int length) {
  switch (code) {
    // The value is the word at offset 3 of the request.
    case C::WriteValue: memory.SetValue(n, MessageWordAt(r, length, 3)); return true;
    case C::WritePortList: {
      CodeList list = DecodePortListReply(r, length);
      // Caps the decoded entries at what one port-list message holds.
      list.count = std::min(list.count, PortListMessageEntries);
      memory.SetPortList(n, list);
      return true;
    }
    case C::WriteMacro: memory.SetMacro(n, DecodeMacroReply(r, length)); return true;
    case C::WriteMessageMacro: memory.SetMessageMacro(n, DecodeMessageMacroReply(r, length)); return true;
    case C::WriteMeter: memory.SetMeter(n, DecodeMeterReply(r, length)); return true;
    case C::WriteAnalogAlarm: {
      AnalogAlarmRecord alarm = DecodeAnalogAlarmReply(r, length);
      // The alarm number comes from n, not from the message's own bytes.
      alarm.alarmNumber = n - FirstAnalogAlarm + 1;
      memory.SetAnalogAlarm(n, alarm);
      return true;
    }
    case C::WriteLogicAlarm: {
      const LogicAlarmRecord alarm = DecodeLogicAlarmReply(r, length);
      memory.SetLogicAlarm(n, alarm.enabled, alarm.highToLowMacro, alarm.lowToHighMacro);
      return true;
    }
    case C::WriteGlobalLock:
    case C::WritePadTestCode:
    case C::WritePreAccessCode:
      // These three share one setter; the text's width follows from the number, while the unlock
      // code below has a fixed length.
      memory.SetCodeText(n, DecodeCodeTextReply(r, length, CodeTextWidth(n)).text());
      return true;
    case C::WriteUnlockCode:
      memory.SetUnlockCode(n, DecodeCodeTextReply(r, length, UnlockCodeLength).text());
      return true;
    case C::WritePreAccessRange: {
      const PreAccessRangeReply range = DecodePreAccessRangeReply(r, length);
      // The pre-access range is stored under its one number as a start and a stop text.
      memory.SetCodeText(n, range.start.data(), range.stop.data());
      return true;
    }
    case C::WriteSetpoint: memory.SetSetpoint(n, DecodeSetpointReply(r, length)); return true;
    case C::WriteDtmfMemory: memory.SetDtmfMemory(n, DecodeDtmfMemoryReply(r, length)); return true;
    default: return false;
  }
}

}  // namespace

// The loaders fill the current session's store, so the copy into into has to come after them.
void LoadFactoryDefaults(ParameterStore& into) {
  SetCurrentDataFileName(std::string(NotYetDefined));
  ResetStore();
  LoadAllCategories();
  into.CopyRecordsFrom(ToolStore());
}

ControllerMemory::ControllerMemory(FirmwareVersion firmware, const ParameterStore& factory) : firmware_(firmware) {
  // factory_ keeps the copy that DefaultAll restores; memory_ starts out equal to it.
  factory_.CopyRecordsFrom(factory);
  memory_.CopyRecordsFrom(factory);
}

ControllerMemory::ControllerMemory(FirmwareVersion firmware) : firmware_(firmware) {}

Message ControllerMemory::Answer(const std::uint8_t* request, int length) {
  // An empty request, like every rejected one, gets the empty message.
  if (length < 1) return {};
  const RequestSpec* spec = specOf(request[0]);
  // The length must match exactly; a short or padded request is ignored.
  if (!spec || length != spec->length) return {};
  const CommandCode code = spec->code;
  // Commands without a number go to Respond with n = 0.
  if (!spec->serves) return Respond(code, 0, request, length);
  // Where the number sits depends on the code byte.
  const ParameterNumber n = MessageWordAt(request, length, NumberOffset(request[0]));
  if (!spec->serves(n)) return {};
  if (code == C::ReadUnlockCode || code == C::WriteUnlockCode) {
    // Byte 11 must give the port index of the number's block: 1000-1999 needs 0, 2000-2999 needs
    // 1, 3000-3999 needs 2.
    if (request[11] != n / 1000 - 1) return {};
  }
  return Respond(code, n, request, length);
}

Message ControllerMemory::Respond(CommandCode code, ParameterNumber n, const std::uint8_t* request,
                                      int length) {
  switch (code) {
    case C::QueryVersion: {
      Message reply = codeOnly(code);
      // QueryVersion replies with four bytes: the code, then major, minor and patch.
      reply.bytes[1] = static_cast<std::uint8_t>(firmware_.major);
      reply.bytes[2] = static_cast<std::uint8_t>(firmware_.minor);
      reply.bytes[3] = static_cast<std::uint8_t>(firmware_.patch);
      reply.length = 4;
      return reply;
    }
    // Acknowledged without changing the memory.
    case C::RestartController:
    case C::SetTime:
    case C::SetDate:
      return codeOnly(code);
    case C::DefaultAll:
      memory_.CopyRecordsFrom(factory_);
      return codeOnly(code);
    case C::EraseAll:
      memory_.Reset();
      return codeOnly(code);
    default:
      break;
  }
  // Checked before applyWrite so the commit number is counted and acknowledged but never stored.
  if (code == C::WriteValue && n == CommitNumber) {
    ++commits_;
    return writeReply(code, request, length, n);
  }
  // What is not a write is by now a read of a table code, answered from memory.
  if (applyWrite(memory_, code, n, request, length)) return writeReply(code, request, length, n);
  return readReply(memory_, code, n);
}

}  // namespace ostrin::sim
