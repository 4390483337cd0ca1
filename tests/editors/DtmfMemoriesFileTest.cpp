/*
 * Checks loading and saving of the DTMF memories and of the two DTMF timing values through the
 * CategoryFileTest fixture. Memory text is a space-separated list read into a fixed digit array
 * with a count, and a save turns each record back into text or NONE STORED.
 */
#include "editors/DtmfMemoriesFile.h"

#include "editors/CategoryFileTest.h"

namespace ostrin {
namespace {

using DtmfMemoriesFileTest = CategoryFileTest;

// Only the first count digits are meaningful; the rest of the array is padding.
std::vector<std::int32_t> Digits(const DtmfMemoryRecord& r) {
  return {r.digits.begin(), r.digits.begin() + r.count};
}

TEST_F(DtmfMemoriesFileTest, AMissingFileLoadsEmptyMemoriesAnd50ms) {
  LoadDtmfMemoriesFromDataFile();
  for (int m = 0; m < DtmfMemoryCount; ++m) EXPECT_EQ(GetDtmfMemory(FirstDtmfMemory + m).count, 0) << m;
  // Parameter 190 holds the DTMF duration and 191 the DTMF delay, as the timing test's keys show.
  EXPECT_EQ(GetValue(190).current, 50);
  EXPECT_EQ(GetValue(191).current, 50);
  EXPECT_EQ(CountPending(), 0);
}

TEST_F(DtmfMemoriesFileTest, ValuesLoadAsDtmfDigits) {
  struct Case {
    const char* value;
    std::vector<std::int32_t> digits;
  };
  // A run of digits without spaces yields one digit (5551212 gives 5); a and b map to 10 and 11, *
  // and # to 14 and 15; an unreadable token is skipped; and more than ten digits are cut to ten.
  const Case cases[] = {
      {"5 5 5 1 2 1 2", {5, 5, 5, 1, 2, 1, 2}},
      {"5551212", {5}},
      {"a b * #", {10, 11, 14, 15}},
      {"x 5", {5}},
      {"1 2 3 4 5 6 7 8 9 0 1 2", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
      {"NONE STORED", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    WriteDataFile(std::string("[DTMF_Memories]\r\nDTMF_Memory40=") + c.value + "\r\n");
    LoadDtmfMemoriesFromDataFile();
    // Memory 40 is parameter 473, so the first memory is 434.
    const DtmfMemoryRecord r = GetDtmfMemory(473);
    EXPECT_EQ(Digits(r), c.digits) << c.value;
    std::array<std::int32_t, DtmfDigitCapacity> padded{};
    std::copy(c.digits.begin(), c.digits.end(), padded.begin());
    EXPECT_EQ(r.digits, padded) << c.value;  // the digits past the count are 0
  }
}

TEST_F(DtmfMemoriesFileTest, TimingsLoadUnclamped) {
  // Values outside any sensible range load as written.
  WriteDataFile("[General]\r\nDTMF Duration=300\r\nDTMF Delay=-5\r\n");
  LoadDtmfMemoriesFromDataFile();
  EXPECT_EQ(GetValue(190).current, 300);
  EXPECT_EQ(GetValue(191).current, -5);
}

TEST_F(DtmfMemoriesFileTest, SaveWritesDigitsOrNoneStoredAndTimingsWithProgress) {
  LoadDtmfMemoriesFromDataFile();
  SetDtmfMemory(FirstDtmfMemory + 1, DtmfMemoryFromText("1 * #"));
  SetValue(191, 120);
  ProgressPositions progress;
  const SaveResult result = SaveDtmfMemoriesToDataFile(&progress);
  ASSERT_TRUE(result.ok());
  const std::string bytes = ReadWholeFile(CurrentDataFileName()).value();
  // Each digit is written followed by a space, the last one included.
  EXPECT_NE(bytes.find("DTMF_Memory2=1 * # \r\n"), std::string::npos);
  EXPECT_EQ(Saved("DTMF_Memories", "DTMF_Memory1"), "NONE STORED");
  EXPECT_EQ(Saved("DTMF_Memories", "DTMF_Memory40"), "NONE STORED");
  EXPECT_EQ(Saved("General", "DTMF Duration"), "50");
  EXPECT_EQ(Saved("General", "DTMF Delay"), "120");
  std::vector<int> positions;
  // One position per memory, two apart, then 80, 82 and finally 100.
  for (int m = 0; m < DtmfMemoryCount; ++m) positions.push_back(2 * m);
  positions.insert(positions.end(), {80, 82, 100});
  EXPECT_EQ(progress.positions, positions);
}

TEST(DtmfMemoryText, ShowsAtMostTheTenDigitsARecordHolds) {
  DtmfMemoryRecord r;
  r.digits = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13};
  // A count above the ten-digit capacity shows only the ten stored digits, and 13 shows as D.
  r.count = 14;
  EXPECT_EQ(DtmfMemoryText(r), "1 2 3 4 5 6 7 8 9 D ");
  // A count of 0 shows NONE STORED.
  r.count = 0;
  EXPECT_EQ(DtmfMemoryText(r), "NONE STORED");
}

}  // namespace
}  // namespace ostrin
