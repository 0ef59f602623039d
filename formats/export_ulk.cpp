// The native language writer: writes a model as "*.i" statements, into a new file or back into
// the input document of the open model that reads that file, so that scanning the text again
// gives the same model.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/install_formats.h"
#include "formats/loadNoise.h"
#include "formats/ulkLisStm.h"
#include "formats/ulk_comment.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/docSlots.h"
#include "foundation/fmtC.h"
#include "foundation/keyLst.h"
#include "foundation/lineStyle.h"
#include "foundation/myMath.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/ulkCmd.h"
#include "model/unitSys.h"

namespace {

constexpr int NUM_LEN = 32;
// A statement must fit one input line: longer load statements are split into several.
constexpr int STM_MAX = LINE_LEN - 1;
// Pounds mass per cubic foot in kg/m3 units, as the units statement reads "lb/ft3".
constexpr long double LB_FT3 = FOOT * FOOT * FOOT / LBMASS;

// The twelve unit factors and the unit system, kept while the writer works in its own units.
struct SavedUnits {
  long double ang, len, len2, len3, len4, mas, den, force, mom, str, forLen, momLen;
  int32_t sys;
  explicit SavedUnits(const Model& m)
      : ang(m._fAng),
        len(m._fLen),
        len2(m._fLen2),
        len3(m._fLen3),
        len4(m._fLen4),
        mas(m._fMas),
        den(m._fDen),
        force(m._fFor),
        mom(m._fMom),
        str(m._fStr),
        forLen(m._fForLen),
        momLen(m._fMomLen),
        sys(m._unitSys) {}
  void restore(Model& m) const {
    m._fAng = ang, m._fLen = len, m._fLen2 = len2, m._fLen3 = len3, m._fLen4 = len4;
    m._fMas = mas, m._fDen = den, m._fFor = force, m._fMom = mom, m._fStr = str;
    m._fForLen = forLen, m._fMomLen = momLen;
    m._unitSys = sys;
  }
};

// Real texts of at least seven significant digits, exponent without "+" and leading zeros,
// so that loads read back within 1e-6 in a short word.
char* num_str(char* out, long double v) {
  if (v == 0.0L) {
    std::snprintf(out, NUM_LEN, "0");
    return out;
  }
  snprintfC(out, NUM_LEN, "%.7Lg", v);
  char* e = std::strchr(out, 'e');
  if (!e) return out;
  char* d = e + 1;
  const char* s = e + 1;
  if (*s == '+')
    ++s;
  else if (*s == '-')
    *d++ = *s++;
  while (*s == '0' && s[1]) ++s;
  std::memmove(d, s, std::strlen(s) + 1);
  return out;
}

// The longest word the statement reader takes: every digit of a long double fits it.
constexpr int NUMWORD_LEN = PARTXT_LEN - 1;
// A value is written with the digits that read it back within KEEP_REL of itself; one within
// KEEP_ABS of zero in its written unit is round-off beside a zero and stays a zero.
constexpr long double KEEP_REL = 1e-13L, KEEP_ABS = 1e-12L;

int keeps(const char* txt, long double v) {
  long double d = std::fabs(strtoldC(txt, nullptr) - v);
  return d <= KEEP_REL * std::fabs(v) || (std::fabs(v) <= KEEP_ABS && d <= KEEP_ABS);
}

// v with at least seven and at most cap significant digits, as few as keep it.
char* num_cap(char* out, long double v, int cap) {
  num_str(out, v);
  for (int p = 8; p <= cap && !keeps(out, v); ++p) {
    char t[NUM_LEN];
    snprintfC(t, sizeof t, "%.*Lg", p, v);
    if (strLen(t) > NUMWORD_LEN) break;
    mystrcpy(out, t, NUM_LEN);
  }
  return out;
}

// The shortest real text of at least seven significant digits that keeps v.
char* num_need(char* out, long double v) { return num_cap(out, v, 18); }

// v with at least dec decimals and as many more as keep it: a 6.35 mm wall is not 6.3.
constexpr int DEC_MORE = 18;  // more decimals than a long double holds digits
char* fix_str(char* out, long double v, int dec) {
  for (int d = dec; d <= dec + DEC_MORE; ++d) {
    snprintfC(out, NUM_LEN, "%.*Lf", d, v);
    if (keeps(out, v)) return out;
    if (strLen(out) >= NUMWORD_LEN) break;
  }
  // Too small or too large for a fixed point in one word.
  return num_need(out, v);
}

// Lines of the output document, all of plain style.
class Out {
 public:
  explicit Out(txtDoc* d) : _doc(d) {}
  void put(const char* txt) { _doc->add_txt(txt, STY_PLAIN); }
  void empty() { put(""); }

 private:
  txtDoc* _doc;
};

// A statement of a head and items that may be split over several statements of the same head:
// loads of one joint add up, and like member loads on one member merge, when read back.
class SplitStm {
 public:
  SplitStm(Out& o, const char* head) : _o(o) {
    mystrcpy(_head, head, LINE_LEN);
    mystrcpy(_line, head, LINE_LEN);
  }
  void add(const char* item) {
    if (_n && strLen(_line) + strLen(item) > STM_MAX) flush();
    mystrcat(_line, item, LINE_LEN);
    ++_n;
    ++_total;
  }
  // A load whose values are all zero is still a load of the model: without one value its
  // statement would not be written, and the text would read back one load short.
  void finish(const char* zeroItem) {
    if (!_total) add(zeroItem);
    flush();
  }
  void flush() {
    if (!_n) return;
    _o.put(_line);
    mystrcpy(_line, _head, LINE_LEN);
    _n = 0;
  }

 private:
  Out& _o;
  char _head[LINE_LEN];
  char _line[LINE_LEN];
  int _n = 0;
  int _total = 0;
};

// Sets the factors a units line leaves in a model that reads it: the units statement
// recomputes the per-length factors after every line. 0 keeps a factor.
void use_units(Model& m, long double len, long double str, long double den, long double force) {
  if (len > 0.0L) m.set_lenUnit(len);
  if (str > 0.0L) m._fStr = str;
  if (den > 0.0L) m._fDen = den;
  if (force > 0.0L) m._fFor = force;
  m._fForLen = m._fFor / m._fLen;
  m._fMomLen = m._fMom / m._fLen;
}

int same_path(const char* a, const char* b) {
  if (!std::strcmp(a, b)) return 1;
  namespace fs = std::filesystem;
  std::error_code ea, eb;
  fs::path pa = fs::weakly_canonical(fs::path(a), ea);
  fs::path pb = fs::weakly_canonical(fs::path(b), eb);
  return !ea && !eb && pa == pb;
}

// The input document of the open model that reads the file name, or null.
txtDoc* find_inpDoc(Model* self, const char* name) {
  Model* cand[N_SLOTS + 2];
  int n = 0;
  cand[n++] = self;
  cand[n++] = get_curModel();
  for (int i = 0; i < N_SLOTS; ++i) cand[n++] = get_modelSlot(i);
  for (int i = 0; i < n; ++i) {
    Model* m = cand[i];
    if (!m || !m->get_inpDoc()) continue;
    const char* inp = Model::get_inpNme(m);
    if (inp && *inp && same_path(inp, name)) return m->get_inpDoc();
  }
  return nullptr;
}

// ---------------------------------------------------------------------------- blocks

// Imperial models get the decimals of their own tables (13.125 ft, a flange of 0.435 in), which
// the metric ones already have in metres and millimetres.
constexpr int DEC_COO = 4, DEC_COO_FT = 4, DEC_DIM = 1, DEC_DIM_IN = 3;

void put_joints(Model& m, Out& o, int imp) {
  int dec = imp ? DEC_COO_FT : DEC_COO;
  o.put("joint");
  dynList<jointStruct>& L = *m.get_joiLst();
  for (int i = 1; i <= L.get_n(); ++i) {
    const jointStruct* j = L.get_rec(i);
    char fix[16];
    m.str_fixUlk(j->_fix, fix);
    char line[LINE_LEN], x[NUM_LEN], y[NUM_LEN], z[NUM_LEN];
    std::snprintf(line, sizeof line, "   %6s:      %8s %8s %8s%s", j->_name,
                  fix_str(x, j->_x * m._fLen, dec), fix_str(y, j->_y * m._fLen, dec),
                  fix_str(z, j->_z * m._fLen, dec), fix);
    o.put(line);
    if (i % 5 == 0) o.empty();
  }
  o.empty();
}

// Poisson's ratio with three decimals, written as such up to six.
constexpr int DEC_NU = 3, NU_LEN = 8;

void put_materials(Model& m, Out& o) {
  o.put("material");
  dynList<materialStruct>& L = *m.get_matLst();
  for (int i = 1; i <= L.get_n(); ++i) {
    const materialStruct* t = L.get_rec(i);
    if (t->_matTyp == ELE_PLATE) continue;
    char line[LINE_LEN], E[NUM_LEN], nuG[NUM_LEN], den[NUM_LEN], Fy[NUM_LEN + 6] = "";
    // A G of its own (81000 MPa beside 210000) makes a nu of endless decimals: G says it.
    const char* key = "nu";
    if (strLen(fix_str(nuG, t->_nu, DEC_NU)) > NU_LEN) {
      key = "G";
      fix_str(nuG, t->_G * m._fStr, 1);
    }
    // The language has no material without a yield stress: a 0 would be refused on reading.
    if (t->_Fy > 0.0L) {
      char fy[NUM_LEN];
      std::snprintf(Fy, sizeof Fy, " Fy= %6s", fix_str(fy, t->_Fy * m._fStr, 1));
    } else {
      Msg.warnf("Material {%s} has no yield stress: written without Fy, read as 235 MPa",
                t->_name);
    }
    std::snprintf(line, sizeof line, "   %3s: E= %6s %s= %4s dens= %4s%s", t->_name,
                  fix_str(E, t->_E * m._fStr, 1), key, nuG,
                  fix_str(den, t->_density * m._fDen, 1), Fy);
    o.put(line);
    if (i % 5 == 0) o.empty();
  }
  o.empty();
}

// " r=" only where the fillet radius differs from the one the reader would take by default.
void cat_radius(char* line, long double r, long double rDef, int dec, long double f) {
  char a[NUM_LEN], b[NUM_LEN];
  fix_str(a, r * f, dec);
  fix_str(b, rDef * f, dec);
  if (!std::strcmp(a, b)) return;
  char item[NUM_LEN + 8];
  std::snprintf(item, sizeof item, "  r=%4s", a);
  mystrcat(line, item, LINE_LEN);
}

// The reader's default fillet of a box, channel or tee: none when there is no inner area.
long double box_rDef(long double d, long double b, long double tf, long double tw) {
  long double inner = (b - 2.0L * tw) * (d - 2.0L * tf);
  return std::fabs(inner) <= 1e-6L ? 0.0L : 0.5L * (tf + tw);
}

// " key=value" of a dimension (f: the length factor) with the decimals that keep it.
void cat_dim(char* line, const char* fmt, long double v, long double f, int dec) {
  char item[NUM_LEN + 16], n[NUM_LEN];
  std::snprintf(item, sizeof item, fmt, fix_str(n, v * f, dec));
  mystrcat(line, item, LINE_LEN);
}

// One thickness t for tf and tw when both are written alike.
int same_thk(long double tf, long double tw, int dec) {
  char a[NUM_LEN], b[NUM_LEN];
  return !std::strcmp(fix_str(a, tf, dec), fix_str(b, tw, dec));
}

// A box, channel or tee: d, b, the thicknesses and the radius where it is not the default.
void put_thinSec(Model& m, char* line, const secProStruct& s, int dec) {
  const long double f = m._fLen;
  const int type = s._type;
  long double d, b, tf, tw, r;
  const char* word;
  if (type == SEC_BOX) {
    const secBox& x = s._boxBlk;
    d = x._d, b = x._b, tf = x._tf, tw = x._tw, r = x._r, word = "box";
  } else if (type == SEC_CHANNEL) {
    const secChn& x = s._chnBlk;
    d = x._d, b = x._b, tf = x._tf, tw = x._tw, r = x._r, word = "channel";
  } else {
    const secTee& x = s._teeBlk;
    d = x._d, b = x._b, tf = x._tf, tw = x._tw, r = x._r, word = "tee";
  }
  std::snprintf(line, LINE_LEN, "%8s:  %s", s._name, word);
  cat_dim(line, "  d=%4s", d, f, dec);
  cat_dim(line, "  b=%4s", b, f, dec);
  m.str_thk(line, tf, tw);
  // The reader's default comes from the thicknesses it reads back: one t when they agree.
  long double twR = same_thk(tf * f, tw * f, dec) ? tf : tw;
  cat_radius(line, r, box_rDef(d, b, tf, twR), dec, f);
}

// A prism: its properties as reals with every digit they have; a fixed format loses small
// areas and overflows a word with large second moments. A line too long for the reader leaves
// out what the reader takes by default (shear areas hz by, centroid in the middle) and the
// name's padding, and only then digits, said in a warning.
void put_prismSec(Model& m, char* line, const secProStruct& s) {
  const long double* p = s._priPar;
  const long double f = m._fLen, f2 = m._fLen2, f4 = m._fLen4;
  const int dims = p[PP_HZ] > 0 && p[PP_BY] > 0;
  std::string t;
  int lost = 0;
  auto build = [&](int cap, int brief, int pad) {
    lost = 0;
    auto cat = [&](const char* key, long double v) {
      char n[NUM_LEN];
      num_cap(n, v, cap);
      lost |= !keeps(n, v);
      t += std::string(" ") + key + "=" + n;
    };
    char head[LINE_LEN];
    std::snprintf(head, sizeof head, pad ? "%8s:  prism " : "%s: prism", s._name);
    t = head;
    cat("Ax", p[PP_AX] * f2);
    if (!(brief && p[PP_AY] == p[PP_HZ] * p[PP_BY])) cat("Ay", p[PP_AY] * f2);
    if (!(brief && p[PP_AZ] == p[PP_HZ] * p[PP_BY])) cat("Az", p[PP_AZ] * f2);
    cat("Ix", p[PP_IX] * f4);
    cat("Iy", p[PP_IY] * f4);
    cat("Iz", p[PP_IZ] * f4);
    if (dims) {  // without a depth, properties only
      cat("hz", p[PP_HZ] * f);
      cat("by", p[PP_BY] * f);
      if (!(brief && p[PP_EY] == p[PP_BY] / 2.0L)) cat("ey", p[PP_EY] * f);
      if (!(brief && p[PP_EZ] == p[PP_HZ] / 2.0L)) cat("ez", p[PP_EZ] * f);
      if (p[PP_ZOFF] != 0.0L && p[PP_ZOFF] != UNDEF_REAL) cat("dyy", p[PP_ZOFF] * f);
    }
    return strLen(t.c_str()) <= STM_MAX;
  };
  constexpr int ALL = 18;  // more digits than a long double holds
  int fits = build(ALL, 0, 1) || build(ALL, 1, 1);
  for (int cap = ALL; !fits && cap >= 7; --cap) fits = build(cap, 1, 0);
  if (!fits) {
    Msg.warnf("section {%s}: statement longer than %d characters, cut", s._name, STM_MAX);
    t.resize(STM_MAX);
  } else if (lost) {
    Msg.warnf(
        "section {%s}: properties written with fewer digits to fit the line of %d "
        "characters",
        s._name, STM_MAX);
  }
  mystrcpy(line, t.c_str(), LINE_LEN);
}

// The line of one section; where the language cannot say it, a warning and an empty line.
void put_section(Model& m, Out& o, const secProStruct& s, int dec) {
  long double f = m._fLen;
  char line[LINE_LEN];
  auto dim = [&](const char* fmt, long double v) { cat_dim(line, fmt, v, f, dec); };
  int type = s._type;
  if (type & (SEC_CONE | SEC_TAPER)) {
    // Cones and tapers are said by their two end sections, written before them.
    if (!s._iSecA || !s._iSecB) {
      Msg.warnf("Cannot convert section {%s}: type= [%d]", s._name, type);
      o.empty();
      return;
    }
    std::snprintf(line, sizeof line, "%8s:  %s  start= %s  end= %s", s._name,
                  type & SEC_CONE ? "cone" : "taper", s._sSecA, s._sSecB);
    o.put(line);
    return;
  }
  switch (type) {
    case SEC_PLATE:
      std::snprintf(line, sizeof line, "// Cannot convert PLATE {%s}", s._name);
      break;
    case SEC_ANGLE:
      std::snprintf(line, sizeof line, "%8s:  %s", s._name, "angle");
      dim("  d=%4s", s._angBlk._d);
      dim("  b=%4s", s._angBlk._b);
      dim("  t=%4s", s._angBlk._t);
      break;
    case SEC_BOX:
    case SEC_CHANNEL:
    case SEC_TEE:
      put_thinSec(m, line, s, dec);
      break;
    case SEC_PIPE:
      std::snprintf(line, sizeof line, "%8s:  pipe", s._name);
      dim("  od=%4s", s._pipBlk._od);
      dim("  wt=%4s", s._pipBlk._wt);
      break;
    case SEC_PRISMATIC:
      put_prismSec(m, line, s);
      break;
    case SEC_WFLANGE: {
      const secWfl& w = s._wflBlk;
      std::snprintf(line, sizeof line, "%8s:  %s", s._name, "wflange");
      dim("  d=%4s", w._d);
      dim("  tw=%4s", w._tw);
      dim("  bf=%4s", w._bf);
      dim("  tf=%4s", w._tf);
      if (w._bf2 != w._bf) dim("  bf2=%4s", w._bf2);
      if (w._tf2 != w._tf) dim("  tf2=%4s", w._tf2);
      cat_radius(line, w._r, 0.0L, dec, f);
      break;
    }
    default:
      Msg.warnf("Cannot convert section {%s}: type= [%d]", s._name, type);
      o.empty();
      return;
  }
  o.put(line);
}

void put_sections(Model& m, Out& o, int imp) {
  int dec = imp ? DEC_DIM_IN : DEC_DIM;
  o.put("section");
  dynList<secProStruct>& L = *m.get_secProLst();
  for (int i = 1; i <= L.get_n(); ++i) {
    put_section(m, o, *L.get_rec(i), dec);
    if (i % 5 == 0) o.empty();
  }
  o.empty();
}

// Appends "   key= value" to a member line of MEMLIN_LEN characters, which has room to see
// whether the statement outgrew its input line.
constexpr int MEMLIN_LEN = 2 * LINE_LEN;
void cat_item(char* line, const char* key, const char* val) {
  char item[64];
  std::snprintf(item, sizeof item, "   %s= %s", key, val);
  mystrcat(line, item, MEMLIN_LEN);
}

void put_members(Model& m, Out& o) {
  o.put("member");
  dynList<memberStruct>& L = *m.get_memLst();
  dynList<materialStruct>& mats = *m.get_matLst();
  dynList<secProStruct>& secs = *m.get_secProLst();
  char prevMat[NAME_LEN] = "", prevSec[NAME_LEN] = "";
  int platesWarned = 0;
  for (int i = 1; i <= L.get_n(); ++i) {
    const memberStruct* r = L.get_rec(i);
    if (r->_iMat < 1 || r->_iMat > mats.get_n()) continue;
    const materialStruct* mat = mats.get_rec(r->_iMat);
    if (mat->_matTyp == ELE_PLATE) {
      if (!platesWarned) Msg.warn("plates ignored");
      platesWarned = 1;
      continue;
    }
    char line[MEMLIN_LEN];
    int nJoi = r->_nJoi < 2 ? 2 : r->_nJoi > 4 ? 4 : r->_nJoi;
    std::snprintf(line, LINE_LEN, " %6s  : %6s  %6s", r->_name, r->_sJoi[0], r->_sJoi[1]);
    for (int k = 2; k < nJoi; ++k) {
      char j[NAME_LEN + 4];
      std::snprintf(j, sizeof j, "  %6s", r->_sJoi[k]);
      mystrcat(line, j, sizeof line);
    }
    mystrcat(line, " ", sizeof line);
    if (std::strcmp(mat->_name, prevMat)) {
      cat_item(line, "mat", mat->_name);
      mystrcpy(prevMat, mat->_name, NAME_LEN);
    }
    if (r->_iSecPro >= 1 && r->_iSecPro <= secs.get_n()) {
      const char* sec = secs.get_name(r->_iSecPro);
      if (std::strcmp(sec, prevSec)) {
        cat_item(line, "sec", sec);
        mystrcpy(prevSec, sec, NAME_LEN);
      }
    }
    char v[NUM_LEN];
    if (std::fabs(r->_ang) > ZERO_TOL) {
      fix_str(v, r->_ang * m._fAng, 1);
      cat_item(line, "ang", v);
    }
    char rel[16];
    if (r->_relA & 63) cat_item(line, "sta", m.str_fixUlk(r->_relA, rel) + 1);
    if (r->_relB & 63) cat_item(line, "end", m.str_fixUlk(r->_relB, rel) + 1);
    // What the input gave: a buckling length, else a factor, which then follows the length of
    // the member (the code check's lengths are of the geometry it ran on).
    if (r->_LyInp == 0.0L && r->_Ky != 1.0L) cat_item(line, "Ky", num_need(v, r->_Ky));
    if (r->_LzInp == 0.0L && r->_Kz != 1.0L) cat_item(line, "Kz", num_need(v, r->_Kz));
    if (r->_LyInp != 0.0L) cat_item(line, "Ly", num_need(v, r->_LyInp * m._fLen));
    if (r->_LzInp != 0.0L) cat_item(line, "Lz", num_need(v, r->_LzInp * m._fLen));
    if (r->_Lun != 0.0L) cat_item(line, "Lun", num_need(v, r->_Lun * m._fLen));
    if (strLen(line) > STM_MAX) {
      Msg.warnf("member {%s}: statement longer than %d characters, cut", r->_name, STM_MAX);
      line[STM_MAX] = 0;
    }
    o.put(line);
    if (i % 5 == 0) o.empty();
  }
  o.empty();
}

// A loading as its dead-weight statement and the loads beside it: the statement says again
// what it made (from the sections and densities of the text, so that a changed one changes
// the weight), the rest are written as loads. dead is 0 when the loading holds no dead weight
// or one the statement would not make again (a member without its weight, a weight along
// another axis: lost), which its loads then say alone.
struct DeadRest {
  int dead = 0, lost = 0;
  std::vector<joiLoaStruct> joi;
  std::vector<memLoaStruct> mem;
};

// Zeroes the components of rest (what a held load adds to the weight) that are rounding of
// the subtraction: at or below the writers' noise of the held load's largest force.
void zero_residue(long double* rest, const long double* held, int n) {
  long double mx = 0.0L;
  for (int c = 0; c < n; ++c) mx = std::fmax(mx, std::fmax(std::fabs(held[c]), std::fabs(rest[c])));
  for (int c = 0; c < n; ++c)
    if (std::fabs(rest[c]) <= LOAD_NOISE * mx) rest[c] = 0.0L;
}

DeadRest split_deadWeight(Model& m, loadingStruct& L) {
  DeadRest r;
  if (L._iLoaCmd != ulkCmd::DEADWEIGHT) return r;
  const DeadRest lost{0, 1, {}, {}};
  if (L._deadOther) return lost;
  dynList<memberStruct>& mems = *m.get_memLst();
  const int nJoi = m.get_joiLst()->get_n();
  for (int k = 1; k <= L._joiLoaLst.get_n(); ++k) r.joi.push_back(*L._joiLoaLst.get_rec(k));
  for (int k = 1; k <= L._memLoaLst.get_n(); ++k) r.mem.push_back(*L._memLoaLst.get_rec(k));
  auto near = [](long double a, long double b, long double scale) {
    return std::fabs(a - b) <= 1e-9L * std::fmax(scale, 1e-30L);
  };
  // Each joint's first load and each member's loads in their order, so that a loading is split
  // in one pass however many loads it holds.
  std::vector<int> joiAt(static_cast<size_t>(nJoi) + 1, -1);
  for (int k = static_cast<int>(r.joi.size()) - 1; k >= 0; --k) {
    const int j = r.joi[k]._iJoi;
    if (j >= 1 && j <= nJoi) joiAt[j] = k;
  }
  std::vector<int> memAt(static_cast<size_t>(mems.get_n()) + 1, -1), nextAt(r.mem.size(), -1);
  for (int k = static_cast<int>(r.mem.size()) - 1; k >= 0; --k) {
    const int i = r.mem[k]._iMem;
    if (i < 1 || i > mems.get_n()) continue;
    nextAt[k] = memAt[i];
    memAt[i] = k;
  }
  std::vector<char> joiHit(r.joi.size(), 0), memHit(r.mem.size(), 0);
  for (int i = 1; i <= mems.get_n(); ++i) {
    const memberStruct* mb = mems.get_rec(i);
    long double w = 0.0L;
    const int own = m.get_ownWeight(i, w);
    if (own == Model::OWN_PLATE) {
      // A plate's weight along -Z, shared by its joints.
      for (int k = 0; k < mb->_nJoi; ++k) {
        const int j = mb->_iJoi[k];
        if (j < 1 || j > nJoi || joiAt[j] < 0) return lost;
        r.joi[joiAt[j]]._F[2] += w;
        joiHit[joiAt[j]] = 1;
      }
      continue;
    }
    if (own != Model::OWN_BEAM) return lost;
    // A beam's weight along -Z over its whole length, held in its own axes.
    long double g[3] = {0.0L, 0.0L, -w};
    mb->glb2loc(g);
    const long double len = m.get_memLen(i);
    int at = -1;
    for (int k = memAt[i]; k >= 0 && at < 0; k = nextAt[k]) {
      const memLoaStruct& x = r.mem[k];
      if (x._typ == memLoaTyp::DIST && x._axeInp == MLA_GLOBAL && x._whole &&
          near(x._x0, 0.0L, len) && near(x._dx, len, len))
        at = k;
    }
    if (at < 0) return lost;
    memLoaStruct& q = r.mem[at];
    for (int c = 0; c < 3; ++c) {
      q._disFA[c] -= g[c];
      q._disFB[c] -= g[c];
    }
    memHit[at] = 1;
  }
  // What is left of a load that held a weight is rounding where it is within the noise of
  // that load: a moved member's weight turned into its new axes leaves 1e-22 beside 1e3.
  for (size_t k = 0; k < r.joi.size(); ++k)
    if (joiHit[k]) zero_residue(r.joi[k]._F, L._joiLoaLst.get_rec(static_cast<int>(k) + 1)->_F, 3);
  for (size_t k = 0; k < r.mem.size(); ++k) {
    if (!memHit[k]) continue;
    const memLoaStruct& h = *L._memLoaLst.get_rec(static_cast<int>(k) + 1);
    zero_residue(r.mem[k]._disFA, h._disFA, 3);
    zero_residue(r.mem[k]._disFB, h._disFB, 3);
  }
  auto zero = [](const long double* v, int n) {
    return std::all_of(v, v + n, [](long double x) { return x == 0.0L; });
  };
  std::erase_if(r.joi, [&](const joiLoaStruct& x) { return zero(x._F, 6); });
  std::erase_if(r.mem, [&](const memLoaStruct& x) {
    return x._typ == memLoaTyp::DIST && zero(x._disFA, 3) && zero(x._disFB, 3) &&
           zero(x._disMA, 3) && zero(x._disMB, 3);
  });
  r.dead = 1;
  return r;
}

void put_joiLoa(Model& m, Out& o, const joiLoaStruct& q) {
  joiLoaStruct clean = q;
  clean_load(clean);
  const long double* F = clean._F;
  char head[LINE_LEN];
  std::snprintf(head, sizeof head, "   joi loa %6s: ", q._name);
  SplitStm stm(o, head);
  static const char* const lab[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
  for (int c = 0; c < 6; ++c) {
    if (F[c] == 0.0L) continue;
    char v[NUM_LEN], item[64];
    std::snprintf(item, sizeof item, " %s= %s", lab[c],
                  num_str(v, F[c] * (c < 3 ? m._fFor : m._fMom)));
    stm.add(item);
  }
  stm.finish(" Fx= 0");
}

// A member load in the axes it was given in: the record keeps it in member axes, turned back
// with the member's axes of now; the reader takes loads without "axes" as global.
void put_memLoa(Model& m, Out& o, const memLoaStruct& rec) {
  memLoaStruct q = rec;
  const int glb = q._axeInp == MLA_GLOBAL && m.get_memLst()->chk_idx(q._iMem);
  if (glb) {
    const memberStruct* mem = m.get_memPtr(q._iMem);
    for (long double* v : {q._conF, q._conM, q._disFA, q._disMA, q._disFB, q._disMB}) {
      long double g[3];
      mem->loc2glb(v, g);
      for (int c = 0; c < 3; ++c) v[c] = g[c];
    }
  }
  char head[LINE_LEN];
  std::snprintf(head, sizeof head, "   mem loa %s:%s", q._name, glb ? "" : " axes= local");
  char v[NUM_LEN], item[96];
  if (q._x0 != 0.0L) {
    std::snprintf(item, sizeof item, " x= %s", num_str(v, q._x0 * m._fLen));
    mystrcat(head, item, LINE_LEN);
  }
  const char axis[3] = {'x', 'y', 'z'};
  if (q._typ == memLoaTyp::CONC) {
    memLoaStruct clean = q;
    clean_load(clean);
    const long double *F = clean._conF, *M = clean._conM;
    SplitStm s(o, head);
    for (int c = 0; c < 3; ++c) {
      if (F[c] != 0.0L) {
        std::snprintf(item, sizeof item, " F%c= %s", axis[c], num_str(v, F[c] * m._fFor));
        s.add(item);
      }
      if (M[c] != 0.0L) {
        std::snprintf(item, sizeof item, " M%c= %s", axis[c], num_str(v, M[c] * m._fMom));
        s.add(item);
      }
    }
    s.finish(" Fx= 0");
    return;
  }
  if (q._typ != memLoaTyp::DIST) return;
  // A load to the member's end leaves dx out: the reader then loads to the end. One given
  // with a length keeps it, which a moved member does not change.
  int iMem = q._iMem;
  long double len = m.get_memLst()->chk_idx(iMem) ? m.get_memLen(iMem) : 0.0L;
  int toEnd = q._dx <= 0.0L ||
              (q._whole && std::fabs(q._x0 + q._dx - len) <= 1e-9L * std::fmax(len, 1.0L));
  if (!toEnd) {
    std::snprintf(item, sizeof item, " dx= %s", num_str(v, q._dx * m._fLen));
    mystrcat(head, item, LINE_LEN);
  }
  memLoaStruct clean = q;
  clean_load(clean);
  const long double *FA = clean._disFA, *FB = clean._disFB, *MA = clean._disMA, *MB = clean._disMB;
  SplitStm s(o, head);
  // An end value goes out whenever it differs from the start, zero included, and then with
  // its start value, so that triangular loads read back triangular.
  auto pair = [&](char kind, char c, long double a, long double b, long double f) {
    char va[NUM_LEN], vb[NUM_LEN];
    num_str(va, a * f);
    num_str(vb, b * f);
    if (std::strcmp(va, vb))
      std::snprintf(item, sizeof item, " %c%c= %s %c%c2= %s", kind, c, va, kind, c, vb);
    else if (a != 0.0L)
      std::snprintf(item, sizeof item, " %c%c= %s", kind, c, va);
    else
      return;
    s.add(item);
  };
  for (int c = 0; c < 3; ++c) {
    pair('f', axis[c], FA[c], FB[c], m._fForLen);
    pair('m', axis[c], MA[c], MB[c], m._fMomLen);
  }
  s.finish(" fx= 0");
}

// A title is the rest of its statement's line: a ';' would start another statement there, and
// a "//" or "/*" a comment. They are defused (',' and a blank behind the '/'), with a warning.
void cat_title(char* line, int size, const loadingStruct& l) {
  int n = strLen(line), changed = 0;
  for (const char* p = l._title; *p && n < size - 2; ++p) {
    char c = *p;
    if (c == ';') c = ',', changed = 1;
    line[n++] = c;
    if (c == '/' && (p[1] == '/' || p[1] == '*')) line[n++] = ' ', changed = 1;
  }
  line[n] = 0;
  if (!changed) return;
  Msg.warnf("loading {%s}: title written as {%s}", l._name, skip_words(line, 2));
}

void put_loadings(Model& m, Out& o) {
  dynList<loadingStruct>& L = *m.get_loaLst();
  for (int i = 1; i <= L.get_n(); ++i) {
    loadingStruct* l = L.get_rec(i);
    o.empty();
    char line[2 * LINE_LEN];
    std::snprintf(line, sizeof line, "loading %s: ", l->_name);
    cat_title(line, sizeof line, *l);
    line[STM_MAX] = 0;
    o.put(line);
    DeadRest dw = split_deadWeight(m, *l);
    if (dw.dead) o.put("   dead weight");
    if (dw.lost)
      Msg.warnf("dead weight of loading {%s} written as %s loads: it will not follow a change "
                "of density or section",
                l->_name, l->_memLoaLst.get_n() ? "member" : "joint");
    const int nJ = dw.dead ? static_cast<int>(dw.joi.size()) : l->_joiLoaLst.get_n();
    for (int k = 1; k <= nJ; ++k) {
      put_joiLoa(m, o, dw.dead ? dw.joi[k - 1] : *l->_joiLoaLst.get_rec(k));
      if (k % 5 == 0) o.empty();
    }
    const int nM = dw.dead ? static_cast<int>(dw.mem.size()) : l->_memLoaLst.get_n();
    for (int k = 1; k <= nM; ++k) {
      if (k % 5 == 0) o.empty();
      put_memLoa(m, o, dw.dead ? dw.mem[k - 1] : *l->_memLoaLst.get_rec(k));
    }
    if (i % 5 == 0) o.empty();
  }
}

// All blocks, in the units of their units lines (set on the model while they are written).
// A record named like a command word ('loa' abbreviates "loadings") starts its line with that
// word, which the native reader takes for the command: each such name is an error, so that
// the text's loss is not silent.
void chk_cmdNames(Model& m) {
  auto chk = [](const char* kind, const char* nm) {
    if (!find_key(nm, keys_ULK, 0, 0)) return;
    Msg.errf("%s name {%s} reads as a command word: the native text cannot be read back", kind, nm);
  };
  for (int i = 1; i <= m.get_joiLst()->get_n(); ++i) chk("joint", m.get_joiLst()->get_name(i));
  for (int i = 1; i <= m.get_memLst()->get_n(); ++i) chk("member", m.get_memLst()->get_name(i));
  for (int i = 1; i <= m.get_matLst()->get_n(); ++i) chk("material", m.get_matLst()->get_name(i));
  for (int i = 1; i <= m.get_secProLst()->get_n(); ++i)
    chk("section", m.get_secProLst()->get_name(i));
}

// Densities far from every structural metal and concrete (magnesium 1740 to tungsten 19300
// kg/m3): what a density typed in kg/m3 or lb/in3 becomes in a text that reads lb/ft3.
constexpr long double DENS_MIN = 1000.0L, DENS_MAX = 25000.0L;

// In the log at the line that asked for the export, as every other message; a weightless
// material (density 0) is meant so.
void chk_impDensity(Model& m) {
  dynList<materialStruct>& L = *m.get_matLst();
  const materialStruct* first = nullptr;
  int n = 0;
  for (int i = 1; i <= L.get_n(); ++i) {
    const materialStruct* t = L.get_rec(i);
    const long double rho = t->_density;
    if (t->_matTyp == ELE_PLATE || rho == 0.0L || (rho >= DENS_MIN && rho <= DENS_MAX)) continue;
    if (!n++) first = t;
  }
  if (!first) return;
  char v[NUM_LEN], more[40] = "";
  if (n > 1) std::snprintf(more, sizeof more, " (and %d more)", n - 1);
  Msg.warnf("check correct density for imperial units: material {%s} dens= %s lb/ft3%s",
            first->_name, num_str(v, first->_density * m._fDen), more);
}

// The writer's own units statements, by block, metric and imperial.
enum UnitsAt { U_JOINTS, U_MATERIALS, U_SECTIONS, U_LOADS, U_BLOCKS };
const char* const UNITS_SI[U_BLOCKS] = {"units: m", "units: MPa", "units: mm", "units: kN m"};
const char* const UNITS_IMP[U_BLOCKS] = {"units: ft", "units: ksi lb/ft3", "units: in",
                                         "units: kip ft"};

void put_model(Model& m, Out& o) {
  int imp = m._unitSys == unitSys::IMPERIAL;
  const char* const* units = imp ? UNITS_IMP : UNITS_SI;
  m._fAng = RAD2DEG;
  m._fMas = m._fDen = m._fFor = m._fMom = m._fStr = 1.0L;
  use_units(m, 1.0L, 0, 0, 0);

  o.put(units[U_JOINTS]);
  use_units(m, imp ? FOOT_INV : 1.0L, 0, 0, 0);
  put_joints(m, o, imp);

  o.put(units[U_MATERIALS]);
  if (imp) {
    use_units(m, 0, KSI_INV, LB_FT3, 0);
    chk_impDensity(m);
  } else {
    use_units(m, 0, 1e-6L, 0, 0);
  }
  put_materials(m, o);

  o.put(units[U_SECTIONS]);
  use_units(m, imp ? INCH_INV : 1000.0L, 0, 0, 0);
  put_sections(m, o, imp);
  put_members(m, o);

  o.put(units[U_LOADS]);
  if (imp) {
    use_units(m, FOOT_INV, 0, 0, 0.001L / POUND);
  } else {
    use_units(m, 1.0L, 0, 0, 0.001L);
  }
  put_loadings(m, o);
  o.empty();
}

// The unit words in force while a text is read: per kind of unit the last word that set it,
// with the place it was read at, so that they are written again in the order they were read.
struct UnitState {
  std::string word[Model::UNIT_KINDS];
  int at[Model::UNIT_KINDS] = {};
  int n = 0;
  void read(const char* stm) {
    const char* colon = std::strchr(stm, ':');
    std::string rest = colon ? colon + 1 : skip_words(stm, 1);
    for (char& c : rest)
      if (c == ',' || c == '\t') c = ' ';
    size_t i = 0;
    while (i < rest.size()) {
      size_t e = rest.find(' ', i);
      if (e == std::string::npos) e = rest.size();
      std::string w = rest.substr(i, e - i);
      int k = Model::unit_kind(w.c_str());
      if (k >= 0) word[k] = w, at[k] = ++n;
      i = e + 1;
    }
  }
  // "units:" and the words that differ from those of done, in reading order; empty when none.
  // A kind the text never set is left as done has it.
  std::string stm_since(const UnitState& done) const {
    std::string out;
    for (int pos = 1; pos <= n; ++pos)
      for (int k = 0; k < Model::UNIT_KINDS; ++k)
        if (at[k] == pos && !word[k].empty() && word[k] != done.word[k]) out += " " + word[k];
    return out.empty() ? out : "units:" + out;
  }
};

// The List statements of a native text, each behind the units it needs: the model's own
// statements do not carry them, and without them the next run of the rewritten text would
// write no report. One units statement says the words in force at a List that the rewritten
// text (imp: in imperial units) or the statements carried before it do not, so that a text
// rewritten again carries each of them once.
std::vector<std::string> get_lisStms(txtDoc* doc, int imp) {
  std::vector<std::string> out;
  UnitState now, carried;
  for (const char* u : imp ? UNITS_IMP : UNITS_SI) carried.read(u);
  int state = 0;
  for (int i = 0; i < doc->get_nLin(); ++i) {
    // The rest of a line comment that the loader cut holds no statement.
    if ((doc->get_style(i) & STY_WRAPPED) && (state & ULKCOM_LINE)) continue;
    char code[LINE_LEN];
    const char* line = doc->get_sLin(i);
    mystrcpy(code, line + (i == 0 ? bom_len(line) : 0), LINE_LEN);
    state = blank_ulkComments(code, state & ULKCOM_BLOCK);
    for (char* stm = code; stm;) {
      char* semi = std::strchr(stm, ';');
      if (semi) *semi = 0;
      char txt[LINE_LEN];
      mystrcpy(txt, skip_white(stm), LINE_LEN);
      trim_white(txt);
      const int cmd = ulk_stmCmd(txt);
      if (cmd == ulkCmd::UNITS) now.read(txt);
      if (find_lisStm(cmd)) {
        std::string units = now.stm_since(carried);
        if (!units.empty()) out.push_back(units);
        carried = now;
        out.emplace_back(txt);
      }
      stm = semi ? semi + 1 : nullptr;
    }
  }
  return out;
}

}  // namespace

char* Model::str_thk(char* line, long double tf, long double tw) {
  if (!line) return line;
  int dec = _unitSys == unitSys::IMPERIAL ? DEC_DIM_IN : DEC_DIM;
  char item[2 * NUM_LEN + 16], a[NUM_LEN], b[NUM_LEN];
  fix_str(a, tf * _fLen, dec);
  fix_str(b, tw * _fLen, dec);
  if (!std::strcmp(a, b))
    std::snprintf(item, sizeof item, "  t= %4s", a);
  else
    std::snprintf(item, sizeof item, "  tf= %4s  tw= %4s", a, b);
  return mystrcat(line, item, LINE_LEN);
}

int Model::export_ulk(const char* name) {
  if (!name || !*name) {
    Msg.err("Missing file name to write the model to");
    return 0;
  }
  // Native statements in a SACS, STAAD or other input document would make it unreadable.
  if (get_fileType(name) != FT_ULK) {
    char sType[NAME_LEN];
    Msg.errf("Cannot write native statements into {%s}: a %s file, not a native input file", name,
             str_fileType(get_fileType(name), sType));
    return 0;
  }

  txtDoc* own = find_inpDoc(this, name);
  txtDoc* doc = own;
  if (!doc) {
    // Made as an output document so that nothing is loaded from the file (it is replaced, not
    // appended to) and the log's file prefix stays that of the input being read.
    doc = new_txtDoc(name, _frmPtr, 0, FT_OUT);
    if (!doc) return 0;
    doc->set_fileName(name);
  }
  const int imp = _unitSys == unitSys::IMPERIAL;
  const std::vector<std::string> lisStms =
      own ? get_lisStms(own, imp) : std::vector<std::string>();
  if (own) doc->clear();

  SavedUnits saved(*this);
  Out o(doc);
  exp_hdrDoc(doc, FT_ULK, own != nullptr, "//");
  chk_cmdNames(*this);
  put_model(*this, o);
  saved.restore(*this);
  for (const std::string& stm : lisStms) o.put(stm.c_str());

  // The input document stays modified and is saved with the other documents; its text
  // windows, where a frame shows them, repaint from the document.
  if (own) return 1;
  int ok = doc->save(nullptr);
  doc->set_modified(0);  // a failed save is reported once, not again by the destructor
  del_txtDoc(doc);
  return ok;
}
