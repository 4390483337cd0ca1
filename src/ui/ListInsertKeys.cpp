/*
 * Gives keyboard users the same way into lists that feed entries into other controls. An event
 * filter turns Enter and Space into the insert call a double-click makes, and a predicate decides
 * which events make a line the target of the insert.
 */
#include "ui/ListInsertKeys.h"

#include <QEvent>
#include <QKeyEvent>

namespace ostrin::ui {
namespace {

class InsertKeys final : public QObject {
 public:
  InsertKeys(QListWidget* list, std::function<void(int row)> insert)
      : QObject(list), list_(list), insert_(std::move(insert)) {
    list->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != list_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // With any modifier other than the keypad flag the key passes on, so Ctrl+Enter keeps its
    // usual meaning; the keypad's Enter carries KeypadModifier and still inserts.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Space) return false;
    insert_(list_->currentRow());
    return true;
  }

 private:
  QListWidget* list_;
  std::function<void(int row)> insert_;
};

}  // namespace

bool ChoosesInsertTarget(const QEvent* event, bool hasTarget) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const int key = static_cast<const QKeyEvent*>(event)->key();
      // Any other key, even a modifier pressed on its own, makes the line the target.
      return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    case QEvent::MouseButtonPress:
      return true;
    case QEvent::FocusIn: {
      const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
      // When no line is the target yet, even focus that arrives by Tab makes this line the target.
      return !hasTarget || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason);
    }
    default:
      return false;
  }
}

void InsertOnEnterOrSpace(QListWidget* list, std::function<void(int row)> insert) {
  new InsertKeys(list, std::move(insert));
}

}  // namespace ostrin::ui
