/*
 * Edits one scheduler set point at a time together with the clock's readback options, copying
 * between the parameter store and the controls. The constructor builds both groups and loads the
 * category from the data file unless controller data is already loaded, then calls showStore.
 * showStore puts the store into the boxes and takeStore copies them back; the set-point chooser
 * and the Save button both use takeStore. A set point's day code is split over three controls, the
 * day list, "Monthly" and the occurrence list, which these two methods join and split by hand.
 */
#include "editors/SchedClockDialog.h"

#include "datafile/DataFileName.h"
#include "editors/SchedClockFile.h"
#include "model/ParameterStore.h"
#include "ui/ControlIds.h"
#include "ui/Prompts.h"

namespace ostrin::ui {
namespace {

// The day list's item data are day codes; code 0 is the "Everyday" entry that findData looks up.
constexpr std::int32_t everydayCode = 0;

}  // namespace

Sched_Clock_Dialog::Sched_Clock_Dialog(QWidget* parent) : CategoryDialog(parent, SchedClockDescription()) {
  const ChangeButtons buttons = SaveAndCancelButtons(1, 2, DefaultButton::Save, [this] { takeStore(); });
  setLayout(Column({Row({buildScheduler(), buildClock()}), buttons.row}));
  // Must follow buildClock, which sets sayHours_; showStore enables it when the 24 hour bit is
  // set.
  sayHours_->setEnabled(false);
  // Without controller data the category is first read from the data file, so showStore has values
  // to show.
  if (!CurrentDataFile().controllerDataLoaded) Category().load();
  showStore();
}

QWidget* Sched_Clock_Dialog::buildScheduler() {
  const auto field = [this](const char* key) { return Field(SetpointKeys(), key, SetpointFields); };
  // The chooser is bound to shownSetpoint_, so it decides which of the SetpointCount set points
  // showStore and takeStore work on.
  QComboBox* number = ItemChooser(1287, QStringLiteral("Set Point Number:"), SetpointCount, shownSetpoint_, [this] { takeStore(); }, [this] { showStore(); });
  QWidget* enable = field("Enabled");
  // Built in the DayField group so that ShowRecord and TakeRecord on SetpointFields leave it
  // alone; showStore and takeStore set and read it together with "Monthly".
  dayOfWeek_ = static_cast<QComboBox*>(Field(SetpointKeys(), "Dow", DayField));
  monthly_ = Check(1289, QStringLiteral("Monthly"));
  occurrence_ = Combo(1290, QStringLiteral("Number of Occurance this Month:"), {});
  // Items are added in OccurrenceTexts order, so a list index is an occurrence index.
  for (const char* item : OccurrenceTexts) occurrence_->addItem(QString::fromLatin1(item));
  QGroupBox* group = Form(QStringLiteral("Scheduler"), {number, dayOfWeek_, monthly_, occurrence_, field("Moy"),
                                                        field("Hours"), field("Minutes"), field("Macro")});
  auto* grid = static_cast<QGridLayout*>(group->layout());
  grid->addWidget(enable, 0, 2);
  grid->setColumnStretch(1, 1);
  // Row 8 lies below the eight fields of the form, so the extra space collects there.
  grid->setRowStretch(8, 1);
  return group;
}

QWidget* Sched_Clock_Dialog::buildClock() {
  auto* group = Group(QStringLiteral("Real Time Clock"));
  auto* grid = new QGridLayout(group);
  auto* setClock = Button(1256, QStringLiteral("Set Clock"));
  connect(setClock, &QPushButton::clicked, this, [this] {
    CurrentPrompts().Message(this, QStringLiteral("Use \"Set Clock\" button on main Window"), windowTitle());
  });
  grid->addWidget(setClock, 0, 0);
  grid->addWidget(Note(QStringLiteral("Setting the clock sets the Ostrin's clock and calendar "
                                      "to this computer's time at once.")),
                  0, 1, 1, 2);
  QCheckBox* hour24 = nullptr;
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const RtcOptionKey& option = RtcOptionKeys()[i];
    options_[i] = Check(option.id, QString::fromLatin1(option.caption));
    if (option.bit == Rtc24HourBit) hour24 = options_[i];
    if (option.bit == RtcSayHoursBit) sayHours_ = options_[i];
    grid->addWidget(options_[i], 1 + static_cast<int>(i), 0, 1, 3);
  }
  // "Say Hours" is enabled only while "24 Hour Readback" is checked.
  WhenToggled(hour24, [this](bool checked) { sayHours_->setEnabled(checked); });

  auto* correction = Edit(1260, NameWithUnit(QStringLiteral("Clock Correction"), QStringLiteral("Seconds")));
  correction->setReadOnly(true);
  LabeledRow(grid, 4, QStringLiteral("Clock Correction"), correction, Label(QStringLiteral("Seconds")));
  // The whole correction row, label, box and unit, is disabled; showStore and takeStore neither
  // show nor take it.
  for (int column = 0; column < 3; ++column) grid->itemAtPosition(4, column)->widget()->setEnabled(false);
  grid->setRowStretch(5, 1);
  return group;
}

// "Say Hours" opens with "24 Hour Readback" set; nothing here closes it again.
void Sched_Clock_Dialog::showStore() {
  const std::int32_t options = GetValue(RtcOptionsNumber).current;
  ShowValues([&] {
    for (std::size_t i = 0; i < options_.size(); ++i) options_[i]->setChecked((options & RtcOptionKeys()[i].bit) != 0);
  });
  if ((options & Rtc24HourBit) != 0) sayHours_->setEnabled(true);

  // shownSetpoint_ 0..39 maps to the store numbers from FirstSetpoint on.
  const SetpointRecord setpoint = GetSetpoint(FirstSetpoint + shownSetpoint_);
  const bool monthly = IsMonthlyDayCode(setpoint.dayOfWeek);
  // A monthly day code names no weekday: the day box shows "Everyday", which
  // is also what the set point becomes when "Monthly" is cleared.
  dayOfWeek_->setCurrentIndex(dayOfWeek_->findData(monthly ? everydayCode : setpoint.dayOfWeek));
  monthly_->setChecked(monthly);
  const int occurrence = OccurrenceIndexOfDayCode(setpoint.dayOfWeek);
  // A code of 30 selects index 2, "3rd"; a code above 50 gives an index past the list and selects
  // nothing. A weekly code leaves the occurrence list as it was.
  if (monthly) occurrence_->setCurrentIndex(occurrence < occurrence_->count() ? occurrence : -1);
  ShowRecord(SetpointFields, setpoint, SetpointKeys());
}

void Sched_Clock_Dialog::takeStore() {
  std::int32_t options = 0;
  // Parameter 19 is rebuilt from the three boxes alone, so any other bit it held is cleared.
  for (std::size_t i = 0; i < options_.size(); ++i) options |= options_[i]->isChecked() ? RtcOptionKeys()[i].bit : 0;
  SetValue(RtcOptionsNumber, options);

  const ParameterNumber number = FirstSetpoint + shownSetpoint_;
  // Reading the stored record first keeps the old day code when the chosen control has no
  // selection.
  SetpointRecord setpoint = GetSetpoint(number);
  if (monthly_->isChecked()) {
    // Occurrence index 1 stores day code 20; with no occurrence chosen the old code stays.
    if (occurrence_->currentIndex() >= 0) setpoint.dayOfWeek = MonthlyDayCode(occurrence_->currentIndex());
  } else if (dayOfWeek_->currentIndex() >= 0) {
    // currentData holds the day code, not the list index: "Sunday" stores 7.
    setpoint.dayOfWeek = dayOfWeek_->currentData().toInt();
  }
  TakeRecord(SetpointFields, setpoint, SetpointKeys());
  SetSetpoint(number, setpoint);
}

}  // namespace ostrin::ui
