// One line on what each of the main window's category and controller buttons
// does, shown as its tooltip.
#pragma once

class QWidget;

namespace ostrin::ui {

// Gives each category and controller button of the main window its tooltip.
void AddMainWindowToolTips(QWidget* window);

}  // namespace ostrin::ui
