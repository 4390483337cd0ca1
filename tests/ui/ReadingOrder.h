// Reading order of a window's controls as Tab walks them: the focus chain
// from a control back to it, and whether one control is read after another.
#pragma once

#include <QRect>
#include <QWidget>
#include <vector>

#include "ui/ControlIds.h"

namespace ostrin::ui {

// A control in the window's Tab order: one with an id, taking Tab focus and
// shown (Tab passes over it while it is disabled). Of a group of radio
// buttons, only the one Tab stops on.
inline bool ReachedByTab(const QWidget* widget, const QWidget& window) {
  return widget->property(ControlIdProperty).isValid() && (widget->focusPolicy() & Qt::TabFocus) &&
         widget->isVisibleTo(&window);
}

// The controls Tab reaches, in its order, from first round to it again.
inline std::vector<QWidget*> TabWalk(const QWidget& window, QWidget* first) {
  std::vector<QWidget*> walked{first};
  for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
    if (ReachedByTab(w, window)) walked.push_back(w);
  }
  return walked;
}

inline int ControlsReachedByTab(const QWidget& window) {
  int controls = 0;
  for (const QWidget* w : window.findChildren<QWidget*>()) controls += ReachedByTab(w, window) ? 1 : 0;
  return controls;
}

// The next control is read after the previous one: below it, to its right
// in the same row, or in a column to its right.
inline bool ReadAfter(const QRect& previous, const QRect& next) {
  const int middle = next.center().y();
  return middle > previous.bottom() || (middle >= previous.top() && next.left() > previous.left()) ||
         next.left() > previous.right();
}

inline QRect PlaceIn(const QWidget& window, const QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); }

}  // namespace ostrin::ui
