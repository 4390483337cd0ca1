/*
 * Tests of CProgressWnd: when its title shows a percentage and how that percentage is rounded, and
 * how going modal disables the whole owner chain. They check that Escape cancels the window from
 * either the window itself or the disabled owner. They also check how the window's position is
 * saved in QSettings on destruction and restored only when it lies on screen.
 */
#include "ui/CProgressWnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>

namespace ostrin::ui {
namespace {

// Opens the same settings in which the window keeps its position under Settings/X and Settings/Y.
QSettings settings() {
  return QSettings(QString::fromLatin1(ProgressSettingsOrganisation), QString::fromLatin1(ProgressSettingsApplication));
}

TEST(ProgressWindowTest, TitleCarriesThePercentageOnlyWhenItChanges) {
  QDialog owner;
  CProgressWnd progress;
  progress.Create(&owner, "LOGIC ALARM Save", true);
  progress.SetRange(0, 100);
  EXPECT_EQ(progress.TitleText(), "LOGIC ALARM Save");
  progress.SetPos(20);
  EXPECT_EQ(progress.TitleText(), "LOGIC ALARM Save [20%]");
  progress.setWindowTitle("marker");
  // Setting the same position again does not rewrite the title, so the manual "marker" stays.
  progress.SetPos(20);
  EXPECT_EQ(progress.TitleText(), "marker");
  progress.SetPos(21);
  EXPECT_EQ(progress.TitleText(), "LOGIC ALARM Save [21%]");
  // SetPosition returns the position it replaces, here 21.
  EXPECT_EQ(progress.SetPosition(30), 21);
}

TEST(ProgressWindowTest, PercentageRoundsHalfUpAndIsZeroForAnEmptyRange) {
  QDialog owner;
  CProgressWnd progress;
  progress.Create(&owner, "T", false);
  progress.SetRange(0, 8);
  progress.SetPos(1);  // 12.5 %
  // One of a range of 8 is 12.5 %, which rounds half up to 13.
  EXPECT_EQ(progress.Percent(), 13);
  progress.SetRange(5, 5);
  progress.SetPos(7);
  // A range from 5 to 5 has no width, so the percentage is 0 rather than a division by zero.
  EXPECT_EQ(progress.Percent(), 0);
}

TEST(ProgressWindowTest, ModalDisablesTheOwnerChainUntilDestroyedOrCancelled) {
  QDialog main;
  QDialog category(&main);
  {
    CProgressWnd progress;
    progress.Create(&category, "TIMERS Save", true);
    progress.GoModal();
    // GoModal disables the owner's parent as well as the owner.
    EXPECT_FALSE(main.isEnabled());
    progress.DestroyWindow();
    EXPECT_TRUE(main.isEnabled());
  }
  // Escape cancels where the operator presses it: in the progress window, or in
  // the disabled dialog that still has the keyboard.
  for (QWidget* pressedIn : std::initializer_list<QWidget*>{nullptr, &category}) {
    CProgressWnd progress;
    progress.Create(&category, "TIMERS Save", true);
    progress.GoModal();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(pressedIn ? pressedIn : &progress, &escape);
    // After a cancel the window is gone and its owners are enabled again; SetText is ignored and
    // SetPosition returns 0.
    EXPECT_TRUE(progress.Cancelled());
    EXPECT_FALSE(progress.Exists());
    EXPECT_TRUE(main.isEnabled());
    progress.SetText(QStringLiteral("ignored now"));
    EXPECT_EQ(progress.SetPosition(50), 0);
  }
  QKeyEvent later(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  category.show();
  QApplication::sendEvent(&category, &later);
  // Once no progress window is left, Escape in the category dialog closes it again.
  EXPECT_FALSE(category.isVisible()) << "Escape belongs to the dialog again once the window is gone";
}

TEST(ProgressWindowTest, RestoresItsPositionOnlyWhenOnScreen) {
  QDialog owner;
  owner.setGeometry(100, 100, 400, 300);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  {
    CProgressWnd progress;
    progress.Create(&owner, "A", true);
    progress.move(40, 30);
    progress.DestroyWindow();
  }
  // DestroyWindow saves the position the window was moved to, and the next window opens there.
  EXPECT_EQ(settings().value("Settings/X").toInt(), 40);
  CProgressWnd restored;
  restored.Create(&owner, "B", true);
  EXPECT_EQ(restored.pos(), QPoint(40, 30));

  // A saved point at the screen's full width, or with a negative x or y, is not used; the window
  // is centred horizontally over its owner, to within 2 pixels.
  for (const QPoint saved : {QPoint(screen.width(), 10), QPoint(-1, 10), QPoint(10, -5)}) {
    settings().setValue("Settings/X", saved.x());
    settings().setValue("Settings/Y", saved.y());
    CProgressWnd centred;
    centred.Create(&owner, "C", true);
    EXPECT_NE(centred.pos(), saved);
    EXPECT_NEAR(centred.frameGeometry().center().x(), owner.frameGeometry().center().x(), 2);
  }
}

}  // namespace
}  // namespace ostrin::ui
