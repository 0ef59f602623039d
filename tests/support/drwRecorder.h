// A canvas for the pictures' tests: records every drawing call, with the pen and raster
// operation in force, so that tests read what was drawn where and in which order.
#pragma once

#include <string>
#include <vector>

#include "foundation/desk/drwCanvas.h"

struct drwOp {
  std::string kind;  // "seg", "text", "rect", "ellipse", "pixel", "fill", "clip", "noclip"
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int rgb = 0;  // the pen's 0xRRGGBB (text: the text colour)
  int width = 1;
  drw::Style style = drw::SOLID;
  drw::Rop rop = drw::COPY;
  int fill = drw::NOFILL;
  std::string text;
  bool operator==(const drwOp& o) const {
    return kind == o.kind && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && rgb == o.rgb &&
           width == o.width && style == o.style && rop == o.rop && fill == o.fill && text == o.text;
  }
};

// Texts are as wide as charW a character. Moves are not recorded: a segment starts where the
// pen was.
class drwRecorder : public drwCanvas {
 public:
  std::vector<drwOp> ops;
  int penRgb = 0, penWidth = 1, textRgb = 0;
  drw::Style penStyle = drw::SOLID;
  drw::Rop ropMode = drw::COPY;
  int cx = 0, cy = 0;
  int charH = 13, charW = 7;

  void clear() {
    ops.clear();
    penRgb = textRgb = 0;
    penWidth = 1;
    penStyle = drw::SOLID;
    ropMode = drw::COPY;
  }
  std::vector<drwOp> of(const std::string& kind) const {
    std::vector<drwOp> r;
    for (const drwOp& o : ops)
      if (o.kind == kind) r.push_back(o);
    return r;
  }

  void pen(int r, int g, int b, int width, drw::Style style) override {
    penRgb = rgb(r, g, b);
    penWidth = width;
    penStyle = style;
  }
  drw::Rop rop(drw::Rop mode) override {
    const drw::Rop old = ropMode;
    ropMode = mode;
    return old;
  }
  void move(int x, int y) override {
    cx = x;
    cy = y;
  }
  void line(int x, int y) override {
    add("seg", cx, cy, x, y);
    cx = x;
    cy = y;
  }
  void rect(int x1, int y1, int x2, int y2) override { add("rect", x1, y1, x2, y2); }
  void ellipse(int x1, int y1, int x2, int y2, int fill) override {
    add("ellipse", x1, y1, x2, y2).fill = fill;
  }
  void pixel(int x, int y, int r, int g, int b) override {
    add("pixel", x, y, x, y).rgb = rgb(r, g, b);
  }
  void fill_rect(int x1, int y1, int x2, int y2, int fill) override {
    add("fill", x1, y1, x2, y2).fill = fill;
  }
  void clip(int x1, int y1, int x2, int y2) override { add("clip", x1, y1, x2, y2); }
  void no_clip() override { add("noclip", 0, 0, 0, 0); }
  void text_color(int r, int g, int b) override { textRgb = rgb(r, g, b); }
  void text(int x, int y, const char* t) override {
    drwOp& o = add("text", x, y, x, y);
    o.rgb = textRgb;
    o.text = t;
  }
  void text_extent(const char* t, int& w, int& h) override {
    w = static_cast<int>(std::string(t).size()) * charW;
    h = charH;
  }
  int char_height() override { return charH; }

 private:
  static int rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
  drwOp& add(const char* kind, int x1, int y1, int x2, int y2) {
    drwOp o;
    o.kind = kind;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.rgb = penRgb;
    o.width = penWidth;
    o.style = penStyle;
    o.rop = ropMode;
    ops.push_back(o);
    return ops.back();
  }
};
