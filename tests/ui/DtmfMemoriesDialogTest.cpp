/*
 * Exercises the DTMF memories dialog against a small data file written anew for each test. The
 * tests check what the dialog shows on opening, what a group switch stores, what Save Changes
 * writes under its progress window, what Cancel Changes clears, and how each way of leaving ends.
 * Each test builds the dialog through open(), finds its controls by numeric id, and then checks
 * the parameter store and the file directly. Members are destroyed in reverse order, so the
 * dialog, declared last, goes before the folder, the prompts and the session.
 */
#include "editors/DtmfMemoriesDialog.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "datafile/Profile.h"
#include "editors/DtmfMemoriesFile.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/ControlIds.h"
#include "ui/DialogExits.h"
#include "ui/SaveProgressWatch.h"
#include "ui/ScriptedPrompts.h"
#include "ui/TypedText.h"

namespace ostrin::ui {
namespace {

class DtmfMemoriesDialogTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override {
    // The file holds a duration of 300 and a delay of -3, both outside the 0..255 a timing box
    // shows. It also holds memories 1 and 32, so the first and fourth groups each have a stored
    // line.
    path = folder.Write("dtmf.ini",
                        "[General]\r\nDTMF Duration=300\r\nDTMF Delay=-3\r\n"
                        "[DTMF_Memories]\r\nDTMF_Memory1=1 2 3 \r\nDTMF_Memory32=A # \r\n");
    // Points the dialog's loading and saving at the temporary file rather than any real data file.
    SetCurrentDataFileName(path);
  }
  void open() { dialog = std::make_unique<DTMF_Memory>(); }
  QLineEdit* edit(int id) { return FindControlAs<QLineEdit>(dialog.get(), id); }
  QListWidget* digits() { return FindControlAs<QListWidget>(dialog.get(), 1321); }
  void click(int id) { FindControlAs<QAbstractButton>(dialog.get(), id)->click(); }
  std::string memoryKey(int m) { return ReadProfileText("DTMF_Memories", DtmfMemoryKey(m), "<missing>"); }
  // Memory numbers are 1-based, so memory(1) is record FirstDtmfMemory.
  DtmfMemoryRecord memory(int m) { return GetDtmfMemory(FirstDtmfMemory + m - 1); }

  ScriptedPrompts prompts;
  TempFolder folder;
  std::string path;
  // Held by pointer so that a test can destroy the dialog and open a new one, as the reopening
  // tests do.
  std::unique_ptr<DTMF_Memory> dialog;
};

TEST_F(DtmfMemoriesDialogTest, OpensOnTheGroupShownLastWithTheTimingsLimitedForShow) {
  open();
  EXPECT_EQ(dialog->windowTitle(), "DTMF Memories");
  EXPECT_TRUE(FindControlAs<QRadioButton>(dialog.get(), 1317)->isChecked());
  // Box 1297 shows the number of the group's first memory: 1 here, 21 and 31 for the groups chosen
  // later.
  EXPECT_EQ(edit(1297)->text(), "1");
  EXPECT_TRUE(edit(1297)->isReadOnly());
  EXPECT_EQ(edit(1307)->text(), "1 2 3 ");
  EXPECT_EQ(edit(1308)->text(), "NONE STORED");
  EXPECT_EQ(GetValue(190).current, 300);  // the file's value is taken as it is
  // Both file timings, 300 and -3, are shown as 255, while the store keeps the duration's 300.
  EXPECT_EQ(edit(1286)->text(), "255");
  EXPECT_EQ(edit(1287)->text(), "255");
  ASSERT_EQ(digits()->count(), 16);
  // The list's row index matches the stored digit code: row 0 is "0" and row 15 is "#". The cases
  // below show "a" as 10, "b" as 11 and "*" as 14.
  EXPECT_EQ(digits()->item(0)->text(), "0 ");
  EXPECT_EQ(digits()->item(15)->text(), "# ");
  EXPECT_TRUE(FindControlAs<QPushButton>(dialog.get(), 1)->isDefault());
}

TEST_F(DtmfMemoriesDialogTest, AGroupSwitchKeepsTheLinesAndTimingsAndIsRememberedForTheNextOpening) {
  struct Case {
    const char* typed;
    int count;
    // The first three stored digit codes. An unused place reads 0.
    std::array<std::int32_t, 3> first;
  };
  const Case cases[] = {
      {"5 5 5 1 2 1 2", 7, {5, 5, 5}},
      {"5", 1, {5, 0, 0}},
      {"a b * #", 4, {10, 11, 14}},
      {"1 2 3 4 5 6 7 8 9 0", 10, {1, 2, 3}},
      {"NONE STORED", 0, {0, 0, 0}},
      {"", 0, {0, 0, 0}},
      {"0", 1, {0, 0, 0}},  // the digits of an empty memory and one more: still a change
  };
  open();
  // Case i goes into box 1307 + i, which, in the first group, is memory i + 1.
  for (std::size_t i = 0; i < std::size(cases); ++i) edit(1307 + static_cast<int>(i))->setText(cases[i].typed);
  edit(1286)->setText("0");
  // The padded " 0 " is expected to parse as 0, so blanks around a number are dropped.
  edit(1287)->setText(" 0 ");
  // Radio 1320 is the fourth group (subset 3). The switch stores every shown line and both timings
  // before the new group is shown.
  click(1320);
  EXPECT_EQ(CurrentSession().Dialogs().dtmfMemorySubset, 3);
  EXPECT_EQ(edit(1297)->text(), "31");
  EXPECT_EQ(edit(1308)->text(), "A # ");
  EXPECT_EQ(edit(1286)->text(), "0");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const DtmfMemoryRecord stored = memory(1 + static_cast<int>(i));
    EXPECT_EQ(stored.count, cases[i].count) << cases[i].typed;
    for (std::size_t d = 0; d < 3; ++d) EXPECT_EQ(stored.digits[d], cases[i].first[d]) << cases[i].typed;
    // Only lines with digits become pending. "NONE STORED" and an empty box match the empty memory
    // already there.
    EXPECT_EQ(IsPending(FirstDtmfMemory + static_cast<int>(i)), cases[i].count > 0) << cases[i].typed;
  }
  EXPECT_EQ(GetValue(190).current, 0);
  EXPECT_EQ(GetValue(191).current, 0);

  click(1317);
  // Back in the first group, memory 3 is redrawn from the store: upper-cased, with a space after
  // each digit.
  EXPECT_EQ(edit(1309)->text(), "A B * # ");

  click(1319);
  // Destroying and reopening the dialog shows that the chosen group lives in the session's dialog
  // memory, not in the dialog object.
  dialog.reset();
  open();
  EXPECT_TRUE(FindControlAs<QRadioButton>(dialog.get(), 1319)->isChecked());
  EXPECT_EQ(edit(1297)->text(), "21");
}

TEST_F(DtmfMemoriesDialogTest, SaveKeepsTheGroupShownAndWritesEveryMemory) {
  // With subset 3 preset, box 1307 is memory 31.
  CurrentSession().Dialogs().dtmfMemorySubset = 3;
  open();
  edit(1307)->setText(QStringLiteral("9 4"));
  edit(1287)->setText("255");
  SaveProgressWatch progress(dialog.get());
  click(1);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  std::vector<int> positions;
  // One position per memory, two points apart from 0, followed by 80, 82 and 100.
  for (int m = 1; m <= DtmfMemoryCount; ++m) positions.push_back(2 * (m - 1));
  positions.insert(positions.end(), {80, 82, 100});
  EXPECT_EQ(progress.windows, 1);
  EXPECT_EQ(progress.Positions(), positions);
  for (const ProgressStep& step : progress.steps) {
    const QString title = step.position == 0 ? QStringLiteral("DTMF Save")
                                             : QStringLiteral("DTMF Save [%1%]").arg(step.position);
    EXPECT_EQ(step.title, title);
    EXPECT_EQ(step.text, "Saving DTMF MEMORIES...");
    EXPECT_FALSE(step.dialogEnabled) << step.position;
  }
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_EQ(memoryKey(31), "9 4");  // the file reader trims the line end
  EXPECT_EQ(memoryKey(32), "A #");
  // Memories outside the shown group are written too, and an empty memory is written as "NONE
  // STORED".
  EXPECT_EQ(memoryKey(1), "1 2 3");
  EXPECT_EQ(memoryKey(40), "NONE STORED");
  // The duration is written as the 255 the dialog showed, not the file's 300.
  EXPECT_EQ(ReadProfileText("General", "DTMF Duration", ""), "255");
  EXPECT_EQ(ReadProfileText("General", "DTMF Delay", ""), "255");
  EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(DtmfMemoriesDialogTest, CancelClearsTheEditedFlagsKeepsTheStoreAndLeavesTheFile) {
  const std::string before = ReadWholeFile(path).value();
  open();
  // Records of other categories next to the category's keep their flags.
  for (const int number : {187, 192}) SetValue(number, 5);
  // The record just before the first memory is set as a neighbour that must be left alone.
  SetSetpoint(FirstDtmfMemory - 1, SetpointRecord{0, 1, 0, 0, 1, 0, 0});
  edit(1307)->setText("7 7");
  // The switch to the second group stores memory 1 before the cancel.
  click(1318);
  click(2);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(memory(1).count, 2);
  // Cancel keeps the stored digits and ChangedFlag and clears only EditedFlag.
  EXPECT_EQ(memory(1).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(GetValue(190).flags & PendingMask, ChangedFlag);
  // The neighbouring records keep both flags, so the cancel touches only the category's own
  // records.
  for (const int number : {187, 192}) EXPECT_EQ(GetValue(number).flags & PendingMask, ChangedFlag | EditedFlag);
  EXPECT_EQ(GetSetpoint(FirstDtmfMemory - 1).flags & PendingMask, ChangedFlag | EditedFlag);
  EXPECT_EQ(ReadWholeFile(path).value(), before);
}

TEST_F(DtmfMemoriesDialogTest, ADoubleClickedDigitGoesToTheCursorOfTheLineLastEdited) {
  open();
  QLineEdit* line = edit(1309);
  line->clear();
  TypeInto(line, "1 2");
  // The cursor sits after the "1", so an inserted digit goes between the two digits.
  line->setCursorPosition(1);
  digits()->setCurrentRow(14);  // selecting inserts nothing
  EXPECT_EQ(line->text(), "1 2");
  emit digits()->itemDoubleClicked(digits()->item(14));
  EXPECT_EQ(line->text(), "1 * 2");
  emit digits()->itemDoubleClicked(digits()->item(15));
  // The cursor moves past each insertion, so "#" lands after "*".
  EXPECT_EQ(line->text(), "1 * # 2");
  // Box 1307 is untouched, because insertion goes only to the line last edited.
  EXPECT_EQ(edit(1307)->text(), "1 2 3 ");
  click(1);
  EXPECT_EQ(memoryKey(3), "1 * # 2");
}

TEST_F(DtmfMemoriesDialogTest, EnterSavesUnlessCancelChangesHasTheFocusAndEscapeAndTheCloseBoxCancel) {
  // Each case names a way out and, by the case names, the control it starts from, together with
  // the dialog result expected.
  const DialogEndingCase cases[] = {
      {"Enter in a line", {DialogExit::Enter, 1308}, QDialog::Accepted},
      {"Enter on Save Changes", {DialogExit::Enter, 1}, QDialog::Accepted},
      {"Enter on Cancel Changes", {DialogExit::Enter, 2}, QDialog::Rejected},
      {"Escape", {DialogExit::Escape, 1308}, QDialog::Rejected},
      {"the close box", DialogExit::CloseBox, QDialog::Rejected},
  };
  const std::string before = ReadWholeFile(path).value();
  for (const DialogEndingCase& c : cases) {
    // Each pass starts from an empty store, so memory counts reflect only this pass.
    ResetStore();
    open();
    edit(1307)->setText("7 7");
    click(1317);  // memory 1 into the store
    edit(1308)->setText("8");
    LeaveDialog(dialog.get(), c.ending);
    EXPECT_FALSE(dialog->isVisible()) << c.name;
    EXPECT_EQ(dialog->result(), c.result) << c.name;
    EXPECT_EQ(memory(1).count, 2) << c.name;
    if (c.result == QDialog::Accepted) {
      EXPECT_EQ(memory(2).count, 1) << c.name;
      EXPECT_EQ(memoryKey(2), "8") << c.name;
      // A save changed the file, so the original is written back for the next case to compare
      // against.
      folder.Write("dtmf.ini", before);
    } else {
      EXPECT_EQ(memory(1).flags & PendingMask, ChangedFlag) << c.name;
      // Memory 2 was typed but never stored by a switch, so a cancel leaves it empty.
      EXPECT_EQ(memory(2).count, 0) << c.name;
      EXPECT_EQ(ReadWholeFile(path).value(), before) << c.name;
    }
  }
}

}  // namespace
}  // namespace ostrin::ui
