// "DTMF Memories": ten of the 40 DTMF memories at a time as lines of digits,
// in four groups of ten, with the DTMF duration and delay.
#pragma once

#include <array>

#include "editors/CategoryDialog.h"

namespace ostrin::ui {

class DTMF_Memory final : public CategoryDialog {
  Q_OBJECT

 public:
  explicit DTMF_Memory(QWidget* parent = nullptr);

 private:
  QWidget* buildTimings();
  void showGroup(int group);
  void keepGroup(int group);

  std::array<QLineEdit*, 10> numbers_{};
  std::array<QLineEdit*, 10> lines_{};
};

}  // namespace ostrin::ui
