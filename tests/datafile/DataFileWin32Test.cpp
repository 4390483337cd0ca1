// Saves on Windows: a read-only file is refused, and what interrupted saves
// left is removed once old, unless a save holds it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DataFileFixture.h"
#include "datafile/FileIo.h"
#include "editors/DataFile.h"
#include "model/ParameterStore.h"
#include "platform/WindowsText.h"

namespace ostrin {
namespace {

// Sets a file's or folder's last-write time an hour back.
void ageByAnHour(const std::string& path) {
  // Asks only for FILE_WRITE_ATTRIBUTES, which is all SetFileTime needs.
  // FILE_FLAG_BACKUP_SEMANTICS lets the same call open a folder, which the aged folder case needs,
  // and full sharing keeps the open from clashing with other handles on the file.
  const HANDLE file = ::CreateFileW(WideFromUtf8(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // A fatal assertion in this void helper returns only from the helper, so the calling test
  // carries on with the file left at its current time.
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  // FILETIME counts 100-nanosecond ticks in two 32-bit halves; joining them allows one 64-bit
  // subtraction.
  ULARGE_INTEGER ticks{{now.dwLowDateTime, now.dwHighDateTime}};
  // One hour is 3600 seconds times 10,000,000 ticks per second, which is 36,000,000,000 ticks.
  ticks.QuadPart -= 3600ULL * 10'000'000ULL;
  const FILETIME hourAgo{ticks.LowPart, ticks.HighPart};
  // Only the last-write time changes; the null arguments leave the creation and access times as
  // they are.
  EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &hourAgo)) << path;
  ::CloseHandle(file);
}

TEST_F(DataFileTest, AReadOnlyFileIsNotReplaced) {
  const std::string path = folder.Write("locked.ini", "[General]\r\n");
  // Windows will not delete a read-only file, so the attribute is cleared again at the end of the
  // test.
  ASSERT_TRUE(::SetFileAttributesW(WideFromUtf8(path).c_str(), FILE_ATTRIBUTE_READONLY));
  const SaveResult result = SaveDataFile(path, nullptr);
  EXPECT_FALSE(result.ok());
  // The failure reason has to name the file it refused.
  EXPECT_NE(result.reason.find(path), std::string::npos) << result.reason;
  EXPECT_EQ(ReadWholeFile(path).value(), "[General]\r\n");
  ::SetFileAttributesW(WideFromUtf8(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Only aged files named after this data file, or with the bare older prefix, and with exactly six
// characters after "ostrin-save-" are removed. A fresh file, one still held open, a shorter or
// longer suffix, a missing leading dot, another data file's name and a folder all stay.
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
      {"site.ini.ostrin-save-Ab3dE9", false},
      {".other.ini.ostrin-save-Ab3dE9", false},
  };
  for (const Case& c : cases) {
    const std::string path = folder.Write(c.name, "partial");
    // Every name but the fresh one is pushed an hour into the past, so age alone cannot explain
    // why it is kept.
    if (!c.fresh) ageByAnHour(path);
  }
  // A save under way holds its temporary file without delete sharing.
  const HANDLE holder = ::CreateFileW(WideFromUtf8(folder.Path(".site.ini.ostrin-save-Locked")).c_str(),
                                      GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // The holder grants no FILE_SHARE_DELETE, so deleting the file fails while this handle is open.
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  // A folder that matches the pattern and is aged like the removable files must still survive the
  // save.
  const std::string folderInTheWay = folder.Path(".site.ini.ostrin-save-Folder");
  ASSERT_TRUE(std::filesystem::create_directory(folderInTheWay));
  ageByAnHour(folderInTheWay);

  ResetStore();
  OpenDataFile(data);
  const SaveResult saved = SaveDataFile(data, nullptr);
  ::CloseHandle(holder);
  // The holder was closed just before this assertion, so a failed save does not leave the file
  // held open.
  ASSERT_TRUE(saved.ok()) << saved.reason;
  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(folder.Path(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
  // The cleanup must not cost the save its own content.
  EXPECT_NE(ReadWholeFile(data)->find("Hang_Timer1=35"), std::string::npos);
}

}  // namespace
}  // namespace ostrin
