/*
 * Implements the shared reporting. Fail prints the reason after "ostrin-cli: " and hands the code
 * back. An output file that could not be written completely is noted in the current session, so
 * that FinalExitCode later turns a success into ExitFailed.
 */
#include "cli/CliSupport.h"

#include <iostream>
#include <string>

#include "editors/DataFile.h"
#include "datafile/FileIo.h"
#include "datafile/IniDocument.h"
#include "protocol/Session.h"

namespace ostrin::cli {

int Fail(ExitCode code, std::string_view reason) {
  std::cerr << "ostrin-cli: " << reason << '\n';
  return code;
}

void ReportUnwrittenOutput(std::string_view reason) {
  Fail(ExitFailed, reason);
  CurrentSession().NoteOutputIncomplete();
}

int FinalExitCode(int code) {
  // Only a success is changed; any error code passes through as it is.
  return code == ExitSuccess && CurrentSession().OutputIncomplete() ? ExitFailed : code;
}

// Readable means the whole file could be read; its content is not looked at.
bool DataFileReadable(const std::string& path) { return ReadWholeFile(path).has_value(); }

int CheckConfigurationFile(const std::string& path, std::string_view consequence, bool blankAccepted) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return Fail(ExitFileError, "cannot read data file \"" + path + "\"");
  const IniDocument document = IniDocument::Parse(*bytes);
  // A blank file passes only when blankAccepted is set.
  if (HoldsConfiguration(document) || (blankAccepted && document.Blank())) return ExitSuccess;
  return Fail(ExitFailed, "\"" + path + "\" holds no Ostrin configuration, so " + std::string(consequence) +
                              "; give a data file saved by this tool");
}

}  // namespace ostrin::cli
