/*
 * Builds, fills and reads the Qt control of one described field. MakeFieldControl picks the widget
 * from field.widget and marks it with Identify; lists carry each entry's stored value as item
 * data, and radio buttons carry theirs in the fieldValue property. ShowFieldValue and
 * FieldControlValue map a stored value to that data and back, so they must be given the same
 * FieldControl the control was made from. Number boxes and typed lists register their range with
 * the InputChecks passed in.
 */
#include "ui/FieldControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "datafile/NumberText.h"
#include "ui/ControlIds.h"

namespace ostrin::ui {
namespace {

// Property on each radio button that holds the value it stands for; showing and reading both match
// against it.
constexpr const char* buttonValueProperty = "fieldValue";

// The id of a control: its own, or the one it has in a port's column.
int idIn(int id, const PortIds& portIds, int column) {
  // A negative column means the field's own id; otherwise the column indexes portIds and must lie
  // within it, so column 1 picks portIds[1].
  return column < 0 ? id : portIds[static_cast<std::size_t>(column)];
}

QString numberText(std::int32_t value) { return QString::number(value); }
std::int32_t typedNumber(const QString& text) { return LeadingNumber(text.toStdString()); }

QComboBox* choiceList(QWidget* parent, int id, const QString& caption, const FieldControl& field,
                      std::span<const char* const> choices) {
  auto* list = Identify(new QComboBox(parent), id, caption);
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // An entry stores the field's own value for its place when there is one, else its position:
    // values {0, 5} with three choices store 0, 5 and 2.
    list->addItem(QString::fromLatin1(choices[i]), i < field.values.size() ? field.values[i] : int(i));
  }
  return list;
}

QComboBox* numberedList(QWidget* parent, InputChecks& checks, int id, const QString& caption,
                        const FieldControl& field) {
  auto* list = Identify(new QComboBox(parent), id, caption);
  // The none entry, when the field has one, comes first and stores 0.
  if (field.none) list->addItem(QString::fromLatin1(field.none), 0);
  for (int n = field.first; n <= field.last; ++n) {
    // Each number is zero-padded to field.digits and stores n - valueOffset: with first 1, digits
    // 2 and valueOffset 1, the entry "01" stores 0.
    list->addItem(QStringLiteral("%1").arg(n, field.digits, 10, QLatin1Char('0')), n - field.valueOffset);
  }
  // A typed list accepts a number that has no entry; NoInsert keeps it out of the items, and its
  // line edit is checked against field.range like a number box.
  if (field.typed) {
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    checks.ExpectNumber(list->lineEdit(), field.range);
  }
  return list;
}

// The buttons in a widget of their own, which makes them exclusive among themselves.
QWidget* radioButtons(QWidget* parent, const FieldControl& field, int column) {
  auto* buttons = new QWidget(parent);
  QBoxLayout* layout = field.sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout(buttons)) : new QVBoxLayout(buttons);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const RadioChoice& choice : field.buttons) {
    const QString caption = QString::fromLatin1(choice.caption);
    auto* button = Identify(new QRadioButton(caption, buttons), idIn(choice.id, choice.portIds, column), caption);
    button->setAutoExclusive(true);
    button->setProperty(buttonValueProperty, choice.value);
    layout->addWidget(button);
  }
  return buttons;
}

QList<QRadioButton*> buttonsOf(QWidget* control) { return control->findChildren<QRadioButton*>(); }

// A radio button cleared even when it is the checked one of its kind.
void clearRadio(QRadioButton* radio) {
  // Qt will not uncheck the checked button of an auto-exclusive group, so exclusivity is lifted
  // for the change and then restored.
  radio->setAutoExclusive(false);
  radio->setChecked(false);
  radio->setAutoExclusive(true);
}

}  // namespace

QString FieldAccessibleName(const FieldControl& field) {
  const QString caption = QString::fromLatin1(field.caption);
  const QString unit = QString::fromLatin1(field.unit);
  // Without a unit the caption is the name as it stands, colon included.
  if (unit.isEmpty()) return caption;
  return NameWithUnit(QString(caption).replace(QStringLiteral(": "), QStringLiteral(" ")), unit);
}

QWidget* MakeFieldControl(QWidget* parent, InputChecks& checks, const FieldControl& field,
                          std::span<const char* const> choices, int column) {
  const QString caption = QString::fromLatin1(field.caption);
  const QString name = FieldAccessibleName(field);
  const int id = idIn(field.id, field.portIds, column);
  switch (field.widget) {
    case Widget::None: return nullptr;
    case Widget::Number: {
      auto* box = Identify(new QLineEdit(parent), id, name);
      checks.ExpectNumber(box, field.range);
      return box;
    }
    case Widget::Choice: return choiceList(parent, id, name, field, choices);
    case Widget::Numbered: return numberedList(parent, checks, id, name, field);
    case Widget::Check:
      // The box shows only the caption's text after its last ": ", or the whole caption when it
      // has none; the accessible name keeps the full caption.
      return Identify(new QCheckBox(caption.section(QStringLiteral(": "), -1), parent), id, name);
    case Widget::Radios: return radioButtons(parent, field, column);
  }
  return nullptr;
}

void ShowFieldValue(QWidget* control, const FieldControl& field, std::int32_t value) {
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    // With outsideShowsLimit, any value outside the range, below as well as above, shows as the
    // range's maximum: 70000 against 0..65535 shows 65535.
    const bool outside = field.outsideShowsLimit && !field.range.Holds(value);
    box->setText(numberText(outside ? static_cast<std::int32_t>(field.range.max) : value));
  }
  if (auto* check = qobject_cast<QCheckBox*>(control)) check->setChecked(value != 0);
  if (auto* list = qobject_cast<QComboBox*>(control)) {
    const int entry = list->findData(value);
    // A value without an entry selects the none entry at index 0 when the field has one that is
    // not kept for zero alone; otherwise findData's -1 leaves the list without a selection.
    list->setCurrentIndex(entry < 0 && field.none && !field.noneOnlyForZero ? 0 : entry);
    // A typed list shows an unlisted value as text in its edit line instead.
    if (entry < 0 && field.typed) list->setEditText(numberText(value));
  }
  if (field.widget == Widget::Radios) {
    // On an on/off field, any nonzero value is matched against the button valued 1.
    const std::int32_t shown = field.onOff ? (value != 0 ? 1 : 0) : value;
    for (QRadioButton* button : buttonsOf(control)) {
      if (button->property(buttonValueProperty).toInt() == shown) {
        button->setChecked(true);
      } else {
        // Every other button is cleared, so a value that matches no button leaves none of them
        // checked.
        clearRadio(button);
      }
    }
  }
}

std::optional<std::int32_t> FieldControlValue(QWidget* control, const FieldControl& field) {
  // No range check happens here; the box was registered with InputChecks for that.
  if (auto* box = qobject_cast<const QLineEdit*>(control)) return typedNumber(box->text());
  if (auto* check = qobject_cast<const QCheckBox*>(control)) return check->isChecked() ? 1 : 0;
  if (field.widget == Widget::Radios) {
    for (const QRadioButton* button : buttonsOf(control)) {
      if (button->isChecked()) return button->property(buttonValueProperty).toInt();
    }
    return std::nullopt;
  }
  const auto* list = qobject_cast<const QComboBox*>(control);
  if (field.typed) {
    // Text that matches an entry exactly takes that entry's stored value, so "01" in the example
    // above yields 0; any other text is read as a typed number.
    const int entry = list->findText(list->currentText(), Qt::MatchExactly);
    return entry >= 0 ? list->itemData(entry).toInt() : typedNumber(list->currentText());
  }
  // With emptyTakesBelowFirst, no selection stands for one below the first item's value: a first
  // item storing 1 gives 0.
  if (list->currentIndex() < 0 && field.emptyTakesBelowFirst) return list->itemData(0).toInt() - 1;
  if (list->currentIndex() < 0) return std::nullopt;
  return list->currentData().toInt();
}

}  // namespace ostrin::ui
