// The STAAD writer: joints, members, member properties, supports, one material and the
// loadings of a model as a "*.std" input file, in the layout the STAAD reader reads back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fileReg.h"
#include "foundation/fmtC.h"
#include "foundation/strFun.h"
#include "model/Model.h"

namespace {

constexpr const char* EOL = "\r\n";
constexpr int RUN_WIDTH = 60;  // a run's line is continued once it grows beyond this
constexpr int FILE_MODE_BACKUP = 5;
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

struct Writer {
  Model* m;
  FILE* fp;
  int byName;
  std::vector<int> form;  // per section, its SecForm (index 0 unused)

  void joi(char* buf, size_t n, int i, int width) {
    if (byName)
      std::snprintf(buf, n, "%*s", width, m->get_joiNme(i));
    else
      std::snprintf(buf, n, "%*d", width, i);
  }
};

int near(long double a, long double b) { return std::fabs(a - b) <= 1e-9L * std::fabs(b); }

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

// The shape that ends a property run.
void put_shape(FILE* fp, const secProStruct& s, SecForm f) {
  const long double* P = s._priPar;
  switch (f) {
    case SF_PIPE: {
      long double od = s._pipBlk._od, id = od - 2.0L * s._pipBlk._wt;
      fprintfC(fp, "TABLE ST PIPE OD %5.2f ID %5.2f%s", static_cast<double>(od * CM),
               static_cast<double>(id * CM), EOL);
      return;
    }
    case SF_TUBE: {
      const secBox& b = s._boxBlk;
      fprintfC(fp, "TABLE ST TUBE DT %5.3f WT %4.3f TH %4.3f%s", static_cast<double>(b._d * CM),
               static_cast<double>(b._b * CM), static_cast<double>(b._tw * CM), EOL);
      return;
    }
    case SF_LIBRARY:
      std::fprintf(fp, "TABLE ST %s%s", s._name, EOL);
      return;
    case SF_PRISM: {
      const long double c2 = CM * CM, c4 = c2 * c2;
      fprintfC(fp, "PRISMATIC AX %5.3f AY %5.3f AZ %5.3f IX %5.4f IY %5.3f IZ %5.3f",
               static_cast<double>(P[PP_AX] * c2), static_cast<double>(P[PP_AY] * c2),
               static_cast<double>(P[PP_AZ] * c2), static_cast<double>(P[PP_IX] * c4),
               static_cast<double>(P[PP_IY] * c4), static_cast<double>(P[PP_IZ] * c4));
      // A depth of 0 would not read back; the areas and moments stand without it.
      if (P[PP_BY] > 0.0L && P[PP_HZ] > 0.0L)
        fprintfC(fp, " YD %5.3f ZD %5.3f", static_cast<double>(P[PP_BY] * CM),
                 static_cast<double>(P[PP_HZ] * CM));
      std::fputs(EOL, fp);
      return;
    }
    case SF_NONE:
      return;
  }
}

// Writes items as runs of lines: three blanks, the items each followed by a blank, " -" and a
// new line once a line grows beyond RUN_WIDTH characters.
struct Run {
  FILE* fp;
  int len = 0;
  void add(const char* item) {
    if (len == 0) {
      std::fputs("   ", fp);
      len = 3;
    } else if (len > RUN_WIDTH) {
      std::fprintf(fp, " -%s   ", EOL);
      len = 3;
    }
    len += std::fprintf(fp, "%s ", item);
  }
  void end() { len = 0; }
};

void put_joints(Writer& w) {
  const int n = w.m->get_joiLst()->get_n();
  for (int i = 1; i <= n; ++i) {
    point p;
    w.m->get_joiPnt(i, p);
    char id[NAME_LEN + 8];
    w.joi(id, sizeof id, i, 4);
    std::fprintf(w.fp, "%s %6.3f %6.3f %6.3f; ", id, static_cast<double>(p.x),
                 static_cast<double>(p.y), static_cast<double>(p.z));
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
    std::snprintf(
        msgBuf, MSGBUF_LEN,
        "export_STAAD(): %d member(s) without 2 joints or a section it can write left out", nLeft);
    Msg.warn();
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
      put_shape(w.fp, *s, static_cast<SecForm>(w.form[static_cast<size_t>(cur)]));
      run.end();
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
      std::fprintf(w.fp, "%s%s", Model::str_fixSTAAD(cur, txt), EOL);
      run.end();
    }
    if (i > n) break;
    cur = fix;
    char id[NAME_LEN + 8];
    w.joi(id, sizeof id, i, 1);
    run.add(id);
  }
}

void put_material(Writer& w) {
  dynList<materialStruct>& L = *w.m->get_matLst();
  long double E = DEF_E, nu = DEF_NU, dens = DEF_DENS, alpha = DEF_ALPHA, damp = DEF_DAMP;
  if (L.get_n() < 1) {
    Msg.warn("export_STAAD(): default material used");
  } else {
    if (L.get_n() > 1) Msg.warn("export_STAAD(): only first material used");
    const materialStruct* r = L.get_rec(1);
    E = r->_E, nu = r->_nu, dens = r->_density, alpha = r->_more[0], damp = r->_more[1];
  }
  std::fprintf(w.fp, "UNIT METER NEWTON%sDEFINE MATERIAL START%s   ISOTROPIC STEEL%s", EOL, EOL,
               EOL);
  // Values the model does not know are left to STAAD's defaults.
  struct Item {
    const char* word;
    long double v;
  } const items[] = {{"E", E},
                     {"POISSON", nu},
                     {"DENSITY", dens == UNDEF_REAL ? UNDEF_REAL : dens * GRAVITY},
                     {"ALPHA", alpha},
                     {"DAMP", damp}};
  for (const Item& it : items) {
    if (it.v == UNDEF_REAL) continue;
    fprintfC(w.fp, "   %s %.6g%s", it.word, static_cast<double>(it.v), EOL);
  }
  std::fprintf(w.fp, "END DEFINE MATERIAL%sCONSTANTS%s   MATERIAL STEEL ALL%sUNIT METER KN%s", EOL,
               EOL, EOL, EOL);
}

void put_joiLoads(Writer& w, loadingStruct* l) {
  dynList<joiLoaStruct>& J = l->_joiLoaLst;
  if (J.get_n() < 1) return;
  static const char* const lab[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
  std::fprintf(w.fp, "   JOINT LOAD%s", EOL);
  for (int k = 1; k <= J.get_n(); ++k) {
    const joiLoaStruct* r = J.get_rec(k);
    int any = 0;
    for (int c = 0; c < 6; ++c) any |= r->_F[c] != 0.0L;
    if (!any) continue;
    char id[NAME_LEN + 8];
    w.joi(id, sizeof id, r->_iJoi, 3);
    std::fprintf(w.fp, "  %s ", id);
    for (int c = 0; c < 6; ++c)
      if (r->_F[c] != 0.0L)
        fprintfC(w.fp, "%s %6.3f ", lab[c], static_cast<double>(r->_F[c] * 0.001L));
    std::fputs(EOL, w.fp);
  }
}

// Member loads are kept in member axes: they go out along the local axes, forces in kN,
// distributed forces in kN/m, positions in m.
void put_memLoads(Writer& w, loadingStruct* l) {
  dynList<memLoaStruct>& M = l->_memLoaLst;
  if (M.get_n() < 1) return;
  static const char ax[3] = {'X', 'Y', 'Z'};
  std::fprintf(w.fp, "   MEMBER LOAD%s", EOL);
  for (int k = 1; k <= M.get_n(); ++k) {
    const memLoaStruct* r = M.get_rec(k);
    const int iMem = r->_iMem;
    if (iMem < 1 || iMem > w.m->get_memLst()->get_n() || !writable(w, iMem)) continue;
    const double x0 = static_cast<double>(r->_x0), x1 = static_cast<double>(r->_x0 + r->_dx);
    for (int c = 0; c < 3; ++c) {
      const double F = static_cast<double>(r->_conF[c] * 0.001L);
      const double Mo = static_cast<double>(r->_conM[c] * 0.001L);
      const double fa = static_cast<double>(r->_disFA[c] * 0.001L);
      const double fb = static_cast<double>(r->_disFB[c] * 0.001L);
      const double ma = static_cast<double>(r->_disMA[c] * 0.001L);
      if (F != 0.0) fprintfC(w.fp, "  %3d CON %c %6.3f %3.3f%s", iMem, ax[c], F, x0, EOL);
      if (Mo != 0.0) fprintfC(w.fp, "  %3d CMOM %c %6.3f %3.3f%s", iMem, ax[c], Mo, x0, EOL);
      if (fa != 0.0 || fb != 0.0) {
        if (fa == fb)
          fprintfC(w.fp, "  %3d UNI %c %6.3f %3.3f %3.3f%s", iMem, ax[c], fa, x0, x1, EOL);
        else
          fprintfC(w.fp, "  %3d TRAP %c %6.3f %6.3f %3.3f %3.3f%s", iMem, ax[c], fa, fb, x0, x1,
                   EOL);
      }
      if (ma != 0.0)
        fprintfC(w.fp, "  %3d UMOM %c %6.3f %3.3f %3.3f%s", iMem, ax[c], ma, x0, x1, EOL);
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
  FILE* fp = fOpen(name, FILE_MODE_BACKUP, 1);
  if (!fp) return 0;
  Writer w{this, fp, joi_byName(this), {}};
  if (!w.byName) Msg.warn("replacing joint and member names by indices");
  w.form.assign(static_cast<size_t>(_secProLst.get_n()) + 1, SF_NONE);
  for (int k = 1; k <= _secProLst.get_n(); ++k) {
    const secProStruct* s = _secProLst.get_rec(k);
    SecForm f = form_of(this, *s);
    w.form[static_cast<size_t>(k)] = f;
    if (f != SF_NONE) continue;
    std::snprintf(msgBuf, MSGBUF_LEN, "Unknown section type 5{%s}", s->_sType);
    Msg.warn();
  }

  std::fprintf(fp, "STAAD SPACE%sSTART JOB INFORMATION%s", EOL, EOL);
  exp_hdrFile(nullptr, FT_STAAD, name, "*", "*");
  int wid = 77 - 1 - strLen(name);
  std::fprintf(fp, "%s%s* %*s %s%s", linBuf, EOL, wid < 4 ? 4 : wid, "file", name, EOL);
  std::fprintf(fp, "END JOB INFORMATION%sUNIT METER KN%sJOINT COORDINATES%s", EOL, EOL, EOL);
  put_joints(w);
  std::fprintf(fp, "MEMBER INCIDENCES%s", EOL);
  put_members(w);
  std::fprintf(fp, "UNIT CM%sMEMBER PROPERTY EUROPEAN%s", EOL, EOL);
  put_properties(w);
  std::fputs(EOL, fp);
  std::fprintf(fp, "SUPPORTS%s", EOL);
  put_supports(w);
  put_material(w);
  for (int k = 1; k <= _loaLst.get_n(); ++k) {
    loadingStruct* l = _loaLst.get_rec(k);
    std::fprintf(fp, "%sLOADING %d %s%s", EOL, k, l->_title, EOL);
    put_joiLoads(w, l);
    put_memLoads(w, l);
  }
  std::fprintf(fp, "PERFORM ANALYSIS%sPRInt JOInt DISplacements%sFINISH%s", EOL, EOL, EOL);
  int ok = fFlushOk(fp);
  fp = fClose(fp);
  return ok;
}
