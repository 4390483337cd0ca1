// Runs one of the project's programs as a child process and collects its output.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ostrin {

struct ProgramResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a shell command line and collects what it prints on stdout.
inline ProgramResult RunCommandLine(const std::string& command) {
  ProgramResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Runs "<bin dir>/<program> <arguments>" through the shell.
inline ProgramResult RunProgram(const std::string& program, const std::string& arguments) {
  return RunCommandLine(std::string(OSTRIN_BIN_DIR) + "/" + program + " " + arguments + " 2>&1");
}

// A path quoted for the shell.
inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

struct ProgramStreams {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs "<bin dir>/<program> <arguments>" through the shell with its stdout and
// stderr kept apart (stderr goes through a temporary file).
inline ProgramStreams RunProgramApart(const std::string& program, const std::string& arguments) {
  char errPath[] = "/tmp/ostrin-stderr-XXXXXX";
  const int errFile = ::mkstemp(errPath);
  if (errFile < 0) return {};
  ::close(errFile);
  const ProgramResult run =
      RunCommandLine(std::string(OSTRIN_BIN_DIR) + "/" + program + " " + arguments + " 2> " + Quoted(errPath));
  ProgramStreams result{run.exitCode, run.output, ""};
  if (FILE* err = std::fopen(errPath, "rb")) {
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), err)) > 0) result.err.append(buffer.data(), n);
    std::fclose(err);
  }
  ::unlink(errPath);
  return result;
}

}  // namespace ostrin
