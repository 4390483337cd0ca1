// "Ostrin Timers Configuration": the timers of one radio port at a time and
// the general timers.
#pragma once

#include "editors/CategoryDialog.h"

namespace ostrin::ui {

class Timers_Dialog final : public CategoryDialog {
  Q_OBJECT

 public:
  explicit Timers_Dialog(QWidget* parent = nullptr);

  int SelectedPort() const { return selectedPort_; }

 private:
  enum FieldGroup { PortFields, GeneralFields };

  void buildControls();
  QWidget* field(const char* key);
  void showTimers();
  void takeTimers();
  void tailMessageChosen(int index);
  int base() const { return 1000 * (selectedPort_ + 1); }

  int selectedPort_ = 0;  // TimersSelectedPort: 0..2 for ports 1..3
  QComboBox* tailMessage_ = nullptr;
  QLineEdit* tailCounter_ = nullptr;
  QLineEdit* tailTimer_ = nullptr;
};

}  // namespace ostrin::ui
