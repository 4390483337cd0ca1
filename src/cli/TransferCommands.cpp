// ostrin-cli version, upload, download, sync, verify and commit: the firmware
// query and the bulk transfers, run on this thread without the comms worker,
// with the status log, the progress bar and the message texts of the main
// window, and a closing line that says what was done. Each transfer first
// passes the firmware gate (unless --ignore-version); the confirmations of the
// main window are implied. The read-all's warning that the parameters will be
// lost unless saved is shown only where they are: when upload cannot save them.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/ControllerCommands.h"
#include "cli/ControllerSession.h"
#include "cli/UnsendableValues.h"
#include "cli/KeyDifferences.h"
#include "cli/Summary.h"
#include "editors/ConfigurationBackup.h"
#include "editors/DataFile.h"
#include "datafile/Profile.h"
#include "datafile/Utf8Path.h"
#include "link/SerialLink.h"
#include "model/FrontEnd.h"
#include "model/ParameterStore.h"
#include "protocol/CommsWorker.h"
#include "protocol/ConfigurationImage.h"
#include "protocol/Maintenance.h"

namespace ostrin::cli {
namespace {

// The data file a command sends from or compares with must hold a configuration.
int checkConfiguration(const std::string& path) {
  // The command stops here, before any port is opened, when the file does not hold a usable
  // configuration.
  return CheckConfigurationFile(path, "nothing was sent to the controller");
}

// The path is resolved against the current directory, and a filesystem error counts as no folder;
// upload calls this before connecting, so a bad --out fails before the whole read.
int checkFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::absolute(PathFromUtf8(path)).parent_path();
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return ExitSuccess;
  return Fail(ExitFileError, "there is no folder " + Utf8FromPath(folder) + " for \"" + path + "\"");
}

int save(const std::string& path) {
  // Any save failure exits with ExitFileError and the save's own reason.
  const SaveResult result = SaveDataFile(path, nullptr);
  return result.ok() ? ExitSuccess : Fail(ExitFileError, result.reason);
}

// Reads every parameter into a reset store. The warning to save what was
// read is handed back instead of shown: only the caller knows whether it saves.
int readAll(const ControllerSession& session, std::vector<std::string>& saveWarning) {
  // The store is emptied first, so keys from an earlier read or file cannot survive into this one.
  ResetStore();
  // Holding catches the save warning, and any other message, shown during the read.
  session.Terminal().HoldMessages();
  // Cleared so that a cancel left over from an earlier job does not stop this read.
  session.Cancellation().Clear();
  const bool complete = ReadAllJob(session.Controller(), session.Cancellation());
  saveWarning = session.Terminal().EndHolding();
  if (complete) return ExitSuccess;
  // When the read is incomplete nothing will be saved, so the held messages are shown at once and
  // the session's controller-failure code is returned.
  session.Terminal().ShowMessages(saveWarning);
  return session.ControllerFailed();
}

// For callers that do not save what was read; the held warning is dropped when the read completes.
int readAll(const ControllerSession& session) {
  std::vector<std::string> saveWarning;
  return readAll(session, saveWarning);
}

// Saves the configuration just read from the controller into the folder.
int saveBackup(const std::string& folder) {
  std::error_code error;
  // A failure here is not checked: WriteBackupFile's result decides whether the backup succeeded.
  std::filesystem::create_directories(PathFromUtf8(folder), error);
  std::string reason;
  // The store must hold the controller's configuration, so this always follows a readAll; the
  // written file's path is returned for the note below.
  const auto path = WriteBackupFile(folder, SaveAllToDocument(), reason);
  if (!path) return Fail(ExitFileError, reason);
  std::cerr << "ostrin-cli: the controller's configuration is saved in " << *path << '\n';
  return ExitSuccess;
}

// Reads the controller's configuration first when a backup folder is given.
int backUpIfAsked(const ControllerSession& session, const std::string& folder) {
  // An empty --backup means no backup and no extra read.
  if (folder.empty()) return ExitSuccess;
  const int code = readAll(session);
  return code != ExitSuccess ? code : saveBackup(folder);
}

int gate(const ControllerSession& session, const ControllerOptions& options) {
  // FirmwareGate is given --ignore-version; a refusal becomes the session's controller-failure
  // exit code.
  return FirmwareGate(options.ignoreVersion) ? ExitSuccess : session.ControllerFailed();
}

// The file name alone, for closing lines: "/data/site.ini" gives "site.ini".
std::string nameOf(const std::string& path) { return Utf8FromPath(PathFromUtf8(path).filename()); }

// Puts the store's configuration through a save and a load of the data file,
// so that it reads as a data file with the same keys would (a blank code, for
// one, is no code), with no change pending.
void normaliseThroughDataFile() {
  IniDocument document = SaveAllToDocument();
  const ProfileSession session(document);
  // Categories are loaded while the profile session built on the just-saved document exists, so
  // the store is reloaded from that document.
  LoadAllCategories();
}

// The data file's configuration as the controller would hold it.
ConfigurationImage imageOfFile(const std::string& path) {
  // Leaves the store holding the file's configuration; the callers then read the controller, which
  // resets the store again.
  ResetStore();
  OpenDataFile(path);
  return ConfigurationImage::OfStore();
}

// Runs no firmware gate: it only queries the version.
int version(const ControllerOptions& options) {
  const ControllerSession session(options);
  if (session.Status() != ExitSuccess) return session.Status();
  int major = 0;
  int minor = 0;
  int patch = 0;
  // Any result other than 1 is a failure, reported through the installed front end.
  if (QueryFirmwareVersion(major, minor, patch) != 1) {
    CurrentFrontEnd().ShowMessage("FAILURE reading Ostrin Firmware Version", "");
    return session.ControllerFailed();
  }
  // The version goes to stdout, while closing lines and messages go to stderr.
  std::cout << "Ostrin Firmware Version: " << major << '.' << minor << '.' << patch << '\n';
  return ExitSuccess;
}

int upload(const ControllerOptions& options, const std::string& out) {
  if (const int code = checkFolderOf(out); code != ExitSuccess) return code;
  const ControllerSession session(options);
  if (session.Status() != ExitSuccess) return session.Status();
  if (const int code = gate(session, options); code != ExitSuccess) return code;
  const Stopwatch stopwatch;
  std::vector<std::string> saveWarning;
  if (const int code = readAll(session, saveWarning); code != ExitSuccess) return code;
  // Taken before the save, so the closing line times the read alone.
  const std::string took = stopwatch.Elapsed();
  if (const int code = save(out); code != ExitSuccess) {
    // The held save warning is shown only when the save fails, since the read parameters then
    // exist nowhere else.
    session.Terminal().ShowMessages(saveWarning);
    return code;
  }
  session.Terminal().PrintLine("Read " + Counted(TransferCount, "parameter") + " from " + session.Port() + " in " +
                               took + "; saved " + out);
  return ExitSuccess;
}

int download(const ControllerOptions& options, const std::string& in, const std::string& backup) {
  // Both file checks come before the session, so nothing is opened for a file that would be
  // refused.
  if (const int code = checkConfiguration(in); code != ExitSuccess) return code;
  if (const int code = RefuseUnsendableValues(in); code != ExitSuccess) return code;
  const ControllerSession session(options);
  if (session.Status() != ExitSuccess) return session.Status();
  if (const int code = gate(session, options); code != ExitSuccess) return code;
  // The backup is read and saved before the store takes the file's values; a failed backup stops
  // the command before anything is written.
  if (const int code = backUpIfAsked(session, backup); code != ExitSuccess) return code;
  // Reset again, because a backup leaves the controller's values in the store.
  ResetStore();
  OpenDataFile(in);
  session.Cancellation().Clear();
  const Stopwatch stopwatch;
  if (!WriteAllJob(session.Controller(), session.Cancellation())) return session.ControllerFailed();
  session.Terminal().PrintLine("Wrote " + Counted(TransferCount, "parameter") + " of " + nameOf(in) + " to " +
                               session.Port() + " in " + stopwatch.Elapsed());
  return ExitSuccess;
}

int sync(const ControllerOptions& options, const std::string& in, bool dryRun, const std::string& backup,
         ValueForm form) {
  if (const int code = checkConfiguration(in); code != ExitSuccess) return code;
  if (const int code = RefuseUnsendableValues(in); code != ExitSuccess) return code;
  const ControllerSession session(options);
  if (session.Status() != ExitSuccess) return session.Status();
  if (const int code = gate(session, options); code != ExitSuccess) return code;
  // The file is captured as an image first, because readAll below resets the store.
  const ConfigurationImage file = imageOfFile(in);
  if (const int code = readAll(session); code != ExitSuccess) return code;
  if (!backup.empty()) {
    if (const int code = saveBackup(backup); code != ExitSuccess) return code;
  }
  // A snapshot of the controller's keys, taken before the file's values are laid over them.
  const SavedKeys controllerKeys = StoreKeys();
  // The controller's values go through the data file form, so that they compare as the file's
  // would; without this, a blank code read from the controller would count as a difference.
  normaliseThroughDataFile();
  // The file's values are laid over as pending changes, so CountPending counts what would be
  // written.
  file.StoreAsChanges();
  // Printed before deciding, so --dry-run and a real write both list the differences.
  PrintDifferences(controllerKeys, StoreKeys(), form);
  const int pending = CountPending();
  // For example, 3 pending gives "3 parameters differ from site.ini", and 1 gives "1 parameter
  // differs from site.ini".
  const std::string differ = Counted(pending, "parameter") + (pending == 1 ? " differs" : " differ") + " from " +
                             nameOf(in);
  if (pending == 0) {
    session.Terminal().PrintLine(differ + "; nothing to write");
    return ExitSuccess;
  }
  if (dryRun) {
    session.Terminal().PrintLine(differ + "; nothing written (--dry-run)");
    // Exit 1 signals that something would be written, as the --dry-run help promises.
    return ExitFailed;
  }
  session.Terminal().PrintLine(differ);
  session.Cancellation().Clear();
  const Stopwatch stopwatch;
  // Only pending changes are written, and a rerun reads the controller again, which is why the
  // failure reason suggests syncing again.
  if (!WriteChangedJob(session.Controller(), session.Cancellation())) {
    return session.ControllerFailed("the write stopped; sync again to write what is still missing");
  }
  session.Terminal().PrintLine("Wrote " + Counted(pending, "parameter") + " to " + session.Port() + " in " +
                               stopwatch.Elapsed());
  return ExitSuccess;
}

int verify(const ControllerOptions& options, const std::string& in, ValueForm form) {
  if (const int code = checkConfiguration(in); code != ExitSuccess) return code;
  const ControllerSession session(options);
  if (session.Status() != ExitSuccess) return session.Status();
  if (const int code = gate(session, options); code != ExitSuccess) return code;
  const ConfigurationImage file = imageOfFile(in);
  // The unsendable values are collected while the store still holds the file, before readAll
  // resets it.
  const std::vector<ConfigurationProblem> unsendable = CheckLoadedDataFile();
  if (const int code = readAll(session); code != ExitSuccess) return code;
  // Keys of unsendable values are removed on both sides, so they are reported only by
  // PrintUnsendableValues and never as differences as well.
  const SavedKeys controllerKeys = WithoutKeysOf(StoreKeys(), unsendable);
  // Reset, so that only the file's keys are in the store.
  ResetStore();
  file.StoreAsChanges();
  const SavedKeys fileKeys = WithoutKeysOf(StoreKeys(), unsendable);
  // The two counts are added, and any nonzero total means exit 1.
  const int differences = PrintDifferences(controllerKeys, fileKeys, form) + PrintUnsendableValues(unsendable);
  if (differences == 0) {
    session.Terminal().PrintLine("The controller on " + session.Port() + " holds the configuration of " + nameOf(in));
    return ExitSuccess;
  }
  session.Terminal().PrintLine(Counted(differences, "key") + (differences == 1 ? " differs" : " differ") +
                               " between the controller on " + session.Port() + " and " + nameOf(in));
  return ExitFailed;
}

int commit(const ControllerOptions& options) {
  const ControllerSession session(options);
  if (session.Status() != ExitSuccess) return session.Status();
  if (const int code = gate(session, options); code != ExitSuccess) return code;
  session.Cancellation().Clear();
  if (!CommitJob(session.Controller(), session.Cancellation())) {
    return session.ControllerFailed("the controller did not acknowledge the commit");
  }
  // The closing line claims only that the request was acknowledged.
  session.Terminal().PrintLine("The controller on " + session.Port() + " acknowledged the commit request");
  return ExitSuccess;
}

void throwUnlessSuccess(int code) {
  // CLI11 callbacks return nothing, so the exit code leaves the parser inside a RuntimeError.
  if (code != ExitSuccess) throw CLI::RuntimeError(code);
}

// A subcommand with the shared controller options.
std::shared_ptr<ControllerOptions> addCommand(CLI::App& app, CLI::App*& command, const char* name,
                                              const char* description) {
  // command is an out-parameter, so the caller can add its own options after the shared ones.
  command = app.add_subcommand(name, description);
  // Held by shared_ptr because CLI11 binds each option to an address that must outlive this
  // function; every callback keeps its own copy of the pointer.
  auto options = std::make_shared<ControllerOptions>();
  AddControllerOptions(*command, *options, false);
  return options;
}

}  // namespace

void AddTransferCommands(CLI::App& app) {
  // A single pointer is reused: each addCommand points it at the newest subcommand before that
  // subcommand's options are added.
  CLI::App* command = nullptr;

  auto versionOptions = addCommand(app, command, "version", "Print the controller's firmware version");
  command->callback([versionOptions] { throwUnlessSuccess(version(*versionOptions)); });

  auto uploadOptions = addCommand(app, command, "upload", "Read every parameter and save them as a data file");
  auto out = std::make_shared<std::string>();
  command->add_option("--out", *out, "the data file to save")->required()->type_name("FILE");
  command->callback([uploadOptions, out] { throwUnlessSuccess(upload(*uploadOptions, *out)); });

  auto downloadOptions = addCommand(app, command, "download", "Write every parameter of a data file");
  auto downloadIn = std::make_shared<std::string>();
  auto downloadBackup = std::make_shared<std::string>();
  command->add_option("--in", *downloadIn, "the data file to write")->required()->type_name("FILE");
  command->add_option("--backup", *downloadBackup, "first save the controller's configuration into this folder")
      ->type_name("DIR");
  command->callback([downloadOptions, downloadIn, downloadBackup] {
    throwUnlessSuccess(download(*downloadOptions, *downloadIn, *downloadBackup));
  });

  auto syncOptions =
      addCommand(app, command, "sync", "Write only the parameters in which the controller differs from a data file");
  auto syncIn = std::make_shared<std::string>();
  auto syncBackup = std::make_shared<std::string>();
  // Both flags default to false, so without --dry-run or --raw, sync writes and shows values as
  // words.
  auto dryRun = std::make_shared<bool>(false);
  auto syncRaw = std::make_shared<bool>(false);
  command->add_option("--in", *syncIn, "the data file the controller is to hold")->required()->type_name("FILE");
  command->add_flag("--dry-run", *dryRun,
                    "print the differences and write nothing; exit 1 when something would be written");
  command->add_option("--backup", *syncBackup, "first save the controller's configuration into this folder")
      ->type_name("DIR");
  command->add_flag("--raw", *syncRaw, RawHelp);
  command->callback([syncOptions, syncIn, dryRun, syncBackup, syncRaw] {
    // --raw selects the raw value form for the printed differences; otherwise values are shown as
    // words.
    throwUnlessSuccess(sync(*syncOptions, *syncIn, *dryRun, *syncBackup, *syncRaw ? ValueForm::Raw : ValueForm::Words));
  });

  auto verifyOptions = addCommand(app, command, "verify",
                                  "Check that the controller holds a data file's configuration (exit 1 when it does not)");
  auto verifyIn = std::make_shared<std::string>();
  auto verifyRaw = std::make_shared<bool>(false);
  command->add_option("--in", *verifyIn, "the data file to compare with")->required()->type_name("FILE");
  command->add_flag("--raw", *verifyRaw, RawHelp);
  command->callback([verifyOptions, verifyIn, verifyRaw] {
    throwUnlessSuccess(verify(*verifyOptions, *verifyIn, *verifyRaw ? ValueForm::Raw : ValueForm::Words));
  });

  auto commitOptions = addCommand(app, command, "commit", "Send the controller's commit request");
  command->callback([commitOptions] { throwUnlessSuccess(commit(*commitOptions)); });
}

}  // namespace ostrin::cli
