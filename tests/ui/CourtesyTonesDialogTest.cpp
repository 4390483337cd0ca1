/*
 * Exercises the courtesy tone pool dialog against a small data file. It checks the tone the dialog
 * opens on, how its boxes show file values and defaults, and when typed values go into the
 * parameter store. It also checks what Save Changes writes and reports as progress, and what
 * Cancel Changes and each way of leaving undo. Each test writes the file afresh and makes it the
 * current data file. A new dialog reads that file, and boxes reach the store only when another
 * tone is chosen or on saving.
 */
#include "editors/CourtesyTonesDialog.h"

#include <gtest/gtest.h>

#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "datafile/Profile.h"
#include "editors/CourtesyTonesFile.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/ControlIds.h"
#include "ui/DialogExits.h"
#include "ui/SaveProgressWatch.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

// Sets only tone 1's first delay and first tone, plus tone 7's Tone23; every other box must show a
// default.
constexpr const char* fileText =
    "[Courtesy_Tone_1]\r\nDelay_To_Segment1=20\r\nTone11=1200\r\n"
    "[Courtesy_Tone_7]\r\nTone23=777\r\n";

class CourtesyTonesDialogTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override {
    // Rewritten before each test, so a save in one test never reaches another.
    path = folder.Write("tones.ini", fileText);
    SetCurrentDataFileName(path);
  }
  QLineEdit* edit(int id) { return FindControlAs<QLineEdit>(dialog.get(), id); }
  QPushButton* button(int id) { return FindControlAs<QPushButton>(dialog.get(), id); }
  // A new dialog reads the data file again, and replacing the old one discards its untaken boxes.
  void open() { dialog = std::make_unique<Courtesy_Tones>(); }
  void chooseTone(int index) {
    // The list of tones, by its numeric id.
    auto* list = FindControlAs<QComboBox>(dialog.get(), 1146);
    list->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, the signal for an operator's choice, so it is
    // emitted here by hand.
    emit list->activated(index);
  }

  ScriptedPrompts prompts;
  TempFolder folder;
  std::string path;
  std::unique_ptr<Courtesy_Tones> dialog;
};

TEST_F(CourtesyTonesDialogTest, OpensOnToneOneWithTheFilesValuesAndDefaults) {
  open();
  EXPECT_EQ(dialog->windowTitle(), "Courtesy Tone Pool");
  EXPECT_EQ(dialog->SelectedTone(), 0);
  EXPECT_EQ(FindControlAs<QComboBox>(dialog.get(), 1146)->currentText(), "1");
  // Delays, durations, first and second frequencies of segments 1..4.
  const std::array<int, 16> ids{1147, 1151, 1155, 1159, 1148, 1152, 1156, 1160,
                                1149, 1153, 1157, 1161, 1150, 1154, 1158, 1162};
  // Only 20 and 1200 come from the file; the rest are the dialog's defaults.
  const std::array<const char*, 16> texts{"20", "50",  "0", "0", "100",  "100", "0", "0",
                                          "1200", "450", "0", "0", "880", "450", "0", "0"};
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(edit(ids[i])->text(), texts[i]) << ids[i];
  // Each box carries a spoken name and, as its description, its numeric id.
  EXPECT_EQ(edit(1158)->accessibleName(), "Segment 3 Tone2, Hz");
  EXPECT_EQ(edit(1158)->accessibleDescription(), "1158");
  // Save Changes is the default button, so Enter saves.
  EXPECT_TRUE(button(1)->isDefault());

  // Index 6 is tone 7, whose Tone23 the file sets to 777.
  chooseTone(6);
  EXPECT_EQ(edit(1158)->text(), "777");  // parameter 166
}

TEST_F(CourtesyTonesDialogTest, ATakeHappensOnlyWhenAnotherToneIsChosen) {
  open();
  edit(1147)->setText("35");
  edit(1162)->setText("4");
  // Choosing the tone already shown takes nothing: parameter 20 keeps the file's 20 and the box
  // keeps the typed 35.
  chooseTone(0);
  EXPECT_EQ(GetValue(20).current, 20);
  EXPECT_EQ(edit(1147)->text(), "35");

  // Choosing tone 2 first takes tone 1's boxes (20 gets 35, 170 gets 4, both marked changed and
  // edited), then shows tone 2.
  chooseTone(1);
  EXPECT_EQ(dialog->SelectedTone(), 1);
  EXPECT_EQ(GetValue(20).current, 35);
  EXPECT_EQ(GetValue(170).current, 4);
  EXPECT_EQ(GetValue(20).flags & PendingMask, ChangedFlag | EditedFlag);
  // Tone 2's first delay is not in the file, so its default 500 is shown.
  EXPECT_EQ(edit(1147)->text(), "500");
  edit(1148)->setText("250");

  // Cancel Changes rejects the dialog: taken values stay in the store but lose the edited flag,
  // and the file is not written.
  button(2)->click();
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(GetValue(20).current, 35);
  EXPECT_EQ(GetValue(20).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(GetValue(61).current, 100);  // tone 2's typed duration was never taken
  EXPECT_EQ(ReadWholeFile(path).value().find("=35"), std::string::npos);

  open();  // the file is the master copy again
  EXPECT_EQ(edit(1147)->text(), "20");
}

TEST_F(CourtesyTonesDialogTest, SaveChangesTakesTheToneShownAndWritesTheWholePool) {
  open();
  chooseTone(6);
  edit(1158)->setText("1500");
  // Records each step of the progress window the save shows, with its title, text and whether the
  // dialog was enabled.
  SaveProgressWatch progress(dialog.get());
  button(1)->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(progress.windows, 1);
  // Ten steps 9 apart, one per tone, then 100 when the save ends.
  EXPECT_EQ(progress.Positions(), (std::vector<int>{0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 100}));
  for (const ProgressStep& step : progress.steps) {
    // Position 0 leaves the title as created: its percentage is the one shown already.
    const QString title = step.position == 0 ? QStringLiteral("CT Save")
                                             : QStringLiteral("CT Save [%1%]").arg(step.position);
    EXPECT_EQ(step.title, title);
    EXPECT_EQ(step.text, "Saving COURTESY TONES...");
    EXPECT_FALSE(step.dialogEnabled) << step.position;
  }
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_EQ(GetValue(166).current, 1500);
  // The whole pool is written, including tone 10's defaults that never were in the file.
  EXPECT_EQ(ReadProfileText("Courtesy_Tone_7", "Tone23", ""), "1500");
  EXPECT_EQ(ReadProfileText("Courtesy_Tone_1", "Delay_To_Segment1", ""), "20");
  EXPECT_EQ(ReadProfileText("Courtesy_Tone_10", "Tone24", ""), "0");
  EXPECT_EQ(ReadProfileText("Courtesy_Tone_10", "Delay_To_Segment2", ""), "50");
  EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(CourtesyTonesDialogTest, CancelChangesClearsTheEditsOfAllTenTonesOnly) {
  open();
  // Marks every parameter from 19 to 181 with 5, one either side of the tones' range.
  for (int number = 19; number <= 181; ++number) {
    if (number != 180) SetValue(number, 5);  // 180 is no simple value
  }
  button(2)->click();
  for (int number = 19; number <= 181; ++number) {
    if (number == 180) continue;
    const bool ours = number >= 20 && number <= 179;
    // Only 20 to 179 lose the edited flag; 19 and 181 keep every pending flag, and no value is
    // rolled back.
    EXPECT_EQ(GetValue(number).flags & PendingMask, ours ? ChangedFlag : PendingMask) << number;
    EXPECT_EQ(GetValue(number).current, 5) << number;
  }
}

TEST_F(CourtesyTonesDialogTest, EnterSavesUnlessCancelChangesHasTheFocusAndEscapeAndTheCloseBoxCancel) {
  const DialogEndingCase cases[] = {
      {"Enter in a box", {DialogExit::Enter, 1147}, QDialog::Accepted},
      {"Enter on Save Changes", {DialogExit::Enter, 1}, QDialog::Accepted},
      {"Enter on Cancel Changes", {DialogExit::Enter, 2}, QDialog::Rejected},
      {"Escape", {DialogExit::Escape, 1147}, QDialog::Rejected},
      {"the close box", DialogExit::CloseBox, QDialog::Rejected},
  };
  for (const DialogEndingCase& c : cases) {
    // Store and file are reset for each way out, so one case's save cannot leak into the next.
    ResetStore();
    folder.Write("tones.ini", fileText);
    open();
    edit(1147)->setText("35");
    chooseTone(9);  // tone 1 into the store
    // Tone 10's delay is typed after the take, so only saving reaches it.
    edit(1147)->setText("36");
    LeaveDialog(dialog.get(), c.ending);
    EXPECT_FALSE(dialog->isVisible()) << c.name;
    EXPECT_EQ(dialog->result(), c.result) << c.name;
    EXPECT_EQ(GetValue(20).current, 35) << c.name;
    // Every way out keeps the take made on choosing tone 10.
    if (c.result == QDialog::Accepted) {
      // Accepted ways also take tone 10's box and write it to the file.
      EXPECT_EQ(GetValue(29).current, 36) << c.name;
      EXPECT_EQ(ReadProfileText("Courtesy_Tone_10", "Delay_To_Segment1", ""), "36") << c.name;
    } else {
      // Rejected ways leave tone 10 at its default 500 and the file byte for byte.
      EXPECT_EQ(GetValue(20).flags & PendingMask, ChangedFlag) << c.name;
      EXPECT_EQ(GetValue(29).current, 500) << c.name;
      EXPECT_EQ(ReadWholeFile(path).value(), fileText) << c.name;
    }
  }
}

}  // namespace
}  // namespace ostrin::ui
