/*
 * Maps a parameter number to the record that stands for it. LocateRecord tries the four code-text
 * and range numbers first, because they also lie inside the general range 0..192. It then tries
 * the general records and the fixed runs in the runs table. Port numbers come last, and
 * locatePortNumber splits them into port lists, unlock codes and simple records.
 */
#include "model/ParameterNumbers.h"

#include <array>

namespace ostrin {
namespace {

// One run: numbers first..first+count-1 map to indices 0..count-1 of kind.
struct Table {
  RecordKind kind;
  ParameterNumber first;
  int count;
};

// The kinds that sit in one run of numbers of their own, above the general records.
constexpr std::array<Table, 7> runs{{
    {RecordKind::Macro, FirstMacro, MacroCount},
    {RecordKind::MessageMacro, FirstMessageMacro, MessageMacroCount},
    {RecordKind::Meter, FirstMeter, MeterFaceCount},
    {RecordKind::AnalogAlarm, FirstAnalogAlarm, AnalogAlarmCount},
    {RecordKind::LogicAlarm, FirstLogicAlarm, LogicAlarmCount},
    {RecordKind::Setpoint, FirstSetpoint, SetpointCount},
    {RecordKind::DtmfMemory, FirstDtmfMemory, DtmfMemoryCount},
}};

// The port (0..2) of a port number, or -1.
int portOf(ParameterNumber number) {
  const int port = number / 1000 - 1;
  return number >= 1000 && port < PortCount ? port : -1;
}

RecordSlot locatePortNumber(ParameterNumber number) {
  const int port = portOf(number);
  const int offset = number % 1000;
  // For example 4010 (port 3) or 1070 (offset 70) has no record and comes back as kind None.
  if (port < 0 || offset >= PortRecordCount) return {};
  if (offset >= PortListOffsetFirst && offset <= PortListOffsetLast) {
    // Index port*8 + list: 2050 is port 1, offset 50, so 1*8 + 1 = 9.
    return {RecordKind::PortList, port * (VoiceListsPerPort + CwListsPerPort) + offset - PortListOffsetFirst};
  }
  if (offset == UnlockCodeOffset) return {RecordKind::UnlockCode, port};
  return {RecordKind::Simple, SimpleIndex(number)};
}

}  // namespace

bool IsSimpleNumber(ParameterNumber number) { return SimpleIndex(number) >= 0; }

int CodeTextWidth(ParameterNumber number) {
  switch (number) {
    case GlobalLockNumber: return 4;
    case PadTestNumber: return 5;
    case PreAccessNumber: return 3;
    default: return 0;
  }
}

RecordSlot LocateRecord(ParameterNumber number) {
  switch (number) {
    case GlobalLockNumber: return {RecordKind::CodeText, 0};
    case PadTestNumber: return {RecordKind::CodeText, 1};
    case PreAccessNumber: return {RecordKind::CodeText, 2};
    case PreAccessRangeNumber: return {RecordKind::PreAccessRange, 0};
    default: break;
  }
  if (number >= 0 && number < GeneralRecordCount) return {RecordKind::Simple, number};
  for (const Table& run : runs) {
    if (number >= run.first && number < run.first + run.count) return {run.kind, number - run.first};
  }
  // Numbers 374..393 and 474..999 fall through to here, and portOf turns them into kind None.
  return locatePortNumber(number);
}

}  // namespace ostrin
