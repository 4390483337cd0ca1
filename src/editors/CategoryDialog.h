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
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "datafile/FileIo.h"
#include "datafile/Progress.h"
#include "editors/CategoryDescription.h"
#include "editors/CategoryKeys.h"
#include "ui/InputChecks.h"

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;

namespace ostrin::ui {

// An entry of a dialog's layout: a widget or a layout, with its stretch factor
// and alignment; an entry with neither is an empty space that stretches.
struct LayoutEntry {
  LayoutEntry(QWidget* w, int s = 0, Qt::Alignment a = {}) : widget(w), stretch(s), align(a) {}
  LayoutEntry(QLayout* l, int s = 0) : layout(l), stretch(s) {}
  QWidget* widget = nullptr;
  QLayout* layout = nullptr;
  int stretch = 0;
  Qt::Alignment align;
};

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
  // A grid row: the label on the left, the control, then the widget after it
  // (a unit, a note) if there is one.
  void AddRow(QGridLayout* grid, int row, const QString& label, QWidget* control, QWidget* after = nullptr);
  // A grid row of a number field: its caption's last part, its box and its unit.
  void AddFieldRow(QGridLayout* grid, int row, const NumberKey& key, int group = 0);

  // The pages of a dialog that shows one port or one group of ten at a time:
  // a row of radio buttons (ids, captions, and the prefix of their accessible
  // names), the one of page `shown` checked. A click takes the page shown
  // into the store, sets `shown` and shows the page clicked; boxes that do not
  // fit keep the page shown until they are corrected. The row ends in a stretch.
  QHBoxLayout* PageButtons(std::span<const int> ids, const QStringList& captions, const QString& namePrefix,
                           int& shown, std::function<void()> take, std::function<void()> show);

  // A fixed note, shown in a muted style; a plain label.
  QLabel* Note(const QString& text);
  QLabel* Label(const QString& text);
  QGroupBox* Group(const QString& title);

  // Stretch: an empty space in a Column or Row that takes what is left.
  using Entry = LayoutEntry;
  static inline const Entry Stretch{static_cast<QLayout*>(nullptr), 1};
  // The entries one under another, or side by side.
  static QVBoxLayout* Column(std::initializer_list<Entry> entries);
  static QHBoxLayout* Row(std::initializer_list<Entry> entries);
  // A group box with the entries one under another.
  QGroupBox* Group(const QString& title, std::initializer_list<Entry> entries);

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
  // the dialog closes with the OK result. The category's progress pointer is
  // set while the save runs. A save that cannot be written shows why. Boxes
  // that do not fit their fields stop it before anything is taken (InputsFit).
  template <typename Take>
  void RunSave(Take take) {
    if (!InputsFit()) return;
    SaveResult result;
    runSaveSteps([&] {
      take();
      result = category_.save();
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
  std::vector<QRadioButton*> pageButtons_;
  InputChecks inputs_;
  ChangeButtons changeButtons(int saveId, int cancelId, DefaultButton byDefault);
  void runSaveSteps(const std::function<void()>& work);
  void reportSave(const SaveResult& result);
};

// The number a box holds: its leading signed decimal, 0 when there is none.
std::int32_t BoxNumber(const QLineEdit* box);
std::int32_t BoxNumber(const QString& text);
QString NumberText(std::int32_t value);
// Text of the data side (Latin-1 bytes) as the controls show it.
QString Latin1(std::string_view text);
// "1" .. "last" ("%d").
QStringList NumberItems(int first, int last);

}  // namespace ostrin::ui
