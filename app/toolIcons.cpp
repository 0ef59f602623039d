// Tool-bar pictures painted at start-up: a diskette for Save, a cross of arrows for Pan, a
// turning arrow for Rotate and a magnifier for Zoom, in a 24-pixel square.
#include "app/toolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

#include "foundation/desk/frmCmd.h"

namespace {

void arrow_head(QPainter& p, QPointF tip, qreal angle) {
  const qreal len = 5, spread = 0.5;
  QPolygonF head;
  head << tip << tip - QPointF(len * std::cos(angle - spread), len * std::sin(angle - spread))
       << tip - QPointF(len * std::cos(angle + spread), len * std::sin(angle + spread));
  p.drawPolygon(head);
}

void draw_save(QPainter& p) {
  p.setPen(QPen(QColor(20, 40, 90), 1));
  p.setBrush(QColor(50, 90, 170));
  p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
  p.setBrush(QColor(235, 235, 235));
  p.drawRect(QRectF(6.5, 3.5, 11, 7));  // label
  p.setBrush(QColor(190, 190, 200));
  p.drawRect(QRectF(7.5, 14.5, 9, 6));  // shutter
  p.setBrush(QColor(20, 40, 90));
  p.drawRect(QRectF(13.5, 15.5, 2, 4));
}

void draw_pan(QPainter& p) {
  QPen pen(QColor(30, 30, 30), 2);
  p.setPen(pen);
  p.drawLine(QPointF(12, 4), QPointF(12, 20));
  p.drawLine(QPointF(4, 12), QPointF(20, 12));
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.setBrush(QColor(30, 30, 30));
  const qreal pi = 3.14159265358979;
  arrow_head(p, {12, 2}, -pi / 2);
  arrow_head(p, {12, 22}, pi / 2);
  arrow_head(p, {2, 12}, pi);
  arrow_head(p, {22, 12}, 0);
}

void draw_rotate(QPainter& p) {
  p.setPen(QPen(QColor(0, 110, 40), 2.2));
  p.setBrush(Qt::NoBrush);
  // Three quarters of a turn, the head at its open end.
  p.drawArc(QRectF(4, 4, 16, 16), 90 * 16, 270 * 16);
  p.setPen(QPen(QColor(0, 110, 40), 1));
  p.setBrush(QColor(0, 110, 40));
  arrow_head(p, {13.5, 4}, 0);
}

void draw_zoom(QPainter& p) {
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.setBrush(QColor(200, 225, 255));
  p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
  p.setPen(QPen(QColor(90, 60, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(15, 15), QPointF(21, 21));
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.drawLine(QPointF(7, 10), QPointF(13, 10));
  p.drawLine(QPointF(10, 7), QPointF(10, 13));
}

}  // namespace

QIcon tool_icon(int id) {
  void (*draw)(QPainter&) = nullptr;
  switch (id) {
    case CM_FILESAVE:
      draw = draw_save;
      break;
    case CM_VIEWPAN:
      draw = draw_pan;
      break;
    case CM_VIEWROTATE:
      draw = draw_rotate;
      break;
    case CM_VIEWZOOM:
      draw = draw_zoom;
      break;
    default:
      return {};
  }
  QPixmap pm(TOOL_ICON_PX, TOOL_ICON_PX);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  p.end();
  return QIcon(pm);
}

// The program's own picture (resource 111): a braced steel frame on a blue ground, drawn at
// the sizes window systems ask for, so that the frame and its children show it.
QIcon program_icon() {
  QIcon icon;
  for (int px : {16, 32, 48}) {
    QPixmap pm(px, px);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(px / 32.0, px / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 80, 160));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    p.setPen(QPen(QColor(250, 250, 250), 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(8, 26), QPointF(8, 8));  // columns and beam
    p.drawLine(QPointF(24, 26), QPointF(24, 8));
    p.drawLine(QPointF(8, 8), QPointF(24, 8));
    p.setPen(QPen(QColor(255, 200, 40), 2));
    p.drawLine(QPointF(8, 26), QPointF(24, 8));  // the brace
    p.setPen(QPen(QColor(250, 250, 250), 2));
    p.drawLine(QPointF(4, 27), QPointF(28, 27));  // the ground
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}
