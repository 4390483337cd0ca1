// Every control a user can reach in the tool's windows carries an accessible
// name and its numeric id as accessible description, so that screen readers
// and outside automation can use all of them, not only the ones a test names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <memory>
#include <ostream>

#include "datafile/DataFileName.h"
#include "editors/SpecialCodesDialog.h"
#include "editors/AnalogDialog.h"
#include "editors/CourtesyTonesDialog.h"
#include "editors/DtmfMemoriesDialog.h"
#include "editors/IdsDialog.h"
#include "editors/LogicAlarmsDialog.h"
#include "editors/MacrosDialog.h"
#include "editors/MessageMacrosDialog.h"
#include "editors/PortSwitchesDialog.h"
#include "editors/SchedClockDialog.h"
#include "editors/TimersDialog.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/CAboutDlg.h"
#include "ui/COstrin_CFGDlg.h"
#include "ui/CProgressWnd.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

bool isUserControl(const QWidget* widget) {
  // The edit and the pop-up list inside a combo box or spin box belong to their owner.
  for (const QWidget* owner = widget->parentWidget(); owner; owner = owner->parentWidget()) {
    if (qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner)) return false;
  }
  return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
         qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

void expectEveryControlIdentified(const QWidget& window) {
  int controls = 0;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!isUserControl(widget)) continue;
    ++controls;
    const QString what = QString::fromLatin1(widget->metaObject()->className()) + " \"" +
                         widget->accessibleName() + "\" #" + widget->accessibleDescription();
    EXPECT_FALSE(widget->accessibleName().trimmed().isEmpty()) << qPrintable(what);
    bool numeric = false;
    widget->accessibleDescription().toInt(&numeric);
    EXPECT_TRUE(numeric) << qPrintable(what);
  }
  EXPECT_GT(controls, 0);
}

struct Window {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
};

// Test listings name the window instead of dumping its bytes.
void PrintTo(const Window& window, std::ostream* out) { *out << window.name; }

template <typename Dialog>
Window dialog(const char* name) {
  return {name, [] { return std::unique_ptr<QWidget>(new Dialog); }};
}

class AccessibilityTest : public ::testing::TestWithParam<Window> {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override {
    SetCurrentDataFileName(folder.Write("site.ini", "[General]\r\n"));
  }

  ScriptedPrompts prompts;
  TempFolder folder;
};

TEST_P(AccessibilityTest, EveryControlHasANameAndItsId) {
  const std::unique_ptr<QWidget> window = GetParam().make();
  expectEveryControlIdentified(*window);
}

// A window taller or wider than a 1366x768 laptop screen (less its panel and
// the window's title bar) hides controls, Save and Cancel among them, that no
// one can reach.
TEST_P(AccessibilityTest, EveryWindowFitsALaptopScreen) {
  const std::unique_ptr<QWidget> window = GetParam().make();
  const QSize size = window->sizeHint();
  EXPECT_LE(size.width(), 1366);
  EXPECT_LE(size.height(), 700);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AccessibilityTest,
    ::testing::Values(Window{"MainWindow", [] { return std::unique_ptr<QWidget>(new COstrin_CFGDlg({}, QString())); }},
                      Window{"About", [] { return std::unique_ptr<QWidget>(new CAboutDlg); }},
                      Window{"Progress", [] { return std::unique_ptr<QWidget>(new CProgressWnd); }},
                      dialog<Timers_Dialog>("Timers"), dialog<Courtesy_Tones>("CourtesyTones"),
                      dialog<Macros_Dialog>("Macros"), dialog<Sched_Clock_Dialog>("SchedClock"),
                      dialog<Analog>("Analog"), dialog<IDs>("IDs"), dialog<Message_Macros>("MessageMacros"),
                      dialog<DTMF_Memory>("DtmfMemories"), dialog<Logic_Alarms_Dialog>("LogicAlarms"),
                      dialog<Special_Codes_Dialog>("SpecialCodes"), dialog<Port_Switches>("PortSwitches")),
    [](const ::testing::TestParamInfo<Window>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ostrin::ui
