#include "editors/LogicAlarmsDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "datafile/DataFileName.h"
#include "editors/LogicAlarmsFile.h"
#include "model/ParameterStore.h"

namespace ostrin::ui {
namespace {

ParameterNumber alarmNumber(int index) { return FirstLogicAlarm + index; }

}  // namespace

Logic_Alarms_Dialog::Logic_Alarms_Dialog(QWidget* parent)
    : CategoryDialog(parent, LogicAlarmsDescription()) {
  buildControls();
  if (!ControllerDataLoaded) Category().load();
  shownAlarm_ = 0;
  showAlarm();
}

void Logic_Alarms_Dialog::buildControls() {
  auto* setup = Group(QStringLiteral("Logic Alarm Setup"));
  auto* grid = new QGridLayout(setup);
  alarmNumber_ = Combo(1250, QString(), NumberItems(1, LogicAlarmCount));
  connect(alarmNumber_, &QComboBox::activated, this, &Logic_Alarms_Dialog::selectAlarm);
  LabeledRow(grid, 0, QStringLiteral("Alarm Number:"), alarmNumber_);
  LabeledRow(grid, 1, Field(LogicAlarmKeys(), "Logic Alarm HighToLow", 0));
  LabeledRow(grid, 2, Field(LogicAlarmKeys(), "Logic Alarm LowToHigh", 0));
  grid->addWidget(Field(LogicAlarmKeys(), "Enabled", 0), 3, 1);
  grid->setColumnStretch(1, 1);

  const ChangeButtons buttons = SaveAndCancelButtons(1, 2, DefaultButton::Cancel, &Logic_Alarms_Dialog::saveChanges);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(setup);
  layout->addLayout(buttons.row);
}

void Logic_Alarms_Dialog::showAlarm() {
  alarmNumber_->setCurrentIndex(shownAlarm_);
  ShowRecord(0, GetLogicAlarm(alarmNumber(shownAlarm_)), LogicAlarmKeys());
}

void Logic_Alarms_Dialog::takeAlarm() {
  LogicAlarmRecord alarm = GetLogicAlarm(alarmNumber(shownAlarm_));
  TakeRecord(0, alarm, LogicAlarmKeys());
  SetLogicAlarm(alarmNumber(shownAlarm_), alarm.enabled, alarm.highToLowMacro, alarm.lowToHighMacro);
}

void Logic_Alarms_Dialog::selectAlarm(int index) {
  if (!InputsFit()) {  // the alarm shown stays until its boxes are corrected
    alarmNumber_->setCurrentIndex(shownAlarm_);
    return;
  }
  takeAlarm();
  shownAlarm_ = index;
  showAlarm();
}

void Logic_Alarms_Dialog::saveChanges() {
  RunSave([this] { takeAlarm(); });
}

void Logic_Alarms_Dialog::reject() {
  RunCancel();
}

void OpenLogicAlarmsDialog(QWidget* parent) { Logic_Alarms_Dialog(parent).exec(); }

}  // namespace ostrin::ui
