/*
 * Keeps an editable list of serial-port entries whose item data is the location to open. It is
 * filled from the PortLister at construction and again before each popup. Refresh remembers what
 * was shown, refills through PortEntries with signals blocked, and then restores either the typed
 * text or the chosen location. SelectedLocation reads back the item data, or else the trimmed
 * typed text.
 */
#include "ui/PortComboBox.h"

#include <QAbstractItemView>
#include <QSignalBlocker>

namespace ostrin::ui {

PortComboBox::PortComboBox(PortLister listPorts, QWidget* parent)
    : QComboBox(parent), listPorts_(std::move(listPorts)) {
  setEditable(true);
  // With NoInsert, typed text never becomes an item, so findText can tell typed text apart from a
  // listed entry.
  setInsertPolicy(QComboBox::NoInsert);
  // Long adapter names widen the open list, not the window.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(MinimumShownCharacters);
  Refresh();
}

void PortComboBox::Refresh() {
  const QString shown = currentText();
  // This is decided before the refill. An empty box matches no entry text, so it counts as typed
  // and stays empty.
  const bool typed = findText(shown) < 0;
  const QString chosen = SelectedLocation();
  const QSignalBlocker quiet(this);
  // A missing lister gives an empty list; a lister that returns 200 ports shows only the first
  // 128.
  const QList<PortDescription> ports = listPorts_ ? listPorts_().mid(0, MaxPorts) : QList<PortDescription>{};
  fill(PortEntries(ports));
  if (typed) {  // stays typed: the list does not take it in
    setCurrentIndex(-1);
    setEditText(shown);
    return;
  }
  // A chosen port that has vanished from the system comes back through SelectLocation's addItem,
  // with its location as its text.
  SelectLocation(chosen);
}

void PortComboBox::SelectLocation(const QString& location) {
  int index = indexOfLocation(location);
  if (index < 0) {
    addItem(location, location);
    index = count() - 1;
  }
  setCurrentIndex(index);
}

bool PortComboBox::SelectByPrefix(const QString& prefix) {
  for (int i = 0; i < count(); ++i) {
    if (itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
      setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

QString PortComboBox::SelectedLocation() const {
  const QString shown = currentText();
  const int index = findText(shown);
  if (index >= 0) return itemData(index).toString();
  return shown.trimmed();
}

void PortComboBox::showPopup() {
  Refresh();
  // The popup widens to its widest entry plus a frame on each side, while the closed box keeps its
  // minimum contents length.
  view()->setMinimumWidth(view()->sizeHintForColumn(0) + view()->frameWidth() * 2);
  QComboBox::showPopup();
}

void PortComboBox::fill(const QList<PortEntry>& entries) {
  clear();
  for (const PortEntry& entry : entries) addItem(entry.text, entry.location);
}

int PortComboBox::indexOfLocation(const QString& location) const {
  for (int i = 0; i < count(); ++i) {
    // The comparison is exact and case-sensitive, and the first matching entry wins.
    if (itemData(i).toString() == location) return i;
  }
  return -1;
}

}  // namespace ostrin::ui
