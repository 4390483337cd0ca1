#include "editors/CategoryDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <optional>

#include "datafile/DataFileName.h"
#include "datafile/NumberText.h"
#include "model/ParameterStore.h"
#include "ui/CProgressWnd.h"
#include "ui/ControlIds.h"
#include "ui/Prompts.h"

namespace ostrin::ui {

CategoryDialog::CategoryDialog(QWidget* parent, const CategoryDescription& category)
    : QDialog(parent), category_(category) {
  const QString caption = QString::fromLatin1(category.caption);
  setWindowTitle(caption);
  setAccessibleName(caption);
}

QLineEdit* CategoryDialog::Edit(int id, const QString& name) { return Identify(new QLineEdit(this), id, name); }

QComboBox* CategoryDialog::Combo(int id, const QString& name, const QStringList& items) {
  auto* combo = Identify(new QComboBox(this), id, name);
  combo->addItems(items);
  return combo;
}

QCheckBox* CategoryDialog::Check(int id, const QString& caption, const QString& name) {
  return Identify(new QCheckBox(caption, this), id, name.isEmpty() ? caption : name);
}

QRadioButton* CategoryDialog::Radio(int id, const QString& caption, const QString& name) {
  auto* radio = Identify(new QRadioButton(caption, this), id, name.isEmpty() ? caption : name);
  radio->setAutoExclusive(true);
  return radio;
}

// Enter presses the push button that has the focus, as in every dialog of the
// desktop; with the focus elsewhere it presses the dialog's default button.
QPushButton* CategoryDialog::Button(int id, const QString& caption) {
  auto* button = Identify(new QPushButton(caption, this), id, caption);
  button->setAutoDefault(true);
  return button;
}

CategoryDialog::ChangeButtons CategoryDialog::changeButtons(int saveId, int cancelId, DefaultButton byDefault) {
  const ChangeButtons buttons{Button(saveId, QStringLiteral("Save Changes")),
                              Button(cancelId, QStringLiteral("Cancel Changes")), new QHBoxLayout};
  (byDefault == DefaultButton::Save ? buttons.save : buttons.cancel)->setDefault(true);
  buttons.row->addStretch(1);
  buttons.row->addWidget(buttons.save, 0, Qt::AlignBottom);
  buttons.row->addWidget(buttons.cancel, 0, Qt::AlignBottom);
  return buttons;
}

QWidget* CategoryDialog::Field(const NumberKey& row, int group) {
  const FieldControl& field = row.control;
  const QString caption = QString::fromLatin1(field.caption);
  QWidget* control = nullptr;
  switch (field.widget) {
    case Widget::None: return nullptr;
    case Widget::Number: {
      const QString unit = QString::fromLatin1(field.unit);
      QLineEdit* box = Edit(field.id, unit.isEmpty() ? caption : caption + " (" + unit + ")");
      Inputs().ExpectNumber(box, field.range);
      control = box;
      break;
    }
    case Widget::Choice: {
      QComboBox* list = Combo(field.id, caption, {});
      for (std::size_t i = 0; i < row.choices.size(); ++i) list->addItem(QString::fromLatin1(row.choices[i]), int(i));
      control = list;
      break;
    }
    case Widget::Numbered: {
      QComboBox* list = Combo(field.id, caption, {});
      if (field.none) list->addItem(QString::fromLatin1(field.none), 0);
      for (int n = field.first; n <= field.last; ++n) list->addItem(QString::number(n), n);
      control = list;
      break;
    }
    case Widget::Check: control = Check(field.id, caption.section(QStringLiteral(": "), -1), caption); break;
  }
  fields_.push_back({&row, control, group});
  return control;
}

namespace {

void showField(QWidget* control, const FieldControl& field, std::int32_t value) {
  if (auto* box = qobject_cast<QLineEdit*>(control)) box->setText(NumberText(value));
  if (auto* check = qobject_cast<QCheckBox*>(control)) check->setChecked(value != 0);
  if (auto* list = qobject_cast<QComboBox*>(control)) {
    const int entry = list->findData(value);
    list->setCurrentIndex(entry < 0 && field.none ? 0 : entry);
  }
}

std::optional<std::int32_t> fieldValue(const QWidget* control, const FieldControl& field) {
  if (auto* box = qobject_cast<const QLineEdit*>(control)) return BoxNumber(box);
  if (auto* check = qobject_cast<const QCheckBox*>(control)) return check->isChecked() ? 1 : 0;
  const auto* list = qobject_cast<const QComboBox*>(control);
  if (list->currentIndex() < 0 && field.emptyTakesBelowFirst) return list->itemData(0).toInt() - 1;
  if (list->currentIndex() < 0) return std::nullopt;
  return list->currentData().toInt();
}

}  // namespace

void CategoryDialog::ShowFields(int group, int base) {
  for (const BoundField& field : fields_) {
    if (field.group == group) showField(field.control, field.row->control, GetValue(base + field.row->offset).current);
  }
}

void CategoryDialog::TakeFields(int group, int base) {
  for (const BoundField& field : fields_) {
    if (field.group != group) continue;
    if (const auto value = fieldValue(field.control, field.row->control)) SetValue(base + field.row->offset, *value);
  }
}

QLabel* CategoryDialog::Note(const QString& text) {
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  label->setAccessibleName(text);
  label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

QGroupBox* CategoryDialog::Group(const QString& title) {
  auto* box = new QGroupBox(title, this);
  box->setAccessibleName(title);
  return box;
}

void CategoryDialog::runSaveSteps(const std::function<void(ProgressSink&)>& work) {
  CProgressWnd progress;
  progress.Create(this, QString::fromLatin1(category_.saveTitle), true);
  progress.GoModal();
  progress.Show();
  progress.SetRange(0, 100);
  progress.SetStep(1);
  progress.SetText(QString::fromLatin1(category_.saveText));
  progress.PeekAndPump();
  work(progress);
  progress.Hide();
  progress.PeekAndPump();
  progress.DestroyWindow();
}

void CategoryDialog::reportSave(const SaveResult& result) {
  // With no data file chosen the save writes nothing: the edit lives only in the store.
  if (!DataFileChosen()) CurrentDataFile().unsavedStoreData = true;
  if (result.ok()) return;
  CurrentPrompts().Message(this, QStringLiteral("ERROR: Data File was not saved.\n%1")
                                     .arg(QString::fromLocal8Bit(result.reason)),
                           windowTitle());
}

bool CategoryDialog::InputsFit() {
  const QStringList problems = inputs_.Problems();
  if (problems.isEmpty()) return true;
  CurrentPrompts().Message(this,
                           QStringLiteral("These values cannot be stored in the Ostrin:\n\n%1\n\n"
                                          "Nothing was stored. Correct them and try again.")
                               .arg(problems.join(QLatin1Char('\n'))),
                           windowTitle());
  return false;
}

void CategoryDialog::RunCancel() {
  for (const ParameterNumber number : category_.edited()) ClearEditedFlag(number);
  QDialog::reject();
}

std::int32_t BoxNumber(const QString& text) { return LeadingNumber(text.toStdString()); }
std::int32_t BoxNumber(const QLineEdit* box) { return BoxNumber(box->text()); }
QString NumberText(std::int32_t value) { return QString::number(value); }

QStringList NumberItems(int first, int last) {
  QStringList items;
  for (int n = first; n <= last; ++n) items << QString::number(n);
  return items;
}

}  // namespace ostrin::ui
