/*
 * Exercises the logic alarms dialog, which shows one of five alarms at a time, chosen in combo
 * 1250, with a high-to-low and a low-to-high macro box and an enable check. The file starts with
 * no alarm sections, so the tests check the defaults, what a change of the alarm shown stores,
 * what Save Changes writes under its progress window, and that every other way out cancels. Alarms
 * 1 to 5 are store records 369 to 373.
 */
#include "editors/LogicAlarmsDialog.h"

#include <gtest/gtest.h>

#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "datafile/Profile.h"
#include "editors/LogicAlarmsFile.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/ControlIds.h"
#include "ui/DialogExits.h"
#include "ui/SaveProgressWatch.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

class LogicAlarmsDialogTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override {
    // The "Other" key lets the save test check that unrelated sections survive.
    path = folder.Write("alarms.ini", "[Other]\r\nKey=1\r\n");
    SetCurrentDataFileName(path);
  }
  QComboBox* combo(int id) { return FindControlAs<QComboBox>(dialog.get(), id); }
  QCheckBox* enabled() { return FindControlAs<QCheckBox>(dialog.get(), 1253); }
  void open() { dialog = std::make_unique<Logic_Alarms_Dialog>(); }
  void chooseAlarm(int index) {
    combo(1250)->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
    // signal is emitted by hand to run the dialog's store-and-show step.
    emit combo(1250)->activated(index);
  }

  ScriptedPrompts prompts;
  TempFolder folder;
  std::string path;
  std::unique_ptr<Logic_Alarms_Dialog> dialog;
};

TEST_F(LogicAlarmsDialogTest, AFileWithoutAlarmsGivesTheDefaultsAndEnterCancels) {
  open();
  EXPECT_EQ(dialog->windowTitle(), "Logic (Input) Alarms");
  EXPECT_EQ(combo(1250)->currentText(), "1");
  EXPECT_EQ(combo(1251)->currentText(), "80");
  EXPECT_EQ(combo(1252)->currentText(), "81");
  EXPECT_FALSE(enabled()->isChecked());
  EXPECT_TRUE(combo(1251)->isEditable());
  // Showing the defaults makes nothing pending: alarm 5 holds 81 yet is not pending.
  EXPECT_FALSE(IsPending(373));
  EXPECT_EQ(GetLogicAlarm(373).lowToHighMacro, 81);

  LeaveDialog(dialog.get(), DialogExit::Enter);
  // Enter gives Rejected because Cancel Changes, not Save Changes, is this dialog's default
  // button.
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(LogicAlarmsDialogTest, ChoosingAnotherAlarmStoresTheShownOneAndCancelKeepsIt) {
  open();
  // Entry i of the macro list is macro i + 1: index 89 stores 90, index 11 writes 12 and index 4
  // writes 5.
  combo(1251)->setCurrentIndex(89);  // the last entry
  combo(1252)->setEditText("95");
  enabled()->setChecked(true);
  // Choosing alarm 3 first stores the shown alarm 1 as record 369.
  chooseAlarm(2);
  EXPECT_EQ(dialog->ShownAlarm(), 2);
  const LogicAlarmRecord first = GetLogicAlarm(369);
  EXPECT_EQ(first.highToLowMacro, 90);
  EXPECT_EQ(first.lowToHighMacro, 95);
  EXPECT_EQ(first.enabled, 1);
  // Alarm 3 shows the default 80 because nothing was stored for it.
  EXPECT_EQ(combo(1251)->currentText(), "80");

  chooseAlarm(0);
  EXPECT_EQ(combo(1252)->currentIndex(), -1);
  EXPECT_EQ(combo(1252)->currentText(), "95");  // no entry: shown as the number
  combo(1251)->setEditText("0");
  chooseAlarm(1);
  // A typed 0 is stored like any listed value.
  EXPECT_EQ(GetLogicAlarm(369).highToLowMacro, 0);
  EXPECT_EQ(GetLogicAlarm(369).lowToHighMacro, 95);

  FindControlAs<QPushButton>(dialog.get(), 2)->click();
  EXPECT_EQ(GetLogicAlarm(369).flags & PendingMask, ChangedFlag);
  // A cancel leaves the store's changes with ChangedFlag but writes no Logic Alarm 1 section.
  EXPECT_EQ(ReadProfileText("Logic Alarm 1", "Enabled", "none"), "none");
}

TEST_F(LogicAlarmsDialogTest, SaveChangesWritesAllFiveAlarms) {
  open();
  chooseAlarm(1);
  combo(1251)->setCurrentIndex(11);
  combo(1252)->setEditText("34");
  enabled()->setChecked(true);
  FindControlAs<QPushButton>(dialog.get(), 1)->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(ReadProfileText("Logic Alarm 2", "Logic Alarm HighToLow", ""), "12");
  EXPECT_EQ(ReadProfileText("Logic Alarm 2", "Logic Alarm LowToHigh", ""), "34");
  EXPECT_EQ(ReadProfileText("Logic Alarm 2", "Enabled", ""), "1");
  // Untouched alarms are written with their defaults.
  EXPECT_EQ(ReadProfileText("Logic Alarm 5", "Logic Alarm LowToHigh", ""), "81");
  EXPECT_EQ(ReadProfileText("Other", "Key", ""), "1");
  EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(LogicAlarmsDialogTest, SaveChangesRunsUnderItsOwnProgressWindow) {
  open();
  combo(1251)->setCurrentIndex(4);
  SaveProgressWatch watch(dialog.get());
  FindControlAs<QPushButton>(dialog.get(), 1)->click();
  ASSERT_EQ(watch.windows, 1);
  for (const ProgressStep& s : watch.steps) {
    EXPECT_TRUE(s.title.startsWith("LOGIC ALARM Save")) << qPrintable(s.title);
    EXPECT_EQ(s.text, "Saving LOGIC ALARMS...");
    EXPECT_FALSE(s.dialogEnabled);
  }
  EXPECT_EQ(watch.steps.back().title, "LOGIC ALARM Save [100%]");
  // Six positions 20 apart, the last titled 100%.
  EXPECT_EQ(watch.Positions(), (std::vector<int>{0, 20, 40, 60, 80, 100}));
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_EQ(ReadProfileText("Logic Alarm 1", "Logic Alarm HighToLow", ""), "5");
}

// Enter presses the default button, "Cancel Changes"; Escape and the close box
// act as it too. Each clears the EditedFlag of the five alarms and of nothing
// else, keeps what the alarm switches stored, and leaves the file alone.
TEST_F(LogicAlarmsDialogTest, EveryWayOutButSaveCancelsTheFiveAlarmsOnly) {
  const std::string before = ReadWholeFile(path).value();
  for (const DialogExit exit :
       {DialogExit::CancelButton, DialogExit::Enter, DialogExit::Escape, DialogExit::CloseBox}) {
    SCOPED_TRACE(DialogExitName(exit));
    ResetStore();
    open();
    combo(1251)->setEditText("42");
    chooseAlarm(4);
    // These alarm records are set after the switch, so their EditedFlag comes from SetLogicAlarm
    // rather than the dialog.
    for (int number = 370; number <= 373; ++number) SetLogicAlarm(number, 1, 7, 8);
    // Analog alarm 368 and setpoint 394 border the five alarms and must stay pending after the
    // cancel.
    SetAnalogAlarm(368, AnalogAlarmRecord{0, 8, 1, 2, 300, 9});
    SetSetpoint(394, SetpointRecord{0, 1, 2, 3, 4, 5, 6});
    ClearAllChangedFlags();  // from here a record is pending only by its EditedFlag

    LeaveDialog(dialog.get(), exit);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    // The EditedFlag of all five alarms is cleared, including records the dialog never showed.
    for (int number = 369; number <= 373; ++number) EXPECT_FALSE(IsPending(number)) << number;
    EXPECT_TRUE(IsPending(368));
    EXPECT_TRUE(IsPending(394));
    // The 42 stored by the switch survives the cancel.
    EXPECT_EQ(GetLogicAlarm(369).highToLowMacro, 42);
    EXPECT_EQ(ReadWholeFile(path).value(), before);
  }
}

TEST_F(LogicAlarmsDialogTest, EnterPressesTheFocusedPushButtonAndOtherwiseCancelChanges) {
  const DialogEndingCase cases[] = {
      {"in a macro box", {DialogExit::Enter, 1251}, QDialog::Rejected},
      {"on Save Changes", {DialogExit::Enter, 1}, QDialog::Accepted},
      {"on Cancel Changes", {DialogExit::Enter, 2}, QDialog::Rejected},
      {"on the check box after Save Changes", {DialogExit::Enter, 1253, 1}, QDialog::Rejected},
  };
  const std::string before = ReadWholeFile(path).value();
  for (const DialogEndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetStore();
    // Rewritten each pass, since the accepted case changes the file.
    folder.Write("alarms.ini", before);
    open();
    enabled()->setChecked(true);
    LeaveDialog(dialog.get(), c.ending);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), c.result);
    // Only a save writes the checked Enabled, so alarm 1 is enabled only for Accepted.
    EXPECT_EQ(GetLogicAlarm(369).enabled, c.result == QDialog::Accepted ? 1 : 0);
  }
}

}  // namespace
}  // namespace ostrin::ui
