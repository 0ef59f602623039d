// Member and plate geometry of the model: lengths, local axes and their matrices, angles, joint
// lists, the tracked result maxima, the current loading's labels, model size and deformed scale.
#include <cstdio>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/myMath.h"
#include "foundation/point.h"
#include "foundation/strFun.h"
#include "model/Model.h"

namespace {

constexpr long double MIN_MEM_LEN = 1e-6L;
constexpr long double VERT_TOL = 1e-10L;  // horizontal over vertical extent of a vertical member
constexpr long double MIN_ROT_ANG = 0.001L;

// Bounded copy that cuts silently: labels and report lines are shortened by design.
void cpy_cut(char* d, const char* s, size_t size) {
  if (!s) s = "";
  size_t n = strnlen(s, size - 1);
  std::memcpy(d, s, n);
  d[n] = 0;
}

void mat_col(const long double mat[3][3], int j, point& p) {
  p.x = mat[0][j];
  p.y = mat[1][j];
  p.z = mat[2][j];
  p.stale = 1;
}

void cpy_mat(const long double src[3][3], long double dst[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) dst[i][j] = src[i][j];
}

}  // namespace

// ------------------------------------------------------------------------- member axes

long double Model::cal_memTrafo(memberStruct* m) {
  point p1, p2;
  get_joiPnt(m->_iJoi[0], p1);
  get_joiPnt(m->_iJoi[1], p2);
  point x;
  x.diff(p2, p1);
  long double len = x.length();
  if (len < MIN_MEM_LEN) {
    m->_len = 0.0L;
    // "%f" of a message prints the single-precision value.
    Msg.warnf("member {%s} between nodes {%s,%s} has length< %f, set to 0.0", m->_name, m->_sJoi[0],
              m->_sJoi[1], static_cast<double>(static_cast<float>(MIN_MEM_LEN)));
    return 0.0L;
  }
  m->_len = len;
  point y, z;
  cal_memAxes(x, y, z);
  rot_memAxes(m->_ang, y, z);
  set_memMat(x, y, z, m->_rot);
  // The stiffness works in the section's principal axes: turned further by the section angle.
  rot_memAxes(m->_angSec, y, z);
  set_memMat(x, y, z, m->_plaTrf);
  return len;
}

// Space-frame member axes: Weaver & Gere, Matrix Analysis of Framed Structures, the rotation
// matrix of a space-frame member, with its special case for vertical members.
void Model::cal_memAxes(point& x, point& y, point& z) {
  x.Normalize(1);
  long double h = rSqrt(rSqr(x.x) + rSqr(x.y));
  if (h < VERT_TOL * rAbs(x.z)) {
    // Z x x vanishes: a vertical member gets fixed axes, y mirrored when it points down.
    long double s = x.z >= 0.0L ? 1.0L : -1.0L;
    x = point(0.0L, 0.0L, s);
    y = point(s, 0.0L, 0.0L);
    z = point(0.0L, 1.0L, 0.0L);
    return;
  }
  z = point(0.0L, 0.0L, 1.0L);
  y.cross(z, x);  // horizontal y, so that z = x x y points upwards
  y.Normalize(1);
  z.cross(x, y);
}

// Plane rotation of the y-z pair about x by a (Weaver & Gere, the member's angle of roll).
void Model::rot_memAxes(long double a, point& y, point& z) {
  if (rAbs(a) <= MIN_ROT_ANG) return;
  long double c = rCos(a), s = rSin(a);
  point yr, zr;
  yr.lin_comb(c, y, s, z);
  zr.lin_comb(-s, y, c, z);
  y = yr;
  z = zr;
}

void Model::set_memMat(const point& x, const point& y, const point& z, long double mat[3][3]) {
  const point* col[3] = {&x, &y, &z};
  for (int j = 0; j < 3; ++j) {
    mat[0][j] = col[j]->x;
    mat[1][j] = col[j]->y;
    mat[2][j] = col[j]->z;
  }
}

// ------------------------------------------------------------------------------ plates

long double Model::cal_plaTrafo(memberStruct* m) {
  int n = m->_nJoi;
  if (n < 3 || n > 4) {
    Msg.err("Invalid plate (truss or more than 4 nodes)");
    return -2.0L;
  }
  point p[4];
  for (int k = 0; k < n; ++k) {
    if (!m->_iJoi[k]) {
      Msg.errf("Unknown joint {%s}", m->_sJoi[k]);
      return 0.0L;
    }
    get_joiPnt(m->_iJoi[k], p[k]);
  }
  // Triangle area 1/2 |P1-P0| h; a quadrilateral is the two triangles on its diagonal P0-P2.
  long double area = tri_area(p[0], p[1], p[2]);
  if (n == 4) area += tri_area(p[0], p[2], p[3]);

  point x, v, y, z;
  x.diff(p[1], p[0]);
  v.diff(p[2], p[0]);
  z.cross(x, v);
  y.cross(z, x);
  m->_len = x.length();
  m->_plaArea = area;
  x.Normalize(1);
  y.Normalize(1);
  z.Normalize(1);

  if (n == 4) {
    // Distance of the fourth joint from the plane of the first three: n . (P3 - P0), |n| = 1.
    long double d = z.dist_plane(p[0], p[3]);
    if (rAbs(d) > 0.1L * rSqrt(area)) {
      Msg.warnf(
          "Joint {%s} more than 0.1*root( area) out of plane by joints {%s}, {%s} and "
          "{%s}",
          m->_sJoi[3], m->_sJoi[0], m->_sJoi[1], m->_sJoi[2]);
    }
  }
  set_memMat(x, y, z, m->_plaTrf);
  cpy_mat(m->_plaTrf, m->_rot);
  return area;
}

// ------------------------------------------------------------------ directions, angles

void Model::get_memDir(int i, point& p) {
  const memberStruct* m = _memLst.get_rec(i);
  point a, b;
  get_joiPnt(m->_iJoi[0], a);
  get_joiPnt(m->_iJoi[1], b);
  p.diff(a, b);
  p.Normalize(1);
}

long double Model::get_memAngle(const char* a, const char* b) {
  int i = a ? _memLst.find(a) : 0;
  int j = b ? _memLst.find(b) : 0;
  if (i && j) return cal_memAngle(i, j);
  mystrcpy(linBuf, "Model::get_memAngle(): unknown member", LINBUF_LEN);
  char part[LINE_LEN];
  if (!i) {
    std::snprintf(part, sizeof part, " {%s}", a ? a : "");
    mystrcat(linBuf, part, LINBUF_LEN);
  }
  if (!j) {
    std::snprintf(part, sizeof part, " {%s}", b ? b : "");
    mystrcat(linBuf, part, LINBUF_LEN);
  }
  Msg.bug(linBuf);
  return 0.0L;
}

long double Model::cal_memAngle(int i, int j) {
  const memberStruct* mi = _memLst.get_rec(i);
  const memberStruct* mj = _memLst.get_rec(j);
  point a, b, c, d;
  get_joiPnt(mi->_iJoi[0], a);
  get_joiPnt(mi->_iJoi[1], b);
  get_joiPnt(mj->_iJoi[0], c);
  get_joiPnt(mj->_iJoi[1], d);
  auto dist2 = [](const point& p, const point& q) {
    return rSqr(p.x - q.x) + rSqr(p.y - q.y) + rSqr(p.z - q.z);
  };
  long double ac = dist2(a, c), bc = dist2(b, c), ad = dist2(a, d), bd = dist2(b, d);
  // Both directions point away from the nearest pair of ends; a tie flips nothing.
  int flipI = 0, flipJ = 0;
  if (bc < ac && bc < ad && bc < bd) flipI = 1;
  if (ad < ac && ad < bc && ad < bd) flipJ = 1;
  if (bd < ac && bd < ad && bd < bc) flipI = flipJ = 1;
  point u, v;
  u.diff(b, a);
  v.diff(d, c);
  u.Normalize(1);
  v.Normalize(1);
  if (flipI) u *= -1.0L;
  if (flipJ) v *= -1.0L;
  // Unit vectors in line can round just past +-1, which arcCos would refuse.
  long double cosA = u.dot(v);
  if (cosA > 1.0L) cosA = 1.0L;
  if (cosA < -1.0L) cosA = -1.0L;
  return arcCos(cosA);
}

// --------------------------------------------------------------------- joint lists

int Model::get_memNoJoi(int i) {
  if (i < 1 || i > _memLst.get_n()) return 0;
  return _memLst.get_rec(i)->_nJoi;
}

int32_t* Model::get_memJoiIdx(int i, int& n) {
  n = 0;
  if (i < 1 || i > _memLst.get_n()) return nullptr;
  memberStruct* m = _memLst.get_rec(i);
  if (m->_nJoi < 2 || m->_nJoi > 10) {
    Msg.errf("Cannot find member incidences for member {%s}", m->_name);
    return nullptr;
  }
  n = m->_nJoi;
  return m->_iJoi;
}

int Model::get_memJoiCoo(int i, point& p1, point& p2) {
  if (i < 1 || i > _memLst.get_n()) return 0;
  const memberStruct* m = _memLst.get_rec(i);
  if (m->_nJoi != 2) return 0;
  int ok1 = get_joiPnt(m->_iJoi[0], p1);
  int ok2 = get_joiPnt(m->_iJoi[1], p2);
  return ok1 && ok2 ? 1 : 0;
}

// ---------------------------------------------------------------- member transforms

void Model::rot_memVec(int i, point& p) {
  long double in[3] = {p.x, p.y, p.z}, out[3];
  _memLst.get_rec(i)->loc2glb(in, out);  // counts its 18 operations
  p.x = out[0];
  p.y = out[1];
  p.z = out[2];
  p.stale = 1;
}

void Model::rotT_memVec(int i, point& p) {
  long double v[3] = {p.x, p.y, p.z};
  _memLst.get_rec(i)->glb2loc(v);
  p.x = v[0];
  p.y = v[1];
  p.z = v[2];
  p.stale = 1;
}

void Model::get_memAxe(int i, point& p) { mat_col(_memLst.get_rec(i)->_rot, 2, p); }

// ------------------------------------------------------------ current loading labels

// The current loading, or null; a stale index past the list counts as none.
static loadingStruct* cur_loa(Model* m) {
  int i = m->_iCurLoa;
  if (!m->has_loa() || i < 1 || i > m->_loaLst.get_n()) return nullptr;
  return m->_loaLst.get_rec(i);
}

char* Model::get_curLoaTit() {
  loadingStruct* l = cur_loa(this);
  if (!l) {
    _sLoaLin[0] = 0;
    return _sLoaLin;
  }
  std::snprintf(_sLoaLin, LINE_LEN, "load %s: %s", l->_name, l->str_tot());
  return _sLoaLin;
}

char* Model::get_curLoaCap() {
  loadingStruct* l = cur_loa(this);
  if (!l) {
    _sLoaLin[0] = 0;
    return _sLoaLin;
  }
  char tot[LINE_LEN];
  l->fmt_tot(tot, _nDec);
  std::snprintf(_sLoaLin, LINE_LEN, "load %s: ", l->_name);
  mystrcat(_sLoaLin, tot, LINE_LEN);
  return _sLoaLin;
}

char* Model::get_curLoaStr(int withName) {
  loadingStruct* l = cur_loa(this);
  if (!l) {
    _sLoaLin[0] = 0;
    _sCofLin[0] = 0;
    return _sCofLin;
  }
  if (withName)
    std::snprintf(_sCofLin, LINE_LEN, "load %s: %s", l->_name, l->str_cof());
  else
    cpy_cut(_sCofLin, l->str_cof(), LINE_LEN);
  return _sCofLin;
}

int Model::get_curJoiLoa(const char* joiNme, long double* f6) {
  loadingStruct* l = cur_loa(this);
  if (!l || !joiNme) return 0;
  int k = l->_joiLoaLst.find(joiNme);
  if (!k) return 0;
  const joiLoaStruct* jl = l->_joiLoaLst.get_rec(k);
  for (int c = 0; c < 6; ++c) f6[c] = jl->_F[c];
  return 1;
}

// ------------------------------------------------------------- model size and scale

long double Model::get_modSize() {
  if (_modSizeOld) cal_modSize();
  return _modSize;
}

long double Model::get_maxDis(long double f) {
  const AnaHooks& ana = get_anaHooks();
  if (!_solverPtr || !ana.has_loaRes || !ana.get_joiDis || !ana.has_loaRes(_solverPtr, 1))
    return 1.0L;
  long double size = get_modSize();
  long double mn[3] = {0, 0, 0}, mx[3] = {0, 0, 0}, rot = 0.0L;
  int first = 1;
  int nLoa = _loaLst.get_n(), nJoi = _joiLst.get_n();
  for (int l = 1; l <= nLoa; ++l) {
    for (int k = 1; k <= nJoi; ++k) {
      long double dis[6];
      ana.get_joiDis(_solverPtr, l, k, dis);
      long double r = rMax3(rAbs(dis[3]), rAbs(dis[4]), rAbs(dis[5]));
      if (first) {
        for (int c = 0; c < 3; ++c) mn[c] = mx[c] = dis[c];
        rot = r;
        first = 0;
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        if (dis[c] < mn[c])
          mn[c] = dis[c];
        else if (dis[c] > mx[c])
          mx[c] = dis[c];
      }
      rot = rMax(rot, r);
    }
  }
  long double spread = rSqrt(rSqr(mx[0] - mn[0]) + rSqr(mx[1] - mn[1]) + rSqr(mx[2] - mn[2]));
  long double scale = spread > 1e-6L ? f * size / spread : 10.0L;
  // No drawn rotation beyond 45 degrees.
  if (rot > 1e-6L) scale = rMin(scale, (PI / 4.0L) / rot);
  return scale;
}

// ------------------------------------------------------------------ tracked maxima

void Model::set_joiMaxLab(int i, long double v, const char* lab) {
  jointStruct* j = _joiLst.get_rec(i);
  if (!(v > j->_maxVal)) return;
  j->_maxVal = v;
  cpy_cut(j->_maxLab, lab, NAME_LEN);
}

int Model::get_joiMaxLab(int i, long double thr, char* lab) {
  const jointStruct* j = _joiLst.get_rec(i);
  if (thr > j->_maxVal) return 0;
  cpy_cut(lab, j->_maxLab, NAME_LEN);
  return 1;
}

int Model::get_joiMaxVal(int i, long double thr, long double& v) {
  const jointStruct* j = _joiLst.get_rec(i);
  if (thr > j->_maxVal) return 0;
  v = j->_maxVal;
  return 1;
}

void Model::set_memMaxLoa(int i, long double v, const char* loaNme) {
  memberStruct* m = _memLst.get_rec(i);
  if (!(v > m->_maxVal)) return;
  m->_maxVal = v;
  m->_iMaxLoa = loaNme ? _loaLst.find(loaNme) : 0;
}

int Model::get_memMaxLoaIdx(int i) {
  int k = _memLst.get_rec(i)->_iMaxLoa;
  return k >= 1 && k <= _loaLst.get_n() ? k : 0;
}

char* Model::get_memMaxLoaNme(int i, long double thr) {
  if (thr > _memLst.get_rec(i)->_maxVal) return nullptr;
  int k = get_memMaxLoaIdx(i);
  return k ? _loaLst.get_name(k) : nullptr;
}

long double Model::get_memMaxVal(int i) {
  if (i < 1 || i > _memLst.get_n()) return 0.0L;
  return _memLst.get_rec(i)->_maxVal;
}
