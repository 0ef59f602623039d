// The List reports about joints: coordinates and fixities, joint loads, displacements with
// their maxima, member end forces meeting at each joint, and support reactions.
#include <cmath>
#include <cstdio>

#include "analysis/Solver.h"
#include "analysis/repRow.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/fmtC.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/lineStyle.h"
#include "foundation/point.h"
#include "foundation/txtDoc.h"
#include "foundation/vecAlg.h"
#include "model/Model.h"
#include "model/repCol.h"

namespace {

const char* nz(const char* s) { return s ? s : ""; }

// Section forces are in the stiffness axes (an angle's principal axes), not in the load axes
// of rot_memVec: carry them to global by the stiffness axes.
point stf2glb(const memberStruct* m, const point& v) {
  const long double(*T)[3] = m->_plaTrf;
  return point(T[0][0] * v.x + T[0][1] * v.y + T[0][2] * v.z,
               T[1][0] * v.x + T[1][1] * v.y + T[1][2] * v.z,
               T[2][0] * v.x + T[2][1] * v.y + T[2][2] * v.z);
}

}  // namespace

void Model::lis_joi(int mode) {
  const char* word = mode == CM_LISTJOICOORD  ? "Coordinates"
                     : mode == CM_LISTJOIFIX  ? "Fixities"
                     : mode == CM_LISTJOIFREE ? "Free"
                                              : nullptr;
  if (word && mode == CM_LISTJOICOORD) set_repFlg(repCol::JOI_COORD);
  if (!word) {
    Msg.bug("Invalid lis_joi()");
    word = "";
    mode = CM_LISTJOICOORD;
  }
  txtDoc* doc = get_lisDoc(0);
  if (!doc) return;
  add_repLin(doc, STY_TITLE, "List Joint %s", word);
  add_repLin(doc, STY_HEAD, "%-*s: %10s %10s %10s %8s %8s", 16, "name", "x", "y", "z", "fixity",
             "mem conn");
  add_repSel(doc, _joiLst.nSelected);
  int nRow = 0;
  for (int i = 1; i <= _joiLst.get_n(); ++i) {
    const jointStruct* j = _joiLst.get_rec(i);
    if (!in_repSel(_joiLst, i)) continue;
    if (mode == CM_LISTJOIFIX && !j->_fix) continue;
    if (mode == CM_LISTJOIFREE && j->_nMemCon) continue;
    char fix[32];
    str_fix(j->_fix, fix, 1);
    add_repLin(doc, STY_PLAIN, " %-*s %10.3f %10.3f %10.3f %8s %8d", 16, j->_name, rep_real(j->_x),
               rep_real(j->_y), rep_real(j->_z), fix, j->_nMemCon);
    add_repGrp(doc, ++nRow);
  }
  doc->add_txt("", STY_PLAIN);
}

void Model::lis_joiLoa() {
  txtDoc* doc = get_lisDoc(0);
  if (!doc) return;
  doc->add_txt("List Joint Loads", STY_TITLE);
  const char* head = " loading :    Fx[kN]    Fy[kN]    Fz[kN]      Mx[kNm]   My[kNm]   Mz[kNm]";
  add_repSel(doc, _joiLst.nSelected);
  for (int i = 1; i <= _joiLst.get_n(); ++i) {
    const jointStruct* j = _joiLst.get_rec(i);
    if (!in_repSel(_joiLst, i)) continue;
    int nRow = 0;
    for (int l = 1; l <= _loaLst.get_n(); ++l) {
      loadingStruct* loa = _loaLst.get_rec(l);
      int k = loa->_joiLoaLst.find(j->_name);
      if (!k) continue;
      if (!nRow) {
        doc->add_txt("", STY_PLAIN);
        add_repLin(doc, STY_TITLE, "  joint  : %s", j->_name);
        doc->add_txt(head, STY_TITLE);
      }
      const joiLoaStruct* r = loa->_joiLoaLst.get_rec(k);
      char row[REPROW_LEN] = "";
      cat_rep(row, " %-8s:", loa->_name);
      for (int c = 0; c < 6; ++c) {
        cat_repReal(row, r->_F[c], 0.001L, 10, _nDec);
        if (c == 2) cat_rep(row, "   ");
      }
      doc->add_txt(row, STY_PLAIN);
      add_repGrp(doc, ++nRow);
    }
  }
}

int Model::lis_joiDis() {
  set_repFlg(repCol::JOI_DIS);
  txtDoc* doc = get_lisDoc(1);
  if (!doc || !_solverPtr) return 0;
  doc->add_txt("List Joint Displacements", STY_TITLE);
  char unit[REPROW_LEN];
  std::snprintf(unit, sizeof unit, "%*s%*s%*s   %*s%*s%*s", 10, "dx [mm]", 10, "dy [mm]", 10,
                "dz [mm]", 10, "rx[mrad]", 10, "ry[mrad]", 10, "rz[mrad]");
  add_repLin(doc, STY_HEAD, " %-*s%-*s:%s", 10, "joint", 10, "loading", unit);
  add_repSel(doc, _joiLst.nSelected);

  long double maxV[6] = {};
  int maxJ[6] = {}, maxL[6] = {};
  int listed = 0;
  for (int k = 1; k <= _joiLst.get_n(); ++k) {
    int i = _joiLst.get_idx(k);
    const jointStruct* j = _joiLst.get_rec(i);
    if (!in_repSel(_joiLst, i)) continue;
    listed = 1;
    doc->add_txt("", STY_PLAIN);
    for (int l = 1; l <= _loaLst.get_n(); ++l) {
      char row[REPROW_LEN] = "";
      cat_rep(row, " %-*s%-*s:", 10, l == 1 ? j->_name : "", 10, _loaLst.get_rec(l)->_name);
      long double d[6] = {};
      _solverPtr->get_joiDis(l, i, d);
      for (int c = 0; c < 6; ++c) {
        long double v = d[c] * 1000.0L;
        if (c == 3) cat_rep(row, "   ");
        cat_repReal(row, v, 1.0L, 10, 3);
        if (std::fabs(maxV[c]) <= std::fabs(v)) {
          maxV[c] = v;
          maxJ[c] = i;
          maxL[c] = l;
        }
      }
      doc->add_txt(row, STY_PLAIN);
      add_repGrp(doc, l);
    }
  }
  if (!listed) {
    Msg.warn("No maximum found");
    return 0;
  }
  doc->add_txt("", STY_PLAIN);
  add_repLin(doc, STY_HEAD, " %-*s:%s", 20, "* * * Maxima * * *", unit);
  char rows[3][REPROW_LEN];
  const char* lab[3] = {"joint", "loading", "displacement"};
  for (int r = 0; r < 3; ++r) {
    rows[r][0] = 0;
    cat_rep(rows[r], "%*s :", 20, lab[r]);
  }
  for (int c = 0; c < 6; ++c) {
    cat_rep(rows[0], "%10s", nz(get_joiNme(maxJ[c])));
    cat_rep(rows[1], "%10s", nz(get_loaNme(maxL[c])));
    cat_repReal(rows[2], maxV[c], 1.0L, 10, 3);
    if (c == 2)
      for (auto& r : rows) cat_rep(r, "   ");
  }
  for (auto& r : rows) doc->add_txt(r, STY_PLAIN);
  doc->add_txt("", STY_PLAIN);
  return 1;
}

void Model::lis_joiFor() {
  txtDoc* doc = get_lisDoc(1);
  if (!doc || !_solverPtr) return;
  doc->add_txt("List Joint Forces (global & local member end forces)", STY_TITLE);

  const int nJoi = _joiLst.get_n(), nMem = _memLst.get_n(), nLoa = _loaLst.get_n();
  // Joint j owns slots idxLC[j] .. idxLC[j + 1] - 1 of govLC and conMB.
  genvec<int> idxLC(nJoi + 1);
  *idxLC.at(1) = 1;
  for (int j = 1; j <= nJoi; ++j) *idxLC.at(j + 1) = *idxLC.at(j) + _joiLst.get_rec(j)->_nMemCon;
  const int nSlot = *idxLC.at(nJoi + 1) - 1;
  genvec<int> govLC(nSlot), conMB(nSlot);
  if (nSlot > 0) {
    govLC.set_values(0);
    conMB.set_values(0);
  }

  for (int m = 1; m <= nMem; ++m) {
    const long double L = get_memLen(m);
    int gov[2] = {0, 0};
    long double best[2] = {-1.0L, -1.0L};
    for (int l = 1; l <= nLoa; ++l)
      for (int e = 0; e < 2; ++e) {
        memStrRes r;
        r.UC = -1.0L;  // a station left unevaluated governs nothing
        cal_memStr(m, l, e ? L : 0.0L, r);
        if (r.UC > best[e]) {
          best[e] = r.UC;
          gov[e] = l;
        }
      }
    int n = 0;
    const int32_t* ji = get_memJoiIdx(m, n);
    if (!ji || n < 2) return;  // the member-incidence error is already reported
    const int end[2] = {ji[0], ji[n - 1]};
    for (int e = 0; e < 2; ++e) {
      int j = end[e];
      if (j < 1 || j > nJoi) continue;
      int lo = *idxLC.at(j), hi = *idxLC.at(j + 1) - 1;
      if (lo > hi) continue;
      // No governing loading (nothing evaluated) leaves the slot empty.
      if (gov[e]) ins_sorted(govLC, lo, hi, gov[e]);
      ins_sorted(conMB, lo, hi, e ? m : -m);
    }
  }

  add_repSel(doc, _joiLst.nSelected);
  for (int j = 1; j <= nJoi; ++j) {
    const jointStruct* jr = _joiLst.get_rec(j);
    if (!in_repSel(_joiLst, j)) continue;
    add_repLin(doc, STY_HEAD, "joint: %s", jr->_name);
    const int lo = *idxLC.at(j), hi = *idxLC.at(j + 1) - 1;
    for (int s = lo; s <= hi; ++s) {
      const int g = *govLC.at(s);
      if (g < 1 || g > nLoa) continue;  // an empty slot
      if (s > lo && *govLC.at(s - 1) == g) {
        doc->add_txt("   (governing loadcase same as previous)", STY_HEAD);
        continue;
      }
      add_repLin(doc, STY_HEAD, "   loading: %s", _loaLst.get_rec(g)->_name);
      add_repLin(doc, STY_HEAD, "      %-*s %8s %8s %8s   %8s %8s %8s   %8s %8s %8s   %8s %8s %8s",
                 16, "member", "Fx [kN]", "Fy [kN]", "Fz [kN]", "Mx [kNm]", "My [kNm]", "Mz [kNm]",
                 "Fx [kN]", "Fy [kN]", "Fz [kN]", "Mx [kNm]", "My [kNm]", "Mz [kNm]");
      point F(0, 0, 0), M(0, 0, 0);
      for (int t = lo; t <= hi; ++t) {
        const int c = *conMB.at(t);
        const int iMem = c < 0 ? -c : c;
        if (iMem < 1 || iMem > nMem) continue;
        long double f[6] = {};
        get_memForSec(iMem, g, c < 0 ? 0.0L : get_memLen(iMem), f, 0.001L);
        char loc[REPROW_LEN];
        snprintfC(loc, sizeof loc, "   %8.2f %8.2f %8.2f   %8.2f %8.2f %8.2f", rep_real(f[0]),
                  rep_real(f[1]), rep_real(f[2]), rep_real(f[3]), rep_real(f[4]), rep_real(f[5]));
        // What the member exerts on the joint: at its start the section forces with Vy, Vz
        // and My negated; at its end the negative of that.
        const long double sgn = c < 0 ? 1.0L : -1.0L;
        const memberStruct* mr = _memLst.get_rec(iMem);
        const point fg = stf2glb(mr, point(sgn * f[0], -sgn * f[1], -sgn * f[2]));
        const point mg = stf2glb(mr, point(sgn * f[3], -sgn * f[4], sgn * f[5]));
        nFlops += 36;
        add_repLin(doc, STY_PLAIN, "      %-*s %8.2f %8.2f %8.2f   %8.2f %8.2f %8.2f%s", 16,
                   mr->_name, rep_real(fg.x), rep_real(fg.y), rep_real(fg.z), rep_real(mg.x),
                   rep_real(mg.y), rep_real(mg.z), loc);
        F.x += fg.x;
        F.y += fg.y;
        F.z += fg.z;
        M.x += mg.x;
        M.y += mg.y;
        M.z += mg.z;
      }
      add_repLin(doc, STY_PLAIN, "      %*s %8s %8s %8s   %8s %8s %8s", 16, " ", "--------",
                 "--------", "--------", "--------", "--------", "--------");
      add_repLin(doc, STY_PLAIN, "      %-*s %8.2f %8.2f %8.2f   %8.2f %8.2f %8.2f", 16,
                 "sum glb:", rep_real(F.x), rep_real(F.y), rep_real(F.z), rep_real(M.x),
                 rep_real(M.y), rep_real(M.z));
    }
  }
}

int Model::lis_supRea() {
  set_repFlg(repCol::SUP_REA);
  txtDoc* doc = get_lisDoc(1);
  if (!doc || !_solverPtr) return 0;
  doc->add_txt("List Support Reactions", STY_TITLE);
  long double minV[6] = {}, maxV[6] = {};
  int minJ[6] = {}, maxJ[6] = {};
  add_repSel(doc, _joiLst.nSelected);
  for (int l = 1; l <= _loaLst.get_n(); ++l) {
    const loadingStruct* loa = _loaLst.get_rec(l);
    doc->add_txt("", STY_PLAIN);
    add_repLin(doc, STY_HEAD, " loading %s: %s", loa->_name, loa->_title);
    doc->add_txt("    joint   Fx [kN]  Fy [kN]  Fz [kN]    Mx [kNm] My [kNm] Mz [kNm]", STY_HEAD);
    doc->add_txt("", STY_PLAIN);
    int n = 1;
    long double S[6] = {};
    for (int i = 1; i <= _joiLst.get_n(); ++i) {
      const jointStruct* j = _joiLst.get_rec(i);
      if (!in_repSel(_joiLst, i)) continue;
      long double r[6] = {};
      if (!j->_fix || !_solverPtr->get_joiRea(l, i, r)) continue;
      char row[REPROW_LEN] = "";
      cat_rep(row, " %8s: ", nz(get_joiNme(i)));
      for (int c = 0; c < 6; ++c) {
        S[c] += r[c];
        cat_repReal(row, r[c], 0.001L, 9, 3);
        if (c == 2) cat_rep(row, "   ");
      }
      doc->add_txt(row, STY_PLAIN);
      if (++n % 5 == 0) doc->add_txt("", STY_PLAIN);
      for (int c = 0; c < 6; ++c) {
        if (r[c] >= maxV[c]) {
          maxV[c] = r[c];
          maxJ[c] = i;
        }
        if (r[c] <= minV[c]) {
          minV[c] = r[c];
          minJ[c] = i;
        }
      }
    }
    char row[REPROW_LEN] = "";
    cat_rep(row, " %-8s: ", "Total");
    for (int c = 0; c < 6; ++c) {
      cat_repReal(row, S[c], 0.001L, 9, 3);
      if (c == 2) cat_rep(row, "   ");
    }
    if (n % 5) doc->add_txt("", STY_PLAIN);
    doc->add_txt(row, STY_PLAIN);
  }
  doc->add_txt("", STY_PLAIN);
  doc->add_txt("Summary of min/max support reactions", STY_TITLE);
  doc->add_txt("            Fx [kN]  Fy [kN]  Fz [kN]    Mx [kNm] My [kNm] Mz [kNm]", STY_HEAD);
  for (int mx = 0; mx < 2; ++mx) {
    const int* J = mx ? maxJ : minJ;
    const long double* V = mx ? maxV : minV;
    const char* nm[6];
    for (int c = 0; c < 6; ++c) nm[c] = J[c] ? nz(get_joiNme(J[c])) : "-";
    add_repLin(doc, STY_PLAIN, " %8s: %8s %8s %8s    %8s %8s %8s", "joint", nm[0], nm[1], nm[2],
               nm[3], nm[4], nm[5]);
    char row[REPROW_LEN] = "";
    cat_rep(row, " %8s:", mx ? "max" : "min");
    for (int c = 0; c < 6; ++c) {
      cat_repReal(row, V[c], 0.001L, 9, 3);
      if (c == 2) cat_rep(row, "   ");
    }
    doc->add_txt(row, STY_PLAIN);
    if (!mx) doc->add_txt("", STY_PLAIN);
  }
  doc->add_txt("                                     * * * ", STY_PLAIN);
  return 1;
}
