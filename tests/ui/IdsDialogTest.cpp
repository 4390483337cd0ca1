/*
 * Exercises the IDs dialog, which shows the voice and CW IDs and timings of one of three ports at
 * a time, against a data file with sections for ports 2 and 3. The tests check the defaults of a
 * first opening, what each port's values and extras show, what a port switch stores, what Save
 * Changes writes under its progress window, what Cancel Changes clears, and how each way out ends.
 * Box 1167 is a counter naming the ID last edited and its word count. Store records are numbered
 * by port in thousands, as in 1044 and 2044.
 */
#include "editors/IdsDialog.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "datafile/Profile.h"
#include "editors/IdsFile.h"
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

class IdsDialogTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override {
    // Port 2 has an empty Speech_IDs, an extra of 197 and a voice ID with a trailing blank. Port 3
    // has a Speech_IDs of "1abc" and a CW speed of 25.
    path = folder.Write("ids.ini",
                        "[Port 2]\r\nSpeech_IDs=\r\nID Extra ID 1=197\r\nInitial_Voice_ID1=127 \r\n"
                        "[Port 3]\r\nSpeech_IDs=1abc\r\nCW_Speed=25\r\n");
    SetCurrentDataFileName(path);
  }
  void open() { dialog = std::make_unique<IDs>(); }
  QLineEdit* edit(int id) { return FindControlAs<QLineEdit>(dialog.get(), id); }
  QCheckBox* check(int id) { return FindControlAs<QCheckBox>(dialog.get(), id); }
  QComboBox* combo(int id) { return FindControlAs<QComboBox>(dialog.get(), id); }
  QListWidget* vocabulary() { return FindControlAs<QListWidget>(dialog.get(), 1166); }
  void click(int id) { FindControlAs<QAbstractButton>(dialog.get(), id)->click(); }
  QString counter() { return edit(1167)->text(); }
  // Picks the voice list by the record number's last three digits minus 49: voice(1049) is port
  // 1's first list and voice(2052) is port 2's fourth.
  VoiceList voice(int number) { return GetPortLists(number).voice[static_cast<std::size_t>(number % 1000 - 49)]; }

  ScriptedPrompts prompts;
  TempFolder folder;
  std::string path;
  std::unique_ptr<IDs> dialog;
};

TEST_F(IdsDialogTest, FirstOpeningShowsPortOneWithTheDefaultsAndKeepsTheCounterText) {
  open();
  EXPECT_EQ(dialog->windowTitle(), "IDs");
  EXPECT_TRUE(FindControlAs<QRadioButton>(dialog.get(), 1163)->isChecked());
  EXPECT_EQ(edit(1148)->text(), "SILENCE(PAUSE) I O S T R I N ");
  EXPECT_EQ(edit(1168)->text(), "SILENCE(PAUSE) P O S T R I N ");
  EXPECT_EQ(edit(1153)->text(), "O S T R I N ");
  EXPECT_EQ(edit(1155)->text(), "20");
  EXPECT_EQ(edit(1156)->text(), "600");
  EXPECT_TRUE(check(1158)->isChecked());
  EXPECT_FALSE(check(1159)->isChecked());
  // The counter keeps this placeholder until an ID box is edited.
  EXPECT_EQ(counter(), "...Select ID...");
  ASSERT_EQ(vocabulary()->count(), 256);
  // Row index equals voice code: row 204 is the word the double-click test inserts.
  EXPECT_EQ(vocabulary()->item(204)->text(), "THANK YOU");
  EXPECT_EQ(combo(1160)->count(), 12);
  EXPECT_TRUE(FindControlAs<QPushButton>(dialog.get(), 1)->isDefault());
  EXPECT_EQ(edit(1155)->accessibleName(), "CW Speed, WPM");

  TypeInto(edit(1148), "x");  // no voice word: the count stays 8
  EXPECT_EQ(counter(), "IID1:8");
  // " O" adds a seventh character to the six of CW ID 2's default, but it is never stored.
  TypeInto(edit(1154), " O");
  EXPECT_EQ(counter(), "CWID2:7");

  dialog.reset();
  open();  // the first-change flags are gone now: the show leaves CW ID 2's count
  EXPECT_EQ(counter(), "CWID2:6");
}

// A 23rd word is refused before the switch (see InputChecksTest).
TEST_F(IdsDialogTest, PortsShowTheirValuesAndExtrasAndAVoiceIdHolds22Words) {
  open();
  click(1164);
  // SelectedPort is 0-based: radio 1164 is port 2.
  EXPECT_EQ(dialog->SelectedPort(), 1);
  EXPECT_EQ(edit(1148)->text(), "HIGH ");
  EXPECT_FALSE(check(1158)->isChecked());  // an empty Speech_IDs is 0
  // The file's extra of 197 is 0x80 + 0x40 + 5. Box 1160 takes the 5 as its index, and checks 1277
  // and 1276 take the two high bits (the 0x4E test below ties 1277 to 0x80).
  EXPECT_EQ(combo(1160)->currentIndex(), 5);
  EXPECT_TRUE(check(1277)->isChecked());
  EXPECT_TRUE(check(1276)->isChecked());
  EXPECT_FALSE(check(1275)->isChecked());

  QStringList words;
  for (int w = 0; w < 22; ++w) words << "A";
  // Twenty-two words is the most a voice ID takes; a 23rd is refused elsewhere.
  edit(1151)->setText(words.join(' '));
  EXPECT_EQ(counter(), "PID1:22");
  click(1165);
  // The switch to port 3 shows Speech_IDs "1abc" as checked because its text begins with 1.
  EXPECT_TRUE(check(1158)->isChecked());  // "1abc" begins with 1
  EXPECT_EQ(edit(1155)->text(), "25");
  // The switch stored port 2's fourth voice list with all 22 codes.
  EXPECT_EQ(voice(2052).count, 22);
  click(1164);
  EXPECT_EQ(edit(1151)->text(), QString("A ").repeated(22));

  SaveProgressWatch progress(dialog.get());
  FindControlAs<QPushButton>(dialog.get(), 1)->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(progress.windows, 1);
  // Four progress positions: 0, 35, 70 and 100.
  EXPECT_EQ(progress.Positions(), (std::vector<int>{0, 35, 70, 100}));
  for (const ProgressStep& step : progress.steps) {
    const QString title = step.position == 0 ? QStringLiteral("IDs Save")
                                             : QStringLiteral("IDs Save [%1%]").arg(step.position);
    EXPECT_EQ(step.title, title);
    EXPECT_EQ(step.text, "Saving IDs...");
    EXPECT_FALSE(step.dialogEnabled) << step.position;
  }
  EXPECT_TRUE(dialog->isEnabled());
  // The extra was never edited, so 197 is written back unchanged.
  EXPECT_EQ(ReadProfileText("Port 2", "ID Extra ID 1", ""), "197");
  // Each "A" is written as its code, 30, separated by single blanks and with no trailing blank.
  EXPECT_EQ(ReadProfileText("Port 2", "Pending_Voice_ID1", ""), QString("30 ").repeated(22).trimmed().toStdString());
  // Port 1's default CW ID is written as codes even though it was never edited.
  EXPECT_EQ(ReadProfileText("Port 1", "CW_ID1", ""), "63 73 81 72 43 62");
  EXPECT_EQ(ReadProfileText("Port 3", "CW_Speed", ""), "25");
  // The "1abc" the file held is written back as plain "1".
  EXPECT_EQ(ReadProfileText("Port 3", "Speech_IDs", ""), "1");
  EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(IdsDialogTest, TheChosenPortKeepsItsControlsAndCancelClearsOnlyTheEditedFlags) {
  const std::string before = ReadWholeFile(path).value();
  open();
  // Records of other categories beside and among the port's IDs keep their flags.
  SetValue(1043, 5);
  SetUnlockCode(1057, "1234");
  SetValue(1061, 5);
  edit(1157)->setText("900");
  combo(1162)->setCurrentIndex(11);
  check(1280)->setChecked(true);
  // Clicking the radio of the port already shown still stores the shown controls.
  click(1163);  // the port already shown
  EXPECT_EQ(GetValue(1046).current, 900);
  // Combo 1162's index 11 and check 1280 combine into record 1060 as 11 | IdExtraSpecial2Bit.
  EXPECT_EQ(GetValue(1060).current, 11 | IdExtraSpecial2Bit);
  edit(1148)->setText("HELLO");
  click(1164);
  EXPECT_EQ(voice(1049).count, 1);

  click(2);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  for (int port = 1; port <= 3; ++port) {
    // These offsets are the port's ID records checked for a cleared EditedFlag. The neighbours at
    // 43 and 61, and the unlock code at 57, are checked separately below.
    for (const int offset : {44, 45, 46, 47, 48, 58, 59, 60}) {
      EXPECT_EQ(GetValue(1000 * port + offset).flags & EditedFlag, 0u) << port << " " << offset;
    }
    const PortListBlock lists = GetPortLists(1000 * port);
    for (const std::int32_t edited : lists.voiceEdited) EXPECT_EQ(edited, 0) << port;
    for (const std::int32_t edited : lists.cwEdited) EXPECT_EQ(edited, 0) << port;
  }
  EXPECT_EQ(GetValue(1043).flags & PendingMask, ChangedFlag | EditedFlag);
  EXPECT_EQ(GetUnlockCode(1057).flags & PendingMask, ChangedFlag | EditedFlag);
  EXPECT_EQ(GetValue(1061).flags & PendingMask, ChangedFlag | EditedFlag);
  // Port 1's first voice list stays changed after the cancel, since only EditedFlag is cleared.
  EXPECT_NE(GetPortLists(1000).voiceChanged[0], 0);
  EXPECT_EQ(GetValue(1046).current, 900);
  EXPECT_EQ(GetValue(1046).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(ReadWholeFile(path).value(), before);

  open();  // the file is the master copy again
  // The store still holds 900, yet the reopened box shows 0.
  EXPECT_EQ(edit(1157)->text(), "0");
}

TEST_F(IdsDialogTest, AnExtraWithoutAListEntryKeepsItsChoice) {
  // With controller data marked loaded, the dialog opens on the value set in the store below
  // rather than on the file.
  CurrentDataFile().controllerDataLoaded = true;
  SetValue(1058, 0x4E);
  open();
  // Index -1: the extra's choice matches no entry of the list.
  EXPECT_EQ(combo(1160)->currentIndex(), -1);
  EXPECT_TRUE(check(1276)->isChecked());
  check(1277)->setChecked(true);
  click(1164);
  // 0x4E becomes 0xCE: the 0x80 of check 1277 is added and the unlisted choice is kept.
  EXPECT_EQ(GetValue(1058).current, 0xCE);
}

TEST_F(IdsDialogTest, ADoubleClickedWordWithASpaceSurvivesAPortSwitch) {
  open();
  QLineEdit* line = edit(1149);
  line->clear();
  TypeInto(line, "HELLO");
  emit vocabulary()->itemDoubleClicked(vocabulary()->item(204));
  // The blank inside "THANK YOU" becomes an underscore, so the phrase stays one word. A blank
  // follows it.
  EXPECT_EQ(line->text(), "HELLO THANK_YOU ");
  EXPECT_EQ(counter(), "IID2:2");
  click(1164);
  EXPECT_EQ(voice(1050).count, 2);
  // The stored code is the list row, 204.
  EXPECT_EQ(voice(1050).codes[1], 204);
  click(1163);
  EXPECT_EQ(line->text(), "HELLO THANK_YOU ");

  click(1);  // and through the data file
  EXPECT_EQ(ReadProfileText("Port 1", "Initial_Voice_ID2", ""), "124 204");
  // Clearing the store makes the reopened dialog read the line back from the file.
  ResetStore();
  open();
  EXPECT_EQ(edit(1149)->text(), "HELLO THANK_YOU ");
}

TEST_F(IdsDialogTest, EnterSavesUnlessCancelChangesHasTheFocusAndEscapeAndTheCloseBoxCancel) {
  const DialogEndingCase cases[] = {
      {"Enter in a box", {DialogExit::Enter, 1155}, QDialog::Accepted},
      {"Enter on Save Changes", {DialogExit::Enter, 1}, QDialog::Accepted},
      {"Enter on Cancel Changes", {DialogExit::Enter, 2}, QDialog::Rejected},
      {"Escape", {DialogExit::Escape, 1155}, QDialog::Rejected},
      {"the close box", DialogExit::CloseBox, QDialog::Rejected},
  };
  const std::string before = ReadWholeFile(path).value();
  for (const DialogEndingCase& c : cases) {
    ResetStore();
    open();
    edit(1155)->setText("12");
    // Switching to port 2 stores port 1's speed of 12 before any way out is taken.
    click(1164);  // port 1 into the store
    edit(1155)->setText("13");
    LeaveDialog(dialog.get(), c.ending);
    EXPECT_FALSE(dialog->isVisible()) << c.name;
    EXPECT_EQ(dialog->result(), c.result) << c.name;
    EXPECT_EQ(GetValue(1044).current, 12) << c.name;
    if (c.result == QDialog::Accepted) {
      EXPECT_EQ(GetValue(2044).current, 13) << c.name;
      EXPECT_EQ(ReadProfileText("Port 2", "CW_Speed", ""), "13") << c.name;
      folder.Write("ids.ini", before);
    } else {
      EXPECT_EQ(GetValue(1044).flags & PendingMask, ChangedFlag) << c.name;
      // Port 2's typed 13 was never stored, so a cancel leaves its default of 20.
      EXPECT_EQ(GetValue(2044).current, 20) << c.name;
      EXPECT_EQ(ReadWholeFile(path).value(), before) << c.name;
    }
  }
}

}  // namespace
}  // namespace ostrin::ui
