/*
 * Runs transfer jobs on one background thread. mutex_ guards the queue flags, jobActive_, quit_
 * and the kept controller image. Loop takes a queued job under the lock, runs it outside the lock,
 * and between jobs waits on wake_ before letting the link close an idle port. queued_ holds one
 * flag per TransferJob, so posting a job that is already queued only sets its flag again, and the
 * lowest-numbered flag runs first. The observer is called after each change to JobRunning.
 */
#include "protocol/CommsWorker.h"

#include <chrono>
#include <system_error>

#include "protocol/LinkExchange.h"

namespace ostrin {
namespace {

constexpr std::chrono::milliseconds IdlePass{10};

// The enum value indexes queued_, whose five entries match the five jobs.
std::size_t slotOf(TransferJob job) { return static_cast<std::size_t>(job); }

}  // namespace

CommsWorker::~CommsWorker() { Stop(); }

bool CommsWorker::Start() {
  const std::lock_guard<std::mutex> lock(mutex_);
  // A joinable thread means one was started and not yet joined, so a second Start fails.
  if (thread_.joinable()) return false;
  quit_ = false;
  try {
    // std::thread throws system_error when no thread can be created.
    thread_ = std::thread([this] { Loop(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void CommsWorker::Stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
    queued_ = {};
  }
  // A running job sees this at its next step, returns, and the loop then reaches its quit_ check.
  cancel_.Cancel();
  wake_.notify_all();
  // A thread cannot join itself, so a Stop made on the worker thread, such as from the observer,
  // skips the join.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  NotifyObserver();
}

void CommsWorker::NotifyObserver() const {
  if (observer_) observer_();
}

bool CommsWorker::Running() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return thread_.joinable();
}

void CommsWorker::Post(TransferJob job) {
  // Clearing first keeps an earlier cancellation from stopping the new job at its first step.
  cancel_.Clear();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queued_[slotOf(job)] = true;
  }
  wake_.notify_all();
  NotifyObserver();
}

std::optional<TransferJob> CommsWorker::TakeQueuedJobLocked() {
  for (std::size_t slot = 0; slot < queued_.size(); ++slot) {
    if (!queued_[slot]) continue;
    queued_[slot] = false;
    return static_cast<TransferJob>(slot);
  }
  return std::nullopt;
}

bool CommsWorker::AnyQueuedLocked() const {
  for (const bool queued : queued_) {
    if (queued) return true;
  }
  return false;
}

std::optional<TransferJob> CommsWorker::TakeQueuedJob() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return TakeQueuedJobLocked();
}

std::optional<TransferJob> CommsWorker::StartQueuedJob() {
  const std::lock_guard<std::mutex> lock(mutex_);
  const std::optional<TransferJob> job = TakeQueuedJobLocked();
  // Taking the job and marking it active under one lock leaves no moment where JobRunning sees
  // neither.
  if (job) jobActive_ = true;
  return job;
}

bool CommsWorker::JobRunning() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return jobActive_ || AnyQueuedLocked();
}

void CommsWorker::CancelComms() {
  cancel_.Cancel();
  link_.CancelComms();
}

void CommsWorker::RunJob(TransferJob job) {
  LinkExchange exchange(link_);
  (void)link_.EnsurePortOpen();
  switch (job) {
    case TransferJob::ReadAll:
      (void)ReadAllJob(exchange, cancel_);
      break;
    case TransferJob::WriteAll:
      (void)WriteAllJob(exchange, cancel_);
      break;
    case TransferJob::WriteChanged:
      (void)WriteChangedJob(exchange, cancel_);
      break;
    case TransferJob::Commit:
      (void)CommitJob(exchange, cancel_);
      break;
    case TransferJob::ReadForComparison:
      ReadForComparison(exchange);
      break;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Cleared only after the job ends, so JobRunning stays true for the whole run.
    jobActive_ = false;
  }
  NotifyObserver();
}

void CommsWorker::ReadForComparison(Exchange& exchange) {
  ConfigurationImage image;
  const bool complete = ReadImageJob(exchange, cancel_, image);
  const std::lock_guard<std::mutex> lock(mutex_);
  // Only a complete read is kept; an incomplete one clears any older image so it cannot be taken
  // later.
  if (complete) {
    controllerImage_ = std::move(image);
  } else {
    controllerImage_.reset();
  }
}

std::optional<ConfigurationImage> CommsWorker::TakeControllerImage() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(controllerImage_, std::nullopt);
}

bool CommsWorker::WaitIdlePass() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate ends the wait at once on Post or Stop; otherwise it returns after IdlePass.
  wake_.wait_for(lock, IdlePass, [this] { return quit_ || AnyQueuedLocked(); });
  return quit_;
}

void CommsWorker::Loop() {
  for (;;) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (quit_) return;
    }
    if (const std::optional<TransferJob> job = StartQueuedJob()) {
      RunJob(*job);
      continue;
    }
    if (WaitIdlePass()) return;
    // A job that arrived during the wait is taken on the next pass instead of the port being
    // closed.
    if (JobRunning()) continue;
    (void)link_.CloseIfIdle();
  }
}

}  // namespace ostrin
