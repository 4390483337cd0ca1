// "Logic (Input) Alarms": one of the five logic-input alarms at a time, with
// its switch and the macros run on each edge of the input.
#pragma once

#include "editors/CategoryDialog.h"

namespace ostrin::ui {

class Logic_Alarms_Dialog final : public CategoryDialog {
  Q_OBJECT

 public:
  explicit Logic_Alarms_Dialog(QWidget* parent = nullptr);

  int ShownAlarm() const { return shownAlarm_; }

 private:
  void showAlarm();
  void takeAlarm();

  int shownAlarm_ = 0;  // 0..4 for alarms 1..5
};

}  // namespace ostrin::ui
