// What the command line's controller commands share: their options (--port,
// or OSTRIN_PORT in its place, --log, --verbose, --ignore-version, --trace
// and, where asked for, --yes) and the
// session that serves one command: the status log, the front end, the trace,
// the exchange over the session's serial link with its cancellation, and the
// port closed at the end.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "cli/TerminalFrontEnd.h"
#include "protocol/CancelToken.h"
#include "protocol/LinkExchange.h"
#include "protocol/Session.h"

namespace CLI {
class App;
}

namespace ostrin::cli {

struct ControllerOptions {
  std::string port;
  std::string log;
  std::string trace;
  bool verbose = false;
  bool ignoreVersion = false;
  bool yes = false;
};

// The environment variable that stands for --port when it is not given.
inline constexpr const char* PortVariable = "OSTRIN_PORT";

// Adds the shared options to the command; --yes only when asked for.
void AddControllerOptions(CLI::App& command, ControllerOptions& options, bool withYes);

class ControllerSession {
 public:
  explicit ControllerSession(const ControllerOptions& options);
  // Closes the port, the log and the trace. A log or trace that could not be
  // written completely is reported with ReportUnwrittenOutput, so that the
  // command fails.
  ~ControllerSession();
  ControllerSession(const ControllerSession&) = delete;
  ControllerSession& operator=(const ControllerSession&) = delete;

  // ExitSuccess when the session is ready; otherwise the exit code, its reason
  // already printed (a log or trace file that cannot be written, or a port
  // name that is too long).
  int Status() const { return status_; }

  // The port as the operator named it.
  const std::string& Port() const { return port_; }

  // The session's front end; only while Status() is ExitSuccess.
  TerminalFrontEnd& Terminal() const { return *frontEnd_; }

  // The exchange with the controller over the session's serial link, and the
  // cancellation of the command's jobs.
  LinkExchange& Controller() const { return controller_; }
  CancelToken& Cancellation() const { return cancel_; }

  // True once the operator answered a confirmation with Cancel.
  bool Cancelled() const { return frontEnd_ && frontEnd_->Cancelled(); }

  // Ends a command that failed at the controller: prints why the port could
  // not be opened when that was the cause, and returns ExitFailed.
  int ControllerFailed(const std::string& reason = "") const;

 private:
  std::string port_;
  std::string logPath_;
  std::string tracePath_;
  int status_ = 0;
  std::FILE* log_ = nullptr;
  mutable std::optional<TerminalFrontEnd> frontEnd_;
  mutable LinkExchange controller_{CurrentSession().Link()};
  mutable CancelToken cancel_;
};

}  // namespace ostrin::cli
