// ostrin-cli: the command-line front end over the core.
#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "cli/ArgumentCheck.h"
#include "cli/CliSupport.h"
#include "cli/ControllerCommands.h"
#include "cli/ProgramArguments.h"
#include "protocol/Session.h"

namespace {

// Puts the commands added since the last group into the group of that title.
void groupCommands(CLI::App& app, const std::string& title) {
  for (CLI::App* command : app.get_subcommands([](CLI::App* c) { return c->get_group() == "Subcommands"; })) {
    command->group(title);
  }
}

}  // namespace

int main(int nativeCount, char** nativeValues) {
  ostrin::cli::ProgramArguments arguments(nativeCount, nativeValues);
  const int argc = arguments.Count();
  char** argv = arguments.Values();
  ostrin::Session session;
  const ostrin::CurrentSessionScope current(session);
  CLI::App app{"Ostrin configuration tool, command line", "ostrin-cli"};
  app.set_version_flag("--version", std::string("ostrin-cli ") + OSTRIN_VERSION);
  app.require_subcommand(1);
  app.get_formatter()->label("SUBCOMMAND", "COMMAND");
  ostrin::cli::AddResaveCommand(app);
  ostrin::cli::AddDiffCommand(app);
  ostrin::cli::AddReportCommand(app);
  groupCommands(app, "Data file commands");
  ostrin::cli::AddReadCommand(app);
  ostrin::cli::AddWriteCommand(app);
  ostrin::cli::AddControllerCommands(app);
  groupCommands(app, "Controller commands");
  // After the commands, which would otherwise repeat it under their own help.
  app.footer("Run 'ostrin-cli COMMAND --help' for the options of a command. Exit status: 0 success, 1 the operation "
             "failed or found a difference, 2 a usage or file error.");
  if (const std::optional<std::string> reason = ostrin::cli::UnknownArgument(app, argc, argv)) {
    return ostrin::cli::Fail(ostrin::cli::ExitFileError, *reason);
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::RuntimeError& e) {
    return ostrin::cli::FinalExitCode(e.get_exit_code());
  } catch (const CLI::ParseError& e) {
    // Help and --version print their text and succeed; every other parse error is a usage error.
    return app.exit(e) == 0 ? ostrin::cli::ExitSuccess : ostrin::cli::ExitFileError;
  }
  return ostrin::cli::FinalExitCode(ostrin::cli::ExitSuccess);
}
