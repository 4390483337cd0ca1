// The core's reports on their way to the main window: status text, the
// transfer progress, the pending count and the enabling of the category
// buttons. Any thread may post a report; posting never waits for the GUI
// thread. What gathers between two ticks is drawn together on the GUI thread,
// at most once per tick: the text in one insertion, only the last progress and
// pending count. So a transfer runs at the line's pace however slow drawing
// is (a screen reader's bridge makes every insertion a round trip).
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <mutex>
#include <optional>

namespace ostrin::ui {

class StatusLog final : public QObject {
 public:
  // How the gathered reports are drawn; each is called on the GUI thread only.
  struct Drawing {
    std::function<void(const QString&)> appendText;
    std::function<void(int)> setProgress;
    std::function<void(int)> setPendingCount;
    std::function<void()> enableCategoryButtons;
  };

  // The time between two drawings while reports keep coming.
  static constexpr int TickMilliseconds = 30;

  // Lives on the thread of `owner` (the GUI thread) and is deleted with it.
  StatusLog(QObject* owner, Drawing drawing);

  // Any thread: gather a report. From the GUI thread it is drawn at once,
  // after what was gathered before it.
  void AppendText(const QString& text);
  void SetProgress(int percent);
  void SetPendingCount(int count);
  void EnableCategoryButtons();

  // GUI thread: draws everything gathered so far; nothing when nothing is.
  void Draw();

 private:
  struct Gathered {
    QString text;
    std::optional<int> percent;
    std::optional<int> pendingCount;
    bool enableCategories = false;
  };

  // Runs `gather` under the lock, then draws (GUI thread) or makes sure a
  // drawing is due within one tick (other threads).
  void Post(const std::function<void(Gathered&)>& gather);
  bool OnGuiThread() const;

  Drawing drawing_;
  QTimer tick_;
  std::mutex mutex_;
  Gathered gathered_;
  bool drawingDue_ = false;
};

}  // namespace ostrin::ui
