/*
 * Tests of the Port_Switches dialog against a data file with sections for three ports and a
 * General section, written fresh in SetUp. Tests check what each control shows on opening, and
 * what Save Changes puts into the parameter store and the file. They also check which pending
 * flags Cancel Changes, Enter, Escape and the close box clear or keep. Store values of port p lie
 * at 1000 * p plus an offset, with general switches at small numbers such as 0, 1 and 2.
 */
#include "editors/PortSwitchesDialog.h"

#include <gtest/gtest.h>

#include <QGroupBox>

#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "datafile/Profile.h"
#include "editors/PortSwitchesFile.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/ControlIds.h"
#include "ui/DialogExits.h"
#include "ui/SaveProgressWatch.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

// Only some keys are present, so the other switches show their defaults and any file write can be
// seen by comparing the whole text.
constexpr const char* fileText =
    "[Port 1]\r\nAccess_Mode=Tone & Carrier\r\nTxEnable=10\r\n"
    "[Port 2]\r\nRxEnable=2\r\nIDTimer_Starts_On=0\r\n"
    "[Port 3]\r\nTONE_Encode_Polarity=1\r\n"
    "[General]\r\nTX_Timer_Units=1\r\n";

class PortSwitchesDialogTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override {
    path = folder.Write("switches.ini", fileText);
    SetCurrentDataFileName(path);
  }
  // Looks up a control by id and casts it to the widget type the test needs.
  template <typename Widget>
  Widget* control(int id) {
    return FindControlAs<Widget>(dialog.get(), id);
  }
  bool checked(int id) { return control<QAbstractButton>(id)->isChecked(); }
  void open() { dialog = std::make_unique<Port_Switches>(); }

  ScriptedPrompts prompts;
  TempFolder folder;
  std::string path;
  std::unique_ptr<Port_Switches> dialog;
};

TEST_F(PortSwitchesDialogTest, OpensWithTheThreePortsAndTheGeneralSwitchesOfTheFile) {
  open();
  EXPECT_EQ(dialog->windowTitle(), "Radio Port Switches");
  // Port 1's file value selects "Tone & Carrier", while port 2 has no Access_Mode key and shows
  // "Carrier".
  EXPECT_EQ(control<QComboBox>(1027)->currentText(), "Tone & Carrier");
  EXPECT_EQ(control<QComboBox>(1048)->currentText(), "Carrier");
  EXPECT_TRUE(checked(1022));   // TxEnable=10
  EXPECT_FALSE(checked(1044));  // RxEnable=2
  EXPECT_TRUE(checked(1065));
  EXPECT_TRUE(checked(1036));   // timer starts after CT
  EXPECT_TRUE(checked(1059));   // port 2's ID timer starts on COS
  EXPECT_TRUE(checked(1081));   // port 3 keeps the default "On PTT"
  EXPECT_TRUE(checked(1088));   // port 1's polarity "Lo"
  EXPECT_TRUE(checked(1095));   // port 3's polarity "Hi"
  EXPECT_FALSE(checked(1097));
  EXPECT_TRUE(checked(1099));
  EXPECT_FALSE(checked(1098));
  // Each switch carries its label as accessible name and its id as accessible description.
  EXPECT_EQ(control<QCheckBox>(1076)->accessibleName(), "ON During ID/Speech");
  EXPECT_EQ(control<QCheckBox>(1076)->accessibleDescription(), "1076");
  // Button 1 is both Cancel Changes and the default, so Enter on a switch cancels.
  EXPECT_TRUE(control<QPushButton>(1)->isDefault());
  EXPECT_EQ(control<QPushButton>(1)->text(), "Cancel Changes");
  EXPECT_EQ(control<QPushButton>(1101)->text(), "Save Changes");
  // All three access-mode boxes offer exactly two choices, in this order, and the store value is
  // taken as their index.
  for (const int id : {1027, 1048, 1069}) {
    const QComboBox* combo = control<QComboBox>(id);
    ASSERT_EQ(combo->count(), 2) << id;
    EXPECT_EQ(combo->itemText(0), "Carrier") << id;
    EXPECT_EQ(combo->itemText(1), "Tone & Carrier") << id;
  }
  // The RSSI threshold boxes are there, empty and closed to input.
  for (const int id : {1040, 1061, 1082}) EXPECT_EQ(control<QGroupBox>(id)->title(), "RSSI Threshold") << id;
  // Two threshold fields per port, six in all; ASSERT_NE guards the text reads below from a
  // missing control.
  for (const int id : {1041, 1042, 1062, 1063, 1083, 1084}) {
    const QLineEdit* box = control<QLineEdit>(id);
    ASSERT_NE(box, nullptr) << id;
    EXPECT_TRUE(box->text().isEmpty()) << id;
    EXPECT_FALSE(box->isEnabled()) << id;
  }
}

TEST_F(PortSwitchesDialogTest, SaveChangesTakesAllThreePortsAndWritesTheirKeys) {
  open();
  // Index 1 sets port 2's access mode to "Tone & Carrier", which is store value 2005.
  control<QComboBox>(1048)->setCurrentIndex(1);
  control<QAbstractButton>(1064)->click();  // port 3's transmitter off
  control<QAbstractButton>(1096)->click();  // port 3's polarity "Lo"
  control<QAbstractButton>(1091)->click();  // port 3 evaluates DTMF on COS
  control<QAbstractButton>(1097)->click();
  control<QAbstractButton>(1098)->click();
  SaveProgressWatch progress(dialog.get());
  control<QPushButton>(1101)->click();

  EXPECT_EQ(progress.windows, 1);
  // Four steps at 10, 40, 70 and 100, and every title carries its percentage.
  EXPECT_EQ(progress.Positions(), (std::vector<int>{10, 40, 70, 100}));
  for (const ProgressStep& step : progress.steps) {
    EXPECT_EQ(step.title, QStringLiteral("PORT SWITCHES Save [%1%]").arg(step.position));
    EXPECT_EQ(step.text, "Saving PORT SWITCHES...");
    EXPECT_FALSE(step.dialogEnabled) << step.position;
  }
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // A changed value is stored with both ChangedFlag and EditedFlag.
  EXPECT_EQ(GetValue(2005).current, 1);
  EXPECT_EQ(GetValue(2005).flags & PendingMask, ChangedFlag | EditedFlag);
  EXPECT_EQ(GetValue(3018).current, 0);
  EXPECT_EQ(GetValue(1).current, 0);
  EXPECT_EQ(GetValue(1).flags & PendingMask, ChangedFlag | EditedFlag);
  // Value 1000 was not changed, so saving leaves it with no pending flag.
  EXPECT_EQ(GetValue(1000).flags & PendingMask, 0u);
  // The combo's text is written to the file, and the switches are written as "0" or "1".
  EXPECT_EQ(ReadProfileText("Port 2", "Access_Mode", ""), "Tone & Carrier");
  EXPECT_EQ(ReadProfileText("Port 3", "TxEnable", ""), "0");
  EXPECT_EQ(ReadProfileText("Port 3", "TONE_Encode_Polarity", ""), "0");
  EXPECT_EQ(ReadProfileText("Port 3", "DTMF_Evaluate_On_Close", ""), "0");
  EXPECT_EQ(ReadProfileText("General", "Allow_Speech_With_Terminator", ""), "1");
  EXPECT_EQ(ReadProfileText("General", "TX_Timer_Units", ""), "0");
  EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(PortSwitchesDialogTest, AnAccessModeOutsideTheListShowsEmptyAndIsNotWritten) {
  CurrentDataFile().controllerDataLoaded = true;
  // Store value 3005 is set to 4, outside the two-item list, and controllerDataLoaded makes the
  // dialog show the store.
  SetValue(3005, 4);
  open();
  EXPECT_EQ(control<QComboBox>(1069)->currentIndex(), -1);
  control<QPushButton>(1101)->click();
  // With no item selected, index -1 is stored and no Access_Mode key is written for port 3.
  EXPECT_EQ(GetValue(3005).current, -1);
  EXPECT_EQ(ReadProfileText("Port 3", "Access_Mode", "none"), "none");
  EXPECT_EQ(ReadProfileText("Port 3", "TxEnable", ""), "0");  // the store, not the file, was shown
}

TEST_F(PortSwitchesDialogTest, CancelChangesAndEnterClearTheEditsWithoutStoring) {
  // "Cancel Changes" is button 1 here.
  for (const DialogEnding ending : {DialogEnding(DialogExit::CancelButton, 1), DialogEnding(DialogExit::Enter)}) {
    SCOPED_TRACE(DialogExitName(ending.exit));
    ResetStore();
    open();
    // Values set directly in the store are pending with both flags until the dialog is left.
    SetValue(1000, 0);
    SetValue(1, 0);
    control<QAbstractButton>(1032)->click();
    // These control changes are never stored: 2000 stays 1 and 3005 stays 0 after the exit.
    control<QComboBox>(1069)->setCurrentIndex(1);
    LeaveDialog(dialog.get(), ending);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(GetValue(1000).flags & PendingMask, ChangedFlag);
    EXPECT_EQ(GetValue(1).flags & PendingMask, ChangedFlag);
    EXPECT_EQ(GetValue(2000).current, 1);
    EXPECT_EQ(GetValue(3005).current, 0);
    // The file is byte for byte as SetUp wrote it.
    EXPECT_EQ(ReadWholeFile(path).value(), fileText);
  }
}

TEST_F(PortSwitchesDialogTest, TheCloseBoxAndEscapeEndTheDialogWithoutCancelChanges) {
  for (const DialogExit exit : {DialogExit::CloseBox, DialogExit::Escape}) {
    SCOPED_TRACE(DialogExitName(exit));
    open();
    SetValue(1000, 0);
    LeaveDialog(dialog.get(), exit);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    // Leaving this way keeps EditedFlag on a value that Cancel Changes would have cleared.
    EXPECT_EQ(GetValue(1000).flags & PendingMask, ChangedFlag | EditedFlag);
  }
}

TEST_F(PortSwitchesDialogTest, CancelChangesClearsTheEditsOfItsOwnSwitchesOnly) {
  open();
  // Every port number up to b+19 and the general ones up to 2 made pending by
  // an edit: b+15, b+16 and b+19 (shown by no switch here), and 2, belong to others.
  for (int port = 1; port <= 3; ++port) {
    for (int offset = 0; offset <= 19; ++offset) SetValue(1000 * port + offset, 5);
  }
  for (int number = 0; number <= 2; ++number) SetValue(number, 5);
  control<QPushButton>(1)->click();

  for (int port = 1; port <= 3; ++port) {
    for (int offset = 0; offset <= 19; ++offset) {
      const int number = 1000 * port + offset;
      const bool ours = offset != 15 && offset != 16 && offset != 19;
      // Only the values shown by this dialog lose EditedFlag; the others keep both flags, and
      // every current value stays 5.
      EXPECT_EQ(GetValue(number).flags & PendingMask, ours ? ChangedFlag : PendingMask) << number;
      EXPECT_EQ(GetValue(number).current, 5) << number;
    }
  }
  EXPECT_EQ(GetValue(0).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(GetValue(1).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(GetValue(2).flags & PendingMask, PendingMask);
}

TEST_F(PortSwitchesDialogTest, EnterPressesTheFocusedPushButtonAndOtherwiseCancelChanges) {
  // Only Enter with focus on Save Changes accepts; a switch or Cancel Changes, and the case that
  // also names Save Changes, all reject.
  const DialogEndingCase cases[] = {
      {"on a switch", {DialogExit::Enter, 1022}, QDialog::Rejected},
      {"on Save Changes", {DialogExit::Enter, 1101}, QDialog::Accepted},
      {"on Cancel Changes", {DialogExit::Enter, 1}, QDialog::Rejected},
      {"on a switch after Save Changes", {DialogExit::Enter, 1022, 1101}, QDialog::Rejected},
  };
  for (const DialogEndingCase& c : cases) {
    ResetStore();
    // The file is rewritten because the accepted case saves to it.
    folder.Write("switches.ini", fileText);
    open();
    control<QAbstractButton>(1097)->click();
    LeaveDialog(dialog.get(), c.ending);
    EXPECT_FALSE(dialog->isVisible()) << c.name;
    EXPECT_EQ(dialog->result(), c.result) << c.name;
    // Switch 1097 maps to general value 0, which becomes 1 only when the dialog saves.
    EXPECT_EQ(GetValue(0).current, c.result == QDialog::Accepted ? 1 : 0) << c.name;
  }
}

}  // namespace
}  // namespace ostrin::ui
