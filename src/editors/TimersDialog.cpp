/*
 * Edits the timers of one radio port at a time together with the general timers. The boxes are
 * built from the category's key tables: port fields are shown and taken at base() = 1000 × (port +
 * 1), and general fields at base 0. The tail counter and timer boxes are bound to no single key.
 * They show whichever of the three counters and timers the stored tail message at b + 32 selects,
 * and takeTimers writes them back there.
 */
#include "editors/TimersDialog.h"

#include <array>
#include <string>

#include "datafile/DataFileName.h"
#include "editors/TimersFile.h"
#include "model/ParameterStore.h"
#include "ui/ControlIds.h"

namespace ostrin::ui {
namespace {

// The labels of a port's plain number boxes, top to bottom, as their keys
// follow "TOT Reset Point", which sits under the hang timers.
constexpr std::array<const char*, 13> portBoxLabels{
    "Hang Timers: #1", "#2", "#3", "Timeout Timer:", "TOT Reset Timer:", "Initial ID Timer:",
    "Pending ID Timer:", "DTMF Mute Timer:", "Encode Timer:", "Kerchunk Timer:",
    "Kerchunk Reset Timer:", "Pending ID Speech Timer:", "Input DeBounce Timer:"};
// The reset point row is inserted before this label index, the fourth ("Timeout Timer:"), so it
// sits right under the three hang timers.
constexpr int totRow = 3;

std::int32_t value(int number) { return GetValue(number).current; }

// Every timer box is as wide as the longest value it can hold, so that the
// boxes line up in their columns with their units beside them.
QWidget* numberWide(QWidget* box) {
  // Sized to the widest 32-bit value, "-2147483648", plus 12 pixels of margin.
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-2147483648")) + 12);
  return box;
}

}  // namespace

// The controls must exist before showTimers fills them. The category is loaded first only when the
// controller data is not already loaded, so that showTimers reads loaded values.
Timers_Dialog::Timers_Dialog(QWidget* parent) : CategoryDialog(parent, TimersDescription()) {
  buildControls();
  if (!CurrentDataFile().controllerDataLoaded) Category().load();
  showTimers();
}

// The control of a port's or a general key, made from the category's description.
QWidget* Timers_Dialog::field(const char* key) {
  // A key missing from the port table gives nullptr there and is then looked up in the general
  // table.
  QWidget* control = Field(TimersPortKeys(), key, PortFields);
  return control != nullptr ? control : Field(TimersGeneralKeys(), key, GeneralFields);
}

void Timers_Dialog::buildControls() {
  auto* ports = Group(QStringLiteral("Radio Port"));
  // takeTimers is handed over as the first callback and showTimers as the second, with
  // selectedPort_, on which base() depends.
  ports->setLayout(PageButtons(std::array{1109, 1110, 1112}, {"Port 1", "Port 2", "Port 3"}, QString(), selectedPort_,
                               [this] { takeTimers(); }, [this] { showTimers(); }));

  auto* portTimers = Group(QStringLiteral("Port Timers"));
  auto* grid = new QGridLayout(portTimers);
  int gridRow = 0;
  // Label i belongs to TimersPortKeys()[i + 1], because row 0 of the table is TOT_Reset_Point,
  // drawn apart. At i == 3 the reset point takes the grid row and gridRow moves on. So the hang
  // timers take rows 0..2, the reset point row 3, "Timeout Timer:" row 4, and the debounce box row
  // 13.
  for (std::size_t i = 0; i < portBoxLabels.size(); ++i, ++gridRow) {
    if (i == totRow) {
      QWidget* resetPoint = field("TOT_Reset_Point");
      grid->addWidget(LabelFor(QStringLiteral("TOT Reset Point"), resetPoint), gridRow, 0, Qt::AlignRight);
      grid->addWidget(resetPoint, gridRow++, 1, 1, 2);
    }
    const NumberKey& row = TimersPortKeys()[i + 1];
    const QString label = QString::fromLatin1(portBoxLabels[i]);
    const QString unit = QString::fromLatin1(row.control.unit);
    LabeledRow(grid, gridRow, label, numberWide(Field(row, PortFields)), Label(unit));
  }

  auto* tail = Group(QStringLiteral("Tail Messages"));
  auto* tailGrid = new QGridLayout(tail);
  tailMessage_ = static_cast<QComboBox*>(field("Tail_Message_Number"));
  // The counter and timer boxes are made by id rather than from a key, because each shows one of
  // three keys, picked by the tail message.
  tailCounter_ = static_cast<QLineEdit*>(numberWide(Edit(1021, QStringLiteral("Counter"))));
  tailTimer_ = static_cast<QLineEdit*>(numberWide(Edit(1022, NameWithUnit(QStringLiteral("Timer"), QStringLiteral("seconds")))));
  LabeledRow(tailGrid, 0, QStringLiteral("Tail Msg #"), tailMessage_);
  LabeledRow(tailGrid, 1, QStringLiteral("Counter"), tailCounter_);
  LabeledRow(tailGrid, 2, QStringLiteral("Timer"), tailTimer_, Label(QStringLiteral("seconds")));
  tailGrid->addWidget(Label(QStringLiteral("Macro To Use:")), 3, 0, 1, 3);
  for (int m = 1; m <= 3; ++m) {
    const std::string key = "Tail_Message_Macro_To_Use_Msg" + std::to_string(m);
    LabeledRow(tailGrid, 3 + m, QStringLiteral("Msg %1").arg(m), field(key.c_str()));
  }
  tailGrid->addWidget(Note(QStringLiteral("REMINDER: Tail Messages MUST be enabled via a macro function to work! "
                                          "(Look at Macro Fns: 309-320)")),
                      7, 0, 1, 3);
  WhenChosen(tailMessage_, [this](int index) { tailMessageChosen(index); });

  auto* inactivity = Group(QStringLiteral("Inactivity Timer"));
  auto* inactivityGrid = new QGridLayout(inactivity);
  LabeledRow(inactivityGrid, 0, QStringLiteral("Timer:"), numberWide(field("Inactivity_Timer")),
             Label(QStringLiteral("minutes")));
  LabeledRow(inactivityGrid, 1, QStringLiteral("Macro To Use:"), field("Inactivity_Timer_Macro_To_Use"));
  inactivityGrid->addWidget(Note(QStringLiteral("NOTE: Setting Timer to zero will disable inactivity timer")), 2, 0, 1, 3);

  QWidget* fanTimer = numberWide(field("Timer_Fan_Timer"));
  auto* fan = Group(QStringLiteral("FAN"), {Row({fanTimer, Label(QStringLiteral("minutes")), Stretch}),
                                           field("Timer_Fan_Timer_All_Tx")});
  auto* delay = Group(QStringLiteral("Speech/CW Delay Before Transmit"),
                      {Row({numberWide(field("Timer_Speech_Delay_Tx")), Label(QStringLiteral("msecs")), Stretch})});
  auto* timeout = Group(QStringLiteral("Timeout Timer Control"), {field("TimeOut_Timer_Enable_Link_Control")});

  auto* general = Group(QStringLiteral("General Timers"));
  auto* generalGrid = new QGridLayout(general);
  generalGrid->addWidget(Label(QStringLiteral("Macro To Use")), 0, 3);
  // Timers 1 to 6 take rows 1 to 6 under the column-3 heading. The macro list gets its own
  // accessible name because the row label belongs to the time box.
  for (int t = 1; t <= 6; ++t) {
    const std::string timer = "General_Timer" + std::to_string(t);
    QWidget* time = numberWide(field((timer + "_Time").c_str()));
    QWidget* macro = field((timer + "_Macro_To_Use").c_str());
    macro->setAccessibleName(QStringLiteral("Macro To Use of timer %1").arg(t));
    LabeledRow(generalGrid, t, QStringLiteral("Timer %1:").arg(t), time, Label(QStringLiteral("seconds")));
    generalGrid->addWidget(macro, t, 3);
  }

  // The tail boxes belong to the tail message shown, and only a tail message has them.
  const auto tailShown = [this] {
    // The tail boxes are checked against WordRange only while a tail message 1..3 is stored and
    // the list has a selection.
    const int shown = value(base() + 32);
    return shown >= 1 && shown <= 3 && tailMessage_->currentIndex() >= 0;
  };
  Inputs().ExpectNumber(tailCounter_, WordRange, tailShown);
  Inputs().ExpectNumber(tailTimer_, WordRange, tailShown);

  // Saving first takes the shown boxes into the store through the callback. Cancel is the default
  // button.
  const ChangeButtons buttons = SaveAndCancelButtons(1, 2, DefaultButton::Cancel, [this] { takeTimers(); });
  setLayout(Column({ports,
                    Row({Column({portTimers}), Column({tail, inactivity, Stretch}),
                         Column({fan, delay, timeout, general, Stretch})}),
                    buttons.row}));
}

// The tail boxes show the counter and timer of the tail message chosen
// (b+33.. and b+36..), and are empty and disabled for "NONE".
void Timers_Dialog::showTimers() {
  const int b = base();
  ShowFields(PortFields, b);
  ShowFields(GeneralFields, 0);
  const int tail = value(b + 32);
  const bool hasBoxes = tail >= 1 && tail <= 3;
  // A stored value outside 0..3 leaves both boxes as they were. For 0 they are emptied and
  // disabled. With tail 2 they show b + 34 and b + 37, the second counter and timer.
  if (!hasBoxes && tail != 0) return;
  tailCounter_->setText(hasBoxes ? NumberText(value(b + 32 + tail)) : QString());
  tailTimer_->setText(hasBoxes ? NumberText(value(b + 35 + tail)) : QString());
  tailCounter_->setEnabled(hasBoxes);
  tailTimer_->setEnabled(hasBoxes);
}

// The tail boxes are written only for a tail message 1..3 with a selection in the list, between
// the port and the general fields. For example, port 2 with message 3 writes 2035 and 2038.
void Timers_Dialog::takeTimers() {
  const int b = base();
  TakeFields(PortFields, b);
  const int tail = value(b + 32);
  if (tail >= 1 && tail <= 3 && tailMessage_->currentIndex() >= 0) {
    SetValue(b + 32 + tail, BoxNumber(tailCounter_));
    SetValue(b + 35 + tail, BoxNumber(tailTimer_));
  }
  TakeFields(GeneralFields, 0);
}

// Only a change of the tail message stores and redraws: choosing the entry
// already shown keeps what was typed in the other boxes.
void Timers_Dialog::tailMessageChosen(int index) {
  if (index == value(base() + 32)) return;
  // The index is stored as the value, since the list's texts are indexed by value. showTimers then
  // reads the new message from b + 32 and loads its counter and timer.
  SetValue(base() + 32, index);
  showTimers();
}

}  // namespace ostrin::ui
