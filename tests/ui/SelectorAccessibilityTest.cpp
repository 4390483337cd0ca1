// The port, group, channel, alarm, set point and tone selectors as a screen
// reader works them: a radio button's accessible "Toggle" action (what Orca
// invokes over AT-SPI) or a list's choice changed from the keyboard. The page
// the selector chooses must then be shown, and what is edited there must be
// taken into that page, not into the one shown before.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "datafile/DataFileName.h"
#include "datafile/Profile.h"
#include "editors/AnalogDialog.h"
#include "editors/CourtesyTonesDialog.h"
#include "editors/DtmfMemoriesDialog.h"
#include "editors/IdsDialog.h"
#include "editors/LogicAlarmsDialog.h"
#include "editors/MacrosDialog.h"
#include "editors/MessageMacrosDialog.h"
#include "editors/SchedClockDialog.h"
#include "editors/TimersDialog.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/ControlIds.h"
#include "ui/DialogExits.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

// Every page holds values of its own, so the page shown can be told apart.
constexpr const char* siteFile =
    "[Port 1]\r\nHang_Timer1=11\r\nCW_Speed=21\r\n"
    "[Port 2]\r\nHang_Timer1=22\r\nCW_Speed=22\r\n"
    "[Port 3]\r\nHang_Timer1=33\r\nCW_Speed=23\r\n"
    "[Meter Face 1]\r\nActual Low=101\r\n[Meter Face 2]\r\nActual Low=102\r\n"
    "[Analog Alarm 1]\r\nAnalog Alarm Trip=10\r\n[Analog Alarm 3]\r\nAnalog Alarm Trip=30\r\n"
    "[Courtesy_Tone_1]\r\nTone23=111\r\n[Courtesy_Tone_7]\r\nTone23=777\r\n"
    "[Macros]\r\nMacro1= 5\r\nMacro11= 11\r\n"
    "[Message_Macros]\r\nMessage_Macro1=GOOD MORNING \r\nMessage_Macro11=HELLO \r\n"
    "[DTMF_Memories]\r\nDTMF_Memory1=1 \r\nDTMF_Memory11=1 1 \r\n"
    "[Logic Alarm 1]\r\nLogic Alarm HighToLow=11\r\n[Logic Alarm 3]\r\nLogic Alarm HighToLow=33\r\n"
    "[Scheduler SetPoint1]\r\nMinutes=1\r\n[Scheduler SetPoint4]\r\nMinutes=44\r\n";

struct Shown {
  int control;
  const char* text;  // a box's text, a list's current text
};

struct Saved {
  const char* section;
  const char* key;
  const char* text;
};

// A selector chosen as a screen reader does, the controls of the page then
// shown, and one edit on that page saved: the file's key of that page holds
// it, the same key of the page shown before keeps its value.
struct SelectorCase {
  const char* name;
  std::function<std::unique_ptr<QDialog>()> open;
  int selector;
  int entry;  // the list's entry chosen; unused for a radio button
  std::vector<Shown> shows;
  Shown edit;
  std::vector<Saved> saved;
  int saveButton = 1;
};

void PrintTo(const SelectorCase& c, std::ostream* out) { *out << c.name; }

template <typename Dialog>
std::function<std::unique_ptr<QDialog>()> opener() {
  return [] { return std::unique_ptr<QDialog>(new Dialog); };
}

// The radio button's "Toggle", as a screen reader invokes it; a list's next
// entries with the Down key, which the reader passes on to the focused list.
void chooseAccessibly(QWidget* selector, int entry) {
  if (auto* list = qobject_cast<QComboBox*>(selector)) {
    for (int step = list->currentIndex(); step < entry; ++step) PressKeyOn(list, Qt::Key_Down);
    return;
  }
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(selector);
  ASSERT_NE(accessible, nullptr);
  QAccessibleActionInterface* actions = accessible->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  actions->doAction(QAccessibleActionInterface::toggleAction());
}

QString shownText(QWidget* control) {
  if (const auto* box = qobject_cast<const QLineEdit*>(control)) return box->text();
  if (const auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
  return QStringLiteral("<not a box or list>");
}

void enter(QWidget* control, const QString& text) {
  if (auto* box = qobject_cast<QLineEdit*>(control)) box->setText(text);
  if (auto* list = qobject_cast<QComboBox*>(control)) {
    if (list->isEditable()) {
      list->setEditText(text);
    } else {
      list->setCurrentIndex(list->findText(text));
    }
  }
}

class SelectorTest : public ::testing::Test {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override { SetCurrentDataFileName(folder.Write("site.ini", siteFile)); }

  ScriptedPrompts prompts;
  TempFolder folder;
};

class SelectorAccessibilityTest : public SelectorTest, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(SelectorAccessibilityTest, TheChosenPageIsShownAndTakesTheEdit) {
  const SelectorCase& c = GetParam();
  const std::unique_ptr<QDialog> dialog = c.open();
  dialog->show();
  QWidget* selector = FindControl(dialog.get(), c.selector);
  ASSERT_NE(selector, nullptr);
  chooseAccessibly(selector, c.entry);

  if (auto* radio = qobject_cast<QRadioButton*>(selector)) {
    EXPECT_TRUE(radio->isChecked());
  }
  for (const Shown& shown : c.shows) {
    QWidget* control = FindControl(dialog.get(), shown.control);
    ASSERT_NE(control, nullptr) << shown.control;
    EXPECT_EQ(shownText(control).toStdString(), shown.text) << shown.control;
  }
  enter(FindControl(dialog.get(), c.edit.control), QString::fromLatin1(c.edit.text));
  FindControlAs<QPushButton>(dialog.get(), c.saveButton)->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('\n').toStdString();
  for (const Saved& saved : c.saved) {
    EXPECT_EQ(ReadProfileText(saved.section, saved.key, "<missing>"), saved.text) << saved.section;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Selectors, SelectorAccessibilityTest,
    ::testing::Values(
        SelectorCase{"TimersPort2", opener<Timers_Dialog>(), 1110, 0, {{1116, "22"}}, {1116, "222"},
                     {{"Port 2", "Hang_Timer1", "222"}, {"Port 1", "Hang_Timer1", "11"}}},
        SelectorCase{"TimersPort3", opener<Timers_Dialog>(), 1112, 0, {{1116, "33"}}, {1116, "333"},
                     {{"Port 3", "Hang_Timer1", "333"}, {"Port 1", "Hang_Timer1", "11"}}},
        SelectorCase{"IdsPort2", opener<IDs>(), 1164, 0, {{1155, "22"}}, {1155, "30"},
                     {{"Port 2", "CW_Speed", "30"}, {"Port 1", "CW_Speed", "21"}}},
        SelectorCase{"IdsPort3", opener<IDs>(), 1165, 0, {{1155, "23"}}, {1155, "31"},
                     {{"Port 3", "CW_Speed", "31"}, {"Port 1", "CW_Speed", "21"}}},
        SelectorCase{"AnalogChannel2", opener<Analog>(), 1250, 0, {{1244, "102"}, {1257, "10"}}, {1244, "120"},
                     {{"Meter Face 2", "Actual Low", "120"}, {"Meter Face 1", "Actual Low", "101"}}},
        SelectorCase{"AnalogAlarm3", opener<Analog>(), 1020, 2, {{1257, "30"}, {1244, "101"}}, {1257, "33"},
                     {{"Analog Alarm 3", "Analog Alarm Trip", "33"}, {"Analog Alarm 1", "Analog Alarm Trip", "10"}}},
        SelectorCase{"CourtesyTone7", opener<Courtesy_Tones>(), 1146, 6, {{1158, "777"}}, {1158, "700"},
                     {{"Courtesy_Tone_7", "Tone23", "700"}, {"Courtesy_Tone_1", "Tone23", "111"}}},
        SelectorCase{"MacrosSubset11To20", opener<Macros_Dialog>(), 1169, 0, {{1176, "11"}, {1177, " 11"}},
                     {1177, "12"}, {{"Macros", "Macro11", "12"}, {"Macros", "Macro1", "5"}}},
        SelectorCase{"MessageMacrosGroup11To20", opener<Message_Macros>(), 1210, 0,
                     {{1214, "11"}, {1224, "HELLO "}}, {1224, "GOOD MORNING"},
                     {{"Message_Macros", "Message_Macro11", "GOOD MORNING"}, {"Message_Macros", "Message_Macro1", "GOOD MORNING"}},
                     4},
        SelectorCase{"DtmfMemoriesGroup11To20", opener<DTMF_Memory>(), 1318, 0, {{1297, "11"}, {1307, "1 1 "}},
                     {1307, "2 2"}, {{"DTMF_Memories", "DTMF_Memory11", "2 2"}, {"DTMF_Memories", "DTMF_Memory1", "1"}}},
        SelectorCase{"LogicAlarm3", opener<Logic_Alarms_Dialog>(), 1250, 2, {{1251, "33"}}, {1251, "35"},
                     {{"Logic Alarm 3", "Logic Alarm HighToLow", "35"}, {"Logic Alarm 1", "Logic Alarm HighToLow", "11"}}},
        SelectorCase{"SchedulerSetPoint4", opener<Sched_Clock_Dialog>(), 1287, 3, {{1292, "44"}}, {1292, "45"},
                     {{"Scheduler SetPoint4", "Minutes", "45"}, {"Scheduler SetPoint1", "Minutes", "1"}}}),
    [](const ::testing::TestParamInfo<SelectorCase>& param) { return std::string(param.param.name); });

// A box that does not fit stops the turn: one message, the page shown stays
// with its button checked again, and nothing is taken, however the other
// button was checked.
enum class Checking { ToggleAction, Click, ArrowKey };

class RefusedTurnTest : public SelectorTest, public ::testing::WithParamInterface<Checking> {};

TEST_P(RefusedTurnTest, TheOldPortStaysCheckedAfterOneMessage) {
  Timers_Dialog dialog;
  dialog.show();
  auto* port1 = FindControlAs<QRadioButton>(&dialog, 1109);
  auto* port2 = FindControlAs<QRadioButton>(&dialog, 1110);
  FindControlAs<QLineEdit>(&dialog, 1119)->setText("99999");
  FindControlAs<QLineEdit>(&dialog, 1116)->setText("12");
  switch (GetParam()) {
    case Checking::ToggleAction: chooseAccessibly(port2, 0); break;
    case Checking::Click: port2->click(); break;
    case Checking::ArrowKey: PressKeyOn(port1, Qt::Key_Right); break;
  }
  EXPECT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(port1->isChecked());
  EXPECT_FALSE(port2->isChecked());
  EXPECT_EQ(dialog.SelectedPort(), 0);
  EXPECT_EQ(FindControlAs<QLineEdit>(&dialog, 1116)->text(), "12");  // as typed, not taken nor shown again
  EXPECT_EQ(GetValue(1019).current, 11);
}

INSTANTIATE_TEST_SUITE_P(Ways, RefusedTurnTest,
                         ::testing::Values(Checking::ToggleAction, Checking::Click, Checking::ArrowKey),
                         [](const ::testing::TestParamInfo<Checking>& param) {
                           switch (param.param) {
                             case Checking::ToggleAction: return std::string("ToggleAction");
                             case Checking::Click: return std::string("Click");
                             case Checking::ArrowKey: return std::string("ArrowKey");
                           }
                           return std::string();
                         });

TEST_F(SelectorTest, AChooserListGoesBackToTheItemShown) {
  Logic_Alarms_Dialog dialog;
  dialog.show();
  auto* number = FindControlAs<QComboBox>(&dialog, 1250);
  FindControlAs<QComboBox>(&dialog, 1251)->setEditText("x");
  PressKeyOn(number, Qt::Key_Down);
  EXPECT_EQ(prompts.messages.size(), 1);
  EXPECT_EQ(number->currentIndex(), 0);
  EXPECT_EQ(dialog.ShownAlarm(), 0);
}

// The page turns once per change: a click that checks the button takes the
// page shown once, and a click on the button already checked takes it once too.
TEST_F(SelectorTest, AClickTakesThePageOnceWhetherOrNotItChecksTheButton) {
  Timers_Dialog dialog;
  dialog.show();
  FindControlAs<QLineEdit>(&dialog, 1116)->setText("15");
  FindControlAs<QRadioButton>(&dialog, 1109)->click();  // checked already
  EXPECT_EQ(GetValue(1019).current, 15);
  EXPECT_EQ(GetValue(1019).flags & EditedFlag, EditedFlag);
  FindControlAs<QLineEdit>(&dialog, 1119)->setText("99999");
  FindControlAs<QRadioButton>(&dialog, 1109)->click();
  FindControlAs<QRadioButton>(&dialog, 1110)->click();
  EXPECT_EQ(prompts.messages.size(), 2);
}

// A check box that enables another follows its accessible "Toggle" too.
TEST_F(SelectorTest, TogglingTwentyFourHourReadbackEnablesSayHours) {
  Sched_Clock_Dialog dialog;
  dialog.show();
  QWidget* sayHours = FindControl(&dialog, 1259);
  ASSERT_FALSE(sayHours->isEnabled());
  QAccessible::queryAccessibleInterface(FindControl(&dialog, 1258))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(sayHours->isEnabled());
}

}  // namespace
}  // namespace ostrin::ui
