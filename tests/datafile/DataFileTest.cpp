#include "editors/DataFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "datafile/DataFileName.h"
#include "editors/Categories.h"
#include "datafile/Profile.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"

namespace ostrin {
namespace {

class RecordingProgress final : public ProgressSink {
 public:
  void SetText(std::string_view text) override { events.push_back("text " + std::string(text)); }
  void SetPos(int position) override { events.push_back("pos " + std::to_string(position)); }
  void PeekAndPump() override {}
  std::vector<std::string> events;
};

class DataFileTest : public ::testing::Test {
 protected:
  OwnSession own;  // an empty store and no data file
  TempFolder folder;
};

TEST_F(DataFileTest, MissingKeysReadTheirDefaultAndAFirstWriteCreatesTheFile) {
  const std::string path = folder.Path("new.ini");
  SetCurrentDataFileName(path);
  EXPECT_EQ(ReadProfileText("General", "Timer_Fan_Timer", "10"), "10");
  EXPECT_TRUE(WriteProfileText("General", "Timer_Fan_Timer", "12").ok());
  EXPECT_EQ(ReadWholeFile(path).value(), "[General]\r\nTimer_Fan_Timer=12\r\n");
}

TEST_F(DataFileTest, NothingIsWrittenBeforeADataFileIsChosen) {
  SetCurrentDataFileName(std::string(NotYetDefined));
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path(""));
  EXPECT_EQ(WriteProfileText("General", "K", "1").status, SaveResult::Status::NoDataFile);
  EXPECT_FALSE(std::filesystem::exists(std::string(NotYetDefined)));
  std::filesystem::current_path(previous);
}

TEST_F(DataFileTest, OpenLoadsEveryCategoryAndKeepsChangedFlags) {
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
  EXPECT_EQ(GetValue(4).current, 750);
  EXPECT_EQ(GetValue(4).flags & PendingMask, ChangedFlag);
  EXPECT_EQ(CountPending(), 1);
}

TEST_F(DataFileTest, SaveReportsEveryCategoryInOrder) {
  RecordingProgress progress;
  const std::string path = folder.Path("all.ini");
  ASSERT_TRUE(SaveDataFile(path, &progress).ok());
  std::vector<std::string> expected{"text Saving ALL Parameters..."};
  for (const CategoryDescription* category : Categories()) {
    expected.push_back(std::string("text ") + category->saveAllText);
    expected.push_back("pos " + std::to_string(category->position));
  }
  expected.push_back("text DONE.....");
  expected.push_back("pos 100");
  EXPECT_EQ(progress.events, expected);
  EXPECT_EQ(CurrentDataFileName(), path);
  EXPECT_EQ(DataFileDisplayName(CurrentDataFileName()), "all.ini");
}

TEST_F(DataFileTest, SaveOntoAnotherFileReplacesOnlyTheToolsKeys) {
  const std::string path =
      folder.Write("other.ini", "[Port 1]\nHang_Timer1=99\nOperator Note=keep\n[Site]\nName=Hill\n");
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
  EXPECT_EQ(CountPending(), 0);
}

TEST_F(DataFileTest, OpenReadsAnyTextAndTellsAConfigurationFromOtherFiles) {
  std::string binary("\x7F" "ELF\x02\x01\x01\0\0\0[x]=\xFF\xFE\r\x00\n", 19);
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 131) & 0xFF));
  struct Case {
    const char* name;
    std::string bytes;
    bool configuration;
    int hangTimer;  // port 1's Hang_Timer1 after the open; its default is 20
  };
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
    for (std::size_t at = 0; (at = otherEnds.find(c.eol, at)) != std::string::npos;) otherEnds.erase(at, c.eol.size());
    EXPECT_EQ(otherEnds.find_first_of("\r\n"), std::string::npos) << c.name;
    EXPECT_EQ(saved.find(bom, 1), std::string::npos) << c.name;
  }
}

TEST_F(DataFileTest, AFailedSaveLeavesThePreviousFileAndNameAsTheyWere) {
  const std::string good = folder.Write("good.ini", "[General]\r\nTimer_Fan_Timer=7\r\n");
  SetCurrentDataFileName(good);
  mkdir(folder.Path("a directory.ini").c_str(), 0755);
  const std::string targets[] = {folder.Path("no such folder/x.ini"), folder.Path("a directory.ini")};
  for (const std::string& target : targets) {
    const SaveResult result = SaveDataFile(target, nullptr);
    EXPECT_FALSE(result.ok()) << target;
    EXPECT_NE(result.reason.find(target), std::string::npos) << result.reason;
    EXPECT_EQ(CurrentDataFileName(), good);
  }
  EXPECT_EQ(ReadWholeFile(good).value(), "[General]\r\nTimer_Fan_Timer=7\r\n");
}

TEST_F(DataFileTest, AReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const std::string path = folder.Write("locked.ini", "[General]\r\n");
  chmod(path.c_str(), 0444);
  EXPECT_FALSE(SaveDataFile(path, nullptr).ok());
  EXPECT_EQ(ReadWholeFile(path).value(), "[General]\r\n");
}

TEST_F(DataFileTest, ASaveKeepsTheFilesOwnerGroupAndPermissions) {
  // Root may give the file away: a file of another user and group, saved by
  // root, stays that user's. Anyone else checks the permissions.
  const bool root = geteuid() == 0;
  const uid_t owner = root ? 4321 : geteuid();
  const gid_t group = root ? 8765 : getegid();
  const std::string target = folder.Write("shared.ini", "[Port 1]\r\nHang_Timer1=35\r\n");
  const std::string link = folder.Path("link.ini");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  for (const std::string& path : {target, link}) {
    ASSERT_EQ(chown(target.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ResetStore();
    OpenDataFile(path);
    SetValue(16, 1234);
    ASSERT_TRUE(SaveDataFile(path, nullptr).ok()) << path;
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, owner) << path;
    EXPECT_EQ(info.st_gid, group) << path;
    EXPECT_EQ(info.st_mode & 07777, 0640u) << path;
    EXPECT_NE(ReadWholeFile(target)->find("=1234\r\n"), std::string::npos) << path;
  }
}

// What a save interrupted by a crash leaves beside the data file is removed by
// the file's next save, once it is old and no save holds it; nothing else is.
TEST_F(DataFileTest, ASaveRemovesStaleTemporaryFilesOfItsOwnAndNothingElse) {
  const std::string data = folder.Write("site.ini", "[Port 1]\r\nHang_Timer1=35\r\n");
  struct Case {
    const char* name;
    bool removed;
    bool fresh = false;
  };
  const Case cases[] = {
      {".site.ini.ostrin-save-Ab3dE9", true},
      {".ostrin-save-Zq81xY", true},  // the pattern of earlier versions, which named no data file
      {".site.ini.ostrin-save-Fresh1", false, true},
      {".site.ini.ostrin-save-Locked", false},
      {".site.ini.ostrin-save-Ab3dE", false},
      {".site.ini.ostrin-save-Ab3dE9.bak", false},
      {".site.ini.ostrin-save-Ab3d.9", false},
      {"site.ini.ostrin-save-Ab3dE9", false},
      {".other.ini.ostrin-save-Ab3dE9", false},
      {".ostrin-save-Zq81xY1", false},
  };
  const std::time_t hourAgo = std::time(nullptr) - 3600;
  auto age = [hourAgo](const std::string& path) {
    const timeval times[2] = {{hourAgo, 0}, {hourAgo, 0}};
    ASSERT_EQ(lutimes(path.c_str(), times), 0) << path;
  };
  for (const Case& c : cases) {
    const std::string path = folder.Write(c.name, "partial");
    if (!c.fresh) age(path);
  }
  const int holder = open(folder.Path(".site.ini.ostrin-save-Locked").c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);  // a save under way holds its file
  const std::string folderInTheWay = folder.Path(".site.ini.ostrin-save-Folder");
  ASSERT_EQ(mkdir(folderInTheWay.c_str(), 0755), 0);
  age(folderInTheWay);
  const std::string linkInTheWay = folder.Path(".site.ini.ostrin-save-Link12");
  ASSERT_EQ(symlink(data.c_str(), linkInTheWay.c_str()), 0);
  age(linkInTheWay);

  ResetStore();
  OpenDataFile(data);
  ASSERT_TRUE(SaveDataFile(data, nullptr).ok());
  close(holder);
  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(folder.Path(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
  EXPECT_TRUE(std::filesystem::is_symlink(linkInTheWay));
  EXPECT_NE(ReadWholeFile(data)->find("Hang_Timer1=35"), std::string::npos);
}

TEST_F(DataFileTest, ANumberedFileTakesTheFirstFreeNameAndReplacesNothing) {
  const std::string stem = folder.Path("ostrin-backup-20240102-030405");
  folder.Write("ostrin-backup-20240102-030405.ini", "earlier");
  mkdir(folder.Path("ostrin-backup-20240102-030405-3.ini").c_str(), 0755);
  std::string reason;
  const char* expected[] = {"-2.ini", "-4.ini", "-5.ini"};
  for (const char* ending : expected) {
    EXPECT_EQ(CreateNumberedFile(stem, ".ini", reason).value_or("(none)"), stem + ending) << reason;
    EXPECT_EQ(ReadWholeFile(stem + ending).value_or("(none)"), "");
  }
  EXPECT_EQ(ReadWholeFile(stem + ".ini").value(), "earlier");
  EXPECT_EQ(CreateNumberedFile(folder.Path("fresh"), ".ini", reason).value_or("(none)"), folder.Path("fresh.ini"));

  EXPECT_FALSE(CreateNumberedFile(folder.Path("no such folder/backup"), ".ini", reason).has_value());
  EXPECT_NE(reason.find("no such folder"), std::string::npos) << reason;
}

TEST_F(DataFileTest, ASaveThroughALinkReplacesItsTarget) {
  const std::string target = folder.Write("target.ini", "[Site]\r\nName=Hill\r\n");
  const std::string link = folder.Path("link.ini");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ASSERT_TRUE(SaveDataFile(link, nullptr).ok());
  struct stat info {};
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_NE(ReadWholeFile(target)->find("Name=Hill"), std::string::npos);
  EXPECT_NE(ReadWholeFile(target)->find("Hang_Timer1"), std::string::npos);
}

}  // namespace
}  // namespace ostrin
