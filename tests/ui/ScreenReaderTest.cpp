// What a screen reader is told, read through Qt's accessibility interfaces as
// the platform bridges read them: each input's name with its unit, the label
// that belongs to it, the boxes it cannot type into, and an announcement at
// the end of each controller operation and save that has no message box.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datafile/DataFileName.h"
#include "editors/AnalogDialog.h"
#include "editors/CourtesyTonesDialog.h"
#include "editors/DtmfMemoriesDialog.h"
#include "editors/IdsDialog.h"
#include "editors/MacrosDialog.h"
#include "editors/MessageMacrosDialog.h"
#include "editors/PortSwitchesDialog.h"
#include "editors/SchedClockDialog.h"
#include "editors/SpecialCodesDialog.h"
#include "editors/TimersDialog.h"
#include "model/ParameterStore.h"
#include "protocol/CommsWorker.h"
#include "protocol/Session.h"
#include "support/OwnSession.h"
#include "support/SimulatedController.h"
#include "support/TempFolder.h"
#include "ui/COstrin_CFGDlg.h"
#include "ui/ControlIds.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

enum class Window { Main, Timers, CourtesyTones, Macros, SchedClock, Analog, Ids, MessageMacros, Dtmf, SpecialCodes,
                    PortSwitches };

std::unique_ptr<QWidget> make(Window window) {
  switch (window) {
    case Window::Main: return std::make_unique<COstrin_CFGDlg>(PortLister{}, QString());
    case Window::Timers: return std::make_unique<Timers_Dialog>();
    case Window::CourtesyTones: return std::make_unique<Courtesy_Tones>();
    case Window::Macros: return std::make_unique<Macros_Dialog>();
    case Window::SchedClock: return std::make_unique<Sched_Clock_Dialog>();
    case Window::Analog: return std::make_unique<Analog>();
    case Window::Ids: return std::make_unique<IDs>();
    case Window::MessageMacros: return std::make_unique<Message_Macros>();
    case Window::Dtmf: return std::make_unique<DTMF_Memory>();
    case Window::SpecialCodes: return std::make_unique<Special_Codes_Dialog>();
    case Window::PortSwitches: return std::make_unique<Port_Switches>();
  }
  return nullptr;
}

// One control of a window and the text expected of it.
struct ControlCase {
  Window window;
  int id;
  const char* expected;
};

class ScreenReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentDataFileName(folder.Write("site.ini", "[General]\r\n")); }

  // The accessible interface of control `id` of the window.
  static QAccessibleInterface* accessible(const QWidget& window, int id) {
    QWidget* control = FindControl(&window, id);
    EXPECT_NE(control, nullptr) << "#" << id;
    return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
  }

  OwnSession own;  // a fresh store, data file and dialog memory for each test
  ScriptedPrompts prompts;
  TempFolder folder;
};

// A number box is read with its caption and unit; a control without a unit by
// its caption alone. (A list's name over AT-SPI is its current entry; its
// caption reaches a screen reader through its buddy label.)
TEST_F(ScreenReaderTest, InputsAreNamedWithTheirUnits) {
  const std::vector<ControlCase> cases{
      {Window::Timers, 1116, "Hang Timers #1, 1/10 seconds"},
      {Window::Timers, 1117, "Hang Timers #2, 1/10 seconds"},
      {Window::Timers, 1119, "Timeout Timer, seconds"},
      {Window::Timers, 1125, "Kerchunk Timer, milliseconds"},
      {Window::Timers, 1143, "Input DeBounce Timer, 1/100 seconds"},
      {Window::Timers, 1113, "FAN, minutes"},
      {Window::Timers, 1115, "Speech/CW Delay Before Transmit, msecs"},
      {Window::Timers, 1129, "General Timers Timer 1, seconds"},
      {Window::Timers, 1142, "Inactivity Timer Timer, minutes"},
      {Window::Timers, 1022, "Timer, seconds"},
      {Window::Timers, 1128, "TOT Reset Point"},
      {Window::CourtesyTones, 1158, "Segment 3 Tone2, Hz"},
      {Window::Ids, 1155, "CW Speed, WPM"},
      {Window::Dtmf, 1286, "DTMF Parameters Duration, mSec"},
      {Window::SchedClock, 1260, "Clock Correction, Seconds"},
      {Window::Analog, 1247, "Meter High Value:"},
  };
  for (const ControlCase& c : cases) {
    const std::unique_ptr<QWidget> window = make(c.window);
    const QWidget* control = FindControl(window.get(), c.id);
    ASSERT_NE(control, nullptr) << "#" << c.id;
    EXPECT_EQ(control->accessibleName().toStdString(), c.expected) << "#" << c.id;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QWidget*>(control))->text(QAccessible::Description),
              QString::number(c.id));
  }
}

// The label beside an input is its buddy: a screen reader finds it as the
// input's "labelled by" relation.
TEST_F(ScreenReaderTest, LabelsAreTheBuddiesOfTheirInputs) {
  const std::vector<ControlCase> cases{
      {Window::Main, MainId::DataFileName, "Data File:"},
      {Window::Main, MainId::PendingCount, "Number of\nPending Changes:"},
      {Window::Timers, 1116, "Hang Timers: #1"},
      {Window::Timers, 1128, "TOT Reset Point"},
      {Window::Timers, 1022, "Timer"},
      {Window::CourtesyTones, 1146, "Courtesy Tone Select"},
      {Window::Ids, 1167, "Words (max 22)"},
      {Window::Ids, 1155, "CW Speed"},
      {Window::Analog, 1247, "Meter High Value:"},
      {Window::Macros, 1295, "Port:"},
      {Window::Dtmf, 1286, "Duration:"},
      {Window::Ids, 1160, "Voice ID 1"},
      {Window::SchedClock, 1260, "Clock Correction"},
  };
  for (const ControlCase& c : cases) {
    const std::unique_ptr<QWidget> window = make(c.window);
    QAccessibleInterface* control = accessible(*window, c.id);
    ASSERT_NE(control, nullptr);
    QStringList labels;
    for (const auto& [label, relation] : control->relations(QAccessible::Label)) {
      if (auto* shown = qobject_cast<QLabel*>(label->object())) labels << shown->text();
    }
    EXPECT_TRUE(labels.contains(QString::fromUtf8(c.expected))) << "#" << c.id << ": " << labels.join('|').toStdString();
  }
}

// A box that shows a value the operator cannot type says so, disabled or not;
// an ordinary box says it is editable.
TEST_F(ScreenReaderTest, ReadOnlyBoxesSayTheyAreReadOnly) {
  const std::vector<std::pair<Window, int>> readOnly{
      {Window::Main, MainId::DataFileName}, {Window::Main, MainId::PendingCount}, {Window::Main, MainId::StatusLog},
      {Window::Main, MainId::Percentage},   {Window::PortSwitches, 1041},         {Window::SchedClock, 1260},
      {Window::MessageMacros, 1214},        {Window::Dtmf, 1297},                 {Window::Macros, 1176},
      {Window::Ids, 1167},
  };
  for (const auto& [which, id] : readOnly) {
    const std::unique_ptr<QWidget> window = make(which);
    QAccessibleInterface* control = accessible(*window, id);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->state().readOnly) << "#" << id;
  }
  const std::unique_ptr<QWidget> timers = make(Window::Timers);
  EXPECT_FALSE(accessible(*timers, 1116)->state().readOnly);
}

// An accessibility event as a bridge receives it: its kind, and the role and
// name of the element it is about at that moment.
struct ToldEvent {
  QAccessible::Event type;
  QAccessible::Role role;
  QString name;
};

std::vector<ToldEvent>* toldEvents = nullptr;

void recordEvent(QAccessibleEvent* event) {
  QAccessibleInterface* element = event->accessibleInterface();
  if (toldEvents && element) toldEvents->push_back({event->type(), element->role(), element->text(QAccessible::Name)});
}

// Records every accessibility event while it lives, as an assistive tool would hear them.
class EventRecorder {
 public:
  EventRecorder() : previous_(QAccessible::installUpdateHandler(recordEvent)) {
    toldEvents = &events_;
  }
  ~EventRecorder() {
    QAccessible::installUpdateHandler(previous_);
    toldEvents = nullptr;
  }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  // The names a status element was given, in order, on one line.
  std::string Announcements() const {
    QStringList names;
    for (const ToldEvent& event : events_) {
      if (event.role == QAccessible::StatusBar && event.type == QAccessible::NameChanged && !event.name.isEmpty()) {
        names << event.name;
      }
    }
    return names.join(QStringLiteral(" | ")).toStdString();
  }
  void Clear() { events_.clear(); }

 private:
  QAccessible::UpdateHandler previous_;
  std::vector<ToldEvent> events_;
};

// Qt tells of accessibility events only while a bridge to assistive tools
// runs: these tests run in an AT-SPI session (AtspiSession.sh), where Qt's
// bridge starts with the application's first window.
class AnnouncementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QWidget first;
    first.show();
    QElapsedTimer clock;
    clock.start();
    while (!QAccessible::isActive() && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(QAccessible::isActive()) << "no accessibility bridge: run through AtspiSession.sh";
  }
  void TearDown() override {
    window.reset();
    sim.reset();
    SetCurrentDataFileName(std::string(NotYetDefined));
  }
  void open(const QString& port) { window = std::make_unique<COstrin_CFGDlg>(PortLister{}, port); }
  void openSimulated() {
    sim = std::make_unique<SimulatedController>("");
    ASSERT_FALSE(sim->Port().empty());
    open(QString::fromStdString(sim->Port()));
  }
  void click(int id) { FindControlAs<QPushButton>(window.get(), id)->click(); }
  // Keeps the GUI running until the worker's job has ended and the window has seen it.
  void waitForJob() {
    QElapsedTimer clock;
    clock.start();
    while (CurrentSession().Worker().JobRunning() && clock.elapsed() < 60000) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const qint64 ended = clock.elapsed();
    while (clock.elapsed() < ended + 200) QApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  TempFolder folder;
  ScriptedPrompts prompts;
  EventRecorder told;
  std::unique_ptr<SimulatedController> sim;
  std::unique_ptr<COstrin_CFGDlg> window;
};

TEST_F(AnnouncementTest, ControllerOperationsAnnounceTheirEnd) {
  openSimulated();
  ASSERT_TRUE(window->OpenDataFileNamed(QString::fromStdString(folder.Write("site.ini", "[General]\r\n"))));
  FindControlAs<QCheckBox>(window.get(), MainId::DownloadAllYes)->setChecked(true);
  prompts.answers = {true};
  click(MainId::Download);
  waitForJob();
  EXPECT_EQ(told.Announcements(), "Download To Ostrin complete");

  told.Clear();
  click(MainId::Commit);
  waitForJob();
  EXPECT_EQ(told.Announcements(), "Commit Ostrin Changes complete");

  // The same end twice is told twice.
  told.Clear();
  click(MainId::SetClock);
  click(MainId::SetClock);
  EXPECT_EQ(told.Announcements(), "Set Clock complete | Set Clock complete");
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
}

TEST_F(AnnouncementTest, AnOperationWithoutAnAnswerAnnouncesItsFailure) {
  open(QString::fromStdString(folder.Path("no-such-port")));
  click(MainId::SetClock);
  click(MainId::Restart);
  EXPECT_EQ(told.Announcements(),
            "Set Clock failed: no response from the Ostrin | Restart Ostrin failed: no response from the Ostrin");
}

TEST_F(AnnouncementTest, ACategorySaveAnnouncesWhereItWasSaved) {
  open(QString());
  SetCurrentDataFileName(folder.Write("site.ini", "[General]\r\n"));
  Timers_Dialog timers(window.get());
  FindControlAs<QPushButton>(&timers, 1)->click();  // Save Changes
  EXPECT_EQ(told.Announcements(), "Ostrin Timers Configuration saved in site.ini");
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();

  // A name beyond ASCII is told as it stands (the core's texts are UTF-8).
  told.Clear();
  SetCurrentDataFileName(folder.Write("Höhe Süd.ini", "[General]\r\n"));
  FindControlAs<QPushButton>(&timers, 1)->click();
  EXPECT_EQ(told.Announcements(), "Ostrin Timers Configuration saved in Höhe Süd.ini");
}

}  // namespace
}  // namespace ostrin::ui
