// What every ostrin-cli command shares: its exit codes and how it reports.
#pragma once

#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace ostrin::cli {

enum ExitCode : int {
  ExitSuccess = 0,
  ExitFailed = 1,     // the operation failed, or found a difference
  ExitFileError = 2,  // usage or file error
};

// Prints the one-line reason on stderr and returns the code.
int Fail(ExitCode code, std::string_view reason);

// Prints the one-line reason why an output file of the command (the status
// log, the trace) is incomplete and notes it in the current session; the
// command then ends with FinalExitCode.
void ReportUnwrittenOutput(std::string_view reason);
// The command's exit code: ExitFailed instead of ExitSuccess once an output
// file was reported incomplete, otherwise the code itself.
int FinalExitCode(int code);

// Whether the file exists and can be read as a data file.
bool DataFileReadable(const std::string& path);

// Whether the data file can be read and holds a configuration (see
// HoldsConfiguration). ExitSuccess when it does, or when blankAccepted and the
// file is blank (empty, or blank lines only: a new file). Otherwise the exit
// code with its one-line reason printed: ExitFileError for a file that cannot
// be read, ExitFailed for one without configuration; `consequence` says what
// the command then did not do ("nothing was sent to the controller").
int CheckConfigurationFile(const std::string& path, std::string_view consequence, bool blankAccepted = false);

// Each command adds itself to the application; its callback throws
// CLI::RuntimeError with the command's exit code.
void AddResaveCommand(CLI::App& app);
void AddDiffCommand(CLI::App& app);
void AddReportCommand(CLI::App& app);
void AddReadCommand(CLI::App& app);
void AddWriteCommand(CLI::App& app);

}  // namespace ostrin::cli
