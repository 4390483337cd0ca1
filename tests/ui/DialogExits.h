// The ways an operator leaves a category dialog from the keyboard and the
// window frame, besides its buttons' mouse clicks.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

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

// Leaves the shown dialog: a click on button 2, a key pressed in the dialog
// with no push button focused, or the window's close box.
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

// Enter as the keyboard delivers it: to the widget that has the focus, after
// the focus was on `before` (when given).
inline void PressEnterOn(QDialog* dialog, QWidget* focus, QWidget* before = nullptr) {
  dialog->show();
  QApplication::setActiveWindow(dialog);
  if (before) before->setFocus();
  focus->setFocus();
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : focus;
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
}

}  // namespace ostrin::ui
