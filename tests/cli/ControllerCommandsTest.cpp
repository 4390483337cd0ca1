// The controller commands of ostrin-cli against the simulated controller.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datafile/FileIo.h"
#include "protocol/CommsWorker.h"
#include "protocol/ParameterIo.h"
#include "support/RunProgram.h"
#include "support/SimulatedController.h"
#include "support/SiteFile.h"
#include "support/TempFolder.h"
#include "support/TraceBursts.h"

namespace ostrin {
namespace {

// One run of the program: exit code, stdout and stderr. The exit code stays -1 when popen fails or
// the process did not exit normally.
struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Each test gets a fresh temporary folder holding the site file written in SetUp, a dump path the
// simulator writes its memory to, and a status-log path. StartSim may be called again within a
// test to run another simulator.
class ControllerCommandsTest : public ::testing::Test {
 protected:
  // The returned keys are the expected controller contents in the comparisons that follow a
  // download or sync of the site.
  void SetUp() override { siteKeys = test::WriteSiteFile(site); }

  // The arguments are split at blanks (the test's paths have none).
  void StartSim(const std::string& arguments) {
    sim = std::make_unique<SimulatedController>(arguments);
    // An empty port name means the simulator did not come up, so the test stops here, naming the
    // arguments it was given.
    ASSERT_FALSE(sim->Port().empty()) << "ostrin-sim " << arguments;
  }

  // Runs "ostrin-cli <command> --port <sim> <arguments>" with the given input.
  CliResult Cli(const std::string& command, const std::string& arguments, const std::string& input = "") {
    // Input always comes from a file. A command that asks questions therefore reads the given
    // answers, and an empty input gives it end of file at once.
    const std::string in = folder.Write("stdin.txt", input);
    const std::string err = folder.Path("stderr.txt");
    // With no simulator the port is /nonexistent/port, so the command fails to open it; the
    // version test uses this after sim.reset().
    const std::string line = std::string(OSTRIN_BIN_DIR) + "/ostrin-cli " + command + " --port " +
                             Quoted(sim ? sim->Port() : "/nonexistent/port") + " " + arguments + " < " +
                             Quoted(in) + " 2> " + Quoted(err);
    CliResult result;
    // popen runs the line under the shell, so the redirections of stdin and stderr apply; only
    // stdout comes back through the pipe.
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status. A run ended by a signal reports -1 instead of an exit code.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose has waited for the process, so stderr is complete; a missing file
    // reads as empty.
    result.err = ReadWholeFile(err).value_or("");
    return result;
  }

  // A log that was never created reads as "", so comparing Log() with "" shows that no exchange
  // was logged.
  std::string Log() const { return ReadWholeFile(log).value_or(""); }
  std::string LogOption() const { return "--log " + Quoted(log); }

  // The simulator writes its memory to the dump path on Stop, so the keys returned are what the
  // controller held at the end of the test.
  test::SavedKeys StopAndDump() {
    EXPECT_EQ(sim->Stop(), 0);
    return test::FileKeys(dump);
  }

  TempFolder folder;
  // These paths are built from folder, which is declared above them and so constructed first;
  // moving folder below them would build them from an unconstructed object.
  const std::string site = folder.Path("site.ini");
  const std::string dump = folder.Path("dump.ini");
  const std::string log = folder.Path("status.log");
  test::SavedKeys siteKeys;
  // Null until StartSim. The version test resets it to reach the fallback port of Cli.
  std::unique_ptr<SimulatedController> sim;
};

// The search restarts one past each hit, so overlapping occurrences count: "aaa" holds "aa" twice.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The numbers of the "Write ParN:" lines of a log that end in OK (or in anything, with all).
std::set<ParameterNumber> Written(const std::string& log, bool all = false) {
  std::set<ParameterNumber> numbers;
  std::istringstream lines(log);
  // regex_match must match the whole line, which is why the pattern ends in .*.
  const std::regex write(R"(^Write Par(\d+):.*)");
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    // The log ends its lines with \r\n; getline leaves the \r, which would otherwise stay at the
    // end of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!std::regex_match(line, match, write)) continue;
    // Without all, a write counts only when its line holds " OK"; with all, failed writes count
    // too.
    if (all || line.find(" OK") != std::string::npos) numbers.insert(std::stoi(match[1]));
  }
  return numbers;
}

// The numbers whose write messages differ between two data files.
std::set<ParameterNumber> DifferingParameters(const std::string& a, const std::string& b) {
  // Files are compared through the bytes of the write message each would send for a parameter, so
  // they differ only where the controller would receive different data. The configuration is
  // loaded from a, every message of TransferOrder is kept, then b is loaded and each message is
  // built again. A number whose message cannot be built gives an empty vector on both sides and so
  // never differs.
  std::map<ParameterNumber, std::vector<std::uint8_t>> messages;
  auto messageOf = [](ParameterNumber n) {
    Message m;
    if (!BuildWriteMessage(n, m)) return std::vector<std::uint8_t>{};
    return std::vector<std::uint8_t>(m.data(), m.data() + m.length);
  };
  // Called only to load a into the values BuildWriteMessage reads; the returned keys are not used.
  test::FileKeys(a);
  for (const ParameterNumber n : TransferOrder()) messages[n] = messageOf(n);
  test::FileKeys(b);
  std::set<ParameterNumber> differing;
  for (const ParameterNumber n : TransferOrder()) {
    if (messages[n] != messageOf(n)) differing.insert(n);
  }
  return differing;
}

// A null sim means no simulator, so the fallback port fails to open and the exit code is 1. The
// default simulator reports 1.1.17; with --firmware 1.2.0 it reports that instead, and version
// prints it without refusing. An empty errPart is found in any stderr.
TEST_F(ControllerCommandsTest, VersionPrintsTheFirmwareOrItsFailure) {
  const struct {
    const char* sim;
    int exitCode;
    std::string out;
    std::string errPart;
  } cases[] = {
      {"", 0, "Ostrin Firmware Version: 1.1.17\n", "Version Query: Resp:[Cmd:101,v:1.1.17] OK\n"},
      {"--firmware 1.2.0", 0, "Ostrin Firmware Version: 1.2.0\n", ""},
      {nullptr, 1, "", "Version Query: COM Port Open  failed.\nCannot open "},
  };
  for (const auto& c : cases) {
    if (c.sim) {
      StartSim(c.sim);
    } else {
      sim.reset();
    }
    // --verbose sends the exchanges to stderr, which the first and third cases match part of.
    const CliResult result = Cli("version", "--verbose");
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_NE(result.err.find(c.errPart), std::string::npos) << result.err;
  }
}

TEST_F(ControllerCommandsTest, UploadSavesTheControllersConfigurationAndSaysSoInOneLine) {
  // The simulator starts holding the site, so the uploaded file must hold the same keys.
  StartSim("--load " + site);
  const std::string out = folder.Path("upload.ini");
  const CliResult result = Cli("upload", "--out " + Quoted(out) + " " + LogOption());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(test::Differences(test::FileKeys(out), siteKeys), "");
  const std::string text = Log();
  // The log uses \r\n line ends, starts with the version query and then reads parameter 0.
  EXPECT_EQ(text.find("Version Query: Resp:[Cmd:101,v:1.1.17] OK\r\nRead Par0:[Cmd:2,N:0 V:0] Resp:[Cmd:102,N:0 "), 0u);
  // One OK line for the version query plus one for each transferred parameter.
  EXPECT_EQ(Count(text, " OK\r\n"), 1 + TransferCount);
  // The parameters are saved: no warning that they would be lost, no exchanges, one closing line.
  EXPECT_TRUE(std::regex_match(result.err, std::regex("Read 646 parameters from " + sim->Port() +
                                                      R"( in \d+\.\d s; saved .*upload\.ini\n)")))
      << result.err;

  // Without --log, --verbose puts each exchange on stderr with plain \n line ends, and the closing
  // line follows them.
  const CliResult verbose = Cli("upload", "--verbose --out " + Quoted(out));
  ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
  EXPECT_EQ(Count(verbose.err, "\n"), 1 + TransferCount + 1) << "the exchanges and the closing line";
  EXPECT_EQ(verbose.err.find("Version Query: Resp:[Cmd:101,v:1.1.17] OK\nRead Par0:"), 0u) << verbose.err;
}

TEST_F(ControllerCommandsTest, AnUploadThatCannotBeSavedWarnsThatTheParametersAreLost) {
  StartSim("");
  // folder.Path("") names the folder itself, so saving fails; the upload exits with 2 and warns
  // that what it read is lost.
  const CliResult result = Cli("upload", "--out " + Quoted(folder.Path("")));  // a folder, not a file
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("WARNING:\nYou have just read in all the Ostrin Parameters.\n"), std::string::npos)
      << result.err;
}

TEST_F(ControllerCommandsTest, WhatWasUploadedSyncsWithoutAWrite) {
  StartSim("");  // the factory's blank pre-access code reads back from a data file as no code
  const std::string out = folder.Path("upload.ini");
  // The simulator started without --load holds the factory configuration, so that is what the file
  // holds.
  ASSERT_EQ(Cli("upload", "--out " + Quoted(out)).exitCode, 0);
  const CliResult synced = Cli("sync", "--in " + Quoted(out) + " " + LogOption());
  EXPECT_EQ(synced.exitCode, 0) << synced.err;
  EXPECT_EQ(synced.out, "");
  // The summary on stderr counts the differing parameters; none differ and no write is logged.
  EXPECT_NE(synced.err.find("0 parameters differ"), std::string::npos) << synced.err;
  EXPECT_EQ(Count(Log(), "Write Par"), 0);
  // verify and a dry-run sync both exit 0 when nothing differs; a dry run exits 1 when something
  // would be written, as the sync test below checks.
  EXPECT_EQ(Cli("verify", "--in " + Quoted(out)).exitCode, 0);
  EXPECT_EQ(Cli("sync", "--dry-run --in " + Quoted(out)).exitCode, 0) << "nothing would be written";
}

TEST_F(ControllerCommandsTest, TheGateRefusesAnotherFirmwareUnlessIgnored) {
  // The simulator reports firmware 1.2.0, which the gate refuses against the expected 1.1.17.
  StartSim("--firmware 1.2.0 --load " + site);
  const std::string out = folder.Path("upload.ini");
  const CliResult refused = Cli("upload", "--out " + Quoted(out));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("ERROR:\nOstrin Firmware Version: 1.2.0\nDoes not match Expected: 1.1.17!\nABORTING\n"),
            std::string::npos)
      << refused.err;
  // A refused upload creates no output file.
  EXPECT_FALSE(std::filesystem::exists(out));

  // --ignore-version skips the version query altogether, so the log holds no "Version Query" line.
  const CliResult ignored = Cli("upload", "--ignore-version --out " + Quoted(out) + " " + LogOption());
  EXPECT_EQ(ignored.exitCode, 0) << ignored.err;
  EXPECT_EQ(Log().find("Version Query"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(out));
}

TEST_F(ControllerCommandsTest, AFailedUploadSavesNothing) {
  // With --drop-rate 1 the very first read gets no response, and the upload stops there.
  StartSim("--drop-rate 1");
  const std::string out = folder.Path("upload.ini");
  const CliResult result = Cli("upload", "--ignore-version --out " + Quoted(out) + " " + LogOption());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("Parameter Upload has failed\n"), std::string::npos) << result.err;
  // The log holds that single failed read and nothing after it.
  EXPECT_EQ(Log(), "Read Par0:[Cmd:2,N:0 V:0] No Response\r\n");
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(ControllerCommandsTest, DownloadWritesTheFileAfterItsBackup) {
  // No --load, so the controller starts with the factory configuration, which the backup must then
  // hold.
  StartSim("--dump " + dump);
  const std::string backups = folder.Path("backups");
  const CliResult result = Cli("download", "--in " + Quoted(site) + " --backup " + Quoted(backups));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // After the download the controller holds exactly the site's keys.
  EXPECT_EQ(test::Differences(StopAndDump(), siteKeys), "");

  std::vector<std::filesystem::path> saved;
  for (const auto& entry : std::filesystem::directory_iterator(backups)) saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u);
  // The backup is named by the local date and time to the second, with no number while that name
  // is free.
  EXPECT_TRUE(std::regex_match(saved[0].filename().string(), std::regex(R"(ostrin-backup-\d{8}-\d{6}\.ini)")));
  // A file that does not exist loads as the factory configuration, which the simulator held before
  // the download.
  const test::SavedKeys factory = test::FileKeys(folder.Path("no-such.ini"));
  EXPECT_EQ(test::Differences(test::FileKeys(saved[0].string()), factory), "");
}

// Each case is a file or usage error: a missing input, an output or log in a folder that does not
// exist, a missing --in, or an unknown option. Every one must exit with 2 and give a reason.
TEST_F(ControllerCommandsTest, FileAndUsageErrorsExitWithTwoBeforeAnythingIsSent) {
  StartSim("");
  const std::string missing = Quoted(folder.Path("missing.ini"));
  const struct {
    const char* command;
    std::string arguments;
  } cases[] = {
      {"download", "--in " + missing},
      {"sync", "--in " + missing},
      {"verify", "--in " + missing},
      {"upload", "--out " + Quoted(folder.Path("no/such/folder.ini"))},
      {"download", ""},
      {"commit", "--no-such-option"},
      {"version", "--log " + Quoted(folder.Path("no/such/folder.log"))},
  };
  for (const auto& c : cases) {
    // Each run also names a trace, so the final check can show that no byte was sent in any case.
    const CliResult result = Cli(c.command, c.arguments + " --trace " + Quoted(folder.Path("trace.txt")));
    EXPECT_EQ(result.exitCode, 2) << c.command << " " << c.arguments << ": " << result.err;
    EXPECT_FALSE(result.err.empty());
  }
  // "->" marks sent bytes in a trace, as the trace test below shows.
  EXPECT_EQ(ReadWholeFile(folder.Path("trace.txt")).value_or("").find("->"), std::string::npos);
}

TEST_F(ControllerCommandsTest, AFileWithoutConfigurationIsRefusedBeforeAnyExchange) {
  StartSim("--dump " + dump);
  // Four files without a configuration: empty, plain text, binary, and an INI file of another
  // section. The binary one is built with an explicit length of 17 so that its embedded zero bytes
  // are kept.
  const std::string files[] = {
      folder.Write("empty.ini", ""),
      folder.Write("notes.txt", "Site visit 3 May: replaced the fan.\nHang time=35\n"),
      folder.Write("photo.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0\n[\x01]\r\n", 17)),
      folder.Write("other.ini", "[Site]\r\nName=Hill\r\n"),
  };
  const std::string trace = folder.Path("trace.txt");
  for (const std::string& file : files) {
    for (const char* command : {"download", "sync", "verify", "write"}) {
      // write needs at least one parameter number, so 16 is given.
      const std::string numbers = std::string(command) == "write" ? " 16" : "";
      const CliResult result =
          Cli(command, "--in " + Quoted(file) + numbers + " " + LogOption() + " --trace " + Quoted(trace));
      EXPECT_EQ(result.exitCode, 1) << command << " " << file;
      // The refusal is the whole of stderr: a single line naming the file.
      EXPECT_EQ(result.err, "ostrin-cli: \"" + file +
                                "\" holds no Ostrin configuration, so nothing was sent to the controller; give a data "
                                "file saved by this tool\n")
          << command;
      // The log stays empty, so nothing was exchanged, not even the version query.
      EXPECT_EQ(Log(), "") << command << " " << file;
    }
  }
  EXPECT_EQ(ReadWholeFile(trace).value_or("").find("->"), std::string::npos);
  // factory.ini does not exist and so loads as the factory configuration; the controller's memory
  // must be unchanged after all sixteen refused runs.
  EXPECT_EQ(test::Differences(StopAndDump(), test::FileKeys(folder.Path("factory.ini"))), "");
}

// Fills the backups folder with one file for each second from one before now up to 59 after now:
// 61 names. Whatever second a run falls in, its plain timestamped name is taken, so each run must
// add a numbered name and leave the earlier files as they were.
TEST_F(ControllerCommandsTest, ABackupNeverReplacesAnEarlierOne) {
  StartSim("");
  const std::string backups = folder.Path("backups");
  std::filesystem::create_directories(backups);
  // Earlier backups under every name of the coming minute: each run takes a numbered name.
  std::set<std::string> earlier;
  for (std::time_t t = std::time(nullptr) - 1, end = t + 61; t < end; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char name[64];
    // The same name format the tool uses for its backups, taken here in local time.
    std::strftime(name, sizeof name, "ostrin-backup-%Y%m%d-%H%M%S.ini", &local);
    folder.Write("backups/" + std::string(name), "an earlier backup");
    earlier.insert(name);
  }
  // Three downloads of the same site, each making one backup first.
  for (int run = 0; run < 3; ++run) {
    const CliResult result = Cli("download", "--in " + Quoted(site) + " --backup " + Quoted(backups));
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }
  std::vector<std::string> taken;  // in the order of the runs: the names sort by time, then by number
  for (const auto& entry : std::filesystem::directory_iterator(backups)) {
    const std::string name = entry.path().filename().string();
    if (earlier.count(name)) {
      // An earlier backup must keep its content, so no run overwrote it.
      EXPECT_EQ(ReadWholeFile(entry.path().string()).value_or(""), "an earlier backup") << name;
      continue;
    }
    // Every new backup carries a number after its timestamp.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(ostrin-backup-\d{8}-\d{6}-\d+\.ini)"))) << name;
    taken.push_back(entry.path().string());
  }
  // Sorting puts the names in the order of the runs, as the comment above the loop explains.
  std::sort(taken.begin(), taken.end());
  ASSERT_EQ(taken.size(), 3u);
  // Each backup holds what the controller held before its run.
  EXPECT_EQ(test::Differences(test::FileKeys(taken[0]), test::FileKeys(folder.Path("no-such.ini"))), "");
  // The first run wrote the site into the controller, so the second and third backups both hold
  // the site.
  EXPECT_EQ(test::Differences(test::FileKeys(taken[1]), siteKeys), "");
  EXPECT_EQ(test::Differences(test::FileKeys(taken[2]), siteKeys), "");
}

TEST_F(ControllerCommandsTest, ALogOrTraceThatCannotBeWrittenFailsTheCommand) {
  // Every write to /dev/full fails with "No space left on device".
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  StartSim("");
  const std::string out = folder.Path("upload.ini");
  const std::string missing = Quoted(folder.Path("no/such/folder/file.txt"));
  const struct {
    std::string command;
    std::string arguments;
    int exitCode;
    std::string errPart;
    // Only upload leaves a file showing whether the exchange ran, so sent is checked for upload
    // cases alone.
    bool sent;  // the controller's exchange ran
  } cases[] = {
      {"upload", "--out " + Quoted(out) + " --log /dev/full", 1,
       "ostrin-cli: the status log \"/dev/full\" is incomplete: No space left on device", true},
      {"download", "--in " + Quoted(site) + " --log /dev/full", 1,
       "ostrin-cli: the status log \"/dev/full\" is incomplete: No space left on device", true},
      {"upload", "--out " + Quoted(out) + " --log " + missing, 2, "cannot write the log file", false},
      {"download", "--in " + Quoted(site) + " --log " + missing, 2, "cannot write the log file", false},
      {"upload", "--out " + Quoted(out) + " --trace /dev/full", 2,
       "cannot write the trace file \"/dev/full\": No space left on device", false},
      {"download", "--in " + Quoted(site) + " --trace " + missing, 2, "cannot write the trace file", false},
  };
  for (const auto& c : cases) {
    // Removed before each case, so its existence afterwards shows what that case's run did.
    std::filesystem::remove(out);
    const CliResult result = Cli(c.command, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.command << " " << c.arguments << ": " << result.err;
    EXPECT_NE(result.err.find(c.errPart), std::string::npos) << result.err;
    if (c.command == "upload") {
      EXPECT_EQ(std::filesystem::exists(out), c.sent) << c.arguments;
    }
  }
}

TEST_F(ControllerCommandsTest, SyncWritesOnlyTheDifferencesAndDryRunNothing) {
  StartSim("--load " + site + " --dump " + dump);
  // Loads the site so the three changes below are made on top of it before it is saved as
  // changed.ini.
  test::FileKeys(site);
  SetValue(16, 999);
  SetValue(3023, 120);
  SetLogicAlarm(371, 1, 5, 6);
  const std::string changed = folder.Path("changed.ini");
  SaveDataFile(changed, nullptr);

  const CliResult dryRun = Cli("sync", "--dry-run --in " + Quoted(changed) + " " + LogOption());
  // A dry run exits with 1 when something would be written, and it writes nothing.
  ASSERT_EQ(dryRun.exitCode, 1) << "something would be written: " << dryRun.err;
  EXPECT_EQ(Count(dryRun.out, "\n"), 5) << dryRun.out;  // one timer, the three fields of the alarm
  EXPECT_NE(dryRun.out.find("[Port 3] Timeout_Timer: 300 -> 120\n"), std::string::npos) << dryRun.out;
  // Three parameters differ, though five lines are printed, because the alarm counts once while it
  // has three fields.
  EXPECT_NE(dryRun.err.find("3 parameters differ"), std::string::npos) << dryRun.err;
  EXPECT_EQ(Count(Log(), "Write Par"), 0);

  const CliResult verifyBefore = Cli("verify", "--in " + Quoted(changed));
  EXPECT_EQ(verifyBefore.exitCode, 1);
  // verify prints the same difference lines as the dry run, and its exit code of 1 says they
  // differ.
  EXPECT_EQ(verifyBefore.out, dryRun.out);

  const CliResult synced = Cli("sync", "--in " + Quoted(changed) + " " + LogOption());
  ASSERT_EQ(synced.exitCode, 0) << synced.err;
  // Exactly the three changed parameters are written, with all, so a failed write would show up as
  // well.
  EXPECT_EQ(Written(Log(), true), (std::set<ParameterNumber>{16, 3023, 371}));
  EXPECT_EQ(Cli("verify", "--in " + Quoted(changed)).exitCode, 0);
  EXPECT_EQ(test::Differences(StopAndDump(), test::FileKeys(changed)), "");
}

TEST_F(ControllerCommandsTest, SyncAfterAFailedDownloadWritesExactlyWhatIsMissing) {
  // Refused frames, seeded so that the download gives up part of the way through.
  StartSim("--nak-rate 0.6 --seed 7 --dump " + dump);
  const CliResult failed = Cli("download", "--ignore-version --in " + Quoted(site) + " " + LogOption());
  ASSERT_EQ(failed.exitCode, 1) << "pick another seed: the download went through";
  EXPECT_NE(failed.err.find("Parameter Download has failed\n"), std::string::npos);
  // Only the writes that ended in OK, that is, what the failed download did get into the
  // controller.
  const std::set<ParameterNumber> downloaded = Written(Log());
  ASSERT_EQ(sim->Stop(), 0);
  // Comparing the dumped memory with the site gives the parameters the controller still lacks.
  const std::set<ParameterNumber> missing = DifferingParameters(dump, site);
  ASSERT_FALSE(missing.empty());

  // The new simulator starts with the memory the failed download left and dumps its memory again
  // when stopped.
  StartSim("--load " + dump + " --dump " + dump);
  const CliResult synced = Cli("sync", "--in " + Quoted(site) + " " + LogOption());
  ASSERT_EQ(synced.exitCode, 0) << synced.err;
  const std::set<ParameterNumber> written = Written(Log(), true);
  EXPECT_EQ(written, missing);
  // A parameter already written by the download matches the site and so must not be written again.
  for (const ParameterNumber n : written) EXPECT_EQ(downloaded.count(n), 0u) << n;
  EXPECT_EQ(test::Differences(StopAndDump(), siteKeys), "");
}

// The site with values the controller cannot hold: sent, they would arrive cut.
std::string WriteUnsendableSite(const TempFolder& folder, const std::string& name, std::int32_t timeoutTimer,
                                std::int32_t firstMacroStep) {
  // The path is never written, so this starts from the configuration a missing file loads, not
  // from the site.
  test::LoadSiteConfiguration(folder.Path(name + ".missing"));
  SetValue(1023, timeoutTimer);
  // Only the first two steps of macro 197 are set; its other steps keep what the load gave.
  MacroRecord macro = GetMacro(197);
  macro.steps[0] = firstMacroStep;
  macro.steps[1] = 37;
  SetMacro(197, macro);
  const std::string path = folder.Path(name);
  SaveDataFile(path, nullptr);
  return path;
}

TEST_F(ControllerCommandsTest, AValueTheControllerCannotHoldIsRefusedBeforeAnythingIsSent) {
  // 99999 does not fit in 0..65535, while 37 is in range, so only parameter 1023 is refused.
  const std::string file = Quoted(WriteUnsendableSite(folder, "unsendable.ini", 99999, 37));
  StartSim("--load " + site + " --dump " + dump);
  const std::string trace = folder.Path("trace.txt");
  const std::string refusal =
      "[Port 1] Timeout_Timer=99999 is outside 0..65535\n"
      "ostrin-cli: nothing was sent: the controller cannot hold 1 value of unsendable.ini (parameter 1023)\n";
  const struct {
    const char* command;
    std::string arguments;
  } cases[] = {
      {"download", "--in " + file},
      {"download", "--in " + file + " --backup " + Quoted(folder.Path("backups"))},
      {"sync", "--in " + file},
      {"sync", "--dry-run --in " + file},
      {"write", "--in " + file + " 16 1023"},
  };
  // Every command checks the values before any exchange: no output, no log, no sent bytes in the
  // trace.
  for (const auto& c : cases) {
    const CliResult result = Cli(c.command, c.arguments + " " + LogOption() + " --trace " + Quoted(trace));
    EXPECT_EQ(result.exitCode, 1) << c.command << " " << c.arguments;
    EXPECT_EQ(result.err, refusal) << c.command << " " << c.arguments;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(Log(), "") << c.command;
    EXPECT_EQ(ReadWholeFile(trace).value_or("").find("->"), std::string::npos) << c.command;
  }
  // The download with --backup refused before even creating the backups folder.
  EXPECT_FALSE(std::filesystem::exists(folder.Path("backups")));
  EXPECT_EQ(test::Differences(StopAndDump(), siteKeys), "");
}

TEST_F(ControllerCommandsTest, WriteChecksOnlyTheNumbersItWrites) {
  const std::string file = Quoted(WriteUnsendableSite(folder, "unsendable.ini", 99999, 37));
  StartSim("--load " + site + " --dump " + dump);
  // The numbers given are 16 and 2023, not 1023, so the value that cannot be held is not checked
  // and the write succeeds.
  const CliResult result = Cli("write", "--in " + file + " 16 2023");
  EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(ControllerCommandsTest, VerifyCountsAValueTheControllerCannotHoldAsADifference) {
  const std::string expected =
      "[Macros] Macro5 step 1=9000 is outside 0..8191\n[Port 1] Timeout_Timer=99999 is outside 0..65535\n";
  // The controller holds the site, then what a download that cut the values silently left in it.
  const std::string cut = WriteUnsendableSite(folder, "cut.ini", 99999 & 0xFFFF, 9000 & 0x1FFF);
  const std::string file = Quoted(WriteUnsendableSite(folder, "unsendable.ini", 99999, 9000));
  // Whether the controller holds the site or the cut values, verify reports both out-of-range
  // values as differences and exits with 1, so cut values are never taken as equal to the file's.
  for (const std::string& memory : {site, cut}) {
    StartSim("--load " + memory);
    const CliResult result = Cli("verify", "--in " + file);
    EXPECT_EQ(result.exitCode, 1) << memory << ": " << result.err;
    EXPECT_EQ(result.out, expected) << memory;
    // The exit code of Stop is not checked here; the next StartSim runs a fresh simulator.
    sim->Stop();
  }
}

// Each log must match its regex as a whole. An empty regex matches only an empty log, so the
// cancelled default, answered "y" then "n", and the one given no input both send nothing and exit
// with 1.
TEST_F(ControllerCommandsTest, CommitAndTheMaintenanceCommandsLogTheirExchanges) {
  StartSim("");
  const struct {
    const char* command;
    std::string input;
    int exitCode;
    std::regex log;
  } cases[] = {
      {"commit", "", 0,
       std::regex(R"(Version Query: Resp:\[Cmd:101,v:1\.1\.17\] OK\r\n)"
                  R"(Write Par65535:\[Cmd:3,N:65535 V:0\] Resp:\[Cmd:103,N:65535 V:0\] OK\r\n)")},
      {"restart", "", 0, std::regex(R"(Reset FW:\[Cmd:4\] Resp:\[Cmd:104\] OK\r\n)")},
      {"set-clock", "", 0, std::regex(R"(Set Clock: Resp:\[Cmd:105[^\]]*\] OK\r\nSet Date: Resp:\[Cmd:107[^\]]*\] OK\r\n)")},
      {"default", "y\nn\n", 1, std::regex("")},
      {"default", "", 1, std::regex("")},
      {"default", "y\ny\n", 0, std::regex(R"(Default All:\[Cmd:27\] Resp:\[Cmd:127\] OK\r\n)")},
      {"erase --yes", "", 0, std::regex(R"(Erase All:\[Cmd:28\] Resp:\[Cmd:128\] OK\r\n)")},
  };
  for (const auto& c : cases) {
    // The input answers the confirmation questions; erase is given --yes on its command line
    // instead.
    const CliResult result = Cli(c.command, LogOption(), c.input);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.command << ": " << result.err;
    EXPECT_TRUE(std::regex_match(Log(), c.log)) << c.command << ": " << Log();
  }
}

TEST_F(ControllerCommandsTest, DefaultAsksBothQuestionsOnTheTerminal) {
  StartSim("");
  // The first question is answered yes and the second no. The answers come from a file and are not
  // echoed, so each "OK? [y/N]" prompt runs straight into the next text on stderr.
  const CliResult result = Cli("default", "", "y\nn\n");
  EXPECT_EQ(result.err,
            "DEFAULT All Parameters:\nRESET ALL Configuration Parameters to Defaults in the Ostrin.\nAre you Sure?\n"
            "OK? [y/N] ERASE All Parameters:\nPress OK.\nThe 3 Yellow CTCSS LEDs will flash while the write is in "
            "progress.\nWait for the three GREEN COS LEDS to start flashing.\nOnce they have stopped flashing, reset "
            "the Ostrin.\nOK? [y/N] ostrin-cli: cancelled: nothing was sent\n");
}

TEST_F(ControllerCommandsTest, VerifyPrintsTheDifferencesInTheDialogsWordsOrRaw) {
  // A simulator without --load holds the factory configuration, so verify against the site finds
  // differences and exits with 1.
  StartSim("");  // the factory's configuration against the site's
  const struct {
    const char* form;
    std::vector<std::string> lines;
  } cases[] = {
      {"",
       {"[Port 2] Pending_Voice_ID1: SILENCE(PAUSE) P O S T R I N -> 30 40 50\n",
        "[Macros] Macro8: NONE STORED -> 37 Port 1 Repeat ON; 116 Say Time\n", "[Macros] DTMF8: NONE -> 123#\n",
        "[Logic Alarm 2] Enabled: off -> on\n", "[Scheduler SetPoint7] Dow: Everyday -> Wednesday\n"}},
      {"--raw",
       {"[Port 2] Pending_Voice_ID1: 235 45 44 48 49 47 38 43 -> 21 22 23\n",
        "[Macros] Macro8: NONE STORED -> 37 116\n", "[Macros] DTMF8: NONE -> 123#\n",
        "[Logic Alarm 2] Enabled: 0 -> 1\n", "[Scheduler SetPoint7] Dow: 0 -> 3\n"}},
  };
  for (const auto& c : cases) {
    const CliResult result = Cli("verify", std::string(c.form) + " --in " + Quoted(site));
    EXPECT_EQ(result.exitCode, 1);
    for (const std::string& line : c.lines)
      EXPECT_NE(result.out.find(line), std::string::npos) << c.form << line << result.out;
    // stderr closes with a single line counting the differing keys.
    const std::regex closing(R"(^\d+ keys differ between the controller on .* and site\.ini\n$)");
    EXPECT_TRUE(std::regex_search(result.err, closing)) << result.err;
  }
}

// RunProgramApart is used because Cli always passes --port. Three runs: the port from OSTRIN_PORT
// alone; a bad OSTRIN_PORT overridden by --port; and neither, which exits with 2 and names --port.
// The variable is unset before the checks, so later tests are not affected.
TEST_F(ControllerCommandsTest, ThePortMayComeFromTheEnvironment) {
  StartSim("");
  ::setenv("OSTRIN_PORT", sim->Port().c_str(), 1);
  const ProgramStreams fromEnvironment = RunProgramApart("ostrin-cli", "version");
  ::setenv("OSTRIN_PORT", "/nonexistent/port", 1);
  const ProgramStreams given = RunProgramApart("ostrin-cli", "version --port " + Quoted(sim->Port()));
  ::unsetenv("OSTRIN_PORT");
  const ProgramStreams neither = RunProgramApart("ostrin-cli", "version");
  EXPECT_EQ(fromEnvironment.exitCode, 0) << fromEnvironment.err;
  EXPECT_EQ(fromEnvironment.out, "Ostrin Firmware Version: 1.1.17\n");
  EXPECT_EQ(given.exitCode, 0) << "--port wins over OSTRIN_PORT: " << given.err;
  EXPECT_EQ(neither.exitCode, 2);
  EXPECT_NE(neither.err.find("--port"), std::string::npos) << neither.err;
}

TEST_F(ControllerCommandsTest, TraceRecordsEveryByteWithItsDirection) {
  StartSim("");
  const std::string trace = folder.Path("trace.txt");
  ASSERT_EQ(Cli("version", "--trace " + Quoted(trace)).exitCode, 0);
  const std::string text = ReadWholeFile(trace).value_or("");
  // Each trace line starts with a time to the microsecond, followed by the direction and the bytes
  // in hex.
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n\d+\.\d{6} -> 10 02)"))) << text;
  const std::string joined = test::JoinedBursts(text);
  // Once bursts are joined, the version request appears as one whole line, with any two trailing
  // bytes, and a received line starts with 10 06.
  EXPECT_TRUE(std::regex_search(joined, std::regex(R"((^|\n)-> 10 02 01 10 03 [0-9A-F]{2} [0-9A-F]{2}\n)"))) << text;
  EXPECT_TRUE(std::regex_search(joined, std::regex(R"(\n<- 10 06)"))) << text;
}

}  // namespace
}  // namespace ostrin
