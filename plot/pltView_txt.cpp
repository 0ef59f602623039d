// The labels of a picture are placed after its lines (pltLblQueue), each on a white ground
// that clears the lines behind it; what finds no place is counted in the caption.
#include <cstdio>

#include "plot/pltView.h"

namespace {
// The white ground stands this far round a text.
constexpr int GROUND = 1;
}  // namespace

pltLblQueue::box pltView::txt_box(int x, int y, const char* text) {
  pltLblQueue::box b;
  b.x = x;
  b.y = y;
  _dc.extent(text, b.w, b.h);
  return b;
}

void pltView::hidden_note(char* out, size_t size, int n) {
  std::snprintf(out, size, "%d label%s hidden: zoom in", n, n == 1 ? "" : "s");
}

void pltView::place_hiddenNote() {
  _hiddenLine = 0;
  if (_labels.hidden() == 0) return;
  // Wide enough for the count with every label it may still cover.
  char note[64];
  hidden_note(note, sizeof note, _labels.hidden() + _labels.n_placed());
  for (int line : {7, 6, 5, 1, 0}) {
    pltLblQueue::box b;
    if (!label_at(line, ALIGN_LEFT, note, b.x, b.y, b.w, b.h)) continue;
    const bool clear = _labels.clear_for_note(b);
    // With no line clear, the lowest: the count matters more than the labels it covers.
    if (!clear && line != 0) continue;
    if (!clear) line = 7;
    label_at(line, ALIGN_LEFT, note, b.x, b.y, b.w, b.h);
    _labels.give_way(b);
    _hiddenLine = line;
    return;
  }
}

void pltView::draw_txts() {
  _drawnTxt.clear();
  const std::vector<pltLblQueue::txt>& txts = _labels.texts();
  // A value placed away from its member points to it: under the grounds, which keep off it.
  _dc.pen(CLR_LTRED, 1);
  for (const pltLblQueue::leader& l : _labels.leaders()) line_xy(l.x1, l.y1, l.x2, l.y2);
  _dc.pen(CLR_BLACK, 1);
  // Every ground before any text: a ground's edge must not cut the line above it.
  for (const pltLblQueue::txt& t : txts)
    if (t.placed)
      _dc.fill_rect(t.x - GROUND, t.y - t.h + 1 - GROUND, t.x + t.w - 1 + GROUND, t.y + GROUND,
                    CLR_WHITE);
  const colorRef old = _txtClr;
  for (const pltLblQueue::txt& t : txts) {
    if (!t.placed) continue;
    set_color(t.clr);
    _dc.text(t.x, t.y, t.text.c_str());
    _drawnTxt.push_back({t.x, t.y, t.w, t.h, t.clr, t.prio > 0, t.text});
  }
  set_color(old);
  _labels.clear();
}
