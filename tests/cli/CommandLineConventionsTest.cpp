// How ostrin-cli answers what every command line is asked: its version, its
// help, and a mistyped command or option.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

namespace ostrin {
namespace {

// The version line must match exactly, while the top-level help only has to name each of the four
// commands somewhere; the sync help must state its dry-run exit rule and mention the OSTRIN_PORT
// variable.
TEST(CommandLineConventions, VersionAndHelpSucceed) {
  const ProgramStreams version = RunProgramApart("ostrin-cli", "--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "ostrin-cli 1.1.17\n");

  const ProgramStreams help = RunProgramApart("ostrin-cli", "--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* command : {"upload", "sync", "report", "read"}) EXPECT_NE(help.out.find(command), std::string::npos);

  const ProgramStreams syncHelp = RunProgramApart("ostrin-cli", "sync --help");
  EXPECT_EQ(syncHelp.exitCode, 0);
  EXPECT_NE(syncHelp.out.find("exit 1 when something would be written"), std::string::npos) << syncHelp.out;
  EXPECT_NE(syncHelp.out.find("OSTRIN_PORT"), std::string::npos) << syncHelp.out;
}

// Each case pairs an argument line with the one reason the program must give. A mistyped name
// close to a valid one gets a suggestion. A name with no close match, such as "frobnicate" or
// "--colour", points to the help of its level instead. The "--prot=p" case shows that an option
// given with "=" is checked by the name before the "=".
TEST(CommandLineConventions, AnUnknownCommandOrOptionIsNamedWithTheClosestValidOne) {
  const struct {
    const char* arguments;
    const char* reason;
  } cases[] = {
      {"uplaod --port p --out x.ini", "unknown command 'uplaod'; did you mean 'upload'?"},
      {"upload --prot p --out x.ini", "unknown option '--prot'; did you mean '--port'?"},
      {"sync --port p --in x.ini --dryrun", "unknown option '--dryrun'; did you mean '--dry-run'?"},
      {"diff --raww a.ini b.ini", "unknown option '--raww'; did you mean '--raw'?"},
      {"upload --out=x.ini --prot=p", "unknown option '--prot'; did you mean '--port'?"},
      {"--verison", "unknown option '--verison'; did you mean '--version'?"},
      {"frobnicate", "unknown command 'frobnicate'; see 'ostrin-cli --help'"},
      {"upload --port p --out x.ini --colour", "unknown option '--colour'; see 'ostrin-cli upload --help'"},
  };
  // Every case must exit with 2, leave stdout empty and put exactly one line on stderr, prefixed
  // with the program's name.
  for (const auto& c : cases) {
    const ProgramStreams result = RunProgramApart("ostrin-cli", c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.arguments;
    EXPECT_EQ(result.out, "") << c.arguments;
    EXPECT_EQ(result.err, std::string("ostrin-cli: ") + c.reason + "\n") << c.arguments;
  }
}

TEST(CommandLineConventions, ValuesAndWhatFollowsADoubleDashAreNotOptions) {
  // A negative number and anything after "--" are values: the parser, not the check, answers them.
  for (const char* arguments :
       {"read --port /nonexistent/port -- --not-an-option", "read --port /nonexistent/port -5"}) {
    // The exit code is left unchecked: the port does not exist, so only the absence of the
    // "unknown option" reason is tested.
    const ProgramStreams result = RunProgramApart("ostrin-cli", arguments);
    EXPECT_EQ(result.err.find("unknown option"), std::string::npos) << arguments << ": " << result.err;
  }
}

}  // namespace
}  // namespace ostrin
