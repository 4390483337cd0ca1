/*
 * Tests that drive the Message_Macros dialog through controls found by numeric id, against a
 * temporary data file that SetUp writes with macros 1 and 42 only. Each test opens the dialog and
 * types into its lines, clicks group radios or buttons, or leaves through Enter, Escape or the
 * close box. It then checks the parameter store through GetMessageMacro and IsPending, the data
 * file through ReadProfileText or the whole file text, and any save progress through
 * SaveProgressWatch. A group switch stores the shown lines and Save Changes writes every macro to
 * the file. Cancel Changes clears EditedFlag, while Escape and the close box leave the flags as
 * they are.
 */
#include "editors/MessageMacrosDialog.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "datafile/Profile.h"
#include "editors/MessageMacrosFile.h"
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

// Each test gets its own temporary folder, data file path and prompt recorder; the dialog is built
// only when a test calls open.
class MessageMacrosDialogTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override {
    // Both stored texts end in a space, and every macro without a key here is expected to show as
    // "NONE STORED".
    path = folder.Write("messages.ini",
                        "[Message_Macros]\r\nMessage_Macro1=GOOD MORNING \r\nMessage_Macro42=HELLO \r\n");
    // This must run before open, so that the dialog reads this file and not another test's.
    SetCurrentDataFileName(path);
  }
  // Building the dialog loads the shown group at once, so any store or file setup must come before
  // this call.
  void open() { dialog = std::make_unique<Message_Macros>(); }
  QLineEdit* edit(int id) { return FindControlAs<QLineEdit>(dialog.get(), id); }
  QListWidget* vocabulary() { return FindControlAs<QListWidget>(dialog.get(), 1234); }
  void click(int id) { FindControlAs<QAbstractButton>(dialog.get(), id)->click(); }
  // The "<missing>" default lets an absent key be told apart from one written as empty or as "NONE
  // STORED".
  std::string macroKey(int k) { return ReadProfileText("Message_Macros", MessageMacroKey(k), "<missing>"); }
  // Macro numbers are 1-based: k = 1 is store index FirstMessageMacro, and k = 31 is
  // FirstMessageMacro + 30.
  MessageMacroRecord macro(int k) { return GetMessageMacro(FirstMessageMacro + k - 1); }

  // Records the questions and messages the dialog would show, so tests can expect none were asked.
  ScriptedPrompts prompts;
  TempFolder folder;
  std::string path;
  // Held by pointer so a test can destroy the dialog with reset and build a new one, which is how
  // remembered state is checked.
  std::unique_ptr<Message_Macros> dialog;
};

TEST_F(MessageMacrosDialogTest, OpensWithTheFilesMacrosAndTheNumberedVocabulary) {
  open();
  EXPECT_EQ(dialog->windowTitle(), "Message Macros");
  EXPECT_TRUE(FindControlAs<QRadioButton>(dialog.get(), 1209)->isChecked());
  // Control 1214 shows the number of the group's first macro, and 1224 and 1225 are the group's
  // first two lines.
  EXPECT_EQ(edit(1214)->text(), "1");
  EXPECT_EQ(edit(1224)->text(), "GOOD MORNING ");
  EXPECT_EQ(edit(1225)->text(), "NONE STORED");
  // ASSERT, not EXPECT, so item(255) below is never read from a shorter list; rows are numbered
  // right-aligned to three places.
  ASSERT_EQ(vocabulary()->count(), 256);
  EXPECT_EQ(vocabulary()->item(30)->text(), " 30  A");
  EXPECT_EQ(vocabulary()->item(255)->text(), "255  DVR20");
  // Cancel Changes (3) and not Save Changes (4) is the default button, which is why Enter on a
  // line cancels.
  EXPECT_TRUE(FindControlAs<QPushButton>(dialog.get(), 3)->isDefault());
  EXPECT_FALSE(FindControlAs<QPushButton>(dialog.get(), 4)->isDefault());
}

TEST_F(MessageMacrosDialogTest, AGroupSwitchKeepsTheLinesAndIsRememberedForTheNextOpening) {
  open();
  edit(1224)->setText("good morning");
  edit(1225)->setText("NONE STORED");
  edit(1226)->setText("   ");
  edit(1227)->setText("A B C D E F G H I");
  // Leading spaces of any length are dropped: 52 spaces plus "HELLO GO" still store as the two
  // words HELLO and GO.
  edit(1228)->setText(QString(52, QLatin1Char(' ')) + "HELLO GO");  // 60 characters
  edit(1229)->setText("");
  edit(1230)->setText("zero");  // the words of an empty macro and one more: still a change
  // Switching to group 1235 first stores the seven edited lines as macros 1 to 7, then shows
  // macros 41 to 50; the second line shows macro 42 from the file.
  click(1235);
  EXPECT_EQ(CurrentSession().Dialogs().messageMacroSubset, 4);
  EXPECT_EQ(edit(1214)->text(), "41");
  EXPECT_EQ(edit(1223)->text(), "50");
  EXPECT_EQ(edit(1225)->text(), "HELLO ");

  // Lowercase words match the vocabulary: "good morning" stores words 122 and 157, while "NONE
  // STORED", blanks and an empty line store nothing.
  EXPECT_EQ(macro(1).size, 2);
  EXPECT_EQ(macro(1).words[0], 122);
  EXPECT_EQ(macro(1).words[1], 157);
  EXPECT_EQ(macro(2).size, 0);
  EXPECT_EQ(macro(3).size, 0);
  EXPECT_EQ(macro(4).size, 9);
  EXPECT_EQ(macro(5).size, 2);
  EXPECT_EQ(macro(5).words[1], 121);  // GO
  EXPECT_EQ(macro(6).size, 0);
  EXPECT_EQ(macro(7).size, 1);
  EXPECT_FALSE(IsPending(FirstMessageMacro));  // the file's words in other letters
  // Macros 2 to 7 had no words in the file, so each is pending exactly when it now stores at least
  // one word.
  for (int k = 2; k <= 7; ++k) EXPECT_EQ(IsPending(FirstMessageMacro + k - 1), macro(k).size > 0) << k;

  dialog.reset();
  // With controllerDataLoaded set, the reopened dialog shows macros from the store rather than
  // rereading the file.
  CurrentDataFile().controllerDataLoaded = true;
  open();
  EXPECT_TRUE(FindControlAs<QRadioButton>(dialog.get(), 1235)->isChecked());
  // Macro 1 comes back from the store in capitals with a trailing space, the same text the file
  // gave.
  click(1209);
  EXPECT_EQ(edit(1224)->text(), "GOOD MORNING ");
}

TEST_F(MessageMacrosDialogTest, EraseAllAsksNothingAddsNoPendingChangeAndSavesEmptyMacros) {
  open();
  // Control 1213 erases every macro in the store at once, with no question asked first.
  click(1213);
  EXPECT_TRUE(prompts.questions.isEmpty());
  EXPECT_EQ(edit(1224)->text(), "NONE STORED");
  // Erasing marks nothing pending, unlike the lines stored by a group switch.
  EXPECT_EQ(CountPending(), 0);
  // The watch must exist before the click so it sees the progress window from its first step.
  SaveProgressWatch progress(dialog.get());
  click(4);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // One step per macro at positions 0 up to MessageMacroCount - 1, then a final step at 100.
  std::vector<int> positions;
  for (int k = 1; k <= MessageMacroCount; ++k) positions.push_back(k - 1);
  positions.push_back(100);
  EXPECT_EQ(progress.windows, 1);
  EXPECT_EQ(progress.Positions(), positions);
  for (const ProgressStep& step : progress.steps) {
    // At position 0 the title is expected without a percentage; every later step carries it in
    // brackets.
    const QString title = step.position == 0 ? QStringLiteral("Message Save")
                                             : QStringLiteral("Message Save [%1%]").arg(step.position);
    EXPECT_EQ(step.title, title);
    EXPECT_EQ(step.text, "Saving MESSAGE MACROs...");
    // The dialog is disabled at each step and enabled again only after the save (next check).
    EXPECT_FALSE(step.dialogEnabled) << step.position;
  }
  EXPECT_TRUE(dialog->isEnabled());
  // Each macro, erased or not, is written out as the text "NONE STORED".
  for (int k = 1; k <= MessageMacroCount; ++k) EXPECT_EQ(macroKey(k), "NONE STORED") << k;
  EXPECT_EQ(CountPending(), 0);
  EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(MessageMacrosDialogTest, CancelChangesClearsTheFlagsButTheCloseBoxClosesWithoutIt) {
  // The file text is saved so the test can show that neither way of closing writes to it.
  const std::string before = ReadWholeFile(path).value();
  open();
  // The last macro and the first meter face, beside the category, keep their flags.
  SetMacro(FirstMessageMacro - 1, MacroRecord{0, {7}, {}});
  // The meter record just past the last message macro is in the store beside the category.
  SetMeter(FirstMessageMacro + MessageMacroCount, MeterRecord{0, 1, 0, 0, 0, 0});
  edit(1225)->setText("HELLO");
  click(1210);
  click(3);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(macro(2).size, 1);
  // Cancel Changes (3) clears EditedFlag only on this category's macros, so ChangedFlag stays.
  EXPECT_EQ(macro(2).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(GetMacro(FirstMessageMacro - 1).flags & PendingMask, ChangedFlag | EditedFlag);
  EXPECT_EQ(GetAnalogRecord(FirstMessageMacro + MessageMacroCount).meter.flags & PendingMask, ChangedFlag | EditedFlag);
  EXPECT_EQ(ReadWholeFile(path).value(), before);

  CurrentDataFile().controllerDataLoaded = true;
  open();
  // Macro 31 is stored directly with both flags set, and the test checks that the close path
  // leaves them.
  SetMessageMacro(FirstMessageMacro + 30, MessageMacroFromText("HELLO"));
  edit(1224)->setText("HELLO");
  static_cast<QDialog*>(dialog.get())->reject();  // Escape and the close box
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  // Reject leaves every flag as set and does not store what the lines show.
  EXPECT_EQ(macro(31).flags & PendingMask, ChangedFlag | EditedFlag);
  EXPECT_EQ(macro(11).size, 0);  // the texts shown were not kept
}

TEST_F(MessageMacrosDialogTest, ADoubleClickedWordWithASpaceSurvivesAnEdit) {
  open();
  QLineEdit* line = edit(1224);
  // The text is typed after the file's trailing space, so the line becomes "GOOD MORNING HELLO".
  TypeInto(line, "HELLO");  // typed at the end of "GOOD MORNING "
  line->setCursorPosition(5);
  // Selecting a row only moves the selection; the line is unchanged until the row is
  // double-clicked.
  vocabulary()->setCurrentRow(204);
  EXPECT_EQ(line->text(), "GOOD MORNING HELLO");
  // A double-click inserts word 204 at cursor position 5, after "GOOD ". Its inner space is shown
  // as an underscore, so the word stays one word when the line is split.
  emit vocabulary()->itemDoubleClicked(vocabulary()->item(204));
  EXPECT_EQ(line->text(), "GOOD THANK_YOU MORNING HELLO");
  // Switching to group 1211 stores macro 1 as four words, with word 204 second.
  click(1211);
  EXPECT_EQ(macro(1).size, 4);
  EXPECT_EQ(macro(1).words[1], 204);
  click(1209);
  // Shown again from the store, the line gets a trailing space that the typed text did not have.
  EXPECT_EQ(line->text(), "GOOD THANK_YOU MORNING HELLO ");

  click(4);  // and through the data file
  // The file key holds the words without the trailing space shown in the dialog.
  EXPECT_EQ(macroKey(1), "GOOD THANK_YOU MORNING HELLO");
  // The store is cleared, so reopening has to read macro 1 back from the file.
  ResetStore();
  open();
  EXPECT_EQ(macro(1).words[1], 204);
  EXPECT_EQ(edit(1224)->text(), "GOOD THANK_YOU MORNING HELLO ");
}

// Enter gives "Cancel Changes" unless another push button has the focus;
// Escape and the close box close without it.
TEST_F(MessageMacrosDialogTest, EnterEscapeAndTheCloseBox) {
  enum class Outcome { Saved, Cancelled, ClosedOnly, Erased };
  struct Case {
    const char* name;
    DialogEnding ending;
    Outcome outcome;
  };
  const Case cases[] = {
      {"Enter in a line", {DialogExit::Enter, 1226}, Outcome::Cancelled},
      {"Enter on Cancel Changes", {DialogExit::Enter, 3}, Outcome::Cancelled},
      {"Enter on Save Changes", {DialogExit::Enter, 4}, Outcome::Saved},
      {"Enter on Erase All Macros", {DialogExit::Enter, 1213}, Outcome::Erased},
      {"Escape", {DialogExit::Escape, 1226}, Outcome::ClosedOnly},
      {"the close box", DialogExit::CloseBox, Outcome::ClosedOnly},
  };
  const std::string before = ReadWholeFile(path).value();
  // Each case starts from a cleared store and a new dialog, so one case's outcome cannot affect
  // the next.
  for (const Case& c : cases) {
    ResetStore();
    open();
    edit(1225)->setText("HELLO");
    click(1209);  // macro 2 into the store
    // Macro 3 is edited only in its line; it reaches the store only if the ending is Save Changes.
    edit(1226)->setText("HELLO");
    LeaveDialog(dialog.get(), c.ending);
    switch (c.outcome) {
      case Outcome::Saved:
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(macroKey(3), "HELLO") << c.name;
        // The saved file is put back so that later cases can still compare against the original
        // text.
        folder.Write("messages.ini", before);
        break;
      case Outcome::Cancelled:
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << c.name;
        EXPECT_EQ(macro(2).flags & PendingMask, ChangedFlag) << c.name;
        break;
      case Outcome::ClosedOnly:
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << c.name;
        EXPECT_EQ(macro(2).flags & PendingMask, ChangedFlag | EditedFlag) << c.name;
        break;
      // Enter on Erase All Macros acts on that button and leaves the dialog open, so the test
      // hides it to go on.
      case Outcome::Erased:
        EXPECT_TRUE(dialog->isVisible()) << c.name;
        EXPECT_EQ(edit(1226)->text(), "NONE STORED") << c.name;
        EXPECT_EQ(macro(2).size, 0) << c.name;
        dialog->hide();
        break;
    }
    if (c.outcome != Outcome::Erased) {
      EXPECT_FALSE(dialog->isVisible()) << c.name;
    }
    if (c.outcome != Outcome::Saved) {
      EXPECT_EQ(ReadWholeFile(path).value(), before) << c.name;
    }
    EXPECT_EQ(macro(3).size, c.outcome == Outcome::Saved ? 1 : 0) << c.name;
  }
}

}  // namespace
}  // namespace ostrin::ui
