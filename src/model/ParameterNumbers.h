// The number map of the controller's parameters: which ParameterNumber names
// which record, how many records of each kind there are, and the one lookup
// from a number to the record that stands for it.
#pragma once

namespace ostrin {

using ParameterNumber = int;

// --- The number map ---
inline constexpr ParameterNumber FirstMacro = 193;          // macro m is 192 + m
inline constexpr ParameterNumber FirstMessageMacro = 283;   // message macro k is 282 + k
inline constexpr ParameterNumber FirstMeter = 353;
inline constexpr ParameterNumber FirstAnalogAlarm = 361;
inline constexpr ParameterNumber FirstLogicAlarm = 369;
inline constexpr ParameterNumber FirstSetpoint = 394;
inline constexpr ParameterNumber FirstDtmfMemory = 434;
inline constexpr ParameterNumber GlobalLockNumber = 180;
inline constexpr ParameterNumber PadTestNumber = 182;
inline constexpr ParameterNumber PreAccessNumber = 188;
inline constexpr ParameterNumber PreAccessRangeNumber = 189;
inline constexpr int PortListOffsetFirst = 49;  // p049..p056 are the port lists
inline constexpr int PortListOffsetLast = 56;
inline constexpr int UnlockCodeOffset = 57;

// --- The record counts ---
inline constexpr int GeneralRecordCount = 193;  // 0..192
inline constexpr int PortCount = 3;             // port k's numbers are k*1000 + p000..p063
inline constexpr int PortRecordCount = 64;
inline constexpr int SimpleRecordCount = GeneralRecordCount + PortCount * PortRecordCount;
inline constexpr int VoiceListsPerPort = 6;     // p049..p054
inline constexpr int CwListsPerPort = 2;        // p055, p056
inline constexpr int MacroCount = 90;
inline constexpr int MessageMacroCount = 70;
inline constexpr int MeterFaceCount = 8;
inline constexpr int AnalogAlarmCount = 8;
inline constexpr int LogicAlarmCount = 5;
inline constexpr int SetpointCount = 40;
inline constexpr int DtmfMemoryCount = 40;

// True for the numbers with a simple record: 0..192 and p000..p063.
bool IsSimpleNumber(ParameterNumber number);
// The width of a code text field: 4, 5 or 3 for 180, 182, 188; 0 otherwise.
int CodeTextWidth(ParameterNumber number);

// The kinds of record. A number of a special kind (a code text, the pre-access
// range, an unlock code, a port list) also has a simple record, which is not
// the one that stands for it.
enum class RecordKind {
  None,
  Simple,
  CodeText,
  PreAccessRange,
  UnlockCode,
  PortList,
  Macro,
  MessageMacro,
  Meter,
  AnalogAlarm,
  LogicAlarm,
  Setpoint,
  DtmfMemory,
};

// Where the record that stands for a number sits: its kind and its index in
// the table of that kind (a code text: 0, 1, 2 for 180, 182, 188; a port
// list: port * 8 + list, the voice lists first).
struct RecordSlot {
  RecordKind kind = RecordKind::None;
  int index = 0;
};

// The record that stands for the number; kind None for a number without one.
RecordSlot LocateRecord(ParameterNumber number);

// The index of the number's simple record (0..SimpleRecordCount-1), or -1.
// Inline: every SetValue and GetValue asks it.
inline int SimpleIndex(ParameterNumber number) {
  if (number >= 0 && number < GeneralRecordCount) return number;
  const int port = number / 1000 - 1;
  const int offset = number % 1000;
  if (number < 1000 || port >= PortCount || offset >= PortRecordCount) return -1;
  return GeneralRecordCount + port * PortRecordCount + offset;
}

}  // namespace ostrin
