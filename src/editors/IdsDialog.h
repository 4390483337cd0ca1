// "IDs": the voice and CW identifications of one radio port at a time, with
// the CW speed and tones, the speech-ID and constant-ID switches and the ID
// extras, beside the voice vocabulary and a counter of the words of the ID
// last changed.
#pragma once

#include <array>

#include "editors/CategoryDialog.h"

namespace ostrin::ui {

class IDs final : public CategoryDialog {
  Q_OBJECT

 public:
  explicit IDs(QWidget* parent = nullptr);

  int SelectedPort() const { return selectedPort_; }

 private:
  struct Extra {
    QComboBox* choice = nullptr;
    QCheckBox* special1 = nullptr;
    QCheckBox* special2 = nullptr;
  };

  void buildControls();
  QLayout* buildExtras();
  void showPort();
  void keepPort();
  void idTextChanged(std::size_t box);
  int base() const { return 1000 * (selectedPort_ + 1); }

  int selectedPort_ = 0;  // IdsSelectedPort: 0..2 for ports 1..3
  std::array<QLineEdit*, 8> ids_{};  // the six voice IDs, then the two CW IDs
  std::array<Extra, 3> extras_{};
  QLineEdit* counter_ = nullptr;
};

}  // namespace ostrin::ui
