/*
 * Buffers reports from any thread in a mutex-guarded Gathered record and draws them on the owner's
 * thread through the Drawing callbacks. A post from the GUI thread draws at once. From another
 * thread, the first post after a drawing queues a start of the single-shot tick, whose timeout
 * calls Draw. Draw swaps out the buffer and clears drawingDue_.
 */
#include "ui/StatusLog.h"

#include <QMetaObject>
#include <QThread>
#include <utility>

namespace ostrin::ui {

StatusLog::StatusLog(QObject* owner, Drawing drawing) : QObject(owner), drawing_(std::move(drawing)), tick_(this) {
  tick_.setSingleShot(true);
  tick_.setInterval(TickMilliseconds);
  connect(&tick_, &QTimer::timeout, this, &StatusLog::Draw);
}

bool StatusLog::OnGuiThread() const { return QThread::currentThread() == thread(); }

void StatusLog::AppendText(const QString& text) {
  // Capturing text by reference holds, because Post runs gather before it returns.
  Post([&text](Gathered& gathered) { gathered.text += text; });
}

void StatusLog::SetProgress(int percent) {
  Post([percent](Gathered& gathered) { gathered.percent = percent; });
}

void StatusLog::SetPendingCount(int count) {
  Post([count](Gathered& gathered) { gathered.pendingCount = count; });
}

void StatusLog::EnableCategoryButtons() {
  Post([](Gathered& gathered) { gathered.enableCategories = true; });
}

// Only the first report after a drawing posts to the GUI thread: it starts the
// tick there, and the reports that follow wait for that tick.
void StatusLog::Post(const std::function<void(Gathered&)>& gather) {
  bool startTick = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    gather(gathered_);
    // exchange returns the old flag, so only the post that turns it from false to true queues the
    // tick.
    startTick = !std::exchange(drawingDue_, true);
  }
  if (OnGuiThread()) {
    Draw();
    return;
  }
  if (startTick) {
    QMetaObject::invokeMethod(
        this, [this] { if (!tick_.isActive()) tick_.start(); }, Qt::QueuedConnection);
  }
}

void StatusLog::Draw() {
  Gathered gathered;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The buffer is taken under the lock and drawn outside it, so posting threads never wait for
    // slow drawing.
    gathered = std::exchange(gathered_, Gathered{});
    drawingDue_ = false;
  }
  tick_.stop();
  if (!gathered.text.isEmpty()) drawing_.appendText(gathered.text);
  // Only the last value survives: progress posts of 10, 20 and 30 between ticks draw 30 once.
  if (gathered.percent) drawing_.setProgress(*gathered.percent);
  if (gathered.pendingCount) drawing_.setPendingCount(*gathered.pendingCount);
  if (gathered.enableCategories) drawing_.enableCategoryButtons();
}

}  // namespace ostrin::ui
