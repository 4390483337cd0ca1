/*
 * Describes the Analog category's keys in the data file and moves them between the file and the
 * parameter store. The tables pair each key with its default text, the record member it fills and
 * the dialog control that edits it, so the loaders, savers and dialog work from one list. Loading
 * reads each meter face, the reference voltage, the sensor resolution, the two temperature pins
 * and each analog alarm inside one ProfileSession, so the file is parsed once. Saving writes the
 * same keys in the same order, steps the progress window and commits once at the end.
 * AnalogDescription hands these functions and the edited parameter numbers to the category
 * machinery.
 */
#include "editors/AnalogFile.h"

#include "datafile/Profile.h"
#include "editors/CategoryKeys.h"
#include "editors/ReadableValues.h"

namespace ostrin {


namespace {

constexpr auto Decimal = KeyFormat::Decimal;

std::string meterTypeWords(std::string_view t) { return EntryWords(t, MeterTypeTexts); }
std::string alarmTypeWords(std::string_view t) { return EntryWords(t, AnalogAlarmTypeTexts); }

constexpr FieldControl box(int id, const char* caption, ValueRange range = WordRange) {
  return {caption, "", Widget::Number, id, range};
}
// A list without a selection stores -1.
constexpr FieldControl list(int id, const char* caption, std::string (*readable)(std::string_view)) {
  FieldControl field{caption, "", Widget::Choice, id};
  field.emptyTakesBelowFirst = true;
  field.readable = readable;
  return field;
}
// The entries "1".."last" stand for the values 0..last - 1; no selection stores -1.
constexpr FieldControl countedList(int id, const char* caption, int last) {
  FieldControl field{caption, "", Widget::Numbered, id, WordRange, 1, last};
  // valueOffset 1 makes the entry "1" store 0, so for Macro To Call the entries 1..90 store 0..89.
  field.valueOffset = 1;
  field.emptyTakesBelowFirst = true;
  field.readable = CountedEntryWords;
  return field;
}

// Type must stay first, with the four boxes following in this order: the dialog takes keys[i + 1]
// as its i-th box, and "Set LM335 Defaults" fills them in the same order, so Actual Low gets 273.
constexpr std::array<MeterKey, 5> meterKeys{{
    {"Type", "0", &MeterRecord::type, MeterTypeTexts, list(1243, "Meter Type", meterTypeWords)},
    {"Actual Low", "0", &MeterRecord::actualLow, {}, box(1244, "Actual Low Value")},
    {"Actual High", "500", &MeterRecord::actualHigh, {}, box(1246, "Actual High Value")},
    {"Meter Low", "0", &MeterRecord::meterLow, {}, box(1245, "Meter Low Value")},
    {"Meter High", "500", &MeterRecord::meterHigh, {}, box(1247, "Meter High Value")},
}};

const std::array<AnalogAlarmKey, 4>& alarmKeys() {
  // Built on the first call and kept from then on; the dialog finds these rows by key name, and
  // saveAlarm writes them in this order.
  static const std::array<AnalogAlarmKey, 4> keys{{
      {"Analog Alarm Type", "0", &AnalogAlarmRecord::type, AnalogAlarmTypeTexts,
       list(1021, "Alarm Type", alarmTypeWords)},
      {"Analog Alarm Meter", "0", &AnalogAlarmRecord::meter, {}, countedList(1022, "Meter Number", MeterFaceCount)},
      {"Analog Alarm Macro", "0", &AnalogAlarmRecord::macro, {}, countedList(1024, "Macro To Call", 90)},
      {"Analog Alarm Trip", "0", &AnalogAlarmRecord::tripValue, {},
       box(1257, "Trip Value", RangeOf(RangedField::AnalogAlarmTrip).range)},
  }};
  return keys;
}

// The resolution's radio buttons; a value none stands for checks none.
constexpr RadioChoice resolutionBits[] = {{"9 Bits", 9, 1280}, {"10 Bits", 10, 1281}, {"11 Bits", 11, 1282},
                                          {"12 Bits", 12, 1283}};
constexpr FieldControl resolutionRadios() {
  // Each button stores its own bit count, so "11 Bits" stores 11.
  FieldControl field{"Temperature Sensor Resolution", "Bits", Widget::Radios};
  field.buttons = resolutionBits;
  field.sideBySide = true;
  return field;
}

constexpr NumberKey referenceVoltage{AnalogSettingKey, ReferenceVoltageNumber, "500", Decimal, {},
                                     box(1248, "Reference Voltage")};
// The default texts are "500" for the voltage and "12" for the resolution, which matches the "12
// Bits" button.
constexpr NumberKey resolution{AnalogSettingKey, TemperatureResolutionNumber, "12", Decimal, {}, resolutionRadios()};

void loadMeterFace(int face) {
  const std::string section = MeterFaceSection(face);
  MeterRecord record;
  // Sections are numbered from 1 but record offsets from 0: MeterFaceSection(1) fills FirstMeter +
  // 0.
  for (const MeterKey& row : meterKeys) record.*row.field = ReadNumber(section, row.key, row.defaultText);
  SetMeter(FirstMeter + face - 1, record);
}

void saveMeterFace(int face) {
  const std::string section = MeterFaceSection(face);
  const MeterRecord record = GetAnalogRecord(FirstMeter + face - 1).meter;
  for (const MeterKey& row : meterKeys) WriteNumber(section, row.key, record.*row.field);
}

void loadAlarm(int alarm) {
  const std::string section = AnalogAlarmSection(alarm);
  AnalogAlarmRecord record;
  // The alarm number is not a key in the file; it comes from the loop's count, and saveAlarm never
  // writes it.
  record.alarmNumber = alarm;
  for (const AnalogAlarmKey& row : alarmKeys()) record.*row.field = ReadNumber(section, row.key, row.defaultText);
  SetAnalogAlarm(FirstAnalogAlarm + alarm - 1, record);
}

void saveAlarm(int alarm) {
  const std::string section = AnalogAlarmSection(alarm);
  const AnalogAlarmRecord record = GetAnalogRecord(FirstAnalogAlarm + alarm - 1).alarm;
  for (const AnalogAlarmKey& row : alarmKeys()) WriteNumber(section, row.key, record.*row.field);
}

void loadPins() {
  // The two pins come from their own sections under the same key and are packed into the single
  // TemperaturePinsNumber value.
  SetValue(TemperaturePinsNumber,
           TemperaturePins(ReadNumber(TemperatureOutputPinSection, AnalogSettingKey, TemperatureOutputPinDefault),
                           ReadNumber(TemperatureInputPinSection, AnalogSettingKey, TemperatureInputPinDefault)));
}

void savePins() {
  const std::int32_t pins = GetValue(TemperaturePinsNumber).current;
  // Each pin goes back to the section it was read from, under AnalogSettingKey.
  WriteNumber(TemperatureOutputPinSection, AnalogSettingKey, TemperatureOutputPin(pins));
  WriteNumber(TemperatureInputPinSection, AnalogSettingKey, TemperatureInputPin(pins));
}

}  // namespace

std::int32_t TemperaturePins(std::int32_t outputPin, std::int32_t inputPin) {
  // Unsigned arithmetic: a huge pin number from the file wraps instead of overflowing.
  const std::uint32_t pins = (static_cast<std::uint32_t>(outputPin) << 4) | static_cast<std::uint32_t>(inputPin & 15);
  // The output pin sits above the low four bits and the input pin in them: output 3 and input 5
  // give 3 * 16 + 5 = 53, while an input of 18 keeps only 18 & 15 = 2.
  return static_cast<std::int32_t>(pins);
}

std::string MeterFaceSection(int face) { return NumberedName("Meter Face ", face); }
std::string AnalogAlarmSection(int alarm) { return NumberedName("Analog Alarm ", alarm); }

std::span<const MeterKey> MeterFaceKeys() { return meterKeys; }
std::span<const AnalogAlarmKey> AnalogAlarmKeys() { return alarmKeys(); }
const NumberKey& ReferenceVoltageKey() { return referenceVoltage; }
const NumberKey& TemperatureResolutionKey() { return resolution; }

void LoadAnalogFromDataFile() {
  // Every read below uses one parse of the data file; when the thread already runs a session, this
  // one joins it and reads its copy.
  ProfileSession session;
  BaselineLoadScope baseline;
  for (int face = 1; face <= MeterFaceCount; ++face) loadMeterFace(face);
  LoadNumberKey(ReferenceVoltageSection, 0, referenceVoltage);
  LoadNumberKey(TemperatureResolutionSection, 0, resolution);
  loadPins();
  for (int alarm = 1; alarm <= AnalogAlarmCount; ++alarm) loadAlarm(alarm);
}

SaveResult SaveAnalogToDataFile(ProgressSink* progress) {
  // Writes go to the session's copy; Commit at the end writes the file once, or returns Deferred
  // when an outer session on this thread will write it.
  ProfileSession session;
  for (int face = 1; face <= MeterFaceCount; ++face) {
    // The bar moves 5 per face from 0, then stands at 40, 45 and 50 for the settings and pins,
    // moves 5 per alarm from 55, and ends at 100.
    StepProgress(progress, 5 * (face - 1));
    saveMeterFace(face);
  }
  StepProgress(progress, 40);
  SaveNumberKey(ReferenceVoltageSection, 0, referenceVoltage);
  StepProgress(progress, 45);
  SaveNumberKey(TemperatureResolutionSection, 0, resolution);
  StepProgress(progress, 50);
  savePins();
  for (int alarm = 1; alarm <= AnalogAlarmCount; ++alarm) {
    StepProgress(progress, 55 + 5 * (alarm - 1));
    saveAlarm(alarm);
  }
  StepProgress(progress, 100);
  return session.Commit();
}

namespace {

// Offsets here are 0-based from FirstMeter and FirstAnalogAlarm, the same records the loaders set.
std::vector<ParameterNumber> editedNumbers() {
  std::vector<ParameterNumber> numbers;
  for (int face = 0; face < MeterFaceCount; ++face) numbers.push_back(FirstMeter + face);
  numbers.push_back(ReferenceVoltageNumber);
  numbers.push_back(TemperatureResolutionNumber);
  numbers.push_back(TemperaturePinsNumber);
  for (int alarm = 0; alarm < AnalogAlarmCount; ++alarm) numbers.push_back(FirstAnalogAlarm + alarm);
  return numbers;
}

}  // namespace

const CategoryDescription& AnalogDescription() {
  // Built on the first call; load and save point at the two functions above and edited at
  // editedNumbers.
  static const CategoryDescription description{
      .stem = "Analog",
      .name = "Analog",
      .caption = "Analog Inputs",
      .saveTitle = "ANALOG Save",
      .saveText = "Saving ANALOG...",
      .saveAllText = "Saving ALL ANALOG...",
      .position = 30,
      .load = LoadAnalogFromDataFile,
      .save = SaveAnalogToDataFile,
      .edited = editedNumbers,
  };
  return description;
}

}  // namespace ostrin
