// Enter and Space on a list whose entries go into another control (a word
// into the line last edited, a function number into a macro row): the
// keyboard's way to do what a double-click on an entry does.
#pragma once

#include <QListWidget>
#include <functional>

namespace ostrin::ui {

// Makes Enter (Return or the keypad's Enter) and Space on the list call
// insert with the list's current row (-1 when it has none). While the list has
// the focus it keeps both keys, so Enter there never presses the dialog's
// default button; elsewhere Enter does as before. The filter is owned by the list.
void InsertOnEnterOrSpace(QListWidget* list, std::function<void(int row)> insert);

// Whether an event of a line makes it the one the list's entries go into: a
// key typed in it (Tab and Shift+Tab aside), a click into it, or the focus
// coming into it, but not the focus that Tab or Shift+Tab only passes through
// it with while another line is the target already: on the way from the
// line being edited to the list, a keyboard user passes the lines between.
bool ChoosesInsertTarget(const QEvent* event, bool hasTarget);

}  // namespace ostrin::ui
