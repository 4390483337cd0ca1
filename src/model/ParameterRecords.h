// The records of the parameter store: one kind of record per kind of
// parameter, each with its flags word (the two change flags from which the
// pending-change count is computed), and the bits of that word.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/ParameterNumbers.h"

namespace ostrin {

// Bits of every record's flags word.
inline constexpr std::uint32_t ChangedFlag = 1u;  // changed since the last complete transfer
inline constexpr std::uint32_t EditedFlag = 2u;   // changed since loaded from file or cancelled
inline constexpr std::uint32_t PendingMask = ChangedFlag | EditedFlag;
inline constexpr int MacroAttributesShift = 2;     // bits 2..17 of a macro's flags word
inline constexpr std::uint32_t MacroAttributesMask = 0xFFFFu << MacroAttributesShift;
// Set only while a transfer runs: the record was marked by another thread
// since the transfer began (an operator's edit saved during a download).
inline constexpr std::uint32_t MarkedDuringTransferFlag = 1u << 18;

inline constexpr int VoiceListCapacity = 22;
inline constexpr int CwListCapacity = 15;
inline constexpr int MacroStepCount = 15;
inline constexpr int MacroCodeLength = 8;
inline constexpr int MessageWordCapacity = 9;
inline constexpr int DtmfDigitCapacity = 10;
inline constexpr int UnlockCodeLength = 8;

// A count followed by that many codes. The capacity is the largest count a
// controller reply can carry; the store keeps only its own lists' capacity.
struct CodeList {
  static constexpr int Capacity = 256;
  std::int32_t count = 0;
  std::array<std::int32_t, Capacity> codes{};
};

struct ParameterRecord {
  std::uint32_t flags = 0;
  std::int32_t baseline = 0;
  std::int32_t current = 0;
};

struct UnlockCodeRecord {
  std::uint32_t flags = 0;
  char current[UnlockCodeLength] = {};  // no terminator when 8 characters long
  char baseline[UnlockCodeLength] = {};
};

// 180 (4 characters), 182 (5) and 188 (3, no terminator); CodeTextWidth gives the width.
struct CodeTextRecord {
  std::uint32_t flags = 0;
  char current[6] = {};
  char baseline[6] = {};
};

struct PreAccessRangeRecord {  // 189
  std::uint32_t flags = 0;
  char currentStart[3] = {};
  char currentStop[3] = {};
  char baselineStart[3] = {};
  char baselineStop[3] = {};
};

template <int Capacity>
struct FixedCodeList {
  std::int32_t count = 0;
  std::array<std::int32_t, Capacity> codes{};
};
using VoiceList = FixedCodeList<VoiceListCapacity>;
using CwList = FixedCodeList<CwListCapacity>;

struct PortListBlock {
  std::array<std::int32_t, VoiceListsPerPort> voiceChanged{};
  std::array<std::int32_t, VoiceListsPerPort> voiceEdited{};
  std::array<std::int32_t, CwListsPerPort> cwChanged{};
  std::array<std::int32_t, CwListsPerPort> cwEdited{};
  std::array<std::uint32_t, VoiceListsPerPort> voiceMarks{};  // MarkedDuringTransferFlag of each list
  std::array<std::uint32_t, CwListsPerPort> cwMarks{};
  std::array<VoiceList, VoiceListsPerPort> voice{};  // p049..p054
  std::array<CwList, CwListsPerPort> cw{};           // p055, p056
};

struct MacroRecord {
  std::uint32_t flags = 0;  // with MacroAttributes in bits 2..17
  std::array<std::int32_t, MacroStepCount> steps{};
  char dtmf[MacroCodeLength] = {};  // NUL-terminated when shorter than 8
};

struct MessageMacroRecord {
  std::uint32_t flags = 0;
  std::array<std::int32_t, MessageWordCapacity> words{};
  std::int32_t size = 0;
};

struct MeterRecord {
  std::uint32_t flags = 0;
  std::int32_t type = 0;
  std::int32_t actualLow = 0;
  std::int32_t actualHigh = 0;
  std::int32_t meterLow = 0;
  std::int32_t meterHigh = 0;
};

struct AnalogAlarmRecord {
  std::uint32_t flags = 0;
  std::int32_t alarmNumber = 0;
  std::int32_t type = 0;
  std::int32_t meter = 0;
  std::int32_t tripValue = 0;
  std::int32_t macro = 0;
};

// 353..360 are meter faces and 361..368 analog alarms; GetAnalogRecord returns either.
struct AnalogRecord {
  MeterRecord meter;
  AnalogAlarmRecord alarm;
};

struct LogicAlarmRecord {
  std::uint32_t flags = 0;
  std::int32_t enabled = 0;
  std::int32_t highToLowMacro = 0;
  std::int32_t lowToHighMacro = 0;
};

struct SetpointRecord {
  std::uint32_t flags = 0;
  std::int32_t enabled = 0;
  std::int32_t dayOfWeek = 0;
  std::int32_t monthOfYear = 0;
  std::int32_t hours = 0;
  std::int32_t minutes = 0;
  std::int32_t macro = 0;
};

struct DtmfMemoryRecord {
  std::uint32_t flags = 0;
  std::array<std::int32_t, DtmfDigitCapacity> digits{};
  std::int32_t count = 0;
};

inline std::uint32_t MacroAttributes(const MacroRecord& r) {
  return (r.flags & MacroAttributesMask) >> MacroAttributesShift;
}
inline void SetMacroAttributes(MacroRecord& r, std::uint32_t attributes) {
  r.flags = (r.flags & ~MacroAttributesMask) | ((attributes & 0xFFFFu) << MacroAttributesShift);
}

// The text of a fixed field: its characters up to the first NUL, at most width.
std::string FieldText(const char* field, int width);
// The codes that the list of a port-list number (p049..p056 of any port)
// holds in the block: its count's worth, within the list's capacity.
std::span<const std::int32_t> UsedPortListCodes(const PortListBlock& block, ParameterNumber number);

}  // namespace ostrin
