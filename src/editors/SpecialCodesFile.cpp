#include "editors/SpecialCodesFile.h"

#include <array>

#include "datafile/NumberText.h"
#include "datafile/Profile.h"
#include "editors/CategoryKeys.h"

namespace ostrin {


namespace {

constexpr const char* section = SpecialCodesSection;

constexpr std::array<CodeTextKey, 6> codeTextKeys{{
    {"Port 1 UnLock", "17390", 1000 + UnlockCodeOffset},
    {"Port 2 UnLock", "27390", 2000 + UnlockCodeOffset},
    {"Port 3 UnLock", "37390", 3000 + UnlockCodeOffset},
    {"Global Lock", "A", GlobalLockNumber},
    {"DTMF Pad Test", "85", PadTestNumber},
    {"DTMF Pre Access", " ", PreAccessNumber},
}};

constexpr int rangeWidth = 3;

// An on/off switch: read as 1 when its text begins with "1", written "1" for 1
// and "0" for anything else.
struct SwitchKey {
  const char* key;
  const char* defaultText;
  ParameterNumber number;
};
constexpr SwitchKey voiceResponses{VoiceResponsesKey, "1", VoiceResponsesNumber};
constexpr SwitchKey triggeredIds{TriggeredIdsKey, "1", TriggeredIdsNumber};
constexpr SwitchKey dr1Mode{Dr1xModeKey, "1", Dr1xModeNumber};

constexpr std::array<SpecialValueKey, 5> valueKeys{{
    {TerminatorKey, TerminatorNumber},
    {voiceResponses.key, voiceResponses.number},
    {dr1Mode.key, dr1Mode.number},
    {DtmfMuteKey, DtmfMuteNumber},
    {triggeredIds.key, triggeredIds.number},
}};

constexpr std::array<ParameterNumber, 12> categoryNumbers{
    1057, 2057, 3057, 180, 181, 182, 183, 184, 185, 188, 189, 192};

bool isUnlockNumber(ParameterNumber number) { return number % 1000 == UnlockCodeOffset; }

void loadCodeText(const CodeTextKey& row) {
  const std::string text = ReadProfileText(section, row.key, row.defaultText);
  if (isUnlockNumber(row.number)) {
    SetUnlockCode(row.number, text);
  } else {
    SetCodeText(row.number, text);
  }
}

void loadSwitch(const SwitchKey& row) {
  SetValue(row.number, FirstCharIsOne(ReadProfileText(section, row.key, row.defaultText)));
}

void saveSwitch(const SwitchKey& row) {
  WriteProfileText(section, row.key, GetValue(row.number).current == 1 ? "1" : "0");
}

// A muted digit other than the first (0) or the second (1) has no text and is not written.
void saveMuteSelect() {
  const std::int32_t mute = GetValue(DtmfMuteNumber).current;
  if (mute == 0 || mute == 1) WriteNumber(section, DtmfMuteKey, mute);
}

}  // namespace

std::span<const CodeTextKey> SpecialCodeTextKeys() { return codeTextKeys; }
std::span<const ParameterNumber> SpecialCodesNumbers() { return categoryNumbers; }
std::span<const SpecialValueKey> SpecialValueKeys() { return valueKeys; }

std::string StoredCodeText(ParameterNumber number) {
  if (isUnlockNumber(number)) return FieldText(GetUnlockCode(number).current, UnlockCodeLength);
  const int width = CodeTextWidth(number);
  if (width == 0) return {};
  return FieldText(GetCodeText(number).current, width);
}

std::string TerminatorText(std::int32_t code) {
  if (code < 1 || code > 255) return {};
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

std::int32_t TerminatorCode(std::string_view text) {
  return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

void LoadSpecialCodesFromDataFile() {
  ProfileSession session;
  BaselineLoadScope baseline;
  for (const CodeTextKey& row : codeTextKeys) loadCodeText(row);
  const std::string start = ReadProfileText(section, PreAccessRangeStartKey, PreAccessRangeDefault);
  const std::string stop = ReadProfileText(section, PreAccessRangeStopKey, PreAccessRangeDefault);
  SetCodeText(PreAccessRangeNumber, start, stop);
  SetValue(TerminatorNumber, TerminatorCode(ReadProfileText(section, TerminatorKey, "D")));
  loadSwitch(voiceResponses);
  loadSwitch(triggeredIds);
  loadSwitch(dr1Mode);
  SetValue(DtmfMuteNumber, ReadNumber(section, DtmfMuteKey, "0"));
}

SaveResult SaveSpecialCodesToDataFile(ProgressSink* progress) {
  ProfileSession session;
  int position = 0;
  auto step = [&position, progress] { StepProgress(progress, position += 10); };
  StepProgress(progress, position);
  for (const CodeTextKey& row : codeTextKeys) {
    WriteProfileText(section, row.key, StoredCodeText(row.number));
    step();
  }
  const PreAccessRangeRecord range = GetPreAccessRange();
  WriteProfileText(section, PreAccessRangeStartKey, FieldText(range.currentStart, rangeWidth));
  WriteProfileText(section, PreAccessRangeStopKey, FieldText(range.currentStop, rangeWidth));
  step();
  WriteProfileText(section, TerminatorKey, TerminatorText(GetValue(TerminatorNumber).current));
  step();
  saveSwitch(voiceResponses);
  step();
  saveSwitch(dr1Mode);
  step();
  saveSwitch(triggeredIds);
  saveMuteSelect();
  StepProgress(progress, 100);
  return session.Commit();
}

namespace {

std::vector<ParameterNumber> editedNumbers() {
  return {categoryNumbers.begin(), categoryNumbers.end()};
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
