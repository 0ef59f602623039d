// Member stresses and unity checks: AISC-ASD 9th chapter H and API-RP2A 20th (WSD) for tubes,
// with the shear checks, at one station, along one member, and kept per member after a solve.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/Solver.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/myMath.h"
#include "foundation/onceFlags.h"
#include "model/Model.h"
#include "model/secCalc.h"

namespace {

constexpr long double AXIAL_SMALL = 0.15L;  // fa / Fa below which no amplification is needed
constexpr long double CM = 0.85L;
// Only their ratio enters the warping parameter of a wide flange.
constexpr long double E_WARP = 210000.0L;
constexpr long double G_WARP = 80000.0L;

// Program-wide: the member last warned of Sx = 0, the member last reported for a section type
// the check does not know, and the cone/taper note given once.
int lastSx0Mem = 0;
int lastBadTypMem = 0;
// The material last warned of lacking a yield stress, and its model.
const Model* fy0Model = nullptr;
char fy0Mat[NAME_LEN] = "";
// The sections already said to lack a shear area or modulus.
std::vector<std::string> lackSaid;

// a / b through chk_div; a divisor clear of zero is taken as it is without the call, as
// chk_div itself would take it: the code check divides millions of times.
long double dv(long double a, long double b) {
  return !(-ZERO_TOL < b && b < ZERO_TOL) ? a / b : a / chk_div(b);
}

int is_taper(int type) {
  return type == (SEC_CONE | SEC_BOX) || type == (SEC_CONE | SEC_PIPE) || type == SEC_TAPER;
}

// Euler stress of AISC-ASD H1 with its safety factor, for the effective length Le.
long double euler(long double E, long double Le, long double r) {
  const long double s = dv(Le, r);
  return dv(12.0L * PI * PI * E, 23.0L * s * s);
}

// Amplification Cm / (1 - |fa| / F'e) of one axis; where the axial stress reaches F'e the
// formula has no meaning, and the bending term is then taken as it is (the axial term is then
// at least 1 by itself, since F'e >= Fa).
long double amplify(long double fa, long double Fe) {
  const long double q = 1.0L + dv(fa, Fe);
  return q > 0.0L ? dv(CM, q) : 1.0L;
}

// Bending stresses of the angle at the fibre point whose check terms add up most. The axial
// term counts as a magnitude: with its sign, compression would pick the least bent point.
void ang_fibres(const secAng& blk, const long double* P, long double fa, long double Fa,
                long double Fb1, long double Fb2, long double My, long double Mz, long double& fby,
                long double& fbz) {
  long double best = 0.0L;
  for (int i = 1; i <= 5; ++i) {
    long double c1 = 0, c2 = 0;
    cal_fib(blk, i, P[PP_EY], P[PP_EZ], c1, c2);
    long double u = std::fabs(dv(fa, Fa)), fb1 = 0.0L, fb2 = 0.0L;
    if (!near_zero(c2)) {
      fb1 = -dv(My, dv(P[PP_IY], c2));
      u += dv(std::fabs(fb1), Fb1);
    }
    if (!near_zero(c1)) {
      fb2 = -dv(Mz, dv(P[PP_IZ], c1));
      u += dv(std::fabs(fb2), Fb2);
    }
    if (i == 1 || std::fabs(u) > best) {
      best = std::fabs(u);
      fby = fb1;
      fbz = fb2;
    }
  }
}

}  // namespace

void reset_memStrNotes() {
  lastSx0Mem = 0;
  lastBadTypMem = 0;
  fy0Model = nullptr;
  fy0Mat[0] = 0;
  lackSaid.clear();
}

int Model::cal_taperPro(int iSecA, int iSecB, long double x, long double L, long double* P) {
  const int n = _secProLst.get_n();
  if (iSecA < 1 || iSecA > n || iSecB < 1 || iSecB > n) return 0;
  const secProStruct* s1 = _secProLst.get_rec(iSecA);
  const secProStruct* s2 = _secProLst.get_rec(iSecB);
  if (near_zero(x)) {
    for (int k = 0; k < N_PRIPAR; ++k) P[k] = s1->_priPar[k];
    return 1;
  }
  if (near_zero(x - L)) {
    for (int k = 0; k < N_PRIPAR; ++k) P[k] = s2->_priPar[k];
    return 1;
  }
  if (near_zero(L)) return 0;
  const long double xi = x / L;
  auto lin = [xi](long double a, long double b) { return a + xi * (b - a); };
  for (int k = 0; k < N_PRIPAR; ++k) P[k] = UNDEF_REAL;
  if (s1->_type == SEC_PIPE && s2->_type == SEC_PIPE) {
    secPip p;
    p.set(lin(s1->_pipBlk._od, s2->_pipBlk._od), lin(s1->_pipBlk._wt, s2->_pipBlk._wt));
    cal_pro(p, s1->_name, P);
    return 1;
  }
  if (s1->_type == SEC_BOX && s2->_type == SEC_BOX) {
    const secBox &a = s1->_boxBlk, &b = s2->_boxBlk;
    secBox k;
    k.set(lin(a._d, b._d), lin(a._b, b._b), lin(a._tw, b._tw), lin(a._tf, b._tf), lin(a._r, b._r));
    cal_pro(k, s1->_name, P);
    return 1;
  }
  Msg.err("can only calc stress for taperd pipe or box");
  return 0;
}

namespace {

// The stresses at one station, before any allowable: fa, fvy, fvz, fvx, fby, fbz as the
// section's shape distributes the section forces, fv and fb the resultants some checks use.
struct stresses {
  long double fa, fvy, fvz, fvx, fby, fbz, fv, fb;
};

// The flange bending and the shears that a torque adds to a wide flange: by warping for a
// doubly symmetric one, else by plain torsional shear of the thicker flange.
void wfl_torsion(const secWfl& w, const long double* P, long double L, long double x,
                 long double Mx, stresses& s) {
  const long double J = P[PP_IX], Iz = P[PP_IZ];
  long double t1 = dv(Mx, J), t2;
  if (!near_zero(Mx) && w._bf2 == w._bf && w._tf2 == w._tf) {
    long double a = w._a;
    // The weak-axis inertia, as the section calculator forms it for rolled shapes.
    if (a == 0.0L) a = w._hw / 2 * std::sqrt(dv(E_WARP * Iz, G_WARP * J));
    const long double T = std::tanh(dv(L, 2 * a));
    const long double S = std::sinh(dv(x, a)), C = std::cosh(dv(x, a));
    s.fbz += dv(a * w._bf * Mx, w._hw * Iz) * (T * C - S);
    s.fvy += dv(3 * Mx, 2 * w._bf * w._hw * w._tf) * (T * S - C);
    t1 *= T * S - C + 1;
    t2 = 0.0L;
  } else {
    t2 = w._tf2 * t1;
  }
  // Torsional shear raises the flange and web shears whatever the torque's sense.
  s.fvy += rSign(s.fvy) * rMax(w._tf * std::fabs(t1), std::fabs(t2));
  s.fvz += rSign(s.fvz) * w._tw * std::fabs(t1);
}

// A property the section does not have: none given, and none its shape could give (a prism of
// properties only has no shear area or modulus).
bool lacks(long double v) { return near_zero(v) || v == UNDEF_REAL; }

// a / b, or 0 when the section lacks b: the stress that needs it is not checked rather than
// divided by nothing.
long double part(long double a, long double b) { return lacks(b) ? 0.0L : a / b; }

// Says once per section which of Ay, Az, Sy, Sz it lacks (P its properties at the station).
void note_lacking(const secProStruct* sec, const long double* P) {
  char what[32] = "";
  const struct {
    int i;
    const char* name;
  } need[] = {{PP_AY, "Ay"}, {PP_AZ, "Az"}, {PP_SY, "Sy"}, {PP_SZ, "Sz"}};
  for (const auto& n : need)
    if (lacks(P[n.i])) {
      if (what[0]) std::strncat(what, ", ", sizeof what - std::strlen(what) - 1);
      std::strncat(what, n.name, sizeof what - std::strlen(what) - 1);
    }
  if (!what[0] || std::find(lackSaid.begin(), lackSaid.end(), sec->_name) != lackSaid.end()) return;
  lackSaid.emplace_back(sec->_name);
  // A property of the section, not of the statement that asked for the stresses.
  const int iLin = Msg.get_iLin(), iCol = Msg.get_iCol();
  Msg.set_iLin(-1);
  Msg.set_iCol(-1);
  Msg.warnf("Section {%s} has no %s: the stresses that need them are not checked", sec->_name,
            what);
  Msg.set_iLin(iLin);
  Msg.set_iCol(iCol);
}

// Stresses of member iMem (section sec, properties P at x) from its section forces f in
// loading l. An angle checks its fibres against allowables of its own, so it asks for them here.
stresses cal_stresses(Model& m, int iMem, int l, const secProStruct* sec, const long double* P,
                      long double L, long double x, long double Fy, const long double* f) {
  const long double Vy = f[1], Vz = f[2], Mx = f[3], My = f[4], Mz = f[5];
  stresses s{};
  s.fa = dv(f[0], P[PP_AX]);
  note_lacking(sec, P);
  s.fvy = part(Vy, P[PP_AY]);
  s.fvz = part(Vz, P[PP_AZ]);
  if (lacks(P[PP_SX])) {
    if (lastSx0Mem != iMem) {
      lastSx0Mem = iMem;
      Msg.warnf("No torsion stress (Sx= 0) for member %s", m.get_memPtr(iMem)->_name);
    }
  } else {
    s.fvx = Mx / P[PP_SX];
  }
  s.fby = part(My, P[PP_SY]);
  s.fbz = part(Mz, P[PP_SZ]);
  s.fv = rMax(std::fabs(s.fvy), std::fabs(s.fvz)) + std::fabs(s.fvx);

  switch (sec->_type) {
    case SEC_ANGLE: {
      // The forces are principal; the shear areas belong to the legs, along the load axes.
      const long double al = sec->_angBlk._angP, c = std::cos(al), sn = std::sin(al);
      s.fvy = dv(Vy * c - Vz * sn, P[PP_AY]);
      s.fvz = dv(Vy * sn + Vz * c, P[PP_AZ]);
      long double Fb1 = 0, Fb2 = 0;
      const long double Fa = m.cal_Fa(iMem, Fy, s.fa);
      m.cal_Fb(iMem, l, Fb1, Fb2);
      ang_fibres(sec->_angBlk, P, s.fa, Fa, Fb1, Fb2, My, Mz, s.fby, s.fbz);
      break;
    }
    case SEC_CHANNEL:
      Msg.info("Model::cal_memStr(): to do: implement asymm stress calc");
      break;
    case SEC_PIPE:
      s.fv = std::sqrt(s.fvy * s.fvy + s.fvz * s.fvz) + std::fabs(s.fvx);
      s.fb = std::sqrt(s.fby * s.fby + s.fbz * s.fbz);
      break;
    case SEC_WFLANGE:
      wfl_torsion(sec->_wflBlk, P, L, x, Mx, s);
      break;
    case SEC_TETRA:
      Msg.info("stress calc not implemented for CTETRA");
      break;
    case SEC_CONE | SEC_BOX:
    case SEC_CONE | SEC_PIPE:
    case SEC_TAPER:
      if (once(OnceFlag::MEMSTR_TAPER))
        Msg.info("stress unitu check not implemented for cone/taper");
      break;
    case SEC_PLATE:
    case SEC_BOX:
    case SEC_TEE:
    case SEC_PRISMATIC:
      break;
    default:
      // Once per member, not per station: each internal-error report holds the run a second.
      if (lastBadTypMem != iMem) {
        lastBadTypMem = iMem;
        Msg.bug("Unknown secPro type");
      }
      break;
  }
  return s;
}

// The axial and bending terms of the unity check into r (UCa, UCby, UCbz, UC) from the
// allowables already in r; Ay, Az amplify the bending of a compressed member, small says its
// axial stress needs no amplification.
void cal_interaction(int type, const stresses& s, long double Fy, long double Ay, long double Az,
                     bool small, memStrRes& r) {
  const long double fa = s.fa, fby = s.fby, fbz = s.fbz;
  const long double Fb1d = chk_div(r.Fb1), Fb2d = chk_div(r.Fb2);
  if (type == SEC_ANGLE) {
    r.UCa = std::fabs(fa / r.Fa);
    r.UCby = std::fabs(fby / Fb1d);
    r.UCbz = std::fabs(fbz / Fb2d);
    r.UC = r.UCa + r.UCby + r.UCbz;
  } else if (type == SEC_PIPE) {
    // API-RP2A 3.3.1-1 on the resultant bending stress.
    r.UCa = std::fabs(fa) / r.Fa;
    r.UCby = Ay * std::fabs(fby) / Fb1d;
    r.UCbz = Az * std::fabs(fbz) / Fb2d;
    r.UC = r.UCa + Ay * s.fb / Fb1d;
    // API-RP2A 3.3.1-2 holds beside 3.3.1-1 for tubes in compression as for other shapes.
    if (fa < 0.0L && !small) {
      const long double u2 = std::fabs(fa) / (0.6L * Fy) + s.fb / Fb1d;
      if (r.UC < u2) {
        r.UCa = std::fabs(fa) / (0.6L * Fy);
        r.UCby = std::fabs(fby) / Fb1d;
        r.UCbz = std::fabs(fbz) / Fb2d;
        r.UC = u2;
      }
    }
  } else if (small) {  // AISC-ASD H1-3
    r.UCa = std::fabs(fa) / r.Fa;
    r.UCby = std::fabs(fby) / Fb1d;
    r.UCbz = std::fabs(fbz) / Fb2d;
    r.UC = r.UCa + r.UCby + r.UCbz;
  } else {
    // AISC-ASD H1-1 and H1-2, the larger; in tension (H2-1) both read alike.
    r.UCa = std::fabs(fa) / r.Fa;
    r.UCby = Ay * std::fabs(fby) / Fb1d;
    r.UCbz = Az * std::fabs(fbz) / Fb2d;
    r.UC = r.UCa + r.UCby + r.UCbz;
    const long double a2 = std::fabs(fa) / (0.6L * Fy), by2 = std::fabs(fby) / Fb1d,
                      bz2 = std::fabs(fbz) / Fb2d;
    if (r.UC < a2 + by2 + bz2) {
      r.UCa = a2;
      r.UCby = by2;
      r.UCbz = bz2;
      r.UC = a2 + by2 + bz2;
    }
  }
}

// The shear terms against Fv = 0.4 Fy (AISC-ASD F4); the unity check is at least the shear's.
void cal_shear(const stresses& s, memStrRes& r) {
  const long double Fvd = chk_div(r.Fv);
  r.UCvx = std::fabs(s.fvx) / Fvd;
  r.UCvy = std::fabs(s.fvy) / Fvd;
  r.UCvz = std::fabs(s.fvz) / Fvd;
  r.UC = rMax(r.UC, std::fabs(s.fv) / r.Fv);
}

}  // namespace

int Model::cal_memStr(int iMem, int iLoa, long double x, memStrRes& r) {
  if (!get_solved() || !has_memEndFor(iLoa) || iMem < 1 || iMem > _memLst.get_n()) return 0;
  const int l = iLoa ? iLoa : _iCurLoa;
  memberStruct* mem = get_memPtr(iMem);
  if (mem->_iSecPro < 1 || mem->_iSecPro > _secProLst.get_n()) return 0;
  const secProStruct* sec = _secProLst.get_rec(mem->_iSecPro);
  const long double L = mem->_len;
  if (x < 0.0L) x = 0.0L;
  if (x > L) x = L;
  const long double Fy = get_memFy(iMem);
  // Every allowable stress is a fraction of Fy: a material without one (a STAAD material
  // without FYLD) leaves its members unchecked instead of dividing by 0.
  if (!(Fy > 0.0L)) {
    const char* mat = get_sMemMat(iMem);
    if (fy0Model != this || std::strcmp(fy0Mat, mat ? mat : "")) {
      fy0Model = this;
      std::snprintf(fy0Mat, sizeof fy0Mat, "%s", mat ? mat : "");
      Msg.warnf("Material {%s} has no yield stress: its members get no unity check", fy0Mat);
    }
    return 0;
  }

  // The stresses take the properties at x, a taper's interpolated; the section's own otherwise,
  // read in place: the check runs millions of times in a large model.
  long double Px[N_PRIPAR];
  const long double* P = sec->_priPar;
  if (is_taper(sec->_type)) {
    if (!cal_taperPro(sec->_iSecA, sec->_iSecB, x, L, Px)) return 0;
    P = Px;
  }

  long double f[6];
  _solverPtr->get_memForSec(iMem, l, x, f, 1.0L);
  const stresses s = cal_stresses(*this, iMem, l, sec, P, L, x, Fy, f);

  // Allowables from the section's own block.
  r.Fa = cal_Fa(iMem, Fy, s.fa);
  P = sec->_priPar;
  cal_Fb(iMem, l, r.Fb1, r.Fb2);
  r.Fv = 0.4L * Fy;

  long double Ay = 1.0L, Az = 1.0L;
  bool small = false;
  if (s.fa < 0.0L) {
    if (dv(-s.fa, r.Fa) < AXIAL_SMALL) {
      small = true;
    } else {
      const long double E = get_memE(iMem);
      Ay = amplify(s.fa, euler(E, mem->_Ly, P[PP_RY]));
      Az = amplify(s.fa, euler(E, mem->_Lz, P[PP_RZ]));
    }
  }
  cal_interaction(sec->_type, s, Fy, Ay, Az, small, r);
  cal_shear(s, r);

  r.str[0] = s.fa;
  r.str[1] = s.fvy;
  r.str[2] = s.fvz;
  r.str[3] = s.fvx;
  r.str[4] = s.fby;
  r.str[5] = s.fbz;
  return 1;
}

namespace {

// The largest unity check of member iMem in loading iLoa over the stations 0 .. nSeg and where
// it lies (the last of equal ones); an evaluation that fails ends the walk.
void max_station(Model& m, int iMem, int iLoa, int nSeg, long double& maxUC, long double& pos) {
  maxUC = 0.0L;
  pos = 0.0L;
  const long double L = m.get_memPtr(iMem)->_len;
  for (int i = 0; i <= nSeg; ++i) {
    const long double x = i == nSeg ? L : i * L / nSeg;
    memStrRes r;
    if (!m.cal_memStr(iMem, iLoa, x, r)) return;
    if (maxUC <= r.UC) {
      maxUC = r.UC;
      pos = x;
    }
  }
}

}  // namespace

void Model::cal_memMaxUC(int iMem, int iLoa, long double& maxUC, long double& pos) {
  maxUC = 0.0L;
  pos = 0.0L;
  if (iLoa == 0 && _iCurLoa == 0) return;
  if (iMem < 1 || iMem > _memLst.get_n()) return;
  max_station(*this, iMem, iLoa, nSegmnt < 1 ? 1 : nSegmnt, maxUC, pos);
}

// Each member's largest unity check over the loadings and stations. The reports of the maxima
// evaluate every loading again at that station: keeping the check's own evaluations for them
// would cost members x loadings records to save about a hundredth of the run.
int Model::cal_allMemStr() {
  const int nSeg = nSegmnt < 1 ? 1 : nSegmnt;
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    // Plates carry no member forces and have no length to station along.
    if (is_plate(i)) continue;
    memberStruct* m = get_memPtr(i);
    if (m->_maxVal >= 0.0L) continue;
    m->_iMaxLoa = 0;
    for (int j = 1; j <= _loaLst.get_n(); ++j) {
      long double uc = 0, x = 0;
      max_station(*this, i, j, nSeg, uc, x);
      if (m->_maxVal <= uc) {
        m->_maxVal = uc;
        m->_maxPos = x;
        m->_iMaxLoa = j;
      }
    }
  }
  return 1;
}
