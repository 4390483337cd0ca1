// The check of a whole configuration before it is sent: every number found in
// the data file, and each value the controller cannot hold named in one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/DataFile.h"
#include "datafile/DataFileName.h"
#include "editors/AnalogFile.h"
#include "editors/ConfigurationCheck.h"
#include "support/SiteFile.h"
#include "support/TempFolder.h"

namespace ostrin {
namespace {

class ConfigurationCheckTest : public ::testing::Test {
 protected:
  // Each test starts from an empty store.
  void SetUp() override { ResetStore(); }
  // Gives the data-file name back its not-yet-defined value, so no later test finds this folder's
  // file still current.
  void TearDown() override { SetCurrentDataFileName(std::string(NotYetDefined)); }

  // Loads a data file of this text into a reset store.
  void Load(const std::string& text) {
    // Resetting first keeps values from an earlier Load from carrying over.
    ResetStore();
    OpenDataFile(folder.Write("site.ini", text));
  }

  TempFolder folder;
};

// Turns problems into their text lines, so whole lists can be compared with EXPECT_EQ and printed
// when they differ.
std::vector<std::string> Lines(const std::vector<ConfigurationProblem>& problems) {
  std::vector<std::string> lines;
  for (const ConfigurationProblem& problem : problems) lines.push_back(problem.Text());
  return lines;
}

// Numbers of 1000 or more ending in 15 or 16, such as 1015 or 2016, have no key in the data file.
bool DataFileKeepsNoKeyFor(ParameterNumber n) { return n >= 1000 && (n % 1000 == 15 || n % 1000 == 16); }

TEST_F(ConfigurationCheckTest, EveryNumberWithARecordIsLocatedAtKeysTheDataFileHolds) {
  // The file does not exist, so the store holds the defaults, and saving them gives a document
  // with every key the tool writes.
  OpenDataFile(folder.Path("defaults.ini"));
  const IniDocument saved = SaveAllToDocument();
  for (const ParameterNumber n : TransferOrder()) {
    const std::vector<DataFilePlace> places = LocateNumber(n);
    if (DataFileKeepsNoKeyFor(n)) {
      EXPECT_TRUE(places.empty()) << n;
      continue;
    }
    // Every other number in the transfer order must map to at least one section and key.
    EXPECT_FALSE(places.empty()) << n << " has no key";
    for (const DataFilePlace& place : places) {
      // Read returns an optional, so this checks that the key is present in the saved document.
      EXPECT_TRUE(saved.Read(place.section, place.key)) << n << ": [" << place.section << "] " << place.key;
    }
  }
  // 500 is not in any record and so has no place.
  EXPECT_TRUE(LocateNumber(500).empty());
}

TEST_F(ConfigurationCheckTest, TheDefaultsTheSampleSiteAndTheTestSiteHaveNoProblems) {
  const std::string testSite = folder.Path("test-site.ini");
  test::WriteSiteFile(testSite);
  const std::string sample = OSTRIN_TEST_DATA_DIR "/sample-site.ini";
  // The defaults path names no file, so the first pass checks the defaults as they load.
  for (const std::string& path : {folder.Path("defaults.ini"), sample, testSite}) {
    ResetStore();
    OpenDataFile(path);
    EXPECT_EQ(Lines(CheckLoadedDataFile()), std::vector<std::string>{}) << path;
    EXPECT_EQ(Lines(CheckConfiguration()), std::vector<std::string>{}) << path;
  }
}

// Most keys must lie in 0..65535. Narrower ranges apply to the first macro step (0..8191), ID
// codes (0..255), voice and CW ID counts (1..22 and 1..15), the output and input pins (0..4095 and
// 0..15), and the analog alarm meter and macro, which also allow -1.
TEST_F(ConfigurationCheckTest, EachDataFileValueTheControllerCannotHoldGivesItsLine) {
  const struct {
    const char* file;
    std::vector<std::string> lines;
  } cases[] = {
      {"[Port 1]\nTimeout_Timer=99999\n", {"[Port 1] Timeout_Timer=99999 is outside 0..65535"}},
      {"[Port 1]\nTimeout_Timer=65535\n", {}},
      {"[Port 2]\nInactivity_Timer_Macro_To_Use=-1\n",
       {"[Port 2] Inactivity_Timer_Macro_To_Use=-1 is outside 0..65535"}},
      {"[Port 3]\nID Extra ID 2=70000\n", {"[Port 3] ID Extra ID 2=70000 is outside 0..65535"}},
      {"[Courtesy_Tone_10]\nTone24=65536\n", {"[Courtesy_Tone_10] Tone24=65536 is outside 0..65535"}},
      {"[General]\nDTMF Delay=-5\n", {"[General] DTMF Delay=-5 is outside 0..65535"}},
      {"[Special Codes]\nDTMF Mute Select=65536\n", {"[Special Codes] DTMF Mute Select=65536 is outside 0..65535"}},
      {"[Reference Voltage]\nSetting=70000\n", {"[Reference Voltage] Setting=70000 is outside 0..65535"}},
      {"[Macros]\nMacro5= 9000 37\n", {"[Macros] Macro5 step 1=9000 is outside 0..8191"}},
      {"[Macros]\nMacro90= 1 2 70000\n", {"[Macros] Macro90 step 3=70000 is outside 0..65535"}},
      {"[Port 1]\nCW_ID1=63 300\n", {"[Port 1] CW_ID1 code 2=300 is outside 0..255"}},
      {"[Port 2]\nPending_Voice_ID3=235 -5\n", {"[Port 2] Pending_Voice_ID3 code 2=-5 is outside 0..255"}},
      {"[Port 3]\nInitial_Voice_ID1=\n", {"[Port 3] Initial_Voice_ID1 count=0 is outside 1..22"}},
      {"[Port 1]\nCW_ID2=\n", {"[Port 1] CW_ID2 count=0 is outside 1..15"}},
      {"[Meter Face 8]\nType=256\n", {"[Meter Face 8] Type=256 is outside 0..255"}},
      {"[Meter Face 1]\nActual Low=-10\n", {"[Meter Face 1] Actual Low=-10 is outside 0..65535"}},
      {"[Meter Face 2]\nMeter High=65536\n", {"[Meter Face 2] Meter High=65536 is outside 0..65535"}},
      {"[Analog Alarm 1]\nAnalog Alarm Meter=255\n", {"[Analog Alarm 1] Analog Alarm Meter=255 is outside -1..254"}},
      {"[Analog Alarm 1]\nAnalog Alarm Meter=-1\n", {}},
      {"[Analog Alarm 2]\nAnalog Alarm Macro=65535\n",
       {"[Analog Alarm 2] Analog Alarm Macro=65535 is outside -1..65534"}},
      {"[Analog Alarm 3]\nAnalog Alarm Type=256\n", {"[Analog Alarm 3] Analog Alarm Type=256 is outside 0..255"}},
      {"[Analog Alarm 4]\nAnalog Alarm Trip=-1\n", {"[Analog Alarm 4] Analog Alarm Trip=-1 is outside 0..65535"}},
      {"[Logic Alarm 5]\nEnabled=256\n", {"[Logic Alarm 5] Enabled=256 is outside 0..255"}},
      {"[Logic Alarm 1]\nLogic Alarm LowToHigh=65536\n",
       {"[Logic Alarm 1] Logic Alarm LowToHigh=65536 is outside 0..65535"}},
      {"[Scheduler SetPoint40]\nMinutes=256\n", {"[Scheduler SetPoint40] Minutes=256 is outside 0..255"}},
      {"[Scheduler SetPoint1]\nDow=-1\n", {"[Scheduler SetPoint1] Dow=-1 is outside 0..255"}},
      {"[Digital Temperature Output Pin]\nSetting=4095\n", {}},
      {"[Digital Temperature Output Pin]\nSetting=4096\n",
       {"[Digital Temperature Output Pin] Setting=4096 is outside 0..4095"}},
      {"[Digital Temperature Output Pin]\nSetting=-1\n",
       {"[Digital Temperature Output Pin] Setting=-1 is outside 0..4095"}},
      // Packed, the input pin keeps its low four bits: only the file still shows 18.
      {"[Digital Temperature Input Pin]\nSetting=18\n",
       {"[Digital Temperature Input Pin] Setting=18 is outside 0..15"}},
      // Stored, each number of the range is clamped to 0..255.
      {"[Special Codes]\nDTMF Pre Access Range Start=300\n",
       {"[Special Codes] DTMF Pre Access Range Start=300 is outside 0..255"}},
      {"[Special Codes]\nDTMF Pre Access Range Stop=-4\n",
       {"[Special Codes] DTMF Pre Access Range Stop=-4 is outside 0..255"}},
      // Number by number in the transfer order: the general parameters first.
      {"[Port 2]\nTimeout_Timer=99999\n[General]\nTimer_Fan_Timer=70000\n[Meter Face 3]\nActual Low=-1\nType=300\n",
       {"[General] Timer_Fan_Timer=70000 is outside 0..65535", "[Meter Face 3] Type=300 is outside 0..255",
        "[Meter Face 3] Actual Low=-1 is outside 0..65535", "[Port 2] Timeout_Timer=99999 is outside 0..65535"}},
  };
  for (const auto& c : cases) {
    Load(c.file);
    // The list must match exactly and in order, so an extra line or a change of order also fails
    // the case.
    EXPECT_EQ(Lines(CheckLoadedDataFile()), c.lines) << c.file;
  }
}

// Message macros and DTMF memories are read from words and digits, the clock's
// options from three switches: no data file gives them a value out of range,
// but the store can hold one (from a dialog or another front end). Every one
// is named, by its key where the data file has one.
TEST_F(ConfigurationCheckTest, StoreValuesNoKeyCanHoldAreNamedToo) {
  // Each store entry is a lambda without captures, which converts to the plain function pointer.
  const struct {
    const char* name;
    void (*store)();
    std::string line;
  } cases[] = {
      {"a message word", [] { SetMessageMacro(283, {0, {70000}, 1}); },
       "[Message_Macros] Message_Macro1 word 1=70000 is outside 0..65535"},
      {"a message size", [] { SetMessageMacro(352, {0, {1}, 70000}); },
       "[Message_Macros] Message_Macro70 size=70000 is outside 0..65535"},
      {"a DTMF digit", [] { SetDtmfMemory(473, {0, {300}, 1}); },
       "[DTMF_Memories] DTMF_Memory40 digit 1=300 is outside 0..255"},
      {"a number the data file does not keep", [] { SetValue(1015, 70000); },
       "Parameter 1015=70000 is outside 0..65535"},
      {"a value spread over three keys", [] { SetValue(19, 70000); }, "Parameter 19=70000 is outside 0..65535"},
      {"a terminator beyond a character", [] { SetValue(181, 70000); },
       "[Special Codes] Terminator=70000 is outside 0..65535"},
      {"packed pins", [] { SetValue(187, TemperaturePins(-1, 2)); },
       "[Digital Temperature Output Pin] Setting=-1 is outside 0..4095"},
      {"an ID extra, as its unsigned text", [] { SetValue(2058, -1); },
       "[Port 2] ID Extra ID 1=4294967295 is outside 0..65535"},
  };
  for (const auto& c : cases) {
    // Empty text loads the defaults, so the one bad value set next is the only problem.
    Load("");  // the defaults
    c.store();
    // Each case must give exactly one line. Numbers with no key, such as 1015, or with their value
    // spread over three keys, such as 19, are named by parameter number. ID Extra 2058 set to -1
    // is shown as 4294967295, its unsigned 32-bit text.
    EXPECT_EQ(Lines(CheckConfiguration()), std::vector<std::string>{c.line}) << c.name;
  }
}

TEST_F(ConfigurationCheckTest, OnlyTheGivenNumbersAreChecked) {
  Load("[Port 1]\nTimeout_Timer=99999\n[Port 2]\nTimeout_Timer=99999\n[Digital Temperature Input Pin]\nSetting=16\n");
  // 2023 is port 2's Timeout_Timer; 65535 has no record, so it adds no line and no error.
  const std::vector<ParameterNumber> port2{2023, 65535};
  // Port 1's out-of-range timer is not in the list and must not appear.
  EXPECT_EQ(Lines(CheckLoadedDataFile(port2)),
            std::vector<std::string>{"[Port 2] Timeout_Timer=99999 is outside 0..65535"});
  const std::vector<ParameterNumber> pins{187};
  // The file still holds 16, outside 0..15 for the input pin.
  EXPECT_EQ(Lines(CheckLoadedDataFile(pins)),
            std::vector<std::string>{"[Digital Temperature Input Pin] Setting=16 is outside 0..15"});
  // Packing kept only the low four bits of 16, which are 0, so the store's value is in range.
  EXPECT_EQ(Lines(CheckConfiguration(pins)), std::vector<std::string>{});  // the store has lost it
}

}  // namespace
}  // namespace ostrin
