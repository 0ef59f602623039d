// The List reports about members: incidences, offsets and releases with the plate table,
// member loads, element stiffness matrices, and section forces along the members.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "analysis/Solver.h"
#include "analysis/memStf.h"
#include "analysis/repRow.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/lineStyle.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/lisMode.h"
#include "model/repCol.h"

namespace {

const char* or_dash(const char* s) { return s && *s ? s : "-"; }

// The ditto mark stands for a name equal to that of the row written just before in the
// same table; an empty name is never dittoed, so that "-" keeps saying it is missing.
const char* ditto(const char* name, const char* prev, int nRow) {
  if (nRow > 1 && name[0] && !std::strcmp(name, prev)) return REP_DITTO;
  return or_dash(name);
}

// The release letters of one end right-justified in 9 columns, "-" for none.
void cat_rel(Model* m, char* row, int mask) {
  char txt[32];
  txt[0] = 0;
  m->str_fix(mask, txt, 1);
  if (!txt[0]) std::snprintf(txt, sizeof txt, " %*c", 8, '-');
  justify(txt, -9, static_cast<int>(sizeof txt));
  cat_rep(row, "%s", txt);
}

}  // namespace

// ------------------------------------------------------------------------------ List Member

void Model::lis_mem(int mode) {
  if (mode == CM_LISTMEMINC) set_repFlg(repCol::JOI_COORD);
  txtDoc* doc = get_lisDoc(0);
  if (!doc) return;
  const int valid = mode >= CM_LISTMEMINC && mode <= CM_LISTMEMREL;
  static const char* const words[3] = {"Incidences", "Offsets [cm]", "Releases"};
  add_repLin(doc, STY_TITLE, "List Member %s", valid ? words[mode - CM_LISTMEMINC] : "");
  if (!valid) {
    Msg.bug("Invalid lis_mem()");
    doc->add_txt("", STY_HEAD);
  } else if (mode == CM_LISTMEMOFS) {
    add_repLin(doc, STY_HEAD,
               "%-*s:  global %6s %6s %6s,%6s %6s %6s  local %6s %6s %6s,%6s %6s %6s", 16, "name",
               "x1", "y1", "z1", "x2", "y2", "z2", "x1", "y1", "z1", "x2", "y2", "z2");
  } else {
    add_repLin(doc, STY_HEAD, "%-*s: ofs%*s %*s %*s %*s %8s %8s %8s %8s", 14, "name", 16, "start",
               16, "end", 16, "secPro", 16, "material", "start rel", "end rel", "angle", "length");
  }
  add_repSel(doc, _memLst.nSelected);

  const int nMem = _memLst.get_n();
  int nRow = 0, nPla = 0;
  const char* prevSec = "";
  const char* prevMat = "";
  char row[REPROW_LEN];
  for (int i = 1; i <= nMem; ++i) {
    if (!in_repSel(_memLst, i)) continue;
    memberStruct* m = _memLst.get_rec(i);
    if (mode == CM_LISTMEMOFS && !m->_ofsFlg) continue;
    if (mode == CM_LISTMEMREL && !m->_relA && !m->_relB) continue;
    if (m->_nJoi > 2) {
      ++nPla;
      continue;
    }
    ++nRow;
    row[0] = 0;
    if (!valid) {
      doc->add_txt("", STY_PLAIN);
    } else if (mode == CM_LISTMEMOFS) {
      char line[LINE_LEN];
      std::snprintf(line, sizeof line, "%-*s: %7s", 16, m->_name, "");
      const point* ofs[4] = {&m->_ofsGlbA, &m->_ofsGlbB, &m->_ofsLocA, &m->_ofsLocB};
      for (int e = 0; e < 4; ++e) {
        if (e == 2) mystrcat(line, "       ", LINE_LEN);
        rCat(line, 7, 2, ofs[e]->x, 100.0L);
        rCat(line, 7, 2, ofs[e]->y, 100.0L);
        rCat(line, 7, 2, ofs[e]->z, 100.0L);
      }
      cat_rep(row, "%s", line);
    } else {
      const char kind = m->_ofsFlg == 1 ? 'G' : m->_ofsFlg == 2 ? 'L' : ' ';
      cat_rep(row, "%-*s %c %*s %*s", 16, m->_name, kind, 16, m->_sJoi[0], 16, m->_sJoi[1]);
      cat_rep(row, " %*s", 16, ditto(m->_sSecPro, prevSec, nRow));
      cat_rep(row, " %*s", 16, ditto(m->_sMat, prevMat, nRow));
      prevSec = m->_sSecPro;
      prevMat = m->_sMat;
      cat_rel(this, row, m->_relA);
      cat_rel(this, row, m->_relB);
      cat_rep(row, " ");
      if (std::fabs(m->_ang) > 0.001L)
        cat_rep(row, " %8.1f", rep_real(m->_ang * RAD2DEG));
      else
        cat_rep(row, " %*c", 8, '-');
      if (m->_nJoi == 2) cat_rep(row, " %8.3f", rep_real(m->_len));
    }
    if (valid) doc->add_txt(row, STY_PLAIN);
    add_repGrp(doc, nRow);
  }
  doc->add_txt("", STY_PLAIN);
  if (mode != CM_LISTMEMINC || nPla == 0) return;

  add_repLin(doc, STY_HEAD, "%-*s: %*s %*s %*s %*s %*s %*s %8s %8s", 16, "name", 16, "first", 16,
             "second", 16, "third", 16, "fourth", 16, "group", 16, "material", "thickn", "area");
  doc->add_txt("no plate releases nor ~offsets output", STY_COMMENT);
  nRow = 0;
  const char* prevGrp = "";
  prevMat = "";
  for (int i = 1; i <= nMem; ++i) {
    memberStruct* m = _memLst.get_rec(i);
    if (m->_nJoi <= 2 || !in_repSel(_memLst, i)) continue;
    ++nRow;
    // A quadrilateral is stored round its edge in a different order than it is listed.
    const char* third = m->_sJoi[2];
    const char* fourth = "-";
    if (m->_nJoi == 4) {
      third = m->_sJoi[3];
      fourth = m->_sJoi[2];
    } else if (m->_nJoi > 4) {
      fourth = m->_sJoi[3];
    }
    row[0] = 0;
    cat_rep(row, " %-*s %*s %*s %*s %*s", 16, m->_name, 16, m->_sJoi[0], 16, m->_sJoi[1], 16, third,
            16, fourth);
    // Plates need no group, so a missing one stays blank here.
    cat_rep(row, " %*s", 16, m->_sGrp[0] ? ditto(m->_sGrp, prevGrp, nRow) : "");
    cat_rep(row, " %*s", 16, ditto(m->_sMat, prevMat, nRow));
    prevGrp = m->_sGrp;
    prevMat = m->_sMat;
    cat_rep(row, " %8.3f %8.5f ", rep_real(m->_plaThk), rep_real(m->_plaArea));
    doc->add_txt(row, STY_PLAIN);
    add_repGrp(doc, nRow);
  }
  doc->add_txt("", STY_PLAIN);
}

// ------------------------------------------------------------------------------ member loads

void Model::lis_memLoa() {
  txtDoc* doc = get_lisDoc(0);
  if (!doc) return;
  doc->add_txt("List Member Loads", STY_PLAIN);
  add_repSel(doc, _memLst.nSelected);
  const int nLoa = _loaLst.get_n();
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    if (!in_repSel(_memLst, i)) continue;
    const char* name = _memLst.get_rec(i)->_name;
    add_repLin(doc, STY_PLAIN, "member : %s", name);
    int lastTyp = 0, nRow = 0;
    for (int l = 1; l <= nLoa; ++l) {
      loadingStruct* loa = _loaLst.get_rec(l);
      add_repLin(doc, STY_PLAIN, "   loading %-8s:", loa->_name);
      dynList<memLoaStruct>& lst = loa->_memLoaLst;
      for (int k = lst.find_first(name); k; k = lst.find_next(name))
        str_memLoa(doc, lastTyp, lst.get_rec(k), nRow);
    }
  }
}

// ------------------------------------------------------------------------------ stiffness

namespace {

constexpr int RULE_LEN = 144;

// Twelve matrix entries after their row label, with the end and block separators of the
// column heading.
void cat_stfRow(char* row, const char* label, const long double* v) {
  row[0] = 0;
  cat_rep(row, "%s:", label);
  for (int j = 0; j < 12; ++j) {
    // A blank before every cell: a full-width entry would run into the one before it.
    cat_rep(row, " ");
    cat_repReal(row, v[j], 1.0L, 10, 3);
    if (j == 2 || j == 8) cat_rep(row, " |");
    if (j == 5) cat_rep(row, " ||");
  }
}

// The twelve rows of a matrix: double rules at the ends' blocks, thin ones between the forces
// and the moments of an end.
void put_stfRows(txtDoc* doc, const char (*label)[4], const long double (*K)[12], const char* thin,
                 const char* dbl) {
  char row[REPROW_LEN];
  for (int a = 0; a < 12; ++a) {
    if (a == 0 || a == 6) doc->add_txt(dbl, STY_HEAD);
    if (a == 3 || a == 9) doc->add_txt(thin, STY_HEAD);
    cat_stfRow(row, label[a], K[a]);
    doc->add_txt(row, STY_PLAIN);
  }
}

}  // namespace

int Model::lis_memStf() {
  txtDoc* doc = get_lisDoc(0);
  if (!doc) return 0;
  doc->add_txt("List Member Stiffness Matrix", STY_TITLE);

  char thin[RULE_LEN + 1], dbl[RULE_LEN + 1];
  std::memset(thin, '-', RULE_LEN);
  std::memset(dbl, '=', RULE_LEN);
  thin[RULE_LEN] = dbl[RULE_LEN] = 0;

  char head[REPROW_LEN] = "*****";
  char label[12][4];
  int r = 0;
  for (int end = 0; end < 2; ++end)
    for (int kind = 0; kind < 2; ++kind) {
      for (int ax = 0; ax < 3; ++ax) {
        cat_rep(head, "%9c%c%c", "dr"[kind], "xyz"[ax], '0' + end);
        std::snprintf(label[r++], 4, "%c%c%c", "FM"[kind], "xyz"[ax], '0' + end);
      }
      if (kind == 0) cat_rep(head, " |");
      if (kind == 1 && end == 0) cat_rep(head, " ||");
    }
  add_repSel(doc, _memLst.nSelected);

  char row[REPROW_LEN];
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    if (get_memNoJoi(i) > 2 || !in_repSel(_memLst, i)) continue;
    memberStruct* m = _memLst.get_rec(i);
    doc->add_txt("", STY_PLAIN);
    row[0] = 0;
    cat_rep(row, " * * * member {%s}", m->_name);
    while (std::strlen(row) < RULE_LEN) cat_rep(row, " *");
    row[RULE_LEN] = 0;
    doc->add_txt(row, STY_COMMENT);

    std::memcpy(head, "S_loc", 5);
    doc->add_txt(head, STY_HEAD);
    long double K[12][12];
    // A member without material or section has no matrix; that is the warning below.
    materialStruct* mat =
        m->_iMat >= 1 && m->_iMat <= _matLst.get_n() ? _matLst.get_rec(m->_iMat) : nullptr;
    long double* pri = m->_iSecPro >= 1 && m->_iSecPro <= _secProLst.get_n()
                           ? _secProLst.get_rec(m->_iSecPro)->_priPar
                           : nullptr;
    if (!mat || !pri || !get_stfLoc(m, mat, pri, K)) {
      Msg.warn("Cannot find local member stiffness matrix");
      continue;
    }
    // The element keeps its lower triangle only; the listing shows the whole matrix.
    for (int a = 0; a < 12; ++a)
      for (int b = a + 1; b < 12; ++b) K[a][b] = K[b][a];
    put_stfRows(doc, label, K, thin, dbl);
    doc->add_txt(dbl, STY_HEAD);
    add_repLin(doc, STY_HEAD, "T_loc2glb: %10c%10c%10c", 'x', 'y', 'z');
    for (int a = 0; a < 3; ++a) {
      row[0] = 0;
      cat_rep(row, "%9c: ", "xyz"[a]);
      for (int b = 0; b < 3; ++b) cat_repReal(row, m->_plaTrf[a][b], 1.0L, 10, 3);
      doc->add_txt(row, STY_PLAIN);
    }

    if (!get_stfGlb(m, mat, pri, K)) {
      Msg.warn("Cannot find global member stiffness matrix");
      continue;
    }
    // Global blocks are kept on and below the block diagonal.
    for (int a = 0; a < 12; ++a)
      for (int b = 0; b < 12; ++b)
        if (b / 3 > a / 3) K[a][b] = K[b][a];
    std::memcpy(head, "S_glb", 5);
    doc->add_txt(head, STY_HEAD);
    put_stfRows(doc, label, K, thin, dbl);
    doc->add_txt(dbl, STY_PLAIN);
  }
  doc->add_txt("", STY_PLAIN);
  return 1;
}

void Model::lis_memDis() {
  if (!get_lisDoc(0)) return;
  Msg.warn("lis_memDis(): not implemented");
}

// ------------------------------------------------------------------------------ forces

int Model::lis_memFor() {
  if (!set_memResFlg(repCol::MEM_FOR)) {
    fmt_msgBuf("Model::lis_memFor( %d): invalid", _lisMode);
    Msg.bug();
    return 0;
  }
  txtDoc* doc = get_memResDoc("List Member Forces");
  if (!doc) return 0;
  const int maxMode = _lisMode == LIS_MAXUC;

  // Native input states its own output units; every other format lists kN.
  const int native =
      _inpDocPtr ? _inpDocPtr->get_fileType() == FT_ULK : get_fileType(get_inpNme()) == FT_ULK;
  if (!native) set_forUnit(0.001L);
  set_momUnit(_fFor);
  char u[40], F[40], Mm[40];
  std::snprintf(F, sizeof F, "[%s]", str_forUnit(u));
  std::snprintf(Mm, sizeof Mm, "[%s]", str_momUnit(u));
  const long double f = _fFor;

  doc->add_txt("", STY_PLAIN);
  add_repSel(doc, _memLst.nSelected);

  const int nLoa = _loaLst.get_n();
  char row[REPROW_LEN];
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    // Plates have no section forces, and asking for their length is an error.
    if (!in_repSel(_memLst, i) || get_memNoJoi(i) > 2) continue;
    memberStruct* m = _memLst.get_rec(i);
    // Unit names are short; an odd one only makes the heading longer, cut where it is put.
    char H[LINE_LEN];
    if (std::snprintf(H, sizeof H,
                      " member section loading   joint    xLoc:  Fx %4s  Fy %4s  Fz %4s    Mx %5s"
                      " My %5s Mz %5s",
                      F, F, F, Mm, Mm, Mm) >= static_cast<int>(sizeof H))
      Msg.warn("Truncated line");
    const int iSec = m->_iSecPro;
    if (iSec >= 1 && iSec <= _secProLst.get_n() && _secProLst.get_rec(iSec)->_type == SEC_ANGLE) {
      ovw_subStr(H, "Fy", "Fu");
      ovw_subStr(H, "Fz", "Fv");
      ovw_subStr(H, "My", "Mu");
      ovw_subStr(H, "Mz", "Mv");
    }
    doc->add_txt("", STY_PLAIN);
    add_repLin(doc, STY_HEAD, "%s", H);

    const long double L = get_memLen(i);
    const int s = nSegmnt;
    const long double dx = L / chk_div(s);
    for (int l = 1; l <= nLoa; ++l) {
      const char* loaNme = _loaLst.get_rec(l)->_name;
      for (int k = 0; k <= s; ++k) {
        if (k % 5 == 0) doc->add_txt("", STY_PLAIN);
        const long double x = maxMode ? get_memMaxPos(i) : dx * k;
        long double out[6];
        _solverPtr->get_memForSec(i, l, x, out, f);
        row[0] = 0;
        if (k == 0 || maxMode)
          cat_repCells(row, {m->_name, m->_sSecPro, loaNme, m->_sJoi[0]}, 7);
        else
          cat_repCells(row, {REP_DITTO, REP_DITTO, REP_DITTO, k == s ? m->_sJoi[1] : REP_DITTO},
                       7);
        cat_rep(row, " ");
        cat_repFix(row, rep_real(x), 7, 3);
        cat_rep(row, ":");
        for (int c = 0; c < 6; ++c) {
          cat_repReal(row, out[c], 1.0L, 9, 3);
          if (c == 2) cat_rep(row, "   ");
        }
        doc->add_txt(row, STY_PLAIN);
        if (maxMode) break;
      }
    }
  }
  return 1;
}
