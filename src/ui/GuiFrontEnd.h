// The main window as the core's front end. Status text, progress, the pending
// count and the enabling of the category buttons go through the window's
// StatusLog: queued, never waiting for the GUI thread. Message boxes and
// questions run at once on the GUI thread; from the comms worker or the port
// pump they are carried into the GUI thread and wait until it has done them,
// after the log has drawn what came before them. Once the window is closing,
// such calls from other threads return at once, and so does a call still
// waiting for the GUI thread to take it up, so a thread being stopped never
// waits for a GUI thread that is waiting for it (the window joins the worker
// without pumping events).
#pragma once

#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "model/FrontEnd.h"
#include "ui/StatusLog.h"

namespace ostrin::ui {

class COstrin_CFGDlg;

class GuiFrontEnd final : public FrontEnd {
 public:
  explicit GuiFrontEnd(COstrin_CFGDlg& window);

  void AppendStatus(std::string_view text) override;
  void SetTransferProgress(int percent) override;
  void SetPendingCount(int count) override;
  void EnableCategoryButtons() override;
  void ShowMessage(std::string_view text, std::string_view caption) override;
  bool AskOkCancel(std::string_view text, std::string_view caption) override;
  // Shown in the window's status line (COstrin_CFGDlg::AnnounceOutcome); from
  // another thread it is carried into the GUI thread without waiting.
  void AnnounceOutcome(std::string_view text) override;

  // From the GUI thread: calls from other threads return at once from now on.
  void StartClosing();

  // From the GUI thread: draws the reports queued so far.
  void DrawQueuedReports() { log_->Draw(); }

 private:
  // Runs the call on the GUI thread and waits for it; false when it was dropped.
  bool onGuiThread(const std::function<void()>& call);

  // One call carried into the GUI thread: it runs only when it was not given
  // up, and its caller waits until it has run or was given up.
  struct CarriedCall {
    enum class State { Waiting, Running, Done, GivenUp };
    State state = State::Waiting;
  };

  COstrin_CFGDlg& window_;
  StatusLog* log_;  // owned by the window
  std::mutex mutex_;
  std::condition_variable changed_;
  bool closing_ = false;
};

}  // namespace ostrin::ui
