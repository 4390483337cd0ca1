// ostrin-cli diff: compares two data files as the tool reads them, key by key
// of what it would save, and prints the values in words (or, with --raw, as
// the data files' texts).
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/CliSupport.h"
#include "cli/KeyDifferences.h"
#include "editors/DataFile.h"
#include "model/ParameterStore.h"

namespace ostrin::cli {
namespace {

SavedKeys savedKeysOf(const std::string& path) {
  ResetStore();
  OpenDataFile(path);
  return SaveAllToDocument().Entries();
}

int diff(const std::string& a, const std::string& b, ValueForm form) {
  for (const auto& path : {a, b}) {
    if (!DataFileReadable(path)) return Fail(ExitFileError, "cannot read data file \"" + path + "\"");
  }
  const SavedKeys keysA = savedKeysOf(a);
  const SavedKeys keysB = savedKeysOf(b);
  return PrintDifferences(keysA, keysB, form) == 0 ? ExitSuccess : ExitFailed;
}

}  // namespace

void AddDiffCommand(CLI::App& app) {
  auto* command = app.add_subcommand("diff", "Print every saved key whose value differs between two data files");
  auto files = std::make_shared<std::vector<std::string>>();
  auto raw = std::make_shared<bool>(false);
  command->add_option("files", *files, "the two data files A and B")->required()->expected(2)->type_name("FILE");
  command->add_flag("--raw", *raw, RawHelp);
  command->callback([files, raw] {
    const int code = diff((*files)[0], (*files)[1], *raw ? ValueForm::Raw : ValueForm::Words);
    if (code != ExitSuccess) throw CLI::RuntimeError(code);
  });
}

}  // namespace ostrin::cli
