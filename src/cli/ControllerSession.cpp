#include "cli/ControllerSession.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>

#include "cli/CliSupport.h"
#include "link/SerialLink.h"
#include "protocol/Session.h"

namespace ostrin::cli {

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
  if (withYes) command.add_flag("--yes", options.yes, "answer OK to both confirmations");
}

ControllerSession::ControllerSession(const ControllerOptions& options) : port_(options.port), logPath_(options.log) {
  if (!options.log.empty()) {
    log_ = std::fopen(options.log.c_str(), "wb");
    if (log_ == nullptr) {
      status_ = Fail(ExitFileError, "cannot write the log file \"" + options.log + "\": " + std::strerror(errno));
      return;
    }
  }
  std::string linkPort = options.port;
  if (!options.trace.empty()) {
    std::string reason;
    if (!trace_.Start(options.port, options.trace, reason)) {
      status_ = Fail(ExitFileError, reason);
      return;
    }
    linkPort = trace_.LinkPath();
  }
  if (!CurrentSession().Link().SetPortName(linkPort)) {
    status_ = Fail(ExitFileError, "the port name is too long");
    return;
  }
  frontEnd_.emplace(log_, options.verbose, options.yes);
}

ControllerSession::~ControllerSession() {
  CurrentSession().Link().Shutdown();
  int logError = frontEnd_ ? frontEnd_->LogError() : 0;
  frontEnd_.reset();
  if (log_ != nullptr && std::fclose(log_) != 0 && logError == 0) logError = errno;
  if (logError != 0) {
    ReportUnwrittenOutput("the status log \"" + logPath_ + "\" is incomplete: " + std::strerror(logError) +
                          " (free some space or give another --log file)");
  }
  std::string traceReason;
  if (!trace_.Finish(traceReason)) ReportUnwrittenOutput(traceReason);
}

int ControllerSession::ControllerFailed(const std::string& reason) const {
  if (frontEnd_) frontEnd_->FinishStatusLine();
  const std::string openError = CurrentSession().Link().LastOpenError();
  if (!openError.empty()) return Fail(ExitFailed, "cannot open port " + port_ + ": " + openError);
  const std::string portError = CurrentSession().Link().LastPortError();
  if (!portError.empty()) return Fail(ExitFailed, "port " + port_ + " failed: " + portError);
  if (!reason.empty()) return Fail(ExitFailed, reason);
  return ExitFailed;
}

}  // namespace ostrin::cli
