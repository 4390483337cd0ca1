/*
 * Tests of the scheduler and real time clock dialog, driven through its controls by id against a
 * small data file. They check how each set point's lists map to the stored codes and back, that
 * codes without a list entry survive a set point switch, and what each way of leaving does to the
 * store and the file. SetUp writes sched.ini and makes it the current data file; each test then
 * builds the dialog with open(). Switching set points through chooseSetpoint takes the shown page
 * into its record before showing the next. Set point records are numbered from 394 for set point
 * 1, so 396 is set point 3 and 433 the last.
 */
#include "editors/SchedClockDialog.h"

#include <gtest/gtest.h>

#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "datafile/Profile.h"
#include "editors/SchedClockFile.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/ControlIds.h"
#include "ui/DialogExits.h"
#include "ui/SaveProgressWatch.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

class SchedClockDialogTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override {
    // Set point 3 gets day code 99 and hours 50, and set point 4 gets negative codes; none of
    // these has a list entry. The Real Time Clock section turns 24 Hour Readback on, which is why
    // 1258 opens checked and 1259 enabled.
    path = folder.Write("sched.ini",
                        "[Real Time Clock]\r\nRTC 24 Hour Readback=Enabled\r\n"
                        "[Scheduler SetPoint3]\r\nDow=99\r\nHours=50\r\nMinutes=5\r\nMacro=12\r\nEnabled=1\r\n"
                        "[Scheduler SetPoint4]\r\nDow=-2\r\nHours=-1\r\n");
    SetCurrentDataFileName(path);
  }
  QComboBox* combo(int id) { return FindControlAs<QComboBox>(dialog.get(), id); }
  QCheckBox* check(int id) { return FindControlAs<QCheckBox>(dialog.get(), id); }
  // Each call replaces the dialog and destroys the one before.
  void open() { dialog = std::make_unique<Sched_Clock_Dialog>(); }
  // Qt emits activated only on a user's choice, not on setCurrentIndex, so the signal is emitted
  // by hand to make the dialog take the shown page and show the chosen one.
  void chooseSetpoint(int index) {
    combo(1287)->setCurrentIndex(index);
    emit combo(1287)->activated(index);
  }

  ScriptedPrompts prompts;
  TempFolder folder;
  std::string path;
  std::unique_ptr<Sched_Clock_Dialog> dialog;
};

TEST_F(SchedClockDialogTest, OpensWithTheFilesSetPointsAndDefaults) {
  open();
  EXPECT_EQ(dialog->windowTitle(), "Scheduler + Real Time Clock");
  EXPECT_EQ(combo(1287)->currentText(), "1");
  EXPECT_EQ(combo(1020)->currentText(), "Everyday");
  EXPECT_EQ(combo(1288)->currentText(), "EveryMonth");
  EXPECT_EQ(combo(1291)->currentText(), "Every Hour");
  EXPECT_EQ(combo(1292)->currentText(), "30");
  EXPECT_EQ(combo(1293)->currentText(), "NONE");
  EXPECT_FALSE(check(1294)->isChecked());
  EXPECT_FALSE(check(1289)->isChecked());
  EXPECT_TRUE(check(1258)->isChecked());
  EXPECT_TRUE(check(1259)->isEnabled());
  EXPECT_FALSE(check(1259)->isChecked());
  EXPECT_FALSE(FindControl(dialog.get(), 1260)->isEnabled());
  EXPECT_TRUE(FindControlAs<QPushButton>(dialog.get(), 1)->isDefault());
  // The last set point has no section in the file, so it holds the defaults: hours 99 (every
  // hour), minutes 30 and zero elsewhere.
  const SetpointRecord last = GetSetpoint(433);
  EXPECT_EQ(last.hours, 99);
  EXPECT_EQ(last.minutes, 30);
  EXPECT_EQ(last.dayOfWeek | last.monthOfYear | last.macro | last.enabled, 0);

  // Here the Set Clock button only points to the main window, with a single message.
  FindControlAs<QPushButton>(dialog.get(), 1256)->click();
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_EQ(prompts.messages[0], "Use \"Set Clock\" button on main Window");
}

TEST_F(SchedClockDialogTest, TheBoxesStoreTheirCodes) {
  struct Case {
    const char* name;
    int dayIndex;
    bool monthly;
    int occurrenceIndex;
    int hourIndex;
    std::int32_t day;
    std::int32_t hours;
  };
  // For example, day index 8 with hour index 24 stores day code 9 and hours 23, and hour index 0
  // stores 99. The fixed month, minute and macro indexes 12, 59 and 90 store those numbers
  // unchanged.
  const Case cases[] = {
      {"every hour, sunday", 0, false, 0, 0, 7, 99},
      {"12 AM, everyday", 9, false, 0, 1, 0, 0},
      {"11 PM, weekends", 8, false, 0, 24, 9, 23},
      {"monthly 3rd whatever the day", 1, true, 2, 13, 30, 12},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    combo(1020)->setCurrentIndex(c.dayIndex);
    check(1289)->setChecked(c.monthly);
    combo(1290)->setCurrentIndex(c.occurrenceIndex);
    combo(1291)->setCurrentIndex(c.hourIndex);
    combo(1288)->setCurrentIndex(12);
    combo(1292)->setCurrentIndex(59);
    combo(1293)->setCurrentIndex(90);
    // Turning to set point 2 takes set point 1's page into record 394; turning back shows it again
    // from that record, which checks the round trip.
    chooseSetpoint(1);
    const SetpointRecord stored = GetSetpoint(394);
    EXPECT_EQ(stored.dayOfWeek, c.day);
    EXPECT_EQ(stored.hours, c.hours);
    EXPECT_EQ(stored.monthOfYear, 12);
    EXPECT_EQ(stored.minutes, 59);
    EXPECT_EQ(stored.macro, 90);
    chooseSetpoint(0);
    EXPECT_EQ(check(1289)->isChecked(), c.monthly);
    EXPECT_EQ(combo(1291)->currentIndex(), c.hourIndex);
  }
  // After the last, monthly case, set point 1 shows occurrence "3rd" and the day list "Everyday".
  EXPECT_EQ(combo(1290)->currentText(), "3rd");
  EXPECT_EQ(combo(1020)->currentText(), "Everyday");
}

TEST_F(SchedClockDialogTest, CodesWithoutAnEntryAreKeptAndCancelKeepsSwitchedSetPointsPending) {
  open();
  chooseSetpoint(2);
  EXPECT_TRUE(check(1289)->isChecked());
  // A code with no list entry leaves the list with no current entry (-1) rather than picking a
  // near one.
  EXPECT_EQ(combo(1290)->currentIndex(), -1);  // occurrence 9
  EXPECT_EQ(combo(1291)->currentIndex(), -1);  // hours 50
  EXPECT_EQ(combo(1292)->currentText(), "05");
  EXPECT_EQ(combo(1293)->currentText(), "12");
  combo(1292)->setCurrentIndex(6);
  chooseSetpoint(0);
  // Switching back took only the changed minutes; day 99 and hours 50 stay as read, though no list
  // showed them.
  const SetpointRecord third = GetSetpoint(396);
  EXPECT_EQ(third.dayOfWeek, 99);
  EXPECT_EQ(third.hours, 50);
  EXPECT_EQ(third.minutes, 6);

  chooseSetpoint(3);
  EXPECT_EQ(combo(1020)->currentIndex(), -1);  // day -2
  EXPECT_EQ(combo(1291)->currentIndex(), -1);  // hours -1
  chooseSetpoint(0);
  EXPECT_EQ(GetSetpoint(397).dayOfWeek, -2);
  EXPECT_EQ(GetSetpoint(397).hours, -1);

  // Escape rejects the dialog. The earlier switch marked record 396 changed, so it stays pending
  // with only ChangedFlag, and the file keeps Minutes=5.
  LeaveDialog(dialog.get(), DialogExit::Escape);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(GetSetpoint(396).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(ReadProfileText("Scheduler SetPoint3", "Minutes", ""), "5");
}

// "NONE" stands for macro 0 only: a macro past the list shows no entry and is kept.
TEST_F(SchedClockDialogTest, AMacroWithoutAnEntryShowsNoneOfTheListAndIsKept) {
  CurrentDataFile().controllerDataLoaded = true;
  SetSetpoint(394, SetpointRecord{.hours = 99, .minutes = 30, .macro = 95});
  open();
  // Macro 95 has no entry, so the list shows none; set point 2, with macro 0, shows "NONE".
  EXPECT_EQ(combo(1293)->currentIndex(), -1);
  chooseSetpoint(1);
  EXPECT_EQ(combo(1293)->currentText(), "NONE");
  chooseSetpoint(0);
  EXPECT_EQ(GetSetpoint(394).macro, 95);
}

TEST_F(SchedClockDialogTest, SayHoursFollowsTheTwentyFourHourReadbackAndEnterSaves) {
  open();
  // 1259 follows 1258: unchecking 1258 disables it and checking it enables it again.
  check(1258)->click();
  EXPECT_FALSE(check(1259)->isEnabled());
  check(1258)->click();
  EXPECT_TRUE(check(1259)->isEnabled());
  check(1257)->click();
  check(1259)->click();
  check(1294)->setChecked(true);
  combo(1291)->setCurrentIndex(1);

  // Enter with no push button focused saves. Value 19 becomes 7, with the year, 24-hour and hours
  // readbacks all on, and each is written as Enabled.
  LeaveDialog(dialog.get(), DialogExit::Enter);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(GetValue(19).current, 7);
  EXPECT_EQ(ReadProfileText("Real Time Clock", "RTC Year Readback", ""), "Enabled");
  EXPECT_EQ(ReadProfileText("Real Time Clock", "RTC 24 Hour Readback", ""), "Enabled");
  EXPECT_EQ(ReadProfileText("Real Time Clock", "RTC Hours Readback", ""), "Enabled");
  // Hour index 1 stores hours 0, and the checked 1294 stores Enabled=1.
  EXPECT_EQ(ReadProfileText("Scheduler SetPoint1", "Hours", ""), "0");
  EXPECT_EQ(ReadProfileText("Scheduler SetPoint1", "Enabled", ""), "1");
  // The save writes every set point, including the untouched set point 3 with its unlisted day
  // code and set point 40 with its defaults.
  EXPECT_EQ(ReadProfileText("Scheduler SetPoint3", "Dow", ""), "99");
  EXPECT_EQ(ReadProfileText("Scheduler SetPoint40", "Minutes", ""), "30");
  EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(SchedClockDialogTest, SaveChangesRunsUnderItsOwnProgressWindow) {
  open();
  // The watch must exist before the click, since it hooks only progress windows shown while it
  // lives.
  SaveProgressWatch watch(dialog.get());
  FindControlAs<QPushButton>(dialog.get(), 1)->click();
  ASSERT_EQ(watch.windows, 1);
  for (const ProgressStep& s : watch.steps) {
    EXPECT_TRUE(s.title.startsWith("SCHED/CLOCK Save")) << qPrintable(s.title);
    EXPECT_EQ(s.text, "Saving SCHEDULER...");
    EXPECT_FALSE(s.dialogEnabled);
  }
  EXPECT_EQ(watch.steps.back().title, "SCHED/CLOCK Save [100%]");
  // The expected positions are 0, then 2n after set point n, then 100; set point 3, for example,
  // moves the bar to 6.
  std::vector<int> positions{0};
  for (int n = 1; n <= SetpointCount; ++n) positions.push_back(2 * n);
  positions.push_back(100);
  EXPECT_EQ(watch.Positions(), positions);
  // Once the save ends, the dialog that was disabled for every step is enabled again.
  EXPECT_TRUE(dialog->isEnabled());
}

// "Cancel Changes", Escape and the close box each clear the EditedFlag of the
// readback options and the 40 set points and of nothing else, keep what the
// set point switches stored, and leave the file alone.
TEST_F(SchedClockDialogTest, EveryWayOutButSaveCancelsTheOptionsAndSetPointsOnly) {
  // Read once, because every exit must leave the file exactly as it was.
  const std::string before = ReadWholeFile(path).value();
  for (const DialogExit exit : {DialogExit::CancelButton, DialogExit::Escape, DialogExit::CloseBox}) {
    SCOPED_TRACE(DialogExitName(exit));
    // Each exit gets a fresh store, so flags from one exit do not carry into the next.
    ResetStore();
    open();
    check(1257)->click();
    combo(1292)->setCurrentIndex(7);
    chooseSetpoint(1);
    // Set points 2 to 40 are edited directly in the store. Values 18 and 20, logic alarm 373 and
    // DTMF memory 434 are records outside the dialog's categories, which must stay pending.
    for (int number = 395; number <= 433; ++number) SetSetpoint(number, SetpointRecord{0, 1, 2, 3, 4, 5, 6});
    for (const int number : {18, 20}) SetValue(number, 77);
    SetLogicAlarm(373, 1, 2, 3);
    SetDtmfMemory(434, DtmfMemoryRecord{0, {1, 2}, 2});
    ClearAllChangedFlags();  // from here a record is pending only by its EditedFlag

    LeaveDialog(dialog.get(), exit);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(IsPending(RtcOptionsNumber));
    for (int number = 394; number <= 433; ++number) EXPECT_FALSE(IsPending(number)) << number;
    for (const int number : {18, 20, 373, 434}) EXPECT_TRUE(IsPending(number)) << number;
    // Cancelling clears the pending state but keeps the value: the file's 24-hour bit plus the
    // clicked year bit.
    EXPECT_EQ(GetValue(RtcOptionsNumber).current, RtcSayYearBit | Rtc24HourBit);
    // Set point 1 keeps the minutes 7 taken when switching.
    EXPECT_EQ(GetSetpoint(394).minutes, 7);
    EXPECT_EQ(ReadWholeFile(path).value(), before);
  }
}

TEST_F(SchedClockDialogTest, EnterPressesTheFocusedPushButtonAndOtherwiseSaveChanges) {
  const DialogEndingCase cases[] = {
      {"in a box", {DialogExit::Enter, 1292}, QDialog::Accepted},
      {"on Cancel Changes", {DialogExit::Enter, 2}, QDialog::Rejected},
      {"on Set Clock", {DialogExit::Enter, 1256}, QDialog::Rejected, /*closes=*/false},
      {"on a check box after Cancel Changes", {DialogExit::Enter, 1294, 2}, QDialog::Accepted},
  };
  // The file is written back before each case, because an accepted case saves into it.
  const std::string before = ReadWholeFile(path).value();
  for (const DialogEndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetStore();
    folder.Write("sched.ini", before);
    prompts.messages.clear();
    open();
    combo(1293)->setCurrentIndex(9);
    LeaveDialog(dialog.get(), c.ending);
    // Enter on Set Clock shows its message and leaves the dialog open, so its result remains
    // Rejected.
    EXPECT_EQ(dialog->isVisible(), !c.closes);
    EXPECT_EQ(dialog->result(), c.result);
    // Macro index 9 reaches record 394 only when the dialog is accepted; the rejected cases leave
    // it at 0.
    EXPECT_EQ(GetSetpoint(394).macro, c.result == QDialog::Accepted ? 9 : 0);
    EXPECT_EQ(prompts.messages.size(), c.closes ? 0 : 1);
    // Hides the dialog left open by the Set Clock case before open() replaces it.
    dialog->hide();
  }
}

}  // namespace
}  // namespace ostrin::ui
