/*
 * Moves the "Special Codes" section between the data file and the parameter store. Three constant
 * tables drive both directions: six code texts, the two ends of the pre-access macro range, and
 * five plain values, each read and written in table order. Loading routes every code text by
 * number, unlock numbers to the unlock store and the rest to the code-text store. Saving reads
 * them back the same way and steps a progress sink before committing its profile session. The
 * category description hands load, save and the edited numbers to the dialog.
 */
#include "editors/SpecialCodesFile.h"

#include <array>

#include "datafile/NumberText.h"
#include "datafile/Profile.h"
#include "editors/CategoryKeys.h"
#include "editors/ReadableValues.h"

namespace ostrin {


namespace {

constexpr const char* section = SpecialCodesSection;

// The three unlock rows are numbered 1000, 2000 and 3000 plus UnlockCodeOffset, which is what
// isUnlockNumber tests for. The other three rows go to the code-text store.
constexpr std::array<CodeTextKey, 6> codeTextKeys{{
    {"Port 1 UnLock", "17390", 1000 + UnlockCodeOffset, "Port 1 Unlock", 1261},
    {"Port 2 UnLock", "27390", 2000 + UnlockCodeOffset, "Port 2 Unlock", 1262},
    {"Port 3 UnLock", "37390", 3000 + UnlockCodeOffset, "Port 3 Unlock", 1263},
    {"Global Lock", "A", GlobalLockNumber, "Global Lock", 1264},
    {"DTMF Pad Test", "85", PadTestNumber, "DTMF Pad Test: Prefix", 1272},
    {"DTMF Pre Access", " ", PreAccessNumber, "DTMF Pre-Access Code", 1286},
}};

// The ends of the pre-access macro range (189), each a number read as the
// store reads it (its first three characters, clamped to 0..255).
constexpr std::array<CodeTextKey, 2> rangeKeys{{
    {"DTMF Pre Access Range Start", "0", PreAccessRangeNumber, "DTMF Pre-Access Macro Range: Start Macro Num", 1287},
    {"DTMF Pre Access Range Stop", "0", PreAccessRangeNumber, "DTMF Pre-Access Macro Range: Stop Macro Num", 1288},
}};

// Each range end is written as at most three characters, the width the store reads back.
constexpr int rangeWidth = 3;

std::string muteWords(std::string_view text) { return EntryWords(text, DtmfMuteTexts); }

// The mute digit's two radio buttons: the first digit for 0, the second for any other value.
constexpr RadioChoice muteDigits[] = {{"1st Digit", 0, 1274}, {"2nd Digit", 1, 1275}};
constexpr FieldControl muteDigitField(const char* caption) {
  FieldControl field{caption, "", Widget::Radios};
  field.buttons = muteDigits;
  field.onOff = true;
  field.sideBySide = true;
  field.readable = muteWords;
  return field;
}

constexpr FieldControl onOff(int id, const char* caption) { return {caption, "", Widget::Check, id}; }

// The switches are read as 1 when their text begins with "1" and written "1"
// for 1 and "0" for anything else (saveSwitch).
constexpr auto switchFormat = KeyFormat::FirstCharOne;
constexpr std::span<const char* const> noChoices{};

// The terminator, switches and muteSelect references below pick rows by position (0, 1 to 3, and
// 4), so reordering these rows changes what load and save do with them. The terminator row is
// loaded and saved as a character through TerminatorCode and TerminatorText, not through its
// Decimal format.
constexpr std::array<NumberKey, 5> valueKeys{{
    {"Terminator", TerminatorNumber, "D", KeyFormat::Decimal, noChoices, {"Terminator"}},
    {"Voice Command Responses", VoiceResponsesNumber, "1", switchFormat, noChoices,
     onOff(1271, "Voice Command Responses: Enabled")},
    {"DR1 Mode Select", Dr1xModeNumber, "1", switchFormat, noChoices, onOff(1273, "DR1X Mode Enabled")},
    {"Triggered IDs Select", TriggeredIdsNumber, "1", switchFormat, noChoices,
     onOff(1276, "Trigger IDs on Linked Ports")},
    {"DTMF Mute Select", DtmfMuteNumber, "0", KeyFormat::Decimal, DtmfMuteTexts,
     muteDigitField("DTMF Mute Select")},
}};
constexpr const NumberKey& terminator = valueKeys[0];
constexpr std::array<const NumberKey*, 3> switches{&valueKeys[1], &valueKeys[2], &valueKeys[3]};
constexpr const NumberKey& muteSelect = valueKeys[4];

// Only the remainder by 1000 is tested, so a port's unlock number matches in any thousand. For
// example, (2000 + UnlockCodeOffset) % 1000 gives UnlockCodeOffset back while that offset is below
// 1000.
bool isUnlockNumber(ParameterNumber number) { return number % 1000 == UnlockCodeOffset; }

// Only exactly 1 is written "1". The values 0, 2 or -1 are all written "0", so they load back as
// 0.
void saveSwitch(const NumberKey& row) {
  WriteProfileText(section, row.key, GetValue(row.offset).current == 1 ? "1" : "0");
}

// A muted digit other than the first (0) or the second (1) has no text and is not written.
void saveMuteSelect() {
  const std::int32_t mute = GetValue(DtmfMuteNumber).current;
  if (mute == 0 || mute == 1) WriteNumber(section, muteSelect.key, mute);
}

}  // namespace

std::span<const CodeTextKey> SpecialCodeTextKeys() { return codeTextKeys; }
std::span<const CodeTextKey> PreAccessRangeKeys() { return rangeKeys; }
std::span<const NumberKey> SpecialValueKeys() { return valueKeys; }

void StoreCodeText(ParameterNumber number, std::string_view text) {
  if (isUnlockNumber(number)) {
    SetUnlockCode(number, text);
  } else {
    SetCodeText(number, text);
  }
}

// An unlock code always uses UnlockCodeLength, and any other number uses CodeTextWidth. A width of
// 0 marks a number with no code text, which returns empty without reading the store.
std::string StoredCodeText(ParameterNumber number) {
  if (isUnlockNumber(number)) return FieldText(GetUnlockCode(number).current, UnlockCodeLength);
  const int width = CodeTextWidth(number);
  if (width == 0) return {};
  return FieldText(GetCodeText(number).current, width);
}

std::string TerminatorText(std::int32_t code) {
  if (code < 1 || code > 255) return {};
  // Going through unsigned char makes codes 128 to 255 give that byte whatever the signedness of
  // char; for example, 68 gives "D".
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

std::int32_t TerminatorCode(std::string_view text) {
  // Only the first character counts, read as unsigned so that a byte above 127 gives 128..255
  // rather than a negative code.
  return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

// The session and the baseline scope cover every read below. The two range ends are read as raw
// text and stored together in one call. The switches and the mute digit go through LoadNumberKey
// with base 0, so each offset is the parameter number.
void LoadSpecialCodesFromDataFile() {
  ProfileSession session;
  BaselineLoadScope baseline;
  for (const CodeTextKey& row : codeTextKeys) StoreCodeText(row.number, ReadProfileText(section, row.key, row.defaultText));
  const std::string start = ReadProfileText(section, rangeKeys[0].key, rangeKeys[0].defaultText);
  const std::string stop = ReadProfileText(section, rangeKeys[1].key, rangeKeys[1].defaultText);
  SetCodeText(PreAccessRangeNumber, start, stop);
  SetValue(TerminatorNumber, TerminatorCode(ReadProfileText(section, terminator.key, terminator.defaultText)));
  for (const NumberKey* row : switches) LoadNumberKey(section, 0, *row);
  LoadNumberKey(section, 0, muteSelect);
}

SaveResult SaveSpecialCodesToDataFile(ProgressSink* progress) {
  ProfileSession session;
  int position = 0;
  // Each step adds 10: the six code texts reach 60, the range 70, the terminator 80, and the first
  // two switches 90 and 100. The last switch skips its step, so the bar never passes 100.
  auto step = [&position, progress] { StepProgress(progress, position += 10); };
  StepProgress(progress, position);
  for (const CodeTextKey& row : codeTextKeys) {
    WriteProfileText(section, row.key, StoredCodeText(row.number));
    step();
  }
  const PreAccessRangeRecord range = GetPreAccessRange();
  WriteProfileText(section, rangeKeys[0].key, FieldText(range.currentStart, rangeWidth));
  WriteProfileText(section, rangeKeys[1].key, FieldText(range.currentStop, rangeWidth));
  step();
  WriteProfileText(section, terminator.key, TerminatorText(GetValue(TerminatorNumber).current));
  step();
  for (const NumberKey* row : switches) {
    saveSwitch(*row);
    if (row != switches.back()) step();
  }
  saveMuteSelect();
  StepProgress(progress, 100);
  return session.Commit();
}

namespace {

// The code texts, the pre-access range and the plain values.
std::vector<ParameterNumber> editedNumbers() {
  // The range number comes first, once, since both range rows share it and no loop here walks
  // those rows.
  std::vector<ParameterNumber> numbers{PreAccessRangeNumber};
  for (const CodeTextKey& row : codeTextKeys) numbers.push_back(row.number);
  for (const NumberKey& row : valueKeys) numbers.push_back(row.offset);
  return numbers;
}

}  // namespace

const CategoryDescription& SpecialCodesDescription() {
  static const CategoryDescription description{
      .stem = "SpecialCodes",
      .name = "Special codes",
      .caption = "Special Codes",
      .saveTitle = "SPECIAL CODES Save",
      .saveText = "Saving SPECIAL CODES...",
      .saveAllText = "Saving ALL SPECIAL CODES...",
      .position = 90,
      .load = LoadSpecialCodesFromDataFile,
      .save = SaveSpecialCodesToDataFile,
      .edited = editedNumbers,
  };
  return description;
}

}  // namespace ostrin
