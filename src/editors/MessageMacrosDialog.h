// "Message Macros": ten of the 70 spoken message macros at a time as lines of
// words, in seven groups of ten, beside the message vocabulary.
#pragma once

#include <array>

#include "editors/CategoryDialog.h"

namespace ostrin::ui {

class Message_Macros final : public CategoryDialog {
  Q_OBJECT

 public:
  explicit Message_Macros(QWidget* parent = nullptr);

 private:
  void buildControls();
  void showGroup();
  void keepGroup();
  void eraseAll();

  std::array<QLineEdit*, 10> numbers_{};
  std::array<QLineEdit*, 10> lines_{};
};

}  // namespace ostrin::ui
