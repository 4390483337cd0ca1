/*
 * Drives the Timers dialog against a three-section data file that is rewritten for each test. It
 * checks what the dialog shows for each port, and how the port radios and the tail message list
 * move values between the boxes and the store. It also checks what Save Changes, Cancel Changes
 * and the other exits leave in the store and the file. The boxes show one port at a time, and a
 * port switch first takes the shown port's boxes into the store. Port timers are numbered 1000 ×
 * port + offset, and general timers use numbers below 1000.
 */
#include "editors/TimersDialog.h"

#include <gtest/gtest.h>

#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "datafile/Profile.h"
#include "editors/TimersFile.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/ControlIds.h"
#include "ui/DialogExits.h"
#include "ui/SaveProgressWatch.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

// Only some keys are given. They include tail message 2's counter and timer, and a general timer
// macro of 95 that no list entry matches.
constexpr const char* fileText =
    "[Port 1]\r\nHang_Timer1=35\r\nTail_Message_Number=2\r\nTail_Message_Counter2=7\r\n"
    "Tail_Message_Timer2=8\r\n[Port 2]\r\nHang_Timer1=45\r\n"
    "[General]\r\nGeneral_Timer1_Macro_To_Use=95\r\nTimer_Fan_Timer_All_Tx=0\r\n";

class TimersDialogTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override {
    path = folder.Write("timers.ini", fileText);
    SetCurrentDataFileName(path);
  }
  QLineEdit* edit(int id) { return FindControlAs<QLineEdit>(dialog.get(), id); }
  QComboBox* combo(int id) { return FindControlAs<QComboBox>(dialog.get(), id); }
  void open() { dialog = std::make_unique<Timers_Dialog>(); }
  // setCurrentIndex alone does not emit activated, which the dialog treats as the user's choice;
  // emitting it by hand reproduces a pick from the list.
  void chooseTail(int index) {
    combo(1020)->setCurrentIndex(index);
    emit combo(1020)->activated(index);
  }

  ScriptedPrompts prompts;
  TempFolder folder;
  std::string path;
  std::unique_ptr<Timers_Dialog> dialog;
};

TEST_F(TimersDialogTest, OpensOnPortOneWithTheFilesValues) {
  // Set before opening, yet box 1116 shows the file's 35 rather than 99: without a controller
  // read, the file wins over the store.
  SetValue(1019, 99);
  open();
  EXPECT_EQ(dialog->windowTitle(), "Ostrin Timers Configuration");
  EXPECT_TRUE(FindControlAs<QRadioButton>(dialog.get(), 1109)->isChecked());
  EXPECT_EQ(edit(1116)->text(), "35");
  // 300 is not in the file.
  EXPECT_EQ(edit(1119)->text(), "300");
  EXPECT_EQ(combo(1020)->currentText(), "2");
  EXPECT_EQ(edit(1021)->text(), "7");
  EXPECT_EQ(edit(1022)->text(), "8");
  EXPECT_EQ(combo(1130)->currentText(), "NONE");  // 95 is no macro
  EXPECT_FALSE(FindControlAs<QCheckBox>(dialog.get(), 1114)->isChecked());
  // Here Cancel Changes (id 2) is the default, unlike the Special Codes dialog, so Enter in a box
  // cancels.
  EXPECT_TRUE(FindControlAs<QPushButton>(dialog.get(), 2)->isDefault());
  EXPECT_EQ(edit(1116)->accessibleDescription(), "1116");
  EXPECT_EQ(edit(1117)->accessibleName(), "Hang Timers #2, 1/10 seconds");
}

TEST_F(TimersDialogTest, ShowsTheStoreWithoutReadingTheFileAfterARead) {
  // After a read the store is shown instead, so the same box now shows 12.
  CurrentDataFile().controllerDataLoaded = true;
  SetValue(1019, 12);
  open();
  EXPECT_EQ(edit(1116)->text(), "12");
}

TEST_F(TimersDialogTest, APortSwitchStoresThePortShownAndCancelKeepsItPending) {
  open();
  edit(1116)->setText("12");
  edit(1117)->setText("0");
  edit(1113)->setText("5");
  // Switching to port 2 (SelectedPort counts from 0) first stores the port 1 boxes: 12 into 1019,
  // 0 into 1020, and box 1113's 5 into general record 2.
  FindControlAs<QRadioButton>(dialog.get(), 1110)->click();
  EXPECT_EQ(dialog->SelectedPort(), 1);
  EXPECT_EQ(edit(1116)->text(), "45");
  EXPECT_EQ(GetValue(1019).current, 12);
  EXPECT_EQ(GetValue(1020).current, 0);
  EXPECT_EQ(GetValue(2).current, 5);
  // A switch sets both flags. The cancel below clears EditedFlag for port timers only, so general
  // record 2 keeps both flags.
  EXPECT_EQ(GetValue(1019).flags & PendingMask, ChangedFlag | EditedFlag);
  EXPECT_EQ(GetValue(6).current, 0);  // the "NONE" shown for 95 was taken

  FindControlAs<QPushButton>(dialog.get(), 2)->click();
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(GetValue(1019).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(GetValue(2).flags & PendingMask, ChangedFlag | EditedFlag);  // general timers are not cleared
  EXPECT_EQ(ReadWholeFile(path).value().find("Hang_Timer1=12"), std::string::npos);

  // Nothing was written, so reopening reads the file's 35 again instead of the stored 12.
  open();  // the file is the master copy again
  EXPECT_EQ(edit(1116)->text(), "35");
}

// Picking a different tail message stores it at once and redraws every box from the store,
// discarding typed text. Tail 3's counter shows 100 and the hang timer shows 35 again, while 1034
// keeps the file's 7.
TEST_F(TimersDialogTest, TheTailMessageListStoresAtOnceAndRedrawsEverything) {
  open();
  edit(1021)->setText("55");
  edit(1116)->setText("77");
  chooseTail(3);
  EXPECT_EQ(GetValue(1032).current, 3);
  EXPECT_EQ(edit(1021)->text(), "100");  // tail message 3's counter
  EXPECT_EQ(edit(1116)->text(), "35");   // the typed hang timer is gone
  EXPECT_EQ(GetValue(1034).current, 7);

  // Index 0 is no tail message: the counter and timer boxes are emptied and disabled. The save
  // that follows stores 0 and leaves tail 2's counter at 7.
  chooseTail(0);
  EXPECT_EQ(edit(1021)->text(), "");
  EXPECT_FALSE(edit(1021)->isEnabled());
  EXPECT_FALSE(edit(1022)->isEnabled());
  FindControlAs<QPushButton>(dialog.get(), 1)->click();
  EXPECT_EQ(GetValue(1034).current, 7);
  EXPECT_EQ(GetValue(1032).current, 0);
}

TEST_F(TimersDialogTest, SaveChangesTakesTheControlsAndWritesAllThreePorts) {
  open();
  edit(1118)->setText("33");
  combo(1128)->setCurrentIndex(2);
  SaveProgressWatch progress(dialog.get());
  FindControlAs<QPushButton>(dialog.get(), 1)->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);

  // The positions run 5, 10, 15, then 20 to 95 in steps of five (sixteen steps), then 100: twenty
  // in all.
  std::vector<int> positions{5, 10, 15};
  for (int k = 0; k < 16; ++k) positions.push_back(20 + 5 * k);
  positions.push_back(100);
  EXPECT_EQ(progress.windows, 1);
  EXPECT_EQ(progress.Positions(), positions);
  for (const ProgressStep& step : progress.steps) {
    EXPECT_EQ(step.title, QStringLiteral("TIMERS Save [%1%]").arg(step.position));
    EXPECT_EQ(step.text, "Saving TIMERS...");
    EXPECT_FALSE(step.dialogEnabled) << step.position;
  }
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_EQ(ReadProfileText("Port 1", "Hang_Timer3", ""), "33");
  // Entry 2 of list 1128 is written as its text, not as its index.
  EXPECT_EQ(ReadProfileText("Port 1", "TOT_Reset_Point", ""), "After CT Seg 2");
  EXPECT_EQ(ReadProfileText("Port 3", "Timeout_Timer", ""), "300");
  // The 95 that was shown as NONE is taken as 0 and written.
  EXPECT_EQ(ReadProfileText("General", "General_Timer1_Macro_To_Use", ""), "0");
  EXPECT_TRUE(prompts.messages.isEmpty());
}

// Every port offset from 0 to 63 and general records 2 to 17 are set to 5. The cancel clears
// EditedFlag only for offsets 19 to 43 and 63, so every other record keeps both flags. No value is
// restored.
TEST_F(TimersDialogTest, CancelChangesClearsTheEditsOfThePortTimersOnly) {
  open();
  for (int port = 1; port <= 3; ++port) {
    for (int offset = 0; offset <= 63; ++offset) SetValue(1000 * port + offset, 5);
  }
  for (int number = 2; number <= 17; ++number) SetValue(number, 5);
  FindControlAs<QPushButton>(dialog.get(), 2)->click();

  for (int port = 1; port <= 3; ++port) {
    for (int offset = 0; offset <= 63; ++offset) {
      const int number = 1000 * port + offset;
      const bool ours = (offset >= 19 && offset <= 43) || offset == 63;
      EXPECT_EQ(GetValue(number).flags & PendingMask, ours ? ChangedFlag : PendingMask) << number;
      EXPECT_EQ(GetValue(number).current, 5) << number;
    }
  }
  for (int number = 2; number <= 17; ++number) EXPECT_EQ(GetValue(number).flags & PendingMask, PendingMask) << number;
}

// Picking the entry already shown counts as no change: nothing is stored or redrawn, and the typed
// boxes keep their text.
TEST_F(TimersDialogTest, ChoosingTheTailMessageAlreadyShownKeepsWhatWasTyped) {
  open();
  edit(1021)->setText("55");
  edit(1116)->setText("77");
  chooseTail(2);
  EXPECT_EQ(edit(1021)->text(), "55");
  EXPECT_EQ(edit(1116)->text(), "77");
  EXPECT_EQ(GetValue(1034).current, 7);
  EXPECT_FALSE(IsPending(1032));
}

TEST_F(TimersDialogTest, ValuesOutsideTheListsShowNoEntryAndTakeAsTheirListsSay) {
  CurrentDataFile().controllerDataLoaded = true;
  SetValue(1022, 9);   // reset point
  SetValue(1032, 7);   // tail message
  SetValue(1034, 44);  // tail message 2's counter
  SetValue(1039, 0);   // tail message 1's macro
  SetValue(1043, 95);  // inactivity macro
  SetValue(7, 95);     // general timer 2's macro
  open();
  // Four lists hold no entry for their value and show no selection, while list 1132 shows NONE for
  // 95.
  for (const int id : {1128, 1020, 1023, 1027}) EXPECT_EQ(combo(id)->currentIndex(), -1) << id;
  EXPECT_EQ(combo(1132)->currentText(), "NONE");
  EXPECT_TRUE(edit(1021)->isEnabled());  // neither a tail message nor none: the boxes stay as built
  EXPECT_EQ(edit(1021)->text(), "");

  edit(1021)->setText("66");
  FindControlAs<QPushButton>(dialog.get(), 1)->click();
  struct Case {
    int number;
    int value;
  };
  const Case cases[] = {
      {1022, -1},  // the selected index of an empty selection
      {1032, 7},   // kept, and no tail message's boxes taken
      {1033, 0},   {1034, 44},
      {1039, 0},   // kept
      {1043, 0},   // the selected index plus one
      {7, 0},      // "NONE"
  };
  for (const Case& c : cases) EXPECT_EQ(GetValue(c.number).current, c.value) << c.number;
  // The empty reset-point selection is written as -1.
  EXPECT_EQ(ReadProfileText("Port 1", "TOT_Reset_Point", ""), "-1");
  EXPECT_EQ(ReadProfileText("Port 1", "Tail_Message_Number", ""), "7");
}

// Only Enter with focus on Save Changes saves. Every other exit cancels: the 12 stored by the port
// switch stays with only ChangedFlag, 2020 keeps the reset store's value, and the file is
// unchanged.
TEST_F(TimersDialogTest, EnterEscapeAndTheCloseBoxCancelUnlessSaveChangesHasTheFocus) {
  const DialogEndingCase cases[] = {
      {"Enter in a box", {DialogExit::Enter, 1117}, QDialog::Rejected},
      {"Enter on Cancel Changes", {DialogExit::Enter, 2}, QDialog::Rejected},
      {"Escape", {DialogExit::Escape, 1117}, QDialog::Rejected},
      {"the close box", DialogExit::CloseBox, QDialog::Rejected},
      {"Enter on Save Changes", {DialogExit::Enter, 1}, QDialog::Accepted},
  };
  for (const DialogEndingCase& c : cases) {
    ResetStore();
    folder.Write("timers.ini", fileText);
    open();
    edit(1116)->setText("12");
    // The switch stores port 1's 12 into 1019 before every exit, so each case can check what the
    // exit does to a value already in the store.
    FindControlAs<QRadioButton>(dialog.get(), 1110)->click();  // port 1 into the store
    edit(1117)->setText("13");
    LeaveDialog(dialog.get(), c.ending);
    EXPECT_FALSE(dialog->isVisible()) << c.name;
    EXPECT_EQ(dialog->result(), c.result) << c.name;
    EXPECT_EQ(GetValue(1019).current, 12) << c.name;
    if (c.result == QDialog::Accepted) {
      EXPECT_EQ(GetValue(2020).current, 13) << c.name;
      EXPECT_EQ(ReadProfileText("Port 2", "Hang_Timer2", ""), "13") << c.name;
    } else {
      EXPECT_EQ(GetValue(1019).flags & PendingMask, ChangedFlag) << c.name;
      // The file has no Hang_Timer2 for port 2, so 20 is what 2020 holds after ResetStore.
      EXPECT_EQ(GetValue(2020).current, 20) << c.name;
      EXPECT_EQ(ReadWholeFile(path).value(), fileText) << c.name;
    }
  }
}

}  // namespace
}  // namespace ostrin::ui
