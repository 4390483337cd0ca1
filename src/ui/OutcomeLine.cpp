#include "ui/OutcomeLine.h"

#include <QAccessibleWidget>

namespace ostrin::ui {
namespace {

// A plain label is static text to assistive tools; this one is a status bar,
// which screen readers offer to read out on request.
QAccessibleInterface* statusBarInterface(const QString& className, QObject* object) {
  if (className != QLatin1String(OutcomeLine::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
}

}  // namespace

OutcomeLine::OutcomeLine(QWidget* parent) : QLabel(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(statusBarInterface);
    return true;
  }();
  (void)installed;
  setTextFormat(Qt::PlainText);
}

// Each name change tells assistive tools of the new name. The name is cleared
// first, so that the same text again is a change too, and set before the
// text, so that the label, which has a name of its own then, tells nothing more.
void OutcomeLine::Announce(const QString& text) {
  setAccessibleName(QString());
  setAccessibleName(text);
  setText(text);
}

}  // namespace ostrin::ui
