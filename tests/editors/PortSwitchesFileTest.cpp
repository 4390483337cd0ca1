/*
 * Checks loading and saving of each port's on/off switches and access mode, plus two general
 * switches at parameters 0 and 1. Switch keys come from PortSwitchKeys with their offsets from
 * 1000 × port. The access mode is text matched to a value, and a text that matches nothing leaves
 * the stored value alone.
 */
#include "editors/PortSwitchesFile.h"

#include "editors/CategoryFileTest.h"

namespace ostrin {
namespace {

using PortSwitchesFileTest = CategoryFileTest;

TEST_F(PortSwitchesFileTest, AFileWithoutTheSectionsLoadsEverySwitchOnButAccessModeAndPolarity) {
  // A file with only an unrelated section counts as having none of these keys.
  WriteDataFile("[Site]\r\nName=Hill\r\n");
  // Access modes set to 1 before the load must return to 0.
  for (int port = 1; port <= 3; ++port) SetValue(1000 * port + AccessModeOffset, 1);
  LoadPortSwitchesFromDataFile();
  for (int port = 1; port <= 3; ++port) {
    const int b = 1000 * port;
    EXPECT_EQ(GetValue(b + AccessModeOffset).current, 0) << port;
    for (const NumberKey& row : PortSwitchKeys()) {
      // Offset 18 is TONE_Encode_Polarity, which defaults to off; every other switch defaults to
      // on.
      const int expected = row.offset == 18 ? 0 : 1;
      EXPECT_EQ(GetValue(b + row.offset).current, expected) << port << " " << row.key;
    }
  }
  EXPECT_EQ(GetValue(0).current, 0);
  EXPECT_EQ(GetValue(1).current, 0);
  EXPECT_EQ(CountPending(), 3);  // the access modes stored above keep their ChangedFlag
}

TEST_F(PortSwitchesFileTest, SwitchesLoadByTheirFirstCharacterAndAccessModeByItsText) {
  constexpr int untouched = 7;
  struct Case {
    const char* key;
    const char* text;
    int offset;
    int value;
  };
  // A switch reads its first character, so 10 gives 1 while 2 and yes give 0. Tone & Carrier and
  // Tone & Carrie give 1 and Carrier only gives 0, while the lowercase texts leave the value as
  // set.
  const Case cases[] = {
      {"TxEnable", "10", 0, 1},
      {"TxEnable", "2", 0, 0},
      {"TxEnable", "yes", 0, 0},
      {"TONE_Encode_Polarity", "1", 18, 1},
      {"Access_Mode", "Tone & Carrier", 5, 1},
      {"Access_Mode", "Tone & Carrie", 5, 1},
      {"Access_Mode", "Carrier only", 5, 0},
      {"Access_Mode", "tone", 5, untouched},
      {"Access_Mode", "carrier", 5, untouched},
  };
  for (const Case& c : cases) {
    WriteDataFile(std::string("[Port 2]\r\n") + c.key + "=" + c.text + "\r\n");
    // Each case first stores 7, so a text that matches nothing shows up as an unchanged value.
    SetValue(2000 + c.offset, untouched);
    LoadPortSwitchesFromDataFile();
    EXPECT_EQ(GetValue(2000 + c.offset).current, c.value) << c.key << "=" << c.text;
  }
  // Hours does not start with 1, so TX_Timer_Units reads 0.
  WriteDataFile("[General]\r\nAllow_Speech_With_Terminator=1\r\nTX_Timer_Units=Hours\r\n");
  LoadPortSwitchesFromDataFile();
  EXPECT_EQ(GetValue(0).current, 1);
  EXPECT_EQ(GetValue(1).current, 0);
}

TEST_F(PortSwitchesFileTest, AnUnrecognisedAccessModeLeavesTheRecordPending) {
  SetValue(3005, 1);
  WriteDataFile("[Port 3]\r\nAccess_Mode=tone\r\nTxEnable=0\r\n");
  SetValue(3000, 1);
  LoadPortSwitchesFromDataFile();
  // The unmatched access mode keeps every pending bit of the earlier change, while a matched key
  // leaves only ChangedFlag.
  EXPECT_EQ(GetValue(3005).flags & PendingMask, PendingMask);
  EXPECT_EQ(GetValue(3000).flags & PendingMask, ChangedFlag);
}

TEST_F(PortSwitchesFileTest, SaveWritesAccessModeAsTextAndStepsThroughThePorts) {
  WriteDataFile("[Port 3]\r\nAccess_Mode=Carrier\r\n");
  LoadPortSwitchesFromDataFile();
  SetValue(2005, 1);
  SetValue(3005, -1);  // no text for it: the file keeps what it had
  SetValue(1018, 1);
  SetValue(1011, 0);
  SetValue(1, 1);
  ProgressPositions progress;
  const SaveResult result = SavePortSwitchesToDataFile(&progress);
  ASSERT_TRUE(result.ok());

  // Port 1's default access mode of 0 writes Carrier, and 1 writes Tone & Carrier.
  EXPECT_EQ(Saved("Port 1", "Access_Mode"), "Carrier");
  EXPECT_EQ(Saved("Port 2", "Access_Mode"), "Tone & Carrier");
  EXPECT_EQ(Saved("Port 3", "Access_Mode"), "Carrier");
  EXPECT_EQ(Saved("Port 1", "TONE_Encode_Polarity"), "1");
  EXPECT_EQ(Saved("Port 1", "Kerchunk_Filter"), "0");
  EXPECT_EQ(Saved("Port 3", "DTMF_Evaluate_On_Close"), "1");
  EXPECT_EQ(Saved("General", "TX_Timer_Units"), "1");
  EXPECT_EQ(Saved("General", "Allow_Speech_With_Terminator"), "0");
  // Positions start at 10, then go 30 apart to 70, and end at 100.
  EXPECT_EQ(progress.positions, (std::vector<int>{10, 40, 70, 100}));
}

}  // namespace
}  // namespace ostrin
