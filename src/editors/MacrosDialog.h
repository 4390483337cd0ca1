// "MACROS": ten of the 90 macros at a time as rows of function numbers and
// DTMF codes, the function catalogue as a reference list, the receiver macros
// of each port and the ports each macro may run from.
#pragma once

#include <array>

#include "editors/CategoryDialog.h"
#include "protocol/Session.h"

class QListWidgetItem;

namespace ostrin::ui {

class Macros_Dialog final : public CategoryDialog {
  Q_OBJECT

 public:
  explicit Macros_Dialog(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int RowCount = 10;
  static constexpr int ReceiverFields = 1;  // the group of the receiver macros' fields

  void buildControls();
  QLayout* buildRows();
  QWidget* buildFunctionList();
  QWidget* buildReceiverMacros();
  QWidget* buildPortAssignments();
  void ShowMacroPage();
  void TakeMacroPage();
  void showReceiverMacros();
  void takeReceiverMacros();
  void showAllowedPorts();
  void takeAllowedPorts();
  void insertFunction(QListWidgetItem* item);
  int firstMacro() const { return 10 * CurrentSession().Dialogs().macroSubset + 1; }
  int assignedMacroNumber() const;

  std::array<QLineEdit*, RowCount> numberBoxes_{};
  std::array<QLineEdit*, RowCount> stepsBoxes_{};
  std::array<QLineEdit*, RowCount> codeBoxes_{};
  QLineEdit* lastStepsBox_ = nullptr;  // where a double-clicked function goes
  QComboBox* receiverPort_ = nullptr;
  QComboBox* assignedMacro_ = nullptr;
  QComboBox* allowedPorts_ = nullptr;
};

}  // namespace ostrin::ui
