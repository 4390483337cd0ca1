// A scroll area for the body of a window that can be taller or wider than a
// small screen (a 1366x768 laptop): it asks for its content's whole size
// where the screen has room, and no more than the screen leaves for it
// otherwise, so that the buttons outside it stay on the screen and the body
// scrolls.
#pragma once

#include <QScrollArea>

class QLayout;

namespace ostrin::ui {

class ScreenFitScrollArea final : public QScrollArea {
  Q_OBJECT

 public:
  // Room left on the screen for what surrounds the body: the window's frame
  // and title, a desktop panel, the window's own buttons and margins.
  static constexpr int ReservedHeight = 150;
  static constexpr int ReservedWidth = 40;

  // Shows body (a layout made for the window) in the area, without a frame.
  ScreenFitScrollArea(QLayout* body, QWidget* parent);

  QSize sizeHint() const override;
};

// Gives a window that holds a ScreenFitScrollArea its hinted size. Shown
// without a size of its own, a window gets at most two thirds of the screen,
// and its body would scroll on a screen where the whole of it fits.
void SizeToItsHint(QWidget* window);

}  // namespace ostrin::ui
