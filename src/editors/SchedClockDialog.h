// "Scheduler + Real Time Clock": one of the 40 scheduler set points at a time
// and the speech options of the controller's real-time clock.
#pragma once

#include <array>

#include "editors/CategoryDialog.h"

namespace ostrin::ui {

class Sched_Clock_Dialog final : public CategoryDialog {
  Q_OBJECT

 public:
  explicit Sched_Clock_Dialog(QWidget* parent = nullptr);

  int ShownSetpoint() const { return shownSetpoint_; }

 private:
  // The day list is shown and taken with "Monthly", apart from the other fields.
  enum FieldGroup { SetpointFields, DayField };

  QWidget* buildScheduler();
  QWidget* buildClock();
  void showStore();
  void takeStore();

  int shownSetpoint_ = 0;  // 0..39 for set points 1..40
  QComboBox* dayOfWeek_ = nullptr;
  QCheckBox* monthly_ = nullptr;
  QComboBox* occurrence_ = nullptr;
  std::array<QCheckBox*, 3> options_{};  // the readback options, as RtcOptionKeys lists them
  QCheckBox* sayHours_ = nullptr;
};

}  // namespace ostrin::ui
