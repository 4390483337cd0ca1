// The main window's COM port box: an editable list of the machine's serial
// ports, listed again each time it is opened so that an adapter plugged in
// after start-up appears. Each entry carries the port it opens; any other
// text typed into the box (a pty, a path, a URL) is taken as it is.
#pragma once

#include <QComboBox>

#include "ui/PortList.h"

namespace ostrin::ui {

class PortComboBox final : public QComboBox {
  Q_OBJECT

 public:
  // At most this many ports are listed; the rest are left out.
  static constexpr int MaxPorts = 128;
  // The box is as wide as this many characters, whatever its entries.
  static constexpr int MinimumShownCharacters = 30;

  PortComboBox(PortLister listPorts, QWidget* parent);

  // Lists the ports again. The port chosen from the list before stays chosen,
  // and stays listed even when the system no longer lists it; text typed
  // into the box stays as it is. Emits no signal.
  void Refresh();

  // Chooses the entry that opens location, adding one when none does
  // (a remembered adapter that is unplugged, a given pty).
  void SelectLocation(const QString& location);

  // Chooses the first entry whose text begins with prefix, without regard to
  // case; false, with nothing changed, when none does.
  bool SelectByPrefix(const QString& prefix);

  // The port to open: the location of the entry shown, or the text typed
  // into the box with blanks around it removed; empty when there is neither.
  QString SelectedLocation() const;

  // Lists the ports again, then opens the list.
  void showPopup() override;

 private:
  void fill(const QList<PortEntry>& entries);
  int indexOfLocation(const QString& location) const;

  PortLister listPorts_;
};

}  // namespace ostrin::ui
