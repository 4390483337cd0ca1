/*
 * Runs ostrin-cli's read and write commands against a simulated controller and checks what each
 * prints and the exit code it ends with. Each test starts its own SimulatedController, and
 * ostrin-cli is given the device that Port() names. A write takes its values from an ini file made
 * in the fixture's folder. RunProgramApart keeps stdout and stderr apart, so values and verbose
 * exchanges are checked separately, while RunProgram gives one output. In the first test the read
 * comes after the write and sees the values the write stored in the same simulator.
 */
#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/SimulatedController.h"
#include "support/TempFolder.h"

namespace ostrin {
namespace {

class ParameterCommandsTest : public ::testing::Test {
 protected:
  // A fresh folder for each test, holding the ini files that write takes through --in.
  TempFolder folder;
};

TEST_F(ParameterCommandsTest, WriteThenReadPrintsTheValuesAndWithVerboseTheExchanges) {
  SimulatedController sim("");
  // Stops the test when the simulator gave no port, since every command below needs one.
  ASSERT_FALSE(sim.Port().empty());
  const std::string port = Quoted(sim.Port());
  const std::string in = folder.Write("site.ini", "[Port 1]\r\nHang_Timer1=35\r\n");
  // Parameter 1019 takes Hang_Timer1 of [Port 1] and sends 35; 65535 has no key in the file and
  // goes out as 0, as the second expected exchange shows.
  const ProgramStreams written =
      RunProgramApart("ostrin-cli", "write --verbose --port " + port + " --in " + Quoted(in) + " 1019 65535");
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(written.out, "");
  // Comparing find() with 0 requires the verbose lines to open stderr; the elapsed time after "in
  // " varies, so the match stops there.
  EXPECT_EQ(written.err.find("Write Par1019:[Cmd:3,N:1019 V:35] Resp:[Cmd:103,N:1019 V:35] OK\n"
                             "Write Par65535:[Cmd:3,N:65535 V:0] Resp:[Cmd:103,N:65535 V:0] OK\n"
                             "Wrote 2 parameters to " + sim.Port() + " in "),
            0u)
      << written.err;

  const ProgramStreams read = RunProgramApart("ostrin-cli", "read --verbose --port " + port + " 1019 2");
  EXPECT_EQ(read.exitCode, 0) << read.err;
  // 1019 reads back the 35 the write above stored, and parameter 2 gives the simulator's own 10.
  EXPECT_EQ(read.out, "1019=35\n2=10\n");
  EXPECT_EQ(read.err.find("Read Par1019:[Cmd:2,N:1019 V:0] Resp:[Cmd:102,N:1019 V:35] OK\n"
                          "Read Par2:[Cmd:2,N:2 V:0] Resp:[Cmd:102,N:2 V:10] OK\n"
                          "Read 2 parameters from " + sim.Port() + " in "),
            0u)
      << read.err;

  // Without --verbose only the value reaches stdout, and stderr holds no exchange.
  const ProgramStreams quiet = RunProgramApart("ostrin-cli", "read --port " + port + " 1019");
  EXPECT_EQ(quiet.out, "1019=35\n");
  EXPECT_EQ(quiet.err.find("Read Par"), std::string::npos) << quiet.err;
}

TEST_F(ParameterCommandsTest, ReadPrintsListsTextsAndRecordsAsTheDataFileKeepsThem) {
  SimulatedController sim("");
  const ProgramStreams read =
      RunProgramApart("ostrin-cli", "read --port " + Quoted(sim.Port()) + " 1022 1049 1055 180 229 187 283");
  EXPECT_EQ(read.exitCode, 0) << read.err;
  // Each value prints in the form the data file keeps it, from the simulator's starting contents.
  EXPECT_EQ(read.out,
            "1022=After COS\n"                   // a list's entry
            "1049=235 38 44 48 49 47 38 43\n"     // a voice ID's codes
            "1055=63 73 81 72 43 62\n"            // a CW ID's codes
            "180=A\n"                            // a code text
            "229=NONE STORED; NONE; 123\n"       // a macro's steps, code and ports
            "187=1; 2\n"                         // the two pins of one parameter
            "283=NONE STORED\n");                // a message macro
}

TEST_F(ParameterCommandsTest, AFailedExchangeExitsWithOne) {
  // With --nak-rate 1 the read of parameter 16 gets no valid answer, so the command stops with
  // exit code 1 and prints nothing on stdout.
  SimulatedController sim("--nak-rate 1");
  const ProgramStreams result = RunProgramApart("ostrin-cli", "read --verbose --port " + Quoted(sim.Port()) + " 16");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.find("Read Par16:[Cmd:2,N:16 V:0] No Response\n"
                            "ostrin-cli: the controller gave no valid answer for parameter 16\n"),
            0u)
      << result.err;
}

TEST_F(ParameterCommandsTest, UsageAndFileErrorsExitWithTwoBeforeAnythingIsSent) {
  SimulatedController sim("");
  const std::string port = Quoted(sim.Port());
  const std::string empty = folder.Write("empty.ini", "");
  // Each case is refused with exit code 2 before any exchange: parameters 500 and 65535 for read,
  // a port path that does not exist, a missing or empty --in file, and no --port at all.
  const struct {
    std::string arguments;
    std::string reasonPart;
  } cases[] = {
      {"read --port " + port + " 500", "500"},
      {"read --port " + port + " 65535", "65535"},
      {"read --port " + Quoted(folder.Path("no-port")) + " 16", "no-port"},
      {"write --port " + port + " --in " + Quoted(folder.Path("missing.ini")) + " 16", "missing.ini"},
      {"write --port " + port + " --in " + Quoted(empty) + " 374", "374"},
      {"read 16", "--port"},
  };
  for (const auto& c : cases) {
    // The output must name the offending argument and must hold no "Par" exchange text.
    const ProgramResult result = RunProgram("ostrin-cli", c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.arguments;
    EXPECT_NE(result.output.find(c.reasonPart), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("Par"), std::string::npos) << result.output;
  }
}

TEST_F(ParameterCommandsTest, AnEmptyListIsNotSentAndFails) {
  SimulatedController sim("");
  // Initial_Voice_ID1 is present but empty, so parameter 1049 has no codes to send and the write
  // fails with exit code 1 before any exchange.
  const std::string in = folder.Write("site.ini", "[Port 1]\r\nInitial_Voice_ID1=\r\n");
  const ProgramResult result =
      RunProgram("ostrin-cli", "write --port " + Quoted(sim.Port()) + " --in " + Quoted(in) + " 1049");
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("1049"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("Write Par"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace ostrin
