// Probes for the category dialogs: the ways an operator leaves a dialog
// without its buttons' mouse clicks, and a recorder of the progress window
// that a "Save Changes" runs under.
#pragma once

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QObject>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <vector>

#include "ui/CProgressWnd.h"
#include "ui/ControlIds.h"

namespace ostrin::ui {

enum class DialogExit { CancelButton, Enter, Escape, CloseBox };

inline const char* DialogExitName(DialogExit exit) {
  switch (exit) {
    case DialogExit::CancelButton:
      return "Cancel Changes";
    case DialogExit::Enter:
      return "Enter";
    case DialogExit::Escape:
      return "Escape";
    case DialogExit::CloseBox:
      return "close box";
  }
  return "?";
}

// Leaves the shown dialog as the operator would: a click on button 2, a key
// pressed in the dialog, or the window's close box.
inline void LeaveDialog(QDialog* dialog, DialogExit exit) {
  dialog->show();
  switch (exit) {
    case DialogExit::CancelButton:
      FindControlAs<QPushButton>(dialog, 2)->click();
      return;
    case DialogExit::Enter:
    case DialogExit::Escape: {
      QKeyEvent key(QEvent::KeyPress, exit == DialogExit::Enter ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(dialog, &key);
      return;
    }
    case DialogExit::CloseBox:
      dialog->close();  // the close event a window manager sends
      return;
  }
}

// Notes, at every pass of the event loop while a progress window is shown,
// its title, its text, its bar's position and whether the window it keeps
// disabled (the dialog) is disabled. Passes before the bar has a position
// are noted with position -1.
class SaveProgressRecorder final : public QObject {
 public:
  struct Sample {
    QString title;
    QString text;
    int position;
    bool dialogEnabled;
  };

  explicit SaveProgressRecorder(const QWidget* dialog) : dialog_(dialog) { next(); }

  std::vector<int> Positions() const {
    std::vector<int> positions;
    for (const Sample& s : samples) positions.push_back(s.position);
    return positions;
  }

  std::vector<Sample> samples;

 private:
  void next() {
    QMetaObject::invokeMethod(
        this,
        [this] {
          note();
          next();
        },
        Qt::QueuedConnection);
  }
  void note() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* progress = qobject_cast<CProgressWnd*>(window);
      if (!progress || !progress->isVisible()) continue;
      const auto* bar = FindControlAs<QProgressBar>(progress, 12);
      const int position = bar->value() < bar->minimum() ? -1 : bar->value();
      samples.push_back(
          {progress->TitleText(), FindControlAs<QLabel>(progress, 11)->text(), position, dialog_->isEnabled()});
    }
  }

  const QWidget* dialog_;
};

}  // namespace ostrin::ui
