// The progress window as the data-file savers see it. A category's saver
// advances the progress window it is given (its dialog's while the dialog
// saves); without one it shows no progress.
#pragma once

#include <string_view>

namespace ostrin {

class ProgressSink {
 public:
  virtual void SetText(std::string_view text) = 0;
  virtual void SetPos(int position) = 0;
  // Lets the window repaint and notice the operator's Cancel.
  virtual void PeekAndPump() = 0;

 protected:
  ProgressSink() = default;
  ~ProgressSink() = default;
};

// SetPos and PeekAndPump when a progress window is open; nothing otherwise.
inline void StepProgress(ProgressSink* progress, int position) {
  if (!progress) return;
  progress->SetPos(position);
  progress->PeekAndPump();
}

}  // namespace ostrin
