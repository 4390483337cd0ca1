// Every category dialog with the keyboard alone: Tab walks it in reading
// order through every control, the arrow keys move between the radio buttons
// of a group and turn the page of a selector, and Enter or Space on a list of
// words or functions inserts the entry without closing the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <set>

#include "datafile/DataFileName.h"
#include "editors/AnalogDialog.h"
#include "editors/CourtesyTonesDialog.h"
#include "editors/DtmfMemoriesDialog.h"
#include "editors/IdsDialog.h"
#include "editors/LogicAlarmsDialog.h"
#include "editors/MacrosDialog.h"
#include "editors/MessageMacrosDialog.h"
#include "editors/PortSwitchesDialog.h"
#include "editors/SchedClockDialog.h"
#include "editors/SpecialCodesDialog.h"
#include "editors/TimersDialog.h"
#include "protocol/Session.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/ControlIds.h"
#include "ui/DialogExits.h"
#include "ui/ReadingOrder.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

struct DialogMaker {
  const char* name;
  std::function<std::unique_ptr<QDialog>()> make;
};

void PrintTo(const DialogMaker& dialog, std::ostream* out) { *out << dialog.name; }

template <typename Dialog>
DialogMaker dialog(const char* name) {
  return {name, [] { return std::unique_ptr<QDialog>(new Dialog); }};
}

class KeyboardTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  // The second page of each selector holds values of its own.
  void SetUp() override {
    SetCurrentDataFileName(folder.Write("site.ini",
                                        "[Port 2]\r\nHang_Timer1=22\r\nCW_Speed=22\r\n"
                                        "[Meter Face 2]\r\nActual Low=102\r\n"
                                        "[Courtesy_Tone_2]\r\nDelay_To_Segment1=2\r\n"));
  }

  ScriptedPrompts prompts;
  TempFolder folder;
};

class EveryDialogTest : public KeyboardTest, public ::testing::WithParamInterface<DialogMaker> {};

TEST_P(EveryDialogTest, TabWalksTheDialogInReadingOrderThroughEveryControl) {
  const std::unique_ptr<QDialog> window = GetParam().make();
  window->show();
  QWidget* first = window->focusWidget();  // where the operator starts
  ASSERT_NE(first, nullptr);
  const std::vector<QWidget*> walked = TabWalk(*window, first);
  EXPECT_EQ(static_cast<int>(walked.size()), ControlsReachedByTab(*window));
  for (std::size_t i = 1; i < walked.size(); ++i) {
    EXPECT_TRUE(ReadAfter(PlaceIn(*window, walked[i - 1]), PlaceIn(*window, walked[i])))
        << walked[i - 1]->accessibleName().toStdString() << " -> " << walked[i]->accessibleName().toStdString();
  }
  // Tab stops once in each group of radio buttons, on the checked one.
  std::set<const QWidget*> groups;
  for (const QWidget* control : walked) {
    const auto* radio = qobject_cast<const QRadioButton*>(control);
    if (radio == nullptr) continue;
    EXPECT_TRUE(groups.insert(radio->parentWidget()).second) << radio->accessibleName().toStdString();
    const QList<QRadioButton*> group = radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool anyChecked = std::any_of(group.begin(), group.end(), [](const QRadioButton* r) { return r->isChecked(); });
    EXPECT_TRUE(radio->isChecked() || !anyChecked) << radio->accessibleName().toStdString();
  }
  // The change buttons end the walk, "Cancel Changes" or "Save Changes" last.
  ASSERT_FALSE(walked.empty());
  EXPECT_TRUE(walked.back()->accessibleName().endsWith(" Changes")) << walked.back()->accessibleName().toStdString();
}

// Tab alone reaches "Save Changes", and Space presses it: the dialog saves and closes.
TEST_P(EveryDialogTest, TabAndSpaceAloneSaveTheDialog) {
  const std::unique_ptr<QDialog> window = GetParam().make();
  window->show();
  QApplication::setActiveWindow(window.get());
  const QWidget* save = nullptr;
  for (const QPushButton* button : window->findChildren<QPushButton*>()) {
    if (button->text() == "Save Changes") save = button;
  }
  ASSERT_NE(save, nullptr);
  for (int tabs = 0; tabs < 200 && QApplication::focusWidget() != save; ++tabs) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), save);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(QApplication::focusWidget(), &press);
  QApplication::sendEvent(QApplication::focusWidget(), &release);
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('\n').toStdString();
}

// The arrow keys move between the buttons that share their parent, and
// checking one clears only those: a group is one parent's radio buttons.
TEST_P(EveryDialogTest, EachGroupOfRadioButtonsIsTheButtonsOfOneParent) {
  const std::unique_ptr<QDialog> window = GetParam().make();
  for (const QRadioButton* radio : window->findChildren<QRadioButton*>()) {
    EXPECT_TRUE(radio->autoExclusive()) << radio->accessibleName().toStdString();
    for (const QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>()) {
      EXPECT_EQ(other->parentWidget(), radio->parentWidget())
          << radio->accessibleName().toStdString() << " and " << other->accessibleName().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, EveryDialogTest,
    ::testing::Values(dialog<Timers_Dialog>("Timers"), dialog<Courtesy_Tones>("CourtesyTones"),
                      dialog<Macros_Dialog>("Macros"), dialog<Sched_Clock_Dialog>("SchedClock"),
                      dialog<Analog>("Analog"), dialog<IDs>("IDs"), dialog<Message_Macros>("MessageMacros"),
                      dialog<DTMF_Memory>("DtmfMemories"), dialog<Logic_Alarms_Dialog>("LogicAlarms"),
                      dialog<Special_Codes_Dialog>("SpecialCodes"), dialog<Port_Switches>("PortSwitches")),
    [](const ::testing::TestParamInfo<DialogMaker>& param) { return std::string(param.param.name); });

// A key on a selector with the focus, and the control that then shows the new page.
struct ArrowCase {
  const char* name;
  DialogMaker dialog;
  int selector;
  Qt::Key key;
  int turnedTo;  // the radio button then checked, or the list's index
  int box;
  const char* shows;
};

void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.name; }

class ArrowKeyTest : public KeyboardTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeyTest, AnArrowKeyOnASelectorTurnsThePage) {
  const ArrowCase& c = GetParam();
  const std::unique_ptr<QDialog> window = c.dialog.make();
  PressKeyOn(FindControl(window.get(), c.selector), c.key);
  if (auto* list = qobject_cast<QComboBox*>(FindControl(window.get(), c.selector))) {
    EXPECT_EQ(list->currentIndex(), c.turnedTo);
  } else {
    EXPECT_TRUE(FindControlAs<QRadioButton>(window.get(), c.turnedTo)->isChecked());
    EXPECT_TRUE(FindControl(window.get(), c.turnedTo)->hasFocus());
  }
  EXPECT_EQ(FindControlAs<QLineEdit>(window.get(), c.box)->text().toStdString(), c.shows);
  EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Selectors, ArrowKeyTest,
    ::testing::Values(ArrowCase{"TimersPort2", dialog<Timers_Dialog>("Timers"), 1109, Qt::Key_Right, 1110, 1116, "22"},
                      ArrowCase{"IdsPort2", dialog<IDs>("IDs"), 1163, Qt::Key_Right, 1164, 1155, "22"},
                      ArrowCase{"MacrosSubset11To20", dialog<Macros_Dialog>("Macros"), 1168, Qt::Key_Right, 1169, 1176, "11"},
                      ArrowCase{"MessageMacros11To20", dialog<Message_Macros>("MessageMacros"), 1209, Qt::Key_Right, 1210, 1214, "11"},
                      ArrowCase{"DtmfMemories11To20", dialog<DTMF_Memory>("DtmfMemories"), 1317, Qt::Key_Right, 1318, 1297, "11"},
                      ArrowCase{"AnalogChannel2", dialog<Analog>("Analog"), 1249, Qt::Key_Right, 1250, 1244, "102"},
                      ArrowCase{"CourtesyTone2", dialog<Courtesy_Tones>("CourtesyTones"), 1146, Qt::Key_Down, 1, 1147, "2"}),
    [](const ::testing::TestParamInfo<ArrowCase>& param) { return std::string(param.param.name); });

// Enter or Space on a list whose entries go into a line: the line first
// entered (so that it is where entries go), the list's current entry, the key.
struct InsertCase {
  const char* name;
  DialogMaker dialog;
  int line;
  int list;
  int row;
  Qt::Key key;
  const char* lineThen;
};

void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }

class ListKeyTest : public KeyboardTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(ListKeyTest, EnterOrSpaceOnTheListInsertsTheEntryAndTheDialogStays) {
  const InsertCase& c = GetParam();
  const std::unique_ptr<QDialog> window = c.dialog.make();
  auto* line = FindControlAs<QLineEdit>(window.get(), c.line);
  auto* list = FindControlAs<QListWidget>(window.get(), c.list);
  line->setText(QString());
  list->setCurrentRow(c.row);
  PressKeyOn(list, c.key, line);
  EXPECT_EQ(line->text().toStdString(), c.lineThen);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(list->hasFocus());  // for the next entry
  EXPECT_TRUE(prompts.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListKeyTest,
    ::testing::Values(InsertCase{"IdsEnter", dialog<IDs>("IDs"), 1148, 1166, 204, Qt::Key_Return, "THANK_YOU "},
                      InsertCase{"IdsSpace", dialog<IDs>("IDs"), 1148, 1166, 204, Qt::Key_Space, "THANK_YOU "},
                      InsertCase{"MessageMacrosEnter", dialog<Message_Macros>("MessageMacros"), 1224, 1234, 30,
                                 Qt::Key_Enter, "A "},
                      InsertCase{"MessageMacrosSpace", dialog<Message_Macros>("MessageMacros"), 1224, 1234, 30,
                                 Qt::Key_Space, "A "},
                      InsertCase{"DtmfMemoriesEnter", dialog<DTMF_Memory>("DtmfMemories"), 1307, 1321, 15,
                                 Qt::Key_Return, "# "},
                      InsertCase{"MacrosEnter", dialog<Macros_Dialog>("Macros"), 1177, 1207, 36, Qt::Key_Return, "37"},
                      InsertCase{"MacrosSpace", dialog<Macros_Dialog>("Macros"), 1177, 1207, 36, Qt::Key_Space, "37"}),
    [](const ::testing::TestParamInfo<InsertCase>& param) { return std::string(param.param.name); });

// A dialog opens with the focus on its first control; on a selector, the
// button of the page it opens on.
TEST_F(KeyboardTest, TheFocusStartsOnTheButtonOfThePageShown) {
  CurrentSession().Dialogs().macroSubset = 3;
  Macros_Dialog window;
  window.show();
  EXPECT_EQ(window.focusWidget(), FindControl(&window, 1170));  // "31-40"
}

// On the way from the line being edited to the list, Tab passes the lines
// between: the entry still goes into the line edited.
TEST_F(KeyboardTest, TabbingPastOtherLinesKeepsTheLineEditedAsTarget) {
  IDs window;
  window.show();
  QApplication::setActiveWindow(&window);
  auto* edited = FindControlAs<QLineEdit>(&window, 1148);
  edited->setFocus(Qt::TabFocusReason);
  edited->setText(QString());
  for (const int passed : {1149, 1150, 1151, 1152, 1153, 1154}) FindControl(&window, passed)->setFocus(Qt::TabFocusReason);
  auto* list = FindControlAs<QListWidget>(&window, 1166);
  list->setCurrentRow(204);
  PressKeyOn(list, Qt::Key_Return);
  EXPECT_EQ(edited->text(), "THANK_YOU ");
}

// Away from the list, Enter still presses the default button.
TEST_F(KeyboardTest, EnterOnALineStillPressesTheDefaultButton) {
  IDs window;
  auto* line = FindControlAs<QLineEdit>(&window, 1148);
  PressKeyOn(line, Qt::Key_Return, FindControl(&window, 1166));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);  // "Save Changes" is its default button
}

}  // namespace
}  // namespace ostrin::ui
