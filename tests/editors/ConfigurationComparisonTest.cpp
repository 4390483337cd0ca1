/*
 * Tests the comparison of a controller's configuration with the store's. loadWith fills the global
 * store from defaults plus one key of an in-memory document. ConfigurationImage::OfStore takes a
 * snapshot of the store, KeysOfImage and StoreKeys turn an image or the store into saved keys, and
 * CompareSavedKeys lists the keys that differ with their category and values in words.
 * MarkDifferencesPending and TakeIntoStore then act on the store. The store and the
 * CurrentDataFile flags are shared, so the last test sets the flags back to false.
 */
#include "editors/ConfigurationComparison.h"

#include <gtest/gtest.h>

#include <string>

#include "datafile/DataFileName.h"
#include "datafile/Profile.h"
#include "editors/DataFile.h"
#include "support/TempFolder.h"

namespace ostrin {
namespace {

// The store loaded from a data file that holds one key besides the defaults.
void loadWith(const std::string& section, const std::string& key, const std::string& text) {
  // Every call starts from an empty store, so only the one key differs from the defaults.
  ResetStore();
  IniDocument document;
  document.Write(section, key, text);
  // The session over the document stays alive while LoadAllCategories runs, and goes at the end of
  // the function.
  const ProfileSession session(document);
  LoadAllCategories();
}

struct DifferenceCase {
  const char* name;
  const char* section;
  const char* key;
  // The key's value as file text on each side; the two Words fields hold the values expected in
  // the dialogs' words.
  const char* controllerText;
  const char* storeText;
  const char* category;
  const char* controllerWords;
  const char* storeWords;
};

// The controller's configuration against the store's, in one key of each kind
// of value: the table names the category and both values in the dialogs' words.
TEST(ConfigurationComparison, NamesTheCategoryKeyAndBothValuesInWords) {
  const DifferenceCase cases[] = {
      {"timer", "Port 1", "Hang_Timer1", "20", "25", "Timers", "20", "25"},
      {"voice ID", "Port 1", "Initial_Voice_ID1", "235 38 44 48 49 47 38 43", "235 38 44", "IDs",
       "SILENCE(PAUSE) I O S T R I N", "SILENCE(PAUSE) I O"},
      {"CW ID", "Port 2", "CW_ID1", "63 73 81 72 43 62 12 72", "63 73", "IDs", "O S T R I N / R", "O S"},
      {"macro steps", "Macros", "Macro1", " 37 116", " 37", "Macros", "37 Port 1 Repeat ON; 116 Say Time",
       "37 Port 1 Repeat ON"},
      {"message macro", "Message_Macros", "Message_Macro3", "GOOD MORNING", "GOOD", "Message macros", "GOOD MORNING",
       "GOOD"},
      {"DTMF memory", "DTMF_Memories", "DTMF_Memory1", "5 5 5 1 2 1 2", "5 5", "DTMF memories", "5 5 5 1 2 1 2",
       "5 5"},
      {"set point day", "Scheduler SetPoint1", "Dow", "9", "7", "Scheduler and real time clock", "Weekends",
       "Sunday"},
      {"set point hour", "Scheduler SetPoint2", "Hours", "23", "0", "Scheduler and real time clock", "11 PM",
       "12 AM"},
  };
  for (const DifferenceCase& c : cases) {
    // Adds the case's name to any failure inside this loop pass.
    SCOPED_TRACE(c.name);
    loadWith(c.section, c.key, c.controllerText);
    // Taken before the second load, because loadWith resets the store the snapshot comes from.
    const ConfigurationImage controller = ConfigurationImage::OfStore();
    loadWith(c.section, c.key, c.storeText);
    const std::vector<KeyDifference> differences = CompareSavedKeys(KeysOfImage(controller), StoreKeys());
    // Apart from the one key, both sides hold the same defaults, so exactly one difference is
    // expected.
    ASSERT_EQ(differences.size(), 1u);
    const KeyDifference& d = differences.front();
    EXPECT_EQ(d.CategoryName(), c.category);
    EXPECT_EQ(d.section, c.section);
    EXPECT_EQ(d.key, c.key);
    EXPECT_EQ(d.Words(d.a), c.controllerWords);
    EXPECT_EQ(d.Words(d.b), c.storeWords);
  }
}

TEST(ConfigurationComparison, AKeyOnlyOneSideHoldsReadsNoneOnTheOther) {
  const SavedKeys a{{"Port 1", "Hang_Timer1", "20"}, {"Site", "Note", "north"}};
  const SavedKeys b{{"Port 1", "Hang_Timer1", "20"}, {"Port 1", "Hang_Timer2", "30"}};
  const std::vector<KeyDifference> differences = CompareSavedKeys(a, b);
  ASSERT_EQ(differences.size(), 2u);
  EXPECT_EQ(differences[0].key, "Note");
  // A key the tool does not know, such as Site/Note, has no category name.
  EXPECT_EQ(differences[0].CategoryName(), "");  // not a key of the tool
  EXPECT_EQ(differences[0].Words(differences[0].a), "north");
  // The side that lacks the key reads "(none)", both in Words and in the static Text.
  EXPECT_EQ(differences[0].Words(differences[0].b), "(none)");
  EXPECT_EQ(differences[1].key, "Hang_Timer2");
  EXPECT_EQ(KeyDifference::Text(differences[1].a), "(none)");
  EXPECT_EQ(KeyDifference::Text(differences[1].b), "30");
}

// Reading the controller's keys passes the store through its configuration:
// the store's values and pending changes come back as they were.
TEST(ConfigurationComparison, TheControllersKeysLeaveTheStoreAsItWas) {
  loadWith("Port 1", "Hang_Timer1", "99");
  const ConfigurationImage controller = ConfigurationImage::OfStore();
  loadWith("Port 1", "Hang_Timer1", "20");
  // Makes a pending change whose value and count must survive reading the controller's keys.
  SetValue(1023, 301);
  const int pending = CountPending();
  ASSERT_GT(pending, 0);
  const SavedKeys before = StoreKeys();
  (void)KeysOfImage(controller);
  // Reading the image's keys must leave the store's saved keys exactly as they were before.
  EXPECT_TRUE(CompareSavedKeys(StoreKeys(), before).empty());
  EXPECT_EQ(CountPending(), pending);
  EXPECT_EQ(GetValue(1023).current, 301);
}

TEST(ConfigurationComparison, OnlyTheDifferingParametersBecomePendingAndTakingMakesTheStoreTheControllers) {
  loadWith("Port 1", "Hang_Timer1", "99");
  const ConfigurationImage controller = ConfigurationImage::OfStore();
  const SavedKeys controllerKeys = StoreKeys();
  loadWith("Port 1", "Timeout_Timer", "181");
  SetValue(2023, GetValue(2023).current + 1);  // pending, and differs
  const SavedKeys storeKeys = StoreKeys();

  // Port 1's Hang_Timer1 (the controller's 99) and Timeout_Timer, port 2's Timeout_Timer.
  EXPECT_EQ(MarkDifferencesPending(controller), 3);
  // Marking them pending does not change any of the store's values.
  EXPECT_TRUE(CompareSavedKeys(StoreKeys(), storeKeys).empty());

  // Cleared first, so the check further down proves that TakeIntoStore sets the flag.
  CurrentDataFile().controllerDataLoaded = false;
  TakeIntoStore(controller);
  EXPECT_TRUE(CompareSavedKeys(StoreKeys(), controllerKeys).empty());
  EXPECT_EQ(CountPending(), 0);
  EXPECT_TRUE(CurrentDataFile().controllerDataLoaded);
  EXPECT_TRUE(CurrentDataFile().unsavedStoreData);
  // The flags belong to the shared current data file, so they are cleared again so that no later
  // test sees them.
  CurrentDataFile().controllerDataLoaded = false;
  CurrentDataFile().unsavedStoreData = false;
}

}  // namespace
}  // namespace ostrin
