// The STAAD writer: joints, members, member properties, supports, releases, materials with
// their yield stress, member angles and the loadings of a model as a "*.std" input file, in the
// layout the STAAD reader reads back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "formats/loadNoise.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fileReg.h"
#include "foundation/fmtC.h"
#include "foundation/myString.h"
#include "foundation/strFun.h"
#include "model/Model.h"

namespace {

constexpr const char* EOL = "\r\n";
constexpr int RUN_WIDTH = 60;  // a run's line is continued once it grows beyond this
constexpr int LINE_MAX = myString::MAXLEN;  // the longest line the reader takes
constexpr int FIX_PINNED = 7;
constexpr int FIX_FIXED = 63;
constexpr long double CM = 100.0L;  // property values are written under UNIT CM

// Material of a model without one.
constexpr long double DEF_E = 2.05e11L, DEF_NU = 0.3L, DEF_DENS = 7850.0L, DEF_ALPHA = 6.5e-6L,
                      DEF_DAMP = 0.03L;

// How a section is written, or why it cannot be.
enum SecForm { SF_NONE, SF_PIPE, SF_TUBE, SF_LIBRARY, SF_PRISM };

// The joints' own names when every one is a positive integer and no two have the same value
// ("7" and "007" would read back as one joint); else they are written by index.
int joi_byName(Model* m) {
  dynList<jointStruct>& L = *m->get_joiLst();
  std::vector<long long> v;
  v.reserve(static_cast<size_t>(L.get_n()));
  for (int i = 1; i <= L.get_n(); ++i) {
    const char* s = L.get_name(i);
    long long x = 0;
    int n = 0;
    for (; s[n] >= '0' && s[n] <= '9' && n < 10; ++n) x = x * 10 + (s[n] - '0');
    if (!n || s[n] || x < 1 || x > INT32_MAX) return 0;
    v.push_back(x);
  }
  std::sort(v.begin(), v.end());
  return std::adjacent_find(v.begin(), v.end()) == v.end();
}

// What a STAAD file of this writer cannot carry, each named once per export.
enum Lost { LOST_UMOM = 1, LOST_OFFSET = 2, LOST_BUCKLING = 4, LOST_SHAPE = 8 };

struct Writer {
  Model* m;
  FILE* fp;
  int byName;
  std::vector<int> form;  // per section, its SecForm (index 0 unused)
  int lost = 0;           // Lost bits met

  void joi(char* buf, size_t n, int i, int width) {
    if (byName)
      std::snprintf(buf, n, "%*s", width, m->get_joiNme(i));
    else
      std::snprintf(buf, n, "%*d", width, i);
  }
};

int near(long double a, long double b) { return std::fabs(a - b) <= 1e-9L * std::fabs(b); }

// v in at least width characters: three decimals when they hold it exactly, else the decimals
// it needs (a 1.2345 m coordinate is not 1.234), up to ten significant digits.
const char* num(char* buf, size_t n, long double v, int width) {
  const long double tol = 1e-12L * std::fmax(1.0L, std::fabs(v));
  long double scale = 1000.0L;
  for (int d = 3; d <= 9; ++d, scale *= 10.0L) {
    const long double r = std::round(v * scale) / scale;
    if (std::fabs(v - r) > tol) continue;
    snprintfC(buf, n, "%*.*f", width, d, static_cast<double>(r == 0.0L ? 0.0L : r));
    return buf;
  }
  snprintfC(buf, n, "%*.10g", width, static_cast<double>(v));
  return buf;
}

// The depth (along z) and width (along y) of a section's shape; 0 where it has none.
void own_dims(const secProStruct& s, long double& d, long double& b) {
  d = b = 0;
  switch (s._type) {
    case SEC_ANGLE:
      d = s._angBlk._d, b = s._angBlk._b;
      break;
    case SEC_BOX:
      d = s._boxBlk._d, b = s._boxBlk._b;
      break;
    case SEC_CHANNEL:
      d = s._chnBlk._d, b = s._chnBlk._b;
      break;
    case SEC_TEE:
      d = s._teeBlk._d, b = s._teeBlk._b;
      break;
    case SEC_WFLANGE:
    case SEC_PGDWEB:
      d = s._wflBlk._d, b = std::fmax(s._wflBlk._bf, s._wflBlk._bf2);
      break;
    case SEC_PRISMATIC:
      d = s._priPar[PP_HZ], b = s._priPar[PP_BY];
      break;
    default:
      break;
  }
}

// Twice the extreme-fibre distance of modulus S of second moment I: the depth with which the
// reader's I / (depth / 2) gives S back. The shape's own dimension where it is that (every
// symmetric section); an unsymmetric one (tee, channel, angle) gets the larger. 0 without S.
long double fibre_depth(long double I, long double S, long double own) {
  if (!(I > 0.0L) || !(S > 0.0L)) return 0.0L;
  const long double d = 2.0L * I / S;
  return own > 0.0L && near(d, own) ? own : d;
}

SecForm form_of(Model* m, const secProStruct& s) {
  switch (s._type) {
    case SEC_PIPE:
      return SF_PIPE;
    case SEC_BOX: {
      // TUBE states one wall and reads back with that as corner radius: another box goes by
      // its properties, so that none of them changes on the way.
      const secBox& b = s._boxBlk;
      const long double t = b._tw;
      if (near(b._tf, t) && near(b._r, t)) return SF_TUBE;
      return s._priPar[PP_AX] > 0.0L ? SF_PRISM : SF_NONE;
    }
    case SEC_WFLANGE:
      if (stdSec.get_n() < 1) m->get_stdSecPro(nullptr);
      if (stdSec.find(s._name)) return SF_LIBRARY;
      return SF_PRISM;
    case SEC_PLATE:
    case SEC_CONE:
    case SEC_TAPER:
      return SF_NONE;
    default:
      // Every other shape goes by its computed properties.
      return s._priPar[PP_AX] > 0.0L ? SF_PRISM : SF_NONE;
  }
}

// A member goes out with two joints and a section the file can name.
int writable(const Writer& w, int i) {
  memberStruct* r = w.m->get_memPtr(i);
  if (r->_nJoi != 2) return 0;
  if (r->_iSecPro < 1 || r->_iSecPro >= static_cast<int>(w.form.size())) return 0;
  return w.form[static_cast<size_t>(r->_iSecPro)] != SF_NONE;
}

// The shape that ends a property run, without its line end.
std::string shape_text(const secProStruct& s, SecForm f) {
  const long double* P = s._priPar;
  char buf[LINE_LEN];
  buf[0] = 0;
  switch (f) {
    case SF_PIPE: {
      long double od = s._pipBlk._od, id = od - 2.0L * s._pipBlk._wt;
      snprintfC(buf, sizeof buf, "TABLE ST PIPE OD %5.2f ID %5.2f", static_cast<double>(od * CM),
                static_cast<double>(id * CM));
      break;
    }
    case SF_TUBE: {
      const secBox& b = s._boxBlk;
      snprintfC(buf, sizeof buf, "TABLE ST TUBE DT %5.3f WT %4.3f TH %4.3f",
                static_cast<double>(b._d * CM), static_cast<double>(b._b * CM),
                static_cast<double>(b._tw * CM));
      break;
    }
    case SF_LIBRARY:
      std::snprintf(buf, sizeof buf, "TABLE ST %s", s._name);
      break;
    case SF_PRISM: {
      // Values with the digits they need: a small section's moments are no 0.000.
      const long double c2 = CM * CM, c4 = c2 * c2;
      struct Item {
        const char* word;
        long double v;
      } const items[] = {{"AX", P[PP_AX] * c2}, {"AY", P[PP_AY] * c2}, {"AZ", P[PP_AZ] * c2},
                         {"IX", P[PP_IX] * c4}, {"IY", P[PP_IY] * c4}, {"IZ", P[PP_IZ] * c4}};
      std::string t = "PRISMATIC";
      char v[40], w[40];
      for (const Item& it : items)
        t += std::string(" ") + it.word + " " + num(v, sizeof v, it.v, 5);
      // Depth and width carry the section moduli; a section without them has none to carry (YD
      // alone would read back as a round bar).
      long double d = 0, b = 0;
      own_dims(s, d, b);
      const long double zd = fibre_depth(P[PP_IY], P[PP_SY], d);
      const long double yd = fibre_depth(P[PP_IZ], P[PP_SZ], b);
      if (yd > 0.0L && zd > 0.0L)
        t += std::string(" YD ") + num(v, sizeof v, yd * CM, 5) + " ZD " +
             num(w, sizeof w, zd * CM, 5);
      return t;
    }
    case SF_NONE:
      break;
  }
  return buf;
}

// Writes items as runs of lines: three blanks, the items each followed by a blank, " -" and a
// new line once a line grows beyond RUN_WIDTH characters; last() ends the run with its words.
// The last item waits for them: a line that they would make too long for the reader goes on
// with that item, as the reader takes a continuation line only when it begins with one.
struct Run {
  explicit Run(FILE* f) : fp(f) {}
  FILE* fp;
  int len = 0;
  std::string held;  // the item added last, not yet written

  void add(const char* item) {
    if (!held.empty()) put(held);
    held = item;
  }
  void last(const std::string& words) {
    if (len > 0 && len + static_cast<int>(held.size() + 1 + words.size()) > LINE_MAX) cont();
    put(held);
    std::fprintf(fp, "%s%s", words.c_str(), EOL);
    len = 0;
    held.clear();
  }

 private:
  void put(const std::string& item) {
    if (len == 0) {
      std::fputs("   ", fp);
      len = 3;
    } else if (len > RUN_WIDTH) {
      cont();
    }
    len += std::fprintf(fp, "%s ", item.c_str());
  }
  void cont() {
    std::fprintf(fp, " -%s   ", EOL);
    len = 3;
  }
};

void put_joints(Writer& w) {
  const int n = w.m->get_joiLst()->get_n();
  for (int i = 1; i <= n; ++i) {
    point p;
    w.m->get_joiPnt(i, p);
    char id[NAME_LEN + 8];
    w.joi(id, sizeof id, i, 4);
    char x[40], y[40], z[40];
    std::fprintf(w.fp, "%s %s %s %s; ", id, num(x, sizeof x, p.x, 6), num(y, sizeof y, p.y, 6),
                 num(z, sizeof z, p.z, 6));
    if (i % 2 == 0) std::fputs(EOL, w.fp);
  }
  std::fputs(EOL, w.fp);
}

void put_members(Writer& w) {
  const int n = w.m->get_memLst()->get_n();
  int nOut = 0, nLeft = 0;
  for (int i = 1; i <= n; ++i) {
    if (!writable(w, i)) {
      ++nLeft;
      continue;
    }
    memberStruct* r = w.m->get_memPtr(i);
    std::fprintf(w.fp, "%4d ", i);
    for (int k = 0; k < 2; ++k) {
      char id[NAME_LEN + 8];
      w.joi(id, sizeof id, r->_iJoi[k], 4);
      std::fprintf(w.fp, "%s ", id);
    }
    std::fputs("; ", w.fp);
    if (++nOut % 3 == 0) std::fputs(EOL, w.fp);
  }
  std::fputs(EOL, w.fp);
  if (nLeft) {
    Msg.warnf("export_STAAD(): %d member(s) without 2 joints or a section it can write left out",
              nLeft);
  }
}

void put_properties(Writer& w) {
  const int n = w.m->get_memLst()->get_n();
  Run run{w.fp};
  int cur = 0;
  for (int i = 1; i <= n + 1; ++i) {
    int sec = i <= n && writable(w, i) ? w.m->get_memPtr(i)->_iSecPro : 0;
    if (i <= n && !sec) continue;
    if (cur && sec != cur) {
      const secProStruct* s = w.m->get_secProPtr(cur);
      run.last(shape_text(*s, static_cast<SecForm>(w.form[static_cast<size_t>(cur)])));
    }
    if (i > n) break;
    cur = sec;
    char id[16];
    std::snprintf(id, sizeof id, "%d", i);
    run.add(id);
  }
}

void put_supports(Writer& w) {
  const int n = w.m->get_joiLst()->get_n();
  Run run{w.fp};
  int cur = 0;
  for (int i = 1; i <= n + 1; ++i) {
    int fix = i <= n ? w.m->get_joiLst()->get_rec(i)->_fix : 0;
    if (i <= n && !fix) continue;
    if (cur && fix != cur) {
      char txt[LINE_LEN];
      run.last(Model::str_fixSTAAD(cur, txt));
    }
    if (i > n) break;
    cur = fix;
    char id[NAME_LEN + 8];
    w.joi(id, sizeof id, i, 1);
    run.add(id);
  }
}

// Statements "head list" over the members in ids; a statement whose line grows beyond
// RUN_WIDTH ends and the next one repeats the head, so no statement needs continuing.
void put_stms(FILE* fp, const char* head, const std::vector<int>& ids) {
  int len = 0;
  for (int id : ids) {
    if (len > RUN_WIDTH) {
      std::fputs(EOL, fp);
      len = 0;
    }
    if (!len) len = std::fprintf(fp, "   %s", head);
    len += std::fprintf(fp, " %d", id);
  }
  if (len) std::fputs(EOL, fp);
}

// Released ends, one line per end: the member list, START or END and the released
// directions, runs of consecutive members with the same release as with the properties.
void put_releases(Writer& w) {
  const int n = w.m->get_memLst()->get_n();
  int any = 0;
  for (int i = 1; i <= n; ++i) {
    const memberStruct* r = w.m->get_memPtr(i);
    any |= writable(w, i) && (r->_relA || r->_relB);
  }
  if (!any) return;
  std::fprintf(w.fp, "MEMBER RELEASES%s", EOL);
  static const char* const lab[6] = {" FX", " FY", " FZ", " MX", " MY", " MZ"};
  for (int end = 0; end < 2; ++end) {
    Run run{w.fp};
    int cur = 0;
    for (int i = 1; i <= n + 1; ++i) {
      int rel = 0;
      if (i <= n && writable(w, i)) {
        const memberStruct* r = w.m->get_memPtr(i);
        rel = end ? r->_relB : r->_relA;
      }
      if (cur && rel != cur) {
        std::string words = end ? "END" : "START";
        for (int b = 0; b < 6; ++b)
          if (cur & (1 << b)) words += lab[b];
        run.last(words);
      }
      cur = rel;
      if (i > n || !rel) continue;
      char id[16];
      std::snprintf(id, sizeof id, "%d", i);
      run.add(id);
    }
  }
}

// Member angles in degrees, one BETA list per angle.
void put_betas(Writer& w, int nMem) {
  std::vector<std::pair<long double, std::vector<int>>> groups;
  for (int i = 1; i <= nMem; ++i) {
    if (!writable(w, i)) continue;
    const long double a = w.m->get_memPtr(i)->_ang;
    if (std::fabs(a) <= 1e-12L) continue;
    auto g =
        std::find_if(groups.begin(), groups.end(), [a](const auto& x) { return x.first == a; });
    if (g == groups.end()) g = groups.insert(groups.end(), {a, {}});
    g->second.push_back(i);
  }
  for (const auto& g : groups) {
    char head[64];
    snprintfC(head, sizeof head, "BETA %.9g MEMB", static_cast<double>(g.first * RAD2DEG));
    put_stms(w.fp, head, g.second);
  }
}

// Member values STAAD reads elsewhere or not at all: named, not written.
void chk_lost(Writer& w) {
  for (int i = 1; i <= w.m->get_memLst()->get_n(); ++i) {
    if (!writable(w, i)) continue;
    const memberStruct* r = w.m->get_memPtr(i);
    if (r->_ofsFlg) w.lost |= LOST_OFFSET;
    const secProStruct* s = w.m->get_secProPtr(r->_iSecPro);
    if (w.form[static_cast<size_t>(r->_iSecPro)] == SF_PRISM && s->_type != SEC_PRISMATIC)
      w.lost |= LOST_SHAPE;
    // What the input gave, not the lengths a code check leaves in _Ly and _Lz.
    if (r->_Ky != 1.0L || r->_Kz != 1.0L || r->_LyInp != 0.0L || r->_LzInp != 0.0L ||
        r->_Lun != 0.0L)
      w.lost |= LOST_BUCKLING;
  }
}

void rep_lost(const Writer& w) {
  if (w.lost & LOST_OFFSET) Msg.warn("export_STAAD(): member offsets not written");
  if (w.lost & LOST_BUCKLING)
    Msg.warn("export_STAAD(): buckling lengths and factors (Ky, Kz, Ly, Lz, Lun) not written");
  if (w.lost & LOST_SHAPE)
    Msg.warn(
        "export_STAAD(): other shapes as PRISMATIC (YD, ZD from the section moduli): shapes and "
        "torsion moduli not written");
  if (w.lost & LOST_UMOM)
    Msg.warn("export_STAAD(): varying distributed moments written as their mean");
}

// The writable members of material iMat.
std::vector<int> mem_ofMat(Writer& w, int iMat) {
  std::vector<int> ids;
  for (int i = 1; i <= w.m->get_memLst()->get_n(); ++i)
    if (writable(w, i) && w.m->get_memPtr(i)->_iMat == iMat) ids.push_back(i);
  return ids;
}

// The material a model without one is written with.
void put_defMaterial(Writer& w) {
  Msg.warn("export_STAAD(): default material used");
  std::fprintf(w.fp, "UNIT METER NEWTON%sDEFINE MATERIAL START%s   ISOTROPIC STEEL%s", EOL, EOL,
               EOL);
  fprintfC(w.fp, "   E %.9g%s   POISSON %.9g%s   DENSITY %.9g%s   ALPHA %.9g%s   DAMP %.9g%s",
           static_cast<double>(DEF_E), EOL, static_cast<double>(DEF_NU), EOL,
           static_cast<double>(DEF_DENS * GRAVITY), EOL, static_cast<double>(DEF_ALPHA), EOL,
           static_cast<double>(DEF_DAMP), EOL);
  std::fprintf(w.fp, "END DEFINE MATERIAL%sCONSTANTS%s   MATERIAL STEEL ALL%s", EOL, EOL, EOL);
  put_betas(w, w.m->get_memLst()->get_n());
  std::fprintf(w.fp, "UNIT METER KN%s", EOL);
}

// Every material with its values, each member's material and angle, then the yield stresses:
// the reader makes a material of its own for each FYLD, with the values of the member's.
void put_materials(Writer& w) {
  dynList<materialStruct>& L = *w.m->get_matLst();
  const int nMem = w.m->get_memLst()->get_n();
  if (L.get_n() < 1) {
    put_defMaterial(w);
    return;
  }
  std::fprintf(w.fp, "UNIT METER NEWTON%sDEFINE MATERIAL START%s", EOL, EOL);
  int gLost = 0;
  for (int k = 1; k <= L.get_n(); ++k) {
    const materialStruct* r = L.get_rec(k);
    std::fprintf(w.fp, "   ISOTROPIC %s%s", r->_name, EOL);
    // Values the model does not know are left to STAAD's defaults.
    struct Item {
      const char* word;
      long double v;
    } const items[] = {{"E", r->_E},
                       {"POISSON", r->_nu},
                       {"DENSITY", r->_density == UNDEF_REAL ? UNDEF_REAL : r->_density * GRAVITY},
                       {"ALPHA", r->_more[0]},
                       {"DAMP", r->_more[1]}};
    for (const Item& it : items) {
      if (it.v == UNDEF_REAL) continue;
      fprintfC(w.fp, "   %s %.9g%s", it.word, static_cast<double>(it.v), EOL);
    }
    // The reader takes G from E and poisson.
    const long double G = 0.5L * r->_E / (1.0L + r->_nu);
    if (r->_G > 0.0L && std::fabs(r->_G - G) > 1e-6L * r->_G) gLost = 1;
    // The reader keeps its own S235 (the default material) for one of that name.
    if (!std::strcmp(r->_name, "S235") &&
        (!near(r->_E, 2.1e11L) || !near(r->_nu, 0.3L) || !near(r->_density, 7850.0L)))
      Msg.warn("export_STAAD(): material {S235} reads back as the default S235");
  }
  std::fprintf(w.fp, "END DEFINE MATERIAL%sCONSTANTS%s", EOL, EOL);
  if (gLost) Msg.warn("export_STAAD(): shear modulus G not written, read back from E and poisson");
  for (int k = 1; k <= L.get_n(); ++k) {
    char head[NAME_LEN + 24];
    std::snprintf(head, sizeof head, "MATERIAL %s MEMB", L.get_name(k));
    put_stms(w.fp, head, mem_ofMat(w, k));
  }
  put_betas(w, nMem);
  // Yield stresses in N/m2 under UNIT METER NEWTON; the UNIT line after them ends the last
  // statement's list.
  for (int k = 1; k <= L.get_n(); ++k) {
    const long double fy = L.get_rec(k)->_Fy;
    if (!(fy > 0.0L)) continue;
    char head[64];
    snprintfC(head, sizeof head, "FYLD %.9g MEMB", static_cast<double>(fy));
    put_stms(w.fp, head, mem_ofMat(w, k));
  }
  std::fprintf(w.fp, "UNIT METER KN%s", EOL);
}

void put_joiLoads(Writer& w, loadingStruct* l) {
  dynList<joiLoaStruct>& J = l->_joiLoaLst;
  if (J.get_n() < 1) return;
  static const char* const lab[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
  std::fprintf(w.fp, "   JOINT LOAD%s", EOL);
  for (int k = 1; k <= J.get_n(); ++k) {
    joiLoaStruct r = *J.get_rec(k);
    clean_load(r);
    int any = 0;
    for (int c = 0; c < 6; ++c) any |= r._F[c] != 0.0L;
    if (!any) continue;
    char id[NAME_LEN + 8];
    w.joi(id, sizeof id, r._iJoi, 3);
    std::fprintf(w.fp, "  %s ", id);
    for (int c = 0; c < 6; ++c) {
      if (r._F[c] == 0.0L) continue;
      char v[40];
      std::fprintf(w.fp, "%s %s ", lab[c], num(v, sizeof v, r._F[c] * 0.001L, 6));
    }
    std::fputs(EOL, w.fp);
  }
}

// Member loads go out in global directions (GX, GY, GZ), so that they mean the same whatever
// axes STAAD gives a member: forces in kN, distributed forces in kN/m, positions in m.
void put_memLoads(Writer& w, loadingStruct* l) {
  dynList<memLoaStruct>& M = l->_memLoaLst;
  if (M.get_n() < 1) return;
  static const char* const ax[3] = {"GX", "GY", "GZ"};
  std::fprintf(w.fp, "   MEMBER LOAD%s", EOL);
  for (int k = 1; k <= M.get_n(); ++k) {
    memLoaStruct r = *M.get_rec(k);
    const int iMem = r._iMem;
    if (iMem < 1 || iMem > w.m->get_memLst()->get_n() || !writable(w, iMem)) continue;
    if (r._axe == MLA_LOCAL) {
      const memberStruct* m = w.m->get_memPtr(iMem);
      for (long double* v : {r._conF, r._conM, r._disFA, r._disFB, r._disMA, r._disMB}) {
        long double g[3];
        m->loc2glb(v, g);
        for (int c = 0; c < 3; ++c) v[c] = g[c];
      }
    }
    clean_load(r);
    char x0[40], x1[40];
    num(x0, sizeof x0, r._x0, 1);
    num(x1, sizeof x1, r._x0 + r._dx, 1);
    for (int c = 0; c < 3; ++c) {
      char a[40], b[40];
      const long double f = 0.001L;
      if (r._conF[c] != 0.0L)
        std::fprintf(w.fp, "  %3d CON %s %s %s%s", iMem, ax[c], num(a, sizeof a, r._conF[c] * f, 6),
                     x0, EOL);
      if (r._conM[c] != 0.0L)
        std::fprintf(w.fp, "  %3d CMOM %s %s %s%s", iMem, ax[c],
                     num(a, sizeof a, r._conM[c] * f, 6), x0, EOL);
      const long double fa = r._disFA[c], fb = r._disFB[c];
      if (fa != 0.0L || fb != 0.0L) {
        if (fa == fb)
          std::fprintf(w.fp, "  %3d UNI %s %s %s %s%s", iMem, ax[c], num(a, sizeof a, fa * f, 6),
                       x0, x1, EOL);
        else
          std::fprintf(w.fp, "  %3d TRAP %s %s %s %s %s%s", iMem, ax[c],
                       num(a, sizeof a, fa * f, 6), num(b, sizeof b, fb * f, 6), x0, x1, EOL);
      }
      const long double ma = r._disMA[c], mb = r._disMB[c];
      if (ma != 0.0L || mb != 0.0L) {
        // UMOM states one value: a varying moment goes as its mean, the same total.
        if (ma != mb) w.lost |= LOST_UMOM;
        std::fprintf(w.fp, "  %3d UMOM %s %s %s %s%s", iMem, ax[c],
                     num(a, sizeof a, 0.5L * (ma + mb) * f, 6), x0, x1, EOL);
      }
    }
  }
}

}  // namespace

char* Model::str_fixSTAAD(int mask, char* txt) {
  if (!txt) return txt;
  if (mask == FIX_FIXED) {
    mystrcpy(txt, "FIXED", LINE_LEN);
  } else if (mask == FIX_PINNED) {
    mystrcpy(txt, "PINNED", LINE_LEN);
  } else {
    // FIXED BUT names the directions that are free.
    static const char* const lab[6] = {" Fx", " Fy", " Fz", " Mx", " My", " Mz"};
    mystrcpy(txt, "FIXED BUT", LINE_LEN);
    for (int b = 0; b < 6; ++b)
      if (!(mask & (1 << b))) mystrcat(txt, lab[b], LINE_LEN, 0);
  }
  return txt;
}

int Model::export_STAAD(const char* name) {
  Msg.info("Export to STAAD");
  FILE* fp = fOpen(name, FM_BACKUP, 1);
  if (!fp) return 0;
  Writer w{this, fp, joi_byName(this), {}};
  if (!w.byName) Msg.warn("replacing joint and member names by indices");
  w.form.assign(static_cast<size_t>(_secProLst.get_n()) + 1, SF_NONE);
  for (int k = 1; k <= _secProLst.get_n(); ++k) {
    const secProStruct* s = _secProLst.get_rec(k);
    SecForm f = form_of(this, *s);
    w.form[static_cast<size_t>(k)] = f;
    if (f != SF_NONE) continue;
    Msg.warnf("Unknown section type 5{%s}", s->_sType);
  }

  std::fprintf(fp, "STAAD SPACE%sSTART JOB INFORMATION%s", EOL, EOL);
  exp_hdrFile(nullptr, FT_STAAD, name, "*", "*");
  int wid = 77 - 1 - strLen(name);
  // A path too long for the line keeps its end, the file's own name.
  const int room = LINE_MAX - 7, cut = strLen(name) - room;
  std::fprintf(fp, "%s%s* %*s %s%s%s", linBuf, EOL, wid < 4 ? 4 : wid, "file", cut > 0 ? "..." : "",
               cut > 0 ? name + cut + 3 : name, EOL);
  std::fprintf(fp, "END JOB INFORMATION%sUNIT METER KN%sJOINT COORDINATES%s", EOL, EOL, EOL);
  put_joints(w);
  std::fprintf(fp, "MEMBER INCIDENCES%s", EOL);
  put_members(w);
  std::fprintf(fp, "UNIT CM%sMEMBER PROPERTY EUROPEAN%s", EOL, EOL);
  put_properties(w);
  std::fputs(EOL, fp);
  std::fprintf(fp, "SUPPORTS%s", EOL);
  put_supports(w);
  put_releases(w);
  put_materials(w);
  chk_lost(w);
  for (int k = 1; k <= _loaLst.get_n(); ++k) {
    loadingStruct* l = _loaLst.get_rec(k);
    std::fprintf(fp, "%sLOADING %d %s%s", EOL, k, l->_title, EOL);
    put_joiLoads(w, l);
    put_memLoads(w, l);
  }
  rep_lost(w);
  std::fprintf(fp, "PERFORM ANALYSIS%sPRInt JOInt DISplacements%sFINISH%s", EOL, EOL, EOL);
  int ok = fFlushOk(fp);
  fp = fClose(fp);
  return ok;
}
