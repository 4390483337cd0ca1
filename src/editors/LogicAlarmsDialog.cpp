/*
 * Edits one logic alarm at a time: the chooser stores the shown alarm's fields before switching
 * and shows the newly chosen one after. The save and cancel buttons are given takeAlarm as well.
 */
#include "editors/LogicAlarmsDialog.h"

#include "datafile/DataFileName.h"
#include "editors/LogicAlarmsFile.h"
#include "model/ParameterStore.h"

namespace ostrin::ui {

Logic_Alarms_Dialog::Logic_Alarms_Dialog(QWidget* parent) : CategoryDialog(parent, LogicAlarmsDescription()) {
  const auto field = [this](const char* key) { return Field(LogicAlarmKeys(), key, 0); };
  QComboBox* number = ItemChooser(1250, QStringLiteral("Alarm Number:"), LogicAlarmCount, shownAlarm_, [this] { takeAlarm(); }, [this] { showAlarm(); });
  QGroupBox* setup = Form(QStringLiteral("Logic Alarm Setup"),
                          {number, field("Logic Alarm HighToLow"), field("Logic Alarm LowToHigh"), field("Enabled")});
  static_cast<QGridLayout*>(setup->layout())->setColumnStretch(1, 1);

  const ChangeButtons buttons = SaveAndCancelButtons(1, 2, DefaultButton::Cancel, [this] { takeAlarm(); });
  setLayout(Column({setup, buttons.row}));
  // Loads the category from the data file only when controller data has not been loaded, before
  // the first showAlarm reads the store.
  if (!CurrentDataFile().controllerDataLoaded) Category().load();
  showAlarm();
}

void Logic_Alarms_Dialog::showAlarm() {
  ShowRecord(0, GetLogicAlarm(FirstLogicAlarm + shownAlarm_), LogicAlarmKeys());
}

void Logic_Alarms_Dialog::takeAlarm() {
  // Starts from the stored record so that TakeRecord only overwrites the fields its keys name.
  LogicAlarmRecord alarm = GetLogicAlarm(FirstLogicAlarm + shownAlarm_);
  TakeRecord(0, alarm, LogicAlarmKeys());
  SetLogicAlarm(FirstLogicAlarm + shownAlarm_, alarm.enabled, alarm.highToLowMacro, alarm.lowToHighMacro);
}

}  // namespace ostrin::ui
