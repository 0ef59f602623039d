// The plot view object: construction with its records and flags, size, staleness and the
// window's tests of what is visible.
#include "plot/pltView.h"

#include <cstdio>

#include "foundation/Message.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {
// One counter shared by all views: set_modAll advances it, so a view can notice a model change
// that was reported through another view.
unsigned long modGen = 0;
}  // namespace

unsigned long plt_modGen() { return modGen; }

// Pre-increment makes the first number 1, so 0, the initial _viewGen, is never handed out.
unsigned long next_viewGen() {
  static unsigned long last = 0;
  return ++last;
}

pltView::pltView(txtDoc* input, Model* model) : _txtDoc(input), _model(model) {
  ini_vieSet(_VSDD);
  ini_plnSet(_SPDD);
  ini_joiSet(_SJDD);
  ini_memSet(_SMDD, input ? input->get_fileType() : FT_ULK);
  ini_loaSet(_SLDD);
  _azimuth = -122.0L * DEG2RAD;
  _elevation = 14.0L * DEG2RAD;
  // The first horizontal screen axis, for a first view along the vertical.
  _r0 = point(1, 0, 0);
  set_distPerspective(1.0L);
  _viewGen = next_viewGen();
}

const char* pltView::get_title() const { return _txtDoc ? _txtDoc->get_fileName() : ""; }

// Sizes below 1 are clamped to 1. The model counter stays put, since only this view changes.
bool pltView::set_size(int w, int h) {
  if (h <= 0) h = 1;
  if (w <= 0) w = 1;
  _width = w;
  _height = h;
  _rescale = 1;
  ++_gen;
  _viewGen = next_viewGen();
  if (_VSDD._autoZoomAll) {
    view_all();
    return true;
  }
  return false;
}

void pltView::set_modAll() {
  _rescale = _vmStale = _joiStale = _prjStale = depIdx_isMod = 1;
  ++_gen;
  ++modGen;
}

void pltView::set_model(Model* m) {
  // The same pointer returns early, so edits inside the current model must be reported through
  // set_modAll instead.
  if (m == _model) return;
  _model = m;
  prjAsn.resize(0);
  _defProj.resize(0);
  _dep.resize(0);
  _depIdx.resize(0);
  _viewAllPending = 1;
  set_modAll();
}

void pltView::set_angles(long double azimuth, long double elevation) {
  _azimuth = azimuth;
  _elevation = elevation;
  _vmStale = 1;
  ++_gen;
  _viewGen = next_viewGen();
}

bool pltView::has_sel() {
  if (!_model) return false;
  if (_model->get_joiLst()->nSelected == 0 && _model->get_memLst()->nSelected == 0) return false;
  return true;
}

// A changed joint count resets both flag arrays: on screen 0, in plane 1. Joints therefore read as
// hidden until the screen flags are filled again.
bool pltView::vis_joi(int i) {
  if (!_model) return false;
  int n = _model->get_joiLst()->get_n();
  if (_joiOnScr.nelm() != n || _joiInPln.nelm() != n) {
    _joiOnScr.resize(n);
    _joiOnScr.set_values(0);
    _joiInPln.resize(n);
    _joiInPln.set_values(1);
  }
  if (i < 1 || i > n) return false;
  return *_joiOnScr.at(i) && *_joiInPln.at(i);
}

bool pltView::vis_mem(int m) {
  if (!_model) return false;
  int n = _model->get_memLst()->get_n();
  if (_memVis.nelm() != n) {
    // Entries up to the smaller old size are not reset. Growing from 10 to 12 members initialises
    // only 11 and 12; shrinking skips the loop.
    int old = _memVis.nelm() < _memBySec.nelm() ? _memVis.nelm() : _memBySec.nelm();
    _memVis.resize(n);
    _memBySec.resize(n);
    for (int k = old + 1; k <= n; ++k) {
      *_memVis.at(k) = 0;
      *_memBySec.at(k) = 1;
    }
  }
  if (m < 1 || m > n) return false;
  return *_memVis.at(m) && *_memBySec.at(m);
}

// Half open: with a width of 800, x = 0 is inside and x = 800 is outside.
bool pltView::in_win(long double x, long double y) const {
  return x >= 0 && x < _width && y >= 0 && y < _height;
}

// Returns the member count, not the index, when i is in range; 0 means failure. With no members
// every index fails.
int pltView::chk_nMem(int i) {
  if (!_model) {
    Msg.bug("pltWin::chk_nMem(): no model");
    return 0;
  }
  int n = _model->get_memLst()->get_n();
  if (i >= 1 && i <= n) return n;
  Msg.bugf("pltWin::chk_nMem( iElem= %d): range error [1, %d]", i, n);
  return 0;
}
