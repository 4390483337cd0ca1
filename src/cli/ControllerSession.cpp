/*
 * Sets up and tears down what a controller command needs. AddControllerOptions binds the shared
 * options to a ControllerOptions that the caller keeps alive. The constructor then opens the log,
 * starts the trace and sets the link's port name, in that order; it stops at the first failure,
 * with status_ holding the exit code whose reason is already printed, and the front end left
 * unbuilt. The destructor shuts the link down, destroys the front end and closes the log, and only
 * then finishes the trace. A write error in either file becomes a ReportUnwrittenOutput, and
 * ControllerFailed reports the most specific cause the link recorded.
 */
#include "cli/ControllerSession.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/CliSupport.h"
#include "datafile/FileIo.h"
#include "link/SerialLink.h"
#include "protocol/LocalClock.h"
#include "protocol/Session.h"

namespace ostrin::cli {
namespace {

// The first line of a trace: the port and when the trace began (the local
// time; left out when the clock cannot tell it).
std::string TraceHeading(const std::string& port) {
  const LocalDateTime now = CurrentClock().Now();
  char started[80] = {};
  // A negative year or second means the clock could not tell the time, and started then stays
  // empty.
  if (now.year >= 0 && now.second >= 0) {
    std::snprintf(started, sizeof started, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
  }
  return "trace of " + port + " from " + started + "; -> to the controller, <- from it";
}

}  // namespace

void AddControllerOptions(CLI::App& command, ControllerOptions& options, bool withYes) {
  command
      .add_option("--port", options.port,
                  "the serial port of the controller: a device path, or socket://HOST:PORT or "
                  "rfc2217://HOST:PORT for one behind a serial device server")
      ->required()
      ->envname(PortVariable)
      ->type_name("PATH");
  command.add_option("--log", options.log, "write the communication status log to this file")->type_name("FILE");
  command.add_flag("--verbose", options.verbose, "print the communication status log on stderr");
  command.add_flag("--ignore-version", options.ignoreVersion, "do not check the controller's firmware version");
  command.add_option("--trace", options.trace, "write every byte in and out, with its time, to this file")
      ->type_name("FILE");
  // --yes becomes an option only of commands that ask for it.
  if (withYes) command.add_flag("--yes", options.yes, "answer OK to both confirmations");
}

ControllerSession::ControllerSession(const ControllerOptions& options)
    : port_(options.port), logPath_(options.log), tracePath_(options.trace) {
  if (!options.log.empty()) {
    log_ = OpenForWriting(options.log);
    if (log_ == nullptr) {
      status_ = Fail(ExitFileError, "cannot write the log file \"" + options.log + "\": " + std::strerror(errno));
      // The early return leaves frontEnd_ empty, so Terminal() must not be used while Status() is
      // an error.
      return;
    }
  }
  if (!options.trace.empty()) {
    // StartTrace returns an errno-style code, which strerror turns into the reason's text.
    const int error = CurrentSession().PortTrace().StartTrace(options.trace, TraceHeading(options.port));
    if (error != 0) {
      status_ = Fail(ExitFileError, "cannot write the trace file \"" + options.trace + "\": " + std::strerror(error));
      return;
    }
  }
  if (!CurrentSession().Link().SetPortName(options.port)) {
    status_ = Fail(ExitFileError, "the port name is too long");
    return;
  }
  // The front end is built last, only once the log, the trace and the port name are all in place.
  frontEnd_.emplace(log_, options.verbose, options.yes);
}

ControllerSession::~ControllerSession() {
  // The port is closed before the log is closed and the trace is finished.
  CurrentSession().Link().Shutdown();
  // The front end's own write error is read before it is destroyed; an fclose error replaces it
  // only when there was none, so the first cause is the one reported.
  int logError = frontEnd_ ? frontEnd_->LogError() : 0;
  frontEnd_.reset();
  if (log_ != nullptr && std::fclose(log_) != 0 && logError == 0) logError = errno;
  if (logError != 0) {
    ReportUnwrittenOutput("the status log \"" + logPath_ + "\" is incomplete: " + std::strerror(logError) +
                          " (free some space or give another --log file)");
  }
  // The trace is finished even after an early failure, and its error is reported separately from
  // the log's.
  const int traceError = CurrentSession().PortTrace().FinishTrace();
  if (traceError != 0) {
    ReportUnwrittenOutput("the trace \"" + tracePath_ + "\" is incomplete: " + std::strerror(traceError) +
                          " (free some space or give another --trace file)");
  }
}

int ControllerSession::ControllerFailed(const std::string& reason) const {
  // Any status line still open is ended first, so the reason starts on a line of its own.
  if (frontEnd_) frontEnd_->FinishStatusLine();
  const std::string openError = CurrentSession().Link().LastOpenError();
  // The order of precedence is an open error, then a port error, then the caller's reason; with
  // none of them nothing is printed and ExitFailed is still returned.
  if (!openError.empty()) return Fail(ExitFailed, "cannot open port " + port_ + ": " + openError);
  const std::string portError = CurrentSession().Link().LastPortError();
  if (!portError.empty()) return Fail(ExitFailed, "port " + port_ + " failed: " + portError);
  if (!reason.empty()) return Fail(ExitFailed, reason);
  return ExitFailed;
}

}  // namespace ostrin::cli
