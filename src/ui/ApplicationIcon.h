// The tool's icon: a repeater mast sending from its top, drawn at the sizes a
// desktop asks for, so the program carries no image files.
#pragma once

#include <QIcon>

namespace ostrin::ui {

// The icon of the main window, the About box and the application.
QIcon ApplicationIcon();

}  // namespace ostrin::ui
