#include "ui/TabOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>
#include <algorithm>
#include <tuple>

namespace ostrin::ui {
namespace {

bool isControl(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
         qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
         qobject_cast<const QTextEdit*>(widget);
}

void collect(QLayout* layout, std::vector<QWidget*>& controls);

void collect(QWidget* widget, std::vector<QWidget*>& controls) {
  if (isControl(widget)) {
    controls.push_back(widget);
  } else if (auto* scrolled = qobject_cast<QScrollArea*>(widget)) {
    if (scrolled->widget() != nullptr) collect(scrolled->widget(), controls);
  } else if (widget->layout() != nullptr) {
    collect(widget->layout(), controls);
  }
}

void collect(QLayoutItem* item, std::vector<QWidget*>& controls) {
  if (item->widget() != nullptr) collect(item->widget(), controls);
  if (item->layout() != nullptr) collect(item->layout(), controls);
}

// A grid's items row by row, each row left to right; a cell spanning rows
// (a list beside the rows of lines it serves) counts in its last row, so it
// comes after the rows it stands beside.
void collect(QGridLayout* grid, std::vector<QWidget*>& controls) {
  std::vector<std::tuple<int, int, int>> cells;  // last row, column, item index
  for (int i = 0; i < grid->count(); ++i) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
    cells.emplace_back(row + std::max(rowSpan, 1) - 1, column, i);
  }
  std::sort(cells.begin(), cells.end());
  for (const auto& [row, column, index] : cells) collect(grid->itemAt(index), controls);
}

void collect(QLayout* layout, std::vector<QWidget*>& controls) {
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) return collect(grid, controls);
  for (int i = 0; i < layout->count(); ++i) collect(layout->itemAt(i), controls);
}

// The control that takes the focus for this one: of a group of radio
// buttons, the checked one, which the arrow keys move on from.
QWidget* focusTaker(QWidget* control) {
  const auto* radio = qobject_cast<const QRadioButton*>(control);
  if (radio == nullptr || radio->isChecked()) return control;
  for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
    if (other->isChecked() && other->autoExclusive()) return other;
  }
  return control;
}

// Tab stops once in a group of radio buttons, on its checked one (the first
// when none is checked); the arrow keys move inside the group. Qt does the
// same, but only once the focus has been in the group.
void stopOncePerGroup(QWidget* control) {
  auto* radio = qobject_cast<QRadioButton*>(control);
  if (radio == nullptr || !radio->autoExclusive()) return;
  const QList<QRadioButton*> group = radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  const bool stop = focusTaker(group.front()) == radio;
  const int policy = stop ? radio->focusPolicy() | Qt::TabFocus : radio->focusPolicy() & ~Qt::TabFocus;
  radio->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
}

}  // namespace

std::vector<QWidget*> ControlsInLayoutOrder(QWidget* window) {
  std::vector<QWidget*> controls;
  if (window->layout() != nullptr) collect(window->layout(), controls);
  return controls;
}

void SetTabOrderOfLayout(QWidget* window) {
  const std::vector<QWidget*> controls = ControlsInLayoutOrder(window);
  for (std::size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
  for (QWidget* control : controls) stopOncePerGroup(control);
  if (window->focusWidget() != nullptr) return;
  const auto first = std::find_if(controls.begin(), controls.end(), [window](const QWidget* control) {
    return (control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && control->isVisibleTo(window);
  });
  if (first != controls.end()) focusTaker(*first)->setFocus(Qt::TabFocusReason);
}

}  // namespace ostrin::ui
