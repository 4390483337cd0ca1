// What every category dialog shares: its controls made with their ids and
// accessible names, and the "Save Changes" and "Cancel Changes" flows.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "datafile/FileIo.h"
#include "datafile/Progress.h"
#include "editors/CategoryDescription.h"
#include "editors/CategoryKeys.h"
#include "ui/InputChecks.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;

namespace ostrin::ui {

class CategoryDialog : public QDialog {
  Q_OBJECT

 protected:
  // The dialog of the category: its caption, save texts and cancel come from the description.
  CategoryDialog(QWidget* parent, const CategoryDescription& category);

  const CategoryDescription& Category() const { return category_; }

  // Controls, each with its id as accessible description and the label as its name.
  QLineEdit* Edit(int id, const QString& name);
  QComboBox* Combo(int id, const QString& name, const QStringList& items);
  QCheckBox* Check(int id, const QString& caption, const QString& name = QString());
  QRadioButton* Radio(int id, const QString& caption, const QString& name = QString());
  QPushButton* Button(int id, const QString& caption);
  // The control of a simple parameter, made from its description: its id, its
  // caption (with its unit) as accessible name, a list's entries with their
  // values as item data, a number box's range checked before a take. Null for
  // a field the dialog shows in a way of its own. The group gathers the fields
  // shown and taken together (the fields of one port, say).
  QWidget* Field(const NumberKey& row, int group = 0);
  // Shows the value of base + offset of each field of the group in its control.
  void ShowFields(int group, int base);
  // Stores each field of the group under base + offset. A list without a
  // selection (its value was outside the list) keeps the stored value.
  void TakeFields(int group, int base);

  // A fixed note, shown in a muted style.
  QLabel* Note(const QString& text);
  QGroupBox* Group(const QString& title);

  // Which of "Save Changes" and "Cancel Changes" Enter presses.
  enum class DefaultButton { Save, Cancel };
  struct ChangeButtons {
    QPushButton* save;
    QPushButton* cancel;
    QHBoxLayout* row;  // the two at its right end; a dialog may put more at its left
  };
  // "Save Changes" and "Cancel Changes" with their ids, wired to the dialog's
  // save and to its cancel (the dialog's reject unless another is given), in
  // the row that ends the dialog.
  template <typename Dialog>
  ChangeButtons SaveAndCancelButtons(int saveId, int cancelId, DefaultButton byDefault, void (Dialog::*save)(),
                                     void (Dialog::*cancel)() = nullptr) {
    const ChangeButtons buttons = changeButtons(saveId, cancelId, byDefault);
    auto* dialog = static_cast<Dialog*>(this);
    connect(buttons.save, &QPushButton::clicked, dialog, save);
    if (cancel) {
      connect(buttons.cancel, &QPushButton::clicked, dialog, cancel);
    } else {
      connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    return buttons;
  }

  // What the boxes must hold before the dialog takes them (see InputChecks).
  InputChecks& Inputs() { return inputs_; }
  // True when every checked box holds what its field can carry. Otherwise
  // one message box names each box, its text and what it may hold, and the
  // caller takes nothing into the store: the operator corrects and tries again.
  bool InputsFit();

  // "Save Changes": a progress window over this dialog with the category's
  // save title and text, the take into the store, the category's save, then
  // the dialog closes with the OK result. The save advances the
  // progress window. A save that cannot be written shows why. Boxes
  // that do not fit their fields stop it before anything is taken (InputsFit).
  template <typename Take>
  void RunSave(Take take) {
    if (!InputsFit()) return;
    SaveResult result;
    runSaveSteps([&](ProgressSink& progress) {
      take();
      result = category_.save(&progress);
    });
    reportSave(result);
    accept();
  }

  // "Cancel Changes": clears the EditedFlag of every number the category's
  // dialog edits, then closes with Cancel.
  void RunCancel();

 private:
  struct BoundField {
    const NumberKey* row;
    QWidget* control;
    int group;
  };
  const CategoryDescription& category_;
  std::vector<BoundField> fields_;
  InputChecks inputs_;
  ChangeButtons changeButtons(int saveId, int cancelId, DefaultButton byDefault);
  void runSaveSteps(const std::function<void(ProgressSink&)>& work);
  void reportSave(const SaveResult& result);
};

// The number a box holds: its leading signed decimal, 0 when there is none.
std::int32_t BoxNumber(const QLineEdit* box);
std::int32_t BoxNumber(const QString& text);
QString NumberText(std::int32_t value);
// "1" .. "last" ("%d").
QStringList NumberItems(int first, int last);

}  // namespace ostrin::ui
