// ostrin-sim: a simulated Ostrin controller on a pseudo-terminal, or with
// --listen on raw TCP. Its first line on stdout is the port the tool should
// open: the pseudo-terminal's path, or socket://HOST:PORT.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "editors/DataFile.h"
#include "datafile/FileIo.h"
#include "protocol/Session.h"
#include "sim/ControllerMemory.h"
#include "sim/PtyLine.h"
#include "sim/SimController.h"
#include "sim/TcpListener.h"

namespace {

using namespace ostrin;

// Exit status 1 means the simulator could not run or could not write its dump, and 2 means a bad
// argument or an input file named by one; 0 is a clean run.
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Writes the reason to stderr after the program prefix and hands the code back, so a caller can
// finish with a single return fail(...).
int fail(int code, const std::string& reason) {
  std::cerr << "ostrin-sim: " << reason << '\n';
  return code;
}

// Accepts exactly three integers separated by dots: the trailing %c picks up any further
// character, so "1.1.17x" converts four items and is refused, and "1.1" converts only two.
bool parseFirmware(const std::string& text, FirmwareVersion& version) {
  char rest = 0;
  return std::sscanf(text.c_str(), "%d.%d.%d%c", &version.major, &version.minor, &version.patch, &rest) == 3;
}

// Points the link at the slave end; an existing file that is not a link is left alone.
bool makeLink(const std::string& link, const std::string& target, std::string& error) {
  struct stat existing{};
  // lstat examines the link itself rather than what it points at, so an existing symbolic link is
  // replaced even when its target is gone.
  if (::lstat(link.c_str(), &existing) == 0) {
    if (!S_ISLNK(existing.st_mode)) return error = link + " exists and is not a symbolic link", false;
    ::unlink(link.c_str());
  }
  // The comma expression stores the message in error and then yields false, so a failure is
  // reported in one statement.
  if (::symlink(target.c_str(), link.c_str()) != 0) return error = "cannot make the link " + link, false;
  return true;
}

// Unlinks only while the link still points at this run's slave path, so a link repointed by
// something else in the meantime is kept. A target longer than the buffer is read cut short,
// compares unequal and is also kept.
void removeLink(const std::string& link, const std::string& target) {
  char pointsTo[4096] = {};
  const ssize_t n = ::readlink(link.c_str(), pointsTo, sizeof pointsTo - 1);
  if (n > 0 && target == std::string(pointsTo, static_cast<std::size_t>(n))) ::unlink(link.c_str());
}

// An empty string means the option was not given; firmware alone has a default.
struct Options {
  std::string link;
  std::string listen;
  std::string firmware = "1.1.17";
  std::string load;
  std::string dump;
  bool pace = false;
  sim::FaultOptions faults;
};

// Both checks that can fail on user input run before any memory or port is set up, so a bad
// --firmware or unreadable --load exits with ExitUsage and nothing to undo.
int run(const Options& options) {
  FirmwareVersion firmware;
  if (!parseFirmware(options.firmware, firmware)) return fail(ExitUsage, "--firmware wants X.Y.Z");
  // The read result is used only as a readability test here; the file is read again later through
  // OpenDataFile.
  if (!options.load.empty() && !ReadWholeFile(options.load)) {
    return fail(ExitUsage, "cannot read data file \"" + options.load + "\"");
  }
  // The data file's loaders and savers work on the current session's store:
  // here it only carries the memory from the file and back to the dump.
  ParameterStore factory;
  sim::LoadFactoryDefaults(factory);
  sim::ControllerMemory memory(firmware, factory);
  // The tool store is reset first, so values from an earlier file cannot carry over, and only then
  // is the file opened into it and its records copied into the controller's memory.
  if (!options.load.empty()) {
    ResetStore();
    OpenDataFile(options.load);
    memory.Store().CopyRecordsFrom(ToolStore());
  }

  sim::SimController controller(memory, options.faults);
  std::string error;
  // CLI11 already rejects --listen together with --link, so the link is only ever made for the
  // pseudo-terminal.
  if (!options.listen.empty()) {
    sim::TcpListener listener;
    if (!listener.Open(options.listen, error)) return fail(ExitUsage, error);
    // std::endl flushes, so a parent process reading the first stdout line gets the URL before
    // serving blocks.
    std::cout << listener.Url() << std::endl;
    sim::ServeClients(listener, controller, options.pace);
  } else {
    sim::PtyLine line;
    if (!line.Open(error)) return fail(ExitFailed, error);
    if (!options.link.empty() && !makeLink(options.link, line.SlavePath(), error)) return fail(ExitUsage, error);
    std::cout << line.SlavePath() << std::endl;
    sim::ServeLine(line, controller, options.pace);
    // The link is taken down only once serving has returned, and only if it still points at this
    // slave path.
    if (!options.link.empty()) removeLink(options.link, line.SlavePath());
  }
  // The counters go to stderr so that stdout holds nothing but the port line.
  const sim::LinkCounts& counts = controller.Counts();
  std::cerr << "ostrin-sim: " << counts.frames << " frames, " << counts.refused << " refused, " << counts.dropped
            << " dropped, " << counts.badFrames << " bad, " << counts.corrupted << " replies corrupted, "
            << memory.Commits() << " commits\n";

  if (options.dump.empty()) return 0;
  // The reverse of the load path: the memory's records are copied into the tool store, and the
  // data-file saver writes that store with no progress window passed.
  ToolStore().CopyRecordsFrom(memory.Store());
  const SaveResult saved = SaveDataFile(options.dump, nullptr);
  return saved.ok() ? 0 : fail(ExitFailed, saved.reason);
}

}  // namespace

int main(int argc, char** argv) {
  // Before the session starts its link's tick thread, which then keeps the
  // stop signals blocked: only the serving loop's wait takes them.
  ostrin::sim::InstallStopSignals();
  // The session has to be current for the whole run, because run() reaches the data-file store
  // only through the current session; the scope object keeps it current until main returns.
  ostrin::Session dataFiles;
  const ostrin::CurrentSessionScope current(dataFiles);
  CLI::App app{"Simulated Ostrin controller on a pseudo-terminal or on raw TCP"};
  Options options;
  auto* link = app.add_option("--link", options.link, "make this path a symbolic link to the port");
  app.add_option("--listen", options.listen,
                 "serve raw TCP on HOST:PORT instead of a pseudo-terminal, one client at a time (port 0: a free one)")
      ->type_name("HOST:PORT")
      ->excludes(link);
  app.add_option("--firmware", options.firmware, "the firmware version it reports, X.Y.Z");
  app.add_option("--load", options.load, "the data file its memory starts from (else factory defaults)");
  app.add_option("--dump", options.dump, "the data file its memory is written to on exit");
  app.add_flag("--pace", options.pace, "send at the line rate of 57600 baud, 8N2");
  // The three rates are fractions from 0 to 1, for example 0.1 for one frame in ten.
  app.add_option("--nak-rate", options.faults.nakRate, "share of frames refused with DLE NAK")->check(CLI::Range(0.0, 1.0));
  app.add_option("--drop-rate", options.faults.dropRate, "share of frames lost")->check(CLI::Range(0.0, 1.0));
  app.add_option("--corrupt-rate", options.faults.corruptRate, "share of replies sent corrupted")
      ->check(CLI::Range(0.0, 1.0));
  app.add_option("--reply-delay", options.faults.replyDelayMs, "milliseconds before each reply")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--seed", options.faults.seed, "seed of the fault generator");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    // A help request leaves CLI11 with exit code 0 and the program ends successfully; every real
    // parse error becomes ExitUsage, whatever code CLI11 gives it.
    return e.get_exit_code() == 0 ? 0 : ExitUsage;
  }
  return run(options);
}
