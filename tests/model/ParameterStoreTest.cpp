#include "model/ParameterStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <thread>

namespace ostrin {
namespace {

class ParameterStoreTest : public ::testing::Test {
 protected:
  ParameterStore store;
};

std::uint32_t pendingBits(std::uint32_t flags) { return flags & PendingMask; }

TEST_F(ParameterStoreTest, StartsClearAndEmpty) {
  EXPECT_EQ(store.CountPending(), 0);
  EXPECT_EQ(store.GetValue(1063).current, 0);
  EXPECT_EQ(store.GetMacro(282).steps[0], 0);
  EXPECT_EQ(store.GetPortLists(3049).voice[5].count, 0);
}

// The store rule on a simple record, step by step.
TEST_F(ParameterStoreTest, StoreRuleOnSimpleRecord) {
  struct Step {
    int baseline;
    int value;
    std::uint32_t flagsAfter;
  };
  const Step steps[] = {
      {0, 0, 0},                          // equal value: stays clear
      {0, 6, ChangedFlag | EditedFlag},   // different: both flags
      {0, 5, ChangedFlag | EditedFlag},   // stays pending
      {1, 7, ChangedFlag},                // baseline load: EditedFlag cleared
      {1, 7, ChangedFlag},
      {0, 7, ChangedFlag},                // equal to the loaded value: unchanged
      {0, 8, ChangedFlag | EditedFlag},
  };
  for (const Step& step : steps) {
    std::optional<ParameterStore::BaselineLoadScope> baseline;
    if (step.baseline) baseline.emplace(store);
    store.SetValue(12, step.value);
    const ParameterRecord r = store.GetValue(12);
    EXPECT_EQ(r.current, step.value);
    EXPECT_EQ(pendingBits(r.flags), step.flagsAfter) << "value " << step.value;
  }
  EXPECT_EQ(store.GetValue(12).baseline, 7);
  EXPECT_EQ(store.CountPending(), 1);
}

TEST_F(ParameterStoreTest, OnlyClearAllPairMakesARecordNotPending) {
  store.SetValue(2019, 6);
  store.ClearEditedFlag(2019);
  EXPECT_EQ(pendingBits(store.GetValue(2019).flags), ChangedFlag);
  EXPECT_EQ(store.CountPending(), 1);
  store.ClearAllEditedFlags();
  store.ClearAllChangedFlags();
  EXPECT_EQ(store.CountPending(), 0);
  EXPECT_EQ(store.GetValue(2019).current, 6);
}

TEST_F(ParameterStoreTest, NumbersOutsideTheMapAreIgnored) {
  for (const int number : {-1, 193, 374, 999, 1064, 1999, 4000, 4001}) {
    store.SetValue(number, 9);
    EXPECT_EQ(store.GetValue(number).current, 0) << number;
  }
  store.SetMacro(283, MacroRecord{0, {1}, {}});
  store.SetLogicAlarm(374, 1, 2, 3);
  EXPECT_EQ(store.CountPending(), 0);
  EXPECT_EQ(store.GetCodeText(181).flags, 0u);
  store.SetValue(181, 'D');
  EXPECT_EQ(store.GetValue(181).current, 'D');
  EXPECT_EQ(store.GetCodeText(181).current[0], '\0');
}

TEST_F(ParameterStoreTest, CodeTextsKeepTheirFieldWidth) {
  store.SetCodeText(180, "123456");
  EXPECT_EQ(FieldText(store.GetCodeText(180).current, 4), "1234");
  store.SetCodeText(182, "ABCDEFG");
  EXPECT_EQ(FieldText(store.GetCodeText(182).current, 5), "ABCDE");
  store.SetCodeText(188, "7");
  const CodeTextRecord preAccess = store.GetCodeText(188);
  EXPECT_EQ(std::memcmp(preAccess.current, "7\0\0", 3), 0);
  EXPECT_EQ(store.CountPending(), 3);
}

TEST_F(ParameterStoreTest, PreAccessRangeIsNormalised) {
  struct Case {
    const char* start;
    const char* stop;
    const char* storedStart;
    const char* storedStop;
  };
  const Case cases[] = {
      {"300", "-4", "255", "0"}, {"7", "0012", "7", "1"}, {"x", "", "0", "0"}, {" 42", "255", "42", "255"}};
  for (const Case& c : cases) {
    std::string start;
    std::string stop;
    store.SetCodeText(189, c.start, c.stop, &start, &stop);
    const PreAccessRangeRecord r = store.GetPreAccessRange();
    EXPECT_EQ(FieldText(r.currentStart, 3), c.storedStart) << c.start;
    EXPECT_EQ(FieldText(r.currentStop, 3), c.storedStop) << c.stop;
    EXPECT_EQ(start, c.storedStart);
    EXPECT_EQ(stop, c.storedStop);
  }
  store.ClearAllEditedFlags();
  store.ClearAllChangedFlags();
  store.SetCodeText(189, "255", "0");
  store.SetCodeText(189, "255", "0");
  EXPECT_EQ(store.GetPreAccessRange().flags & PendingMask, ChangedFlag | EditedFlag);
  store.ClearAllEditedFlags();
  store.ClearAllChangedFlags();
  store.SetCodeText(189, "255", "0");
  EXPECT_EQ(store.CountPending(), 0);
}

TEST_F(ParameterStoreTest, UnlockCodeOfEightCharactersHasNoTerminator) {
  store.SetUnlockCode(2057, "1234567890");
  EXPECT_EQ(FieldText(store.GetUnlockCode(2057).current, 8), "12345678");
  EXPECT_TRUE(store.IsPending(2057));
  EXPECT_FALSE(store.IsPending(1057));
  store.SetUnlockCode(1056, "99");  // not an unlock number
  EXPECT_EQ(store.CountPending(), 1);
}

CodeList listOf(int count, int first) {
  CodeList list;
  list.count = count;
  for (int i = 0; i < CodeList::Capacity; ++i) list.codes[static_cast<std::size_t>(i)] = first + i;
  return list;
}

TEST_F(ParameterStoreTest, PortListsKeepAtMostTheirCapacity) {
  store.SetPortList(1049, listOf(25, 100));
  const PortListBlock block = store.GetPortLists(1049);
  EXPECT_EQ(block.voice[0].count, 22);
  EXPECT_EQ(block.voice[0].codes[21], 121);
  store.SetPortList(2056, listOf(15, 1));
  EXPECT_EQ(store.GetPortLists(2000).cw[1].count, 15);
  store.SetPortList(3055, listOf(255, 1));
  EXPECT_EQ(store.GetPortLists(3999).cw[0].count, 15);
  store.SetPortList(1050, listOf(-1, 1));
  EXPECT_EQ(store.GetPortLists(1050).voice[1].count, 0);
  EXPECT_FALSE(store.IsPending(1050));
  EXPECT_EQ(store.CountPending(), 3);
}

TEST_F(ParameterStoreTest, PortListFlagsFollowTheStoreRule) {
  store.SetPortList(1054, listOf(3, 7));
  EXPECT_TRUE(store.IsPending(1054));
  {
    const ParameterStore::BaselineLoadScope baseline(store);
    store.SetPortList(1054, listOf(3, 7));
  }
  PortListBlock block = store.GetPortLists(1054);
  EXPECT_EQ(block.voiceChanged[5], 1);
  EXPECT_EQ(block.voiceEdited[5], 0);
  EXPECT_EQ(store.CountPending(), 1);  // one list, counted once
  store.ClearEditedFlag(1054);
  store.SetPortList(1054, listOf(3, 7));  // equal: flags untouched
  block = store.GetPortLists(1054);
  EXPECT_EQ(block.voiceEdited[5], 0);
  store.ClearAllEditedFlags();
  store.ClearAllChangedFlags();
  EXPECT_EQ(store.CountPending(), 0);
}

MacroRecord macro(std::initializer_list<int> steps, const char* code, std::uint32_t attributes) {
  MacroRecord r;
  std::size_t i = 0;
  for (const int s : steps) r.steps[i++] = s;
  std::strncpy(r.dtmf, code, MacroCodeLength);
  SetMacroAttributes(r, attributes);
  return r;
}

TEST_F(ParameterStoreTest, MacroCodeChangeAloneSetsOnlyEditedFlag) {
  store.SetMacro(229, macro({37, 116, 187}, "", 0));
  store.ClearAllEditedFlags();
  store.ClearAllChangedFlags();

  store.SetMacro(229, macro({37, 116, 187}, "1234", 0));
  EXPECT_EQ(pendingBits(store.GetMacro(229).flags), EditedFlag);
  store.ClearEditedFlag(229);
  EXPECT_FALSE(store.IsPending(229));
  EXPECT_EQ(std::string(store.GetMacro(229).dtmf), "1234");

  store.SetMacro(229, macro({37, 116, 188}, "1234", 0));
  store.ClearEditedFlag(229);
  EXPECT_TRUE(store.IsPending(229));

  store.ClearAllEditedFlags();
  store.ClearAllChangedFlags();
  store.SetMacro(229, macro({37, 116, 188}, "1234", 0xA000));
  EXPECT_EQ(pendingBits(store.GetMacro(229).flags), ChangedFlag | EditedFlag);
  EXPECT_EQ(MacroAttributes(store.GetMacro(229)), 0xA000u);
}

TEST_F(ParameterStoreTest, MacroStoreKeepsTheCallersFlagBitsOutOfThePendingBits) {
  MacroRecord r = macro({1}, "", 0x2000);
  r.flags |= PendingMask;  // a fetched record carries its flags back
  {
    const ParameterStore::BaselineLoadScope baseline(store);
    store.SetMacro(193, r);
  }
  EXPECT_EQ(pendingBits(store.GetMacro(193).flags), 0u);
  EXPECT_EQ(MacroAttributes(store.GetMacro(193)), 0x2000u);
}

// A field stored without comparison leaves the flags as they were.
TEST_F(ParameterStoreTest, UncomparedFieldsDoNotMarkTheRecord) {
  store.SetAnalogAlarm(361, AnalogAlarmRecord{0, 4, 0, 0, 0, 0});
  EXPECT_EQ(store.CountPending(), 0);
  EXPECT_EQ(store.GetAnalogRecord(361).alarm.alarmNumber, 4);
}

// The controller is sent a message macro's size and a DTMF memory's count with
// their codes, so a change of the count alone (a ZERO word or a 0 digit typed
// into an empty record, or one dropped from the end) is a change to send.
TEST_F(ParameterStoreTest, ACountChangeAloneMarksTheRecord) {
  struct Case {
    const char* name;
    ParameterNumber number;
    std::function<void(std::int32_t count)> store;
    std::function<std::int32_t()> storedCount;
  };
  const Case cases[] = {
      {"message macro", 283, [this](std::int32_t n) { store.SetMessageMacro(283, MessageMacroRecord{0, {}, n}); },
       [this] { return store.GetMessageMacro(283).size; }},
      {"DTMF memory", 434, [this](std::int32_t n) { store.SetDtmfMemory(434, DtmfMemoryRecord{0, {}, n}); },
       [this] { return store.GetDtmfMemory(434).count; }},
  };
  for (const Case& c : cases) {
    c.store(0);  // equal to the empty record: stays clear
    EXPECT_FALSE(store.IsPending(c.number)) << c.name;
    c.store(1);
    EXPECT_EQ(c.storedCount(), 1) << c.name;
    EXPECT_TRUE(store.IsPending(c.number)) << c.name;
    store.ClearEditedFlag(c.number);
    EXPECT_TRUE(store.IsPending(c.number)) << c.name;  // through ChangedFlag
    store.ClearAllEditedFlags();
    store.ClearAllChangedFlags();
    c.store(1);  // the same count again changes nothing
    EXPECT_FALSE(store.IsPending(c.number)) << c.name;
    {
      const ParameterStore::BaselineLoadScope baseline(store);
      c.store(0);  // a load from the data file marks nothing
    }
    EXPECT_FALSE(store.IsPending(c.number)) << c.name;
    EXPECT_EQ(c.storedCount(), 0) << c.name;
  }
}

TEST_F(ParameterStoreTest, EveryComplexKindIsCountedOnceAndClearedByNumber) {
  store.SetMessageMacro(352, MessageMacroRecord{0, {122, 157}, 2});
  store.SetMeter(360, MeterRecord{0, 1, 0, 500, 0, 500});
  store.SetAnalogAlarm(368, AnalogAlarmRecord{0, 8, 2, 0, 0, 0});
  store.SetLogicAlarm(373, 1, 80, 81);
  store.SetSetpoint(433, SetpointRecord{0, 1, 0, 0, 99, 30, 0});
  store.SetDtmfMemory(473, DtmfMemoryRecord{0, {5}, 1});
  store.SetCodeText(182, "85");
  EXPECT_EQ(store.CountPending(), 7);
  for (const int number : {352, 360, 368, 373, 433, 473, 182}) {
    EXPECT_TRUE(store.IsPending(number)) << number;
    store.ClearEditedFlag(number);
    EXPECT_TRUE(store.IsPending(number)) << number;  // through ChangedFlag
  }
  EXPECT_EQ(store.GetAnalogRecord(360).meter.type, 1);
  EXPECT_EQ(store.GetAnalogRecord(368).alarm.type, 2);
}

TEST_F(ParameterStoreTest, ConcurrentStoresAndScansAreSafe) {
  std::thread writer([this] {
    for (int i = 0; i < 20000; ++i) store.SetValue(1000 + i % 64, i);
  });
  int lastCount = 0;
  for (int i = 0; i < 2000; ++i) lastCount = store.CountPending();
  writer.join();
  EXPECT_LE(lastCount, 64);
  EXPECT_GT(store.CountPending(), 0);
}

// Each store is a world of its own: a simulated controller's memory and the
// tool's store live side by side in one process.
TEST_F(ParameterStoreTest, StoresAreIndependentAndCopyWhole) {
  ParameterStore other;
  store.SetValue(16, 30);
  store.SetMacro(229, macro({37}, "12", 0x2000));
  EXPECT_EQ(other.GetValue(16).current, 0);
  EXPECT_EQ(other.CountPending(), 0);

  other.CopyRecordsFrom(store);
  EXPECT_EQ(other.GetValue(16).current, 30);
  EXPECT_EQ(MacroAttributes(other.GetMacro(229)), 0x2000u);
  EXPECT_EQ(other.CountPending(), 2) << "the flags come along";
  store.Reset();
  EXPECT_EQ(other.GetValue(16).current, 30);
}

// A baseline load belongs to the thread that opened it and nests: a dialog's
// file load on one thread must not change how a transfer's stores on another
// thread are marked, and an inner load ending must not end the outer one.
TEST_F(ParameterStoreTest, BaselineLoadsNestAndStayOnTheirThread) {
  {
    const ParameterStore::BaselineLoadScope outer(store);
    {
      const ParameterStore::BaselineLoadScope inner(store);
      store.SetValue(10, 1);
    }
    store.SetValue(11, 2);
    std::thread([this] { store.SetValue(12, 3); }).join();
  }
  EXPECT_FALSE(store.IsPending(10));
  EXPECT_FALSE(store.IsPending(11)) << "still inside the outer load";
  EXPECT_TRUE(store.IsPending(12)) << "stored by a thread with no load open";
  EXPECT_EQ(store.GetValue(11).baseline, 2);
  EXPECT_EQ(store.GetValue(12).baseline, 0);

  ParameterStore other;
  const ParameterStore::BaselineLoadScope elsewhere(other);
  store.SetValue(13, 4);
  EXPECT_TRUE(store.IsPending(13)) << "a load into another store";
}

// While a transfer runs, a record another thread marks keeps its change flags
// through the end of the transfer; the transfer's own stores do not. A nested
// transfer scope ending leaves the marks of the outer one.
TEST_F(ParameterStoreTest, TransfersKeepWhatOtherThreadsMarkedMeanwhile) {
  {
    const ParameterStore::TransferScope transfer(store);
    store.SetValue(20, 1);
    std::thread([this] { store.SetValue(21, 2); }).join();
    {
      const ParameterStore::TransferScope nested(store);
    }
    store.ClearPendingAfterTransfer();
    EXPECT_FALSE(store.IsPending(20));
    EXPECT_TRUE(store.IsPending(21));
    EXPECT_NE(store.GetValue(21).flags & MarkedDuringTransferFlag, 0u);
  }
  EXPECT_EQ(store.GetValue(21).flags & MarkedDuringTransferFlag, 0u) << "the last scope takes the marks away";
  store.ClearPendingAfterTransfer();
  EXPECT_EQ(store.CountPending(), 0);
}

}  // namespace
}  // namespace ostrin
