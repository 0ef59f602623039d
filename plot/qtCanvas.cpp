// The canvas on QPainter. No antialiasing: the picture is made of whole pixels, like the XOR
// marks that must erase themselves when drawn twice.
#include "plot/qtCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// The pixels from a up to b, b left out (Bresenham).
void line_pixels(QPoint a, QPoint b, std::vector<QPoint>& out) {
  const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
  const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
  int err = dx + dy, x = a.x(), y = a.y();
  while (x != b.x() || y != b.y()) {
    out.emplace_back(x, y);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}
}  // namespace

qtCanvas::qtCanvas(QPainter* p, int height) : _p(p), _h(height) {
  _p->setRenderHint(QPainter::Antialiasing, false);
  _p->setRenderHint(QPainter::TextAntialiasing, false);
}

void qtCanvas::pen(int r, int g, int b, int width, drw::Style style) {
  const int key[5] = {r, g, b, width, static_cast<int>(style)};
  if (std::equal(key, key + 5, _penKey) && _p->pen().capStyle() == Qt::FlatCap) return;
  std::copy(key, key + 5, _penKey);
  QPen pen(QColor(r, g, b), width < 1 ? 1 : width, style == drw::DOT ? Qt::DotLine : Qt::SolidLine);
  // Flat ends: the segments of an XOR curve overlap as little as possible where they meet.
  pen.setCapStyle(Qt::FlatCap);
  if (pen == _p->pen()) return;
  _p->setPen(pen);
}

drw::Rop qtCanvas::rop(drw::Rop mode) {
  const drw::Rop old =
      _p->compositionMode() == QPainter::RasterOp_SourceXorDestination ? drw::XOR : drw::COPY;
  _p->setCompositionMode(mode == drw::XOR ? QPainter::RasterOp_SourceXorDestination
                                          : QPainter::CompositionMode_SourceOver);
  return old;
}

void qtCanvas::move(int x, int y) { _pos = QPoint(x, flip(y)); }

void qtCanvas::line(int x, int y) {
  QPoint to(x, flip(y));
  const QPen& pen = _p->pen();
  if (_p->compositionMode() == QPainter::RasterOp_SourceXorDestination && pen.width() <= 1 &&
      pen.style() == Qt::SolidLine && _p->deviceTransform().isIdentity()) {
    // A thin XOR line leaves its end pixel out, as the window library's LineTo does: where a
    // curve's segments meet, the next one's start would otherwise undo the last one's end,
    // and Qt's own lines include the end pixel in some directions only. Scaled (a device pixel
    // ratio above 1), a pixel of ours is no device pixel: Qt draws the line.
    std::vector<QPoint> px;
    line_pixels(_pos, to, px);
    if (!px.empty()) _p->drawPoints(px.data(), static_cast<int>(px.size()));
  } else if (to == _pos) {
    _p->drawPoint(to);
  } else {
    _p->drawLine(_pos, to);
  }
  _pos = to;
}

void qtCanvas::rect(int x1, int y1, int x2, int y2) {
  const QBrush old = _p->brush();
  _p->setBrush(Qt::NoBrush);
  _p->drawRect(QRect(QPoint(x1, flip(y2)), QPoint(x2, flip(y1))).normalized());
  _p->setBrush(old);
}

void qtCanvas::ellipse(int x1, int y1, int x2, int y2, int fill) {
  const QBrush old = _p->brush();
  if (fill == drw::NOFILL)
    _p->setBrush(Qt::NoBrush);
  else
    _p->setBrush(QColor((fill >> 16) & 0xFF, (fill >> 8) & 0xFF, fill & 0xFF));
  _p->drawEllipse(QRect(QPoint(x1, flip(y2)), QPoint(x2, flip(y1))).normalized());
  _p->setBrush(old);
}

void qtCanvas::pixel(int x, int y, int r, int g, int b) {
  const QPen old = _p->pen();
  _p->setPen(QColor(r, g, b));
  _p->drawPoint(x, flip(y));
  _p->setPen(old);
}

void qtCanvas::fill_rect(int x1, int y1, int x2, int y2, int rgb) {
  const QRect r = QRect(QPoint(x1, flip(y2)), QPoint(x2, flip(y1))).normalized();
  _p->fillRect(r, QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

void qtCanvas::clip(int x1, int y1, int x2, int y2) {
  if (!_clipped) {
    _hadClip = _p->hasClipping();
    _oldClip = _hadClip ? _p->clipRegion() : QRegion();
    _clipped = true;
  }
  const QRect r = QRect(QPoint(x1, flip(y2)), QPoint(x2, flip(y1))).normalized();
  // Within the painter's own clip, a printed page's: never beyond it.
  if (_hadClip) {
    _p->setClipRegion(_oldClip);
    _p->setClipRect(r, Qt::IntersectClip);
  } else {
    _p->setClipRect(r);
  }
}

void qtCanvas::no_clip() {
  if (!_clipped) return;
  if (_hadClip)
    _p->setClipRegion(_oldClip);
  else
    _p->setClipping(false);
  _clipped = false;
}

void qtCanvas::text_color(int r, int g, int b) { _text = QColor(r, g, b); }

const QFontMetrics& qtCanvas::metrics() {
  if (!_measured || _p->font() != _font) {
    _font = _p->font();
    _fm = QFontMetrics(_font);
    _measured = true;
  }
  return _fm;
}

void qtCanvas::text(int x, int y, const char* txt) {
  const QPen old = _p->pen();
  _p->setPen(_text);
  _p->drawText(x, flip(y) + metrics().ascent(), QString::fromLatin1(txt));
  _p->setPen(old);
}

void qtCanvas::text_extent(const char* txt, int& w, int& h) {
  const QFontMetrics& fm = metrics();
  w = fm.horizontalAdvance(QString::fromLatin1(txt));
  h = fm.height();
}

int qtCanvas::char_height() { return metrics().height(); }
