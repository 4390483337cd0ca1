// The main window as a keyboard user and a newcomer meet it: Tab walks it in
// reading order, and every category and controller button says what it does.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QPushButton>
#include <QSettings>
#include <vector>

#include "ui/COstrin_CFGDlg.h"
#include "ui/ControlIds.h"
#include "ui/PortComboBox.h"
#include "ui/ReadingOrder.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

// Clears the remembered port so each window starts without one left from an earlier run.
class MainWindowLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { QSettings(QString::fromLatin1(PortSettingsOrganisation), QString()).clear(); }
  ScriptedPrompts prompts;
};

TEST_F(MainWindowLayoutTest, TabWalksTheWindowInReadingOrderThroughEveryControl) {
  // PortLister{} supplies no ports, and the empty string gives no port to the window.
  COstrin_CFGDlg window(PortLister{}, QString());
  window.show();
  QWidget* first = FindControl(&window, CategoryButtons().front().id);
  // The walk starts at the first category button and follows Tab. Its length must equal the count
  // ControlsReachedByTab gives.
  const std::vector<QWidget*> walked = TabWalk(window, first);
  EXPECT_EQ(static_cast<int>(walked.size()), ControlsReachedByTab(window));
  EXPECT_EQ(walked.back()->property(ControlIdProperty).toInt(), MainId::Exit);

  for (std::size_t i = 1; i < walked.size(); ++i) {
    // Each control must come after the one before it in reading order, judged by where they sit in
    // the window.
    EXPECT_TRUE(ReadAfter(PlaceIn(window, walked[i - 1]), PlaceIn(window, walked[i])))
        << walked[i - 1]->accessibleName().toStdString() << " -> " << walked[i]->accessibleName().toStdString();
  }
}

TEST_F(MainWindowLayoutTest, ALongAdapterNameWidensTheOpenPortListNotTheWindow) {
  // An adapter with a long description and a long by-id path.
  const PortDescription adapter{"/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A50285BI",
                                {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"}};
  COstrin_CFGDlg window([adapter] { return QList<PortDescription>{adapter}; }, QString());
  // Even with this name listed, the window asks for no more than 1366 pixels of width.
  EXPECT_LE(window.sizeHint().width(), 1366);
  window.show();
  auto* ports = FindControlAs<PortComboBox>(&window, MainId::ComPort);
  ports->showPopup();
  // The open list's window must be at least as wide as its widest entry.
  EXPECT_GE(ports->view()->window()->width(), ports->view()->sizeHintForColumn(0));
  ports->hidePopup();
}

TEST_F(MainWindowLayoutTest, CategoryAndControllerButtonsSayWhatTheyDoInOneLine) {
  COstrin_CFGDlg window(PortLister{}, QString());
  std::vector<int> ids{MainId::UploadAll, MainId::Download,   MainId::Commit,   MainId::GetVersion,  MainId::Restart,
                       MainId::SetClock,  MainId::DefaultAll, MainId::EraseAll, MainId::CancelComms};
  for (const CategoryButton& category : CategoryButtons()) ids.push_back(category.id);
  // Every controller and category button needs a non-empty tooltip on one line.
  for (const int id : ids) {
    const QString tip = FindControl(&window, id)->toolTip();
    EXPECT_FALSE(tip.isEmpty()) << id;
    EXPECT_FALSE(tip.contains('\n')) << id;
  }
}

}  // namespace
}  // namespace ostrin::ui
