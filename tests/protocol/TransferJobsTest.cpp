/*
 * Drives the transfer jobs (read-all, the read for a comparison, write-all, write-changed and
 * commit) against a fake controller. Each test checks which numbers a job asks for and in what
 * order, the progress percentages it reports, the pending flags it leaves and the boxes it shows.
 * The fixture gives each test its own session with an empty store, a front-end recorder and a
 * cancel token that the controller shares. Table-driven tests call SetUp again before each case,
 * so no case sees another's store, controller log or cancel state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "datafile/DataFileName.h"
#include "protocol/TransferJobs.h"
#include "protocol/FakeController.h"
#include "protocol/FrontEndRecorder.h"
#include "support/OwnSession.h"

namespace ostrin {
namespace {

using test::Box;

// Read-all shows the first box when it stops early and write-all shows the second. The second
// field of each is empty.
const Box UploadFailed{"Parameter Upload has failed", ""};
const Box DownloadFailed{"Parameter Download has failed", ""};

// Linear search. A number missing from the order gives the order's size. With the table below,
// IndexInTransferOrder(404) is 384.
int IndexInTransferOrder(ParameterNumber n) {
  const auto order = TransferOrder();
  return static_cast<int>(std::find(order.begin(), order.end(), n) - order.begin());
}

// Every port list holds one code, so that write-all can send them all.
void FillPortLists() {
  // Every list offset of port bases 1000, 2000 and 3000 gets one code, 7. No voice list is then
  // left empty, and an empty one stops write-all, as a test below shows.
  CodeList one;
  one.count = 1;
  one.codes[0] = 7;
  for (const int port : {1000, 2000, 3000}) {
    for (int k = PortListOffsetFirst; k <= PortListOffsetLast; ++k) SetPortList(port + k, one);
  }
}

void MakePending(ParameterNumber n) {
  // Changes n in the way its kind allows: a port list gets two codes, a macro its first step 42, a
  // DTMF memory one digit, and any other number its current value plus one.
  if (KindOfNumber(n) == ParameterKind::PortList) {
    CodeList list;
    list.count = 2;
    list.codes[0] = 11;
    list.codes[1] = 12;
    SetPortList(n, list);
  } else if (KindOfNumber(n) == ParameterKind::Macro) {
    MacroRecord macro = GetMacro(n);
    macro.steps[0] = 42;
    SetMacro(n, macro);
  } else if (KindOfNumber(n) == ParameterKind::DtmfMemory) {
    DtmfMemoryRecord memory = GetDtmfMemory(n);
    memory.count = 1;
    memory.digits[0] = 3;
    SetDtmfMemory(n, memory);
  } else {
    SetValue(n, GetValue(n).current + 1);
  }
}

class TransferJobsTest : public ::testing::Test {
 protected:
  // Also between the cases of a test.
  void SetUp() override {
    // Empties the store, clears the fake controller's log and failure settings and clears the
    // cancel token. The data file is then marked neither loaded from the controller nor unsaved.
    ResetStore();
    controller.Reset();
    cancel.Clear();
    CurrentDataFile().controllerDataLoaded = false;
    CurrentDataFile().unsavedStoreData = false;
  }

  OwnSession own;  // an empty store, no data file, nothing loaded from the controller
  // Cases that build their own FrontEndRecorder check that one instead.
  test::FrontEndRecorder frontEnd;
  CancelToken cancel;
  test::FakeController controller{cancel};
};

// Up to index 192 both orders hold the same numbers. Write-changed then puts the port numbers
// first, interleaved by offset (1000, 2000, 3000, 1001, ...), while the read order keeps records
// up to 404 and only reaches 1000 at index 454. Index 645 is the last, so each order has 646
// entries.
TEST(TransferOrderTest, WalksEveryRecordOnceInItsSections) {
  struct Case {
    int index;
    ParameterNumber read;     // read-all and write-all
    ParameterNumber changed;  // write-changed
  };
  const Case cases[] = {
      {0, 0, 0},          {192, 192, 192},    {193, 193, 1000},   {194, 194, 2000},   {195, 195, 3000},
      {196, 196, 1001},   {282, 282, 3029},   {384, 404, 3063},   {385, 405, 193},    {453, 473, 261},
      {454, 1000, 262},   {456, 3000, 264},   {565, 1037, 373},   {566, 2037, 394},   {645, 3063, 473},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TransferOrder()[static_cast<std::size_t>(c.index)], c.read) << c.index;
    EXPECT_EQ(WriteChangedOrder()[static_cast<std::size_t>(c.index)], c.changed) << c.index;
  }
  // Sets drop repeats, so a number listed twice would leave the size below TransferCount.
  const std::set<ParameterNumber> read(TransferOrder().begin(), TransferOrder().end());
  const std::set<ParameterNumber> changed(WriteChangedOrder().begin(), WriteChangedOrder().end());
  EXPECT_EQ(read.size(), static_cast<std::size_t>(TransferCount));
  EXPECT_EQ(read, changed);
  EXPECT_TRUE(std::all_of(read.begin(), read.end(), HasParameterRecord));
}

// The share is truncated, not rounded: 215 of 646 is 33.28, giving 33, and 645 of 646 gives 99,
// not 100. A total of 0 gives 0 instead of dividing by zero.
TEST(ProgressPercentTest, IsTheWholePartOfTheShare) {
  const struct {
    int counter, total, percent;
  } cases[] = {{0, 646, 0}, {215, 646, 33}, {645, 646, 99}, {646, 646, 100}, {1, 3, 33}, {2, 3, 66}, {1, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(ProgressPercent(c.counter, c.total), c.percent) << c.counter << "/" << c.total;
}

TEST_F(TransferJobsTest, ReadAllShowsProgressPerNumberAndPerThreePortNumbers) {
  MakePending(5);
  ASSERT_TRUE(ReadAllJob(controller, cancel));

  // Each number is asked once, in exactly the transfer order.
  EXPECT_EQ(controller.asked, std::vector<ParameterNumber>(TransferOrder().begin(), TransferOrder().end()));
  const std::vector<int> progress = frontEnd.Progress();
  ASSERT_EQ(progress.size(), 1u + 454u + 64u);  // the reset, each number before the ports, each k
  EXPECT_EQ(progress.front(), 0);
  // Entry i after the opening 0 follows i numbers. 215 of 646 numbers read gives 33.
  EXPECT_EQ(progress[215], 33);
  EXPECT_EQ(progress[455], 70);  // after 1000, 2000 and 3000: 457 of 646
  EXPECT_EQ(progress.back(), 100);

  // Reading replaces the pending edit of 5. The front end is told the new pending count once, and
  // it is 0.
  EXPECT_EQ(CountPending(), 0);
  EXPECT_EQ(frontEnd.PendingCounts(), std::vector<int>{0});
  EXPECT_EQ(frontEnd.Enables(), 1);
  EXPECT_TRUE(CurrentDataFile().controllerDataLoaded);
  // A completed read warns that the values so far exist only in memory.
  const std::vector<Box> expected{{"WARNING:\r\nYou have just read in all the Ostrin Parameters.\r\n"
                                   "They will need to be saved to a data file.\r\n"
                                   "These parameters will be lost if not saved to a data file!",
                                   ""}};
  EXPECT_EQ(frontEnd.Messages(), expected);
}

// A missing reply at 300 stops the run after IndexInTransferOrder(300) + 1 requests, the failed
// one included. A cancel right after 5 stops it after 6 requests, because the order begins 0, 1, 2
// and so on. Number 2 is read before either stop, yet it stays pending: a failed read-all clears
// no flags and reports no pending count.
TEST_F(TransferJobsTest, AFailedOrCancelledReadAllEndsAtThatStep) {
  const struct {
    const char* name;
    ParameterNumber failAt;
    ParameterNumber cancelAfter;
    int exchanges;
  } cases[] = {
      {"no reply at 300", 300, -1, IndexInTransferOrder(300) + 1},
      {"cancel between 5 and 6", -1, 5, 6},
  };
  for (const auto& c : cases) {
    SetUp();
    test::FrontEndRecorder recorder;
    MakePending(2);
    controller.failAt = c.failAt;
    controller.cancelAfter = c.cancelAfter;

    EXPECT_FALSE(ReadAllJob(controller, cancel)) << c.name;
    EXPECT_EQ(static_cast<int>(controller.asked.size()), c.exchanges) << c.name;
    EXPECT_TRUE(cancel.Cancelled()) << c.name;
    // Even a failed read marks the data file as loaded and unsaved, since the values read so far
    // are already in the store.
    EXPECT_TRUE(CurrentDataFile().controllerDataLoaded) << c.name;
    EXPECT_TRUE(CurrentDataFile().unsavedStoreData) << c.name << ": the values read so far are in no data file";
    EXPECT_EQ(recorder.Messages(), std::vector<Box>{UploadFailed}) << c.name;
    EXPECT_EQ(recorder.Enables(), 0) << c.name;
    EXPECT_TRUE(recorder.PendingCounts().empty()) << c.name;
    EXPECT_TRUE(IsPending(2)) << c.name;
  }
}

// The read for a comparison walks as read-all does but keeps what it reads
// apart: the store, its pending changes and the category buttons stay as they were.
TEST_F(TransferJobsTest, AReadForAComparisonLeavesTheStoreAlone) {
  MakePending(2);
  ConfigurationImage image;
  // The whole transfer order is read into image, yet 2 stays pending and neither data-file flag
  // changes.
  ASSERT_TRUE(ReadImageJob(controller, cancel, image));
  EXPECT_EQ(controller.asked, std::vector<ParameterNumber>(TransferOrder().begin(), TransferOrder().end()));
  EXPECT_EQ(frontEnd.Progress().back(), 100);
  EXPECT_TRUE(IsPending(2));
  EXPECT_FALSE(CurrentDataFile().controllerDataLoaded);
  EXPECT_FALSE(CurrentDataFile().unsavedStoreData);
  EXPECT_TRUE(frontEnd.Messages().empty());
  EXPECT_EQ(frontEnd.Enables(), 0);
  EXPECT_TRUE(frontEnd.PendingCounts().empty());

  // A failed comparison read shows its own box, not UploadFailed.
  controller.Reset();
  controller.failAt = 300;
  EXPECT_FALSE(ReadImageJob(controller, cancel, image));
  EXPECT_EQ(frontEnd.Messages(), (std::vector<Box>{{"Compare with Ostrin has failed", ""}}));
}

TEST_F(TransferJobsTest, WriteAllStopsAtAnEmptyVoiceListAndKeepsEveryFlag) {
  FillPortLists();
  // Every list is filled and then port 2's list at offset 51 is emptied. Clearing all flags leaves
  // only 7 and 2050 pending.
  SetPortList(2051, CodeList{});
  ClearAllEditedFlags();
  ClearAllChangedFlags();
  MakePending(7);
  MakePending(2050);

  EXPECT_FALSE(WriteAllJob(controller, cancel));
  EXPECT_EQ(controller.asked.back(), 1051);  // 2051 is refused before anything is sent
  // The number of requests equals the index of 2051, so every number before it was sent and 2051
  // was not.
  EXPECT_EQ(static_cast<int>(controller.asked.size()), IndexInTransferOrder(2051));
  EXPECT_EQ(frontEnd.Messages(), std::vector<Box>{DownloadFailed});
  EXPECT_TRUE(cancel.Cancelled());
  // A failed write-all clears no flag, including the flags of numbers it did send.
  EXPECT_TRUE(IsPending(7));
  EXPECT_TRUE(IsPending(2050));
  EXPECT_FALSE(CurrentDataFile().controllerDataLoaded);
}

// A full write-all sends all TransferCount numbers, clears every pending flag and, unlike
// read-all, shows no box.
TEST_F(TransferJobsTest, ACompleteWriteAllClearsEveryFlagSilently) {
  FillPortLists();
  MakePending(7);
  ASSERT_TRUE(WriteAllJob(controller, cancel));
  EXPECT_EQ(controller.asked.size(), static_cast<std::size_t>(TransferCount));
  EXPECT_EQ(CountPending(), 0);
  EXPECT_EQ(frontEnd.PendingCounts(), std::vector<int>{0});
  EXPECT_TRUE(frontEnd.Messages().empty());
  EXPECT_EQ(frontEnd.Enables(), 0);
  EXPECT_EQ(frontEnd.Progress().back(), 100);
}

// Write-changed sends pending numbers in WriteChangedOrder: 5 first, then the ports by offset
// (1010 and 3010 share offset 10, and 2052 has offset 52), then the records 200 and 450. A single
// pending list is sent alone, with no other list of its port.
TEST_F(TransferJobsTest, WriteChangedWritesThePendingRecordsInItsOrder) {
  const struct {
    const char* name;
    std::vector<ParameterNumber> pending;
    std::vector<ParameterNumber> written;
  } cases[] = {
      {"general, ports by k, then the records", {450, 5, 3010, 1010, 2052, 200}, {5, 1010, 3010, 2052, 200, 450}},
      {"a pending list of port 2 without its initial list", {2052}, {2052}},
      {"an initial list without its pending list", {2049}, {2049}},
  };
  for (const auto& c : cases) {
    SetUp();
    test::FrontEndRecorder recorder;
    for (const ParameterNumber n : c.pending) MakePending(n);
    ASSERT_EQ(CountPending(), static_cast<int>(c.pending.size())) << c.name;

    EXPECT_TRUE(WriteChangedJob(controller, cancel)) << c.name;
    EXPECT_EQ(controller.asked, c.written) << c.name;
    // One progress report per number sent, plus the opening 0.
    EXPECT_EQ(recorder.Progress().size(), c.written.size() + 1) << c.name;
    EXPECT_EQ(recorder.Progress().back(), 100) << c.name;
    EXPECT_EQ(CountPending(), 0) << c.name;
    EXPECT_EQ(recorder.PendingCounts(), std::vector<int>{0}) << c.name;
    EXPECT_TRUE(recorder.Messages().empty()) << c.name;
  }
}

// With four numbers pending and a failure at 3010, progress reads 0, then 25 after 5 and 50 after
// 1010, with no report for the failed one. All four stay pending, 5 and 1010 included, and unlike
// write-all no box is shown.
TEST_F(TransferJobsTest, AFailedWriteChangedKeepsEveryFlagAndSaysNothing) {
  for (const ParameterNumber n : {5, 1010, 3010, 200}) MakePending(n);
  controller.failAt = 3010;

  EXPECT_FALSE(WriteChangedJob(controller, cancel));
  EXPECT_EQ(controller.asked, (std::vector<ParameterNumber>{5, 1010, 3010}));
  EXPECT_EQ(frontEnd.Progress(), (std::vector<int>{0, 25, 50}));
  EXPECT_EQ(CountPending(), 4);
  EXPECT_TRUE(cancel.Cancelled());
  EXPECT_TRUE(frontEnd.Messages().empty());
  EXPECT_TRUE(frontEnd.PendingCounts().empty());
}

// The operator saves a category on the GUI thread while a transfer runs on the
// worker's: an edit made after the transfer passed its record has not reached
// the controller and stays pending; one the transfer read over is gone.
TEST_F(TransferJobsTest, AnEditSavedWhileATransferRunsOutlivesItsEnd) {
  // A plain value, a port list and a macro, edited together in each case.
  static const std::vector<ParameterNumber> edited{5, 1050, FirstMacro + 3};
  const struct {
    const char* name;
    bool (*job)(Exchange&, CancelToken&);
    ParameterNumber editAfter;
    int pendingAfter;
  } cases[] = {
      {"write-all, edits after the last record", WriteAllJob, TransferOrder().back(), 3},
      {"write-changed, edits after its record", WriteChangedJob, 7, 3},
      {"read-all, edits after the last record", ReadAllJob, TransferOrder().back(), 3},
      {"read-all, edits the read then replaces", ReadAllJob, TransferOrder().front(), 0},
  };
  // After the controller answers editAfter, it runs step, which marks the three edits pending from
  // another thread, as a save on the GUI thread would. An edit made after the job passed its
  // record survives, giving 3 pending once 7 is handled. When read-all edits after the first
  // record, it later reads over all three, leaving 0.
  for (const auto& c : cases) {
    SetUp();
    FillPortLists();
    ClearAllEditedFlags();
    ClearAllChangedFlags();
    test::FrontEndRecorder recorder;
    MakePending(7);
    controller.stepAfter = c.editAfter;
    controller.step = [] {
      // Joined at once, so the edits are complete before the controller's answer returns to the
      // job.
      std::thread([] {
        for (const ParameterNumber n : edited) MakePending(n);
      }).join();
    };

    EXPECT_TRUE(c.job(controller, cancel)) << c.name;
    EXPECT_EQ(CountPending(), c.pendingAfter) << c.name;
    EXPECT_EQ(recorder.PendingCounts(), std::vector<int>{c.pendingAfter}) << c.name;
    const std::vector<int> progress = recorder.Progress();
    EXPECT_EQ(*std::max_element(progress.begin(), progress.end()), 100) << c.name;
    for (const ParameterNumber n : edited) EXPECT_EQ(IsPending(n), c.pendingAfter > 0) << c.name << " " << n;
    // The during-transfer mark is gone at the end in every case, whether or not the edit survived.
    EXPECT_EQ(GetValue(5).flags & MarkedDuringTransferFlag, 0u) << c.name;
    EXPECT_EQ(GetMacro(FirstMacro + 3).flags & MarkedDuringTransferFlag, 0u) << c.name;
  }
}

TEST_F(TransferJobsTest, CommitSendsTheCommitRequestOnly) {
  MakePending(5);
  EXPECT_TRUE(CommitJob(controller, cancel));
  // Commit sends exactly one request, with the bytes shown. Number 5 stays pending, no box
  // appears, and the status text names the write.
  ASSERT_EQ(controller.requests.size(), 1u);
  EXPECT_EQ(controller.requests[0], (std::vector<std::uint8_t>{3, 0xFF, 0xFF, 0, 0}));
  EXPECT_TRUE(IsPending(5));
  EXPECT_TRUE(frontEnd.Messages().empty());
  EXPECT_NE(frontEnd.Status().find("Write Par65535:["), std::string::npos);
}

}  // namespace
}  // namespace ostrin
