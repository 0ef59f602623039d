// The labels of a picture are placed after its lines: what the engineer looks for (a marked
// name, a unity check at or over its limit) first and always, then the rest in depth order,
// each on a white ground that clears the lines behind it. What finds no place is counted.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "plot/pltView.h"

namespace {
// How far a highlighted stack may move off its anchor looking for a free place: this many
// lines up and down, and a stack's width to either side.
constexpr int PRIO_LINES = 6;
// The white ground stands this far round a text.
constexpr int GROUND = 1;
}  // namespace

void pltView::queue_txt(int x, int y, const char* text, int stack, long double prio) {
  pendTxt t;
  t.x = x;
  t.y = y;
  t.clr = _txtClr;
  t.stack = stack;
  t.prio = prio;
  t.text = text;
  _dc.extent(text, t.w, t.h);
  _pendTxt.push_back(std::move(t));
}

void pltView::begin_stack() {
  ++_nStack;
  _stackPrio = 0;
}

void pltView::raise_stack(long double prio) {
  _stackPrio = std::max(_stackPrio, prio);
  for (auto it = _pendTxt.rbegin(); it != _pendTxt.rend() && it->stack == _nStack; ++it)
    it->prio = _stackPrio;
}

bool pltView::in_modelBox(int x, int y, int w, int h) const {
  int x1, y1, x2, y2;
  model_box(x1, y1, x2, y2);
  return x >= x1 && x + w - 1 <= x2 && y - h + 1 >= y1 && y <= y2;
}

bool pltView::stack_free(size_t b, size_t e, int dx, int dy, bool room) const {
  for (size_t k = b; k < e; ++k) {
    const pendTxt& t = _pendTxt[k];
    if (!in_modelBox(t.x + dx, t.y + dy, t.w, t.h)) return false;
    if (room && !_place.is_free(t.x + dx, t.y + dy, t.w, t.h)) return false;
  }
  return true;
}

void pltView::place_stack(size_t b, size_t e, bool always) {
  int wMax = 0;
  for (size_t k = b; k < e; ++k) wMax = std::max(wMax, _pendTxt[k].w);
  const int ch = std::max(1, _pendTxt[b].h);
  // Beside its anchor first, then a line further each way, then beside itself.
  int dx = 0, dy = 0;
  // A marked name stays in its frame or ring, an axis letter at its arrow.
  const bool fixed = _pendTxt[b].prio >= LABEL_FIXED_PRIO;
  bool found = fixed;
  // Free and inside the frame; failing that, inside the frame over what is there.
  for (bool room : {true, false}) {
    for (int side : {0, -1, 1}) {
      for (int k = 0; k <= PRIO_LINES && !found; ++k)
        for (int s : {1, -1}) {
          if (k == 0 && s < 0) continue;
          if (stack_free(b, e, side * (wMax + ch), s * k * ch, room)) {
            dx = side * (wMax + ch);
            dy = s * k * ch;
            found = true;
            break;
          }
        }
      if (found) break;
    }
    if (found || !always) break;
  }
  if (fixed) dx = dy = 0;
  // No place inside the frame: the stack is out of the picture.
  if (!found) return;
  for (size_t k = b; k < e; ++k) {
    pendTxt& t = _pendTxt[k];
    t.x += dx;
    t.y += dy;
    t.placed = true;
    _place.take(t.x, t.y, t.w, t.h);
  }
}

void pltView::fit_stack(size_t b, size_t e) {
  int x1, y1, x2, y2;
  model_box(x1, y1, x2, y2);
  const int x = _pendTxt[b].x;
  int wMax = 0;
  for (size_t k = b; k < e; ++k) wMax = std::max(wMax, _pendTxt[k].w);
  // Only what is partly in the picture: a member beyond the frame has no label in it.
  if (x + wMax <= x1 || x > x2) return;
  const int dx = std::max(x1 - x, std::min(0, x2 + 1 - (x + wMax)));
  for (size_t k = b; k < e; ++k) _pendTxt[k].x += dx;
}

void pltView::place_txts() {
  const size_t n = _pendTxt.size();
  // The stacks as runs of one stack number; a text of its own (stack 0) is a run alone.
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t b = 0; b < n;) {
    size_t e = b + 1;
    if (_pendTxt[b].stack)
      while (e < n && _pendTxt[e].stack == _pendTxt[b].stack) ++e;
    runs.emplace_back(b, e);
    b = e;
  }
  // Highlighted stacks first, the highest first: a marked name, then the worst unity check.
  std::vector<size_t> prio;
  for (size_t r = 0; r < runs.size(); ++r)
    if (_pendTxt[runs[r].first].prio > 0) prio.push_back(r);
  std::stable_sort(prio.begin(), prio.end(), [&](size_t a, size_t b) {
    return _pendTxt[runs[a].first].prio > _pendTxt[runs[b].first].prio;
  });
  for (size_t r : prio) place_stack(runs[r].first, runs[r].second, true);
  _nHidden = 0;
  for (const auto& [b, e] : runs) {
    if (_pendTxt[b].prio > 0) continue;
    // A label at the frame's side moves in to be read whole.
    fit_stack(b, e);
    if (!_pendTxt[b].stack) {
      // A text of its own moves a line or two off what it meets.
      pendTxt& t = _pendTxt[b];
      // Beyond the frame a text is out of the picture, not hidden.
      if (!in_modelBox(t.x, t.y, t.w, t.h)) continue;
      t.placed = _place.place(t.x, t.y, t.w, t.h);
      if (!t.placed) ++_nHidden;
      continue;
    }
    // A stack's line that meets another text is left out with the lines below it: a value
    // without its key line above would read as another member's.
    bool cut = false;
    for (size_t k = b; k < e; ++k) {
      pendTxt& t = _pendTxt[k];
      if (!in_modelBox(t.x, t.y, t.w, t.h)) continue;
      cut = cut || !_place.is_free(t.x, t.y, t.w, t.h);
      if (cut) {
        ++_nHidden;
        continue;
      }
      t.placed = true;
      _place.take(t.x, t.y, t.w, t.h);
    }
  }
}

void pltView::hidden_note(char* out, size_t size, int n) {
  std::snprintf(out, size, "%d label%s hidden: zoom in", n, n == 1 ? "" : "s");
}

namespace {
bool meets(int x, int y, int w, int h, int ox, int oy, int ow, int oh) {
  return ox < x + w && x < ox + ow && oy - oh < y && y - h < oy;
}
}  // namespace

void pltView::place_hiddenNote() {
  _hiddenLine = 0;
  if (_nHidden == 0) return;
  // Wide enough for the count with every label it may still cover.
  int nMax = _nHidden;
  for (const pendTxt& t : _pendTxt) nMax += t.placed;
  char note[64];
  hidden_note(note, sizeof note, nMax);
  for (int line : {7, 6, 5, 1, 0}) {
    int x = 0, y = 0, w = 0, h = 0;
    if (!label_at(line, ALIGN_LEFT, note, x, y, w, h)) continue;
    bool clear = true;
    for (const drawnTxt& c : _capRes) clear = clear && !meets(x, y, w, h, c.x, c.y, c.w, c.h);
    for (const pendTxt& t : _pendTxt)
      clear = clear && !(t.placed && t.prio > 0 && meets(x, y, w, h, t.x, t.y, t.w, t.h));
    // With no line clear, the lowest: the count matters more than the labels it covers.
    if (!clear && line != 0) continue;
    if (!clear) line = 7;
    label_at(line, ALIGN_LEFT, note, x, y, w, h);
    // A stack's line given way takes the lines below it along, as in place_txts.
    int cut = 0;
    for (pendTxt& t : _pendTxt) {
      if (!t.placed || t.prio > 0) continue;
      if (!(t.stack && t.stack == cut) && !meets(x, y, w, h, t.x, t.y, t.w, t.h)) continue;
      t.placed = false;
      ++_nHidden;
      cut = t.stack;
    }
    _hiddenLine = line;
    return;
  }
}

void pltView::draw_txts() {
  _drawnTxt.clear();
  // Every ground before any text: a ground's edge must not cut the line above it.
  for (const pendTxt& t : _pendTxt)
    if (t.placed)
      _dc.fill_rect(t.x - GROUND, t.y - t.h + 1 - GROUND, t.x + t.w - 1 + GROUND, t.y + GROUND,
                    CLR_WHITE);
  const colorRef old = _txtClr;
  for (const pendTxt& t : _pendTxt) {
    if (!t.placed) continue;
    set_color(t.clr);
    _dc.text(t.x, t.y, t.text.c_str());
    _drawnTxt.push_back({t.x, t.y, t.w, t.h, t.clr, t.prio > 0, t.text});
  }
  set_color(old);
  _pendTxt.clear();
}
