// The canvas on a QPainter (a QImage, a widget or a printer), the one both the plot window and
// the wave window draw on: y-up pixels turned into Qt's y-down ones here and nowhere else.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QRegion>

#include "foundation/desk/drwCanvas.h"
#include "plot/pltCanvas.h"

class QPainter;

class qtCanvas final : public drwCanvas {
 public:
  // p must outlive the canvas; height is the painted area's height in pixels. The pen is the
  // painter's until the first pen(); the text colour is black until text_color().
  qtCanvas(QPainter* p, int height);
  qtCanvas(const qtCanvas&) = delete;
  qtCanvas& operator=(const qtCanvas&) = delete;
  // The plot view's hold on this canvas.
  pltCanvas canvas() { return pltCanvas(this); }

  void pen(int r, int g, int b, int width, drw::Style style) override;
  drw::Rop rop(drw::Rop mode) override;
  void move(int x, int y) override;
  void line(int x, int y) override;
  void rect(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2, int fill) override;
  void pixel(int x, int y, int r, int g, int b) override;
  void fill_rect(int x1, int y1, int x2, int y2, int rgb) override;
  void clip(int x1, int y1, int x2, int y2) override;
  void no_clip() override;
  void text_color(int r, int g, int b) override;
  void text(int x, int y, const char* txt) override;
  void text_extent(const char* txt, int& w, int& h) override;
  int char_height() override;

 private:
  int flip(int y) const { return _h - y; }
  // The painter's font measured once while it stays: a picture asks for thousands of labels.
  const QFontMetrics& metrics();

  QPainter* _p;
  int _h;
  QPoint _pos;  // the pen's place, Qt pixels
  QColor _text = Qt::black;
  // The last pen asked for: the plot sets the same one again and again.
  int _penKey[5] = {-1, -1, -1, -1, -1};
  QFont _font;
  QFontMetrics _fm{QFont()};
  bool _measured = false;
  // The painter's own clip (a page's) while ours stands, given back by no_clip.
  bool _clipped = false, _hadClip = false;
  QRegion _oldClip;
};
