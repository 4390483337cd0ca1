// Saves on POSIX systems: permissions, owner and group, symbolic links, and the
// removal of what interrupted saves left, which flock guards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "DataFileFixture.h"
#include "datafile/FileIo.h"
#include "editors/DataFile.h"
#include "model/ParameterStore.h"

namespace ostrin {
namespace {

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
