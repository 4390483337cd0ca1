/*
 * Drives the Special Codes dialog through its controls against a small data file written fresh for
 * each test. It checks what the dialog shows on opening, what Save Changes stores and writes to
 * the file's [Special Codes] section, and what every other way out leaves behind. SetUp writes the
 * file and makes it current before any test opens the dialog. Each open() builds a new dialog, so
 * a second open() in a test sees the store or the file as the earlier dialog left them.
 */
#include "editors/SpecialCodesDialog.h"

#include <gtest/gtest.h>

#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "datafile/Profile.h"
#include "editors/SpecialCodesFile.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/ControlIds.h"
#include "ui/DialogExits.h"
#include "ui/SaveProgressWatch.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

// The section that every written() lookup reads; it matches the header that SetUp writes into the
// file.
constexpr const char* section = "Special Codes";

class SpecialCodesDialogTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override {
    // Only six keys are given, so the other boxes have to come from somewhere other than the file,
    // which the first test checks.
    path = folder.Write("codes.ini",
                        "[Special Codes]\r\nPort 2 UnLock=2468\r\nGlobal Lock=99\r\nTerminator=#\r\n"
                        "DTMF Mute Select=1\r\nDR1 Mode Select=0\r\nDTMF Pre Access Range Stop=12\r\n");
    // Made current before any dialog exists, because the dialog reads its values when it is
    // constructed in open().
    SetCurrentDataFileName(path);
  }
  void open() { dialog = std::make_unique<Special_Codes_Dialog>(); }
  QLineEdit* edit(int id) { return FindControlAs<QLineEdit>(dialog.get(), id); }
  QCheckBox* check(int id) { return FindControlAs<QCheckBox>(dialog.get(), id); }
  QRadioButton* radio(int id) { return FindControlAs<QRadioButton>(dialog.get(), id); }
  void click(int id) { FindControlAs<QPushButton>(dialog.get(), id)->click(); }
  // An absent key reads back as "<missing>", so a test can tell a key that was never written from
  // one written empty.
  std::string written(const char* key) { return ReadProfileText(section, key, "<missing>"); }

  // Collects the message boxes the dialog raises instead of showing them; the save test expects
  // there to be none.
  ScriptedPrompts prompts;
  TempFolder folder;
  std::string path;
  // Declared last, so it is destroyed first, while the prompts and the temporary folder it uses
  // still exist.
  std::unique_ptr<Special_Codes_Dialog> dialog;
};

// Keys present in the file show as written. Boxes 1261 and 1272 show values that are not in the
// file. DTMF Mute Select=1 checks radio 1275 rather than 1274, and DR1 Mode Select=0 leaves check
// 1273 clear.
TEST_F(SpecialCodesDialogTest, OpensWithTheFilesValuesAndTheDefaults) {
  open();
  EXPECT_EQ(dialog->windowTitle(), "Special Codes");
  EXPECT_EQ(edit(1261)->text(), "17390");
  EXPECT_EQ(edit(1262)->text(), "2468");
  EXPECT_EQ(edit(1264)->text(), "99");
  EXPECT_EQ(edit(1265)->text(), "#");
  EXPECT_EQ(edit(1272)->text(), "85");
  EXPECT_EQ(edit(1287)->text(), "0");
  EXPECT_EQ(edit(1288)->text(), "12");
  EXPECT_TRUE(check(1271)->isChecked());
  EXPECT_FALSE(check(1273)->isChecked());
  EXPECT_TRUE(check(1276)->isChecked());
  EXPECT_TRUE(radio(1275)->isChecked());
  EXPECT_FALSE(radio(1274)->isChecked());
  // Save Changes (id 1) is the default button, which is why Enter in a code box saves in the last
  // test.
  EXPECT_TRUE(FindControlAs<QPushButton>(dialog.get(), 1)->isDefault());
  EXPECT_EQ(edit(1261)->accessibleName(), "Port 1 Unlock");
  EXPECT_EQ(edit(1261)->accessibleDescription(), "1261");
}

// Codes longer than their fields and range numbers past a byte are refused
// before the save (see InputChecksTest); what fits is written as typed.
TEST_F(SpecialCodesDialogTest, SaveWritesTheCodesThatFitTheirFields) {
  open();
  edit(1261)->setText("12345678");
  edit(1264)->setText("1234");
  edit(1272)->setText("ABCDE");
  edit(1286)->setText("*12");
  // 255 is the largest number a byte holds, and the 0 at the range stop tests the other end; both
  // are written as typed.
  edit(1287)->setText("255");
  edit(1288)->setText("0");
  edit(1265)->setText("A");
  radio(1274)->setChecked(true);
  check(1273)->setChecked(true);
  click(1);

  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // Record 1057 holds box 1261's code: the typed text reaches the store as well as the Port 1
  // UnLock key.
  EXPECT_EQ(StoredCodeText(1057), "12345678");
  EXPECT_EQ(written("Port 1 UnLock"), "12345678");
  EXPECT_EQ(written("Global Lock"), "1234");
  EXPECT_EQ(written("DTMF Pad Test"), "ABCDE");
  EXPECT_EQ(written("DTMF Pre Access"), "*12");
  EXPECT_EQ(written("DTMF Pre Access Range Start"), "255");
  EXPECT_EQ(written("DTMF Pre Access Range Stop"), "0");
  // The terminator is stored as the character code of its single letter, so the int value compares
  // equal to 'A'.
  EXPECT_EQ(GetValue(TerminatorNumber).current, 'A');
  EXPECT_EQ(written("Terminator"), "A");
  // Radio 1274 writes mute select 0 and check 1273 writes DR1 mode 1, the reverse of what the file
  // held.
  EXPECT_EQ(written("DTMF Mute Select"), "0");
  EXPECT_EQ(written("DR1 Mode Select"), "1");
  EXPECT_TRUE(prompts.messages.isEmpty());

  // With a controller read marked, the reopened dialog shows the store, so this shows the range
  // values reached the store as well as the file.
  CurrentDataFile().controllerDataLoaded = true;
  open();
  EXPECT_EQ(edit(1287)->text(), "255");
  EXPECT_EQ(edit(1288)->text(), "0");
}

// A cleared terminator box and a mute pair with neither radio checked count as no entry: the
// stored '#' and 1 stay, while the range start typed beside them is still saved.
TEST_F(SpecialCodesDialogTest, AnEmptyTerminatorAndNoMuteChoiceKeepTheStoredValues) {
  open();
  edit(1265)->clear();
  edit(1287)->setText("7");
  // A checked auto-exclusive radio cannot be unchecked; turning exclusivity off for both lets the
  // test leave neither checked.
  radio(1274)->setAutoExclusive(false);
  radio(1275)->setAutoExclusive(false);
  radio(1275)->setChecked(false);
  click(1);
  EXPECT_EQ(GetValue(TerminatorNumber).current, '#');
  EXPECT_EQ(GetValue(DtmfMuteNumber).current, 1);
  EXPECT_EQ(written("DTMF Pre Access Range Start"), "7");
  EXPECT_EQ(written("DTMF Mute Select"), "1");
}

// A value set directly in the store before the cancel keeps its new text and its ChangedFlag. The
// cancel clears only the EditedFlag, does not roll the store back, and leaves the file byte for
// byte as it was.
TEST_F(SpecialCodesDialogTest, CancelClearsTheEditedFlagsKeepsTheStoreAndWritesNothing) {
  const std::string before = ReadWholeFile(path).value();
  open();
  // Set in the store, not in the box; the 77 typed into the box below is never taken.
  SetCodeText(GlobalLockNumber, "55");
  edit(1264)->setText("77");
  click(2);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(StoredCodeText(GlobalLockNumber), "55");
  // Masking with PendingMask shows that only ChangedFlag is left, so the EditedFlag set by
  // SetCodeText was cleared.
  EXPECT_EQ(GetCodeText(GlobalLockNumber).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(ReadWholeFile(path).value(), before);

  open();
  SetValue(TerminatorNumber, 'C');
  // reject is virtual, so the dialog's own override still runs through the QDialog pointer.
  static_cast<QDialog*>(dialog.get())->reject();  // Escape and the close box
  EXPECT_EQ(GetValue(TerminatorNumber).flags & PendingMask, ChangedFlag);
}

// Enter in a code box saves under one progress window titled for the category. The dialog is
// disabled during every step and enabled again afterwards.
TEST_F(SpecialCodesDialogTest, EnterSavesUnderTheCategorysOwnProgressWindow) {
  open();
  edit(1264)->setText("7");
  SaveProgressWatch watch(dialog.get());
  LeaveDialog(dialog.get(), DialogExit::Enter);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // An assertion, because the checks on the steps below prove nothing if no window appeared.
  ASSERT_EQ(watch.windows, 1);
  for (const ProgressStep& s : watch.steps) {
    EXPECT_TRUE(s.title.startsWith("SPECIAL CODES Save")) << qPrintable(s.title);
    EXPECT_EQ(s.text, "Saving SPECIAL CODES...");
    EXPECT_FALSE(s.dialogEnabled);
  }
  EXPECT_EQ(watch.steps.back().title, "SPECIAL CODES Save [100%]");
  // Eleven positions, from 0 to 100 in steps of ten.
  EXPECT_EQ(watch.Positions(), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_EQ(written("Global Lock"), "7");
}

// "Cancel Changes", Escape and the close box each clear the EditedFlag of the
// category's twelve records and of nothing else (not of the general values
// between them, which belong to other categories), and leave the file alone.
TEST_F(SpecialCodesDialogTest, EveryWayOutButSaveCancelsTheTwelveRecordsOnly) {
  const std::string before = ReadWholeFile(path).value();
  // General records that sit among and beside the category's own; after any exit they must still
  // be pending.
  const int others[] = {179, 186, 187, 190, 191, 1048, 1058, 2058, 3058};
  for (const DialogExit exit : {DialogExit::CancelButton, DialogExit::Escape, DialogExit::CloseBox}) {
    SCOPED_TRACE(DialogExitName(exit));
    // Reset for each exit, so that flags cleared by one exit cannot hide a failure of the next.
    ResetStore();
    open();
    // The unlock codes of the three ports.
    for (const int number : {1057, 2057, 3057}) SetUnlockCode(number, "555");
    for (const int number : {GlobalLockNumber, PadTestNumber, PreAccessNumber}) SetCodeText(number, "9");
    SetCodeText(PreAccessRangeNumber, "5", "6");
    for (const int number : {181, 183, 184, 185, 192}) SetValue(number, 2);
    for (const int number : others) SetValue(number, 2);
    ClearAllChangedFlags();  // from here a record is pending only by its EditedFlag

    LeaveDialog(dialog.get(), exit);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    // The twelve records: three unlock codes and nine general records from 180 to 192, skipping
    // 186, 187, 190 and 191.
    for (const int number : {1057, 2057, 3057, 180, 181, 182, 183, 184, 185, 188, 189, 192}) {
      EXPECT_FALSE(IsPending(number)) << number;
    }
    for (const int number : others) EXPECT_TRUE(IsPending(number)) << number;
    // The store keeps the value that was set; only the flag is cleared.
    EXPECT_EQ(StoredCodeText(2057), "555");
    EXPECT_EQ(ReadWholeFile(path).value(), before);
  }
}

// Enter presses the focused push button, and with focus in a box it presses the default, Save
// Changes. The third case has focus on Cancel Changes before the box; Enter still saves.
TEST_F(SpecialCodesDialogTest, EnterPressesTheFocusedPushButtonAndOtherwiseSaveChanges) {
  const DialogEndingCase cases[] = {
      {"in a code box", {DialogExit::Enter, 1264}, QDialog::Accepted},
      {"on Cancel Changes", {DialogExit::Enter, 2}, QDialog::Rejected},
      {"in a code box after Cancel Changes", {DialogExit::Enter, 1264, 2}, QDialog::Accepted},
  };
  for (const DialogEndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetStore();
    // An empty file leaves the reset store as the dialog's only source, so a cancelled run finds
    // Global Lock still at the store's "A".
    folder.Write("codes.ini", "");
    open();
    edit(1264)->setText("42");
    LeaveDialog(dialog.get(), c.ending);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), c.result);
    EXPECT_EQ(StoredCodeText(GlobalLockNumber), c.result == QDialog::Accepted ? "42" : "A");
  }
}

}  // namespace
}  // namespace ostrin::ui
