/*
 * Tests the window that compares the tool's data file with the configuration read from a simulated
 * controller. SetUp writes the site configuration as the controller's file and a copy with two
 * changed parameters as the tool's file, then clears the store and starts the simulator, which
 * loads the first and dumps its final state. Each test opens the main window, clicks Compare and
 * waits for the worker's job, then writes the differences to the controller, takes the
 * controller's values, or is refused for want of a data file. The dump, read after the simulator
 * stops, shows what the controller ended with.
 */
#include "ui/CompareWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "datafile/DataFileName.h"
#include "editors/DataFile.h"
#include "model/ParameterStore.h"
#include "protocol/CommsWorker.h"
#include "support/SimulatedController.h"
#include "support/SiteFile.h"
#include "support/TempFolder.h"
#include "ui/COstrin_CFGDlg.h"
#include "ui/ControlIds.h"
#include "ui/OutcomeLine.h"
#include "ui/ScriptedPrompts.h"
#include "protocol/Session.h"

namespace ostrin::ui {
namespace {

constexpr ParameterNumber Port1HangTimer1 = 1019;
constexpr ParameterNumber Macro1 = FirstMacro;

// The controller holds the site configuration; the tool's data file differs
// from it in port 1's first hang timer and in macro 1's steps.
class CompareWindowTest : public ::testing::Test {
 protected:
  // WriteSiteFile leaves the store holding the site configuration read back from its file, so the
  // tool's file differs from it only in the two changes made here.
  void SetUp() override {
    test::WriteSiteFile(controllerFile);
    SetValue(Port1HangTimer1, 25);
    MacroRecord macro = GetMacro(Macro1);
    // Clearing every step first makes macro 1 hold only these two steps, whatever the site
    // configuration gave it.
    macro.steps = {};
    macro.steps[0] = 37;
    macro.steps[1] = 116;
    SetMacro(Macro1, macro);
    ASSERT_TRUE(SaveDataFile(storeFile, nullptr).ok());
    // The window then starts with no data file and a reset store, as after launch.
    SetCurrentDataFileName(std::string(NotYetDefined));
    ResetStore();
    sim = std::make_unique<SimulatedController>("--load " + controllerFile + " --dump " + dump);
    ASSERT_FALSE(sim->Port().empty());
    window = std::make_unique<COstrin_CFGDlg>(PortLister{}, QString::fromStdString(sim->Port()));
  }
  // The window goes before the simulator whose port it was given.
  void TearDown() override {
    window.reset();
    sim.reset();
    SetCurrentDataFileName(std::string(NotYetDefined));
  }

  void click(const QWidget* root, int id) { FindControlAs<QPushButton>(root, id)->click(); }
  void openStoreFile() {
    prompts.files = {QString::fromStdString(storeFile)};
    click(window.get(), MainId::OpenDataFile);
  }
  // Keeps the GUI running until the job has ended and the window has seen it
  // (it enables its controller buttons again).
  void waitForJob() {
    QElapsedTimer clock;
    clock.start();
    const QWidget* compareButton = FindControl(window.get(), CompareId::Button);
    // Both conditions are polled because the job can end before the window re-enables its buttons;
    // after 60 seconds the loop gives up, so a stuck job fails the checks instead of hanging the
    // test.
    while ((CurrentSession().Worker().JobRunning() || !compareButton->isEnabled()) && clock.elapsed() < 60000) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
  }
  // "Compare with Ostrin" and the window it opens.
  CompareWindow* compare() {
    click(window.get(), CompareId::Button);
    waitForJob();
    // findChild gives nullptr when no compare window opened, which the tests assert against.
    return window->findChild<CompareWindow*>();
  }
  QStringList row(const CompareWindow* compareWindow, int r) {
    auto* table = FindControlAs<QTableWidget>(compareWindow, CompareId::Table);
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c) texts << table->item(r, c)->text();
    return texts;
  }
  QStringList backups() const {
    return QDir(QString::fromStdString(folder.Path(""))).entryList({QStringLiteral("ostrin-backup-*.ini")});
  }

  TempFolder folder;
  const std::string controllerFile = folder.Path("controller.ini");
  const std::string storeFile = folder.Path("site.ini");
  const std::string dump = folder.Path("dump.ini");
  ScriptedPrompts prompts;
  std::unique_ptr<SimulatedController> sim;
  std::unique_ptr<COstrin_CFGDlg> window;
};

TEST_F(CompareWindowTest, ListsTheDifferencesInWordsAndWritesOnlyThemAfterABackup) {
  openStoreFile();
  const QString logBefore = window->StatusText();
  CompareWindow* compareWindow = compare();
  ASSERT_NE(compareWindow, nullptr);
  EXPECT_EQ(GetValue(Port1HangTimer1).current, 25);  // the store is still the tool's
  EXPECT_EQ(CountPending(), 0);
  ASSERT_EQ(FindControlAs<QTableWidget>(compareWindow, CompareId::Table)->rowCount(), 2);
  // The controller holds 20 for the hang timer and the tool 25.
  EXPECT_EQ(row(compareWindow, 0), (QStringList{"Timers", "[Port 1] Hang_Timer1", "20", "25"}));
  EXPECT_EQ(row(compareWindow, 1)[1], "[Macros] Macro1");
  EXPECT_EQ(row(compareWindow, 1)[3], "37 Port 1 Repeat ON; 116 Say Time");

  click(compareWindow, CompareId::WriteThese);
  waitForJob();
  // Only the log text added since the data file was opened is counted, so exactly two writes means
  // just the two differing parameters were sent.
  const QString log = window->StatusText().mid(logBefore.size());
  EXPECT_EQ(log.count(QStringLiteral("Write Par")), 2) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Write Par1019:"))) << log.toStdString();
  EXPECT_EQ(CountPending(), 0);
  EXPECT_EQ(window->findChild<CompareWindow*>(), nullptr);
  ASSERT_EQ(backups().size(), 1);
  // The backup holds the controller's configuration as it was before the write.
  EXPECT_EQ(test::Differences(test::FileKeys(folder.Path(backups().first().toStdString())),
                              test::FileKeys(controllerFile)),
            "");

  window.reset();
  ASSERT_EQ(sim->Stop(), 0);
  // Once the simulator has stopped, its dump matches the tool's file, so the controller ended with
  // the tool's configuration.
  EXPECT_EQ(test::Differences(test::FileKeys(dump), test::FileKeys(storeFile)), "");
}

TEST_F(CompareWindowTest, TakingTheOstrinsValuesMakesThemTheToolsWithNothingPending) {
  openStoreFile();
  CompareWindow* compareWindow = compare();
  ASSERT_NE(compareWindow, nullptr);
  click(compareWindow, CompareId::TakeValues);
  EXPECT_EQ(GetValue(Port1HangTimer1).current, 20);
  EXPECT_EQ(CountPending(), 0);
  EXPECT_TRUE(CurrentDataFile().controllerDataLoaded);
  EXPECT_TRUE(FindControl(window.get(), 1009)->isEnabled());  // the category buttons
  EXPECT_EQ(window->findChild<OutcomeLine*>()->text(), QStringLiteral("The Ostrin's values taken into the tool"));
  const test::SavedKeys taken = test::StoreKeys();
  EXPECT_EQ(test::Differences(taken, test::FileKeys(controllerFile)), "");
  // Taking values sends nothing to the controller, so no backup is made.
  EXPECT_TRUE(backups().isEmpty());
}

TEST_F(CompareWindowTest, WithoutADataFileNothingIsWrittenForThereIsNowhereToKeepTheBackup) {
  test::FileKeys(storeFile);  // the tool's values, but no data file chosen
  SetCurrentDataFileName(std::string(NotYetDefined));
  CompareWindow* compareWindow = compare();
  ASSERT_NE(compareWindow, nullptr);
  click(compareWindow, CompareId::WriteThese);
  ASSERT_FALSE(prompts.messages.isEmpty());
  EXPECT_TRUE(prompts.messages.last().startsWith(QStringLiteral("Open or save a data file first")));
  EXPECT_FALSE(CurrentSession().Worker().JobRunning());
  EXPECT_EQ(CountPending(), 0);
  window.reset();
  ASSERT_EQ(sim->Stop(), 0);
  // The controller's dump still equals its file: nothing was written.
  EXPECT_EQ(test::Differences(test::FileKeys(dump), test::FileKeys(controllerFile)), "");
}

}  // namespace
}  // namespace ostrin::ui
