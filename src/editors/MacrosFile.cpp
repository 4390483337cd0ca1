/*
 * Moves the 90 macros and the six receiver macros between the data file and the parameter store,
 * and converts a macro's steps, DTMF code and allowed ports to and from their text. Loading reads
 * each macro's three keys into a MacroRecord and stores it, then reads offsets 61 and 62 of each
 * port section. Saving reads each record back from the store and writes the same keys. The three
 * allowed-ports conversions all search the one AllowedPortsChoices table, so each list entry, file
 * text, restriction number and attributes value come from the same row.
 */
#include "editors/MacrosFile.h"

#include <algorithm>
#include <cstring>

#include "datafile/NumberText.h"
#include "datafile/Profile.h"
#include "editors/ReadableValues.h"

namespace ostrin {


namespace {

constexpr std::string_view noRestrictionText = "NONE";

// A list of "Disabled" for 0 and the macros 1..90; a value outside it shows no entry and is kept.
constexpr FieldControl receiverList(int id, const char* caption) {
  FieldControl field{caption, "", Widget::Numbered, id, WordRange, 1, MacroCount, "Disabled", false, MacroOrDisabledWords};
  field.noneOnlyForZero = true;
  return field;
}

// These rows are loaded and saved in this order for each of ports 1..3 at base 1000 × port, so
// port 2's rows are parameters 2061 and 2062.
constexpr std::array<NumberKey, 2> receiverKeys{{
    {"Active Macro", ActiveMacroOffset, "0", KeyFormat::Decimal, {}, receiverList(1296, "Receiver Macros: Macro Active")},
    {"InActive Macro", InactiveMacroOffset, "0", KeyFormat::Decimal, {},
     receiverList(1297, "Receiver Macros: Macro InActive")},
}};

// Restriction text other than "NONE" has its leading number matched against the choices'
// restriction numbers. A restriction of 13 selects 0xA000, and a number no choice has, such as 4,
// gives 0. With "NONE" the record keeps the attributes it was constructed with.
MacroRecord loadMacro(int macro) {
  MacroRecord record;
  record.steps = MacroTextToSteps(
      ReadProfileText(MacrosSection, MacroStepsKey(macro), NoMacroStepsText));
  SetMacroCodeFromText(record, ReadProfileText(MacrosSection, MacroCodeKey(macro), NoMacroCodeText));
  const std::string restriction =
      ReadProfileText(MacrosSection, MacroRestrictionsKey(macro), noRestrictionText);
  if (restriction != noRestrictionText) {
    SetMacroAttributes(record, AllowedPortsFromRestriction(LeadingNumber(restriction)));
  }
  return record;
}

// Attributes that match no choice fall back to index 0, which is written as "123". The
// Restrictions key therefore always gets a choice's text, never "NONE".
void saveMacro(int macro) {
  const MacroRecord record = GetMacro(MacroNumber(macro));
  const std::size_t choice = static_cast<std::size_t>(AllowedPortsIndex(MacroAttributes(record)));
  WriteProfileText(MacrosSection, MacroStepsKey(macro), MacroStepsText(record.steps));
  WriteProfileText(MacrosSection, MacroCodeKey(macro), MacroCodeText(record));
  WriteProfileText(MacrosSection, MacroRestrictionsKey(macro), AllowedPortsChoices[choice].fileText);
}

}  // namespace

std::string MacroStepsKey(int macro) { return NumberedName("Macro", macro); }
std::string MacroCodeKey(int macro) { return NumberedName("DTMF", macro); }
std::string MacroRestrictionsKey(int macro) { return NumberedName("Restrictions", macro); }

std::string MacroStepsToText(const MacroSteps& steps) {
  std::string text;
  for (const std::int32_t step : steps) {
    if (step == 0) break;
    text += ' ';
    text += DecimalText(step);
  }
  return text;
}

MacroSteps MacroTextToSteps(std::string_view text) {
  MacroSteps steps{};
  std::size_t next = 0;
  std::size_t pos = 0;
  while (next < steps.size()) {
    pos = text.find_first_not_of(' ', pos);
    if (pos == std::string_view::npos) break;
    // For the last piece, find returns npos, and min clamps it to the text's end. So " 37 116"
    // yields 37 from the piece at 1..3, then 116 from 4..7. The loop also stops once only spaces
    // remain.
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    steps[next++] = LeadingNumber(text.substr(pos, end - pos));
    pos = end;
  }
  return steps;
}

std::string MacroStepsText(const MacroSteps& steps) {
  return steps[0] == 0 ? std::string(NoMacroStepsText) : MacroStepsToText(steps);
}

std::string MacroCodeText(const MacroRecord& record) {
  return record.dtmf[0] == 0 ? std::string(NoMacroCodeText) : FieldText(record.dtmf, MacroCodeLength);
}

void SetMacroCodeFromText(MacroRecord& record, std::string_view text) {
  // string_view::copy appends no terminator, so this clearing is what pads a short code with 0
  // bytes. A code of exactly MacroCodeLength characters leaves no 0 byte, and MacroCodeText reads
  // it bounded by that length.
  std::memset(record.dtmf, 0, MacroCodeLength);
  if (text == NoMacroCodeText) return;
  text.copy(record.dtmf, MacroCodeLength);
}

int AllowedPortsIndex(std::uint32_t attributes) {
  for (std::size_t i = 0; i < AllowedPortsChoices.size(); ++i) {
    if (AllowedPortsChoices[i].attributes == attributes) return static_cast<int>(i);
  }
  return 0;
}

std::uint32_t AllowedPortsAttributes(int index) {
  // A list with no selection passes -1, which lands here and gives 0, the attributes of "All
  // Ports".
  if (index < 0 || static_cast<std::size_t>(index) >= AllowedPortsChoices.size()) return 0;
  return AllowedPortsChoices[static_cast<std::size_t>(index)].attributes;
}

std::uint32_t AllowedPortsFromRestriction(std::int32_t restriction) {
  for (const AllowedPortsChoice& choice : AllowedPortsChoices) {
    if (choice.restriction == restriction) return choice.attributes;
  }
  return 0;
}

std::span<const NumberKey> ReceiverMacroKeys() { return receiverKeys; }

void LoadMacrosFromDataFile() {
  ProfileSession session;
  // Values set while this scope lives become the baseline rather than pending changes.
  BaselineLoadScope baseline;
  for (int macro = 1; macro <= MacroCount; ++macro) SetMacro(MacroNumber(macro), loadMacro(macro));
  for (int port = 1; port <= 3; ++port) LoadNumberKeys(PortSection(port), 1000 * port, receiverKeys);
}

SaveResult SaveMacrosToDataFile(ProgressSink* progress) {
  ProfileSession session;
  for (int macro = 1; macro <= MacroCount; ++macro) {
    // Progress is stepped before each write, so macro 1 reports 0 and macro 90 reports 89; the
    // call after the loop reports all 90 done.
    StepProgress(progress, macro - 1);
    saveMacro(macro);
  }
  StepProgress(progress, MacroCount);
  // The six receiver-macro writes advance the bar to 91..95, and to 100 after the last.
  int position = MacroCount;
  for (int port = 1; port <= 3; ++port) {
    for (const NumberKey& row : receiverKeys) {
      SaveNumberKey(PortSection(port), 1000 * port, row);
      ++position;
      StepProgress(progress, position < 96 ? position : 100);
    }
  }
  return session.Commit();
}

namespace {

// Yields 96 numbers: the macros in order, then 1061, 1062, 2061, 2062, 3061 and 3062, the same
// parameters load and save touch.
std::vector<ParameterNumber> editedNumbers() {
  std::vector<ParameterNumber> numbers;
  for (int macro = 1; macro <= MacroCount; ++macro) numbers.push_back(MacroNumber(macro));
  for (int port = 1; port <= 3; ++port) {
    for (const NumberKey& row : receiverKeys) numbers.push_back(1000 * port + row.offset);
  }
  return numbers;
}

}  // namespace

const CategoryDescription& MacrosDescription() {
  // Built on the first call; every later call returns the same object.
  static const CategoryDescription description{
      .stem = "Macros",
      .name = "Macros",
      .caption = "MACROS",
      .saveTitle = "MACROS Save",
      .saveText = "Saving MACROS...",
      .saveAllText = "Saving ALL MACROS...",
      .position = 20,
      .load = LoadMacrosFromDataFile,
      .save = SaveMacrosToDataFile,
      .edited = editedNumbers,
  };
  return description;
}

}  // namespace ostrin
