/*
 * Wraps a window's layout in a frameless, resizable content widget. The size hint asks for the
 * content's whole size, clipped to the screen's free area minus reserved room.
 */
#include "ui/ScreenFitScrollArea.h"

#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace ostrin::ui {

ScreenFitScrollArea::ScreenFitScrollArea(QLayout* body, QWidget* parent) : QScrollArea(parent) {
  auto* content = new QWidget(this);
  body->setContentsMargins(0, 0, 0, 0);
  content->setLayout(body);
  setWidget(content);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
}

QSize ScreenFitScrollArea::sizeHint() const {
  const QSize whole = widget()->sizeHint();
  const QScreen* screen = this->screen();
  // Before the widget is on any screen, it asks for the content's whole size.
  if (screen == nullptr) return whole;
  const QRect room = screen->availableGeometry();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int maxHeight = std::max(room.height() - ReservedHeight, 0);
  const int maxWidth = std::max(room.width() - ReservedWidth, 0);
  // A bar across one side takes its room from the other.
  const bool tall = whole.height() > maxHeight;
  // For example, with 1326x578 of room, content of 900x800 with a 16-pixel bar is tall, so its
  // width becomes 916. That fits, so the hint is 916x578.
  const bool wide = whole.width() + (tall ? bar : 0) > maxWidth;
  return {std::min(whole.width() + (tall ? bar : 0), maxWidth), std::min(whole.height() + (wide ? bar : 0), maxHeight)};
}

void SizeToItsHint(QWidget* window) { window->resize(window->sizeHint()); }

}  // namespace ostrin::ui
