// The geodesic dome generator: joints on a sphere made by splitting the edges of an inscribed
// tetrahedron again and again, cut at a base level, joined by pipes about one chord long.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/cmdMode.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/myMath.h"
#include "foundation/desk/pltHooks.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/domeGeo.h"

namespace {

// The joints 1..n as points, for the shared pair sweep.
std::vector<point> joi_points(Model* m, int n) {
  std::vector<point> pts;
  pts.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const jointStruct* j = m->get_joiLst()->get_rec(i);
    pts.emplace_back(j->_x, j->_y, j->_z);
  }
  return pts;
}

std::vector<std::pair<int, int>> near_pairs(Model* m, int n, long double d2max, long double d2min) {
  const std::vector<point> pts = joi_points(m, n);
  return dome_nearPairs([&pts](int i) -> const point& { return pts[static_cast<size_t>(i - 1)]; },
                        n, d2max, d2min);
}

// dynList::del removes records only from the current model's lists.
struct AsCurrent {
  Model* old;
  explicit AsCurrent(Model* m) : old(get_curModel()) { set_curModel(m); }
  ~AsCurrent() { set_curModel(old); }
};

}  // namespace

// The generated model becomes the text of its input document, so that it is saved, run and
// written back as any model typed in.
bool Model::gen_dome() {
  if (run_dlg<DLG_DOME>(_dome) != DLG_IDOK) return false;
  const FmtHooks& fmt = get_fmtHooks();
  if (!gen_domeBlk() || !_inpDocPtr || !fmt.export_ulk) return false;
  const char* name = _inpDocPtr->get_fileName();
  if (!(this->*fmt.export_ulk)(name)) return false;
  set_edited(0);
  plt_updTxtWins(0, name);
  return true;
}

int Model::add_joiCoo(const char* name, long double x, long double y, long double z) {
  std::snprintf(_joiRec._name, NAME_LEN, "%.*s", NAME_LEN - 1, name ? name : "");
  _joiRec._x = x;
  _joiRec._y = y;
  _joiRec._z = z;
  return add_newJoi();
}

void Model::clr_joiMark() {
  for (int i = 1; i <= _joiLst.get_n(); ++i) _joiLst.get_rec(i)->_mark = 0;
}

// The order is bounded by the dialog's limit: a block filled by other means must not ask for
// an endless split or a sphere without radius.
int Model::gen_domeBlk() {
  AsCurrent cur(this);
  const long double R = _dome._radius, c = _dome._chord, zb = _dome._base;
  const int n = _dome._order;
  if (!(R > 0)) {
    fmt_msgBuf("dome radius {%f} must be > 0", sgl_prec(R));
    Msg.err();
    return 0;
  }
  if (n > DOME_MAX_ORDER) {
    fmt_msgBuf("dome order {%d} above %d", n, DOME_MAX_ORDER);
    Msg.err();
    return 0;
  }
  const std::vector<point> corners = dome_corners(R);
  const char* const names[] = {"D", "C", "A", "B"};
  for (size_t k = 0; k < corners.size(); ++k)
    add_joiCoo(names[k], corners[k].x, corners[k].y, corners[k].z);
  // The model opened with its plot window, which shows the dome as it grows; a second one
  // only where that one was closed (headless there is no window to show it in).
  if (has_frame() && !get_nInpPltWin()) open_pltWin();
  long double chord = R * rSqrt(8.0L / 3.0L);
  for (int k = 2; k <= n; ++k) {
    chord = scale_joiRad(chord, R);
    fmt_msgBuf("iOrd= %d, nNodes= %d, newChord= %5.3f", k, _joiLst.get_n(), sgl_prec(chord));
    Msg.info();
  }
  int nDel = 0;
  for (int i = 1; i <= _joiLst.get_n();) {
    if (_joiLst.get_rec(i)->_z < zb) {
      _joiLst.del(i);
      ++nDel;
    } else {
      ++i;
    }
  }
  if (nDel) {
    fmt_msgBuf("deleted %d nodes below baseline", nDel);
    Msg.info();
  }
  _joiLst.sort();
  gen_memChord(c);
  return 1;
}

// Pairs of the joints that existed before the step, each seen once; the new joints are named
// by their running number.
long double Model::scale_joiRad(long double chord, long double radius) {
  const int N0 = _joiLst.get_n();
  clr_joiMark();
  std::vector<point> pts = joi_points(this, N0);
  const long double newChord = dome_split(pts, chord, radius);
  for (size_t k = static_cast<size_t>(N0); k < pts.size(); ++k) {
    char name[NAME_LEN];
    std::snprintf(name, sizeof name, "%d", static_cast<int>(k + 1));
    add_joiCoo(name, pts[k].x, pts[k].y, pts[k].z);
  }
  clr_joiMark();
  fmt_msgBuf("nNewJoi= %d", _joiLst.get_n());
  Msg.infoBox();
  return newChord;
}

void Model::gen_memChord(long double chord) {
  fmt_msgBuf("generate members with chord= %f", sgl_prec(chord));
  Msg.info();
  const int n = _joiLst.get_n();
  clr_joiMark();
  long double d = 1.1L * chord;
  auto pairs = near_pairs(this, n, 1.05L * d * d, -1);
  // Each joint's neighbours in joint order; a pair becomes a member once, from its lower joint.
  std::vector<std::vector<int>> adj(static_cast<size_t>(n) + 1);
  for (const auto& p : pairs) {
    adj[static_cast<size_t>(p.first)].push_back(p.second);
    adj[static_cast<size_t>(p.second)].push_back(p.first);
  }
  for (int i = 1; i <= n - 1; ++i) {
    std::vector<int>& nb = adj[static_cast<size_t>(i)];
    std::sort(nb.begin(), nb.end());
    int nAdj = 0;
    for (int j : nb) {
      if (j > i) add_memJoiIdx(i, j);
      ++nAdj;
      fmt_msgBuf("nAdj= %d, add_mem( %s, %s)", nAdj, _joiLst.get_name(i), _joiLst.get_name(j));
      Msg.info();
    }
  }
  clr_joiMark();
}

int Model::add_memJoiIdx(int i, int j) {
  int n = _joiLst.get_n();
  if (i < 1 || i > n || j < 1 || j > n) return 0;
  _memRec._nJoi = 2;
  _memRec._iJoi[0] = i;
  _memRec._iJoi[1] = j;
  mystrcpy(_memRec._sJoi[0], _joiLst.get_name(i), NAME_LEN);
  mystrcpy(_memRec._sJoi[1], _joiLst.get_name(j), NAME_LEN);
  for (int k = 2; k < 10; ++k) _memRec._sJoi[k][0] = 0;
  char name[2 * NAME_LEN];
  std::snprintf(name, sizeof name, "%d_%d", i, j);
  mystrcpy(_memRec._name, name, NAME_LEN);
  if (_secProLst.get_n() < 1) add_pipSec("default", 0.1L * _dome._radius, 0.01L * _dome._radius);
  if (_secProLst.get_n() < 1) return 0;
  _memRec._iSecPro = 1;
  mystrcpy(_memRec._sSecPro, _secProLst.get_name(1), NAME_LEN);
  if (get_cmdMode() != cmdMode::IDLE) _memRec.set_mod(1);
  if (!add_newMem()) return 0;
  plt_setModAll(get_curPltWin());
  return 1;
}
