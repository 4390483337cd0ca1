// Set-up shared by the GUI benchmarks: the offscreen platform, and the progress
// window's position kept in a settings store of their own, not the user's.
#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

namespace ostrin::ui {

// Call before the QApplication is made; `settings` must outlive the run.
inline void UseOffscreenGui(const QTemporaryDir& settings) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (settings.isValid()) qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
}

}  // namespace ostrin::ui
