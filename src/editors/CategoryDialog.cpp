#include "editors/CategoryDialog.h"

#include <QGridLayout>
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
    case Widget::Radios: {
      QGroupBox* box = Group(caption);
      auto* buttons = new QHBoxLayout(box);
      for (std::size_t i = 0; i < row.choices.size(); ++i) {
        const QString choice = QString::fromLatin1(row.choices[i]);
        buttons->addWidget(Radio(field.id + int(i), choice, caption + ": " + choice));
      }
      control = box;
      break;
    }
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
    list->setCurrentIndex(entry < 0 && field.none && field.outsideShowsNone ? 0 : entry);
  }
  if (qobject_cast<QGroupBox*>(control)) {
    const auto radios = control->findChildren<QRadioButton*>();
    radios[value >= 0 && value < radios.size() ? value : radios.size() - 1]->setChecked(true);
  }
}

std::optional<std::int32_t> fieldValue(const QWidget* control, const FieldControl& field) {
  if (auto* box = qobject_cast<const QLineEdit*>(control)) return BoxNumber(box);
  if (auto* check = qobject_cast<const QCheckBox*>(control)) return check->isChecked() ? 1 : 0;
  if (qobject_cast<const QGroupBox*>(control)) {  // no button checked keeps the stored value
    const auto radios = control->findChildren<QRadioButton*>();
    for (qsizetype i = 0; i < radios.size(); ++i) {
      if (radios[i]->isChecked()) return std::int32_t(i);
    }
    return std::nullopt;
  }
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

void CategoryDialog::AddRow(QGridLayout* grid, int row, const QString& label, QWidget* control, QWidget* after) {
  grid->addWidget(new QLabel(label, grid->parentWidget()), row, 0, Qt::AlignRight);
  grid->addWidget(control, row, 1);
  if (after != nullptr) grid->addWidget(after, row, 2);
}

void CategoryDialog::AddFieldRow(QGridLayout* grid, int row, const NumberKey& key, int group) {
  const QString caption = QString::fromLatin1(key.control.caption).section(QStringLiteral(": "), -1);
  AddRow(grid, row, caption, Field(key, group), new QLabel(QString::fromLatin1(key.control.unit), grid->parentWidget()));
}

QHBoxLayout* CategoryDialog::PageButtons(std::span<const int> ids, const QStringList& captions,
                                         const QString& namePrefix, int& shown, std::function<void()> take,
                                         std::function<void()> show) {
  auto* row = new QHBoxLayout;
  pageButtons_.clear();
  for (std::size_t page = 0; page < ids.size(); ++page) {
    QRadioButton* button = Radio(ids[page], captions[qsizetype(page)], namePrefix + captions[qsizetype(page)]);
    pageButtons_.push_back(button);
    row->addWidget(button);
    connect(button, &QRadioButton::clicked, this, [this, page, &shown, take, show] {
      if (!InputsFit()) {
        pageButtons_[std::size_t(shown)]->setChecked(true);
        return;
      }
      take();
      shown = int(page);
      show();
    });
  }
  row->addStretch(1);
  pageButtons_[std::size_t(shown)]->setChecked(true);
  return row;
}

QLabel* CategoryDialog::Note(const QString& text) {
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  label->setAccessibleName(text);
  label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

QLabel* CategoryDialog::Label(const QString& text) { return new QLabel(text, this); }

QGroupBox* CategoryDialog::Group(const QString& title) {
  auto* box = new QGroupBox(title, this);
  box->setAccessibleName(title);
  return box;
}

namespace {

template <typename Box>
Box* arranged(Box* box, std::initializer_list<LayoutEntry> entries) {
  for (const LayoutEntry& entry : entries) {
    if (entry.widget != nullptr) box->addWidget(entry.widget, entry.stretch, entry.align);
    if (entry.layout != nullptr) box->addLayout(entry.layout, entry.stretch);
    if (entry.widget == nullptr && entry.layout == nullptr) box->addStretch(entry.stretch);
  }
  return box;
}

}  // namespace

QVBoxLayout* CategoryDialog::Column(std::initializer_list<Entry> entries) { return arranged(new QVBoxLayout, entries); }
QHBoxLayout* CategoryDialog::Row(std::initializer_list<Entry> entries) { return arranged(new QHBoxLayout, entries); }

QGroupBox* CategoryDialog::Group(const QString& title, std::initializer_list<Entry> entries) {
  QGroupBox* box = Group(title);
  box->setLayout(Column(entries));
  return box;
}

void CategoryDialog::runSaveSteps(const std::function<void()>& work) {
  CProgressWnd progress;
  ProgressSink*& progressPointer = *category_.progress;
  progressPointer = &progress;
  progress.Create(this, QString::fromLatin1(category_.saveTitle), true);
  progress.GoModal();
  progress.Show();
  progress.SetRange(0, 100);
  progress.SetStep(1);
  progress.SetText(QString::fromLatin1(category_.saveText));
  progress.PeekAndPump();
  work();
  progress.Hide();
  progress.PeekAndPump();
  progressPointer = nullptr;
  progress.DestroyWindow();
}

void CategoryDialog::reportSave(const SaveResult& result) {
  // With no data file chosen the save writes nothing: the edit lives only in the store.
  if (!DataFileChosen()) UnsavedStoreData = true;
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
  *category_.progress = nullptr;
  QDialog::reject();
}

std::int32_t BoxNumber(const QString& text) { return LeadingNumber(text.toStdString()); }
std::int32_t BoxNumber(const QLineEdit* box) { return BoxNumber(box->text()); }
QString NumberText(std::int32_t value) { return QString::number(value); }
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QStringList NumberItems(int first, int last) {
  QStringList items;
  for (int n = first; n <= last; ++n) items << QString::number(n);
  return items;
}

}  // namespace ostrin::ui
