/*
 * Maps the ten courtesy tones between the parameter store and the data file, one section per tone.
 * A single sixteen-row table, toneKeys, serves every tone. Each row's offset is added to the
 * tone's own base, CourtesyToneNumber(tone, 0), so the same rows reach a different column of
 * parameters for each tone. Load and save walk the tones in order inside one ProfileSession, and
 * save commits once at the end. The category description hands these functions to the registry,
 * together with the list of parameters the dialog edits.
 */
#include "editors/CourtesyTonesFile.h"

#include <array>

#include "datafile/Profile.h"
#include "editors/ReadableValues.h"

namespace ostrin {


namespace {

constexpr auto Decimal = KeyFormat::Decimal;
// An empty choice list, for rows that are plain typed numbers rather than picks from a list.
constexpr std::span<const char* const> noChoices{};

// The box of a segment's field: the boxes of segment s are numbered from
// 1147 + 4 s on, one per row (delay, duration, first and second tone).
constexpr FieldControl box(int row, int segment, const char* caption, const char* unit,
                           std::string (*readable)(std::string_view) = nullptr) {
  // Example: row 2 (first tone) of segment 1 is box 1147 + 4 x 1 + 2 = 1153.
  return {caption, unit, Widget::Number, 1147 + 4 * segment + row, WordRange, 0, 0, nullptr, false, readable};
}

// Field f of a tone is parameter CourtesyToneNumber(tone, f), 10 f after its first.
constexpr std::array<NumberKey, CourtesyToneFieldCount> toneKeys{{
    {"Delay_To_Segment1", 0, "500", Decimal, noChoices, box(0, 0, "Segment 1 Delay To This Segment", "ms")},
    {"Delay_To_Segment2", 10, "50", Decimal, noChoices, box(0, 1, "Segment 2 Delay To This Segment", "ms")},
    {"Delay_To_Segment3", 20, "0", Decimal, noChoices, box(0, 2, "Segment 3 Delay To This Segment", "ms")},
    {"Delay_To_Segment4", 30, "0", Decimal, noChoices, box(0, 3, "Segment 4 Delay To This Segment", "ms")},
    {"Duration1", 40, "100", Decimal, noChoices, box(1, 0, "Segment 1 Duration", "ms")},
    {"Duration2", 50, "100", Decimal, noChoices, box(1, 1, "Segment 2 Duration", "ms")},
    {"Duration3", 60, "0", Decimal, noChoices, box(1, 2, "Segment 3 Duration", "ms")},
    {"Duration4", 70, "0", Decimal, noChoices, box(1, 3, "Segment 4 Duration", "ms")},
    {"Tone11", 80, "880", Decimal, noChoices, box(2, 0, "Segment 1 Tone1", "Hz", ToneOrMessageWords)},
    {"Tone12", 90, "450", Decimal, noChoices, box(2, 1, "Segment 2 Tone1", "Hz")},
    {"Tone13", 100, "0", Decimal, noChoices, box(2, 2, "Segment 3 Tone1", "Hz")},
    {"Tone14", 110, "0", Decimal, noChoices, box(2, 3, "Segment 4 Tone1", "Hz")},
    {"Tone21", 120, "880", Decimal, noChoices, box(3, 0, "Segment 1 Tone2", "Hz")},
    {"Tone22", 130, "450", Decimal, noChoices, box(3, 1, "Segment 2 Tone2", "Hz")},
    {"Tone23", 140, "0", Decimal, noChoices, box(3, 2, "Segment 3 Tone2", "Hz")},
    {"Tone24", 150, "0", Decimal, noChoices, box(3, 3, "Segment 4 Tone2", "Hz")},
}};

}  // namespace

// Tones are counted from zero here, but sections are numbered from one: tone 0 is
// "Courtesy_Tone_1".
std::string CourtesyToneSection(int tone) { return NumberedName("Courtesy_Tone_", tone + 1); }

std::span<const NumberKey> CourtesyToneKeys() { return toneKeys; }

void LoadCourtesyTonesFromDataFile() {
  ProfileSession session;
  BaselineLoadScope baseline;
  for (int tone = 0; tone < CourtesyToneCount; ++tone) {
    // Each row lands at the base 20 + tone plus its offset 10 f. For example, tone 3's "Duration2"
    // (offset 50) is parameter 20 + 3 + 50 = 73.
    LoadNumberKeys(CourtesyToneSection(tone), CourtesyToneNumber(tone, 0), toneKeys);
  }
}

SaveResult SaveCourtesyTonesToDataFile(ProgressSink* progress) {
  ProfileSession session;
  for (int tone = 0; tone < CourtesyToneCount; ++tone) {
    // Across the ten tones the progress runs 0, 9, ..., 81, then jumps to 100 after the last tone
    // is written.
    StepProgress(progress, 9 * tone);
    SaveNumberKeys(CourtesyToneSection(tone), CourtesyToneNumber(tone, 0), toneKeys);
  }
  StepProgress(progress, 100);
  // Commit is the step that writes the file, and its result goes back to the caller.
  return session.Commit();
}

namespace {

// Lists all 160 parameters tone by tone, then field by field: tone 0 gives 20, 30, ..., 170, and
// tone 1 then starts at 21.
std::vector<ParameterNumber> editedNumbers() {
  std::vector<ParameterNumber> numbers;
  for (int tone = 0; tone < CourtesyToneCount; ++tone) {
    for (int field = 0; field < CourtesyToneFieldCount; ++field) numbers.push_back(CourtesyToneNumber(tone, field));
  }
  return numbers;
}

}  // namespace

const CategoryDescription& CourtesyTonesDescription() {
  // Built on the first call and shared afterward. Save DATA File moves the progress bar to
  // position 10 before it saves this category.
  static const CategoryDescription description{
      .stem = "CourtesyTones",
      .name = "Courtesy tones",
      .caption = "Courtesy Tone Pool",
      .saveTitle = "CT Save",
      .saveText = "Saving COURTESY TONES...",
      .saveAllText = "Saving ALL COURTESY TONES...",
      .position = 10,
      .load = LoadCourtesyTonesFromDataFile,
      .save = SaveCourtesyTonesToDataFile,
      .edited = editedNumbers,
  };
  return description;
}

}  // namespace ostrin
