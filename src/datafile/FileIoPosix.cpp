// The data file's reads and atomic writes on POSIX systems: mkostemp, flock,
// fsync, rename over the target and fsync of its folder.
#include "datafile/FileIo.h"
#include "datafile/FileIoShared.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace ostrin {
namespace {

std::string failureText(const std::string& path, int error) {
  return "Cannot write \"" + path + "\": " + std::strerror(error);
}

// The file a write must replace: the target of a link, or the path itself.
std::string resolvedTarget(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved)) return resolved;
  return path;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string temporaryPrefix(const std::string& target) { return TemporaryPrefix(nameOf(target)); }

// Removes the entry when it is a regular file, last written long enough ago
// and locked by no save, and is still the file that was examined.
void removeIfStale(int folder, const char* name) {
  const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  struct stat named {};
  const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                     opened.st_mtime + StaleTemporaryAge < std::time(nullptr) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                     ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
                     named.st_ino == opened.st_ino;
  if (stale) ::unlinkat(folder, name, 0);
  ::close(fd);
}

// Removes what interrupted saves of the target left beside it: temporary
// files of the target's own name pattern, and of the older pattern that named
// no data file. Nothing else in the folder is touched.
void removeStaleTemporaries(const std::string& target) {
  DIR* folder = ::opendir(folderOf(target).c_str());
  if (folder == nullptr) return;
  const std::string prefix = temporaryPrefix(target);
  const std::string olderPrefix(TemporaryMark);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (IsTemporaryName(name, prefix) || IsTemporaryName(name, olderPrefix)) {
      removeIfStale(::dirfd(folder), entry->d_name);
    }
  }
  ::closedir(folder);
}

// Gives the temporary file the owner, group and permissions of the file it
// replaces, or a new file's permissions. The owner and the group are kept as
// far as this process may give them (root always may); only the permissions
// must be set.
bool takeOverAttributes(int fd, const struct stat* existing) {
  if (existing == nullptr) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(fd, static_cast<mode_t>(0666 & ~mask)) == 0;
  }
  if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
    (void)::fchown(fd, static_cast<uid_t>(-1), existing->st_gid);
  }
  return ::fchmod(fd, existing->st_mode & 07777) == 0;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

SaveResult WriteFileAtomically(const std::string& path, std::string_view bytes, FileSync sync) {
  const bool syncEnabled = sync == FileSync::ToDisk;
  const std::string target = resolvedTarget(path);
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return SaveResult::Failure(failureText(path, EISDIR));
  if (exists && ::access(target.c_str(), W_OK) != 0) {
    return SaveResult::Failure(failureText(path, errno));
  }

  removeStaleTemporaries(target);
  std::string temporary = folderOf(target) + "/" + temporaryPrefix(target) + "XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return SaveResult::Failure(failureText(path, errno));
  ::flock(fd, LOCK_EX);  // in use: no other save's sweep takes it for a stale one

  bool written = takeOverAttributes(fd, exists ? &existing : nullptr) && writeAll(fd, bytes);
  int error = written ? 0 : errno;
  if (written && syncEnabled && ::fsync(fd) != 0) {
    written = false;
    error = errno;
  }
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return SaveResult::Failure(failureText(path, error));
  }
  if (syncEnabled) {
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return {};
}

std::optional<std::string> CreateNumberedFile(const std::string& stem, std::string_view extension,
                                              std::string& reason) {
  for (int number = 1; number <= MostNumberedNames; ++number) {
    const std::string suffix = number == 1 ? std::string() : "-" + std::to_string(number);
    const std::string path = stem + suffix + std::string(extension);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) {
      reason = failureText(path, errno);
      return std::nullopt;
    }
  }
  reason = "Cannot write \"" + stem + std::string(extension) + "\": it and " + std::to_string(MostNumberedNames - 1) +
           " numbered names beside it are taken";
  return std::nullopt;
}

std::FILE* OpenForWriting(const std::string& path) { return std::fopen(path.c_str(), "wb"); }

}  // namespace ostrin
