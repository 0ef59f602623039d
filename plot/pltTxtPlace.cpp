// Where the texts of one picture stand, on a coarse grid so that thousands of labels check
// each other in constant time.
#include "plot/pltTxtPlace.h"

#include <algorithm>

namespace {
// Cell size of the grid, pixels: about a short label.
constexpr int CELL = 32;
}  // namespace

void txtPlace::reset(int w, int h) {
  _w = std::max(1, w);
  _h = std::max(1, h);
  _cols = (_w + CELL - 1) / CELL;
  _rows = (_h + CELL - 1) / CELL;
  _boxes.clear();
  _cells.assign(static_cast<size_t>(_cols) * _rows, {});
}

bool txtPlace::cells_of(const box& b, int& c0, int& r0, int& c1, int& r1) const {
  if (b.x1 <= 0 || b.y1 <= 0 || b.x0 >= _w || b.y0 >= _h || b.x0 >= b.x1 || b.y0 >= b.y1)
    return false;
  c0 = std::max(0, b.x0) / CELL;
  r0 = std::max(0, b.y0) / CELL;
  c1 = std::min(_w - 1, b.x1 - 1) / CELL;
  r1 = std::min(_h - 1, b.y1 - 1) / CELL;
  return true;
}

bool txtPlace::is_free(int x, int y, int w, int h) const {
  const box b{x, y - h, x + w, y};
  int c0, r0, c1, r1;
  if (!cells_of(b, c0, r0, c1, r1)) return true;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      for (int k : _cells[static_cast<size_t>(r) * _cols + c]) {
        const box& o = _boxes[static_cast<size_t>(k)];
        if (o.x0 < b.x1 && b.x0 < o.x1 && o.y0 < b.y1 && b.y0 < o.y1) return false;
      }
  return true;
}

void txtPlace::take(int x, int y, int w, int h) {
  const box b{x, y - h, x + w, y};
  int c0, r0, c1, r1;
  if (!cells_of(b, c0, r0, c1, r1)) return;
  const int k = static_cast<int>(_boxes.size());
  _boxes.push_back(b);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) _cells[static_cast<size_t>(r) * _cols + c].push_back(k);
}

bool txtPlace::place(int x, int& y, int w, int h) {
  // The place asked for first, then one and two lines either way: a label stays beside
  // what it names.
  const int shift[] = {0, -h, h, -2 * h, 2 * h};
  for (int s : shift)
    if (is_free(x, y + s, w, h)) {
      y += s;
      take(x, y, w, h);
      return true;
    }
  return false;
}
