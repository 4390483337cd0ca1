/*
 * Defines the on/off switches and the access mode of the three radio ports and the two general
 * switches, and loads and saves them between the data file and the store. Each port's keys sit in
 * its own section at parameter base 1000 × port; the general keys sit in the general section at
 * base 0. Each NumberKey row pairs a file key and an offset with the control the dialog builds, so
 * the dialog and the load and save read the same rows. The access mode is handled outside the
 * tables: on load its text is matched by prefix, and it is written back only when the stored value
 * indexes AccessModeTexts.
 */
#include "editors/PortSwitchesFile.h"

#include "datafile/Profile.h"
#include "editors/ReadableValues.h"
#include "model/ParameterStore.h"

namespace ostrin {


namespace {

constexpr auto FirstCharOne = KeyFormat::FirstCharOne;
constexpr std::span<const char* const> noChoices{};

// The words of the radio switches, by value.
constexpr const char* CosOrCt[] = {"after COS", "after CT"};
constexpr const char* CosOrPtt[] = {"On COS", "On PTT"};
constexpr const char* CosOrTone[] = {"COS", "Tone"};
constexpr const char* LoOrHi[] = {"Lo", "Hi"};
constexpr const char* MinutesOrHours[] = {"Minutes", "Hours"};
// Each passes its word table to EntryWords; pair stores one of these functions as the field's
// readable form.
std::string cosOrCtWords(std::string_view t) { return EntryWords(t, CosOrCt); }
std::string cosOrPttWords(std::string_view t) { return EntryWords(t, CosOrPtt); }
std::string cosOrToneWords(std::string_view t) { return EntryWords(t, CosOrTone); }
std::string polarityWords(std::string_view t) { return EntryWords(t, LoOrHi); }
std::string timerUnitsWords(std::string_view t) { return EntryWords(t, MinutesOrHours); }

// A check box in each port's column.
constexpr FieldControl check(const char* caption, PortIds ids) {
  // The three ids are the check box's control ids in the columns of ports 1, 2 and 3.
  FieldControl field{caption, "", Widget::Check};
  field.portIds = ids;
  return field;
}
// Two radio buttons of an on/off switch, in each port's column where their choices have port ids.
constexpr FieldControl pair(const char* caption, std::span<const RadioChoice> buttons,
                            std::string (*readable)(std::string_view)) {
  FieldControl field{caption, "", Widget::Radios};
  field.buttons = buttons;
  field.onOff = true;
  field.readable = readable;
  return field;
}

constexpr FieldControl sideBySide(FieldControl field) {
  field.sideBySide = true;
  return field;
}

// Each choice gives its caption, the value it stores, then either one control id or ids for ports
// 1..3. Only timerUnits uses single ids, as it belongs to the general switches.
constexpr RadioChoice timerStarts[] = {{"Timer Starts after COS", 0, 0, {1035, 1056, 1077}},
                                       {"Timer Starts after CT", 1, 0, {1036, 1057, 1078}}};
constexpr RadioChoice idTimerStart[] = {{"On COS", 0, 0, {1038, 1059, 1080}}, {"On PTT", 1, 0, {1039, 1060, 1081}}};
constexpr RadioChoice dtmfEvaluate[] = {{"COS", 0, 0, {1085, 1089, 1091}}, {"Tone", 1, 0, {1086, 1090, 1092}}};
// Hi is listed first but stores 1, so the buttons' order runs opposite to LoOrHi, whose index is
// the value.
constexpr RadioChoice polarity[] = {{"Hi", 1, 0, {1087, 1093, 1095}}, {"Lo", 0, 0, {1088, 1094, 1096}}};
constexpr RadioChoice timerUnits[] = {{"Minutes", 0, 1098}, {"Hours", 1, 1099}};

// A list without a selection stores -1, which the save then leaves unwritten.
constexpr FieldControl accessModeList() {
  FieldControl field{"Access Mode", "", Widget::Choice};
  field.emptyTakesBelowFirst = true;
  field.portIds = {1027, 1048, 1069};
  return field;
}
constexpr NumberKey accessModeKey{AccessModeKey, AccessModeOffset, AccessModeDefault, KeyFormat::Choice,
                                  AccessModeTexts, accessModeList()};

// Offsets are 0..4, 6..14, 17 and 18 from the port base. Every switch defaults to "1" except Tone
// Encode Polarity, which defaults to "0". The dialog puts a check whose caption holds ": " into a
// group titled by the part before it, as with Tone Encode Control.
constexpr std::array<NumberKey, 16> switchKeys{{
    {"TxEnable", 0, "1", FirstCharOne, noChoices, check("Transmitter Enable", {1022, 1032, 1064})},
    {"RxEnable", 1, "1", FirstCharOne, noChoices, check("Receiver Enable", {1023, 1044, 1065})},
    {"Repeater_Mode", 2, "1", FirstCharOne, noChoices, check("Repeater Mode", {1024, 1045, 1066})},
    {"Speech_Override", 3, "1", FirstCharOne, noChoices, check("Speech Override", {1025, 1046, 1067})},
    {"Speech_Id_Override", 4, "1", FirstCharOne, noChoices, check("Speech ID Override", {1026, 1047, 1068})},
    {"DTMF_Enable", 6, "1", FirstCharOne, noChoices, check("DTMF Enable", {1028, 1049, 1070})},
    {"DTMF_Require_Tone", 7, "1", FirstCharOne, noChoices, check("DTMF Require Tone", {1043, 1050, 1071})},
    {"DTMF_Mute", 8, "1", FirstCharOne, noChoices, check("DTMF Mute", {1030, 1051, 1072})},
    {"DTMF_Covertone", 9, "1", FirstCharOne, noChoices, check("DTMF Covertone", {1031, 1052, 1073})},
    {"Monitor_Mix", 10, "1", FirstCharOne, noChoices, check("Monitor Mix", {1029, 1053, 1074})},
    {"Kerchunk_Filter", 11, "1", FirstCharOne, noChoices, check("Kerchunk Filter", {1034, 1054, 1075})},
    {"On_During_Id_Speech", 12, "1", FirstCharOne, noChoices,
     check("Tone Encode Control: ON During ID/Speech", {1033, 1055, 1076})},
    {"Timer_Starts_After", 13, "1", FirstCharOne, noChoices, pair("Timer Starts", timerStarts, cosOrCtWords)},
    {"IDTimer_Starts_On", 14, "1", FirstCharOne, noChoices, pair("ID Timer Start", idTimerStart, cosOrPttWords)},
    {"DTMF_Evaluate_On_Close", 17, "1", FirstCharOne, noChoices,
     pair("DTMF Evaluate on Closure", dtmfEvaluate, cosOrToneWords)},
    {"TONE_Encode_Polarity", 18, "0", FirstCharOne, noChoices, pair("Tone Encode Polarity", polarity, polarityWords)},
}};

// Offsets 0 and 1 from base 0. TX Timer Units uses single control ids, and its two buttons are set
// side by side.
constexpr std::array<NumberKey, 2> generalKeys{{
    {"Allow_Speech_With_Terminator", 0, "0", FirstCharOne, noChoices,
     {"Allow Speech w/Terminator", "", Widget::Check, 1097}},
    {"TX_Timer_Units", 1, "0", FirstCharOne, noChoices, sideBySide(pair("TX Timer Units", timerUnits, timerUnitsWords))},
}};

// A text is recognised by its beginning, so a text with something after the
// word still selects its mode.
constexpr std::string_view carrierPrefix = "Carrier";
// The prefix is the first 13 characters, "Tone & Carrie", so "Tone & Carrier" and any text
// starting that way select mode 1.
constexpr std::string_view toneAndCarrierPrefix = std::string_view("Tone & Carrier").substr(0, 13);

void loadAccessMode(int port) {
  const auto mode = AccessModeFromText(ReadProfileText(PortSection(port), AccessModeKey, AccessModeDefault));
  // A text matching neither prefix sets nothing, so the parameter keeps what the store already
  // held.
  if (mode) SetValue(1000 * port + AccessModeOffset, *mode);
}

void saveAccessMode(int port) {
  const auto text = AccessModeText(GetValue(1000 * port + AccessModeOffset).current);
  // Values at or past the end of AccessModeTexts are skipped as well as -1.
  if (text) WriteProfileText(PortSection(port), AccessModeKey, *text);
}

}  // namespace

std::optional<std::int32_t> AccessModeFromText(std::string_view text) {
  // Matching is case-sensitive. The two prefixes begin differently, so no text matches both.
  if (text.starts_with(carrierPrefix)) return 0;
  if (text.starts_with(toneAndCarrierPrefix)) return 1;
  return std::nullopt;
}

std::optional<std::string_view> AccessModeText(std::int32_t value) {
  // Value 1 gives the second text. A negative value, or any value at or past the size, gives no
  // text.
  if (value < 0 || static_cast<std::size_t>(value) >= AccessModeTexts.size()) return std::nullopt;
  return AccessModeTexts[static_cast<std::size_t>(value)];
}

const NumberKey& PortAccessModeKey() { return accessModeKey; }
std::span<const NumberKey> PortSwitchKeys() { return switchKeys; }
std::span<const NumberKey> PortSwitchGeneralKeys() { return generalKeys; }

void LoadPortSwitchesFromDataFile() {
  ProfileSession session;
  BaselineLoadScope baseline;
  for (int port = 1; port <= 3; ++port) {
    loadAccessMode(port);
    LoadNumberKeys(PortSection(port), 1000 * port, switchKeys);
  }
  LoadNumberKeys(GeneralSection, 0, generalKeys);
}

SaveResult SavePortSwitchesToDataFile(ProgressSink* progress) {
  ProfileSession session;
  for (int port = 1; port <= 3; ++port) {
    // The bar shows 10, 40 and 70 before ports 1, 2 and 3, and 100 after the general switches.
    StepProgress(progress, 10 + 30 * (port - 1));
    saveAccessMode(port);
    SaveNumberKeys(PortSection(port), 1000 * port, switchKeys);
  }
  SaveNumberKeys(GeneralSection, 0, generalKeys);
  StepProgress(progress, 100);
  return session.Commit();
}

namespace {

// Yields 53 numbers: for each port its access mode and the 16 switches at base 1000 × port, then
// the general offsets 0 and 1.
std::vector<ParameterNumber> editedNumbers() {
  std::vector<ParameterNumber> numbers;
  for (int port = 1; port <= 3; ++port) {
    numbers.push_back(1000 * port + AccessModeOffset);
    for (const NumberKey& row : switchKeys) numbers.push_back(1000 * port + row.offset);
  }
  for (const NumberKey& row : generalKeys) numbers.push_back(row.offset);
  return numbers;
}

}  // namespace

const CategoryDescription& PortSwitchesDescription() {
  // Built on the first call; later calls return the same object.
  static const CategoryDescription description{
      .stem = "PortSwitches",
      .name = "Port switches",
      .caption = "Radio Port Switches",
      .saveTitle = "PORT SWITCHES Save",
      .saveText = "Saving PORT SWITCHES...",
      .saveAllText = "Saving ALL PORT Switches...",
      .position = 70,
      .load = LoadPortSwitchesFromDataFile,
      .save = SavePortSwitchesToDataFile,
      .edited = editedNumbers,
  };
  return description;
}

}  // namespace ostrin
