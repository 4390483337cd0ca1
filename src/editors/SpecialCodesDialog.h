// "Special Codes": the unlock codes of the three ports, the global lock code,
// the terminator, the DTMF pad-test prefix, the DTMF pre-access code and its
// macro range, and the global switches beside them.
#pragma once

#include <map>

#include "editors/CategoryDialog.h"

namespace ostrin::ui {

class Special_Codes_Dialog final : public CategoryDialog {
  Q_OBJECT

 public:
  explicit Special_Codes_Dialog(QWidget* parent = nullptr);

 private:
  void buildControls();
  void showCodes();
  void takeCodes();

  std::map<int, QLineEdit*> codes_;  // the code and range boxes by id
  QLineEdit* terminator_ = nullptr;
};

}  // namespace ostrin::ui
