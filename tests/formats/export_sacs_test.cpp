// Tests of the SACS and StruCAD3D writer: the card writer's fields, the names it numbers, the
// export groups, and the round trip of models through both formats and back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/textLines.h"
#include "../support/logWatch.h"
#include "../support/tmpEnv.h"
#include "analysis/Solver.h"
#include "formats/cardFile.h"
#include "formats/install_formats.h"
#include "formats/sacsCodes.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/onceFlags.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace fs = std::filesystem;

namespace {

// A model file scanned the way the scan driver does it, in its own format.
struct Scan {
  std::unique_ptr<Model> mod;
  Model& m;
  explicit Scan(const fs::path& file)
      : mod(std::make_unique<Model>(const_cast<char*>(keep(file)), nullptr, 0,
                                    get_fileType(file.c_str()))),
        m(*mod) {
    set_curModel(&m);
    m.reset();
    Msg.set_fileNme(m.get_inpNme());
    m.highLight_syntax();
    while (m.get_moreLines() && get_exitFlags() < EXIT_MEMORY) m.scan();
    set_curModel(nullptr);
  }
  static const char* keep(const fs::path& p) {
    static char buf[PATH_LEN];
    mystrcpy(buf, p.c_str(), PATH_LEN);
    return buf;
  }
};

::testing::AssertionResult near(const char* what, long double a, long double b, long double rel,
                                long double abs = 1e-9L) {
  long double tol = abs + rel * std::fmax(std::fabs(a), std::fabs(b));
  if (std::fabs(a - b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << what << ": " << static_cast<double>(a) << " vs " << static_cast<double>(b);
}

// Resultants of a loading: joint loads (six components) and member loads (forces in member
// axes, concentrated plus distributed over their lengths).
void loaSums(Model& m, int k, long double* J, long double* M) {
  for (int c = 0; c < 6; ++c) J[c] = 0;
  for (int c = 0; c < 3; ++c) M[c] = 0;
  const loadingStruct* L = m._loaLst.get_rec(k);
  for (int i = 1; i <= L->_joiLoaLst.get_n(); ++i)
    for (int c = 0; c < 6; ++c) J[c] += L->_joiLoaLst.get_rec(i)->_F[c];
  for (int i = 1; i <= L->_memLoaLst.get_n(); ++i) {
    const memLoaStruct* r = L->_memLoaLst.get_rec(i);
    for (int c = 0; c < 3; ++c)
      M[c] += r->_typ == memLoaTyp::CONC ? r->_conF[c] : (r->_disFA[c] + r->_disFB[c]) / 2 * r->_dx;
  }
}

// Model b read back from what a wrote: the same joints and fixities, members (joints,
// section and material by their values, releases, angle) and loads, to the written decimals.
void expectSame(Model& a, Model& b) {
  ASSERT_EQ(a._joiLst.get_n(), b._joiLst.get_n());
  for (int i = 1; i <= a._joiLst.get_n(); ++i) {
    const jointStruct *p = a._joiLst.get_rec(i), *q = b._joiLst.get_rec(i);
    SCOPED_TRACE(p->_name);
    EXPECT_TRUE(near("x", p->_x, q->_x, 0, 1e-7L));
    EXPECT_TRUE(near("y", p->_y, q->_y, 0, 1e-7L));
    EXPECT_TRUE(near("z", p->_z, q->_z, 0, 1e-7L));
    EXPECT_EQ(p->_fix, q->_fix);
  }
  ASSERT_EQ(a._memLst.get_n(), b._memLst.get_n());
  int beams = 0;
  for (int i = 1; i <= a._memLst.get_n(); ++i) {
    const memberStruct* p = a._memLst.get_rec(i);
    // Beams come first, plates after them.
    if (a.is_plate(i)) continue;
    int j = ++beams;
    const memberStruct* q = b._memLst.get_rec(j);
    SCOPED_TRACE(p->_name);
    EXPECT_EQ(p->_iJoi[0], q->_iJoi[0]);
    EXPECT_EQ(p->_iJoi[1], q->_iJoi[1]);
    EXPECT_EQ(p->_relA, q->_relA);
    EXPECT_EQ(p->_relB, q->_relB);
    EXPECT_TRUE(near("angle", p->_ang, q->_ang, 0, 1e-6L));
    const long double *P = a._secProLst.get_rec(p->_iSecPro)->_priPar,
                      *Q = b._secProLst.get_rec(q->_iSecPro)->_priPar;
    for (int k : {PP_AX, PP_IY, PP_IZ}) EXPECT_TRUE(near("section", P[k], Q[k], 2e-3L)) << k;
    const materialStruct *s = a._matLst.get_rec(p->_iMat), *t = b._matLst.get_rec(q->_iMat);
    // Five columns hold E, G and Fy: four or five digits.
    EXPECT_TRUE(near("E", s->_E, t->_E, 5e-4L));
    EXPECT_TRUE(near("G", s->_G, t->_G, 5e-4L));
    EXPECT_TRUE(near("Fy", s->_Fy, t->_Fy, 5e-4L));
    EXPECT_TRUE(near("density", s->_density, t->_density, 5e-4L));
  }
  ASSERT_EQ(a._loaLst.get_n(), b._loaLst.get_n());
  for (int k = 1; k <= a._loaLst.get_n(); ++k) {
    SCOPED_TRACE(a._loaLst.get_name(k));
    const loadingStruct *La = a._loaLst.get_rec(k), *Lb = b._loaLst.get_rec(k);
    EXPECT_EQ(La->_joiLoaLst.get_n(), Lb->_joiLoaLst.get_n());
    EXPECT_EQ(La->_memLoaLst.get_n(), Lb->_memLoaLst.get_n());
    long double Ja[6], Ma[3], Jb[6], Mb[3];
    loaSums(a, k, Ja, Ma);
    loaSums(b, k, Jb, Mb);
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(near("joint load", Ja[c], Jb[c], 1e-4L, 1e-3L)) << c;
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(near("member load", Ma[c], Mb[c], 1e-3L, 1e-3L)) << c;
  }
}

}  // namespace

TEST(export_sacs, realsCarryTheDigitsTheirColumnsHold) {
  struct {
    long double v;
    int w;
    const char* want;
  } cases[] = {
      {3.2e9L, 8, "3.2e9"},        {12.5L, 7, "12.5"},          {1.0L / 3, 7, "0.33333"},
      {-0.0000123L, 7, "-1.2e-5"}, {123456789.0L, 6, "1.23e8"}, {0.0L, 5, "0"},
      {-45.678912L, 6, "-45.68"},  {2.1e11L * 1e-10L, 5, "21"}, {1e120L, 3, ""},
  };
  for (auto& c : cases) EXPECT_EQ(fit_real(c.v, c.w), c.want) << static_cast<double>(c.v);
}

TEST(export_sacs, cardFieldsAreRightAlignedAndNeverCut) {
  Watch w;
  char card[LINE_LEN];
  Model::ini_card(card, "JOINT", 20);
  ASSERT_EQ(std::strlen(card), 20u);
  Model* m = nullptr;
  (void)m;
  Model mod(const_cast<char*>("noname.sac"), nullptr, 0, FT_SACS);
  EXPECT_TRUE(mod.set_card(card, "AB", 7, 10));
  EXPECT_EQ(std::string(card).substr(6, 4), "  AB");
  EXPECT_TRUE(mod.set_cardReal(card, 0.0032L, 1e12L, 11, 18));
  EXPECT_EQ(std::string(card).substr(10, 8), "   3.2e9");
  EXPECT_FALSE(mod.set_cardReal(card, 1e120L, 1, 19, 20));
  EXPECT_TRUE(w.logged("does not fit columns [19..20]"));
  EXPECT_EQ(std::string(card).substr(18, 2), "  ") << "left blank, not cut";
}

// Every native example written as SACS and as StruCAD3D reads back as the same model.
TEST(export_sacs, roundTripOfEveryExample) {
  Watch w;
  fs::path ex = (fs::path(ULK_TEST_DATA) / "../../../examples").lexically_normal();
  int n = 0;
  for (const auto& e : fs::directory_iterator(ex)) {
    if (e.path().extension() != ".i") continue;
    for (const char* ext : {".sac", ".str"}) {
      SCOPED_TRACE(e.path().filename().string() + ext);
      TmpEnv env("ulk_expsac");
      fs::path src = env.dir / e.path().filename();
      fs::copy_file(e.path(), src);
      Scan a(src);
      ASSERT_GT(a.m._joiLst.get_n(), 0);
      fs::path out = env.dir / (std::string("written") + ext);
      ASSERT_EQ(a.m.export_model(get_fileType(out.c_str()), out.c_str()), 1);
      // After the regrouping every member's group is its export group.
      for (int i = 1; i <= a.m._memLst.get_n(); ++i) {
        const memberStruct* r = a.m._memLst.get_rec(i);
        ASSERT_GE(r->_iGrp, 1);
        EXPECT_STREQ(a.m._grpLst.get_name(r->_iGrp), r->_sGrp);
      }
      Scan b(out);
      EXPECT_EQ(Msg.get_nErr(), 0) << "the scan's reset empties the log first";
      expectSame(a.m, b.m);
      ++n;
    }
  }
  EXPECT_GE(n, 8);
}

// A SACS deck with releases, segments, a cone, a prismatic section and a plate, written as SACS
// and read back.
TEST(export_sacs, roundTripOfASacsDeck) {
  TmpEnv env("ulk_expsac");
  fs::path src = env.dir / "portal.sac";
  fs::copy_file(fs::path(ULK_TEST_DATA) / "portal.sac", src);
  Scan a(src);
  fs::path out = env.dir / "written.sac";
  ASSERT_EQ(a.m.export_model(FT_SACS, out.c_str()), 1);
  // Every line ends in CR LF.
  std::ifstream in(out, std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(raw.empty());
  for (size_t i = raw.find('\n'); i != std::string::npos; i = raw.find('\n', i + 1))
    ASSERT_TRUE(i > 0 && raw[i - 1] == '\r') << "a bare LF at byte " << i;
  Scan b(out);
  expectSame(a.m, b.m);
  // The plate: its corners in their order and its thickness.
  int pa = a.m._memLst.find(const_cast<char*>("P1")), pb = b.m._memLst.get_n();
  ASSERT_TRUE(pa && b.m.is_plate(pb));
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(a.m._memLst.get_rec(pa)->_iJoi[k], b.m._memLst.get_rec(pb)->_iJoi[k]) << k;
  EXPECT_TRUE(near("thickness", a.m.get_plaThk(pa), b.m.get_plaThk(pb), 1e-9L));
}

// Names longer than the four columns are numbered, in every card that names a joint.
TEST(export_sacs, longJointNamesAreNumberedEverywhere) {
  TmpEnv env("ulk_expsac");
  fs::path src = env.write("m.i",
                           "joints\n  BASE1: 0 0 0 fxyzmxyz\n  BASE2: 0 0 4\n  TOP: 3 0 4\n"
                           "materials S: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
                           "sections P: pipe od= 0.3 wt= 0.01\n"
                           "members\n  M1: BASE1 BASE2 sec= P mat= S\n  M2: BASE2 TOP\n"
                           "loadings W: wind\njoint load TOP: Fx= 1000\n");
  Scan a(src);
  fs::path out = env.dir / "m.sac";
  ASSERT_EQ(a.m.export_model(FT_SACS, out.c_str()), 1);
  EXPECT_TRUE(logHas("Converting to name indices"));
  auto l = readLines(out);
  int nJ = 0, nM = 0;
  const char* inc[] = {"   1   2", "   2   3"};
  for (const std::string& s : l) {
    if (s.rfind("JOINT ", 0) == 0) {
      EXPECT_EQ(s.substr(6, 4), std::string("   ") + char('1' + nJ));
      ++nJ;
    }
    if (s.rfind("MEMBER ", 0) == 0 && nM < 2) {
      EXPECT_EQ(s.substr(7, 8), inc[nM]);
      ++nM;
    }
    if (s.rfind("LOAD ", 0) == 0) {
      EXPECT_EQ(s.substr(7, 4), "   3");
    }
  }
  EXPECT_EQ(nJ, 3);
  EXPECT_EQ(nM, 2);
  Scan b(out);
  expectSame(a.m, b.m);
}

namespace {

// Columns c1..c2 of line, trimmed.
std::string cols(const std::string& l, int c1, int c2) {
  std::string s = l.size() >= static_cast<size_t>(c1) ? l.substr(c1 - 1, c2 - c1 + 1) : "";
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(" \r");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::string lineWith(const std::vector<std::string>& l, const std::string& head, int c1, int c2,
                     const std::string& val) {
  for (const std::string& s : l)
    if (s.rfind(head, 0) == 0 && cols(s, c1, c2) == val) return s;
  return "";
}

}  // namespace

// StruCAD3D: second moments in mm4 keep their digits, an unequal wide flange goes out as a plate
// girder card of its own dimensions and stiffness (the readers take the card as equal flanges),
// a plate girder web section gets its SECT card, plates are in millimetres.
TEST(export_sacs, struCadCardsSayWhatTheirColumnsCan) {
  TmpEnv env("ulk_expsac");
  fs::path src = env.write(
      "m.i",
      "joints\n  1: 0 0 0 fxyzmxyz\n  2: 0 0 4\n  3: 5 0 4\n"
      "materials S: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
      "sections\n  PR: prismatic ax= 0.02 ix= 1e-4 iy= 3.2e-3 iz= 4e-4 by= 0.3 hz= 0.6\n"
      "units: mm\nsections WU: wflange d= 600 bf= 250 tf= 20 tw= 12 bf2= 300 tf2= 25\nunits: m\n"
      "members\n  M1: 1 2 sec= PR mat= S\n  M2: 2 3 sec= WU\n");
  Scan a(src);
  ASSERT_EQ(a.m._memLst.get_n(), 2);
  // A plate girder web section of no member still gets its card.
  secProStruct& g = a.m._secProRec;
  g.reset(FT_ULK);
  mystrcpy(g._name, "GD", NAME_LEN);
  g._type = SEC_PGDWEB;
  g._wflBlk._d = 1.2L, g._wflBlk._bf = g._wflBlk._bf2 = 0.4L;
  g._wflBlk._tf = g._wflBlk._tf2 = 0.03L, g._wflBlk._tw = 0.015L, g._wflBlk._s = 0.25L;
  ASSERT_TRUE(a.m.add_secPro(1, 1));
  fs::path out = env.dir / "m.str";
  clr_onceFlags();
  const int log0 = Msg.get_numLin();
  ASSERT_EQ(a.m.export_model(FT_STRUCAD, out.c_str()), 1);
  const std::vector<std::string> log = logSince(log0);
  EXPECT_EQ(countIn(log, "StruCAD3D does not support asymmetric plategirders"), 1);
  EXPECT_EQ(countIn(log, "translate PGU to prismatic"), 1);
  auto l = readLines(out);
  EXPECT_FALSE(lineWith(l, "SECT", 16, 18, "PRI").empty());
  std::string wu = lineWith(l, "SECT", 6, 12, "2_WU");
  EXPECT_EQ(cols(wu, 16, 18), "PLG") << wu;
  // bf, tf, d, tw, then the bottom flange's bf2, tf2, in millimetres.
  const int c1[6] = {50, 56, 61, 67, 72, 77}, c2[6] = {55, 60, 66, 71, 76, 81};
  const char* dims[6] = {"250", "20", "600", "12", "300", "25"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(cols(wu, c1[k], c2[k]), dims[k]) << "D" << k + 1 << wu;
  std::string gd = lineWith(l, "SECT", 16, 18, "PGD");
  EXPECT_EQ(cols(gd, 77, 81), "250") << gd;
  Scan b(out);
  const long double* P = b.m._secProLst.get_rec(b.m._memLst.get_rec(1)->_iSecPro)->_priPar;
  EXPECT_TRUE(near("Iy", P[PP_IY], 3.2e-3L, 1e-3L));
  const long double* W = a.m._secProLst.get_rec(a.m._memLst.get_rec(2)->_iSecPro)->_priPar;
  const long double* V = b.m._secProLst.get_rec(b.m._memLst.get_rec(2)->_iSecPro)->_priPar;
  for (int k : {PP_AX, PP_IX, PP_IY, PP_IZ})
    EXPECT_TRUE(near("unequal flanges", W[k], V[k], 2e-3L)) << k;
  int iG = b.m._secProLst.find(const_cast<char*>("3_GD"));
  ASSERT_GT(iG, 0);
  EXPECT_EQ(b.m._secProLst.get_rec(iG)->_type, SEC_PGDWEB);
  EXPECT_TRUE(near("web spacing", b.m._secProLst.get_rec(iG)->_wflBlk._s, 0.25L, 1e-9L));

  // Plates of a SACS deck, written for StruCAD3D in millimetres.
  fs::path deck = env.dir / "portal.sac";
  fs::copy_file(fs::path(ULK_TEST_DATA) / "portal.sac", deck);
  Scan c(deck);
  fs::path pOut = env.dir / "portal.str";
  ASSERT_EQ(c.m.export_model(FT_STRUCAD, pOut.c_str()), 1);
  auto pl = readLines(pOut);
  EXPECT_FALSE(lineWith(pl, "PGRUP", 11, 16, "12").empty());
  EXPECT_FALSE(lineWith(pl, "PLATE ", 33, 38, "12").empty());
  Scan d(pOut);
  int iP = d.m._memLst.get_n();
  ASSERT_TRUE(d.m.is_plate(iP));
  EXPECT_TRUE(near("plate thickness", d.m.get_plaThk(iP), 0.012L, 1e-9L));
}

// What the name columns cannot hold is refused before anything is written.
TEST(export_sacs, tooManyJointsIsAnExportError) {
  Watch w;
  TmpEnv env("ulk_expsac");
  Model m(const_cast<char*>((env.dir / "big.i").c_str()), nullptr, 0, FT_ULK);
  for (int i = 1; i <= 10000; ++i) {
    char n[NAME_LEN];
    std::snprintf(n, sizeof n, "%d", i);
    m._joiRec.set(n, i, 0, 0);
    ASSERT_TRUE(m.add_newJoi());
  }
  fs::path out = env.dir / "big.sac";
  EXPECT_EQ(m.export_model(FT_SACS, out.c_str()), 0);
  EXPECT_TRUE(logHas("10000 joints, at most 9999 fit"));
  EXPECT_FALSE(fs::exists(out));
}

// A joint moment of -1298.316 kNm: SACS columns hold it in kN m to 5 digits, unnamed; StruCAD3D
// writes N m in 7 columns, -1.3e6, and names it once with its card, columns and text.
TEST(export_sacs, digitsTheColumnsCannotKeepAreNamed) {
  Watch w;
  TmpEnv env("ulk_expsac");
  fs::path src = env.write(
      "m.i",
      "joints\n  1: 0 0 0 fxyzmxyz\n  2: 4 0 0\n"
      "materials S: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
      "units: mm\nsections P: pipe od= 273 wt= 10\nunits: m\nmembers\n  M1: 1 2 sec= P mat= S\n"
      "units: kN kNm m\nloadings L1: big moment\njoint load 2: Mx= -1298.316 Fz= -12.5\n");
  struct {
    const char* file;
    const char* written;  // columns 38-44 of the joint's LOAD card
    const char* named;    // the warning; null: none
  } const cases[] = {
      {"m.sac", "-1298.3", nullptr},
      {"m.str", "-1.3e6",
       "export_SCAD(): 1 value(s) rounded to fit their columns, the most LOAD {-1298316} written "
       "{-1.3e6} in columns 38-44"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Scan a(src);
    ASSERT_EQ(a.m._loaLst.get_n(), 1);
    fs::path out = env.dir / c.file;
    const int log0 = Msg.get_numLin();
    ASSERT_EQ(a.m.export_model(get_fileType(out.c_str()), out.c_str()), 1);
    const std::vector<std::string> log = logSince(log0);
    EXPECT_EQ(countIn(log, "rounded to fit their columns"), c.named ? 1 : 0);
    if (c.named) {
      EXPECT_EQ(countIn(log, c.named), 1);
    }
    EXPECT_EQ(cols(lineWith(readLines(out), "LOAD", 61, 69, "GLOB JOIN"), 38, 44), c.written);
  }
}

// The first cards of both formats typed out at their columns (the tower asks for six reports):
// a field moved in the OPTIONS, UNITI or LDOPT table moves the writer and the reader together,
// and only a deck written out like this one shows it.
TEST(export_sacs, firstCardsStandAtTheirColumns) {
  Watch w;
  fs::path ex = (fs::path(ULK_TEST_DATA) / "../../../examples/tower.i").lexically_normal();
  struct Case {
    const char* ext;
    std::vector<std::string> first;  // lines 3 to 5
  } cases[] = {
      //          1         2         3         4         5         6
      // 12345678901234567890123456789012345678901234567890123456789012345678
      {".sac",
       {"LDOPT       NF+Z   1.025    7.85       0       0    MN  ",
        "OPTIONS      MN         UC   4 4        PT  PT  PT    PTPTPT        ", "SECT"}},
      {".str",
       {"OPTIONS                 PA20 4 4        PT  PT  PT    PTPTPT        ",
        "LDOPT       NF  10.0521876.98495       0       0        ", "UNITI S M  MM M"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    TmpEnv env("ulk_expsac");
    fs::path src = env.dir / "tower.i";
    fs::copy_file(ex, src);
    Scan a(src);
    fs::path out = env.dir / (std::string("t") + c.ext);
    ASSERT_EQ(a.m.export_model(get_fileType(out.c_str()), out.c_str()), 1);
    const std::vector<std::string> l = readLines(out);
    ASSERT_GE(l.size(), 5u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(l[k + 2], c.first[k]) << k + 3;
    // Read back: the report requests and the units, nothing said of LDOPT.
    Scan b(out);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(b.m._repFlg[k], a.m._repFlg[k]) << k;
    EXPECT_EQ(b.m._unitSys, std::string(c.ext) == ".sac" ? SCAD_MN : SCAD_UNI_S);
    EXPECT_EQ(countIn(logSince(0), "LDOPT"), 0);
  }
}
