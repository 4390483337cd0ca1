// Records what the progress window of a category dialog's save shows: for
// every position its bar is moved to, the window's title and text at that
// moment and whether the dialog under it was enabled.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <vector>

#include "ui/CProgressWnd.h"
#include "ui/ControlIds.h"

namespace ostrin::ui {

struct ProgressStep {
  int position = 0;
  QString title;
  QString text;
  bool dialogEnabled = true;
};

class SaveProgressWatch final : public QObject {
 public:
  // Watches every progress window shown while it lives; dialog is the window
  // whose save is watched.
  explicit SaveProgressWatch(const QWidget* dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
  ~SaveProgressWatch() override { qApp->removeEventFilter(this); }

  std::vector<int> Positions() const {
    std::vector<int> positions;
    for (const ProgressStep& step : steps) positions.push_back(step.position);
    return positions;
  }

  std::vector<ProgressStep> steps;
  int windows = 0;  // progress windows seen

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* window = qobject_cast<CProgressWnd*>(object);
    if (!window) return false;
    auto* bar = FindControlAs<QProgressBar>(window, 12);
    auto* text = FindControlAs<QLabel>(window, 11);
    if (!bar || !text || bar->property(watchedProperty).toBool()) return false;
    bar->setProperty(watchedProperty, true);
    ++windows;
    connect(bar, &QProgressBar::valueChanged, this, [this, window, text](int position) {
      steps.push_back({position, window->TitleText(), text->text(), dialog_->isEnabled()});
    });
    return false;
  }

 private:
  static constexpr const char* watchedProperty = "saveProgressWatched";
  const QWidget* dialog_;
};

}  // namespace ostrin::ui
