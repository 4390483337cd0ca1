// ostrin-cli read and write: single parameters moved between the controller
// and the store (for write, the store as a data file leaves it), with the
// status log where the other controller commands put it (--log, --verbose).
// read prints "N=value" on stdout for each parameter it read, the value as a
// data file keeps it.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/ControllerSession.h"
#include "cli/UnsendableValues.h"
#include "cli/ParameterText.h"
#include "cli/Summary.h"
#include "editors/DataFile.h"
#include "link/SerialLink.h"
#include "protocol/ParameterIo.h"
#include "protocol/Session.h"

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

// What a command does with each number: the move itself, and the words of
// its closing line ("Read", "from").
struct Move {
  int (*move)(ParameterNumber, Exchange&);
  const char* done;
  const char* direction;
};

// Opens the port and moves each number under one controller session; the
// session closes the port at its end. Each move names on stderr a number it
// could not move.
int overPort(const ControllerOptions& options, const Numbers& numbers, const Move& move) {
  const ControllerSession session(options);
  if (session.Status() != ExitSuccess) return session.Status();
  if (CurrentSession().Link().EnsurePortOpen() != 0) {
    return Fail(ExitFileError, "cannot open port " + session.Port() + ": " + CurrentSession().Link().LastOpenError());
  }
  const Stopwatch stopwatch;
  int moved = 0;
  for (const int n : numbers) {
    if (move.move(n, session.Controller()) == 1) ++moved;
  }
  session.Terminal().PrintLine(std::string(move.done) + " " + Counted(moved, "parameter") + " " + move.direction + " " +
                               session.Port() + " in " + stopwatch.Elapsed());
  return moved == static_cast<int>(numbers.size()) ? ExitSuccess : ExitFailed;
}

int noAnswer(ParameterNumber n) {
  Fail(ExitFailed, "the controller gave no valid answer for parameter " + std::to_string(n));
  return 0;
}

// Reads the number and prints its value.
int readOne(ParameterNumber n, Exchange& controller) {
  if (ReadParameter(n, controller) != 1) return noAnswer(n);
  std::cout << n << '=' << ParameterDataFileText(n) << std::endl;
  return 1;
}

// An empty list never reaches here: the data file's check refuses it first.
int writeOne(ParameterNumber n, Exchange& controller) {
  return WriteParameter(n, controller) == 1 ? 1 : noAnswer(n);
}

int read(const ControllerOptions& options, const Numbers& numbers) {
  const int code = checkNumbers(numbers, false);
  return code != ExitSuccess ? code : overPort(options, numbers, {readOne, "Read", "from"});
}

int write(const ControllerOptions& options, const std::string& in, const Numbers& numbers) {
  const int code = checkNumbers(numbers, true);
  if (code != ExitSuccess) return code;
  if (const int fileCode = CheckConfigurationFile(in, "nothing was sent to the controller"); fileCode != ExitSuccess) {
    return fileCode;
  }
  // An empty list, which is never sent, is refused here with the values out of range.
  if (const int unsendable = RefuseUnsendableValues(in, numbers); unsendable != ExitSuccess) return unsendable;
  return overPort(options, numbers, {writeOne, "Wrote", "to"});
}

void throwUnlessSuccess(int code) {
  if (code != ExitSuccess) throw CLI::RuntimeError(code);
}

}  // namespace

void AddReadCommand(CLI::App& app) {
  auto* command = app.add_subcommand("read", "Read parameters from the controller and print \"N=value\" for each");
  auto options = std::make_shared<ControllerOptions>();
  auto numbers = std::make_shared<Numbers>();
  AddControllerOptions(*command, *options, false);
  command->add_option("numbers", *numbers, "the parameter numbers")->required()->type_name("N");
  command->callback([options, numbers] { throwUnlessSuccess(read(*options, *numbers)); });
}

void AddWriteCommand(CLI::App& app) {
  auto* command = app.add_subcommand("write", "Write parameters of a data file to the controller");
  auto options = std::make_shared<ControllerOptions>();
  auto in = std::make_shared<std::string>();
  auto numbers = std::make_shared<Numbers>();
  AddControllerOptions(*command, *options, false);
  command->add_option("--in", *in, "the data file whose values are written")->required()->type_name("FILE");
  command->add_option("numbers", *numbers, "the parameter numbers (65535 is the commit request)")
      ->required()
      ->type_name("N");
  command->callback([options, in, numbers] { throwUnlessSuccess(write(*options, *in, *numbers)); });
}

}  // namespace ostrin::cli
