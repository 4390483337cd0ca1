// Save DATA File writes the same bytes for the same configuration: the sample
// site and the factory defaults, each compared with the file the tool saved
// from them when the golden copies were made.
#include <gtest/gtest.h>

#include <string>

#include "editors/DataFile.h"
#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"

namespace ostrin {
namespace {

std::string golden(const char* name) {
  return ReadWholeFile(std::string(OSTRIN_TEST_DATA_DIR) + "/" + name).value_or("(missing golden file)");
}

class SavedFileGoldenTest : public ::testing::Test {
 protected:
  OwnSession own;  // an empty store and no data file
  // Opens the file at path (a missing one loads every default) and returns
  // what Save DATA File writes for it.
  std::string openAndSave(const std::string& path) {
    OpenDataFile(path);
    const std::string saved = folder.Path("saved.ini");
    EXPECT_TRUE(SaveDataFile(saved, nullptr).ok());
    return ReadWholeFile(saved).value_or("");
  }
  TempFolder folder;
};

TEST_F(SavedFileGoldenTest, TheSampleSiteSavesByteForByteAsBefore) {
  const std::string sample = ReadWholeFile(std::string(OSTRIN_TEST_DATA_DIR) + "/sample-site.ini").value();
  EXPECT_EQ(openAndSave(folder.Write("sample-site.ini", sample)), golden("sample-site.saved.ini"));
}

TEST_F(SavedFileGoldenTest, TheDefaultsSaveByteForByteAsBefore) {
  EXPECT_EQ(openAndSave(folder.Path("missing.ini")), golden("defaults.saved.ini"));
}

}  // namespace
}  // namespace ostrin
