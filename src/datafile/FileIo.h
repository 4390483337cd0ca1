// Whole-file reads and atomic whole-file writes for the data file.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

// The result of writing a data file. `ok` is false only when the file could not
// be written; `reason` then says why, in words an operator can act on.
struct SaveResult {
  enum class Status {
    Saved,       // written (or nothing needed writing)
    Deferred,    // an enclosing save writes the file
    NoDataFile,  // no data file has been chosen yet: nothing was written
    Failed,
  };
  Status status = Status::Saved;
  std::string reason;
  bool ok() const { return status != Status::Failed; }
  static SaveResult Failure(std::string why) { return {Status::Failed, std::move(why)}; }
};

// The bytes of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file with the bytes: a temporary file in the same folder is
// written, flushed, synced and renamed over the target, so the previous file
// stays intact when anything fails. A symbolic link is followed. An existing
// file keeps its permissions, and its owner and group as far as this process
// may give them (root always may). Temporary files that interrupted saves of
// the same file left beside it (the tool's own name pattern, untouched for
// minutes and held by no save) are removed first; nothing else is. With
// FileSync::None the file and its folder are not synced to disk (the
// benchmarks measure without the disk).
enum class FileSync { ToDisk, None };
SaveResult WriteFileAtomically(const std::string& path, std::string_view bytes, FileSync sync = FileSync::ToDisk);

// Creates a new, empty file under the first free name of stem + extension,
// stem + "-2" + extension, stem + "-3" + extension and so on. Each name is
// created exclusively, so no existing file is replaced and two processes never
// take the same name. Returns the path taken; nothing, with the reason, when
// no file could be created (a missing folder, no permission, every name taken).
std::optional<std::string> CreateNumberedFile(const std::string& stem, std::string_view extension,
                                              std::string& reason);

// Opens the file at the UTF-8 path for writing in binary mode ("wb": created,
// or emptied), for a log written as it goes. Returns nullptr, with errno set,
// when it cannot be opened. On Windows the path reaches _wfopen as UTF-16, so
// a name beyond the ANSI code page works.
std::FILE* OpenForWriting(const std::string& path);

}  // namespace ostrin
