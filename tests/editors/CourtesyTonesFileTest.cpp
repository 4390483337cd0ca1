/*
 * Checks loading and saving of the ten courtesy tones, each a block of sixteen numbered fields,
 * through the shared CategoryFileTest fixture. A load reads the data file into the store, and a
 * save writes the store back while reporting progress positions.
 */
#include "editors/CourtesyTonesFile.h"

#include "editors/CategoryFileTest.h"

namespace ostrin {
namespace {

using CourtesyTonesFileTest = CategoryFileTest;

TEST_F(CourtesyTonesFileTest, AMissingFileGivesEveryToneTheSameDefaults) {
  // A value set before a load with no data file must be replaced by the default, so the load
  // resets every field rather than only filling gaps.
  SetValue(CourtesyToneNumber(4, 8), 1234);
  LoadCourtesyTonesFromDataFile();
  const int defaults[CourtesyToneFieldCount] = {500, 50, 0, 0, 100, 100, 0, 0, 880, 450, 0, 0, 880, 450, 0, 0};
  for (int tone = 0; tone < CourtesyToneCount; ++tone) {
    for (int field = 0; field < CourtesyToneFieldCount; ++field) {
      EXPECT_EQ(GetValue(CourtesyToneNumber(tone, field)).current, defaults[field]) << tone << "/" << field;
    }
  }
}

TEST_F(CourtesyTonesFileTest, EachKeyLoadsIntoItsToneAndField) {
  // Section names match without regard to case, and a value reads its leading number: -12ms gives
  // -12 and abc gives 0.
  WriteDataFile(
      "[Courtesy_Tone_7]\r\nTone23=1750\r\n"
      "[courtesy_tone_10]\r\nDelay_To_Segment1=-12ms\r\nDuration4=abc\r\n"
      "[Courtesy_Tone_1]\r\nTone11=40\r\n");
  LoadCourtesyTonesFromDataFile();
  struct Case {
    int number;
    int value;
  };
  // The numbers fit 20 + 10 × field + tone index: tone 10 (index 9), field 0 gives 29, and tone 7
  // (index 6), field 14 gives 166.
  const Case cases[] = {
      {166, 1750},  // tone 7, segment 3, second frequency
      {29, -12},    // tone 10, first delay: the leading number
      {99, 0},      // tone 10, segment 4 duration: no digits
      {100, 40},    // tone 1, segment 1 first frequency
      {101, 880},   // tone 2 keeps its default
  };
  for (const Case& c : cases) EXPECT_EQ(GetValue(c.number).current, c.value) << c.number;
  EXPECT_EQ(CountPending(), 0);
}

TEST_F(CourtesyTonesFileTest, SaveWritesAllTenSectionsAndStepsByNine) {
  LoadCourtesyTonesFromDataFile();
  SetValue(CourtesyToneNumber(6, 14), 1750);
  SetValue(CourtesyToneNumber(9, 0), -3);
  ProgressPositions progress;
  const SaveResult result = SaveCourtesyTonesToDataFile(&progress);
  ASSERT_TRUE(result.ok());

  EXPECT_EQ(Saved("Courtesy_Tone_7", "Tone23"), "1750");
  EXPECT_EQ(Saved("Courtesy_Tone_10", "Delay_To_Segment1"), "-3");
  EXPECT_EQ(Saved("Courtesy_Tone_3", "Tone12"), "450");
  // Ten sections of sixteen keys each give 160 entries.
  EXPECT_EQ(SavedFile().Entries().size(), 160u);
  // One position per section, nine apart from 0 to 81, then 100 at the end.
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 100}));
}

}  // namespace
}  // namespace ostrin
