/*
 * Keeps every parameter record in one table set guarded by mutex_ and applies one store rule to
 * each write. A setter locks, finds the record of its kind for the number (a number without one is
 * ignored) and compares the incoming value with the current one. ApplyStoreRule then either raises
 * the change flags or, during a baseline load, clears EditedFlag so the caller copies the value
 * into the baseline too. While a TransferScope is open, NoteMark records differing writes in
 * MarkedDuringTransferFlag, and ClearPendingAfterTransfer leaves those records pending.
 * CountPending and IsPending read the flags of the record that stands for a number, so a simple
 * record lying under a special one is not counted.
 */
#include "model/ParameterStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace ostrin {
namespace {

// A fixed text field compared as a string of up to width characters.
bool fieldDiffers(const char* a, const char* b, int width) {
  // strncmp stops at the first NUL, so bytes after a terminator are not compared; copyField
  // zero-pads, so they are zero in the store's own fields anyway.
  return std::strncmp(a, b, static_cast<std::size_t>(width)) != 0;
}

// Copies exactly width characters of text into the field, NUL-padded.
void copyField(char* field, std::string_view text, int width) {
  // Zeroing first leaves a shorter text NUL-padded; a longer one is cut, so 9 characters into an
  // 8-character unlock code keep 8 with no terminator.
  std::memset(field, 0, static_cast<std::size_t>(width));
  std::memcpy(field, text.data(), std::min(text.size(), static_cast<std::size_t>(width)));
}

// The range normalisation: the first three characters as a decimal number in 0..255.
void normaliseRangeText(std::string_view text, char out[3]) {
  char buffer[4] = {};
  // Only three characters go into the four-byte buffer, whose last byte stays NUL for strtol:
  // "1234" reads as 123, "abc" as 0, "-5" as 0 after the clamp, "999" as 255.
  std::memcpy(buffer, text.data(), std::min<std::size_t>(text.size(), 3));
  long value = std::strtol(buffer, nullptr, 10);
  value = std::clamp(value, 0L, 255L);
  char digits[8] = {};
  std::snprintf(digits, sizeof digits, "%ld", value);
  copyField(out, digits, 3);
}

// Copies the first min(count, capacity) codes into the list; codes past the
// new count keep what they held. Returns whether the kept codes or the count
// differ from what the list held.
template <typename List>
bool copyList(List& list, const CodeList& source) {
  constexpr int capacity = static_cast<int>(std::tuple_size_v<decltype(list.codes)>);
  // A count over capacity keeps only capacity codes: 30 codes into a 22-code voice list keep 22.
  // SetPortList returns on a negative count before calling.
  const int kept = std::min(source.count, capacity);
  // A shorter count with the same leading codes still differs: a list of 5 codes cut to 3 differs
  // through the count alone.
  bool differs = list.count != kept;
  for (int i = 0; i < kept; ++i) {
    const auto index = static_cast<std::size_t>(i);
    differs = differs || list.codes[index] != source.codes[index];
    list.codes[index] = source.codes[index];
  }
  list.count = kept;
  return differs;
}

bool isPending(std::uint32_t flags) { return (flags & PendingMask) != 0; }

std::size_t at(int index) { return static_cast<std::size_t>(index); }

// The number whose simple record sits at the index.
ParameterNumber simpleNumber(int index) {
  // Inverse of SimpleIndex: index 200 is port index 7, so number 1007.
  if (index < GeneralRecordCount) return index;
  const int portIndex = index - GeneralRecordCount;
  return (portIndex / PortRecordCount + 1) * 1000 + portIndex % PortRecordCount;
}

// Whether the simple record at each index stands for its number (and is
// counted), rather than lying under a record of a special kind.
const std::array<bool, SimpleRecordCount>& simpleStandsForItself() {
  // Built once on first use as a function-local static. Of the 385 indices, 31 lie under a special
  // record: 180, 182, 188, 189 and, in each port, p049..p057.
  static const std::array<bool, SimpleRecordCount> table = [] {
    std::array<bool, SimpleRecordCount> stands{};
    for (int i = 0; i < SimpleRecordCount; ++i) {
      stands[at(i)] = LocateRecord(simpleNumber(i)).kind == RecordKind::Simple;
    }
    return stands;
  }();
  return table;
}

// The record of the table at the number's slot when the number is of that kind.
template <typename Record, std::size_t N>
Record* recordOf(std::array<Record, N>& table, ParameterNumber number, RecordKind kind) {
  const RecordSlot slot = LocateRecord(number);
  // A number of another kind yields nullptr, so the setters that use this ignore such a number.
  return slot.kind == kind ? &table[at(slot.index)] : nullptr;
}

// A copy of that record, or an empty record for a number of another kind.
template <typename Record, std::size_t N>
Record copyOf(const std::array<Record, N>& table, ParameterNumber number, RecordKind kind) {
  const RecordSlot slot = LocateRecord(number);
  return slot.kind == kind ? table[at(slot.index)] : Record{};
}

// Stores a whole record; the record's own flags stay the store's.
template <typename Record>
void replaceKeepingFlags(Record& stored, const Record& incoming) {
  // Keeps the flags that ApplyStoreRule has just set; the incoming record's flags word is dropped.
  const std::uint32_t flags = stored.flags;
  stored = incoming;
  stored.flags = flags;
}

// The flags word of the record that stands for the slot; nullptr for None.
// Records is the store's table set, const or not.
template <typename Records>
auto* flagsOf(Records& records, RecordSlot slot) {
  const std::size_t i = at(slot.index);
  using Word = std::conditional_t<std::is_const_v<Records>, const std::uint32_t, std::uint32_t>;
  // A typed null, so every return has the same pointer type and auto* deduces one type; a bare
  // nullptr literal would not deduce as a pointer.
  Word* none = nullptr;
  switch (slot.kind) {
    case RecordKind::None: return none;
    case RecordKind::Simple: return &records.simple[i].flags;
    case RecordKind::CodeText: return &records.codeTexts[i].flags;
    case RecordKind::PreAccessRange: return &records.preAccessRange.flags;
    case RecordKind::UnlockCode: return &records.unlock[i].flags;
    case RecordKind::PortList: return &records.listFlags[i];
    case RecordKind::Macro: return &records.macros[i].flags;
    case RecordKind::MessageMacro: return &records.messages[i].flags;
    case RecordKind::Meter: return &records.meters[i].flags;
    case RecordKind::AnalogAlarm: return &records.alarms[i].flags;
    case RecordKind::LogicAlarm: return &records.logicAlarms[i].flags;
    case RecordKind::Setpoint: return &records.setpoints[i].flags;
    case RecordKind::DtmfMemory: return &records.dtmfMemories[i].flags;
  }
  return none;
}

// Calls fn on the flags word of every record that is not a simple one.
template <typename Records, typename Fn>
void forEachSpecialFlagsWord(Records& records, Fn&& fn) {
  for (auto& r : records.codeTexts) fn(r.flags);
  fn(records.preAccessRange.flags);
  for (auto& r : records.unlock) fn(r.flags);
  for (auto& flags : records.listFlags) fn(flags);
  for (auto& r : records.macros) fn(r.flags);
  for (auto& r : records.messages) fn(r.flags);
  for (auto& r : records.meters) fn(r.flags);
  for (auto& r : records.alarms) fn(r.flags);
  for (auto& r : records.logicAlarms) fn(r.flags);
  for (auto& r : records.setpoints) fn(r.flags);
  for (auto& r : records.dtmfMemories) fn(r.flags);
}

// Calls fn on every flags word, the simple records under special kinds included.
template <typename Records, typename Fn>
void forEachFlagsWord(Records& records, Fn&& fn) {
  // Simple records under special kinds are included, so clearing a flag reaches them too;
  // CountPending instead filters the simple records itself and uses forEachSpecialFlagsWord for
  // the rest.
  for (auto& r : records.simple) fn(r.flags);
  forEachSpecialFlagsWord(records, fn);
}

}  // namespace

// --- The store rule ---

void ParameterStore::NoteMark(std::uint32_t& flags, bool marks) {
  // With no transfer open the mark bit is left alone. When transfers_.HeldHere() the bit is
  // cleared whatever the write. Otherwise a marking write sets it, so ClearPendingAfterTransfer
  // keeps that record pending.
  if (transfers_.Empty()) return;
  if (transfers_.HeldHere()) {
    flags &= ~MarkedDuringTransferFlag;
  } else if (marks) {
    flags |= MarkedDuringTransferFlag;
  }
}

bool ParameterStore::ApplyStoreRule(std::uint32_t& flags, bool differs) {
  // During a baseline load the value becomes the baseline: EditedFlag is cleared and ChangedFlag
  // is kept. Otherwise a differing value sets both flags and an equal one leaves them. The return
  // tells the caller to copy the value into the baseline.
  const bool baseline = BaselineLoadHere();
  if (baseline) {
    flags &= ~EditedFlag;
  } else if (differs) {
    flags |= ChangedFlag | EditedFlag;
  }
  // Only a differing write outside a baseline load counts as marking.
  NoteMark(flags, differs && !baseline);
  return baseline;
}

// Takes no lock: its callers already hold mutex_. Returns nullptr for a number without a simple
// index.
ParameterRecord* ParameterStore::SimpleRecord(ParameterNumber number) {
  const int index = SimpleIndex(number);
  return index < 0 ? nullptr : &records_.simple[at(index)];
}

// Called by the scopes with mutex_ held.
void ParameterStore::ClearTransferMarks() {
  forEachFlagsWord(records_, [](std::uint32_t& flags) { flags &= ~MarkedDuringTransferFlag; });
}

// --- Whole store ---

void ParameterStore::Reset() {
  const Lock lock(mutex_);
  // Every flag goes, the transfer marks included; baselineLoads_ and transfers_ are outside
  // records_ and stay as they are.
  records_ = Records{};
}

void ParameterStore::CopyRecordsFrom(const ParameterStore& source) {
  // Copying into itself would lock mutex_ twice; scoped_lock then takes both stores' mutexes
  // together without needing a fixed order between them.
  if (&source == this) return;
  const std::scoped_lock lock(mutex_, source.mutex_);
  records_ = source.records_;
}

// --- Records by kind ---

void ParameterStore::SetValue(ParameterNumber number, std::int32_t value) {
  const Lock lock(mutex_);
  ParameterRecord* r = SimpleRecord(number);
  if (!r) return;
  // Current 3, value 7 outside a load: both change flags are set and baseline stays 3. Inside a
  // load: EditedFlag is cleared and baseline becomes 7. current is written in both cases.
  if (ApplyStoreRule(r->flags, r->current != value)) r->baseline = value;
  r->current = value;
}

ParameterRecord ParameterStore::GetValue(ParameterNumber number) const {
  const Lock lock(mutex_);
  const int index = SimpleIndex(number);
  // An all-zero record for a number with no simple index.
  return index < 0 ? ParameterRecord{} : records_.simple[at(index)];
}

void ParameterStore::SetUnlockCode(ParameterNumber number, std::string_view text) {
  const Lock lock(mutex_);
  UnlockCodeRecord* r = recordOf(records_.unlock, number, RecordKind::UnlockCode);
  if (!r) return;
  char incoming[UnlockCodeLength];
  // The incoming field is built as the store holds it, zero-padded to 8, so the comparison and the
  // copies see the same bytes.
  copyField(incoming, text, UnlockCodeLength);
  if (ApplyStoreRule(r->flags, fieldDiffers(r->current, incoming, UnlockCodeLength))) {
    std::memcpy(r->baseline, incoming, UnlockCodeLength);
  }
  std::memcpy(r->current, incoming, UnlockCodeLength);
}

UnlockCodeRecord ParameterStore::GetUnlockCode(ParameterNumber number) const {
  const Lock lock(mutex_);
  return copyOf(records_.unlock, number, RecordKind::UnlockCode);
}

void ParameterStore::SetCodeText(ParameterNumber number, std::string_view text) {
  const Lock lock(mutex_);
  CodeTextRecord* r = recordOf(records_.codeTexts, number, RecordKind::CodeText);
  if (!r) return;
  // 180, 182 and 188 give widths 4, 5 and 3; the bytes past the width stay zero from the
  // initialiser and are copied too.
  const int width = CodeTextWidth(number);
  char incoming[sizeof r->current] = {};
  copyField(incoming, text, width);
  if (ApplyStoreRule(r->flags, fieldDiffers(r->current, incoming, width))) {
    std::memcpy(r->baseline, incoming, sizeof incoming);
  }
  std::memcpy(r->current, incoming, sizeof incoming);
}

void ParameterStore::SetCodeText(ParameterNumber number, std::string_view start, std::string_view stop,
                                 std::string* normalisedStart, std::string* normalisedStop) {
  // The range is normalised and reported before the lock is taken, since that work touches only
  // locals; a null output pointer is skipped.
  if (LocateRecord(number).kind != RecordKind::PreAccessRange) return;
  char newStart[3];
  char newStop[3];
  normaliseRangeText(start, newStart);
  normaliseRangeText(stop, newStop);
  if (normalisedStart) *normalisedStart = FieldText(newStart, 3);
  if (normalisedStop) *normalisedStop = FieldText(newStop, 3);
  const Lock lock(mutex_);
  PreAccessRangeRecord& r = records_.preAccessRange;
  const bool differs = fieldDiffers(r.currentStart, newStart, 3) || fieldDiffers(r.currentStop, newStop, 3);
  if (ApplyStoreRule(r.flags, differs)) {
    std::memcpy(r.baselineStart, newStart, 3);
    std::memcpy(r.baselineStop, newStop, 3);
  }
  std::memcpy(r.currentStart, newStart, 3);
  std::memcpy(r.currentStop, newStop, 3);
}

CodeTextRecord ParameterStore::GetCodeText(ParameterNumber number) const {
  const Lock lock(mutex_);
  return copyOf(records_.codeTexts, number, RecordKind::CodeText);
}

PreAccessRangeRecord ParameterStore::GetPreAccessRange() const {
  const Lock lock(mutex_);
  return records_.preAccessRange;
}

void ParameterStore::SetPortList(ParameterNumber number, const CodeList& list) {
  const RecordSlot slot = LocateRecord(number);
  // A negative count is ignored entirely, and the list keeps what it held.
  if (slot.kind != RecordKind::PortList || list.count < 0) return;
  constexpr int listsPerPort = VoiceListsPerPort + CwListsPerPort;
  const Lock lock(mutex_);
  // slot.index is port*8 + list, so 2055 gives slot 14: the lists of port 1 and index 6, the first
  // cw list. listFlags is indexed by slot.index itself.
  PortLists& lists = records_.lists[at(slot.index / listsPerPort)];
  const int index = slot.index % listsPerPort;
  const bool differs = index < VoiceListsPerPort ? copyList(lists.voice[at(index)], list)
                                                 : copyList(lists.cw[at(index - VoiceListsPerPort)], list);
  // Only the list's own flags word changes; the simple record under the number is untouched.
  ApplyStoreRule(records_.listFlags[at(slot.index)], differs);
}

PortListBlock ParameterStore::GetPortLists(ParameterNumber anyNumberOfPort) const {
  // Any number picks a port by its thousands, clamped to 1..3: 50 reads port 0, and 9000 reads
  // port 2.
  const int port = std::clamp(anyNumberOfPort / 1000, 1, PortCount) - 1;
  const Lock lock(mutex_);
  const PortLists& lists = records_.lists[at(port)];
  PortListBlock block;
  block.voice = lists.voice;
  block.cw = lists.cw;
  // The eight words of a port follow the slot order, voice lists first, so one pointer walks both
  // loops.
  const std::uint32_t* flags = &records_.listFlags[at(port * (VoiceListsPerPort + CwListsPerPort))];
  for (std::size_t i = 0; i < VoiceListsPerPort; ++i, ++flags) {
    block.voiceChanged[i] = (*flags & ChangedFlag) != 0 ? 1 : 0;
    block.voiceEdited[i] = (*flags & EditedFlag) != 0 ? 1 : 0;
    block.voiceMarks[i] = *flags & MarkedDuringTransferFlag;
  }
  for (std::size_t i = 0; i < CwListsPerPort; ++i, ++flags) {
    block.cwChanged[i] = (*flags & ChangedFlag) != 0 ? 1 : 0;
    block.cwEdited[i] = (*flags & EditedFlag) != 0 ? 1 : 0;
    block.cwMarks[i] = *flags & MarkedDuringTransferFlag;
  }
  return block;
}

void ParameterStore::SetMacro(ParameterNumber number, const MacroRecord& record) {
  const Lock lock(mutex_);
  MacroRecord* r = recordOf(records_.macros, number, RecordKind::Macro);
  if (!r) return;
  bool marks = false;
  // A macro has no baseline copy, so a load only clears EditedFlag and never marks.
  if (BaselineLoadHere()) {
    r->flags &= ~EditedFlag;
  } else {
    // A change of the DTMF code alone is an edit, not a change to send.
    const bool stepsDiffer = r->steps != record.steps;
    const bool codeDiffers = std::memcmp(r->dtmf, record.dtmf, MacroCodeLength) != 0;
    const bool attributesDiffer = MacroAttributes(*r) != MacroAttributes(record);
    if (stepsDiffer || attributesDiffer) r->flags |= ChangedFlag | EditedFlag;
    if (codeDiffers) r->flags |= EditedFlag;
    // Any of the three differing marks the record during a transfer.
    marks = stepsDiffer || attributesDiffer || codeDiffers;
  }
  NoteMark(r->flags, marks);
  r->steps = record.steps;
  std::memcpy(r->dtmf, record.dtmf, MacroCodeLength);
  // The pending bits and the transfer mark stay the store's; the attribute bits come from the
  // incoming record, and its other bits are dropped.
  r->flags = (r->flags & (PendingMask | MarkedDuringTransferFlag)) | (record.flags & MacroAttributesMask);
}

MacroRecord ParameterStore::GetMacro(ParameterNumber number) const {
  const Lock lock(mutex_);
  return copyOf(records_.macros, number, RecordKind::Macro);
}

void ParameterStore::SetMessageMacro(ParameterNumber number, const MessageMacroRecord& record) {
  const Lock lock(mutex_);
  MessageMacroRecord* r = recordOf(records_.messages, number, RecordKind::MessageMacro);
  if (!r) return;
  // The size is compared with the words: the controller is sent both, so an
  // edit that only adds or drops a ZERO word still has to reach it.
  ApplyStoreRule(r->flags, r->words != record.words || r->size != record.size);
  // No baseline is kept for a message macro, so only the flags record a load.
  r->words = record.words;
  r->size = record.size;
}

MessageMacroRecord ParameterStore::GetMessageMacro(ParameterNumber number) const {
  const Lock lock(mutex_);
  return copyOf(records_.messages, number, RecordKind::MessageMacro);
}

void ParameterStore::SetMeter(ParameterNumber number, const MeterRecord& record) {
  const Lock lock(mutex_);
  MeterRecord* r = recordOf(records_.meters, number, RecordKind::Meter);
  if (!r) return;
  const bool differs = r->type != record.type || r->actualLow != record.actualLow ||
                       r->actualHigh != record.actualHigh || r->meterLow != record.meterLow ||
                       r->meterHigh != record.meterHigh;
  ApplyStoreRule(r->flags, differs);
  replaceKeepingFlags(*r, record);
}

void ParameterStore::SetAnalogAlarm(ParameterNumber number, const AnalogAlarmRecord& record) {
  const Lock lock(mutex_);
  AnalogAlarmRecord* r = recordOf(records_.alarms, number, RecordKind::AnalogAlarm);
  if (!r) return;
  // The alarm number is stored without comparison: it is not sent.
  const bool differs = r->type != record.type || r->meter != record.meter || r->tripValue != record.tripValue ||
                       r->macro != record.macro;
  ApplyStoreRule(r->flags, differs);
  replaceKeepingFlags(*r, record);
}

AnalogRecord ParameterStore::GetAnalogRecord(ParameterNumber number) const {
  const Lock lock(mutex_);
  AnalogRecord result;
  // Only one of the two can match the number's kind, and the other stays an empty record: 355
  // fills meter and leaves alarm empty.
  result.meter = copyOf(records_.meters, number, RecordKind::Meter);
  result.alarm = copyOf(records_.alarms, number, RecordKind::AnalogAlarm);
  return result;
}

void ParameterStore::SetLogicAlarm(ParameterNumber number, std::int32_t enabled, std::int32_t highToLowMacro,
                                   std::int32_t lowToHighMacro) {
  const Lock lock(mutex_);
  LogicAlarmRecord* r = recordOf(records_.logicAlarms, number, RecordKind::LogicAlarm);
  if (!r) return;
  const bool differs =
      r->enabled != enabled || r->highToLowMacro != highToLowMacro || r->lowToHighMacro != lowToHighMacro;
  ApplyStoreRule(r->flags, differs);
  r->enabled = enabled;
  r->highToLowMacro = highToLowMacro;
  r->lowToHighMacro = lowToHighMacro;
}

LogicAlarmRecord ParameterStore::GetLogicAlarm(ParameterNumber number) const {
  const Lock lock(mutex_);
  return copyOf(records_.logicAlarms, number, RecordKind::LogicAlarm);
}

void ParameterStore::SetSetpoint(ParameterNumber number, const SetpointRecord& record) {
  const Lock lock(mutex_);
  SetpointRecord* r = recordOf(records_.setpoints, number, RecordKind::Setpoint);
  if (!r) return;
  const bool differs = r->enabled != record.enabled || r->dayOfWeek != record.dayOfWeek ||
                       r->monthOfYear != record.monthOfYear || r->hours != record.hours ||
                       r->minutes != record.minutes || r->macro != record.macro;
  ApplyStoreRule(r->flags, differs);
  replaceKeepingFlags(*r, record);
}

SetpointRecord ParameterStore::GetSetpoint(ParameterNumber number) const {
  const Lock lock(mutex_);
  return copyOf(records_.setpoints, number, RecordKind::Setpoint);
}

void ParameterStore::SetDtmfMemory(ParameterNumber number, const DtmfMemoryRecord& record) {
  const Lock lock(mutex_);
  DtmfMemoryRecord* r = recordOf(records_.dtmfMemories, number, RecordKind::DtmfMemory);
  if (!r) return;
  // The count is compared with the digits: the controller is sent both, so an
  // edit that only adds or drops a 0 digit still has to reach it.
  ApplyStoreRule(r->flags, r->digits != record.digits || r->count != record.count);
  r->digits = record.digits;
  r->count = record.count;
}

DtmfMemoryRecord ParameterStore::GetDtmfMemory(ParameterNumber number) const {
  const Lock lock(mutex_);
  return copyOf(records_.dtmfMemories, number, RecordKind::DtmfMemory);
}

// --- Change flags ---

void ParameterStore::ClearEditedFlag(ParameterNumber number) {
  const Lock lock(mutex_);
  const RecordSlot slot = LocateRecord(number);
  // Kind None yields nullptr, so an unmapped number changes nothing.
  if (std::uint32_t* flags = flagsOf(records_, slot)) *flags &= ~EditedFlag;
  // A port list's number clears the simple record under it as well.
  if (slot.kind == RecordKind::PortList) SimpleRecord(number)->flags &= ~EditedFlag;
}

void ParameterStore::ClearAllEditedFlags() {
  const Lock lock(mutex_);
  // Reaches the simple records under special kinds as well as every special record.
  forEachFlagsWord(records_, [](std::uint32_t& flags) { flags &= ~EditedFlag; });
}

void ParameterStore::ClearAllChangedFlags() {
  const Lock lock(mutex_);
  forEachFlagsWord(records_, [](std::uint32_t& flags) { flags &= ~ChangedFlag; });
}

void ParameterStore::ClearPendingAfterTransfer() {
  const Lock lock(mutex_);
  forEachFlagsWord(records_, [](std::uint32_t& flags) {
    // Records marked by a write from outside the transfer keep their pending bits. This has to run
    // before the last TransferScope closes, because closing clears every mark and this call would
    // then clear all pending bits.
    if ((flags & MarkedDuringTransferFlag) == 0) flags &= ~PendingMask;
  });
}

int ParameterStore::CountPending() const {
  const Lock lock(mutex_);
  int count = 0;
  // Of the simple records, only those that stand for their number count, so 180 counts once
  // through its code text and 1049 once through its list flags.
  const auto& stands = simpleStandsForItself();
  for (std::size_t i = 0; i < records_.simple.size(); ++i) {
    count += stands[i] && isPending(records_.simple[i].flags) ? 1 : 0;
  }
  forEachSpecialFlagsWord(records_, [&count](std::uint32_t flags) { count += isPending(flags) ? 1 : 0; });
  return count;
}

bool ParameterStore::IsPending(ParameterNumber number) const {
  const Lock lock(mutex_);
  // Reads the flags of the standing record: for 180 its code text's, not the simple record's.
  const std::uint32_t* flags = flagsOf(records_, LocateRecord(number));
  return flags != nullptr && isPending(*flags);
}

// --- Scopes ---

ParameterStore::BaselineLoadScope::BaselineLoadScope(ParameterStore& store) : store_(store) {
  const Lock lock(store_.mutex_);
  // Entering and leaving under mutex_ keeps the bookkeeping in step with the setters, which read
  // it while holding the same lock.
  store_.baselineLoads_.Enter(entry_);
}

ParameterStore::BaselineLoadScope::~BaselineLoadScope() {
  const Lock lock(store_.mutex_);
  store_.baselineLoads_.Leave(entry_);
}

ParameterStore::TransferScope::TransferScope(ParameterStore& store) : store_(store) {
  const Lock lock(store_.mutex_);
  // The first transfer to open starts with no marks and the last to close wipes them, so
  // overlapping transfers share one marking period.
  if (store_.transfers_.Empty()) store_.ClearTransferMarks();
  store_.transfers_.Enter(entry_);
}

ParameterStore::TransferScope::~TransferScope() {
  const Lock lock(store_.mutex_);
  store_.transfers_.Leave(entry_);
  if (store_.transfers_.Empty()) store_.ClearTransferMarks();
}

}  // namespace ostrin
