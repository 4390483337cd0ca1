// A fresh folder for one test's files, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "datafile/Utf8Path.h"

namespace ostrin {

class TempFolder {
 public:
  // A new folder "ostrin-test-<random number>" in the system's folder for
  // temporary files (created exclusively, as mkdtemp would).
  TempFolder() {
    std::random_device seed;
    do {
      path_ = std::filesystem::temp_directory_path() / ("ostrin-test-" + std::to_string(seed()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(const std::string& name) const { return (path_ / name).string(); }

  // Makes a folder of that name (UTF-8, any letters) in the folder and returns
  // its path in UTF-8, the form the tools' file calls take on every system.
  std::string MakeFolder(const std::string& utf8Name) const {
    const std::filesystem::path made = path_ / PathFromUtf8(utf8Name);
    std::filesystem::create_directory(made);
    return Utf8FromPath(made);
  }

  // Writes the bytes to a file of the folder and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace ostrin
