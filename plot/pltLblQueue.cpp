// What the engineer looks for (a marked name, a unity check at or over its limit) is placed
// first and always, beside its anchor or a few lines off; the rest follows in depth order and
// gives way to what is there.
#include "plot/pltLblQueue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {
// Where a highlighted stack looks for a free place: beside its anchor, this many lines up and
// down and a stack's width to either side; then anywhere within this many lines, the nearest
// first.
constexpr int PRIO_LINES = 6;
constexpr int FAR_LINES = 24;
// A leader keeps this far off its anchor's joint mark, is checked every so many pixels, and is
// drawn only when its stack stands further off than LEADER_MIN.
constexpr int LEADER_SKIP = 6;
constexpr int LEADER_STEP = 3;
constexpr int LEADER_MIN = 4;
// How clear a leader's way must be, in the order a stack's place is looked for.
enum { WAY_CLEAR, WAY_MOSTLY, WAY_ANY };

bool meets(const pltLblQueue::box& a, int x, int y, int w, int h) {
  return x < a.x + a.w && a.x < x + w && y - h < a.y && a.y - a.h < y;
}

// The offsets of the far search in lines, the nearest first.
const std::vector<std::pair<int, int>>& far_offsets() {
  static const std::vector<std::pair<int, int>> offs = [] {
    std::vector<std::pair<int, int>> v;
    for (int i = -FAR_LINES; i <= FAR_LINES; ++i)
      for (int j = -FAR_LINES; j <= FAR_LINES; ++j)
        if (i || j) v.emplace_back(i, j);
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
      return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
    });
    return v;
  }();
  return offs;
}
}  // namespace

void pltLblQueue::reset(int w, int h, int x1, int y1, int x2, int y2) {
  _place.reset(w, h);
  _anchorPlace.reset(w, h);
  _x1 = x1;
  _y1 = y1;
  _x2 = x2;
  _y2 = y2;
  _reserved.clear();
  _leaders.clear();
  _nHidden = 0;
  clear();
}

void pltLblQueue::clear() {
  _txts.clear();
  _anchors.clear();
  _nStack = 0;
  _stackBegin = 0;
  _stackPrio = 0;
}

void pltLblQueue::reserve(const box& b) {
  _place.take(b.x, b.y, b.w, b.h);
  _reserved.push_back(b);
}

void pltLblQueue::begin_stack(int ax, int ay) {
  ++_nStack;
  _anchors.emplace_back(ax, ay);
  _stackBegin = _txts.size();
  _stackPrio = 0;
}

void pltLblQueue::raise_stack(long double prio) {
  _stackPrio = std::max(_stackPrio, prio);
  for (size_t k = _stackBegin; k < _txts.size(); ++k)
    if (_txts[k].stack == _nStack) _txts[k].prio = _stackPrio;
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

bool pltLblQueue::stack_free(size_t b, size_t e, int dx, int dy) const {
  for (size_t k = b; k < e; ++k) {
    const txt& t = _txts[k];
    if (!in_frame(t.x + dx, t.y + dy, t.w, t.h)) return false;
    if (!_place.is_free(t.x + dx, t.y + dy, t.w, t.h)) return false;
  }
  return true;
}

bool pltLblQueue::leader_of(size_t b, size_t e, int dx, int dy, leader& l) const {
  const int stack = _txts[b].stack;
  if (stack < 1 || static_cast<size_t>(stack) > _anchors.size()) return false;
  const auto [ax, ay] = _anchors[static_cast<size_t>(stack) - 1];
  int x0 = _txts[b].x, x1 = x0, yTop = _txts[b].y, yLow = yTop;
  for (size_t k = b; k < e; ++k) {
    const txt& t = _txts[k];
    x0 = std::min(x0, t.x);
    x1 = std::max(x1, t.x + t.w - 1);
    yTop = std::max(yTop, t.y);
    yLow = std::min(yLow, t.y - t.h + 1);
  }
  // The nearest point of the stack's box, its white ground round it included.
  l = {ax, ay, std::clamp(ax, x0 + dx - 1, x1 + dx + 1), std::clamp(ay, yLow + dy - 1, yTop + dy + 1)};
  return std::abs(l.x2 - ax) > LEADER_MIN || std::abs(l.y2 - ay) > LEADER_MIN;
}

template <class F>
bool pltLblQueue::along(const leader& l, F f) const {
  const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, len = std::hypot(dx, dy);
  for (double s = LEADER_SKIP; s < len - 1; s += LEADER_STEP) {
    const int x = static_cast<int>(std::lround(l.x1 + dx * s / len));
    const int y = static_cast<int>(std::lround(l.y1 + dy * s / len));
    if (!f(x - 1, y + 1, 3, 3)) return false;
  }
  return true;
}

void pltLblQueue::place_stack(size_t b, size_t e) {
  fit_stack(b, e);
  int dx = 0, dy = 0;
  // A marked name stays in its frame or ring, an axis letter at its arrow; beyond the frame
  // either is out of the picture.
  if (_txts[b].prio >= LABEL_FIXED_PRIO)
    for (size_t k = b; k < e; ++k)
      if (!in_frame(_txts[k].x, _txts[k].y, _txts[k].w, _txts[k].h)) return;
  if (_txts[b].prio < LABEL_FIXED_PRIO) {
    int wMax = 0;
    for (size_t k = b; k < e; ++k) wMax = std::max(wMax, _txts[k].w);
    const int ch = std::max(1, _txts[b].h);
    // Beside its anchor first, then a line further each way, then beside itself; then further.
    std::vector<std::pair<int, int>> offs;
    for (int side : {0, -1, 1})
      for (int k = 0; k <= PRIO_LINES; ++k)
        for (int s : {1, -1})
          if (k > 0 || s > 0) offs.emplace_back(side * (wMax + ch), s * k * ch);
    for (const auto& [i, j] : far_offsets()) offs.emplace_back(i * ch, j * ch);
    // A member under a caption line is hidden there, its leader too: the rest of the way counts.
    auto free = [this](int x, int y, int w, int h) {
      for (const box& c : _reserved)
        if (meets(c, x, y, w, h)) return true;
      return _place.is_free(x, y, w, h);
    };
    // Its own anchor stands at its top edge: the top two pixels are not looked at.
    auto covers_anchor = [this](size_t b, size_t e, int dx, int dy) {
      for (size_t k = b; k < e; ++k) {
        const txt& t = _txts[k];
        if (!_anchorPlace.is_free(t.x + dx, t.y + dy - (k == b ? 2 : 0), t.w, t.h - (k == b ? 2 : 0)))
          return true;
      }
      return false;
    };
    // A leader that runs mostly over what is there is hidden under it: it ties nothing.
    auto mostly_clear = [&](const leader& l) {
      int n = 0, taken = 0;
      along(l, [&](int x, int y, int w, int h) {
        ++n;
        taken += !free(x, y, w, h);
        return true;
      });
      return 4 * taken <= n;
    };
    bool found = false;
    // On a free place with a free way for its leader; failing that, with its leader mostly
    // clear, then over what is there. Never over another text.
    for (int way : {WAY_CLEAR, WAY_MOSTLY, WAY_ANY}) {
      for (const auto& [ox, oy] : offs) {
        if (!stack_free(b, e, ox, oy) || covers_anchor(b, e, ox, oy)) continue;
        leader l;
        if (way != WAY_ANY && leader_of(b, e, ox, oy, l) &&
            !(way == WAY_CLEAR ? along(l, free) : mostly_clear(l)))
          continue;
        dx = ox;
        dy = oy;
        found = true;
        break;
      }
      if (found) break;
    }
    if (!found) {
      // Left out, and said: a member in the picture whose value finds no room.
      for (size_t k = b; k < e; ++k)
        _nHidden += in_frame(_txts[k].x, _txts[k].y, _txts[k].w, _txts[k].h);
      return;
    }
    leader l;
    if (leader_of(b, e, dx, dy, l)) {
      _leaders.push_back(l);
      // The labels placed after keep off the leader as off a text.
      along(l, [this](int x, int y, int w, int h) {
        _place.take(x, y, w, h);
        return true;
      });
    }
  }
  for (size_t k = b; k < e; ++k) {
    txt& t = _txts[k];
    t.x += dx;
    t.y += dy;
    t.placed = true;
    _place.take(t.x, t.y, t.w, t.h);
  }
}

void pltLblQueue::join_stacks() {
  std::vector<size_t> first(static_cast<size_t>(_nStack) + 1, _txts.size());
  std::vector<size_t> key(_txts.size());
  for (size_t k = 0; k < _txts.size(); ++k) {
    const size_t st = static_cast<size_t>(_txts[k].stack);
    if (st && st < first.size() && first[st] == _txts.size()) first[st] = k;
    key[k] = st && st < first.size() ? first[st] : k;
  }
  std::vector<size_t> order(_txts.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key[a] < key[b]; });
  std::vector<txt> sorted;
  sorted.reserve(_txts.size());
  for (size_t k : order) sorted.push_back(std::move(_txts[k]));
  _txts.swap(sorted);
}

void pltLblQueue::fit_stack(size_t b, size_t e) {
  const int x = _txts[b].x, top = _txts[b].y;
  int wMax = 0, low = top;
  for (size_t k = b; k < e; ++k) {
    wMax = std::max(wMax, _txts[k].w);
    low = std::min(low, _txts[k].y - _txts[k].h + 1);
  }
  // Only what is partly in the picture: a member or an arrow beyond the frame has no label in
  // it.
  if (x + wMax <= _x1 || x > _x2 || top < _y1 || low > _y2) return;
  const int dx = std::max(_x1 - x, std::min(0, _x2 + 1 - (x + wMax)));
  const int dy = std::max(_y1 - low, std::min(0, _y2 - top));
  for (size_t k = b; k < e; ++k) {
    _txts[k].x += dx;
    _txts[k].y += dy;
  }
}

void pltLblQueue::place() {
  _nHidden = 0;
  join_stacks();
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
  for (size_t r : prio) {
    const int st = _txts[runs[r].first].stack;
    if (st > 0 && static_cast<size_t>(st) <= _anchors.size()) {
      const auto [ax, ay] = _anchors[static_cast<size_t>(st) - 1];
      _anchorPlace.take(ax - 1, ay + 1, 3, 3);
    }
  }
  for (size_t r : prio) place_stack(runs[r].first, runs[r].second);
  for (const auto& [b, e] : runs) {
    if (_txts[b].prio > 0) continue;
    // A label at the frame's side moves in to be read whole.
    fit_stack(b, e);
    if (!_txts[b].stack) {
      // A text of its own moves a line or two off what it meets.
      txt& t = _txts[b];
      // Beyond the frame a text is out of the picture, not hidden.
      if (!in_frame(t.x, t.y, t.w, t.h)) continue;
      // Moved a line or two off what it meets, as the place allows, but not out of the frame.
      for (int s : {0, -t.h, t.h, -2 * t.h, 2 * t.h}) {
        if (!in_frame(t.x, t.y + s, t.w, t.h) || !_place.is_free(t.x, t.y + s, t.w, t.h)) continue;
        t.y += s;
        _place.take(t.x, t.y, t.w, t.h);
        t.placed = true;
        break;
      }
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
