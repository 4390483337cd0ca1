/*
 * Paints the tool's icon with QPainter at several pixel sizes and gathers them into one QIcon, so
 * no image file is needed. drawIcon lays out the rounded square, the mast, its top and two pairs
 * of wave arcs on a 32-unit grid and scales the painter, so every size uses the same coordinates.
 */
#include "ui/ApplicationIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ostrin::ui {
namespace {

// One picture on a 32-unit grid, scaled to the size asked for.
QPixmap drawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // For a size of 16 every coordinate is halved; for 128 it is multiplied by four.
  painter.scale(size / 32.0, size / 32.0);

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(24, 72, 140));
  painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);

  QPen mast(QColor(240, 240, 240), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(mast);
  painter.setBrush(Qt::NoBrush);
  QPainterPath legs;
  legs.moveTo(9, 28);
  legs.lineTo(16, 12);
  legs.lineTo(23, 28);
  legs.moveTo(11.6, 22);
  legs.lineTo(20.4, 22);
  painter.drawPath(legs);

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 220, 0));
  painter.drawEllipse(QPointF(16, 10), 2.4, 2.4);

  QPen waves(QColor(0, 220, 0), 1.8, Qt::SolidLine, Qt::RoundCap);
  painter.setPen(waves);
  for (const double radius : {5.5, 9.0}) {
    const QRectF arc(16 - radius, 10 - radius, 2 * radius, 2 * radius);
    // Qt measures arc angles in sixteenths of a degree. Each arc spans 80 degrees, one centred on
    // the right (-40 to 40) and one on the left (140 to 220), around the mast top at (16, 10).
    painter.drawArc(arc, -40 * 16, 80 * 16);
    painter.drawArc(arc, 140 * 16, 80 * 16);
  }
  return pixmap;
}

}  // namespace

QIcon ApplicationIcon() {
  QIcon icon;
  // Holding several sizes lets QIcon use a pixmap drawn at, or nearest to, each size it is asked
  // for, instead of stretching a single one.
  for (const int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(drawIcon(size));
  return icon;
}

}  // namespace ostrin::ui
