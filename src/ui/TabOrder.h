// Tab in the order of a window's layout, which is the order it is read in:
// the entries of a column top to bottom, of a row left to right, a grid row
// by row, and inside each group box or scrolled area in turn.
#pragma once

#include <QWidget>
#include <vector>

namespace ostrin::ui {

// The controls a keyboard user works with (buttons, boxes, lists), in the
// order of the window's layout; those laid out nowhere are left out.
std::vector<QWidget*> ControlsInLayoutOrder(QWidget* window);

// Sets the Tab order of the window's controls to their layout order. Of the
// radio buttons of a group, Tab stops on the checked one only (the first when
// none is checked); the arrow keys move between them. A window that has no focus yet gives it to
// the first control Tab stops on (of a group of radio buttons, the checked
// one), so that the operator starts at the top left, wherever the window
// itself sits in the focus chain.
void SetTabOrderOfLayout(QWidget* window);

}  // namespace ostrin::ui
