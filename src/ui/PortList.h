// The entries of the COM port list: each serial port by its path and, where
// the system knows them, its adapter's description, maker and serial number,
// so that an operator can tell two USB adapters apart; and the stable
// /dev/serial/by-id names, which keep naming the same adapter whatever order
// the adapters were plugged in.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace ostrin::ui {

// One serial port as the system describes it. Empty texts are unknown.
struct PortDescription {
  QString location;      // the device path, e.g. /dev/ttyUSB0
  QString description;   // the adapter's product text, e.g. "FT232R USB UART"
  QString manufacturer;  // e.g. "FTDI"
  QString serialNumber;  // e.g. "A50285BI"
  QStringList stableNames;  // the /dev/serial/by-id links that lead to this port
};

// Where the list of ports comes from; asked again each time the list opens.
using PortLister = std::function<QList<PortDescription>()>;

// One entry of the list: the text shown and the port it opens.
struct PortEntry {
  QString text;
  QString location;
};

// The machine's ports (QSerialPortInfo), each with its stable names.
QList<PortDescription> SystemPorts();

// A lister of ports known by their paths only (no adapter details).
PortLister FixedPorts(const QStringList& locations);

// The stable names under folder (normally /dev/serial/by-id), keyed by the
// device path each one leads to. Empty when the folder does not exist (no USB
// serial adapter plugged in, or not Linux).
QMultiMap<QString, QString> StableNamesIn(const QString& folder);

// "location — description (maker, serial)"; the parts the port does not
// know are left out, down to the bare location.
QString PortEntryText(const QString& location, const PortDescription& port);

// The entries for these ports, sorted by text without regard to case: each
// port, and each of its stable names with the same details.
QList<PortEntry> PortEntries(const QList<PortDescription>& ports);

}  // namespace ostrin::ui
