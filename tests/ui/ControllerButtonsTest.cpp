/*
 * Drives the main window's controller buttons against a simulated controller on a serial port. It
 * checks four things: what the operator is asked and told, what the status log records, what the
 * window's fields show, and what ends up in the controller's memory. Each test opens a fresh
 * simulator and window through the fixture and queues the message-box answers in ScriptedPrompts.
 * It then clicks a button and runs the Qt event loop until the comms worker's job has ended.
 * Memory is checked by closing the window, stopping the simulator so it writes its dump file, and
 * comparing those keys with an expected set.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <deque>
#include <string>

#include "editors/DataFile.h"
#include "datafile/DataFileName.h"
#include "model/ParameterStore.h"
#include "protocol/CommsWorker.h"
#include "protocol/Session.h"
#include "support/SimulatedController.h"
#include "support/SiteFile.h"
#include "support/TempFolder.h"
#include "ui/COstrin_CFGDlg.h"
#include "ui/ControlIds.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

// The log line a successful version query leaves, with the firmware the simulator reports by
// default. Every button that writes is preceded by the firmware gate's query, so the expected logs
// start with it.
constexpr auto VersionLine = "Version Query: Resp:[Cmd:101,v:1.1.17] OK\n";

class ControllerButtonsTest : public ::testing::Test {
 protected:
  // The window goes before the simulator, and the data file name is reset so the next test starts
  // with no file open.
  void TearDown() override {
    window.reset();
    sim.reset();
    SetCurrentDataFileName(std::string(NotYetDefined));
  }
  // One window at a time: the window owns the comms worker and the port.
  void open(const std::string& simArguments) {
    // The old window is destroyed first so that its port is released before a new simulator claims
    // one.
    window.reset();
    sim = std::make_unique<SimulatedController>(simArguments);
    // An empty port means the simulator did not start, and the test stops before a window is
    // opened on nothing.
    ASSERT_FALSE(sim->Port().empty());
    window = std::make_unique<COstrin_CFGDlg>(PortLister{}, QString::fromStdString(sim->Port()));
  }
  // A click runs the button's handler at once, so prompts it raises are already recorded when
  // click returns.
  void click(int id) { FindControlAs<QPushButton>(window.get(), id)->click(); }
  QString text(int id) { return FindControlAs<QLineEdit>(window.get(), id)->text(); }
  // Keeps the GUI running (the worker's reports included) for a while.
  static void pump(int milliseconds) {
    // The budget is wall-clock time rather than a count of events, because the worker's reports
    // arrive at their own pace.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  // Keeps the GUI running until the job has ended and the window has seen it.
  void waitForJob() {
    QElapsedTimer clock;
    clock.start();
    while (CurrentSession().Worker().JobRunning() && clock.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    // The extra 50 ms lets the window handle the job's last report, which can still be queued
    // after JobRunning turns false.
    pump(50);
  }

  // Opens the data file through the "Open DATA File" button.
  void openDataFile(const std::string& path) {
    // The queued path answers the file dialog, so the click opens that file without showing a real
    // dialog.
    prompts.files = {QString::fromStdString(path)};
    click(MainId::OpenDataFile);
  }
  // The status log text appended since it read `before`.
  QString logSince(const QString& before) const { return window->StatusText().mid(before.size()); }
  // Closes the window, stops the simulator and reads back what its memory held (its --dump file).
  test::SavedKeys controllerKeys() {
    // Stop must return 0. Only then is the dump file read, since it is written as the simulator
    // stops.
    window.reset();
    EXPECT_EQ(sim->Stop(), 0);
    return test::FileKeys(dump);
  }

  TempFolder folder;
  // Filled by WriteSiteFile; passed with --load, it preloads the simulator's memory with the same
  // values.
  const std::string site = folder.Path("site.ini");
  // Written by the simulator when it stops, and read back by controllerKeys.
  const std::string dump = folder.Path("dump.ini");
  // Answers message boxes and file dialogs from the queued values, and records the questions,
  // captions and messages shown.
  ScriptedPrompts prompts;
  std::unique_ptr<SimulatedController> sim;
  // Declared after sim, so even without TearDown the window is destroyed before the simulator.
  std::unique_ptr<COstrin_CFGDlg> window;
};

TEST_F(ControllerButtonsTest, GetVersionShowsTheControllersVersion) {
  open("");
  // No waitForJob follows: the version message and its log line are already in place when click
  // returns.
  click(MainId::GetVersion);
  EXPECT_EQ(prompts.messages.last(), "Ostrin Firmware Version: 1.1.17");
  EXPECT_TRUE(window->StatusText().contains("Version Query: Resp:[Cmd:101,v:1.1.17] OK"));
}

TEST_F(ControllerButtonsTest, UploadAllReadsEverythingAndEnablesTheCategories) {
  open("");
  // A single Yes, for the one confirmation the full read asks.
  prompts.answers = {true};
  click(MainId::UploadAll);
  EXPECT_EQ(prompts.questions.last(), "Read All parameters from Ostrin.\nAre you Sure?");
  waitForJob();
  ASSERT_FALSE(prompts.messages.isEmpty());
  EXPECT_TRUE(prompts.messages.last().startsWith("WARNING:\r\nYou have just read in all the Ostrin Parameters."))
      << prompts.messages.last().toStdString();
  // controllerDataLoaded on the current data file shows that the values read reached the store.
  EXPECT_TRUE(CurrentDataFile().controllerDataLoaded);
  EXPECT_EQ(text(MainId::Percentage), "100%");
  EXPECT_EQ(text(MainId::PendingCount), "0");
  EXPECT_TRUE(FindControl(window.get(), 1009)->isEnabled());
  EXPECT_TRUE(FindControl(window.get(), MainId::Download)->isEnabled());
  EXPECT_EQ(GetValue(1023).current, 300);  // a controller default

  click(MainId::Download);  // nothing pending, "Yes" not ticked
  // With nothing pending and DownloadAllYes unticked, Download only shows this message and starts
  // no job.
  EXPECT_EQ(prompts.messages.last(),
            "No Parameters have been changed. No Download.\r\nSelect [X]Yes in Download All Parameters to download all.");
}

TEST_F(ControllerButtonsTest, TheFirmwareGateRefusesAnotherVersionUnlessIgnored) {
  // --firmware makes the simulator report 1.1.16 against the expected 1.1.17.
  open("--firmware 1.1.16");
  click(MainId::UploadAll);
  EXPECT_EQ(prompts.messages.last(),
            "ERROR:\r\nOstrin Firmware Version: 1.1.16\r\nDoes not match Expected: 1.1.17!\r\nABORTING");
  // The gate aborts before the confirmation, so no question was asked.
  EXPECT_TRUE(prompts.questions.isEmpty());
  FindControlAs<QCheckBox>(window.get(), MainId::IgnoreVersion)->setChecked(true);
  // With IgnoreVersion ticked the confirmation is asked, and answering No leaves no job running.
  prompts.answers = {false};
  click(MainId::UploadAll);
  EXPECT_EQ(prompts.questions.size(), 1);
  EXPECT_FALSE(CurrentSession().Worker().JobRunning());
}

TEST_F(ControllerButtonsTest, CancelCommsDuringAReadAllFailsTheUpload) {
  // --reply-delay slows each reply, so the full read is still running after 300 ms of pumping.
  open("--reply-delay 5");
  prompts.answers = {true};
  click(MainId::UploadAll);
  pump(300);
  ASSERT_TRUE(CurrentSession().Worker().JobRunning());
  // Download is disabled while the job runs and enabled again once the cancelled read has ended.
  EXPECT_FALSE(FindControl(window.get(), MainId::Download)->isEnabled());
  click(MainId::CancelComms);
  waitForJob();
  ASSERT_FALSE(prompts.messages.isEmpty());
  EXPECT_EQ(prompts.messages.last(), "Parameter Upload has failed");
  EXPECT_TRUE(FindControl(window.get(), MainId::Download)->isEnabled());
}

TEST_F(ControllerButtonsTest, CommitAndTheMaintenanceButtonsAskLogAndActOnTheController) {
  // The simulator is loaded from this file in each case, so a button that leaves memory alone must
  // leave exactly these keys.
  const test::SavedKeys siteKeys = test::WriteSiteFile(site);
  // The keys read from a path with no file behind it are what Default All must leave in the
  // controller.
  const test::SavedKeys factoryKeys = test::FileKeys(folder.Path("no-such.ini"));
  ResetStore();
  const std::string erased = folder.Path("erased.ini");
  // A file saved from a freshly reset store gives the keys Erase All must leave.
  ASSERT_TRUE(SaveDataFile(erased, nullptr).ok());
  const test::SavedKeys erasedKeys = test::FileKeys(erased);
  // The three expected memories must differ; otherwise a button that did nothing, or the wrong
  // button, could still pass.
  ASSERT_NE(test::Differences(siteKeys, factoryKeys), "");
  ASSERT_NE(test::Differences(factoryKeys, erasedKeys), "");

  const QString defaultFirst = "RESET ALL Configuration Parameters to Defaults in the Ostrin.\nAre you Sure?";
  const QString defaultSecond =
      "Press OK.\nThe 3 Yellow CTCSS LEDs will flash while the write is in progress.\n"
      "Wait for the three GREEN COS LEDS to start flashing.\nOnce they have stopped flashing, reset the Ostrin.";
  const QString eraseFirst = "ERASE ALL NVM Spaces to 0xFF in the Ostrin.\nAre you Sure?";
  const QString eraseSecond =
      "Press OK.\nThe 3 Green COS LEDs and then the 3 Yellow CTCSS LEDs will turn on in sequence while the erase "
      "is in progress.\nWait for all 6 LEDs to go out.";
  // Each row lists a button, the answers queued, the questions and captions expected in order, the
  // log it must append, and the memory expected afterwards. An empty log with the site keys checks
  // that a No at either box sends nothing.
  const struct {
    const char* name;
    int button;
    std::deque<bool> answers;
    QStringList questions;
    QStringList captions;
    QString log;
    const test::SavedKeys* memory;  // the controller's configuration afterwards
  } cases[] = {
      {"commit", MainId::Commit, {}, {}, {},
       QString(VersionLine) + "Write Par65535:[Cmd:3,N:65535 V:0] Resp:[Cmd:103,N:65535 V:0] OK\n", &siteKeys},
      {"restart", MainId::Restart, {}, {}, {}, "Reset FW:[Cmd:4] Resp:[Cmd:104] OK\n", &siteKeys},
      {"set clock", MainId::SetClock, {}, {}, {}, "Set Clock: Resp:[Cmd:105] OK\nSet Date: Resp:[Cmd:107] OK\n",
       &siteKeys},
      {"default", MainId::DefaultAll, {true, true}, {defaultFirst, defaultSecond},
       {"DEFAULT All Parameters", "ERASE All Parameters"}, "Default All:[Cmd:27] Resp:[Cmd:127] OK\n", &factoryKeys},
      {"default, cancelled at the second box", MainId::DefaultAll, {true, false}, {defaultFirst, defaultSecond},
       {"DEFAULT All Parameters", "ERASE All Parameters"}, "", &siteKeys},
      {"erase", MainId::EraseAll, {true, true}, {eraseFirst, eraseSecond}, {"ERASE All NVM", "ERASE All NVM"},
       "Erase All:[Cmd:28] Resp:[Cmd:128] OK\n", &erasedKeys},
      {"erase, cancelled at the first box", MainId::EraseAll, {false}, {eraseFirst}, {"ERASE All NVM"}, "",
       &siteKeys},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new simulator loaded from the site file for each case, so one case's writes or erasures
    // never carry into the next.
    open("--load " + site + " --dump " + dump);
    // The recorders are fixture members that open() leaves alone, so they are cleared for each
    // case to see only its own prompts.
    prompts.messages.clear();
    prompts.questions.clear();
    prompts.captions.clear();
    prompts.answers = c.answers;
    const QString before = window->StatusText();
    click(c.button);
    waitForJob();
    EXPECT_EQ(prompts.questions, c.questions);
    EXPECT_EQ(prompts.captions, c.captions);
    // No case shows an information message; any that appears is printed, joined with "|".
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
    EXPECT_EQ(logSince(before), c.log);
    // controllerKeys destroys the window and stops the simulator, which the next case's open()
    // replaces.
    EXPECT_EQ(test::Differences(controllerKeys(), *c.memory), "");
  }
}

TEST_F(ControllerButtonsTest, DownloadWithYesTickedWritesEveryParameter) {
  const test::SavedKeys siteKeys = test::WriteSiteFile(site);
  // Not loaded from the site file, so matching siteKeys at the end shows that the download wrote
  // the file's values.
  open("--dump " + dump);
  openDataFile(site);
  FindControlAs<QCheckBox>(window.get(), MainId::DownloadAllYes)->setChecked(true);
  const QString before = window->StatusText();
  // The first attempt answers No: only the gate's version query reaches the log.
  prompts.answers = {false};
  click(MainId::Download);
  EXPECT_FALSE(CurrentSession().Worker().JobRunning());
  EXPECT_EQ(logSince(before), VersionLine);  // the gate's query, and nothing after the Cancel

  prompts.answers = {true};
  click(MainId::Download);
  waitForJob();
  // Each of the two attempts asks the same question once, so both recorders hold two identical
  // entries.
  EXPECT_EQ(prompts.questions, QStringList(2, "Download All parameters to Ostrin.\nAre you Sure?"));
  EXPECT_EQ(prompts.captions, QStringList(2, "Write All Parameters"));
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
  const QString log = logSince(before);
  EXPECT_EQ(log.count("Write Par"), TransferCount);
  // Each write ends in "] OK", as does each version query. With TransferCount writes, for example
  // 500, the count would be 502.
  EXPECT_EQ(log.count("] OK\n"), 2 + TransferCount);  // two version queries, then every write
  EXPECT_EQ(text(MainId::Percentage), "100%");
  EXPECT_EQ(text(MainId::PendingCount), "0");
  EXPECT_EQ(test::Differences(controllerKeys(), siteKeys), "");
}

TEST_F(ControllerButtonsTest, DownloadWritesOnlyThePendingParameter) {
  const test::SavedKeys siteKeys = test::WriteSiteFile(site);
  open("--load " + site + " --dump " + dump);  // the controller holds what the data file holds
  openDataFile(site);
  // The simulator already holds what the file holds, so opening the file leaves nothing pending.
  // One SetValue then marks exactly one parameter.
  ASSERT_EQ(CountPending(), 0);
  SetValue(3023, 120);
  ASSERT_EQ(CountPending(), 1);
  const QString before = window->StatusText();
  // With DownloadAllYes unticked, only the pending parameter is written and no confirmation is
  // asked.
  click(MainId::Download);
  waitForJob();
  EXPECT_TRUE(prompts.questions.isEmpty());
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
  EXPECT_EQ(logSince(before),
            QString(VersionLine) + "Write Par3023:[Cmd:3,N:3023 V:120] Resp:[Cmd:103,N:3023 V:120] OK\n");
  EXPECT_EQ(text(MainId::Percentage), "100%");
  EXPECT_EQ(text(MainId::PendingCount), "0");
  // The successful write clears the parameter's pending mark.
  EXPECT_EQ(CountPending(), 0);

  // Differences lists section, key, and old -> new value. The one change is the write:
  // Timeout_Timer 300 -> 120.
  EXPECT_EQ(test::Differences(siteKeys, controllerKeys()), "[Port 3] Timeout_Timer: 300 -> 120\n");
}

}  // namespace
}  // namespace ostrin::ui
