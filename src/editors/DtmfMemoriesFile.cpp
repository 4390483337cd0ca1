/*
 * Converts DTMF memories between the stored digit records and the data file's text, and carries
 * the two timing parameters through the shared NumberKey table. Load reads the forty memory keys
 * and then the timings. Save writes them in the same order and commits once. The dialog uses the
 * same text conversions, so the file and the screen share one format.
 */
#include "editors/DtmfMemoriesFile.h"

#include <algorithm>
#include <array>

#include "datafile/Profile.h"
#include "speech/CodeText.h"

namespace ostrin {


namespace {

// A timing box takes 0..DtmfTimingLimit ms, and shows a value past that as the limit.
constexpr FieldControl timingBox(int id, const char* caption) {
  FieldControl field{caption, "mSec", Widget::Number, id, ValueRange{0, DtmfTimingLimit}};
  // With this flag set, a stored value above DtmfTimingLimit is shown as the limit.
  field.outsideShowsLimit = true;
  return field;
}

// These rows are used with base 0, so the offsets 190 and 191 are the parameter numbers
// themselves.
constexpr std::array<NumberKey, 2> timingKeys{{
    {"DTMF Duration", 190, "50", KeyFormat::Decimal, {}, timingBox(1286, "DTMF Parameters: Duration")},
    {"DTMF Delay", 191, "50", KeyFormat::Decimal, {}, timingBox(1287, "DTMF Parameters: Delay")},
}};

}  // namespace

std::string DtmfMemoryKey(int memory) { return NumberedName("DTMF_Memory", memory); }

std::span<const NumberKey> DtmfTimingKeys() { return timingKeys; }

DtmfMemoryRecord DtmfMemoryFromText(std::string_view text) {
  DtmfMemoryRecord record;
  // This is an exact comparison made before parsing, so the marker's letters never reach
  // DtmfTextToDigits.
  if (text == EmptyDtmfMemoryText) return record;
  const CodeList list = DtmfTextToDigits(text);
  // A longer list is cut to DtmfDigitCapacity; digits past the count stay at the record's initial
  // values.
  record.count = std::min(list.count, DtmfDigitCapacity);
  std::copy_n(list.codes.begin(), record.count, record.digits.begin());
  return record;
}

std::string DtmfMemoryText(const DtmfMemoryRecord& record) {
  // A zero count and a negative count both read as an empty memory.
  if (record.count <= 0) return std::string(EmptyDtmfMemoryText);
  CodeList list;
  list.count = std::min(record.count, DtmfDigitCapacity);
  std::copy_n(record.digits.begin(), list.count, list.codes.begin());
  return DtmfDigitsToText(list);
}

void LoadDtmfMemoriesFromDataFile() {
  ProfileSession session;
  BaselineLoadScope baseline;
  for (int memory = 1; memory <= DtmfMemoryCount; ++memory) {
    const std::string text = ReadProfileText(DtmfMemoriesSection, DtmfMemoryKey(memory), EmptyDtmfMemoryText);
    SetDtmfMemory(FirstDtmfMemory + memory - 1, DtmfMemoryFromText(text));
  }
  LoadNumberKeys(DtmfTimingSection, 0, timingKeys);
}

SaveResult SaveDtmfMemoriesToDataFile(ProgressSink* progress) {
  ProfileSession session;
  for (int memory = 1; memory <= DtmfMemoryCount; ++memory) {
    // For the forty memories the progress runs 0, 2, ..., 78, then moves to 80, 82 and 100 around
    // the two timings.
    StepProgress(progress, 2 * (memory - 1));
    WriteProfileText(DtmfMemoriesSection, DtmfMemoryKey(memory), DtmfMemoryText(GetDtmfMemory(FirstDtmfMemory + memory - 1)));
  }
  StepProgress(progress, 80);
  SaveNumberKey(DtmfTimingSection, 0, timingKeys[0]);
  StepProgress(progress, 82);
  SaveNumberKey(DtmfTimingSection, 0, timingKeys[1]);
  StepProgress(progress, 100);
  return session.Commit();
}

namespace {

std::vector<ParameterNumber> editedNumbers() {
  std::vector<ParameterNumber> numbers;
  for (int m = 0; m < DtmfMemoryCount; ++m) numbers.push_back(FirstDtmfMemory + m);
  // With base 0, a row's offset is its parameter number.
  for (const NumberKey& row : timingKeys) numbers.push_back(row.offset);
  return numbers;
}

}  // namespace

const CategoryDescription& DtmfMemoriesDescription() {
  static const CategoryDescription description{
      .stem = "DtmfMemories",
      .name = "DTMF memories",
      .caption = "DTMF Memories",
      .saveTitle = "DTMF Save",
      .saveText = "Saving DTMF MEMORIES...",
      .saveAllText = "Saving ALL DTMF MEMORIES...",
      .position = 100,
      .load = LoadDtmfMemoriesFromDataFile,
      .save = SaveDtmfMemoriesToDataFile,
      .edited = editedNumbers,
  };
  return description;
}

}  // namespace ostrin
