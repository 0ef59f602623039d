// The wave diagram window: paints the core's diagram through the painter table on its own
// paint event, one logical unit a pixel, y up from the bottom-left corner.
#include "app/picWin.h"

#include <QPainter>

#include "analysis/waveLimits.h"
#include "app/painterDc.h"
#include "app/ulkFrm.h"

picWin::picWin(ulkFrm* frm) : _frm(frm) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

void picWin::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setFont(_frm->get_font(0));
  p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  painterDc dc{&p, height(), QPoint()};
  painterDraw installed;
  plot_waveLimits(&dc, width(), height());
}
