/*
 * Tests the data file layer: reading and writing keys through the profile functions, opening a
 * file into the parameter store, and saving the store with SaveDataFile. Each test starts from the
 * fixture's empty store with no data file chosen and a fresh folder. OpenDataFile loads every
 * category and clears the loaded and unsaved flags, but it keeps changes still pending.
 * SaveDataFile walks the categories in order and reports each to an optional ProgressSink. A save
 * keeps keys the tool does not own, the byte-order mark and the line ends, and a failed save
 * leaves the file and the chosen name as they were.
 */
#include "editors/DataFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "DataFileFixture.h"
#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "editors/Categories.h"
#include "datafile/Profile.h"
#include "datafile/Utf8Path.h"
#include "model/ParameterStore.h"

namespace ostrin {
namespace {

// Records each progress call as one string, so a test can compare the whole sequence at once;
// PeekAndPump records nothing.
class RecordingProgress final : public ProgressSink {
 public:
  void SetText(std::string_view text) override { events.push_back("text " + std::string(text)); }
  void SetPos(int position) override { events.push_back("pos " + std::to_string(position)); }
  void PeekAndPump() override {}
  std::vector<std::string> events;
};

TEST_F(DataFileTest, MissingKeysReadTheirDefaultAndAFirstWriteCreatesTheFile) {
  const std::string path = folder.Path("new.ini");
  // The path does not exist yet: a read falls back to the given default, and the first write
  // creates the file with CRLF line ends.
  SetCurrentDataFileName(path);
  EXPECT_EQ(ReadProfileText("General", "Timer_Fan_Timer", "10"), "10");
  EXPECT_TRUE(WriteProfileText("General", "Timer_Fan_Timer", "12").ok());
  EXPECT_EQ(ReadWholeFile(path).value(), "[General]\r\nTimer_Fan_Timer=12\r\n");
}

TEST_F(DataFileTest, NothingIsWrittenBeforeADataFileIsChosen) {
  // Before any file is chosen the name is NotYetDefined. The working directory moves into the temp
  // folder so that a stray file of that name would land there and be caught.
  SetCurrentDataFileName(std::string(NotYetDefined));
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path(""));
  EXPECT_EQ(WriteProfileText("General", "K", "1").status, SaveResult::Status::NoDataFile);
  EXPECT_FALSE(std::filesystem::exists(std::string(NotYetDefined)));
  // Restores the working directory, which belongs to the whole process and would otherwise affect
  // later tests.
  std::filesystem::current_path(previous);
}

TEST_F(DataFileTest, OpenLoadsEveryCategoryAndKeepsChangedFlags) {
  // The values of port 2 land at 2019 and 2023: "12abc" keeps its leading 12, and "abc" gives 0.
  // 1023 has no key and takes its default of 300.
  const std::string path = folder.Write("site.ini", "[Port 2]\r\nHang_Timer1=12abc\r\nTimeout_Timer=abc\r\n");
  SetValue(4, 1);  // a change made before the open
  CurrentDataFile().controllerDataLoaded = true;
  CurrentDataFile().unsavedStoreData = true;
  OpenDataFile(path);
  EXPECT_EQ(CurrentDataFileName(), path);
  EXPECT_FALSE(CurrentDataFile().controllerDataLoaded);
  EXPECT_FALSE(CurrentDataFile().unsavedStoreData);
  EXPECT_EQ(GetValue(2019).current, 12);
  EXPECT_EQ(GetValue(2023).current, 0);
  EXPECT_EQ(GetValue(1023).current, 300);
  // Parameter 4 takes 750 from the open, yet it keeps the changed flag set before the open, so it
  // stays the one pending change.
  EXPECT_EQ(GetValue(4).current, 750);
  EXPECT_EQ(GetValue(4).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(CountPending(), 1);
}

TEST_F(DataFileTest, SaveReportsEveryCategoryInOrder) {
  RecordingProgress progress;
  const std::string path = folder.Path("all.ini");
  ASSERT_TRUE(SaveDataFile(path, &progress).ok());
  // Expects a start text, then one text and one position for each category in Categories() order,
  // and a final DONE at 100.
  std::vector<std::string> expected{"text Saving ALL Parameters..."};
  for (const CategoryDescription* category : Categories()) {
    expected.push_back(std::string("text ") + category->saveAllText);
    expected.push_back("pos " + std::to_string(category->position));
  }
  expected.push_back("text DONE.....");
  expected.push_back("pos 100");
  EXPECT_EQ(progress.events, expected);
  // A successful save makes the saved path the current data file.
  EXPECT_EQ(CurrentDataFileName(), path);
  EXPECT_EQ(DataFileDisplayName(CurrentDataFileName()), "all.ini");
}

TEST_F(DataFileTest, SaveOntoAnotherFileReplacesOnlyTheToolsKeys) {
  const std::string path =
      folder.Write("other.ini", "[Port 1]\nHang_Timer1=99\nOperator Note=keep\n[Site]\nName=Hill\n");
  // The save overwrites Hang_Timer1 with the store's 0 but keeps Operator Note, the unknown Site
  // section and the file's LF line ends.
  ASSERT_TRUE(SaveDataFile(path, nullptr).ok());
  SetCurrentDataFileName(path);
  EXPECT_EQ(ReadProfileText("Port 1", "Hang_Timer1", ""), "0");
  EXPECT_EQ(ReadProfileText("Port 1", "Operator Note", ""), "keep");
  EXPECT_EQ(ReadProfileText("Site", "Name", ""), "Hill");
  EXPECT_EQ(ReadWholeFile(path)->find("\r\n"), std::string::npos);  // keeps its LF line ends
}

// A default reads without its trailing blanks, as the profile functions give
// it, so the blank "DTMF Pre Access" default saves as it reads back: a data
// file made from the defaults is byte-identical when it is saved again.
TEST_F(DataFileTest, ASaveOfWhatWasLoadedIsByteIdentical) {
  // Opening a missing file loads every default. Each round then saves, resets, reopens what it
  // saved, and must reproduce the first save byte for byte.
  OpenDataFile(folder.Path("missing.ini"));
  std::string first;
  for (const char* name : {"first.ini", "second.ini", "third.ini"}) {
    const std::string path = folder.Path(name);
    ASSERT_TRUE(SaveDataFile(path, nullptr).ok());
    const std::string bytes = ReadWholeFile(path).value();
    if (first.empty()) {
      first = bytes;
      EXPECT_NE(first.find("DTMF Pre Access=\r\n"), std::string::npos);
    } else {
      EXPECT_EQ(bytes, first) << name;
    }
    ResetStore();
    OpenDataFile(path);
  }
  // No change is pending after the last open, so the repeated loads and saves changed nothing.
  EXPECT_EQ(CountPending(), 0);
}

TEST_F(DataFileTest, OpenReadsAnyTextAndTellsAConfigurationFromOtherFiles) {
  // The explicit length of 19 keeps the embedded NUL bytes. The 4096 bytes appended after them
  // make the file plainly binary.
  std::string binary("\x7F" "ELF\x02\x01\x01\0\0\0[x]=\xFF\xFE\r\x00\n", 19);
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 131) & 0xFF));
  struct Case {
    const char* name;
    std::string bytes;
    bool configuration;
    int hangTimer;  // port 1's Hang_Timer1 after the open; its default is 20
  };
  // A file counts as a configuration only when a known category's section opens a line; names
  // match in any case. Any other text still opens, but Hang_Timer1 keeps its default of 20.
  const Case cases[] = {
      {"LF", "[Port 1]\nHang_Timer1=35\n", true, 35},
      {"CRLF", "[Port 1]\r\nHang_Timer1=35\r\n", true, 35},
      {"CR", "[Port 1]\rHang_Timer1=35\r[General]\rTimer_Fan_Timer=7\r", true, 35},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF[Port 1]\r\nHang_Timer1=35\r\n", true, 35},
      {"names in another case", "[PORT 1]\nhang_timer1=35\n", true, 35},
      {"another category's section only", "[Macros]\nMacro1= 1 2\n", true, 20},
      {"empty", "", false, 20},
      {"blank lines", "\r\n  \r\n", false, 20},
      {"text without sections", "Shopping list\nHang_Timer1=35\n", false, 20},
      {"only an unknown section", "[Site]\nName=Hill\n", false, 20},
      {"a section name inside a line", "see [Port 1]\nHang_Timer1=35\n", false, 20},
      {"binary", binary, false, 20},
  };
  for (const Case& c : cases) {
    const std::string path = folder.Write("case.ini", c.bytes);
    // HoldsConfiguration judges the parsed bytes alone, apart from the open that follows.
    EXPECT_EQ(HoldsConfiguration(IniDocument::Parse(c.bytes)), c.configuration) << c.name;
    ResetStore();
    OpenDataFile(path);
    EXPECT_EQ(GetValue(1019).current, c.hangTimer) << c.name;
  }
}

TEST_F(DataFileTest, ASaveKeepsTheByteOrderMarkAndTheLineEnds) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* name;
    std::string start;
    std::string eol;
  };
  // For each start and line end, the saved file must begin with the original text plus one line
  // end, use no other line end, and hold the byte-order mark only at its start.
  const Case cases[] = {{"CR", "", "\r"}, {"LF", "", "\n"}, {"BOM, CRLF", bom, "\r\n"}, {"BOM, CR", bom, "\r"}};
  for (const Case& c : cases) {
    const std::string& e = c.eol;
    const std::string text = c.start + "[Site]" + e + "Name=Hill" + e + "[Port 1]" + e + "Hang_Timer1=35";
    const std::string path = folder.Write("case.ini", text);
    ResetStore();
    OpenDataFile(path);
    ASSERT_TRUE(SaveDataFile(path, nullptr).ok()) << c.name;
    const std::string saved = ReadWholeFile(path).value();
    EXPECT_EQ(saved.rfind(text + e, 0), 0u) << c.name;
    std::string otherEnds = saved;
    // Deletes every expected line end, so any CR or LF left would be a mixed line end.
    for (std::size_t at = 0; (at = otherEnds.find(c.eol, at)) != std::string::npos;) otherEnds.erase(at, c.eol.size());
    EXPECT_EQ(otherEnds.find_first_of("\r\n"), std::string::npos) << c.name;
    EXPECT_EQ(saved.find(bom, 1), std::string::npos) << c.name;
  }
}

TEST_F(DataFileTest, AFailedSaveLeavesThePreviousFileAndNameAsTheyWere) {
  const std::string good = folder.Write("good.ini", "[General]\r\nTimer_Fan_Timer=7\r\n");
  SetCurrentDataFileName(good);
  std::filesystem::create_directory(folder.Path("a directory.ini"));
  // A path in a missing folder and a path that is a directory both fail. The reason names the
  // target, and the chosen name and the good file stay as they were.
  const std::string targets[] = {folder.Path("no such folder/x.ini"), folder.Path("a directory.ini")};
  for (const std::string& target : targets) {
    const SaveResult result = SaveDataFile(target, nullptr);
    EXPECT_FALSE(result.ok()) << target;
    EXPECT_NE(result.reason.find(target), std::string::npos) << result.reason;
    EXPECT_EQ(CurrentDataFileName(), good);
  }
  EXPECT_EQ(ReadWholeFile(good).value(), "[General]\r\nTimer_Fan_Timer=7\r\n");
}

// Paths are UTF-8 on every system (Windows takes them through its wide
// calls), so a site's folder may have any name. A first save creates the file,
// the next replaces it, and neither leaves a temporary file behind.
TEST_F(DataFileTest, SavesInAFolderWithANameBeyondAsciiCreateAndReplaceTheFile) {
  const std::string site = folder.MakeFolder("Relais Mönchsberg Ωμέγα 北山");
  const std::string path = site + "/Ansage Ä.ini";
  // The first version is written atomically into a folder whose name goes beyond ASCII; the save
  // below then replaces it.
  ASSERT_TRUE(WriteFileAtomically(path, "[Port 1]\r\nHang_Timer1=35\r\n").ok());
  ResetStore();
  OpenDataFile(path);
  EXPECT_EQ(GetValue(1019).current, 35);  // port 1's Hang_Timer1
  SetValue(16, 1234);
  const SaveResult saved = SaveDataFile(path, nullptr);
  ASSERT_TRUE(saved.ok()) << saved.reason;
  const std::string bytes = ReadWholeFile(path).value_or("(unreadable)");
  EXPECT_TRUE(bytes.starts_with("[Port 1]\r\nHang_Timer1=35\r\n")) << bytes.substr(0, 80);
  EXPECT_NE(bytes.find("=1234\r\n"), std::string::npos);
  // The data file is the folder's only entry, so neither save left a temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PathFromUtf8(site)), std::filesystem::directory_iterator()),
            1);
}

TEST_F(DataFileTest, ANumberedFileTakesTheFirstFreeNameAndReplacesNothing) {
  const std::string stem = folder.Path("ostrin-backup-20240102-030405");
  folder.Write("ostrin-backup-20240102-030405.ini", "earlier");
  // The plain .ini name and -3.ini, a directory, are both taken, so the free names come out as -2,
  // -4 and -5, each created empty.
  std::filesystem::create_directory(folder.Path("ostrin-backup-20240102-030405-3.ini"));
  std::string reason;
  const char* expected[] = {"-2.ini", "-4.ini", "-5.ini"};
  for (const char* ending : expected) {
    EXPECT_EQ(CreateNumberedFile(stem, ".ini", reason).value_or("(none)"), stem + ending) << reason;
    EXPECT_EQ(ReadWholeFile(stem + ending).value_or("(none)"), "");
  }
  EXPECT_EQ(ReadWholeFile(stem + ".ini").value(), "earlier");
  // A stem whose plain name is free gets no number.
  EXPECT_EQ(CreateNumberedFile(folder.Path("fresh"), ".ini", reason).value_or("(none)"), folder.Path("fresh.ini"));

  // In a missing folder nothing is created, and the reason names the folder.
  EXPECT_FALSE(CreateNumberedFile(folder.Path("no such folder/backup"), ".ini", reason).has_value());
  EXPECT_NE(reason.find("no such folder"), std::string::npos) << reason;
}

}  // namespace
}  // namespace ostrin
