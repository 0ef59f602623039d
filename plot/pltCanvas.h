// The plot view's hold on its canvas: the model's COLORREF colours and the frame's pens by
// number on a drwCanvas. Without a canvas (no device context) every call does nothing.
#pragma once

#include <cstdint>

#include "foundation/desk/drwCanvas.h"

// A colour as the model keeps it: COLORREF 0x00BBGGRR.
using colorRef = uint32_t;
constexpr int ref_r(colorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int ref_g(colorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int ref_b(colorRef c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr colorRef make_ref(int r, int g, int b) {
  return static_cast<colorRef>(r) | (static_cast<colorRef>(g) << 8) |
         (static_cast<colorRef>(b) << 16);
}
// 0xRRGGBB of a COLORREF, the form drwCanvas fills with.
constexpr int ref_rgb(colorRef c) { return (ref_r(c) << 16) | (ref_g(c) << 8) | ref_b(c); }

// The window library's fixed colours the plot draws with.
constexpr colorRef CLR_BLACK = make_ref(0, 0, 0);
constexpr colorRef CLR_WHITE = make_ref(255, 255, 255);
constexpr colorRef CLR_LTRED = make_ref(255, 0, 0);
constexpr colorRef CLR_LTBLUE = make_ref(0, 0, 255);
constexpr colorRef CLR_LTGREEN = make_ref(0, 255, 0);
constexpr colorRef CLR_LTCYAN = make_ref(0, 255, 255);
constexpr colorRef CLR_LTMAGENTA = make_ref(255, 0, 255);
constexpr colorRef CLR_GREY = make_ref(128, 128, 128);
constexpr colorRef CLR_LTGREY = make_ref(192, 192, 192);

// The frame's seven pens, numbered as the frame numbers them (1 to 7).
struct pltPen {
  colorRef color;
  int width;
  drw::Style style;
};
constexpr int PEN_GRID = 1;
constexpr int PEN_BAND = 2;  // the white band under every member line
constexpr int PEN_DKGREEN_DOT = 3;
constexpr int PEN_GREY_DOT = 4;  // member lines under a deformed shape
constexpr int PEN_LTRED = 5;
constexpr int PEN_SEL = 6;    // a selected member
constexpr int PEN_UNSEL = 7;  // a member no longer selected
constexpr pltPen FRAME_PENS[7] = {
    {CLR_GREY, 1, drw::SOLID},   {CLR_WHITE, 5, drw::SOLID}, {make_ref(0, 100, 0), 1, drw::DOT},
    {CLR_LTGREY, 1, drw::DOT},   {CLR_LTRED, 1, drw::SOLID}, {make_ref(100, 0, 0), 1, drw::DOT},
    {CLR_LTGREY, 1, drw::SOLID},
};

class pltCanvas {
 public:
  pltCanvas() = default;
  explicit pltCanvas(drwCanvas* c) : _c(c) {}
  bool valid() const { return _c != nullptr; }

  void pen(colorRef c, int width, drw::Style style = drw::SOLID) const {
    if (_c) _c->pen(ref_r(c), ref_g(c), ref_b(c), width, style);
  }
  void frame_pen(int k) const {
    if (k >= 1 && k <= 7)
      pen(FRAME_PENS[k - 1].color, FRAME_PENS[k - 1].width, FRAME_PENS[k - 1].style);
  }
  drw::Rop rop(drw::Rop mode) const { return _c ? _c->rop(mode) : drw::COPY; }
  void move(int x, int y) const {
    if (_c) _c->move(x, y);
  }
  void line(int x, int y) const {
    if (_c) _c->line(x, y);
  }
  void seg(int x1, int y1, int x2, int y2) const {
    move(x1, y1);
    line(x2, y2);
  }
  void rect(int x1, int y1, int x2, int y2) const {
    if (_c) _c->rect(x1, y1, x2, y2);
  }
  void ellipse(int x1, int y1, int x2, int y2, int fill) const {
    if (_c) _c->ellipse(x1, y1, x2, y2, fill);
  }
  void pixel(int x, int y, colorRef c) const {
    if (_c) _c->pixel(x, y, ref_r(c), ref_g(c), ref_b(c));
  }
  void fill_rect(int x1, int y1, int x2, int y2, colorRef c) const {
    if (_c) _c->fill_rect(x1, y1, x2, y2, ref_rgb(c));
  }
  void clip(int x1, int y1, int x2, int y2) const {
    if (_c) _c->clip(x1, y1, x2, y2);
  }
  void no_clip() const {
    if (_c) _c->no_clip();
  }
  void text_color(colorRef c) const {
    if (_c) _c->text_color(ref_r(c), ref_g(c), ref_b(c));
  }
  void text(int x, int y, const char* txt) const {
    if (txt && _c) _c->text(x, y, txt);
  }
  // Width and height of txt; 0 0 without a canvas.
  void extent(const char* txt, int& w, int& h) const {
    w = h = 0;
    if (txt && _c) _c->text_extent(txt, w, h);
  }
  int char_height() const { return _c ? _c->char_height() : 0; }

 private:
  drwCanvas* _c = nullptr;
};
