/*
 * Connects the core's front end to the main window. Reports such as status, progress, the pending
 * count and button enabling go to the window's StatusLog, whose callbacks reach the window.
 * Dialogs go through onGuiThread, which runs them directly on the GUI thread or posts them there
 * and blocks the caller until they finish or are given up. The waiting thread and the posted call
 * share mutex_, changed_ and closing_, and StartClosing sets closing_ so that waiting callers give
 * up.
 */
#include "ui/GuiFrontEnd.h"

#include <QMetaObject>
#include <QThread>

#include "ui/CoreText.h"
#include "ui/COstrin_CFGDlg.h"
#include "ui/Prompts.h"

namespace ostrin::ui {

GuiFrontEnd::GuiFrontEnd(COstrin_CFGDlg& window)
    : window_(window),
      log_(new StatusLog(&window, {[&window](const QString& text) { window.AppendStatus(text); },
                                   [&window](int percent) { window.SetTransferProgress(percent); },
                                   [&window](int count) { window.SetPendingCount(count); },
                                   [&window] { window.EnableCategoryButtons(); }})) {}

void GuiFrontEnd::StartClosing() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
}

// A call the GUI thread has begun runs to its end before its caller goes on:
// it may use the caller's data. One not yet begun is given up on closing.
bool GuiFrontEnd::onGuiThread(const std::function<void()>& call) {
  // On the GUI thread itself, posting and then waiting would never return, so the call runs
  // directly.
  if (QThread::currentThread() == window_.thread()) {
    call();
    return true;
  }
  // The state is shared so that the posted lambda can still read it after a caller that gave up
  // has returned.
  const auto carried = std::make_shared<CarriedCall>();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (closing_) return false;
  }
  const bool posted = QMetaObject::invokeMethod(
      &window_,
      [this, carried, &call] {
        {
          const std::lock_guard<std::mutex> lock(mutex_);
          // A caller that gave up has already returned, so call, captured by reference, may no
          // longer exist and must not run.
          if (carried->state == CarriedCall::State::GivenUp) return;
          carried->state = CarriedCall::State::Running;
        }
        call();
        {
          const std::lock_guard<std::mutex> lock(mutex_);
          carried->state = CarriedCall::State::Done;
        }
        changed_.notify_all();
      },
      Qt::QueuedConnection);
  if (!posted) return false;
  std::unique_lock<std::mutex> lock(mutex_);
  // The wait ends on Done, or on closing while the call has not started; a Running call is waited
  // for even during closing, because it uses the caller's data.
  changed_.wait(lock, [this, &carried] {
    return carried->state == CarriedCall::State::Done ||
           (closing_ && carried->state == CarriedCall::State::Waiting);
  });
  if (carried->state == CarriedCall::State::Done) return true;
  // Marking the call GivenUp under the lock makes the posted lambda return without calling when it
  // runs later.
  carried->state = CarriedCall::State::GivenUp;
  return false;
}

void GuiFrontEnd::AppendStatus(std::string_view text) { log_->AppendText(FromCoreText(text)); }

void GuiFrontEnd::SetTransferProgress(int percent) { log_->SetProgress(percent); }

void GuiFrontEnd::SetPendingCount(int count) { log_->SetPendingCount(count); }

void GuiFrontEnd::EnableCategoryButtons() { log_->EnableCategoryButtons(); }

void GuiFrontEnd::ShowMessage(std::string_view text, std::string_view caption) {
  const QString message = FromCoreText(text);
  const QString title = FromCoreText(caption);
  onGuiThread([&] {
    log_->Draw();
    CurrentPrompts().Message(&window_, message, title);
  });
}

void GuiFrontEnd::AnnounceOutcome(std::string_view text) {
  const QString outcome = FromCoreText(text);
  if (QThread::currentThread() == window_.thread()) {
    window_.AnnounceOutcome(outcome);
    return;
  }
  // Posted without waiting, so outcome is captured by value; the caller's text may be gone by the
  // time the call runs.
  QMetaObject::invokeMethod(&window_, [this, outcome] { window_.AnnounceOutcome(outcome); }, Qt::QueuedConnection);
}

bool GuiFrontEnd::AskOkCancel(std::string_view text, std::string_view caption) {
  const QString message = FromCoreText(text);
  const QString title = FromCoreText(caption);
  // ok stays false when the question is dropped during closing, so a dropped question reads as
  // Cancel.
  bool ok = false;
  onGuiThread([&] {
    log_->Draw();
    ok = CurrentPrompts().OkCancel(&window_, message, title);
  });
  return ok;
}

}  // namespace ostrin::ui
