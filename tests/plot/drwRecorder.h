// A canvas for the plot view's tests: records every drawing call, with the pen and raster
// operation in force, so that tests read what was drawn where and in which order.
#pragma once

#include <string>
#include <vector>

#include "foundation/pltHooks.h"
#include "plot/pltCanvas.h"

// Stands in for a real drawing surface by turning hook calls into a list of plain records. The
// canvas carries the recorder's own address as its device context, and each hook casts that back
// to reach the recorder. Pen, raster, text colour and move calls only change the recorder's state;
// drawing calls append a record stamped with that state, so the order of calls decides what a
// record holds.
struct drwOp {
  std::string kind;  // "seg", "text", "rect", "ellipse", "pixel"
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int rgb = 0;  // the pen's 0xRRGGBB (text: the text colour)
  int width = 1, style = DRW_SOLID, rop = DRW_COPY, fill = DRW_NOFILL;
  std::string text;
  bool operator==(const drwOp& o) const {
    return kind == o.kind && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && rgb == o.rgb &&
           width == o.width && style == o.style && rop == o.rop && fill == o.fill && text == o.text;
  }
};

class drwRecorder {
 public:
  std::vector<drwOp> ops;
  int penRgb = 0, penWidth = 1, penStyle = DRW_SOLID, ropMode = DRW_COPY, textRgb = 0;
  int cx = 0, cy = 0;
  int charH = 13, charW = 7;

  pltCanvas canvas() { return pltCanvas(table(), this); }
  // The current point and the character sizes stay as they are, so metrics set by a test outlast a
  // repaint.
  void clear() {
    ops.clear();
    penRgb = textRgb = 0;
    penWidth = 1;
    penStyle = DRW_SOLID;
    ropMode = DRW_COPY;
  }
  std::vector<drwOp> of(const std::string& kind) const {
    std::vector<drwOp> r;
    for (const drwOp& o : ops)
      if (o.kind == kind) r.push_back(o);
    return r;
  }

  // One table serves all recorders: the lambdas capture nothing and find their state through dc.
  static const DrawHooks* table() {
    static const DrawHooks t = [] {
      DrawHooks h;
      // A plain pen also puts the style back to solid, ending an earlier pen_style.
      h.pen = [](void* dc, int r, int g, int b, int w) { rec(dc).setPen(r, g, b, w, DRW_SOLID); };
      h.pen_style = [](void* dc, int r, int g, int b, int w, int s) {
        rec(dc).setPen(r, g, b, w, s);
      };
      h.move = [](void* dc, int x, int y) {
        rec(dc).cx = x;
        rec(dc).cy = y;
      };
      // The end becomes the next start: move (0,0), line (5,0), line (5,5) records (0,0)-(5,0) and
      // (5,0)-(5,5).
      h.line = [](void* dc, int x, int y) {
        drwRecorder& d = rec(dc);
        d.add("seg", d.cx, d.cy, x, y);
        d.cx = x;
        d.cy = y;
      };
      h.text = [](void* dc, int x, int y, const char* t) {
        drwOp& o = rec(dc).add("text", x, y, x, y);
        // Replaces the pen colour that add() stamped.
        o.rgb = rec(dc).textRgb;
        o.text = t;
      };
      h.char_height = [](void* dc) { return rec(dc).charH; };
      h.rop = [](void* dc, int m) {
        int old = rec(dc).ropMode;
        rec(dc).ropMode = m;
        // The previous mode goes back to the caller, who can restore it.
        return old;
      };
      h.rect = [](void* dc, int x1, int y1, int x2, int y2) {
        rec(dc).add("rect", x1, y1, x2, y2);
      };
      h.ellipse = [](void* dc, int x1, int y1, int x2, int y2, int fill) {
        rec(dc).add("ellipse", x1, y1, x2, y2).fill = fill;
      };
      h.pixel = [](void* dc, int x, int y, int r, int g, int b) {
        rec(dc).add("pixel", x, y, x, y).rgb = (r << 16) | (g << 8) | b;
      };
      h.text_color = [](void* dc, int r, int g, int b) {
        rec(dc).textRgb = (r << 16) | (g << 8) | b;
      };
      // Fixed-width metrics make layouts predictable: "AB" measures 14 by 13 by default.
      h.text_extent = [](void* dc, const char* t, int* w, int* hh) {
        *w = static_cast<int>(std::string(t).size()) * rec(dc).charW;
        *hh = rec(dc).charH;
      };
      return h;
    }();
    return &t;
  }

 private:
  static drwRecorder& rec(void* dc) { return *static_cast<drwRecorder*>(dc); }
  void setPen(int r, int g, int b, int w, int s) {
    penRgb = (r << 16) | (g << 8) | b;
    penWidth = w;
    penStyle = s;
  }
  // The reference returned points into ops and holds only until the next add() or clear().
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
