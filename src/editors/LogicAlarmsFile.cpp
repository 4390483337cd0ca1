/*
 * Keeps the logic alarms in sections numbered from 1, each with three decimal keys. The keys map
 * to LogicAlarmRecord fields through member pointers, so load and save walk one table. Alarm n
 * lives in the store at FirstLogicAlarm + n - 1.
 */
#include "editors/LogicAlarmsFile.h"

#include <array>

#include "datafile/Profile.h"
#include "editors/CategoryKeys.h"

namespace ostrin {


namespace {

// A list of the macros 1..90 that also takes a typed macro number.
constexpr FieldControl macroBox(int id, const char* caption) {
  FieldControl field{caption, "", Widget::Numbered, id, WordRange, 1, 90};
  field.typed = true;
  return field;
}

// These are the defaults for a missing key: macro 80 on the high-to-low edge, macro 81 on the
// low-to-high edge, and the alarm switched off.
constexpr std::array<LogicAlarmKey, 3> alarmKeys{{
    {"Logic Alarm HighToLow", "80", &LogicAlarmRecord::highToLowMacro, {}, macroBox(1251, "High-to-Low Macro To Use")},
    {"Logic Alarm LowToHigh", "81", &LogicAlarmRecord::lowToHighMacro, {}, macroBox(1252, "Low-to-High Macro To Use")},
    {"Enabled", "0", &LogicAlarmRecord::enabled, {}, {"Alarm Enabled", "", Widget::Check, 1253}},
}};

}  // namespace

std::span<const LogicAlarmKey> LogicAlarmKeys() { return alarmKeys; }

std::string LogicAlarmSection(int alarm) { return NumberedName("Logic Alarm ", alarm); }

void LoadLogicAlarmsFromDataFile() {
  ProfileSession session;
  BaselineLoadScope baseline;
  for (int alarm = 1; alarm <= LogicAlarmCount; ++alarm) {
    const std::string section = LogicAlarmSection(alarm);
    LogicAlarmRecord record;
    // Each key fills its record field through the member pointer, so a new key needs only a table
    // row and no code here.
    for (const LogicAlarmKey& row : alarmKeys) record.*row.field = ReadNumber(section, row.key, row.defaultText);
    SetLogicAlarm(FirstLogicAlarm + alarm - 1, record.enabled, record.highToLowMacro, record.lowToHighMacro);
  }
}

SaveResult SaveLogicAlarmsToDataFile(ProgressSink* progress) {
  ProfileSession session;
  for (int alarm = 1; alarm <= LogicAlarmCount; ++alarm) {
    // Progress runs 0, 20, 40, 60 and 80 before each alarm, then 100 after the loop.
    StepProgress(progress, 20 * (alarm - 1));
    const std::string section = LogicAlarmSection(alarm);
    const LogicAlarmRecord record = GetLogicAlarm(FirstLogicAlarm + alarm - 1);
    for (const LogicAlarmKey& row : alarmKeys) WriteNumber(section, row.key, record.*row.field);
  }
  StepProgress(progress, 100);
  return session.Commit();
}

namespace {

std::vector<ParameterNumber> editedNumbers() {
  std::vector<ParameterNumber> numbers;
  // The edited numbers are the LogicAlarmCount consecutive alarm parameters starting at
  // FirstLogicAlarm.
  for (int alarm = 0; alarm < LogicAlarmCount; ++alarm) numbers.push_back(FirstLogicAlarm + alarm);
  return numbers;
}

}  // namespace

const CategoryDescription& LogicAlarmsDescription() {
  static const CategoryDescription description{
      .stem = "LogicAlarms",
      .name = "Logic alarms",
      .caption = "Logic (Input) Alarms",
      .saveTitle = "LOGIC ALARM Save",
      .saveText = "Saving LOGIC ALARMS...",
      .saveAllText = "Saving ALL LOGIC ALARMS...",
      .position = 60,
      .load = LoadLogicAlarmsFromDataFile,
      .save = SaveLogicAlarmsToDataFile,
      .edited = editedNumbers,
  };
  return description;
}

}  // namespace ostrin
