// The drawing table on a QPainter: y-up pixels of the core to the painter's y-down rows.
#include "app/painterDc.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "foundation/pltHooks.h"

namespace {

painterDc* dc_of(void* dc) { return static_cast<painterDc*>(dc); }

void pen(void* dc, int r, int g, int b, int width) {
  dc_of(dc)->p->setPen(QPen(QColor(r, g, b), width, Qt::SolidLine));
}

void move(void* dc, int x, int y) {
  painterDc* d = dc_of(dc);
  d->at = QPoint(x, d->h - y);
}

void line(void* dc, int x, int y) {
  painterDc* d = dc_of(dc);
  QPoint to(x, d->h - y);
  d->p->drawLine(d->at, to);
  d->at = to;
}

// Texts take the device's text colour, black, not the pen's: a diagram's pens colour lines only.
void text(void* dc, int x, int y, const char* txt) {
  painterDc* d = dc_of(dc);
  QFontMetrics fm(d->p->font());
  QPen line = d->p->pen();
  d->p->setPen(Qt::black);
  d->p->drawText(QPoint(x, d->h - y + fm.ascent()), QString::fromLatin1(txt));
  d->p->setPen(line);
}

int char_height(void* dc) { return QFontMetrics(dc_of(dc)->p->font()).height(); }

const DrawHooks hooks = [] {
  DrawHooks h;
  h.pen = pen;
  h.move = move;
  h.line = line;
  h.text = text;
  h.char_height = char_height;
  return h;
}();

}  // namespace

const DrawHooks& get_painterDraw() { return hooks; }

painterDraw::painterDraw() : _old(&get_drawHooks()) { set_drawHooks(&hooks); }
painterDraw::~painterDraw() { set_drawHooks(_old); }
