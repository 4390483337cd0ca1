// The front end the core reports to: the main window in the GUI, the terminal
// in the CLI, a recorder in the tests. The core calls it from any of its
// threads. Reports (status text, progress, pending count, the category
// buttons) keep their order but need not be shown before the call returns:
// the GUI queues them without holding the caller back. Message boxes and
// questions return once the operator has answered (the GUI blocks the caller
// until the GUI thread has shown them, after the reports made before them).
#pragma once

#include <string_view>

namespace ostrin {

class FrontEnd {
 public:
  // Appends text to the communication status log; the text carries its own "\r\n".
  virtual void AppendStatus(std::string_view text) = 0;
  // The transfer progress bar and its percentage box ("%d%%"), 0..100.
  virtual void SetTransferProgress(int percent) = 0;
  // The count of pending changes shown on the main window.
  virtual void SetPendingCount(int count) = 0;
  // Enables the eleven category buttons once the store holds a configuration.
  virtual void EnableCategoryButtons() = 0;
  // A message box with an OK button; returns once the operator has closed it.
  virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;
  // A message box with OK and Cancel; true when the operator chose OK.
  virtual bool AskOkCancel(std::string_view text, std::string_view caption) = 0;
  // How an operation that shows no message box at its end has ended ("Set
  // Clock complete"), in a few words for the operator: the GUI shows it where
  // screen readers are told of it; the status log is left as it is. Front
  // ends whose own output says it already (the terminal's closing line) keep
  // the default, which shows nothing.
  virtual void AnnounceOutcome(std::string_view text) { (void)text; }

 protected:
  FrontEnd() = default;
  ~FrontEnd() = default;
};

// The front end of a session before another is set: reports are discarded
// and questions are answered with Cancel.
class SilentFrontEnd final : public FrontEnd {
 public:
  void AppendStatus(std::string_view) override {}
  void SetTransferProgress(int) override {}
  void SetPendingCount(int) override {}
  void EnableCategoryButtons() override {}
  void ShowMessage(std::string_view, std::string_view) override {}
  bool AskOkCancel(std::string_view, std::string_view) override { return false; }
};

// The current session's front end (see protocol/Session.h).
FrontEnd& CurrentFrontEnd();
void InstallFrontEnd(FrontEnd* frontEnd);  // nullptr restores the silent one

}  // namespace ostrin
