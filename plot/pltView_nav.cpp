// Navigation of the plot view: panning, turning, the zoom window, the View commands' effect on
// the view and the find marks, apart from the widget that turns mouse and keys into them.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/Global.h"
#include "model/Model.h"
#include "plot/pltView.h"

void pltView::pan(int dx, int dy) {
  // translate moves the offset and the projected points and finds the joints on screen.
  translate(dx, dy);
}

void pltView::rotate(long double da, long double de) {
  // A tie turns the azimuth.
  if (std::fabs(da) < std::fabs(de))
    _elevation += de;
  else
    _azimuth += da;
  _vmStale = 1;
  ++_gen;
  _viewGen = next_viewGen();
}

bool pltView::zoom_win(int x0, int y0, int x1, int y1) {
  if (x0 == x1 && y0 == y1) return false;
  _rescale = 1;
  // The zoomed box stays zoomed: no refit at the next paint or resize.
  _viewAllPending = 0;
  _VSDD._autoZoomAll = 0;
  const int xMin = std::min(x0, x1), yMax = std::max(y0, y1);
  translate(-xMin, -(_height - yMax));
  const long double fx = x0 == x1 ? 1.0L : static_cast<long double>(_width) / std::abs(x0 - x1);
  const long double fy = y0 == y1 ? 1.0L : static_cast<long double>(_height) / std::abs(y0 - y1);
  _zoomFactor = std::min({fx, fy, ZOOM_WIN_MAX});
  _scale *= _zoomFactor;
  _offset *= _zoomFactor;
  apply_zoom();
  _prjStale = 1;
  ++_gen;
  _viewGen = next_viewGen();
  return true;
}

void pltView::cm_viewAll() {
  view_all();
  _VSDD._autoZoomAll = 1;
  _zoomWinMode = 0;
}

void pltView::cm_viewZoom() {
  _viewAllPending = 0;
  _VSDD._autoZoomAll = 0;
  _zoomWinMode = 1;
}

void pltView::cm_isometric() {
  set_angles(ISO_AZIMUTH_DEG * DEG2RAD, ISO_ELEVATION_DEG * DEG2RAD);
  _prjStale = 1;
}

void pltView::find_label(bool on, const char* text, int* nJoi, int* nMem) {
  int nj = 0, nm = 0;
  if (_model) {
    const bool any = on && text && *text;
    auto* jl = _model->get_joiLst();
    for (int i = 1; i <= jl->get_n(); ++i) {
      // Hidden joints keep their marks.
      if (!vis_joi(i)) continue;
      const bool hit = any && !std::strcmp(jl->get_rec(i)->_name, text);
      jl->get_rec(i)->_mark = hit ? 1 : 0;
      nj += hit;
    }
    auto* ml = _model->get_memLst();
    for (int k = 1; k <= ml->get_n(); ++k) {
      if (!vis_mem(k)) continue;
      const bool hit = any && !std::strcmp(ml->get_rec(k)->_name, text);
      ml->get_rec(k)->_mark = hit ? 1 : 0;
      nm += hit;
    }
    ++_gen;
  }
  if (nJoi) *nJoi = nj;
  if (nMem) *nMem = nm;
}
