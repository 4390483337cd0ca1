// Texts from the core reach the windows as UTF-8 on every platform: the core
// keeps file names in UTF-8 (on Windows it converts them at the system's wide
// calls), and its own messages are ASCII.
#pragma once

#include <QString>
#include <string_view>

namespace ostrin::ui {

inline QString FromCoreText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ostrin::ui
