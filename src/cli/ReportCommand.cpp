// ostrin-cli report: the site sheet of a data file, one self-contained HTML
// page of the whole configuration for a person to read or print.
#include <CLI/CLI.hpp>

#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/CliSupport.h"
#include "editors/DataFile.h"
#include "datafile/FileIo.h"
#include "datafile/Utf8Path.h"
#include "model/ParameterStore.h"
#include "protocol/LocalClock.h"
#include "report/SiteSheet.h"

namespace ostrin::cli {
namespace {

// An --out of "-" sends the page to stdout instead of to a file.
constexpr std::string_view StandardOutput = "-";

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = {};
  // When the local time cannot be had, the stamp stays empty.
  if (ToLocalTime(now, local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

int report(const std::string& in, const std::string& out) {
  if (!DataFileReadable(in)) return Fail(ExitFileError, "cannot read data file \"" + in + "\"");
  // The store is reset before the file is opened, so no value from an earlier file leaks into the
  // sheet.
  ResetStore();
  OpenDataFile(in);
  // Only the file name, without its directories, appears in the sheet and in the closing line.
  const std::string name = Utf8FromPath(PathFromUtf8(in).filename());
  const std::string html = SiteSheetHtml(SaveAllToDocument(), {name, today()});
  if (out == StandardOutput) {
    std::cout << html;
    return ExitSuccess;
  }
  // A file target is written atomically, and a failure ends with ExitFileError and the writer's
  // reason.
  const SaveResult result = WriteFileAtomically(out, html);
  if (!result.ok()) return Fail(ExitFileError, result.reason);
  // The closing line goes to stderr, like the reasons.
  std::cerr << "Wrote the site sheet of " << name << " to " << out << '\n';
  return ExitSuccess;
}

}  // namespace

void AddReportCommand(CLI::App& app) {
  auto* command = app.add_subcommand(
      "report", "Write the site sheet of a data file: one HTML page of the whole configuration, to read or print");
  auto in = std::make_shared<std::string>();
  auto out = std::make_shared<std::string>();
  command->add_option("--in", *in, "the data file")->required()->type_name("FILE");
  command->add_option("--out", *out, "the HTML file to write (- for stdout)")->required()->type_name("FILE");
  // in and out are shared pointers, so the strings that the options fill stay alive in the
  // callback after this function returns.
  command->callback([in, out] {
    const int code = report(*in, *out);
    if (code != ExitSuccess) throw CLI::RuntimeError(code);
  });
}

}  // namespace ostrin::cli
