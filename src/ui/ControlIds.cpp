/*
 * Looks up controls by the id that Identify stores as a property, and builds the one-line
 * accessible texts that controls are given.
 */
#include "ui/ControlIds.h"

namespace ostrin::ui {

QWidget* FindControl(const QWidget* root, int id) {
  const auto children = root->findChildren<QWidget*>();
  for (QWidget* child : children) {
    const QVariant value = child->property(ControlIdProperty);
    // findChildren searches all descendants, so the first control carrying the id in that order is
    // returned.
    if (value.isValid() && value.toInt() == id) return child;
  }
  return nullptr;
}

QString NameWithUnit(const QString& name, const QString& unit) {
  return unit.isEmpty() ? name : name + QStringLiteral(", ") + unit;
}

QString OneLine(const QString& caption) {
  QString text = caption;
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text.simplified();
}

}  // namespace ostrin::ui
