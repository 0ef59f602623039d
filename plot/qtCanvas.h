// The canvas on a QPainter (a QImage, a widget or a printer): the DrawHooks table in y-up
// pixels, turned into Qt's y-down ones here and nowhere else.
#pragma once

#include <QColor>
#include <QPoint>

#include "foundation/pltHooks.h"
#include "plot/pltCanvas.h"

class QPainter;

class qtCanvas {
 public:
  // p must outlive the canvas; height is the painted area's height in pixels.
  qtCanvas(QPainter* p, int height);
  // The table whose dc is a qtCanvas*.
  static const DrawHooks* hooks();
  // The canvas for pltView.
  pltCanvas canvas() { return pltCanvas(hooks(), this); }

  QPainter* painter() const { return _p; }
  int flip(int y) const { return _h - y; }
  QPoint _pos;  // the pen's place, Qt pixels
  QColor _text = Qt::black;

 private:
  QPainter* _p;
  int _h;
};
