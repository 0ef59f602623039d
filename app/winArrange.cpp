// Tile and Cascade: the message log at the bottom fifth, output windows a fifth above it,
// the other windows in a grid (Tile) or a diagonal stack (Cascade) over the rest.
#include "app/winArrange.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int STRIP_PARTS = 5;  // the message log and the output band take a fifth each
constexpr int CASCADE_INSET = 4;
constexpr int CASCADE_DX = 3;  // steps of the stack beside the caption height

ArrRect rect_of(const ArrArea& a) { return {a.l, a.t, a.r - a.l, a.b - a.t}; }

}  // namespace

std::vector<ArrPlace> tile_rects(ArrArea a, const std::vector<ArrChild>& kids) {
  int nM = 0, nO = 0, n = 0;
  for (const ArrChild& k : kids) {
    if (k.hidden) continue;
    if (k.kind == ARR_MSG)
      ++nM;
    else if (k.kind == ARR_OUT)
      ++nO;
    else
      ++n;
  }
  const int strip = (a.b - a.t) / STRIP_PARTS;
  ArrArea m = a;
  if (nM > 0) {
    m.t = a.b - strip;
    a.b = m.t - 1;
  }
  ArrArea o = a;
  const int outH = nO > 0 ? strip / nO : 0;
  if (nO > 0) {
    o.t = a.b - strip;
    a.b = o.t - 1;
  }
  const int aw = a.r - a.l, ah = a.b - a.t;
  int nx = 1, ny = 1, w = aw, h = ah;
  while (nx * ny < n) {
    if (w >= h)
      w = aw / ++nx;
    else
      h = ah / ++ny;
  }
  // Four windows would take four of six cells; two by two fills the area.
  if (n == 4 && nx * ny == 6) {
    nx = ny = 2;
    w = aw / 2;
    h = ah / 2;
  }

  std::vector<ArrPlace> out(kids.size());
  int col = 0, row = 0, placed = 0, kOut = 0;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const ArrChild& k = kids[i];
    if (k.hidden) continue;
    out[i].moved = true;
    if (k.kind == ARR_MSG) {
      out[i].rect = rect_of(m);
      continue;
    }
    if (k.kind == ARR_OUT) {
      out[i].rect = {0, kOut++ * outH + o.t, aw, outH};
      continue;
    }
    out[i].rect = {col * w, row * h, w, h};
    ++placed;
    if (++col < nx) continue;
    col = 0;
    ++row;
    // The last row's windows share its width. A tall area can leave the grid a row too many:
    // once every window has its place there is no last row to share.
    const int rest = n - (ny - 1) * nx;
    if (row == ny - 1 && nx * ny > n && placed < n && rest > 0) w = aw / rest;
  }
  return out;
}

std::vector<ArrPlace> cascade_rects(ArrArea a, int c, const std::vector<ArrChild>& kids) {
  bool hasMsg = false;
  int n = 0;
  for (const ArrChild& k : kids) {
    if (k.hidden) continue;
    if (k.kind == ARR_MSG)
      hasMsg = true;
    else
      ++n;
  }
  ArrArea m = a;
  if (hasMsg) {
    m.t = a.b - (a.b - a.t) / STRIP_PARTS;
    m.l += CASCADE_INSET;
    m.t += CASCADE_INSET;
    m.r -= CASCADE_INSET;
    m.b -= CASCADE_INSET;
    a.b = m.t - 1;
  }
  const int w = (a.r - a.l) - n * c, h = (a.b - a.t) - n * c;
  std::vector<ArrPlace> out(kids.size());
  int k = 0;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    if (kids[i].hidden) continue;
    out[i].moved = true;
    if (kids[i].kind == ARR_MSG) {
      out[i].rect = rect_of(m);
      // A further log window: shrunk by half a caption on each side and shifted by as much
      // down and right, so its right and bottom edges stay.
      m.l += 2 * (c / 2);
      m.t += 2 * (c / 2);
      continue;
    }
    out[i].rect = {k * (c + CASCADE_DX), k * (c - CASCADE_DX), w, h};
    ++k;
  }
  return out;
}

int next_inRing(const std::vector<bool>& canFocus, int active) {
  const int n = static_cast<int>(canFocus.size());
  if (n == 0) return -1;
  if (active < 0 || active >= n) active = n - 1;
  for (int step = 1; step <= n; ++step) {
    int i = (active + step) % n;
    if (canFocus[static_cast<std::size_t>(i)]) return i;
  }
  return -1;
}

ArrRect fit_inside(ArrRect r, int w, int h) {
  r.w = std::max(1, std::min(r.w, w));
  r.h = std::max(1, std::min(r.h, h));
  r.x = std::max(0, std::min(r.x, w - r.w));
  r.y = std::max(0, std::min(r.y, h - r.h));
  return r;
}
