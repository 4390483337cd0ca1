/*
 * Checks the table of data-file keys against what a full save actually writes. Every saved key
 * must be found in the table with its default text and a caption row. Every transferred parameter
 * must change exactly the keys the table lists for it. The helpers reset the store to defaults,
 * collect a save's texts by section and key, and change one parameter of any kind so that its
 * saved text differs. The second test runs them in that order for each parameter.
 */
#include "editors/DataFileKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "editors/DataFile.h"
#include "datafile/Profile.h"
#include "protocol/CommsWorker.h"
#include "protocol/ParameterIo.h"

namespace ostrin {
namespace {

using Place = std::pair<std::string, std::string>;

// Every key a save of the store writes, with its text.
std::map<Place, std::string> savedTexts() {
  std::map<Place, std::string> texts;
  for (const auto& entry : SaveAllToDocument().Entries()) texts[{entry.section, entry.key}] = entry.value;
  return texts;
}

// The store with every category loaded from an empty data file: the defaults.
void loadDefaults() {
  ResetStore();
  IniDocument empty;
  // Kept as a named local so it stays in force while LoadAllCategories runs against the empty
  // document.
  const ProfileSession session(empty);
  LoadAllCategories();
}

// Changes the parameter's value so that every kind of record saves another text.
void change(ParameterNumber n) {
  // Each case sets a value unlike the default the store holds after loadDefaults, so the saved
  // text of the parameter's keys differs; kinds that share a setter share a case.
  switch (KindOfNumber(n)) {
    case ParameterKind::Value: SetValue(n, GetValue(n).current + 1); break;
    case ParameterKind::PortList: {
      CodeList list;
      list.count = 1;
      list.codes[0] = 5;
      SetPortList(n, list);
      break;
    }
    case ParameterKind::UnlockCode: SetUnlockCode(n, "9"); break;
    case ParameterKind::PreAccessCode:
    case ParameterKind::PadTestCode:
    case ParameterKind::GlobalLock: SetCodeText(n, "9"); break;
    case ParameterKind::PreAccessRange: SetCodeText(n, "7", "8"); break;
    case ParameterKind::Macro: {
      MacroRecord macro;
      macro.steps[0] = 5;
      SetMacro(n, macro);
      break;
    }
    case ParameterKind::MessageMacro: SetMessageMacro(n, {0, {5}, 1}); break;
    case ParameterKind::Meter: SetMeter(n, {0, 1, 2, 3, 4, 5}); break;
    case ParameterKind::AnalogAlarm: SetAnalogAlarm(n, {0, n - FirstAnalogAlarm + 1, 1, 1, 1, 1}); break;
    case ParameterKind::LogicAlarm: SetLogicAlarm(n, 1, 2, 3); break;
    case ParameterKind::Setpoint: SetSetpoint(n, {0, 1, 1, 1, 1, 1, 1}); break;
    case ParameterKind::DtmfMemory: SetDtmfMemory(n, {0, {5}, 1}); break;
  }
}

TEST(DataFileKeys, AreTheKeysASaveWritesWithTheirDefaultsAndWords) {
  loadDefaults();
  const auto saved = SaveAllToDocument().Entries();
  // Equal sizes together with the lookup of each saved entry below mean the table and the save
  // list the same keys.
  EXPECT_EQ(saved.size(), DataFileKeys().size());
  for (const auto& entry : saved) {
    const std::string place = "[" + entry.section + "] " + entry.key;
    const DataFileKey* key = FindDataFileKey(entry.section, entry.key);
    ASSERT_NE(key, nullptr) << place;
    EXPECT_EQ(key->section, entry.section) << place;
    EXPECT_EQ(key->key, entry.key) << place;
    // A key's default text must equal what a save writes straight after the defaults are loaded.
    EXPECT_EQ(key->defaultText, entry.value) << place;
    EXPECT_NE(key->readable, nullptr) << place << " has no caption row";
  }
}

TEST(DataFileKeys, EachKeyHoldsTheParameterItNames) {
  // A change of a parameter changes the texts of its keys and of no other key;
  // a parameter that no key holds (p015, p016) changes none.
  std::set<const DataFileKey*> covered;
  // Each parameter starts from fresh defaults, so a change from an earlier pass cannot show up as
  // a difference.
  for (const ParameterNumber n : TransferOrder()) {
    loadDefaults();
    const auto before = savedTexts();
    change(n);
    const auto after = savedTexts();
    std::set<Place> changed;
    for (const auto& [place, text] : after) {
      // at() throws if the change makes a save write a key it did not write before, which fails
      // the test.
      if (before.at(place) != text) changed.insert(place);
    }
    std::set<Place> named;
    for (const DataFileKey* key : KeysOfParameter(n)) {
      named.insert({key->section, key->key});
      covered.insert(key);
    }
    // A parameter with keys must change at least one of them, and one without keys must change
    // none.
    EXPECT_EQ(changed.empty(), named.empty()) << n;
    for (const Place& place : changed)
      EXPECT_EQ(named.count(place), 1u) << n << " changed [" << place.first << "] " << place.second;
  }
  // Every table key must be named by some transferred parameter.
  EXPECT_EQ(covered.size(), DataFileKeys().size()) << "a key that holds none of the transferred parameters";
}

TEST(DataFileKeys, AreFoundWithoutRegardToCaseAndReadInWords) {
  // Section and key match regardless of case, and the voice codes read as words.
  EXPECT_EQ(ReadableValue("port 2", "INITIAL_voice_ID1", "124 208 132"), "HELLO THIS IS");
  EXPECT_EQ(ReadableValue("Port 1", "TONE_Encode_Polarity", "1"), "Hi");
  EXPECT_EQ(ReadableValue("Macros", "Restrictions12", "23"), "Ports 2 & 3");
  EXPECT_EQ(ReadableValue("Analog Alarm 3", "Analog Alarm Macro", "11"), "12");
  // A key missing from the table gives back its text unchanged, as the next line's null lookup
  // confirms.
  EXPECT_EQ(ReadableValue("Site", "Name", "Hill"), "Hill");  // a key the tool does not write
  EXPECT_EQ(FindDataFileKey("Site", "Name"), nullptr);

  // A macro's keys come in the order steps, DTMF code, restrictions.
  const auto macro = KeysOfParameter(229);  // macro 37
  ASSERT_EQ(macro.size(), 3u);
  EXPECT_EQ(macro[0]->key, "Macro37");
  EXPECT_EQ(macro[1]->key, "DTMF37");
  EXPECT_EQ(macro[2]->key, "Restrictions37");
  EXPECT_TRUE(KeysOfParameter(500).empty());
}

}  // namespace
}  // namespace ostrin
