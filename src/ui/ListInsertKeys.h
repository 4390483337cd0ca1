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

}  // namespace ostrin::ui
