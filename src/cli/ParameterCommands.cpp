// ostrin-cli read and write: single parameters moved between the controller
// and the store (for write, the store as a data file leaves it), with the
// status log where the other controller commands put it (--log, or stderr).
#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/ControllerSession.h"
#include "cli/UnsendableValues.h"
#include "link/SerialLink.h"
#include "protocol/ParameterIo.h"

namespace ostrin::cli {
namespace {

using Numbers = std::vector<int>;

int checkNumbers(const Numbers& numbers, bool commitAllowed) {
  for (const int n : numbers) {
    if (HasParameterRecord(n) || (commitAllowed && n == CommitNumber)) continue;
    return Fail(ExitFileError, "there is no parameter " + std::to_string(n));
  }
  return ExitSuccess;
}

// Opens the port and moves each number under one controller session; the
// session closes the port at its end.
int overPort(const ControllerOptions& options, const Numbers& numbers, int (*move)(ParameterNumber)) {
  const ControllerSession session(options);
  if (session.Status() != ExitSuccess) return session.Status();
  if (EnsurePortOpen() != 0) {
    return Fail(ExitFileError, "cannot open port " + options.port + ": " + LastOpenError());
  }
  int code = ExitSuccess;
  for (const int n : numbers) {
    if (move(n) != 1) code = ExitFailed;
  }
  return code;
}

int read(const ControllerOptions& options, const Numbers& numbers) {
  const int code = checkNumbers(numbers, false);
  return code != ExitSuccess ? code : overPort(options, numbers, ReadParameter);
}

int write(const ControllerOptions& options, const std::string& in, const Numbers& numbers) {
  const int code = checkNumbers(numbers, true);
  if (code != ExitSuccess) return code;
  if (const int fileCode = CheckConfigurationFile(in, "nothing was sent to the controller"); fileCode != ExitSuccess) {
    return fileCode;
  }
  // An empty list, which is never sent, is refused here with the values out of range.
  if (const int unsendable = RefuseUnsendableValues(in, numbers); unsendable != ExitSuccess) return unsendable;
  return overPort(options, numbers, WriteParameter);
}

void throwUnlessSuccess(int code) {
  if (code != ExitSuccess) throw CLI::RuntimeError(code);
}

}  // namespace

void AddReadCommand(CLI::App& app) {
  auto* command = app.add_subcommand("read", "Read parameters from the controller and print the exchanges");
  auto options = std::make_shared<ControllerOptions>();
  auto numbers = std::make_shared<Numbers>();
  AddControllerOptions(*command, *options, false);
  command->add_option("numbers", *numbers, "the parameter numbers")->required();
  command->callback([options, numbers] { throwUnlessSuccess(read(*options, *numbers)); });
}

void AddWriteCommand(CLI::App& app) {
  auto* command = app.add_subcommand("write", "Write parameters of a data file to the controller");
  auto options = std::make_shared<ControllerOptions>();
  auto in = std::make_shared<std::string>();
  auto numbers = std::make_shared<Numbers>();
  AddControllerOptions(*command, *options, false);
  command->add_option("--in", *in, "the data file whose values are written")->required();
  command->add_option("numbers", *numbers, "the parameter numbers (65535 is the commit request)")->required();
  command->callback([options, in, numbers] { throwUnlessSuccess(write(*options, *in, *numbers)); });
}

}  // namespace ostrin::cli
