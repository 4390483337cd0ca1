/*
 * Tests of the serial-port list: how a PortDescription is shown as text, how stable by-id names
 * are found in a folder and listed beside the ports they lead to, and how PortComboBox refreshes
 * from a lister callback without losing the chosen location. The MainWindowPortsTest fixture then
 * builds the main window COstrin_CFGDlg with a fixed lister. It checks that a chosen, remembered
 * or typed location becomes the session link's port name and is saved in QSettings. The last test
 * checks how a port that fails to open is reported in the status text.
 */
#include "ui/PortList.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <filesystem>

#include "link/SerialLink.h"
#include "support/TempFolder.h"
#include "ui/COstrin_CFGDlg.h"
#include "ui/ControlIds.h"
#include "ui/PortComboBox.h"
#include "ui/ScriptedPrompts.h"
#include "protocol/Session.h"

namespace ostrin::ui {
namespace {

// A stable path under the by-id folder, given to Ft232 as the one stable name of its port.
const QString ByIdFt232 = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");

// Describes /dev/ttyUSB0 with a description, maker and serial number, and lists ByIdFt232 as its
// stable name.
PortDescription Ft232() {
  return {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
          QStringLiteral("A50285BI"), {ByIdFt232}};
}

// Joins each entry's text to its location with " => ", so a single list comparison checks both.
QStringList Texts(const QList<PortEntry>& entries) {
  QStringList texts;
  for (const PortEntry& entry : entries) texts << entry.text + QStringLiteral(" => ") + entry.location;
  return texts;
}

// Reads the box's item texts in order, for comparing or for printing in a failure message.
QStringList Texts(const QComboBox& box) {
  QStringList texts;
  for (int i = 0; i < box.count(); ++i) texts << box.itemText(i);
  return texts;
}

TEST(PortListTest, EachEntryShowsThePathAndWhatTheAdapterSaysOfItself) {
  struct Case {
    const char* name;
    PortDescription port;
    QString text;
  };
  const QString usb1 = QStringLiteral("/dev/ttyUSB1");
  // Description first, then maker and serial in parentheses; with no description, maker and serial
  // are joined by a comma without parentheses; with nothing known, only the path is shown.
  const Case cases[] = {
      {"everything known", Ft232(), QStringLiteral("/dev/ttyUSB0 \u2014 FT232R USB UART (FTDI, A50285BI)")},
      {"nothing known", {QStringLiteral("/dev/ttyS0"), {}, {}, {}, {}}, QStringLiteral("/dev/ttyS0")},
      {"description only", {usb1, QStringLiteral("CP2102"), {}, {}, {}}, usb1 + QStringLiteral(" \u2014 CP2102")},
      {"maker only", {usb1, {}, QStringLiteral("Silicon Labs"), {}, {}}, usb1 + QStringLiteral(" \u2014 Silicon Labs")},
      {"no description", {usb1, {}, QStringLiteral("FTDI"), QStringLiteral("X1"), {}}, usb1 + QStringLiteral(" \u2014 FTDI, X1")},
      {"no maker", {usb1, QStringLiteral("CP2102"), {}, QStringLiteral("0001"), {}},
       usb1 + QStringLiteral(" \u2014 CP2102 (0001)")},
  };
  // The location is passed apart from the description, so the same adapter text can be shown under
  // a stable name.
  for (const Case& c : cases) EXPECT_EQ(PortEntryText(c.port.location, c.port), c.text) << c.name;
}

TEST(PortListTest, StableNamesAreOfferedBesideTheirPortsInSortedOrder) {
  const PortDescription serial{QStringLiteral("/dev/ttyS0"), {}, {}, {}, {}};
  // The stable name carries its device's description but its own path as location, and entries are
  // sorted by text, so "/dev/serial/..." comes first.
  const QStringList expected{
      ByIdFt232 + QStringLiteral(" \u2014 FT232R USB UART (FTDI, A50285BI) => ") + ByIdFt232,
      QStringLiteral("/dev/ttyS0 => /dev/ttyS0"),
      QStringLiteral("/dev/ttyUSB0 \u2014 FT232R USB UART (FTDI, A50285BI) => /dev/ttyUSB0"),
  };
  EXPECT_EQ(Texts(PortEntries({Ft232(), serial})), expected);
}

TEST(PortListTest, StableNamesAreTheLinksOfTheFolderByTheDeviceTheyLeadTo) {
  namespace fs = std::filesystem;
  const TempFolder folder;
  const std::string device = folder.Write("ttyUSB0", "");
  fs::create_directory(folder.Path("by-id"));
  // Only links count, and a link is kept only if its target exists: the dangling "usb-unplugged"
  // link and the plain file are left out.
  fs::create_symlink(device, folder.Path("by-id/usb-FTDI_A50285BI-port0"));
  fs::create_symlink("/dev/null", folder.Path("by-id/usb-a-character-device"));
  fs::create_symlink(folder.Path("gone"), folder.Path("by-id/usb-unplugged"));  // leads nowhere
  folder.Write("by-id/not-a-link", "");

  const QMultiMap<QString, QString> names = StableNamesIn(QString::fromStdString(folder.Path("by-id")));
  // Keys are canonical targets, so the device is compared by its canonical path in case the
  // temporary folder itself lies behind a link.
  const QString target = QFileInfo(QString::fromStdString(device)).canonicalFilePath();
  // ASSERT stops the test here and prints the keys found, before value() is read from a wrong map.
  ASSERT_EQ(names.size(), 2) << names.keys().join(',').toStdString();
  EXPECT_EQ(names.value(target), QString::fromStdString(folder.Path("by-id/usb-FTDI_A50285BI-port0")));
  EXPECT_EQ(names.value("/dev/null"), QString::fromStdString(folder.Path("by-id/usb-a-character-device")));
  // A folder that does not exist gives an empty map rather than an error.
  EXPECT_TRUE(StableNamesIn(QString::fromStdString(folder.Path("missing"))).isEmpty());
}

TEST(PortListTest, OpeningTheListShowsPortsPluggedInSinceAndKeepsTheChoice) {
  QList<PortDescription> plugged{{QStringLiteral("/dev/ttyS0"), {}, {}, {}, {}}};
  // The lambda captures plugged by reference, so later changes to the list are what the box sees
  // on its next refresh.
  PortComboBox box([&plugged] { return plugged; }, nullptr);
  box.SelectLocation(QStringLiteral("/dev/ttyS0"));
  plugged.append(Ft232());
  // Opening the popup refreshes the list: ttyS0, ttyUSB0 and its by-id name make three entries,
  // and the earlier choice is kept.
  box.showPopup();
  box.hidePopup();
  EXPECT_EQ(Texts(box).size(), 3) << Texts(box).join('\n').toStdString();
  EXPECT_EQ(box.SelectedLocation(), "/dev/ttyS0");

  box.setCurrentIndex(box.findData(QStringLiteral("/dev/ttyUSB0")));
  plugged.clear();  // the adapter is unplugged while chosen
  // A chosen location that is no longer plugged in stays as the only entry, shown by its bare
  // path.
  box.Refresh();
  EXPECT_EQ(Texts(box), QStringList{"/dev/ttyUSB0"});
  EXPECT_EQ(box.SelectedLocation(), "/dev/ttyUSB0");
}

class MainWindowPortsTest : public ::testing::Test {
 protected:
  // The remembered port is cleared both before and after each test, so no test sees another's
  // choice.
  void SetUp() override { settings().clear(); }
  void TearDown() override { settings().clear(); }
  // The settings are opened with an empty application name under PortSettingsOrganisation.
  static QSettings settings() { return QSettings(QString::fromLatin1(PortSettingsOrganisation), QString()); }
  static PortComboBox& portBox(const QWidget& window) {
    return *FindControlAs<PortComboBox>(&window, MainId::ComPort);
  }
};

TEST_F(MainWindowPortsTest, ADescribedEntryOpensAndRemembersItsPath) {
  COstrin_CFGDlg window([] { return QList<PortDescription>{Ft232()}; }, QString());
  PortComboBox& box = portBox(window);
  // Both the device path and its stable name are opened and remembered exactly as chosen.
  for (const QString& location : {QStringLiteral("/dev/ttyUSB0"), ByIdFt232}) {
    box.setCurrentIndex(box.findData(location));
    EXPECT_EQ(CurrentSession().Link().PortName(), location.toStdString());
    EXPECT_EQ(settings().value(PortSettingsKey).toString(), location);
  }
}

TEST_F(MainWindowPortsTest, TheRememberedPortIsKeptWhileItIsUnplugged) {
  // A remembered port that the lister does not report is shown, opened and kept through a refresh.
  settings().setValue(PortSettingsKey, QStringLiteral("/dev/ttyUSB3"));
  COstrin_CFGDlg window([] { return QList<PortDescription>{Ft232()}; }, QString());
  PortComboBox& box = portBox(window);
  EXPECT_EQ(box.currentText(), "/dev/ttyUSB3");
  EXPECT_EQ(CurrentSession().Link().PortName(), "/dev/ttyUSB3");
  box.Refresh();
  EXPECT_EQ(box.SelectedLocation(), "/dev/ttyUSB3");
  EXPECT_EQ(settings().value(PortSettingsKey).toString(), "/dev/ttyUSB3");
}

TEST_F(MainWindowPortsTest, ATypedPathOrUrlIsTakenAsItIs) {
  COstrin_CFGDlg window([] { return QList<PortDescription>{Ft232()}; }, QString());
  PortComboBox& box = portBox(window);
  // A typed path or socket URL is opened and saved as it is, but is never added to the list.
  for (const QString& typed : {QStringLiteral("/tmp/ostrin-sim-pty"), QStringLiteral("socket://127.0.0.1:4000")}) {
    box.setEditText(typed);
    EXPECT_EQ(CurrentSession().Link().PortName(), typed.toStdString());
    EXPECT_EQ(settings().value(PortSettingsKey).toString(), typed);
    box.Refresh();
    EXPECT_EQ(box.SelectedLocation(), typed);
    EXPECT_EQ(box.findText(typed), -1) << "typed text is not taken into the list";
  }
}

TEST_F(MainWindowPortsTest, APortThatFailsToOpenSaysWhyOnALineOfItsOwn) {
  ScriptedPrompts prompts;
  // An empty lister is passed, and the window is given a start port that cannot be opened.
  COstrin_CFGDlg window(PortLister{}, QStringLiteral("/nonexistent/ostrin-port"));
  // Each press tries to open the port and appends the same two-line failure to the status text, so
  // two presses give it twice.
  for (int press = 0; press < 2; ++press) FindControlAs<QPushButton>(&window, MainId::GetVersion)->click();
  const QString failure = QStringLiteral(
      "Version Query: COM Port Open  failed.\n"
      "Cannot open /nonexistent/ostrin-port: open: No such file or directory.\n");
  EXPECT_EQ(window.StatusText(), QStringLiteral("Vexil v1.1.17\n") + failure + failure);
}

}  // namespace
}  // namespace ostrin::ui
