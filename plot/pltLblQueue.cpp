// What the engineer looks for (a marked name, a unity check at or over its limit) is placed
// first and always, beside its anchor or a few lines off; the rest follows in depth order and
// gives way to what is there.
#include "plot/pltLblQueue.h"

#include <algorithm>
#include <utility>

namespace {
// How far a highlighted stack may move off its anchor looking for a free place: this many
// lines up and down, and a stack's width to either side.
constexpr int PRIO_LINES = 6;

bool meets(const pltLblQueue::box& a, int x, int y, int w, int h) {
  return x < a.x + a.w && a.x < x + w && y - h < a.y && a.y - a.h < y;
}
}  // namespace

void pltLblQueue::reset(int w, int h, int x1, int y1, int x2, int y2) {
  _place.reset(w, h);
  _x1 = x1;
  _y1 = y1;
  _x2 = x2;
  _y2 = y2;
  _reserved.clear();
  _nHidden = 0;
  clear();
}

void pltLblQueue::clear() {
  _txts.clear();
  _nStack = 0;
  _stackPrio = 0;
}

void pltLblQueue::reserve(const box& b) {
  _place.take(b.x, b.y, b.w, b.h);
  _reserved.push_back(b);
}

void pltLblQueue::begin_stack() {
  ++_nStack;
  _stackPrio = 0;
}

void pltLblQueue::raise_stack(long double prio) {
  _stackPrio = std::max(_stackPrio, prio);
  for (auto it = _txts.rbegin(); it != _txts.rend() && it->stack == _nStack; ++it)
    it->prio = _stackPrio;
}

void pltLblQueue::add(const box& b, colorRef c, const char* text, int stack, long double prio) {
  txt t;
  t.x = b.x;
  t.y = b.y;
  t.w = b.w;
  t.h = b.h;
  t.clr = c;
  t.stack = stack;
  t.prio = prio;
  t.text = text;
  _txts.push_back(std::move(t));
}

void pltLblQueue::add_line(const box& b, colorRef c, const char* text) {
  add(b, c, text, _nStack, _stackPrio);
}

void pltLblQueue::add_own(const box& b, colorRef c, const char* text, long double prio) {
  add(b, c, text, 0, prio);
}

bool pltLblQueue::in_frame(int x, int y, int w, int h) const {
  return x >= _x1 && x + w - 1 <= _x2 && y - h + 1 >= _y1 && y <= _y2;
}

bool pltLblQueue::stack_free(size_t b, size_t e, int dx, int dy, bool room) const {
  for (size_t k = b; k < e; ++k) {
    const txt& t = _txts[k];
    if (!in_frame(t.x + dx, t.y + dy, t.w, t.h)) return false;
    if (room && !_place.is_free(t.x + dx, t.y + dy, t.w, t.h)) return false;
  }
  return true;
}

void pltLblQueue::place_stack(size_t b, size_t e, bool always) {
  int wMax = 0;
  for (size_t k = b; k < e; ++k) wMax = std::max(wMax, _txts[k].w);
  const int ch = std::max(1, _txts[b].h);
  // Beside its anchor first, then a line further each way, then beside itself.
  int dx = 0, dy = 0;
  // A marked name stays in its frame or ring, an axis letter at its arrow.
  const bool fixed = _txts[b].prio >= LABEL_FIXED_PRIO;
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
    txt& t = _txts[k];
    t.x += dx;
    t.y += dy;
    t.placed = true;
    _place.take(t.x, t.y, t.w, t.h);
  }
}

void pltLblQueue::fit_stack(size_t b, size_t e) {
  const int x = _txts[b].x;
  int wMax = 0;
  for (size_t k = b; k < e; ++k) wMax = std::max(wMax, _txts[k].w);
  // Only what is partly in the picture: a member beyond the frame has no label in it.
  if (x + wMax <= _x1 || x > _x2) return;
  const int dx = std::max(_x1 - x, std::min(0, _x2 + 1 - (x + wMax)));
  for (size_t k = b; k < e; ++k) _txts[k].x += dx;
}

void pltLblQueue::place() {
  const size_t n = _txts.size();
  // The stacks as runs of one stack number; a text of its own (stack 0) is a run alone.
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t b = 0; b < n;) {
    size_t e = b + 1;
    if (_txts[b].stack)
      while (e < n && _txts[e].stack == _txts[b].stack) ++e;
    runs.emplace_back(b, e);
    b = e;
  }
  // Highlighted stacks first, the highest first: a marked name, then the worst unity check.
  std::vector<size_t> prio;
  for (size_t r = 0; r < runs.size(); ++r)
    if (_txts[runs[r].first].prio > 0) prio.push_back(r);
  std::stable_sort(prio.begin(), prio.end(), [&](size_t a, size_t b) {
    return _txts[runs[a].first].prio > _txts[runs[b].first].prio;
  });
  for (size_t r : prio) place_stack(runs[r].first, runs[r].second, true);
  _nHidden = 0;
  for (const auto& [b, e] : runs) {
    if (_txts[b].prio > 0) continue;
    // A label at the frame's side moves in to be read whole.
    fit_stack(b, e);
    if (!_txts[b].stack) {
      // A text of its own moves a line or two off what it meets.
      txt& t = _txts[b];
      // Beyond the frame a text is out of the picture, not hidden.
      if (!in_frame(t.x, t.y, t.w, t.h)) continue;
      t.placed = _place.place(t.x, t.y, t.w, t.h);
      if (!t.placed) ++_nHidden;
      continue;
    }
    // A stack's line that meets another text is left out with the lines below it: a value
    // without its key line above would read as another member's.
    bool cut = false;
    for (size_t k = b; k < e; ++k) {
      txt& t = _txts[k];
      if (!in_frame(t.x, t.y, t.w, t.h)) continue;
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

int pltLblQueue::n_placed() const {
  int n = 0;
  for (const txt& t : _txts) n += t.placed;
  return n;
}

bool pltLblQueue::clear_for_note(const box& b) const {
  for (const box& c : _reserved)
    if (meets(c, b.x, b.y, b.w, b.h)) return false;
  for (const txt& t : _txts)
    if (t.placed && t.prio > 0 && meets(b, t.x, t.y, t.w, t.h)) return false;
  return true;
}

void pltLblQueue::give_way(const box& b) {
  // A stack's line given way takes the lines below it along, as in place.
  int cut = 0;
  for (txt& t : _txts) {
    if (!t.placed || t.prio > 0) continue;
    if (!(t.stack && t.stack == cut) && !meets(b, t.x, t.y, t.w, t.h)) continue;
    t.placed = false;
    ++_nHidden;
    cut = t.stack;
  }
}
