// The parameter store: one in-memory copy of every controller parameter,
// addressed by its ParameterNumber, with the two change flags of every record
// from which the pending-change count is computed.
//
// A store is a set of fixed-size tables; nothing allocates. Every operation
// takes the store's lock, so the GUI thread and the comms worker may call it at
// the same time. Setters ignore numbers that are not of their kind; getters of
// the special kinds return an empty record for such numbers.
//
// How a store marks its records depends on two scopes a thread may hold open
// on it; both nest, and each affects only the stores made by the thread that
// holds it:
//   BaselineLoadScope: a category loaded from the data file. Its stores make
//     the value the record's baseline and clear EditedFlag.
//   TransferScope: a transfer with the controller. While one runs, a record
//     that another thread marks (a category saved during a download) is
//     flagged MarkedDuringTransferFlag, so that the end of the transfer does
//     not take its change flags away: the edit has not reached the controller
//     yet, or not in its last form.
//
// The tools work on the current session's store, ToolStore() (see
// protocol/Session.h); the free functions at the end of this file are its
// operations.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "model/ParameterNumbers.h"
#include "model/ParameterRecords.h"
#include "model/ThreadScopes.h"

namespace ostrin {

class ParameterStore {
 public:
  ParameterStore() = default;
  ParameterStore(const ParameterStore&) = delete;
  ParameterStore& operator=(const ParameterStore&) = delete;

  // Every record back to empty and clear; open scopes stay open.
  void Reset();
  // Every record (values and flags) becomes a copy of source's; open scopes stay open.
  void CopyRecordsFrom(const ParameterStore& source);

  void SetValue(ParameterNumber number, std::int32_t value);
  ParameterRecord GetValue(ParameterNumber number) const;

  void SetUnlockCode(ParameterNumber number, std::string_view text);  // first 8 characters
  UnlockCodeRecord GetUnlockCode(ParameterNumber number) const;

  // 180, 182, 188: copies the field's width of characters (shorter texts are NUL-padded).
  void SetCodeText(ParameterNumber number, std::string_view text);
  // 189: each text's first three characters as a number clamped to 0..255, stored as decimal text.
  // The normalised texts are handed back through the optional outputs.
  void SetCodeText(ParameterNumber number, std::string_view start, std::string_view stop,
                   std::string* normalisedStart = nullptr, std::string* normalisedStop = nullptr);
  CodeTextRecord GetCodeText(ParameterNumber number) const;
  PreAccessRangeRecord GetPreAccessRange() const;

  // p049..p056: stores the first min(count, capacity) codes; a negative count stores nothing.
  void SetPortList(ParameterNumber number, const CodeList& list);
  // The lists of the number's port (numbers outside the ports count as the nearest port).
  PortListBlock GetPortLists(ParameterNumber anyNumberOfPort) const;

  void SetMacro(ParameterNumber number, const MacroRecord& record);
  MacroRecord GetMacro(ParameterNumber number) const;

  void SetMessageMacro(ParameterNumber number, const MessageMacroRecord& record);
  MessageMacroRecord GetMessageMacro(ParameterNumber number) const;

  void SetMeter(ParameterNumber number, const MeterRecord& record);
  void SetAnalogAlarm(ParameterNumber number, const AnalogAlarmRecord& record);
  AnalogRecord GetAnalogRecord(ParameterNumber number) const;

  void SetLogicAlarm(ParameterNumber number, std::int32_t enabled, std::int32_t highToLowMacro,
                     std::int32_t lowToHighMacro);
  LogicAlarmRecord GetLogicAlarm(ParameterNumber number) const;

  void SetSetpoint(ParameterNumber number, const SetpointRecord& record);
  SetpointRecord GetSetpoint(ParameterNumber number) const;

  void SetDtmfMemory(ParameterNumber number, const DtmfMemoryRecord& record);
  DtmfMemoryRecord GetDtmfMemory(ParameterNumber number) const;

  void ClearEditedFlag(ParameterNumber number);
  void ClearAllEditedFlags();
  void ClearAllChangedFlags();
  int CountPending() const;
  // True when the record that stands for the number is pending. Numbers
  // without a record are never pending.
  bool IsPending(ParameterNumber number) const;

  // The end of a complete transfer: clears both change flags of every record
  // except those marked by another thread while the running transfer lasted.
  void ClearPendingAfterTransfer();

  // A category load on the calling thread, for the life of the object.
  class BaselineLoadScope {
   public:
    explicit BaselineLoadScope(ParameterStore& store);
    ~BaselineLoadScope();
    BaselineLoadScope(const BaselineLoadScope&) = delete;
    BaselineLoadScope& operator=(const BaselineLoadScope&) = delete;

   private:
    ParameterStore& store_;
    ThreadScopeEntry entry_;
  };

  // A transfer run by the calling thread, for the life of the object. The
  // outermost transfer scope of the store clears every MarkedDuringTransferFlag
  // when it opens and when it closes.
  class TransferScope {
   public:
    explicit TransferScope(ParameterStore& store);
    ~TransferScope();
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

   private:
    ParameterStore& store_;
    ThreadScopeEntry entry_;
  };

 private:
  struct PortLists {
    std::array<VoiceList, VoiceListsPerPort> voice{};
    std::array<CwList, CwListsPerPort> cw{};
  };

  struct Records {
    std::array<ParameterRecord, SimpleRecordCount> simple{};  // 0..192, then p000..p063 of each port
    std::array<CodeTextRecord, 3> codeTexts{};                // 180, 182, 188
    PreAccessRangeRecord preAccessRange{};
    std::array<UnlockCodeRecord, PortCount> unlock{};
    std::array<PortLists, PortCount> lists{};
    // The flags word of each list: port * 8 + list, the voice lists first.
    std::array<std::uint32_t, PortCount*(VoiceListsPerPort + CwListsPerPort)> listFlags{};
    std::array<MacroRecord, MacroCount> macros{};
    std::array<MessageMacroRecord, MessageMacroCount> messages{};
    std::array<MeterRecord, MeterFaceCount> meters{};
    std::array<AnalogAlarmRecord, AnalogAlarmCount> alarms{};
    std::array<LogicAlarmRecord, LogicAlarmCount> logicAlarms{};
    std::array<SetpointRecord, SetpointCount> setpoints{};
    std::array<DtmfMemoryRecord, DtmfMemoryCount> dtmfMemories{};
  };

  using Lock = std::lock_guard<std::mutex>;

  bool BaselineLoadHere() const { return baselineLoads_.HeldHere(); }
  // The store rule for a record whose compared fields differ (or not);
  // returns whether the store is a baseline load.
  bool ApplyStoreRule(std::uint32_t& flags, bool differs);
  void NoteMark(std::uint32_t& flags, bool marks);
  ParameterRecord* SimpleRecord(ParameterNumber number);
  void ClearTransferMarks();

  Records records_;
  mutable std::mutex mutex_;
  ThreadScopes baselineLoads_;
  ThreadScopes transfers_;
};

// --- The tool's store ---
// The current session's store: the data file, the dialogs and the transfers
// with the controller all work on it. The free functions below are its
// operations. Defined with the session (protocol/Session.cpp); stops the
// program when no session is current.
ParameterStore& ToolStore();

// A category load into the current session's store on the calling thread.
class BaselineLoadScope : public ParameterStore::BaselineLoadScope {
 public:
  BaselineLoadScope() : ParameterStore::BaselineLoadScope(ToolStore()) {}
};

// A transfer with the controller run by the calling thread on the current session's store.
class TransferScope : public ParameterStore::TransferScope {
 public:
  TransferScope() : ParameterStore::TransferScope(ToolStore()) {}
};

inline void ResetStore() { ToolStore().Reset(); }

inline void SetValue(ParameterNumber number, std::int32_t value) { ToolStore().SetValue(number, value); }
inline ParameterRecord GetValue(ParameterNumber number) { return ToolStore().GetValue(number); }

inline void SetUnlockCode(ParameterNumber number, std::string_view text) { ToolStore().SetUnlockCode(number, text); }
inline UnlockCodeRecord GetUnlockCode(ParameterNumber number) { return ToolStore().GetUnlockCode(number); }

inline void SetCodeText(ParameterNumber number, std::string_view text) { ToolStore().SetCodeText(number, text); }
inline void SetCodeText(ParameterNumber number, std::string_view start, std::string_view stop,
                        std::string* normalisedStart = nullptr, std::string* normalisedStop = nullptr) {
  ToolStore().SetCodeText(number, start, stop, normalisedStart, normalisedStop);
}
inline CodeTextRecord GetCodeText(ParameterNumber number) { return ToolStore().GetCodeText(number); }
inline PreAccessRangeRecord GetPreAccessRange() { return ToolStore().GetPreAccessRange(); }

inline void SetPortList(ParameterNumber number, const CodeList& list) { ToolStore().SetPortList(number, list); }
inline PortListBlock GetPortLists(ParameterNumber anyNumberOfPort) {
  return ToolStore().GetPortLists(anyNumberOfPort);
}

inline void SetMacro(ParameterNumber number, const MacroRecord& record) { ToolStore().SetMacro(number, record); }
inline MacroRecord GetMacro(ParameterNumber number) { return ToolStore().GetMacro(number); }

inline void SetMessageMacro(ParameterNumber number, const MessageMacroRecord& record) {
  ToolStore().SetMessageMacro(number, record);
}
inline MessageMacroRecord GetMessageMacro(ParameterNumber number) { return ToolStore().GetMessageMacro(number); }

inline void SetMeter(ParameterNumber number, const MeterRecord& record) { ToolStore().SetMeter(number, record); }
inline void SetAnalogAlarm(ParameterNumber number, const AnalogAlarmRecord& record) {
  ToolStore().SetAnalogAlarm(number, record);
}
inline AnalogRecord GetAnalogRecord(ParameterNumber number) { return ToolStore().GetAnalogRecord(number); }

inline void SetLogicAlarm(ParameterNumber number, std::int32_t enabled, std::int32_t highToLowMacro,
                          std::int32_t lowToHighMacro) {
  ToolStore().SetLogicAlarm(number, enabled, highToLowMacro, lowToHighMacro);
}
inline LogicAlarmRecord GetLogicAlarm(ParameterNumber number) { return ToolStore().GetLogicAlarm(number); }

inline void SetSetpoint(ParameterNumber number, const SetpointRecord& record) {
  ToolStore().SetSetpoint(number, record);
}
inline SetpointRecord GetSetpoint(ParameterNumber number) { return ToolStore().GetSetpoint(number); }

inline void SetDtmfMemory(ParameterNumber number, const DtmfMemoryRecord& record) {
  ToolStore().SetDtmfMemory(number, record);
}
inline DtmfMemoryRecord GetDtmfMemory(ParameterNumber number) { return ToolStore().GetDtmfMemory(number); }

inline void ClearEditedFlag(ParameterNumber number) { ToolStore().ClearEditedFlag(number); }
inline void ClearAllEditedFlags() { ToolStore().ClearAllEditedFlags(); }
inline void ClearAllChangedFlags() { ToolStore().ClearAllChangedFlags(); }
inline int CountPending() { return ToolStore().CountPending(); }
inline bool IsPending(ParameterNumber number) { return ToolStore().IsPending(number); }
inline void ClearPendingAfterTransfer() { ToolStore().ClearPendingAfterTransfer(); }

}  // namespace ostrin
