// The comms worker: the background thread that runs the long controller
// operations one at a time, so that the main window stays responsive, and
// closes the serial port after ten seconds without traffic.
//
// The front end posts a job (after the firmware gate and its confirmation);
// the worker takes the queued jobs in the order of TransferJob (read-all
// first, the read for a comparison last), opens the port and runs each to its
// end over the link. Between jobs it waits 10 ms at a time (a posted job or a
// stop ends the wait at once) and then lets the link close an idle port. A
// job's cancellation is the worker's token: "Cancel  Comms" and Stop set it, a
// posted job clears it.
//
// The worker ends by Stop (or its destructor): quit, cancel, wake, join.
#pragma once

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "link/SerialLink.h"
#include "protocol/CancelToken.h"
#include "protocol/ConfigurationImage.h"
#include "protocol/TransferJobs.h"

namespace ostrin {

// The worker's jobs, in the order it takes queued ones.
enum class TransferJob { ReadAll, WriteAll, WriteChanged, Commit, ReadForComparison };

class CommsWorker {
 public:
  explicit CommsWorker(SerialLink& link) : link_(link) {}
  // Stop.
  ~CommsWorker();
  CommsWorker(const CommsWorker&) = delete;
  CommsWorker& operator=(const CommsWorker&) = delete;

  // Starts the worker thread; false when it runs already or could not be started.
  bool Start();
  // Asks the worker to quit, cancels a running job (it ends at its next step),
  // wakes the worker and waits for its thread to end. Jobs still queued are
  // dropped. Does nothing more when no thread runs.
  void Stop();
  // True while the worker thread runs.
  bool Running() const;

  // Clears the cancellation and queues the job; a job already queued is not
  // queued twice. The worker (when it runs) is woken.
  void Post(TransferJob job);
  // Takes the first queued job off the queue without running it; empty when
  // none is queued.
  std::optional<TransferJob> TakeQueuedJob();
  // True from the moment a job is posted until it has ended. The front end
  // keeps exchanges of its own (the firmware gate, the maintenance commands)
  // from starting while it is true.
  bool JobRunning() const;

  // Called whenever JobRunning may have changed: on the posting thread after
  // Post, on the worker after a job, on the stopping thread after Stop. Set
  // it while no worker thread runs; an empty function is not called.
  void SetJobsObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  // "Cancel  Comms": cancels the running job, then cancels the link's
  // exchange (see SerialLink::CancelComms).
  void CancelComms();
  // The cancellation of the worker's jobs.
  CancelToken& Cancellation() { return cancel_; }

  // The configuration the last complete ReadForComparison job read from the
  // controller, handed out once; empty when there is none (not yet, or taken).
  std::optional<ConfigurationImage> TakeControllerImage();

 private:
  void Loop();
  // Takes the first queued job and marks it running in one step, so that
  // JobRunning never blinks; empty when none is queued.
  std::optional<TransferJob> StartQueuedJob();
  // With the mutex held: takes the first queued job; whether any is queued.
  std::optional<TransferJob> TakeQueuedJobLocked();
  bool AnyQueuedLocked() const;
  void RunJob(TransferJob job);
  // Reads the controller's configuration and keeps it for TakeControllerImage.
  void ReadForComparison(Exchange& exchange);
  // Waits up to 10 ms for a posted job or a stop; true when the worker is to quit.
  bool WaitIdlePass();
  void NotifyObserver() const;

  SerialLink& link_;
  CancelToken cancel_;
  std::function<void()> observer_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::array<bool, 5> queued_{};
  std::optional<ConfigurationImage> controllerImage_;
  bool jobActive_ = false;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace ostrin
