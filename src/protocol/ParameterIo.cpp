/*
 * Maps each parameter number to its kind and runs one read or write exchange for it. KindOfNumber
 * picks the kind, and kindTable, indexed by that kind, supplies several pieces: the read and write
 * command codes, how many bytes a read reply must hold, the builders of the read request and the
 * write message, and the function that decodes a read reply into the parameter store.
 * ReadParameterReply and WriteParameter log the request, run it through the caller's Exchange and
 * log the reply. They accept it only when it is long enough and ReplyCarriesNumber passes for the
 * command's reply code and the number. ReadParameter then stores an accepted reply through
 * StoreReadReply.
 */
#include "protocol/ParameterIo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>

#include "model/FrontEnd.h"
#include "protocol/MessageDecoders.h"
#include "protocol/MessageText.h"
#include "protocol/ReplyMatch.h"

namespace ostrin {
namespace {

// Receive buffer for one exchange. A read reply kept for storing is cut to MessageCapacity (48
// bytes), more than the 41 that the longest used reply needs.
constexpr int ReplyCapacity = 1024;
constexpr int WriteReplyLength = 3;  // the code and the number written

// What travels for one kind: its two commands, how much of a read reply is
// used, how its read request and write message are made and how a read reply
// is stored.
struct KindRow {
  CommandCode read;
  CommandCode write;
  // The number of bytes a read reply must have to be accepted; for port lists it is worked out
  // from the reply itself.
  int (*usedReplyLength)(const std::uint8_t* reply, int count);
  Message (*buildRead)(ParameterNumber n);
  // Fills message, or returns false when there is nothing to send.
  bool (*buildWrite)(ParameterNumber n, Message& message);
  // Decodes an accepted reply and writes it into the parameter store.
  void (*store)(ParameterNumber n, const std::uint8_t* reply, int count);
};

template <int Length>
int fixedLength(const std::uint8_t*, int) {
  return Length;
}

// The code, the number and the count take 4 bytes. For example, a count of 5 needs 9 bytes, and a
// count of 40 is capped at 22, which needs 26 bytes, the WritePortList length.
int portListLength(const std::uint8_t* reply, int count) {
  return 4 + std::min<int>(MessageByte(reply, count, 3), PortListMessageEntries);
}

bool valueWrite(ParameterNumber n, Message& m) {
  // The commit request carries the value 0 rather than a stored value.
  m = WriteValue(n, n == CommitNumber ? 0 : GetValue(n).current);
  return true;
}

bool portListWrite(ParameterNumber n, Message& m) {
  const PortListBlock block = GetPortLists(n);
  const std::span<const std::int32_t> codes = UsedPortListCodes(block, n);
  // When there are no used codes, no message is built, and WriteParameter returns 0 without
  // logging anything.
  if (codes.empty()) return false;
  m = WritePortList(n, codes);
  return true;
}

bool unlockWrite(ParameterNumber n, Message& m) {
  m = WriteUnlockCode(n, GetUnlockCode(n));
  return true;
}
bool dtmfWrite(ParameterNumber n, Message& m) {
  m = WriteDtmfMemory(n, GetDtmfMemory(n));
  return true;
}
bool setpointWrite(ParameterNumber n, Message& m) {
  m = WriteSetpoint(n, GetSetpoint(n));
  return true;
}
bool preAccessWrite(ParameterNumber n, Message& m) {
  m = WritePreAccessCode(n, GetCodeText(n));
  return true;
}
bool rangeWrite(ParameterNumber n, Message& m) {
  m = WritePreAccessRange(n, GetPreAccessRange());
  return true;
}
bool padTestWrite(ParameterNumber n, Message& m) {
  m = WritePadTestCode(n, GetCodeText(n));
  return true;
}
bool globalLockWrite(ParameterNumber n, Message& m) {
  m = WriteGlobalLock(n, GetCodeText(n));
  return true;
}
bool logicAlarmWrite(ParameterNumber n, Message& m) {
  m = WriteLogicAlarm(n, GetLogicAlarm(n));
  return true;
}
bool analogAlarmWrite(ParameterNumber n, Message& m) {
  // The analog record holds both halves: this row sends its alarm part, and meterWrite sends its
  // meter part.
  m = WriteAnalogAlarm(n, GetAnalogRecord(n).alarm);
  return true;
}
bool meterWrite(ParameterNumber n, Message& m) {
  m = WriteMeter(n, GetAnalogRecord(n).meter);
  return true;
}
bool messageMacroWrite(ParameterNumber n, Message& m) {
  m = WriteMessageMacro(n, GetMessageMacro(n));
  return true;
}
bool macroWrite(ParameterNumber n, Message& m) {
  m = WriteMacro(n, GetMacro(n));
  return true;
}

void storeValue(ParameterNumber n, const std::uint8_t* r, int c) { SetValue(n, DecodeValueReply(r, c)); }
void storePortList(ParameterNumber n, const std::uint8_t* r, int c) { SetPortList(n, DecodePortListReply(r, c)); }
void storeUnlock(ParameterNumber n, const std::uint8_t* r, int c) {
  SetUnlockCode(n, DecodeCodeTextReply(r, c, UnlockCodeLength).text());
}
void storeDtmf(ParameterNumber n, const std::uint8_t* r, int c) { SetDtmfMemory(n, DecodeDtmfMemoryReply(r, c)); }
void storeSetpoint(ParameterNumber n, const std::uint8_t* r, int c) { SetSetpoint(n, DecodeSetpointReply(r, c)); }
void storeCodeText(ParameterNumber n, const std::uint8_t* r, int c) {
  SetCodeText(n, DecodeCodeTextReply(r, c, CodeTextWidth(n)).text());
}
void storeRange(ParameterNumber n, const std::uint8_t* r, int c) {
  const PreAccessRangeReply range = DecodePreAccessRangeReply(r, c);
  SetCodeText(n, range.start.data(), range.stop.data());
}
void storeLogicAlarm(ParameterNumber n, const std::uint8_t* r, int c) {
  const LogicAlarmRecord alarm = DecodeLogicAlarmReply(r, c);
  SetLogicAlarm(n, alarm.enabled, alarm.highToLowMacro, alarm.lowToHighMacro);
}
void storeAnalogAlarm(ParameterNumber n, const std::uint8_t* r, int c) {
  SetAnalogAlarm(n, DecodeAnalogAlarmReply(r, c));
}
void storeMeter(ParameterNumber n, const std::uint8_t* r, int c) { SetMeter(n, DecodeMeterReply(r, c)); }
void storeMessageMacro(ParameterNumber n, const std::uint8_t* r, int c) {
  SetMessageMacro(n, DecodeMessageMacroReply(r, c));
}
void storeMacro(ParameterNumber n, const std::uint8_t* r, int c) { SetMacro(n, DecodeMacroReply(r, c)); }

using C = CommandCode;

// In the order of ParameterKind.
constexpr std::array<KindRow, 14> kindTable{{
    {C::ReadPortList, C::WritePortList, portListLength, ReadPortList, portListWrite, storePortList},
    {C::ReadUnlockCode, C::WriteUnlockCode, fixedLength<11>, ReadUnlockCode, unlockWrite, storeUnlock},
    {C::ReadValue, C::WriteValue, fixedLength<5>, ReadValue, valueWrite, storeValue},
    {C::ReadDtmfMemory, C::WriteDtmfMemory, fixedLength<14>, ReadDtmfMemory, dtmfWrite, storeDtmf},
    {C::ReadSetpoint, C::WriteSetpoint, fixedLength<8>, ReadSetpoint, setpointWrite, storeSetpoint},
    {C::ReadPreAccessCode, C::WritePreAccessCode, fixedLength<6>, ReadPreAccessCode, preAccessWrite,
     storeCodeText},
    {C::ReadPreAccessRange, C::WritePreAccessRange, fixedLength<5>, ReadPreAccessRange, rangeWrite,
     storeRange},
    {C::ReadPadTestCode, C::WritePadTestCode, fixedLength<8>, ReadPadTestCode, padTestWrite, storeCodeText},
    {C::ReadGlobalLock, C::WriteGlobalLock, fixedLength<7>, ReadGlobalLock, globalLockWrite, storeCodeText},
    {C::ReadLogicAlarm, C::WriteLogicAlarm, fixedLength<9>, ReadLogicAlarm, logicAlarmWrite, storeLogicAlarm},
    {C::ReadAnalogAlarm, C::WriteAnalogAlarm, fixedLength<10>, ReadAnalogAlarm, analogAlarmWrite,
     storeAnalogAlarm},
    {C::ReadMeter, C::WriteMeter, fixedLength<13>, ReadMeter, meterWrite, storeMeter},
    {C::ReadMessageMacro, C::WriteMessageMacro, fixedLength<23>, ReadMessageMacro, messageMacroWrite,
     storeMessageMacro},
    {C::ReadMacro, C::WriteMacro, fixedLength<41>, ReadMacro, macroWrite, storeMacro},
}};

// The table is indexed by the ParameterKind value, so kindTable's rows must stay in that enum's
// order. A row out of place would send the wrong commands and store with the wrong decoder.
const KindRow& rowOf(ParameterNumber n) { return kindTable[static_cast<std::size_t>(KindOfNumber(n))]; }

// For example, 2057 gives 57. Every number from 3000 up is taken relative to 3000.
int portRelative(ParameterNumber n) { return n < 2000 ? n - 1000 : n < 3000 ? n - 2000 : n - 3000; }

bool replyCarries(ParameterNumber n, std::uint8_t code, const std::uint8_t* reply, int count, int used) {
  // The length check comes first, so a reply that is too short is refused before its number is
  // looked at.
  return count >= used && ReplyCarriesNumber(code, n, reply, count);
}

void appendStatus(const std::string& text) { CurrentFrontEnd().AppendStatus(text); }

void appendReply(const std::uint8_t* reply, int count) { appendStatus(" Resp:[" + MessageText(reply, count) + "]"); }

std::string prefixText(const char* verb, ParameterNumber n, const Message& message) {
  char prefix[32];
  // For example, "Read Par1057:[". A prefix longer than 31 characters would be cut.
  std::snprintf(prefix, sizeof prefix, "%s Par%d:[", verb, n);
  return prefix + MessageText(message.data(), message.length) + "]";
}

// Runs the exchange and logs its outcome; true when a reply came and passed the check.
template <typename Check>
bool exchange(const Message& message, Exchange& transaction, std::uint8_t* reply, int& count,
              Check accepted) {
  // A missing reply and a refused reply both log " No Response"; the refused one follows the text
  // of the reply already logged.
  if (transaction.Transact(message.data(), message.length, reply, ReplyCapacity, count) != 1) {
    appendStatus(" No Response\r\n");
    return false;
  }
  appendReply(reply, count);
  if (!accepted(reply, count)) {
    appendStatus(" No Response\r\n");
    return false;
  }
  return true;
}

}  // namespace

// Below 1000, the range tests go from the highest first number down, so each ≥ test only sees
// numbers below the ranges already tried. The single-number kinds are tested before the lower
// ranges, so they win over any range that contains them.
ParameterKind KindOfNumber(ParameterNumber n) {
  using K = ParameterKind;
  // Numbers from 1000 up fall in per-port blocks, and only the offset within the block picks the
  // kind.
  if (n >= 1000) {
    const int relative = portRelative(n);
    if (relative >= PortListOffsetFirst && relative <= PortListOffsetLast) return K::PortList;
    return relative == UnlockCodeOffset ? K::UnlockCode : K::Value;
  }
  if (n >= FirstDtmfMemory) return K::DtmfMemory;
  if (n >= FirstSetpoint) return K::Setpoint;
  if (n == PreAccessNumber) return K::PreAccessCode;
  if (n == PreAccessRangeNumber) return K::PreAccessRange;
  if (n == PadTestNumber) return K::PadTestCode;
  if (n == GlobalLockNumber) return K::GlobalLock;
  if (n >= FirstLogicAlarm) return K::LogicAlarm;
  if (n >= FirstAnalogAlarm) return K::AnalogAlarm;
  if (n >= FirstMeter) return K::Meter;
  if (n >= FirstMessageMacro) return K::MessageMacro;
  if (n >= FirstMacro) return K::Macro;
  return K::Value;
}

CommandCode ReadCommandOf(ParameterKind kind) { return kindTable[static_cast<std::size_t>(kind)].read; }
CommandCode WriteCommandOf(ParameterKind kind) { return kindTable[static_cast<std::size_t>(kind)].write; }

bool HasParameterRecord(ParameterNumber n) {
  // Five logic alarm numbers and forty DTMF memory numbers have records.
  constexpr ParameterNumber lastLogicAlarm = FirstLogicAlarm + 4;
  constexpr ParameterNumber lastDtmfMemory = FirstDtmfMemory + 39;
  if (IsSimpleNumber(n)) return true;
  return (n >= FirstMacro && n <= lastLogicAlarm) || (n >= FirstSetpoint && n <= lastDtmfMemory);
}

Message BuildReadRequest(ParameterNumber n) { return rowOf(n).buildRead(n); }

bool BuildWriteMessage(ParameterNumber n, Message& message) { return rowOf(n).buildWrite(n, message); }

bool ReadReplyAccepted(ParameterNumber n, const std::uint8_t* reply, int count) {
  const KindRow& row = rowOf(n);
  // An empty reply gets used = 1, so the count check refuses it without calling the length
  // function.
  const int used = count >= 1 ? row.usedReplyLength(reply, count) : 1;
  return replyCarries(n, ReplyCode(row.read), reply, count, used);
}

bool WriteReplyAccepted(ParameterNumber n, const std::uint8_t* reply, int count) {
  return replyCarries(n, ReplyCode(rowOf(n).write), reply, count, WriteReplyLength);
}

int ReadParameterReply(ParameterNumber n, Exchange& transaction, Message& reply) {
  // A number without a record returns 0 before anything is logged or sent.
  if (!HasParameterRecord(n)) return 0;
  const Message request = BuildReadRequest(n);
  appendStatus(prefixText("Read", n, request));
  std::array<std::uint8_t, ReplyCapacity> received{};
  int count = 0;
  const auto accepted = [n](const std::uint8_t* r, int c) { return ReadReplyAccepted(n, r, c); };
  if (!exchange(request, transaction, received.data(), count, accepted)) return 0;
  // Only the first 48 bytes are kept; the caller can store them later with StoreReadReply.
  reply.length = std::min(count, MessageCapacity);
  std::copy_n(received.begin(), reply.length, reply.bytes.begin());
  // OK is logged only after the reply was accepted, closing the line that the request text
  // started.
  appendStatus(" OK\r\n");
  return 1;
}

void StoreReadReply(ParameterNumber n, const Message& reply) { rowOf(n).store(n, reply.data(), reply.length); }

int ReadParameter(ParameterNumber n, Exchange& transaction) {
  Message reply;
  // The store is written only after an accepted reply, so a failed read leaves it unchanged.
  if (ReadParameterReply(n, transaction, reply) != 1) return 0;
  StoreReadReply(n, reply);
  return 1;
}

int WriteParameter(ParameterNumber n, Exchange& transaction) {
  // The commit number is let through without the record check.
  if (n != CommitNumber && !HasParameterRecord(n)) return 0;
  Message message;
  // A kind with nothing to send, such as a port list with no used codes, returns 0 before any
  // logging.
  if (!BuildWriteMessage(n, message)) return 0;
  appendStatus(prefixText("Write", n, message));
  std::array<std::uint8_t, ReplyCapacity> reply{};
  int count = 0;
  const auto accepted = [n](const std::uint8_t* r, int c) { return WriteReplyAccepted(n, r, c); };
  if (!exchange(message, transaction, reply.data(), count, accepted)) return 0;
  appendStatus(" OK\r\n");
  return 1;
}

}  // namespace ostrin
