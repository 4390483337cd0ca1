// The data file's reads and atomic writes on Windows. Paths are UTF-8 and go
// to the wide calls as UTF-16, so folders and files of any name work. Bytes
// are read and written as they are (no text mode, so line ends stay what the
// document holds, exactly as on Linux). A save writes a temporary file beside
// the target, flushes it to disk (FlushFileBuffers), and puts it in the
// target's place with ReplaceFileW when the target exists, otherwise with
// MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
//
// What "the owner may not matter" means here: Windows gives a new file to the
// user who creates it, and no user may hand a file to another, so a save
// cannot keep the old file's owner as root does on Linux. ReplaceFileW keeps
// what decides who may use the file instead: the replaced file's access
// control list, its attributes and its creation time. A save needs write
// access to the file and its folder, never its ownership; a read-only file is
// refused, as a file without write permission is on Linux.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "datafile/FileIo.h"
#include "datafile/FileIoShared.h"
#include "platform/WindowsText.h"

namespace ostrin {
namespace {

constexpr int TemporaryNameTries = 100;
constexpr std::uint64_t FileTimeTicksPerSecond = 10'000'000;  // FILETIME counts 100 ns

std::string failureText(const std::string& path, DWORD error) {
  return "Cannot write \"" + path + "\": " + WindowsErrorText(error);
}

// Closes the handle when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  void Reset(HANDLE handle) {
    Close();
    handle_ = handle;
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Closes now; false when CloseHandle failed.
  bool Close() {
    if (!valid()) return true;
    const bool closed = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// Where the file name starts: after the last '/', '\\' or drive colon.
std::size_t nameStart(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\:");
  return separator == std::string::npos ? 0 : separator + 1;
}

// The file a write must replace: the target of a symbolic link, or the path
// itself (a new file, or when the system cannot say).
std::string resolvedTarget(const std::string& path) {
  Handle file(::CreateFileW(WideFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return path;
  wchar_t final[MAX_PATH * 4];
  const DWORD length = ::GetFinalPathNameByHandleW(file.get(), final, MAX_PATH * 4, FILE_NAME_NORMALIZED);
  if (length == 0 || length >= MAX_PATH * 4) return path;
  std::wstring_view resolved(final, length);
  // "\\?\C:\..." becomes "C:\..."; "\\?\UNC\server\share" becomes "\\server\share".
  if (resolved.starts_with(L"\\\\?\\UNC\\")) return "\\\\" + Utf8FromWide(resolved.substr(8));
  if (resolved.starts_with(L"\\\\?\\")) return Utf8FromWide(resolved.substr(4));
  return Utf8FromWide(resolved);
}

std::uint64_t ticksOf(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Removes what interrupted saves of the target left beside it: temporary
// files of its own name pattern, and of the older pattern that named no data
// file, last written long enough ago. A save holds its temporary file open
// without delete sharing, so DeleteFileW fails on one in use.
void removeStaleTemporaries(const std::string& target) {
  const std::string folder = target.substr(0, nameStart(target));
  const std::string prefix = TemporaryPrefix(target.substr(nameStart(target)));
  const std::string olderPrefix(TemporaryMark);
  WIN32_FIND_DATAW entry;
  HANDLE search = ::FindFirstFileW(WideFromUtf8(folder + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  do {
    const std::string name = Utf8FromWide(entry.cFileName);
    const bool ours = IsTemporaryName(name, prefix) || IsTemporaryName(name, olderPrefix);
    const bool old = ticksOf(entry.ftLastWriteTime) + StaleTemporaryAge * FileTimeTicksPerSecond < ticksOf(now);
    if (ours && old && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      ::DeleteFileW(WideFromUtf8(folder + name).c_str());
    }
  } while (::FindNextFileW(search, &entry));
  ::FindClose(search);
}

// Creates the temporary file beside the target under a name no other file
// has, held without sharing until it is closed. Returns its path, or nothing
// with the error in `error`.
std::optional<std::string> createTemporary(const std::string& target, Handle& file, DWORD& error) {
  static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::minstd_rand pick(seed());
  std::uniform_int_distribution<std::size_t> letter(0, sizeof Letters - 2);
  const std::string stem = target.substr(0, nameStart(target)) + TemporaryPrefix(target.substr(nameStart(target)));
  error = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < TemporaryNameTries && error == ERROR_FILE_EXISTS; ++attempt) {
    std::string path = stem;
    for (std::size_t i = 0; i < TemporaryUniquePart; ++i) path += Letters[letter(pick)];
    HANDLE made = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (made != INVALID_HANDLE_VALUE) {
      file.Reset(made);
      return path;
    }
    error = ::GetLastError();
  }
  return std::nullopt;
}

bool writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Puts the written temporary file in the target's place.
bool replaceTarget(const std::string& temporary, const std::string& target, bool exists, FileSync sync) {
  const std::wstring from = WideFromUtf8(temporary);
  const std::wstring to = WideFromUtf8(target);
  if (exists) {
    return ::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
  }
  const DWORD throughToDisk = sync == FileSync::ToDisk ? MOVEFILE_WRITE_THROUGH : 0;
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | throughToDisk) != 0;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  Handle file(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
  std::string bytes;
  LARGE_INTEGER size;
  if (::GetFileSizeEx(file.get(), &size)) bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  char buffer[65536];
  DWORD n = 0;
  while (::ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  return bytes;
}

SaveResult WriteFileAtomically(const std::string& path, std::string_view bytes, FileSync sync) {
  const std::string target = resolvedTarget(path);
  const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(target).c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return SaveResult::Failure("Cannot write \"" + path + "\": it is a folder");
  }
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return SaveResult::Failure(failureText(path, ERROR_ACCESS_DENIED));
  }

  removeStaleTemporaries(target);
  Handle file(INVALID_HANDLE_VALUE);
  DWORD error = 0;
  const auto temporary = createTemporary(target, file, error);
  if (!temporary) return SaveResult::Failure(failureText(path, error));

  bool written = writeAll(file.get(), bytes) && (sync == FileSync::None || ::FlushFileBuffers(file.get()));
  if (!written) error = ::GetLastError();
  if (!file.Close() && written) {
    written = false;
    error = ::GetLastError();
  }
  if (written && !replaceTarget(*temporary, target, exists, sync)) {
    written = false;
    error = ::GetLastError();
  }
  if (!written) {
    ::DeleteFileW(WideFromUtf8(*temporary).c_str());
    return SaveResult::Failure(failureText(path, error));
  }
  return {};
}

std::optional<std::string> CreateNumberedFile(const std::string& stem, std::string_view extension,
                                              std::string& reason) {
  for (int number = 1; number <= MostNumberedNames; ++number) {
    const std::string suffix = number == 1 ? std::string() : "-" + std::to_string(number);
    const std::string path = stem + suffix + std::string(extension);
    Handle file(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid()) return path;
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      reason = failureText(path, error);
      return std::nullopt;
    }
  }
  reason = "Cannot write \"" + stem + std::string(extension) + "\": it and " + std::to_string(MostNumberedNames - 1) +
           " numbered names beside it are taken";
  return std::nullopt;
}

std::FILE* OpenForWriting(const std::string& path) { return ::_wfopen(WideFromUtf8(path).c_str(), L"wb"); }

}  // namespace ostrin
