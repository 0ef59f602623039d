// The validity diagram's curves, fitted to Dean's chart of the regions of validity of wave
// theories, and their drawing with the current wave.
#include "analysis/waveLimits.h"

#include <cstdio>

#include "analysis/Wave.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/drwCanvas.h"
#include "foundation/fmtC.h"
#include "foundation/keyLst.h"
#include "foundation/myMath.h"

namespace {

long double poly5(const long double* a, long double x) {
  long double y = 0;
  for (int i = 0; i <= 5; i++) y += a[i] * iPow(x, i);
  return y;
}

// y on the straight line through (x0, y0) and (x1, y1).
long double line(long double x, long double x0, long double y0, long double x1, long double y1) {
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

constexpr long double BRK_POLY[6] = {1.9369636490926379L, 15.125194289133608L, 25.058118364342L,
                                     19.832983283098603L, 7.477643122371815L,  1.094154174963929L};
constexpr long double AIRY_POLY[6] = {-5.025331748824683L,  -8.855587221530957L,
                                      -13.412089862753636L, -10.130794177679013L,
                                      -3.8716488017542066L, -0.5696052023389945L};
constexpr long double STOKES_POLY[6] = {8.703767296516158L,  53.68086562648075L,
                                        109.14793399808889L, 108.74222785883659L,
                                        53.24180098795658L,  10.350515691765095L};

// The order curves as polylines, x falling from node to node, all ending at y = -3.458.
struct polyline {
  int n;
  long double x[7], y[7];
};
constexpr polyline ORDER_CURVES[5] = {
    {4, {-1.959L, -2.094L, -2.198L, -2.24L}, {-2.65L, -2.896L, -3.177L, -3.458L}},
    {7,
     {-0.938L, -1.338L, -1.594L, -1.875L, -2.104L, -2.281L, -2.354L},
     {-1.58L, -1.802L, -2.042L, -2.333L, -2.667L, -3.083L, -3.458L}},
    {7,
     {-1.125L, -1.454L, -1.74L, -2.0L, -2.254L, -2.413L, -2.477L},
     {-1.604L, -1.813L, -2.067L, -2.354L, -2.719L, -3.073L, -3.458L}},
    {6,
     {-1.959L, -2.24L, -2.365L, -2.469L, -2.563L, -2.594L},
     {-2.072L, -2.479L, -2.679L, -2.958L, -3.219L, -3.458L}},
    {4, {-2.469L, -2.569L, -2.652L, -2.704L}, {-2.588L, -2.854L, -3.167L, -3.458L}},
};

// Pixel of a diagram value: column of x, row of y.
struct diaMap {
  int w, h;
  int col(long double x) const {
    return WAVDIA_LEFT +
           iRound((w - WAVDIA_LEFT) * (x - WAVDIA_XMIN) / (WAVDIA_XMAX - WAVDIA_XMIN));
  }
  int row(long double y) const {
    return WAVDIA_BOTTOM +
           iRound((h - WAVDIA_BOTTOM) * (y - WAVDIA_YMIN) / (WAVDIA_YMAX - WAVDIA_YMIN));
  }
};

using curveFn = long double (*)(long double x, int k);

long double brk(long double x, int) { return LimitWave_Breaking(x); }
long double airy(long double x, int) { return LimitWave_Airy(x); }
long double stokes(long double x, int) { return LimitWave_Stokes5(x); }

// One curve over the columns; where it is not defined the pen moves to the linear-theory limit
// of that column, so a curve starts from that limit at its left end.
void draw_curve(drwCanvas& dc, const diaMap& m, curveFn f, int k, int moveUndef) {
  long double dx = (WAVDIA_XMAX - WAVDIA_XMIN) / (m.w - WAVDIA_LEFT);
  long double x = WAVDIA_XMIN;
  long double y = f(x, k);
  if (y != UNDEF_REAL) dc.move(WAVDIA_LEFT, m.row(y));
  for (int i = 1; i <= m.w - WAVDIA_LEFT; i++) {
    x += dx;
    y = f(x, k);
    if (moveUndef && y == UNDEF_REAL)
      dc.move(WAVDIA_LEFT + i, m.row(LimitWave_Airy(x)));
    else
      dc.line(WAVDIA_LEFT + i, m.row(y));
  }
}

}  // namespace

long double LimitWave_Breaking(long double x) {
  if (x < -1.959L) return line(x, -3.315L, -3.414L, -1.959L, -2.072L);
  if (x <= -0.854L) return poly5(BRK_POLY, x);
  return -1.577L;
}

long double LimitWave_Airy(long double x) {
  if (x < -1.7L) return line(x, -2.604L, -4.302L, -1.7L, -3.208L);
  if (x <= -0.844L) return poly5(AIRY_POLY, x);
  return -2.735L;
}

long double LimitWave_Stokes5(long double x) {
  if (x < -1.959L) return UNDEF_REAL;
  if (x < -1.301L) return line(x, -1.959L, -2.65L, -1.301L, -1.896L);
  if (x <= -0.813L) return poly5(STOKES_POLY, x);
  return -1.646L;
}

long double LimitWave_Streamf(long double x, int k) {
  if (k < 1 || k > 5) {
    Msg.warnf("invalid order [%d] in LimitWave_Streamf, 12 is used", k);
    k = 5;
  }
  const polyline& c = ORDER_CURVES[k - 1];
  if (x > c.x[0] || x < c.x[c.n - 1]) return UNDEF_REAL;
  int i = 1;
  while (i < c.n - 1 && c.x[i] > x) i++;
  return c.y[i] + (x - c.x[i]) * (c.y[i - 1] - c.y[i]) / (c.x[i - 1] - c.x[i]);
}

void plot_waveLimits(drwCanvas& dc, int w, int h) {
  // No room for a curve column, or for a row above the bottom margin: nothing to draw.
  if (w <= WAVDIA_LEFT || h <= WAVDIA_BOTTOM) return;
  diaMap m{w, h};

  dc.move(WAVDIA_LEFT, h);
  dc.line(WAVDIA_LEFT, WAVDIA_BOTTOM);
  dc.line(w, WAVDIA_BOTTOM);
  draw_curve(dc, m, brk, 0, 0);
  dc.pen(255, 255, 0, 1, drw::SOLID);
  draw_curve(dc, m, airy, 0, 0);
  dc.pen(200, 100, 10, 1, drw::SOLID);
  draw_curve(dc, m, stokes, 0, 1);
  dc.pen(0, 255, 0, 1, drw::SOLID);
  for (int k = 1; k <= 5; k++) draw_curve(dc, m, LimitWave_Streamf, k, 1);

  // The diagram's own choice: painting leaves the current wave's theory and order alone.
  dc.pen(255, 0, 0, 1, drw::SOLID);
  const wavPar& p = curWavPar();
  wavChoice c = choose_theory(p._depth, p._height, p._period);
  if (c.ok) {
    int col = m.col(c.Xw), row = m.row(c.Yw);
    dc.move(col, WAVDIA_BOTTOM);
    dc.line(col, h);
    dc.move(WAVDIA_LEFT, row);
    dc.line(w, row);
    int dy = dc.char_height() + 2;
    int y = h - 2;
    char txt[32];
    dc.text(42, y, wav_theoryName(c.theory));
    snprintfC(txt, sizeof txt, "D= %4.2f", sgl_prec(p._depth));
    dc.text(42, y -= dy, txt);
    snprintfC(txt, sizeof txt, "H= %4.2f", sgl_prec(p._height));
    dc.text(42, y -= dy, txt);
    snprintfC(txt, sizeof txt, "T= %4.2f", sgl_prec(p._period));
    dc.text(42, y -= dy, txt);
  }

  // Decades: the integer parts (toward zero) of the frame's ends.
  char txt[16];
  for (int e = static_cast<int>(WAVDIA_XMIN); e <= static_cast<int>(WAVDIA_XMAX); e++) {
    int col = m.col(e);
    dc.move(col, WAVDIA_BOTTOM);
    dc.line(col, WAVDIA_BOTTOM - 5);
    snprintf(txt, sizeof txt, "%d", e);
    dc.text(col, WAVDIA_BOTTOM - 5, txt);
    dc.text(col - 15, WAVDIA_BOTTOM - 15, "10");
  }
  dc.text(w - 50, 40, "D/gT2");
  for (int e = static_cast<int>(WAVDIA_YMIN); e <= static_cast<int>(WAVDIA_YMAX); e++) {
    int row = m.row(e);
    dc.move(WAVDIA_LEFT, row);
    dc.line(WAVDIA_LEFT - 5, row);
    snprintf(txt, sizeof txt, "%d", e);
    dc.text(10, row + 15, txt);
    dc.text(0, row + 5, "10");
  }
  dc.text(0, h - 15, "H/gT2");
}
