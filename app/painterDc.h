// The drawing table on a QPainter: the core's diagrams draw in y-up pixels with the origin at
// the bottom left, which this device context turns into the painter's y-down rows.
#pragma once

#include <QPoint>

class QPainter;
struct DrawHooks;

// What the core passes back as its dc: the painter, the client height that flips y, the pen's
// place in the painter's rows.
struct painterDc {
  QPainter* p;
  int h;
  QPoint at;
};

// The table that draws on a painterDc.
const DrawHooks& get_painterDraw();

// Installs the painter table for one paint and puts back whatever table was there, so that
// another canvas may own the table between paints.
class painterDraw {
 public:
  painterDraw();
  ~painterDraw();
  painterDraw(const painterDraw&) = delete;
  painterDraw& operator=(const painterDraw&) = delete;

 private:
  const DrawHooks* _old;
};
