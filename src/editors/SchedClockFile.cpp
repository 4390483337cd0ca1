/*
 * Reads and writes the Scheduler and real time clock category between the data file and the
 * parameter store, and holds the key tables the dialog and readers share. The three readback
 * options are bits of parameter 19, kept in the file as "Enabled" or "Disabled" texts. Each set
 * point's six keys reach SetpointRecord fields through member pointers, so one table drives both
 * load and save. Both load and save run inside a ProfileSession, and only save returns its commit
 * result.
 */
#include "editors/SchedClockFile.h"

#include "datafile/Profile.h"
#include "editors/CategoryKeys.h"
#include "editors/ReadableValues.h"

namespace ostrin {


namespace {

constexpr std::string_view enabledText = "Enabled";

// The dialog's options_ array has three boxes and takes them in this order.
constexpr std::array<RtcOptionKey, 3> rtcKeys{{
    {"RTC Year Readback", RtcSayYearBit, "Say Year", 1257},
    {"RTC 24 Hour Readback", Rtc24HourBit, "24 Hour Readback", 1258},
    {"RTC Hours Readback", RtcSayHoursBit, "Say Hours", 1259},
}};

// Day code of each DayOfWeekTexts entry.
constexpr std::array<std::int32_t, 10> dayCodes{7, 1, 2, 3, 4, 5, 6, 8, 9, 0};
// Hours code of each StartHourTexts entry.
constexpr std::array<std::int32_t, StartHourTexts.size()> hourCodes = [] {
  std::array<std::int32_t, StartHourTexts.size()> codes{};
  for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = HoursCodeOfHourIndex(static_cast<int>(i));
  return codes;
}();

constexpr FieldControl list(int id, const char* caption, std::string (*readable)(std::string_view),
                            std::span<const std::int32_t> values = {}) {
  FieldControl field{caption, "", Widget::Choice, id};
  field.readable = readable;
  // When values is empty, as for the month list, an entry's index is its code: 0 "EveryMonth", 3
  // "March".
  field.values = values;
  return field;
}
constexpr FieldControl minutesList() {
  FieldControl field{"Start Minutes", "", Widget::Numbered, 1292, WordRange, 0, 59};
  field.digits = 2;
  field.readable = StartMinutesWords;
  return field;
}
constexpr FieldControl macroList() {
  FieldControl field{"Macro to Run", "", Widget::Numbered, 1293, WordRange, 1, 90, "NONE"};
  field.noneOnlyForZero = true;
  return field;
}

// The dialog finds fields by these key texts ("Dow", "Enabled"), so renaming one breaks its
// lookup. Defaults: Everyday, EveryMonth, every hour, minute 30, macro 0, disabled.
constexpr std::array<SetpointKey, 6> setpointKeys{{
    {"Dow", "0", &SetpointRecord::dayOfWeek, DayOfWeekTexts, list(1020, "Day of the Week", DayOfWeekWords, dayCodes)},
    {"Moy", "0", &SetpointRecord::monthOfYear, MonthTexts, list(1288, "Month to Run", MonthWords)},
    {"Hours", "99", &SetpointRecord::hours, StartHourTexts, list(1291, "Start Hours", StartHourWords, hourCodes)},
    {"Minutes", "30", &SetpointRecord::minutes, {}, minutesList()},
    {"Macro", "0", &SetpointRecord::macro, {}, macroList()},
    {"Enabled", "0", &SetpointRecord::enabled, {}, {"Enable", "", Widget::Check, 1294}},
}};

void loadRtcOptions() {
  std::int32_t options = 0;
  for (const RtcOptionKey& row : rtcKeys) {
    // A missing key reads "Disabled". The prefix test is case-sensitive, so "Enabled " sets the
    // bit while "enabled" clears it.
    if (ReadProfileText(RtcOptionsSection, row.key, "Disabled").starts_with(enabledText)) options |= row.bit;
  }
  // The whole parameter is replaced, so only these three bits can be set after a load.
  SetValue(RtcOptionsNumber, options);
}

void saveRtcOptions() {
  const std::int32_t options = GetValue(RtcOptionsNumber).current;
  for (const RtcOptionKey& row : rtcKeys) {
    WriteProfileText(RtcOptionsSection, row.key, (options & row.bit) != 0 ? "Enabled" : "Disabled");
  }
}

void loadSetpoint(int setpoint) {
  const std::string section = SetpointSection(setpoint);
  SetpointRecord record;
  for (const SetpointKey& row : setpointKeys) record.*row.field = ReadNumber(section, row.key, row.defaultText);
  // Sections count set points from 1 and the store from FirstSetpoint: set point 1 is
  // FirstSetpoint, set point 40 is FirstSetpoint + 39. Every record field is set from the table.
  SetSetpoint(FirstSetpoint + setpoint - 1, record);
}

void saveSetpoint(int setpoint) {
  const std::string section = SetpointSection(setpoint);
  const SetpointRecord record = GetSetpoint(FirstSetpoint + setpoint - 1);
  for (const SetpointKey& row : setpointKeys) WriteNumber(section, row.key, record.*row.field);
}

}  // namespace

std::span<const RtcOptionKey> RtcOptionKeys() { return rtcKeys; }
std::span<const SetpointKey> SetpointKeys() { return setpointKeys; }

std::string SetpointSection(int setpoint) { return NumberedName("Scheduler SetPoint", setpoint); }

std::int32_t DayCodeOfDayIndex(int index) {
  // An index outside the list gives 0, the "Everyday" code.
  if (index < 0 || index >= static_cast<int>(dayCodes.size())) return 0;
  return dayCodes[static_cast<std::size_t>(index)];
}

int DayIndexOfDayCode(std::int32_t code) {
  for (std::size_t i = 0; i < dayCodes.size(); ++i) {
    if (dayCodes[i] == code) return static_cast<int>(i);
  }
  // Monthly codes (10 and up) are not in the table and give -1.
  return -1;
}

void LoadSchedClockFromDataFile() {
  ProfileSession session;
  BaselineLoadScope baseline;
  loadRtcOptions();
  for (int setpoint = 1; setpoint <= SetpointCount; ++setpoint) loadSetpoint(setpoint);
}

SaveResult SaveSchedClockToDataFile(ProgressSink* progress) {
  ProfileSession session;
  StepProgress(progress, 0);
  saveRtcOptions();
  for (int setpoint = 1; setpoint <= SetpointCount; ++setpoint) {
    // Progress reads 0 before the options, 2 x setpoint before each set point (2..80), and 100 at
    // the end.
    StepProgress(progress, 2 * setpoint);
    saveSetpoint(setpoint);
  }
  StepProgress(progress, 100);
  return session.Commit();
}

namespace {

std::vector<ParameterNumber> editedNumbers() {
  std::vector<ParameterNumber> numbers{RtcOptionsNumber};
  // Parameter 19 plus the 40 set-point numbers from FirstSetpoint on.
  for (int setpoint = 0; setpoint < SetpointCount; ++setpoint) numbers.push_back(FirstSetpoint + setpoint);
  return numbers;
}

}  // namespace

const CategoryDescription& SchedClockDescription() {
  // Built once on first call and returned by reference afterwards.
  static const CategoryDescription description{
      .stem = "SchedClock",
      .name = "Scheduler and real time clock",
      .caption = "Scheduler + Real Time Clock",
      .saveTitle = "SCHED/CLOCK Save",
      .saveText = "Saving SCHEDULER...",
      .saveAllText = "Saving ALL SCHEDULER/RTC...",
      .position = 80,
      .load = LoadSchedClockFromDataFile,
      .save = SaveSchedClockToDataFile,
      .edited = editedNumbers,
  };
  return description;
}

}  // namespace ostrin
