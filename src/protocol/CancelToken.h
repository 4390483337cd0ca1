// The cancellation of a controller job: set by "Cancel  Comms", by a stop of
// the comms worker or by a failed step of the job itself; looked at by the job
// before each step. Any thread may set, clear and read it.
#pragma once

#include <atomic>

namespace ostrin {

class CancelToken {
 public:
  void Cancel() { cancelled_ = true; }
  void Clear() { cancelled_ = false; }
  bool Cancelled() const { return cancelled_.load(); }

 private:
  std::atomic<bool> cancelled_{false};
};

}  // namespace ostrin
