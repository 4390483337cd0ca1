// The ways an operator leaves a category dialog: its Cancel Changes button,
// Enter and Escape from the keyboard, and the window frame's close box.
#pragma once

#include <gtest/gtest.h>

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

// One way out, with the control it acts on, by numeric id:
// - CancelButton: the push button clicked (0: button 2, where most dialogs
//   put "Cancel Changes");
// - Enter, Escape: the box or push button that has the focus when the key is
//   pressed (0: none in particular, the key goes to the dialog itself), after
//   the focus was on `focusBefore` (when not 0);
// - CloseBox: none.
struct DialogEnding {
  // Implicit, so that a way out with no control of its own is written as it is.
  DialogEnding(DialogExit way, int on = 0, int onBefore = 0) : exit(way), control(on), focusBefore(onBefore) {}
  DialogExit exit;
  int control;
  int focusBefore;
};

// A row of a table of ways out: its name, the way, the dialog's result, and
// whether the dialog closes (Enter on a push button of its own leaves it open).
struct DialogEndingCase {
  const char* name;
  DialogEnding ending;
  QDialog::DialogCode result;
  bool closes = true;
};

// A key as the keyboard delivers it: the window shown and active, the focus
// moved to `focus` (after `before`, when given), and the key sent to the
// widget that then has the focus: `focus` itself, or the part of it that
// takes the focus for it (the line of an editable list box).
inline void PressKeyOn(QWidget* focus, Qt::Key key, QWidget* before = nullptr) {
  QWidget* window = focus->window();
  window->show();
  QApplication::setActiveWindow(window);
  if (before) before->setFocus();
  focus->setFocus();
  QWidget* target = QApplication::focusWidget();
  ASSERT_TRUE(target == focus || focus->isAncestorOf(target))
      << "the focus is on " << (target ? qPrintable(target->accessibleDescription()) : "nothing")
      << ", not on " << qPrintable(focus->accessibleDescription());
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Leaves the dialog, shown first, the given way.
inline void LeaveDialog(QDialog* dialog, const DialogEnding& ending) {
  dialog->show();
  switch (ending.exit) {
    case DialogExit::CancelButton:
      FindControlAs<QPushButton>(dialog, ending.control ? ending.control : 2)->click();
      return;
    case DialogExit::Enter:
    case DialogExit::Escape: {
      const Qt::Key key = ending.exit == DialogExit::Enter ? Qt::Key_Return : Qt::Key_Escape;
      if (ending.control) {
        QWidget* focus = FindControl(dialog, ending.control);
        QWidget* before = ending.focusBefore ? FindControl(dialog, ending.focusBefore) : nullptr;
        ASSERT_NE(focus, nullptr) << ending.control;
        ASSERT_EQ(before == nullptr, ending.focusBefore == 0) << ending.focusBefore;
        PressKeyOn(focus, key, before);
      } else {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(dialog, &event);
      }
      return;
    }
    case DialogExit::CloseBox:
      dialog->close();  // the close event a window manager sends
      return;
  }
}

}  // namespace ostrin::ui
