// "Message Macros": ten of the 70 spoken message macros at a time as lines of
// words, in seven groups of ten, beside the message vocabulary.
#pragma once

#include <array>

#include "editors/CategoryDialog.h"

namespace ostrin::ui {

class VocabularyList;

class Message_Macros final : public CategoryDialog {
  Q_OBJECT

 public:
  explicit Message_Macros(QWidget* parent = nullptr);

 private:
  void buildControls();
  void showGroup();
  void keepGroup();
  void eraseAll();
  void saveChanges() { RunSave([this] { keepGroup(); }); }
  // Escape and the close box close the dialog without this: no flag is cleared.
  void cancelChanges() { RunCancel(); }

  std::array<QLineEdit*, 10> numbers_{};
  std::array<QLineEdit*, 10> lines_{};
  VocabularyList* vocabulary_ = nullptr;
};

// Runs the dialog modally.
void OpenMessageMacrosDialog(QWidget* parent);

}  // namespace ostrin::ui
