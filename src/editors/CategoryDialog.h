// What every category dialog shares: its controls made with their ids and
// accessible names, its layouts, and the "Save Changes" and "Cancel Changes"
// flows. It brings the widgets and layouts every dialog builds with.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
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
  // What Escape and the close box do: act as "Cancel Changes", or only close the dialog.
  enum class Escape { CancelsChanges, Closes };
  // The dialog of the category: its caption, save texts and cancel come from the description.
  CategoryDialog(QWidget* parent, const CategoryDescription& category, Escape escape = Escape::CancelsChanges);

  void reject() override;
  // Sets the Tab order to the order of the layout (see SetTabOrderOfLayout).
  void showEvent(QShowEvent* event) override;

  const CategoryDescription& Category() const { return category_; }

  // Controls, each with its id as accessible description and the label as its name.
  QLineEdit* Edit(int id, const QString& name);
  QComboBox* Combo(int id, const QString& name, const QStringList& items);
  // A list of the numbers first..last, each its own item data.
  QComboBox* NumberCombo(int id, const QString& name, int first, int last);
  QCheckBox* Check(int id, const QString& caption, const QString& name = QString());
  QRadioButton* Radio(int id, const QString& caption, const QString& name = QString());
  QPushButton* Button(int id, const QString& caption);
  // The control of a simple parameter, made from its description (see
  // MakeFieldControl); null for a field the dialog shows in a way of its own.
  // The group gathers the fields shown and taken together (those of one port,
  // say); a column 0..2 makes the control of that port's column, with its id there.
  QWidget* Field(const NumberKey& row, int group = 0, int column = -1);
  // Shows the value of base + offset of each field of the group in its control.
  void ShowFields(int group, int base);
  // Stores each field of the group under base + offset. A list without a
  // selection (its value was outside the list) keeps the stored value.
  void TakeFields(int group, int base);
  // A grid row: a label of the text on the right of column 0 (the control's
  // buddy), the control, then the widget after it (a unit, a note) if there is one.
  void LabeledRow(QGridLayout* grid, int row, const QString& label, QWidget* control, QWidget* after = nullptr);
  // A grid row of a number field: its caption's last part and the suffix, its box and its unit.
  void FieldRow(QGridLayout* grid, int row, const NumberKey& key, const QString& suffix = QString());

  // The control of the field that key of the table holds; null for a key the
  // table does not have or that has no control.
  QWidget* Field(std::span<const NumberKey> keys, std::string_view key, int group);
  template <typename Record>
  QWidget* Field(std::span<const RecordKey<Record>> keys, std::string_view key, int group) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (key == keys[i].key) return bind(keys[i].control, keys[i].choices, static_cast<int>(i), group, -1);
    }
    return nullptr;
  }
  // Shows the fields of the group from the record, and takes them into it, as ShowFields and TakeFields do.
  template <typename Record>
  void ShowRecord(int group, const Record& record, std::span<const RecordKey<Record>> keys) {
    showSlots(group, [&](int slot) { return record.*keys[static_cast<std::size_t>(slot)].field; });
  }
  template <typename Record>
  void TakeRecord(int group, Record& record, std::span<const RecordKey<Record>> keys) {
    takeSlots(group, [&](int slot, std::int32_t value) { record.*keys[static_cast<std::size_t>(slot)].field = value; });
  }

  // The pages of a dialog that shows one port, channel or group at a time: a
  // row of radio buttons (ids, captions, and the prefix of their accessible
  // names) ending in a stretch, the one of page `shown` checked. A button
  // that becomes checked, whatever checked it (a click, Space, an arrow key,
  // an assistive tool's "Toggle"), turns to its page once, as TurnTo does;
  // when TurnTo refuses, the button of the page shown is checked again, with
  // nothing taken or shown. A click on the button already checked takes and
  // shows its page again.
  QHBoxLayout* PageButtons(std::span<const int> ids, const QStringList& captions, const QString& namePrefix,
                           int& shown, std::function<void()> take, std::function<void()> show);

  // A fixed note, shown in a muted style; a plain label; the label of a
  // control, its buddy, which screen readers read out with the control.
  QLabel* Note(const QString& text);
  QLabel* Label(const QString& text);
  QLabel* LabelFor(const QString& text, QWidget* control);

  // The layout helpers: Column and Row put their entries one under another
  // or side by side (Stretch is an empty space that takes what is left);
  // Group is a titled box of a column of entries, or of no layout yet;
  // Form is a titled box of rows, each a control after a label of its name
  // (a field's caption and a colon), its buddy, which becomes the control's
  // accessible name (a field with a unit: FieldAccessibleName); a check box or
  // push button stands under the others' controls.
  using Entry = LayoutEntry;
  static inline const Entry Stretch{static_cast<QLayout*>(nullptr), 1};
  static QVBoxLayout* Column(std::initializer_list<Entry> entries);
  static QHBoxLayout* Row(std::initializer_list<Entry> entries);
  QGroupBox* Group(const QString& title, std::initializer_list<Entry> entries = {});
  QGroupBox* Form(const QString& title, std::initializer_list<QWidget*> rows);

  // Which of "Save Changes" and "Cancel Changes" Enter presses.
  enum class DefaultButton { Save, Cancel };
  struct ChangeButtons {
    QPushButton* save;
    QPushButton* cancel;
    QHBoxLayout* row;  // the two at its right end; a dialog may put more at its left
  };
  // "Save Changes" and "Cancel Changes" with their ids, in the row that ends the dialog.
  // "Save Changes": boxes that do not fit their fields stop it before anything
  // is taken (InputsFit); otherwise a progress window over this dialog with the
  // category's save title and text, take (what the dialog shows into the
  // store), the category's save with its progress pointer set, then the dialog
  // closes with the OK result. A save that cannot be written shows why.
  // "Cancel Changes": clears the EditedFlag of every number the category's
  // dialog edits, then closes with Cancel.
  ChangeButtons SaveAndCancelButtons(int saveId, int cancelId, DefaultButton byDefault, std::function<void()> take);

  // A list "1".."count", of that name, that chooses the item shown (shown,
  // 0-based). Choosing another (see WhenChosen) takes the item shown and shows
  // the chosen one; a box that does not fit keeps the item shown and puts the list back.
  QComboBox* ItemChooser(int id, const QString& name, int count, int& shown, std::function<void()> take,
                         std::function<void()> show);
  // Calls act with the list's new index each time its choice changes,
  // whatever changed it (its pop-up, an arrow key, an assistive tool), once
  // per change; not for a list left without a choice, nor while the dialog
  // itself puts values into its controls (ShowValues).
  void WhenChosen(QComboBox* list, std::function<void(int index)> act);
  // Calls act with the button's new state each time it is checked or cleared,
  // whatever did it (a click, Space, an assistive tool's "Toggle"); not while
  // the dialog itself puts values into its controls (ShowValues).
  void WhenToggled(QAbstractButton* button, std::function<void(bool checked)> act);
  // Runs show, which puts values into the dialog's controls: the choices it
  // changes are the dialog's own, not the operator's (see WhenChosen, WhenToggled).
  void ShowValues(const std::function<void()>& show);
  // Takes the item shown, sets shown to item and shows it; false, with nothing
  // taken, while a box does not fit (the item shown stays until it is corrected).
  bool TurnTo(int& shown, int item, const std::function<void()>& take, const std::function<void()>& show);

  // What the boxes must hold before the dialog takes them (see InputChecks).
  InputChecks& Inputs() { return inputs_; }
  // True when every checked box holds what its field can carry. Otherwise
  // one message box names each box, its text and what it may hold, and the
  // caller takes nothing into the store: the operator corrects and tries again.
  bool InputsFit();

 private:
  // A control bound to a field: the slot is the field's offset (a simple
  // parameter) or its index in its record's key table.
  struct BoundField {
    const FieldControl* field;
    QWidget* control;
    int slot;
    int group;
  };
  QWidget* bind(const FieldControl& field, std::span<const char* const> choices, int slot, int group, int column);
  void showSlots(int group, const std::function<std::int32_t(int slot)>& value);
  void takeSlots(int group, const std::function<void(int slot, std::int32_t value)>& store);
  const CategoryDescription& category_;
  Escape escape_;
  std::vector<BoundField> fields_;
  InputChecks inputs_;
  int showingValues_ = 0;  // the depth of ShowValues
  void runSave(const std::function<void()>& take);
  void runSaveSteps(const std::function<void(ProgressSink&)>& work);
  // A save that could not be written shows why; one that was is announced.
  void reportSave(const SaveResult& result);
  void announceSaved() const;
  void RunCancel();
};

// Runs a category's dialog modally.
template <typename Dialog>
void OpenDialog(QWidget* parent) {
  Dialog(parent).exec();
}

// The number a box holds: its leading signed decimal, 0 when there is none.
std::int32_t BoxNumber(const QLineEdit* box);
std::int32_t BoxNumber(const QString& text);
QString NumberText(std::int32_t value);
// Text of the data side (Latin-1 bytes) as the controls show it, and a box's
// text as the data side reads it: its first limit characters (all when negative).
QString Latin1(std::string_view text);
std::string BoxBytes(const QLineEdit* box, qsizetype limit = -1);
// A caption's last part: "Prefix" of "DTMF Pad Test: Prefix".
QString CaptionEnd(const char* caption);
// "1" .. "last" ("%d").
QStringList NumberItems(int first, int last);

}  // namespace ostrin::ui
