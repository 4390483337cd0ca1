/*
 * Drives the macros dialog through its controls against a small data file, then checks what
 * reaches the parameter store, the dialog memory and the file. Each test gets a fresh session.
 * SetUp writes fileText and makes it the current data file, and open() builds the dialog only
 * after that, so a test can set the remembered subset first. Row text reaches the store only on a
 * subset switch or a save, while receiver-macro choices are stored at once. Macro n is store
 * record 192 + n, so macro 1 is 193, macro 2 is 194 and macro 37 is 229.
 */
#include "editors/MacrosDialog.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "datafile/Profile.h"
#include "editors/MacrosFile.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "speech/MacroFunctionCatalogue.h"
#include "ui/ControlIds.h"
#include "ui/DialogExits.h"
#include "ui/SaveProgressWatch.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

// Radio-button ids for two of the macro subsets. Id 1169, clicked below, is the subset that starts
// at macro 11.
constexpr int subset31To40 = 1170;
constexpr int subset1To10 = 1168;

// Holds macro 37 with steps, a DTMF code and restrictions, macro 1 with one step, and port 2's two
// receiver macros. No other macro appears in the text.
constexpr const char* fileText =
    "[Macros]\r\nMacro37= 37 116 187\r\nDTMF37=123\r\nRestrictions37=13\r\n"
    "Macro1= 5\r\n[Port 2]\r\nActive Macro=12\r\nInActive Macro=95\r\n";

class MacrosDialogTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  // Runs after own is built, so the data file name is set in this test's session.
  void SetUp() override {
    path = folder.Write("macros.ini", fileText);
    SetCurrentDataFileName(path);
  }
  QLineEdit* edit(int id) { return FindControlAs<QLineEdit>(dialog.get(), id); }
  QComboBox* combo(int id) { return FindControlAs<QComboBox>(dialog.get(), id); }
  void open() { dialog = std::make_unique<Macros_Dialog>(); }
  void click(int id) { FindControlAs<QAbstractButton>(dialog.get(), id)->click(); }
  // Qt sends activated only for a user's pick, not for setCurrentIndex, so it is emitted by hand
  // to reach the dialog's handler as a click would.
  void choose(int id, int index) {
    combo(id)->setCurrentIndex(index);
    emit combo(id)->activated(index);
  }
  // setText does not send textEdited, so the signal is emitted here. Tests that call setText alone
  // change a field without this signal.
  void type(int id, const QString& text) {
    edit(id)->setText(text);
    emit edit(id)->textEdited(text);
  }

  ScriptedPrompts prompts;
  TempFolder folder;
  std::string path;
  std::unique_ptr<Macros_Dialog> dialog;
};

TEST_F(MacrosDialogTest, OpensOnTheKeptSubsetWithTheFilesMacros) {
  CurrentSession().Dialogs().macroSubset = 3;
  open();
  EXPECT_EQ(dialog->windowTitle(), "MACROS");
  EXPECT_TRUE(FindControlAs<QRadioButton>(dialog.get(), subset31To40)->isChecked());
  EXPECT_FALSE(FindControlAs<QRadioButton>(dialog.get(), subset1To10)->isChecked());
  EXPECT_EQ(edit(1189)->text(), "37");  // row 7
  EXPECT_EQ(edit(1190)->text(), " 37 116 187");
  EXPECT_EQ(edit(1202)->text(), "123");
  // The first row of subset 31-40 shows its macro number, 31, in a read-only field.
  EXPECT_EQ(edit(1176)->text(), "31");
  // Macro 31 is not in the file, so its steps show NONE STORED and its DTMF field shows NONE.
  EXPECT_EQ(edit(1177)->text(), "NONE STORED");
  EXPECT_EQ(edit(1178)->text(), "NONE");
  EXPECT_TRUE(edit(1176)->isReadOnly());
  // Port 1 has no receiver-macro entries in the file, so its active macro shows Disabled. Macro 1
  // has no restrictions line and shows All Ports.
  EXPECT_EQ(combo(1295)->currentText(), "1");
  EXPECT_EQ(combo(1296)->currentText(), "Disabled");
  EXPECT_EQ(combo(1298)->currentText(), "1");
  EXPECT_EQ(combo(1299)->currentText(), "All Ports");
  // Cancel Changes, id 2, is the default button; the last test relies on this for Enter.
  EXPECT_TRUE(FindControlAs<QPushButton>(dialog.get(), 2)->isDefault());

  // The catalogue's lines as they are, in their order, trailing blanks kept.
  auto* functions = FindControlAs<QListWidget>(dialog.get(), 1207);
  const auto& lines = MacroFunctionDisplayLines();
  // The list must hold every catalogue line, 883 of them.
  ASSERT_EQ(functions->count(), 883);
  for (int i = 0; i < functions->count(); ++i) {
    ASSERT_EQ(functions->item(i)->text().toStdString(), lines[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(functions->item(0)->text(), "  1  Port 1 CTCSS Access");
  EXPECT_EQ(functions->accessibleDescription(), "1207");
}

TEST_F(MacrosDialogTest, ASubsetSwitchTakesTheRowsAsText) {
  open();
  // The spacing typed here comes back tidied to " 37 116 187" after the switch back below.
  type(1180, "  37   116 187 ");                                            // macro 2
  // All fifteen steps are kept, as the check against three shows.
  type(1182, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");                        // macro 3
  // Set without textEdited, the DTMF field is still read at the switch.
  edit(1198)->setText("9*");
  type(1184, "37 0 40");                                                    // macro 4
  edit(1199)->setText("none");
  edit(1200)->setText("12345678");                                          // macro 5
  // 58 blanks then "123" make 61 characters; the blanks are dropped and the single step 123 is
  // stored.
  type(1188, QString(58, ' ') + "123");                                     // macro 6: 61 characters
  // The switch stores the rows of subset 1-10, remembers subset 1 and refills the rows from macro
  // 11.
  click(1169);
  EXPECT_EQ(CurrentSession().Dialogs().macroSubset, 1);
  EXPECT_EQ(edit(1176)->text(), "11");

  const MacroSteps three{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  EXPECT_EQ(GetMacro(194).steps, (MacroSteps{37, 116, 187}));
  EXPECT_EQ(GetMacro(195).steps, three);
  // The two-character code is stored with a NUL in its third byte.
  EXPECT_EQ(std::string(GetMacro(195).dtmf, 3), std::string("9*\0", 3));
  EXPECT_EQ(GetMacro(196).steps, (MacroSteps{37, 0, 40}));
  EXPECT_EQ(std::string(GetMacro(196).dtmf, 4), "none");
  EXPECT_EQ(std::string(GetMacro(197).dtmf, 8), "12345678");
  EXPECT_EQ(GetMacro(197).flags & PendingMask, EditedFlag);  // a code alone is no controller change
  EXPECT_EQ(GetMacro(198).steps, (MacroSteps{123}));
  // A step change marks the record both changed and edited.
  EXPECT_EQ(GetMacro(194).flags & PendingMask, ChangedFlag | EditedFlag);

  click(subset1To10);
  EXPECT_EQ(edit(1180)->text(), " 37 116 187");
  // The stored steps {37, 0, 40} show as " 37": the zero step ends the shown list.
  EXPECT_EQ(edit(1184)->text(), " 37");
  EXPECT_EQ(edit(1199)->text(), "none");
  // Macro 1 was never typed into and keeps its text from the file.
  EXPECT_EQ(edit(1177)->text(), " 5");
}

TEST_F(MacrosDialogTest, ReceiverMacrosStoreAtOnceAndCancelKeepsThemPending) {
  open();
  // Index 1 of the port combo is port 2, whose Active Macro=12 fills combo 1296.
  choose(1295, 1);
  EXPECT_EQ(combo(1296)->currentText(), "12");
  EXPECT_EQ(combo(1297)->currentIndex(), -1);  // 95 is no macro
  // The pick goes straight into value 2061, port 2's active receiver macro, without waiting for a
  // save.
  choose(1296, 20);
  EXPECT_EQ(GetValue(2061).current, 20);
  EXPECT_EQ(GetValue(2061).flags & PendingMask, ChangedFlag | EditedFlag);
  // This is typed into macro 1's row but never switched away from or saved.
  type(1177, " 9");

  click(2);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  // Cancel takes away only the edited mark; the changed mark stays.
  EXPECT_EQ(GetValue(2061).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(GetValue(2062).current, 95);  // the list without a selection kept it
  EXPECT_EQ(GetMacro(193).steps[0], 5);   // row edits wait for a subset change or a save
  // Nothing is written to the file.
  EXPECT_EQ(ReadProfileText("Port 2", "Active Macro", ""), "12");
}

TEST_F(MacrosDialogTest, SaveChangesWritesTheRowsPortAssignmentsAndReceiverMacros) {
  open();
  // Index 4 of the macro combo is macro 5, which has no restrictions in the file.
  choose(1298, 4);
  EXPECT_EQ(combo(1299)->currentText(), "All Ports");
  // The port-set pick goes into macro 5's record attributes at once.
  choose(1299, 5);
  EXPECT_EQ(MacroAttributes(GetMacro(197)), 0xA000u);
  // Index 36 is macro 37, whose Restrictions37=13 shows as Ports 1 & 3.
  choose(1298, 36);
  EXPECT_EQ(combo(1299)->currentText(), "Ports 1 & 3");
  type(1177, "7 8");
  edit(1178)->setText("");
  // Records each progress window and each step shown while the save runs.
  SaveProgressWatch progress(dialog.get());
  click(1);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  std::vector<int> positions;
  // The expected positions are every percentage from 0 to 95, then 100.
  for (int position = 0; position <= 95; ++position) positions.push_back(position);
  positions.push_back(100);
  EXPECT_EQ(progress.windows, 1);
  EXPECT_EQ(progress.Positions(), positions);
  for (const ProgressStep& step : progress.steps) {
    // Position 0 leaves the title as created: its percentage is the one shown already.
    const QString title = step.position == 0 ? QStringLiteral("MACROS Save")
                                             : QStringLiteral("MACROS Save [%1%]").arg(step.position);
    EXPECT_EQ(step.title, title);
    EXPECT_EQ(step.text, "Saving MACROS...");
    EXPECT_FALSE(step.dialogEnabled) << step.position;
  }
  // The dialog was disabled at every step and is enabled again once the save ends.
  EXPECT_TRUE(dialog->isEnabled());
  // Port-set index 5 is the set macro 37 shows as Ports 1 & 3, so both macros are written as 13.
  EXPECT_EQ(ReadProfileText("Macros", "Restrictions5", ""), "13");
  EXPECT_EQ(ReadProfileText("Macros", "Restrictions37", ""), "13");
  // Macro 1 had no restrictions line; its All Ports is written as 123.
  EXPECT_EQ(ReadProfileText("Macros", "Restrictions1", ""), "123");
  // The DTMF field emptied above is written as NONE.
  EXPECT_EQ(ReadProfileText("Macros", "DTMF1", ""), "NONE");
  // The row text "7 8" is written with one leading blank, as the dialog shows steps.
  EXPECT_NE(ReadWholeFile(path).value().find("Macro1= 7 8\r\n"), std::string::npos);
  // Macros absent from the file are written as NONE STORED.
  EXPECT_EQ(ReadProfileText("Macros", "Macro90", ""), "NONE STORED");
  // Port 3 had no receiver macros in the file; its inactive one is written as 0.
  EXPECT_EQ(ReadProfileText("Port 3", "InActive Macro", ""), "0");
  EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(MacrosDialogTest, EraseAllMacrosOnlySaysItIsNotThere) {
  open();
  click(1208);
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_EQ(prompts.messages[0], "Not yet Implimented.");
  // Macro 37 still starts with step 37, so nothing was erased.
  EXPECT_EQ(GetMacro(229).steps[0], 37);
}

TEST_F(MacrosDialogTest, ADoubleClickedFunctionGoesToTheCursorOfTheRowLastEdited) {
  open();
  auto* functions = FindControlAs<QListWidget>(dialog.get(), 1207);
  // No row has been edited yet, so the double-click inserts nowhere and row 1 keeps " 5".
  emit functions->itemDoubleClicked(functions->item(2));  // no row edited yet
  EXPECT_EQ(edit(1177)->text(), " 5");

  type(1180, "NONE STORED");
  // Item i carries function i + 1. The NONE STORED placeholder is replaced rather than added to,
  // giving "37".
  emit functions->itemDoubleClicked(functions->item(36));
  EXPECT_EQ(edit(1180)->text(), "37");
  // With the cursor at the end, function 116 is added after one blank.
  emit functions->itemDoubleClicked(functions->item(115));
  EXPECT_EQ(edit(1180)->text(), "37 116");
  // With the cursor after "37", item 0 puts " 1" there, giving "37 1 116".
  edit(1180)->setCursorPosition(2);
  emit functions->itemDoubleClicked(functions->item(0));
  EXPECT_EQ(edit(1180)->text(), "37 1 116");

  functions->setCurrentRow(5);  // selecting alone changes nothing
  EXPECT_EQ(edit(1180)->text(), "37 1 116");
  EXPECT_EQ(edit(1177)->text(), " 5");

  // After a subset switch the row shows another macro, which nobody edited.
  click(1169);
  emit functions->itemDoubleClicked(functions->item(0));
  // Row 2 now shows macro 12, which is absent from the file and was never edited, so it stays NONE
  // STORED.
  EXPECT_EQ(edit(1180)->text(), "NONE STORED");
  click(subset1To10);
  // The switch away stored the edited text, which now reads back with a leading blank.
  EXPECT_EQ(edit(1180)->text(), " 37 1 116");
}

TEST_F(MacrosDialogTest, CancelChangesClearsTheEditsOfTheMacrosAndReceiverMacrosOnly) {
  open();
  // Records 193, 229 and 282 are macros 1, 37 and 90.
  const std::vector<int> macros{193, 229, 282};
  for (const int number : macros) {
    MacroRecord record = GetMacro(number);
    record.steps[0] = 9;
    SetMacro(number, record);
  }
  const std::vector<int> receivers{1061, 1062, 2061, 2062, 3061, 3062};
  // These numbers sit beside the macro and receiver numbers, and Cancel must leave both of their
  // marks in place.
  const std::vector<int> others{192, 1060, 1063, 2063, 3060};
  for (const int number : receivers) SetValue(number, 7);
  for (const int number : others) SetValue(number, 7);
  click(2);

  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  for (const int number : macros) EXPECT_EQ(GetMacro(number).flags & PendingMask, ChangedFlag) << number;
  for (const int number : receivers) {
    EXPECT_EQ(GetValue(number).flags & PendingMask, ChangedFlag) << number;
    EXPECT_EQ(GetValue(number).current, 7) << number;
  }
  // PendingMask covers both the changed and the edited flag.
  for (const int number : others) EXPECT_EQ(GetValue(number).flags & PendingMask, PendingMask) << number;
}

TEST_F(MacrosDialogTest, EnterCancelsUnlessAnotherButtonHasTheFocusAndEscapeAndTheCloseBoxCancel) {
  const DialogEndingCase cases[] = {
      {"Enter in a row", {DialogExit::Enter, 1177}, QDialog::Rejected},
      {"Enter on Cancel Changes", {DialogExit::Enter, 2}, QDialog::Rejected},
      {"Escape", {DialogExit::Escape, 1177}, QDialog::Rejected},
      {"the close box", DialogExit::CloseBox, QDialog::Rejected},
      {"Enter on Erase All Macros", {DialogExit::Enter, 1208}, QDialog::Rejected, /*closes=*/false},
      {"Enter on Save Changes", {DialogExit::Enter, 1}, QDialog::Accepted},
  };
  for (const DialogEndingCase& c : cases) {
    // Each case starts again from the file text, a fresh store and subset 1-10.
    ResetStore();
    folder.Write("macros.ini", fileText);
    prompts.messages.clear();
    CurrentSession().Dialogs().macroSubset = 0;
    open();
    type(1180, "4 5");
    click(1169);  // macro 2 into the store
    // Row 1 of subset 11-20 is macro 11, record 203, and this edit is not yet stored.
    type(1177, "6");
    LeaveDialog(dialog.get(), c.ending);
    EXPECT_EQ(dialog->isVisible(), !c.closes) << c.name;
    EXPECT_EQ(GetMacro(194).steps, (MacroSteps{4, 5})) << c.name;
    // Enter on Erase All Macros presses that button: its message appears, the dialog stays open
    // and macro 2 keeps its edited mark.
    if (!c.closes) {
      EXPECT_EQ(prompts.messages, QStringList{"Not yet Implimented."}) << c.name;
      EXPECT_EQ(GetMacro(194).flags & PendingMask, ChangedFlag | EditedFlag) << c.name;
      dialog->hide();
      continue;
    }
    EXPECT_EQ(dialog->result(), c.result) << c.name;
    EXPECT_TRUE(prompts.messages.isEmpty()) << c.name;
    if (c.result == QDialog::Accepted) {
      // Only the accepting exit stores and writes the row still being edited.
      EXPECT_EQ(GetMacro(203).steps, (MacroSteps{6})) << c.name;
      EXPECT_EQ(ReadProfileText("Macros", "Macro11", ""), "6") << c.name;
    } else {
      EXPECT_EQ(GetMacro(194).flags & PendingMask, ChangedFlag) << c.name;
      EXPECT_EQ(GetMacro(203).steps[0], 0) << c.name;
      // Every cancelling exit leaves the file byte for byte as written.
      EXPECT_EQ(ReadWholeFile(path).value(), fileText) << c.name;
    }
  }
}

}  // namespace
}  // namespace ostrin::ui
