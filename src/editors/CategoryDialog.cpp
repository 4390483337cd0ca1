/*
 * Implements the base that every category dialog builds on: control factories that give each
 * control its id and accessible name, layout helpers, and the Save Changes and Cancel Changes
 * flows. A field control made through bind is recorded in fields_ with its slot and group.
 * showSlots and takeSlots walk those records by group, so ShowFields and TakeFields can read and
 * write the store at base + slot, while ShowRecord and TakeRecord use a record's key table.
 * showingValues_ silences the WhenChosen and WhenToggled handlers while the dialog fills its own
 * controls. A save checks the boxes first, then runs take and the category's save inside a
 * progress window, reports the result and closes.
 */
#include "editors/CategoryDialog.h"

#include <memory>
#include <string>

#include "datafile/DataFileName.h"
#include "datafile/NumberText.h"
#include "model/FrontEnd.h"
#include "model/ParameterStore.h"
#include "ui/CProgressWnd.h"
#include "ui/ControlIds.h"
#include "ui/CoreText.h"
#include "ui/FieldControls.h"
#include "ui/Prompts.h"
#include "ui/TabOrder.h"

namespace ostrin::ui {
namespace {

// Calls act when a click lands on the button while it is checked already, so
// that it stays checked without a change. A button is pressed before every
// click, by the mouse, the keyboard or click().
void WhenClickedWhileChecked(QAbstractButton* button, std::function<void()> act) {
  // The flag is shared by both handlers and lives as long as either connection; pressed always
  // comes before clicked, so it holds the state from before the click.
  auto checkedWhenPressed = std::make_shared<bool>(false);
  QObject::connect(button, &QAbstractButton::pressed, button,
                   [button, checkedWhenPressed] { *checkedWhenPressed = button->isChecked(); });
  // A checked radio button that is clicked emits no toggled, so this is its only notice. For an
  // unchecked one, pressed stores false and the click checks it, so act is not called and the
  // toggled handler does the work.
  QObject::connect(button, &QAbstractButton::clicked, button, [checkedWhenPressed, act] {
    if (*checkedWhenPressed) act();
  });
}

}  // namespace

// Only a reference to the description is kept, so the description must outlive the dialog.
CategoryDialog::CategoryDialog(QWidget* parent, const CategoryDescription& category, Escape escape)
    : QDialog(parent), category_(category), escape_(escape) {
  const QString caption = QString::fromLatin1(category.caption);
  setWindowTitle(caption);
  // The caption also titles the message boxes, which use windowTitle().
  setAccessibleName(caption);
}

QLineEdit* CategoryDialog::Edit(int id, const QString& name) { return Identify(new QLineEdit(this), id, name); }

QComboBox* CategoryDialog::Combo(int id, const QString& name, const QStringList& items) {
  auto* combo = Identify(new QComboBox(this), id, name);
  combo->addItems(items);
  return combo;
}

QCheckBox* CategoryDialog::Check(int id, const QString& caption, const QString& name) {
  // An empty name falls back to the visible caption, so the screen reader reads what is shown.
  return Identify(new QCheckBox(caption, this), id, name.isEmpty() ? caption : name);
}

QRadioButton* CategoryDialog::Radio(int id, const QString& caption, const QString& name) {
  auto* radio = Identify(new QRadioButton(caption, this), id, name.isEmpty() ? caption : name);
  // Auto-exclusive radio buttons exclude only the others with the same parent widget, so buttons
  // later placed in different group boxes form separate sets.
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

QComboBox* CategoryDialog::NumberCombo(int id, const QString& name, int first, int last) {
  QComboBox* combo = Combo(id, name, {});
  // Each item keeps n as its data as well as its text; for example, first 0 and last 3 give
  // "0".."3" with data 0..3.
  for (int n = first; n <= last; ++n) combo->addItem(QString::number(n), n);
  return combo;
}

CategoryDialog::ChangeButtons CategoryDialog::SaveAndCancelButtons(int saveId, int cancelId, DefaultButton byDefault,
                                                                  std::function<void()> take) {
  // The row layout has no parent yet; the caller must put it into the dialog's layout, which then
  // owns it.
  const ChangeButtons buttons{Button(saveId, QStringLiteral("Save Changes")),
                              Button(cancelId, QStringLiteral("Cancel Changes")), new QHBoxLayout};
  (byDefault == DefaultButton::Save ? buttons.save : buttons.cancel)->setDefault(true);
  buttons.row->addStretch(1);
  buttons.row->addWidget(buttons.save, 0, Qt::AlignBottom);
  buttons.row->addWidget(buttons.cancel, 0, Qt::AlignBottom);
  connect(buttons.save, &QPushButton::clicked, this, [this, take] { runSave(take); });
  // Cancel Changes goes straight to RunCancel, so it clears the flags even when Escape only closes
  // the dialog.
  connect(buttons.cancel, &QPushButton::clicked, this, &CategoryDialog::RunCancel);
  return buttons;
}

void CategoryDialog::reject() {
  // With Escape::Closes, Escape and the close box close with the Cancel result and leave every
  // EditedFlag as it is.
  if (escape_ == Escape::CancelsChanges) {
    RunCancel();
  } else {
    QDialog::reject();
  }
}

void CategoryDialog::showEvent(QShowEvent* event) {
  // This runs at each show, after the subclass built its layout in its constructor, so the Tab
  // order follows the finished layout.
  SetTabOrderOfLayout(this);
  QDialog::showEvent(event);
}

QComboBox* CategoryDialog::ItemChooser(int id, const QString& name, int count, int& shown,
                                       std::function<void()> take, std::function<void()> show) {
  // The list's 0-based index matches shown; item "1" is index 0.
  QComboBox* list = Combo(id, name, NumberItems(1, count));
  // The lambda keeps a reference to shown, so that int must outlive the list. When a refusal puts
  // the list back, the handler runs again with index equal to shown and does nothing. For example,
  // with shown 2 and a choice of 5 that does not fit, setCurrentIndex(2) re-enters and stops.
  WhenChosen(list, [this, list, &shown, take, show](int index) {
    if (index != shown && !TurnTo(shown, index, take, show)) list->setCurrentIndex(shown);
  });
  return list;
}

void CategoryDialog::WhenChosen(QComboBox* list, std::function<void(int index)> act) {
  connect(list, &QComboBox::currentIndexChanged, this, [this, act](int index) {
    // Index -1 comes from a list left without a choice.
    if (index >= 0 && showingValues_ == 0) act(index);
  });
}

void CategoryDialog::WhenToggled(QAbstractButton* button, std::function<void(bool checked)> act) {
  connect(button, &QAbstractButton::toggled, this, [this, act](bool checked) {
    if (showingValues_ == 0) act(checked);
  });
}

void CategoryDialog::ShowValues(const std::function<void()>& show) {
  // A counter rather than a flag keeps nested ShowValues calls silent until the outermost call
  // ends.
  ++showingValues_;
  show();
  --showingValues_;
}

bool CategoryDialog::TurnTo(int& shown, int item, const std::function<void()>& take,
                            const std::function<void()>& show) {
  // The check comes before take, so a refusal leaves the store and shown untouched.
  if (!InputsFit()) return false;
  take();
  // shown changes before show runs, so show reads the new item.
  shown = item;
  show();
  return true;
}

QGroupBox* CategoryDialog::Form(const QString& title, std::initializer_list<QWidget*> rows) {
  QGroupBox* box = Group(title);
  auto* grid = new QGridLayout(box);
  int row = 0;
  for (QWidget* control : rows) {
    // Check boxes and push buttons carry their own text, so they sit in column 1 with no label.
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QPushButton*>(control)) {
      grid->addWidget(control, row++, 1);
      continue;
    }
    // Without a binding, the label is the name given when the control was made.
    QString label = control->accessibleName();
    QString name = label;
    for (const BoundField& bound : fields_) {
      if (bound.control != control) continue;
      // A bound field's caption replaces that name; a non-empty unit gives the longer
      // FieldAccessibleName. If a control was bound more than once, the last binding wins.
      label = QString::fromLatin1(bound.field->caption) + ':';
      name = *bound.field->unit ? FieldAccessibleName(*bound.field) : label;
    }
    control->setAccessibleName(name);
    LabeledRow(grid, row++, label, control);
  }
  return box;
}

QWidget* CategoryDialog::Field(const NumberKey& row, int group, int column) {
  // The slot is the key's offset, so ShowFields later reads base + offset for this control.
  return bind(row.control, row.choices, row.offset, group, column);
}

QWidget* CategoryDialog::Field(std::span<const NumberKey> keys, std::string_view key, int group) {
  for (const NumberKey& row : keys) {
    if (key == row.key) return Field(row, group);
  }
  return nullptr;
}

QWidget* CategoryDialog::bind(const FieldControl& field, std::span<const char* const> choices, int slot, int group,
                              int column) {
  // Only non-null controls are recorded, so showSlots and takeSlots never meet a null control.
  QWidget* control = MakeFieldControl(this, Inputs(), field, choices, column);
  if (control) fields_.push_back({&field, control, slot, group});
  return control;
}

void CategoryDialog::showSlots(int group, const std::function<std::int32_t(int slot)>& value) {
  // The values are shown inside ShowValues, so the handlers do not treat them as the operator's
  // choices.
  ShowValues([&] {
    for (const BoundField& bound : fields_) {
      if (bound.group == group) ShowFieldValue(bound.control, *bound.field, value(bound.slot));
    }
  });
}

void CategoryDialog::takeSlots(int group, const std::function<void(int slot, std::int32_t value)>& store) {
  for (const BoundField& bound : fields_) {
    if (bound.group != group) continue;
    // An empty result skips store, so the value already held stays.
    if (const auto value = FieldControlValue(bound.control, *bound.field)) store(bound.slot, *value);
  }
}

void CategoryDialog::ShowFields(int group, int base) {
  // For example, group 1 with base 100 and a field at offset 3 shows GetValue(103).current.
  showSlots(group, [base](int slot) { return GetValue(base + slot).current; });
}

void CategoryDialog::TakeFields(int group, int base) {
  // In the same example, the control's value is stored with SetValue(103, value).
  takeSlots(group, [base](int slot, std::int32_t value) { SetValue(base + slot, value); });
}

void CategoryDialog::LabeledRow(QGridLayout* grid, int row, const QString& label, QWidget* control, QWidget* after) {
  grid->addWidget(LabelFor(label, control), row, 0, Qt::AlignRight);
  grid->addWidget(control, row, 1);
  if (after != nullptr) grid->addWidget(after, row, 2);
}

void CategoryDialog::FieldRow(QGridLayout* grid, int row, const NumberKey& key, const QString& suffix) {
  QWidget* control = Field(key);
  // For example, "DTMF Pad Test: Prefix" with the suffix " 2" gives the label "Prefix 2". The unit
  // label goes in column 2 even when the unit is empty.
  LabeledRow(grid, row, CaptionEnd(key.control.caption) + suffix, control, Label(QString::fromLatin1(key.control.unit)));
}

QHBoxLayout* CategoryDialog::PageButtons(std::span<const int> ids, const QStringList& captions,
                                         const QString& namePrefix, int& shown, std::function<void()> take,
                                         std::function<void()> show) {
  auto* row = new QHBoxLayout;
  // The list is shared by every button's handler, so each can check the button of the page shown
  // again.
  auto buttons = std::make_shared<std::vector<QRadioButton*>>();
  for (std::size_t page = 0; page < ids.size(); ++page) {
    // captions must have at least as many entries as ids.
    QRadioButton* button = Radio(ids[page], captions[qsizetype(page)], namePrefix + captions[qsizetype(page)]);
    buttons->push_back(button);
    row->addWidget(button);
    // Checking the button of the page shown again, after a refusal, is no change.
    connect(button, &QRadioButton::toggled, this, [this, buttons, page, &shown, take, show](bool checked) {
      // toggled also fires for the button being cleared, and that is ignored. Rechecking the page
      // shown after a refusal also returns here.
      if (!checked || int(page) == shown) return;
      // Checking the shown page's button again emits toggled with page equal to shown, so this
      // does not loop.
      if (!TurnTo(shown, int(page), take, show)) (*buttons)[std::size_t(shown)]->setChecked(true);
    });
    // A click on the button already checked emits no toggled, so this is the only way to take and
    // show that page again.
    WhenClickedWhileChecked(button, [this, page, &shown, take, show] { TurnTo(shown, int(page), take, show); });
  }
  row->addStretch(1);
  (*buttons)[std::size_t(shown)]->setChecked(true);
  return row;
}

QLabel* CategoryDialog::Note(const QString& text) {
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  label->setAccessibleName(text);
  // The palette's placeholder colour gives the muted look.
  label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

QLabel* CategoryDialog::Label(const QString& text) { return new QLabel(text, this); }

QLabel* CategoryDialog::LabelFor(const QString& text, QWidget* control) {
  QLabel* label = Label(text);
  // With a buddy, a mnemonic in the label moves the focus to the control.
  label->setBuddy(control);
  return label;
}


namespace {

template <typename Box>
Box* arranged(Box* box, std::initializer_list<LayoutEntry> entries) {
  for (const LayoutEntry& entry : entries) {
    if (entry.widget != nullptr) box->addWidget(entry.widget, entry.stretch, entry.align);
    if (entry.layout != nullptr) box->addLayout(entry.layout, entry.stretch);
    // An entry with neither a widget nor a layout, such as Stretch, becomes a stretch of its
    // factor.
    if (entry.widget == nullptr && entry.layout == nullptr) box->addStretch(entry.stretch);
  }
  return box;
}

}  // namespace

QVBoxLayout* CategoryDialog::Column(std::initializer_list<Entry> entries) { return arranged(new QVBoxLayout, entries); }
QHBoxLayout* CategoryDialog::Row(std::initializer_list<Entry> entries) { return arranged(new QHBoxLayout, entries); }

QGroupBox* CategoryDialog::Group(const QString& title, std::initializer_list<Entry> entries) {
  auto* box = new QGroupBox(title, this);
  box->setAccessibleName(title);
  // With no entries the box gets no layout, so the caller can give it its own; Form gives it a
  // QGridLayout.
  if (entries.size() != 0) box->setLayout(Column(entries));
  return box;
}

void CategoryDialog::runSave(const std::function<void()>& take) {
  // On a refusal the dialog stays open and no progress window appears.
  if (!InputsFit()) return;
  // result lives outside the lambda, so the value the save writes into it is still there after
  // runSaveSteps returns.
  SaveResult result;
  runSaveSteps([&](ProgressSink& progress) {
    // take runs before the save, so the save writes what the dialog shows.
    take();
    result = category_.save(&progress);
  });
  reportSave(result);
  // The dialog closes with Accepted even when the write failed, after the message explaining why.
  accept();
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
  // The window is shown and given its text before work starts, so it is visible during take and
  // the save.
  work(progress);
  progress.Hide();
  progress.PeekAndPump();
  progress.DestroyWindow();
}

void CategoryDialog::reportSave(const SaveResult& result) {
  // With no data file chosen the save writes nothing: the edit lives only in the store.
  if (!DataFileChosen()) CurrentDataFile().unsavedStoreData = true;
  // A successful save shows no message box; the status line reports it.
  if (result.ok()) {
    announceSaved();
    return;
  }
  CurrentPrompts().Message(this, QStringLiteral("ERROR: Data File was not saved.\n%1")
                                     .arg(FromCoreText(result.reason)),
                           windowTitle());
}

// A save that succeeds has no message box: the main window's status line says it.
void CategoryDialog::announceSaved() const {
  // Copying the caption to a std::string lets the texts be joined with +, giving, for example,
  // "Timers saved in" followed by the file's display name.
  const std::string caption = category_.caption;
  CurrentFrontEnd().AnnounceOutcome(
      DataFileChosen() ? caption + " saved in " + DataFileDisplayName(CurrentDataFileName())
                       : caption + " changes kept; no data file chosen yet");
}

bool CategoryDialog::InputsFit() {
  // Problems gives one line per box that does not fit; an empty list means every box fits.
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
  // edited() is called on each cancel and returns the numbers by value.
  for (const ParameterNumber number : category_.edited()) ClearEditedFlag(number);
  // The base reject is called directly; calling reject() would go back through the override into
  // RunCancel without end when Escape cancels changes.
  QDialog::reject();
}

std::int32_t BoxNumber(const QString& text) { return LeadingNumber(text.toStdString()); }
std::int32_t BoxNumber(const QLineEdit* box) { return BoxNumber(box->text()); }
QString NumberText(std::int32_t value) { return QString::number(value); }
// The length is passed explicitly, so a view with no terminating NUL is read correctly.
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
// With a negative limit, left() returns the whole text.
std::string BoxBytes(const QLineEdit* box, qsizetype limit) { return box->text().left(limit).toLatin1().toStdString(); }
// The last part after ": " is kept; a caption without that separator, such as "Timers", comes back
// whole.
QString CaptionEnd(const char* caption) { return QString::fromLatin1(caption).section(QStringLiteral(": "), -1); }

// When first is greater than last, the list is empty.
QStringList NumberItems(int first, int last) {
  QStringList items;
  for (int n = first; n <= last; ++n) items << QString::number(n);
  return items;
}

}  // namespace ostrin::ui
