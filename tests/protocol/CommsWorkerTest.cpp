// The comms worker and its bulk transfers against the simulated controller,
// over its pseudo-terminal and the real serial link.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "datafile/DataFileName.h"
#include "link/SerialLink.h"
#include "link/TermiosSerialPort.h"
#include "protocol/CommsWorker.h"
#include "protocol/Eventually.h"
#include "protocol/FrontEndRecorder.h"
#include "support/SimulatedController.h"
#include "support/SiteFile.h"
#include "support/TempFolder.h"

namespace ostrin {
namespace {

using test::Eventually;

// Counts overlapping occurrences, because each search resumes one character past the last match:
// "aaa" holds "aa" twice. The tests use it to count status lines such as " OK\r\n".
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// C++ builds members in declaration order, so port exists before the link that takes it, and the
// link before the worker that takes the link; they are destroyed in reverse.
class CommsWorkerTest : public ::testing::Test {
 protected:
  // Records the site file's keys once for later comparison. ResetStore clears the shared store so
  // records left pending by an earlier test do not leak into this one.
  void SetUp() override {
    siteKeys = test::WriteSiteFile(site);
    ResetStore();
  }
  // The worker is stopped first so that no job is still using the link while it shuts down; only
  // then is the simulator destroyed.
  void TearDown() override {
    worker.Stop();
    link.Shutdown();
    sim.reset();
  }

  // ASSERT_* inside a void helper returns only from the helper, so a test calling this keeps
  // running after a failed start.
  void StartSim(const std::string& arguments) {
    sim = std::make_unique<SimulatedController>(arguments);
    ASSERT_FALSE(sim->Port().empty()) << "ostrin-sim " << arguments;
    ASSERT_TRUE(link.SetPortName(sim->Port()));
  }

  // Posts the job to the worker and waits until it has ended.
  void RunOnWorker(TransferJob job) {
    worker.Post(job);
    // True straight after Post: a queued job counts as running even before the worker has picked
    // it up.
    EXPECT_TRUE(worker.JobRunning());
    ASSERT_TRUE(Eventually([this] { return !worker.JobRunning(); }));
  }

  // The configuration the simulator held when it stopped.
  test::SavedKeys StopAndDump() {
    // The simulator writes its dump as it exits, so the file is read only after Stop has returned
    // exit status 0.
    EXPECT_EQ(sim->Stop(), 0);
    return test::FileKeys(dump);
  }

  TempFolder folder;
  const std::string site = folder.Path("site.ini");
  const std::string dump = folder.Path("dump.ini");
  test::SavedKeys siteKeys;
  test::FrontEndRecorder frontEnd;
  std::unique_ptr<SimulatedController> sim;
  // Ticked by hand, so that the idle close comes when a test has counted ten seconds.
  TermiosSerialPort port;
  SerialLink link{port, LinkTicks::Manual};
  CommsWorker worker{link};
};

// A second Start while the worker runs returns false. One " OK" line per transfer and a final
// progress of 100 show that the whole read completed.
TEST_F(CommsWorkerTest, ReadAllBringsTheControllersConfiguration) {
  StartSim("--load " + site);
  ASSERT_TRUE(worker.Start());
  EXPECT_FALSE(worker.Start());
  RunOnWorker(TransferJob::ReadAll);

  EXPECT_EQ(test::Differences(test::StoreKeys(), siteKeys), "");
  EXPECT_EQ(Count(frontEnd.Status(), " OK\r\n"), TransferCount);
  EXPECT_EQ(frontEnd.Progress().back(), 100);
  EXPECT_EQ(frontEnd.Enables(), 1);
  EXPECT_TRUE(CurrentDataFile().controllerDataLoaded);
  EXPECT_EQ(CountPending(), 0);
}

TEST_F(CommsWorkerTest, WriteAllLeavesTheControllerHoldingTheFile) {
  StartSim("--dump " + dump);
  OpenDataFile(site);
  ASSERT_TRUE(worker.Start());
  RunOnWorker(TransferJob::WriteAll);
  EXPECT_TRUE(frontEnd.Messages().empty());
  EXPECT_EQ(frontEnd.PendingCounts(), std::vector<int>{0});
  EXPECT_EQ(test::Differences(StopAndDump(), siteKeys), "");
}

// Only the two records set here are pending, so two writes run, and progress moves in halves: 0,
// 50, 100.
TEST_F(CommsWorkerTest, WriteChangedSendsOnlyThePendingRecords) {
  StartSim("--load " + site + " --dump " + dump);
  OpenDataFile(site);
  SetValue(16, 4321);
  SetValue(2019, 9);
  ASSERT_TRUE(worker.Start());
  RunOnWorker(TransferJob::WriteChanged);

  EXPECT_EQ(Count(frontEnd.Status(), "Write Par"), 2);
  EXPECT_EQ(frontEnd.Progress(), (std::vector<int>{0, 50, 100}));
  EXPECT_EQ(CountPending(), 0);
  const test::SavedKeys expected = test::StoreKeys();
  EXPECT_NE(expected, siteKeys);
  EXPECT_EQ(test::Differences(StopAndDump(), expected), "");
}

// Both jobs are posted before the worker starts. The commit's write to 65535 must still appear
// after the last read (3063), so the worker decides the order.
TEST_F(CommsWorkerTest, RequestsRaisedTogetherRunInTheWorkersOrder) {
  StartSim("");
  worker.Post(TransferJob::Commit);
  worker.Post(TransferJob::ReadAll);
  ASSERT_TRUE(worker.Start());
  ASSERT_TRUE(Eventually([this] { return !worker.JobRunning(); }));
  const std::string log = frontEnd.Status();
  EXPECT_EQ(Count(log, "Read Par"), TransferCount);
  EXPECT_GT(log.find("Write Par65535:["), log.rfind("Read Par3063:["));
}

TEST_F(CommsWorkerTest, TheIdlePortClosesAfterTenSecondsAndReopensForTheNextJob) {
  StartSim("");
  ASSERT_TRUE(worker.Start());
  RunOnWorker(TransferJob::Commit);
  ASSERT_TRUE(link.Status().linkOpen);

  // Ten seconds of 10 ms ticks without a byte on the line (no ticker runs here).
  for (int tick = 1; tick < IdleResetTicks; ++tick) link.TickLinkTimers();
  // One tick short of IdleResetTicks, the pause gives the worker time to close the link early if
  // it were going to; the link must still be open.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(link.Status().linkOpen);
  link.TickLinkTimers();
  // The close happens on the worker's thread, so it is polled for rather than checked at once.
  ASSERT_TRUE(Eventually([this] { return !link.Status().linkOpen; }));
  EXPECT_FALSE(link.Status().portOpen);

  RunOnWorker(TransferJob::Commit);
  EXPECT_EQ(Count(frontEnd.Status(), "] OK\r\n"), 2);
  EXPECT_TRUE(link.Status().linkOpen);
}

TEST_F(CommsWorkerTest, StoppingEndsARunningJobAtItsNextStep) {
  StartSim("");
  ASSERT_TRUE(worker.Start());
  worker.Post(TransferJob::ReadAll);
  ASSERT_TRUE(Eventually([this] { return frontEnd.Status().find("Read Par20:") != std::string::npos; }));
  worker.Stop();
  EXPECT_FALSE(worker.Running());
  EXPECT_FALSE(worker.JobRunning());
  EXPECT_EQ(frontEnd.Messages(), (std::vector<test::Box>{{"Parameter Upload has failed", ""}}));
}

// A job posted to a window that closes before its worker took it is not run
// by the worker of the next window.
TEST_F(CommsWorkerTest, AJobStillQueuedWhenTheWorkerStopsIsDropped) {
  // Without Start no thread takes the job, so it stays queued until Stop drops it.
  worker.Post(TransferJob::ReadAll);
  ASSERT_TRUE(worker.JobRunning());
  worker.Stop();
  EXPECT_FALSE(worker.JobRunning());
  EXPECT_EQ(worker.TakeQueuedJob(), std::nullopt);
}

TEST_F(CommsWorkerTest, CancelCommsEndsTheJobClosesThePortAndTheNextJobRunsAgain) {
  StartSim("");
  ASSERT_TRUE(worker.Start());
  worker.Post(TransferJob::ReadAll);
  ASSERT_TRUE(Eventually([this] { return frontEnd.Status().find("Read Par20:") != std::string::npos; }));
  worker.CancelComms();
  EXPECT_TRUE(worker.Cancellation().Cancelled());
  ASSERT_TRUE(Eventually([this] { return !worker.JobRunning(); }));
  EXPECT_EQ(frontEnd.Messages(), (std::vector<test::Box>{{"Parameter Upload has failed", ""}}));
  EXPECT_FALSE(link.Status().linkOpen);

  RunOnWorker(TransferJob::Commit);
  // Starting the next job resets the cancellation, so a single CancelComms does not poison later
  // jobs.
  EXPECT_FALSE(worker.Cancellation().Cancelled());
  EXPECT_NE(frontEnd.Status().find("Write Par65535:[Cmd:3,N:65535 V:0] Resp:"), std::string::npos);
  EXPECT_TRUE(frontEnd.Status().ends_with(" OK\r\n")) << frontEnd.Status();
}

}  // namespace
}  // namespace ostrin
