// The wave diagram window: paints the core's diagram on the plot's QPainter canvas on its own
// paint event, one logical unit a pixel, y up from the bottom-left corner.
#include "app/picWin.h"

#include <QPainter>

#include "analysis/waveLimits.h"
#include "app/ulkFrm.h"
#include "plot/qtCanvas.h"

picWin::picWin(ulkFrm* frm) : _frm(frm) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

void picWin::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setFont(_frm->get_font(0));
  qtCanvas dc(&p, height());
  // A fresh device context's pen: the axes and the breaking limit are drawn with it.
  dc.pen(0, 0, 0, 1, drw::SOLID);
  plot_waveLimits(dc, width(), height());
}
