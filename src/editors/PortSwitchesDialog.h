// "Radio Port Switches": the on/off switches of the three radio ports side by
// side, and the two general switches.
#pragma once

#include "editors/CategoryDialog.h"

namespace ostrin::ui {

class Port_Switches final : public CategoryDialog {
  Q_OBJECT

 public:
  explicit Port_Switches(QWidget* parent = nullptr);

 private:
  // The fields of port 1..3 are the groups 0..2.
  static constexpr int GeneralFields = 3;

  QWidget* buildPort(int port);
  QWidget* buildRssiThreshold(int port);
  void takeAll();
};

}  // namespace ostrin::ui
