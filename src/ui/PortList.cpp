/*
 * Builds the entries of the port list. SystemPorts asks QSerialPortInfo for the ports and attaches
 * to each the by-id links that resolve to it. PortEntries turns each port, and each of its stable
 * names, into a shown text plus the location that entry opens, then sorts them ignoring case.
 * FixedPorts gives a lister of bare locations with no details.
 */
#include "ui/PortList.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

namespace ostrin::ui {
namespace {

// When this folder does not exist, entryInfoList returns nothing, so no port gets a stable name.
const QString StableNameFolder = QStringLiteral("/dev/serial/by-id");

// The details of an adapter after the location: "description (maker, serial)".
QString AdapterDetails(const PortDescription& port) {
  QStringList maker;
  if (!port.manufacturer.isEmpty()) maker << port.manufacturer;
  if (!port.serialNumber.isEmpty()) maker << port.serialNumber;
  const QString makerText = maker.join(QStringLiteral(", "));
  // For example, description "FT232R USB UART", maker "FTDI" and no serial give "FT232R USB UART
  // (FTDI)". With no description the result is "FTDI". With nothing known the result is empty.
  if (port.description.isEmpty()) return makerText;
  if (makerText.isEmpty()) return port.description;
  return QStringLiteral("%1 (%2)").arg(port.description, makerText);
}

// What the operator picks and the link opens: on Windows the port's name,
// COMn (its system location is \\.\COMn); elsewhere its device path.
QString portLocation(const QSerialPortInfo& info) {
#ifdef Q_OS_WIN
  return info.portName();
#else
  return info.systemLocation();
#endif
}

}  // namespace

QList<PortDescription> SystemPorts() {
  // The map is read once per call. values(location) finds only the links whose resolved target
  // equals the location string exactly, so a Windows COMn name gets none.
  const QMultiMap<QString, QString> stableNames = StableNamesIn(StableNameFolder);
  QList<PortDescription> ports;
  const auto available = QSerialPortInfo::availablePorts();
  for (const QSerialPortInfo& info : available) {
    const QString location = portLocation(info);
    ports.append({location, info.description(), info.manufacturer(), info.serialNumber(),
                  stableNames.values(location)});
  }
  return ports;
}

PortLister FixedPorts(const QStringList& locations) {
  return [locations] {
    QList<PortDescription> ports;
    for (const QString& location : locations) ports.append({location, {}, {}, {}, {}});
    return ports;
  };
}

QMultiMap<QString, QString> StableNamesIn(const QString& folder) {
  QMultiMap<QString, QString> names;
  const QDir dir(folder);
  // QDir::System is included because the links lead to device files, and Files alone does not list
  // those.
  const auto links = dir.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& link : links) {
    if (!link.isSymLink()) continue;
    const QString target = link.canonicalFilePath();
    // A broken link resolves to an empty path and is skipped. A device with two links gets two
    // values.
    if (!target.isEmpty()) names.insert(target, link.absoluteFilePath());
  }
  return names;
}

QString PortEntryText(const QString& location, const PortDescription& port) {
  const QString details = AdapterDetails(port);
  if (details.isEmpty()) return location;
  // For example, "/dev/ttyUSB0 — FT232R USB UART (FTDI)"; with no details, only "/dev/ttyUSB0".
  return QStringLiteral("%1 \u2014 %2").arg(location, details);
}

QList<PortEntry> PortEntries(const QList<PortDescription>& ports) {
  QList<PortEntry> entries;
  for (const PortDescription& port : ports) {
    entries.append({PortEntryText(port.location, port), port.location});
    for (const QString& stable : port.stableNames) entries.append({PortEntryText(stable, port), stable});
  }
  // Entries whose texts are equal ignoring case keep their appended order. The by-id names usually
  // sort first, because "/dev/s" comes before "/dev/t".
  std::stable_sort(entries.begin(), entries.end(), [](const PortEntry& a, const PortEntry& b) {
    return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
  });
  return entries;
}

}  // namespace ostrin::ui
