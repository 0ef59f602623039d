// Round trips of one model whose every value is its own: joints off every plane, materials away
// from every reader's default, each section kind, angles, releases and every kind of load on
// members askew to the axes. Each writer writes it, each reader of that format reads it back and
// every field the format carries is compared, so that a column read late, a field written from
// its neighbour or a default put in place of a value shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/textLines.h"
#include "cardDeck.h"
#include "foundation/myMath.h"
#include "model/Model.h"

namespace fs = std::filesystem;

namespace {

// Every number is exact in the columns the card formats give it: a difference is a fault, not
// a rounding. Joint 111's x is wider than its card column: its rest goes to the fine part. Material AL gives G (nu follows: 0.275), CO gives nu (G follows: 14000 MPa).
const char* DIST =
    "units: m\n"
    "joints\n"
    "  101: 1.237 2.411 3.593 fxyzmxyz\n"
    "  102: 5.871 4.129 7.307\n"
    "  103: -2.345 6.782 4.561 fxyz\n"
    "  104: 3.462 -1.578 9.134 fxzmy\n"
    "  105: 8.913 9.257 1.679\n"
    "  106: -4.218 -3.736 6.845 fymxz\n"
    "  107: 6.154 -5.392 2.768\n"
    "  108: 2.573 7.646 -1.927\n"
    "  109: -6.381 1.893 8.472\n"
    "  110: 9.326 -2.654 5.219\n"
    "  111: -11.7493 -6.215 -3.386\n"
    "units: MPa kg/m3\n"
    "materials AL: e= 66300 g= 26000 Fy= 287 dens= 2710\n"
    "materials CO: e= 31500 nu= 0.125 Fy= 43 dens= 2500\n"
    "units: mm\n"
    "sections\n"
    "  P1: pipe od= 406.4 wt= 12.7\n"
    "  P2: pipe od= 323.9 wt= 12.7\n"
    "  AN: angle d= 150 b= 90 t= 12\n"
    "  BX: box d= 350 b= 250 tf= 16 tw= 10\n"
    "  CH: channel d= 260 b= 90 tf= 14 tw= 10\n"
    "  TE: tee d= 180 b= 160 tf= 15 tw= 11\n"
    "  WF: wflange d= 457 bf= 191 tf= 19.6 tw= 11.4 r= 10.2\n"
    "  WU: wflange d= 620 bf= 260 tf= 22 tw= 13 bf2= 310 tf2= 27\n"
    "  PR: prism ax= 18500 ay= 7200 az= 8300 ix= 2.45e8 iy= 6.1e8 iz= 1.9e8 hz= 550 by= 350"
    " ey= 160 ez= 240\n"
    "  CN: cone start= P1 end= P2\n"
    "units: m deg\n"
    "members\n"
    "  M1: 101 102 sec= P1 mat= AL ang= 17.5 sta= mz end= mymz ky= 0.85 kz= 1.15 lun= 2.75\n"
    "  M2: 102 103 sec= AN mat= CO ang= -32.5 sta= mx\n"
    "  M3: 103 104 sec= BX mat= AL ly= 3.25 lz= 4.5\n"
    "  M4: 104 105 sec= CH mat= CO ang= 61.3 end= my\n"
    "  M5: 105 106 sec= TE mat= AL\n"
    "  M6: 106 107 sec= WF mat= CO ang= 8.4\n"
    "  M7: 107 108 sec= WU mat= AL\n"
    "  M8: 108 109 sec= PR mat= CO ang= -74.6\n"
    "  M9: 109 110 sec= CN mat= AL\n"
    "  M10: 110 111 sec= P2 mat= CO sta= fx\n"
    "units: kN kNm m\n"
    "loadings L1: every kind\n"
    "joint load 102: Fx= 12.5 Fy= -7.25 Fz= 3.75 Mx= 1.125 My= -2.375 Mz= 4.625\n"
    "joint load 104: Fz= -9.5\n"
    "member load M1: axes= global fx= 2.25 fy= -1.5 fz= 3.125\n"
    "member load M2: axes= local x= 0.75 dx= 1.5 fy= -4.25\n"
    "member load M3: axes= local x= 0.5 dx= 2.25 fz= -3.5 fz2= -6.75\n"
    "member load M4: axes= global x= 1.25 Fx= 5.5 Fy= -6.25 Fz= 7.75\n"
    "member load M5: axes= local x= 1.75 My= 2.625 Mz= -1.875\n"
    "member load M6: axes= local mx= 0.625 my= -1.375\n"
    "member load M7: axes= global x= 0.4 dx= 1.2 mz= 0.8 mz2= 1.6\n"
    "loadings L2: second\n"
    "joint load 101: Mz= 3.5\n";

// What a format carries; each reader's read-back is compared in these fields only.
struct Carries {
  const char* what;
  int fix;           // joint fixities
  int kFactors;      // Ky, Kz, Ly, Lz, Lun read back
  int rel;           // member releases
  int ang;           // member angles
  int loads;         // joint and member loads read back
  int moments;       // concentrated and distributed member moments read back
  int secNames;      // sections keep their names
  long double tDen;  // relative tolerance of the density (StruCAD3D: weight density)
  long double tLoa;  // relative tolerance of the loads: global loads are kept in member axes,
                     // their components written to the digits the format has
  long double tMom;  // the same of member moments: the card formats write them in kN m/m (or
                     // kN m) in 7 columns, 4 digits of a value below 1
};

// The fields of a section that a format carries, by name and value, for its type.
using Fields = std::vector<std::pair<std::string, long double>>;

Fields secFields(const Model& m, const secProStruct& s, int fmt) {
  Fields f;
  auto add = [&](const char* n, long double v) { f.emplace_back(n, v); };
  const int card = fmt == FT_SACS || fmt == FT_STRUCAD;
  switch (s._type) {
    case SEC_PIPE:
      add("od", s._pipBlk._od), add("wt", s._pipBlk._wt);
      break;
    case SEC_ANGLE:
      add("d", s._angBlk._d), add("b", s._angBlk._b), add("t", s._angBlk._t);
      break;
    case SEC_BOX:
      add("d", s._boxBlk._d), add("b", s._boxBlk._b);
      add("tf", s._boxBlk._tf), add("tw", s._boxBlk._tw);
      add("r", s._boxBlk._r);
      break;
    case SEC_CHANNEL:
      add("d", s._chnBlk._d), add("b", s._chnBlk._b);
      add("tf", s._chnBlk._tf), add("tw", s._chnBlk._tw);
      add("r", s._chnBlk._r);
      break;
    case SEC_TEE:
      add("d", s._teeBlk._d), add("b", s._teeBlk._b);
      add("tf", s._teeBlk._tf), add("tw", s._teeBlk._tw);
      add("r", s._teeBlk._r);
      break;
    case SEC_WFLANGE:
    case SEC_PGDWEB: {
      const secWfl& w = s._wflBlk;
      add("d", w._d), add("bf", w._bf), add("tf", w._tf), add("tw", w._tw);
      if (fmt == FT_ROSAP) break;
      add("bf2", w._bf2), add("tf2", w._tf2);
      // An unequal flange section has no radius column in the card formats.
      if (!card || (w._bf2 == w._bf && w._tf2 == w._tf)) add("r", w._r);
      if (s._type == SEC_PGDWEB) add("s", w._s);
      break;
    }
    case SEC_PRISMATIC: {
      const long double* P = s._priPar;
      add("Ax", P[PP_AX]), add("Ay", P[PP_AY]), add("Az", P[PP_AZ]);
      add("Ix", P[PP_IX]), add("Iy", P[PP_IY]), add("Iz", P[PP_IZ]);
      add("hz", P[PP_HZ]), add("by", P[PP_BY]), add("zoff", P[PP_ZOFF]);
      if (!card) add("ey", P[PP_EY]), add("ez", P[PP_EZ]);
      break;
    }
    case SEC_CONE | SEC_PIPE: {
      const secProStruct* A = m._secProLst.get_rec(s._iSecA);
      const secProStruct* B = m._secProLst.get_rec(s._iSecB);
      add("od A", A->_pipBlk._od), add("wt A", A->_pipBlk._wt);
      add("od B", B->_pipBlk._od), add("wt B", B->_pipBlk._wt);
      break;
    }
    default:
      break;
  }
  return f;
}

// One load value as a line of a table, so that two models' loads compare as sorted tables: its
// place (joint, or member by its joints), kind, axes, direction, start, length and end values.
using Atom = std::tuple<std::string, std::string, int, int, long double, long double, long double,
                        long double>;

std::vector<Atom> atoms(Model& m, const loadingStruct& L, const Carries& c) {
  std::vector<Atom> v;
  const char* F[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
  for (int i = 1; i <= L._joiLoaLst.get_n(); ++i) {
    const joiLoaStruct* r = L._joiLoaLst.get_rec(i);
    for (int k = 0; k < 6; ++k)
      if (r->_F[k] != 0) v.emplace_back(r->_name, F[k], 0, 0, 0, 0, r->_F[k], r->_F[k]);
  }
  for (int i = 1; i <= L._memLoaLst.get_n(); ++i) {
    const memLoaStruct* r = L._memLoaLst.get_rec(i);
    const memberStruct* mb = m._memLst.get_rec(r->_iMem);
    const std::string at = std::string(mb->_sJoi[0]) + "-" + mb->_sJoi[1];
    for (int d = 0; d < 3; ++d) {
      if (r->_typ == memLoaTyp::CONC) {
        if (r->_conF[d] != 0) v.emplace_back(at, "conF", r->_axe, d, r->_x0, 0, r->_conF[d], 0);
        if (c.moments && r->_conM[d] != 0)
          v.emplace_back(at, "conM", r->_axe, d, r->_x0, 0, r->_conM[d], 0);
        continue;
      }
      if (r->_disFA[d] != 0 || r->_disFB[d] != 0)
        v.emplace_back(at, "disF", r->_axe, d, r->_x0, r->_dx, r->_disFA[d], r->_disFB[d]);
      if (c.moments && (r->_disMA[d] != 0 || r->_disMB[d] != 0))
        v.emplace_back(at, "disM", r->_axe, d, r->_x0, r->_dx, r->_disMA[d], r->_disMB[d]);
    }
  }
  std::sort(v.begin(), v.end(), [](const Atom& a, const Atom& b) {
    return std::tie(std::get<0>(a), std::get<1>(a), std::get<3>(a)) <
           std::tie(std::get<0>(b), std::get<1>(b), std::get<3>(b));
  });
  return v;
}

::testing::AssertionResult near(const std::string& what, long double a, long double b,
                                long double rel = 1e-9L) {
  long double tol = 1e-12L + rel * std::fmax(std::fabs(a), std::fabs(b));
  if (std::fabs(a - b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << ": " << static_cast<double>(a) << " written, "
                                       << static_cast<double>(b) << " read back";
}

const memberStruct* memByJoints(Model& m, const char* a, const char* b) {
  for (int i = 1; i <= m._memLst.get_n(); ++i) {
    const memberStruct* r = m._memLst.get_rec(i);
    if (!std::strcmp(r->_sJoi[0], a) && !std::strcmp(r->_sJoi[1], b)) return r;
  }
  return nullptr;
}

// Model b, read back from what was written of model a, holds every field format c carries.
void expectSame(Model& a, Model& b, int fmt, const Carries& c) {
  SCOPED_TRACE(c.what);
  ASSERT_EQ(a._joiLst.get_n(), b._joiLst.get_n());
  for (int i = 1; i <= a._joiLst.get_n(); ++i) {
    const jointStruct* p = a._joiLst.get_rec(i);
    int k = b._joiLst.find(p->_name);
    ASSERT_TRUE(k) << "joint " << p->_name;
    const jointStruct* q = b._joiLst.get_rec(k);
    const std::string n = std::string("joint ") + p->_name;
    EXPECT_TRUE(near(n + " x", p->_x, q->_x));
    EXPECT_TRUE(near(n + " y", p->_y, q->_y));
    EXPECT_TRUE(near(n + " z", p->_z, q->_z));
    if (c.fix) {
      EXPECT_EQ(p->_fix, q->_fix) << n;
    }
  }

  int nMem = 0;
  for (int i = 1; i <= a._memLst.get_n(); ++i) {
    const memberStruct* p = a._memLst.get_rec(i);
    const secProStruct* sa = a._secProLst.get_rec(p->_iSecPro);
    Fields fa = secFields(a, *sa, fmt);
    const memberStruct* q = memByJoints(b, p->_sJoi[0], p->_sJoi[1]);
    if (fmt == FT_ROSAP && sa->_type != SEC_PIPE && sa->_type != SEC_WFLANGE) continue;
    ++nMem;
    const std::string n = std::string("member ") + p->_name;
    ASSERT_TRUE(q) << n;
    if (c.rel) {
      EXPECT_EQ(p->_relA, q->_relA) << n;
      EXPECT_EQ(p->_relB, q->_relB) << n;
    }
    if (c.ang) {
      EXPECT_TRUE(near(n + " angle", p->_ang, q->_ang, 1e-6L));
    }
    if (c.kFactors) {
      EXPECT_TRUE(near(n + " Ky", p->_Ky, q->_Ky));
      EXPECT_TRUE(near(n + " Kz", p->_Kz, q->_Kz));
      EXPECT_TRUE(near(n + " Ly", p->_Ly, q->_Ly));
      EXPECT_TRUE(near(n + " Lz", p->_Lz, q->_Lz));
      EXPECT_TRUE(near(n + " Lun", p->_Lun, q->_Lun));
    }
    const materialStruct *s = a._matLst.get_rec(p->_iMat), *t = b._matLst.get_rec(q->_iMat);
    ASSERT_TRUE(s && t) << n;
    EXPECT_TRUE(near(n + " E", s->_E, t->_E));
    EXPECT_TRUE(near(n + " G", s->_G, t->_G, 1e-6L));
    EXPECT_TRUE(near(n + " nu", s->_nu, t->_nu, 1e-6L));
    EXPECT_TRUE(near(n + " Fy", s->_Fy, t->_Fy));
    EXPECT_TRUE(near(n + " density", s->_density, t->_density, c.tDen));

    const secProStruct* sb = b._secProLst.get_rec(q->_iSecPro);
    ASSERT_TRUE(sb) << n;
    if (c.secNames) {
      EXPECT_STREQ(sa->_name, sb->_name) << n;
    }
    // StruCAD3D's plate girder card holds both flanges (its columns are checked on the card),
    // but the reader takes it as equal flanges: the top flange, the depth and the web come
    // back, and the stiffness the card gives (Az = d tw follows; Ay is the top flange's).
    if (fmt == FT_STRUCAD && sa->_type == SEC_WFLANGE && sa->_wflBlk._bf2 != sa->_wflBlk._bf) {
      ASSERT_EQ(sb->_type, SEC_WFLANGE) << n;
      Fields fb = secFields(b, *sb, fmt);
      for (size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(near(n + " " + fa[k].first, fa[k].second, fb[k].second));
      for (int k : {PP_AX, PP_AZ, PP_IX, PP_IY, PP_IZ})
        EXPECT_TRUE(
            near(n + " priPar " + std::to_string(k), sa->_priPar[k], sb->_priPar[k], 5e-5L));
      continue;
    }
    ASSERT_EQ(sa->_type, sb->_type) << n;
    Fields fb = secFields(b, *sb, fmt);
    ASSERT_EQ(fa.size(), fb.size()) << n;
    for (size_t k = 0; k < fa.size(); ++k)
      EXPECT_TRUE(near(n + " " + fa[k].first, fa[k].second, fb[k].second));
    // A shape reads back as the section that was solved: the reader computes what the writer
    // wrote (a box without its corner radius, a tee without its fillets, was another section).
    if (fmt == FT_ROSAP || sa->_type == SEC_PRISMATIC || (sa->_type & SEC_CONE)) continue;
    const std::pair<int, const char*> solved[] = {
        {PP_AX, "Ax"}, {PP_AY, "Ay"}, {PP_AZ, "Az"}, {PP_SX, "Sx"}, {PP_SY, "Sy"}, {PP_SZ, "Sz"},
        {PP_IX, "Ix"}, {PP_IY, "Iy"}, {PP_IZ, "Iz"}, {PP_EY, "ey"}, {PP_EZ, "ez"}};
    for (const auto& [k, what] : solved)
      EXPECT_TRUE(near(n + " solved " + what, sa->_priPar[k], sb->_priPar[k]));
  }
  EXPECT_EQ(nMem, b._memLst.get_n()) << "no member made up";

  if (!c.loads) return;
  ASSERT_EQ(a._loaLst.get_n(), b._loaLst.get_n());
  for (int k = 1; k <= a._loaLst.get_n(); ++k) {
    SCOPED_TRACE(a._loaLst.get_name(k));
    auto va = atoms(a, *a._loaLst.get_rec(k), c), vb = atoms(b, *b._loaLst.get_rec(k), c);
    ASSERT_EQ(va.size(), vb.size());
    for (size_t i = 0; i < va.size(); ++i) {
      const Atom &x = va[i], &y = vb[i];
      const std::string n =
          std::get<0>(x) + " " + std::get<1>(x) + " " + std::to_string(std::get<3>(x));
      EXPECT_EQ(std::get<0>(x), std::get<0>(y)) << n;
      EXPECT_EQ(std::get<1>(x), std::get<1>(y)) << n;
      EXPECT_EQ(std::get<2>(x), std::get<2>(y)) << n << " axes";
      EXPECT_EQ(std::get<3>(x), std::get<3>(y)) << n << " direction";
      EXPECT_TRUE(near(n + " x0", std::get<4>(x), std::get<4>(y)));
      EXPECT_TRUE(near(n + " dx", std::get<5>(x), std::get<5>(y), 1e-6L));
      const long double tol = std::get<1>(x).find('F') != std::string::npos ? c.tLoa : c.tMom;
      EXPECT_TRUE(near(n + " start", std::get<6>(x), std::get<6>(y), tol));
      EXPECT_TRUE(near(n + " end", std::get<7>(x), std::get<7>(y), tol));
    }
  }
}

// Columns c1..c2 of a line, trimmed.
std::string cols(const std::string& s, int c1, int c2) {
  if (static_cast<int>(s.size()) < c1) return "";
  std::string t = s.substr(static_cast<size_t>(c1 - 1), static_cast<size_t>(c2 - c1 + 1));
  size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  return a == std::string::npos ? "" : t.substr(a, b - a + 1);
}

// The one warning of a clean scan of the model: its cone.
const char* CONE_NOTE = "Average stiffness taken for cone/taper sections";

// The written model: the native model scanned clean, then written as type into name.
struct Written {
  DeckScan src{"dist.i", std::vector<std::string>{DIST}};
  fs::path out;
  std::vector<std::string> lines;
  Written(int type, const char* name) {
    out = src.env.dir / name;
    EXPECT_EQ(src.count("Warning"), src.count(CONE_NOTE)) << "the model itself reads clean";
    EXPECT_EQ(src.m()._memLst.get_n(), 10);
    EXPECT_EQ(src.m().export_model(type, out.c_str()), 1);
    lines = readLines(out);
  }
};

}  // namespace

TEST(roundTrip, nativeKeepsEveryField) {
  Written w(FT_ULK, "back.i");
  DeckScan b("back.i", w.out);
  expectSame(w.src.m(), b.m(), FT_ULK,
             {.what = "native",
              .fix = 1,
              .kFactors = 1,
              .rel = 1,
              .ang = 1,
              .loads = 1,
              .moments = 1,
              .secNames = 1,
              .tDen = 1e-9L,
              .tLoa = 1e-6L,
              .tMom = 1e-6L});
  EXPECT_EQ(b.count("Warning"), b.count(CONE_NOTE));
}

namespace {

// A plate girder web section, which no native statement makes, for the card formats.
void addPgd(Model& m) {
  secProStruct& g = m._secProRec;
  g.reset(FT_ULK);
  mystrcpy(g._name, "GD", NAME_LEN);
  g._type = SEC_PGDWEB;
  g._wflBlk._d = 1.35L, g._wflBlk._bf = g._wflBlk._bf2 = 0.42L;
  g._wflBlk._tf = g._wflBlk._tf2 = 0.035L, g._wflBlk._tw = 0.016L, g._wflBlk._s = 0.275L;
  ASSERT_TRUE(m.add_secPro(1, 1));
}

// The written line that begins with head and holds val in columns c1..c2.
std::string lineWith(const std::vector<std::string>& l, const std::string& head, int c1, int c2,
                     const std::string& val) {
  for (const std::string& s : l)
    if (s.rfind(head, 0) == 0 && cols(s, c1, c2) == val) return s;
  return "";
}

}  // namespace

// SACS and StruCAD3D: every field the cards carry and the readers read (member moments too), and
// the fields that only the writer writes (buckling factors) in their columns.
TEST(roundTrip, cardFormatsKeepEveryFieldTheyCarry) {
  // Whole cards written by hand from the card layouts, values right-aligned in their columns:
  // joint 111 with its fine part, M1 with the buckling data no reader reads, a group, the
  // prismatic section, a trapezoid, the joint load and M5's moment.
  // SACS writes kN, kNm, cm and 1e10 Pa; StruCAD3D kN, Nm, mm, GPa and kN/m3.
  const std::string m1 = card_written(SACS_MEMBER, "MEMBER",
                                      {{MEM_A, "101"},
                                       {MEM_B, "102"},
                                       {MEM_GRP, "001"},
                                       {MEM_RELA, "000001"},
                                       {MEM_RELB, "000011"},
                                       {MEM_BETA, "17.5"},
                                       {MEM_K, "K"},
                                       {MEM_KY, "0.85"},
                                       {MEM_KZ, "1.15"},
                                       {MEM_LUN, "2.75"}});
  const std::string trap = card_written(SACS_MEMLOAD, "LOAD Z",
                                        {{LM_A, "103"},
                                         {LM_B, "104"},
                                         {LM_X, "0.5"},
                                         {LM_P1, "-3.5"},
                                         {LM_DX, "2.25"},
                                         {LM_P2, "-6.75"},
                                         {LM_AXES, "MEMB"},
                                         {LM_KIND, "UNIF"}});
  struct {
    int type;
    const char* file;
    Carries c;
    std::vector<std::string> cards;
    std::string wu;  // the unequal flange section's card: its code and dimensions D1 to D6
  } cases[] = {
      {FT_SACS,
       "back.sac",
       {.what = "SACS",
        .fix = 1,
        .kFactors = 0,
        .rel = 1,
        .ang = 1,
        .loads = 1,
        .moments = 1,
        .secNames = 0,
        .tDen = 1e-9L,
        .tLoa = 5e-5L,
        .tMom = 1e-4L},
       {card_written(SACS_JOINT, "JOINT",
                     {{JOI_NAME, "111"},
                      {JOI_X, "-11.749"},
                      {JOI_Y, "-6.215"},
                      {JOI_Z, "-3.386"},
                      {JOI_FX, "-0.03"}}),
        m1,
        card_written(SACS_GRUP, "GRUP",
                     {{GRP_NAME, "002"},
                      {GRP_SEC, "03_AN"},
                      {GRP_E, "3.15"},
                      {GRP_G, "1.4"},
                      {GRP_FY, "4.3"},
                      {GRP_DEN, "2.5"}}),
        card_written(SACS_SECT, "SECT",
                     {{SCT_NAME, "09_PR"},
                      {SCT_CODE, "PRI"},
                      {SCT_AX, "185"},
                      {SCT_IX, "24500"},
                      {SCT_IY, "61000"},
                      {SCT_IZ, "19000"},
                      {SCT_D1, "55"},
                      {SCT_D3, "35"},
                      {SCT_D4, "72"},
                      {SCT_D5, "83"}}),
        trap,
        card_written(SACS_JOILOAD, "LOAD",
                     {{LJ_JOINT, "102"},
                      {LJ_FX, "12.5"},
                      {LJ_FY, "-7.25"},
                      {LJ_FZ, "3.75"},
                      {LJ_MX, "1.125"},
                      {LJ_MY, "-2.375"},
                      {LJ_MZ, "4.625"},
                      {LJ_TAG, "GLOB JOIN"}}),
        card_written(SACS_MEMLOAD, "LOAD Y",
                     {{LM_A, "105"},
                      {LM_B, "106"},
                      {LM_XM, "1.75"},
                      {LM_M, "2.625"},
                      {LM_AXES, "MEMB"},
                      {LM_KIND, "MOMT"}}),
        card_written(SACS_SECT, "SECT",
                     {{SCT_NAME, "08_WU"},
                      {SCT_CODE, "PGU"},
                      {SCT_D1, "26"},
                      {SCT_D2, "2.2"},
                      {SCT_D3, "62"},
                      {SCT_D4, "1.3"},
                      {SCT_D5, "31"},
                      {SCT_D6, "2.7"}})},
       {}},
      {FT_STRUCAD,
       "back.str",
       {.what = "StruCAD3D",
        .fix = 1,
        .kFactors = 0,
        .rel = 1,
        .ang = 1,
        .loads = 1,
        .moments = 1,
        .secNames = 0,
        .tDen = 3e-4L,
        .tLoa = 5e-5L,
        .tMom = 1e-4L},
       {card_written(SACS_JOINT, "JOINT",
                     {{JOI_NAME, "111"},
                      {JOI_X, "-11.749"},
                      {JOI_Y, "-6.215"},
                      {JOI_Z, "-3.386"},
                      {JOI_FX, "-0.3"}}),
        m1,
        card_written(SACS_GRUP, "GRUP",
                     {{GRP_NAME, "002"},
                      {GRP_SEC, "03_AN"},
                      {GRP_E, "31.5"},
                      {GRP_G, "14"},
                      {GRP_FY, "43"},
                      {GRP_DEN, "24.52"}}),
        card_written(SACS_SECT, "SECT",
                     {{SCT_NAME, "09_PR"},
                      {SCT_CODE, "PRI"},
                      {SCT_AX, "18500"},
                      {SCT_IX, "2.45e8"},
                      {SCT_IY, "6.1e8"},
                      {SCT_IZ, "1.9e8"},
                      {SCT_D1, "550"},
                      {SCT_D3, "350"},
                      {SCT_D4, "7200"},
                      {SCT_D5, "8300"}}),
        trap,
        card_written(SACS_JOILOAD, "LOAD",
                     {{LJ_JOINT, "102"},
                      {LJ_FX, "12.5"},
                      {LJ_FY, "-7.25"},
                      {LJ_FZ, "3.75"},
                      {LJ_MX, "1125"},
                      {LJ_MY, "-2375"},
                      {LJ_MZ, "4625"},
                      {LJ_TAG, "GLOB JOIN"}}),
        card_written(SACS_MEMLOAD, "LOAD Y",
                     {{LM_A, "105"},
                      {LM_B, "106"},
                      {LM_XM, "1.75"},
                      {LM_M, "2625"},
                      {LM_AXES, "MEMB"},
                      {LM_KIND, "MOMT"}})},
       card_written(SACS_SECT, "SECT",
                    {{SCT_NAME, "08_WU"},
                     {SCT_CODE, "PLG"},
                     {SCT_D1, "260"},
                     {SCT_D2, "22"},
                     {SCT_D3, "620"},
                     {SCT_D4, "13"},
                     {SCT_D5, "310"},
                     {SCT_D6, "27"}})},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.file);
    DeckScan src("dist.i", std::vector<std::string>{DIST});
    Model& a = src.m();
    addPgd(a);
    const fs::path out = src.env.dir / k.file;
    const int log0 = Msg.get_numLin();
    ASSERT_EQ(a.export_model(k.type, out.c_str()), 1);
    // PR's centroid lies off the middle, where the card's columns cannot put it.
    EXPECT_EQ(countIn(logSince(log0), "prism {PR}: centroid ey, ez not written"), 1);
    DeckScan b(k.file, out);
    expectSame(a, b.m(), k.type, k.c);
    // The angle's legs go out as they are, and read back without the warning on a sign.
    EXPECT_EQ(b.count("b,d assumed positive"), 0);
    const secProStruct* g = b.sec("11_GD");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->_type, SEC_PGDWEB);
    Fields fa = secFields(a, *a._secProLst.get_rec(11), k.type), fb = secFields(b.m(), *g, k.type);
    ASSERT_EQ(fa.size(), fb.size());
    for (size_t i = 0; i < fa.size(); ++i)
      EXPECT_TRUE(near("GD " + fa[i].first, fa[i].second, fb[i].second));

    std::vector<std::string> l = readLines(out);
    for (std::string& t : l) t.erase(t.find_last_not_of(' ') + 1);
    for (const std::string& c : k.cards)
      EXPECT_NE(std::find(l.begin(), l.end(), c), l.end()) << "no card\n" << c;
    const std::string an = lineWith(l, "SECT", 6, 12, "03_AN");
    EXPECT_GT(std::strtold(cols(an, SACS_SECT[SCT_D2].c1, SACS_SECT[SCT_D2].c2).c_str(), nullptr),
              0)
        << an;
    if (!k.wu.empty()) {
      // Its stiffness, in columns 19-48, is checked through the reader above.
      std::string wu = lineWith(l, "SECT", 6, 12, "08_WU");
      ASSERT_GE(wu.size(), 49u) << wu;
      EXPECT_EQ(wu.substr(0, 18), k.wu.substr(0, 18)) << wu;
      EXPECT_EQ(wu.substr(48), k.wu.substr(48)) << wu;
    }
    // M4's concentrated force along x, at its place.
    std::string cx = lineWith(l, "LOAD X", 66, 69, "CONC");
    EXPECT_EQ(cx.substr(0, 23),
              card_written(SACS_MEMLOAD, "LOAD X", {{LM_A, "104"}, {LM_B, "105"}, {LM_X, "1.25"}}));
    // The cone's own card, read back as a cone between pipes of its ends.
    const secProStruct* cn = b.sec("10_CN");
    ASSERT_TRUE(cn);
    EXPECT_EQ(cn->_type, SEC_CONE | SEC_PIPE);
    Fields fc = secFields(b.m(), *cn, k.type), fo = secFields(a, *src.sec("CN"), k.type);
    ASSERT_EQ(fc.size(), fo.size());
    for (size_t i = 0; i < fc.size(); ++i)
      EXPECT_TRUE(near("cone " + fc[i].first, fo[i].second, fc[i].second));
    // M6's distributed moment about x, its length that of the member.
    std::string dm = lineWith(l, "LOAD X", 66, 69, "DMOM");
    EXPECT_EQ(dm.substr(0, 30),
              card_written(SACS_MEMLOAD, "LOAD X",
                           {{LM_A, "106"}, {LM_B, "107"}, {LM_X, "0"}, {LM_P1, "0.625"}}));
    EXPECT_EQ(dm.substr(37, 7), "  0.625") << dm;
    const memberStruct* m6 = src.mem("M6");
    ASSERT_TRUE(m6);
    EXPECT_TRUE(near("M6 dx", std::strtold(cols(dm, 31, 37).c_str(), nullptr), m6->_len, 1e-5L));
  }
}

namespace {

// The native deck solved, then written as SACS and as StruCAD3D and read back (with nMem
// members): joints 2 and 3 move as in the native run to 1e-9; clean: the read-back says nothing.
void expect_cardSway(const char* name, const char* deck, int nMem, bool clean) {
  DeckScan src(name, std::vector<std::string>{deck});
  Model& a = src.m();
  ASSERT_EQ(a._memLst.get_n(), nMem);
  ASSERT_EQ(a.solve(), 1);
  const char* joints[] = {"2", "3"};
  std::vector<long double> want;
  for (const char* n : joints) {
    long double d[6];
    ASSERT_TRUE(a.get_joiDis(a._joiLst.find(n), d));
    want.insert(want.end(), d, d + 6);
  }
  long double big = 0;
  for (long double x : want) big = std::fmax(big, std::fabs(x));
  ASSERT_GT(big, 1e-4L);
  for (auto [type, file] : {std::pair{FT_SACS, "back.sac"}, std::pair{FT_STRUCAD, "back.str"}}) {
    SCOPED_TRACE(file);
    const fs::path out = src.env.dir / file;
    ASSERT_EQ(a.export_model(type, out.c_str()), 1);
    clr_exitFlags();
    DeckScan b(file, out);
    EXPECT_EQ(b.count("not implemented"), 0);
    if (clean) {
      EXPECT_EQ(b.count("Warning"), 0);
      EXPECT_EQ(b.count("Erruer"), 0);
      EXPECT_EQ(get_exitFlags(), 0);
    }
    ASSERT_EQ(b.m()._memLst.get_n(), nMem);
    ASSERT_EQ(b.m().solve(), 1);
    for (size_t j = 0; j < 2; ++j) {
      long double d[6];
      ASSERT_TRUE(b.m().get_joiDis(b.m()._joiLst.find(joints[j]), d));
      for (size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(static_cast<double>(d[k]), static_cast<double>(want[6 * j + k]),
                    static_cast<double>(1e-9L * big))
            << "joint " << joints[j] << " value " << k;
    }
  }
}

}  // namespace

// Concentrated and distributed member moments, global and local, one of them varying, on a
// bent cantilever: written as SACS and StruCAD3D and read back, the run gives the displacements
// of the native run (every value is exact in its columns).
TEST(roundTrip, memberMomentsKeepTheNativeDisplacements) {
  const char* deck =
      "units: m\n"
      "joints\n"
      "  1: 0 0 0 fxyzmxyz\n"
      "  2: 4 0 0\n"
      "  3: 4 0 3\n"
      "units: MPa kg/m3\n"
      "materials ST: e= 210000 g= 81000 Fy= 355 dens= 7850\n"
      "units: mm\n"
      "sections\n"
      "  P1: pipe od= 273 wt= 10\n"
      "units: m deg\n"
      "members\n"
      "  M1: 1 2 sec= P1 mat= ST\n"
      "  M2: 2 3 sec= P1 mat= ST\n"
      "units: kN kNm m\n"
      "loadings L1: moments\n"
      "member load M1: axes= global x= 2.5 My= 7.5\n"
      "member load M1: axes= local x= 0.5 dx= 3 mz= 1.25 mz2= 2.5\n"
      "member load M2: axes= global x= 1 Mx= 3.25\n"
      "member load M2: axes= global mz= -0.75\n";
  expect_cardSway("moments.i", deck, 2, false);
}

// A portal of box columns, a tee beam and an angle brace, each with its radius as the native
// language gives it: written as SACS and StruCAD3D and read back without a word, the run gives
// the sway of the native run.
TEST(roundTrip, portalOfBoxesTeesAndAnglesKeepsItsSway) {
  const char* deck =
      "units: m\n"
      "joints\n"
      "  1: 0 0 0 fxyzmxyz\n"
      "  2: 0 0 4\n"
      "  3: 6 0 4\n"
      "  4: 6 0 0 fxyzmxyz\n"
      "units: MPa kg/m3\n"
      "materials ST: e= 210000 g= 81000 Fy= 355 dens= 7850\n"
      "units: mm\n"
      "sections\n"
      "  COL: box d= 300 b= 200 tf= 14 tw= 10\n"
      "  BM: tee d= 300 b= 200 tf= 16 tw= 12\n"
      "  BR: angle d= 120 b= 80 t= 10\n"
      "units: m deg\n"
      "members\n"
      "  C1: 1 2 sec= COL mat= ST\n"
      "  C2: 4 3 sec= COL mat= ST ang= 90\n"
      "  B1: 2 3 sec= BM mat= ST\n"
      "  D1: 1 3 sec= BR mat= ST\n"
      "units: kN kNm m\n"
      "loadings WIND: sway\n"
      "joint load 2: Fx= 25 Fy= 10\n";
  expect_cardSway("portal.i", deck, 4, true);
}

// ROSAP: joints, beam materials, pipe and wide flange sections and their members; the sections
// the cards cannot say are named and their members left out by the reader.
TEST(roundTrip, rosapKeepsEveryFieldItCarries) {
  Written w(FT_ROSAP, "back.sol");
  DeckScan b("back.sol", w.out);
  expectSame(w.src.m(), b.m(), FT_ROSAP,
             {.what = "ROSAP",
              .fix = 0,
              .kFactors = 0,
              .rel = 0,
              .ang = 0,
              .loads = 0,
              .moments = 0,
              .secNames = 1,
              .tDen = 1e-9L,
              .tLoa = 0,
              .tMom = 0});
  EXPECT_EQ(b.m()._matLst.get_n(), 2);
  // Supports, which the reader does not read: one card per restrained axis, or one "A" for all
  // three, numbered on from 10 times the number of members.
  std::vector<std::string> sup;
  for (const std::string& s : w.lines)
    if (s.rfind("431", 0) == 0) sup.push_back(s);
  const std::vector<std::string> want = {
      "431 00110    101   D   A", "431 00120    101   R   A", "431 00130    103   D   A",
      "431 00140    104   D   X", "431 00150    104   D   Z", "431 00160    104   R   Y",
      "431 00170    106   D   Y", "431 00180    106   R   X", "431 00190    106   R   Z"};
  EXPECT_EQ(sup, want);
}

// Stardyne: nodes off every plane, restraint codes of partial fixities, the pipe members and
// their sections, line by line as written by hand from the card layouts. The format as written
// here carries no loads and no materials: the model's loads of every kind leave no line.
TEST(roundTrip, stardyneDeckMatchesTheHandWrittenFile) {
  Written w(FT_STARDYNE, "dist.stk");
  auto l = w.lines;
  ASSERT_GT(l.size(), 3u);
  l.erase(l.begin() + 1, l.begin() + 3);  // the header: date and path
  EXPECT_EQ(l, readLines(fs::path(ULK_TEST_DATA) / "distinct.stk"));
  EXPECT_EQ(w.src.count("not exported"), 8);
  EXPECT_EQ(w.src.count("Section {CN}, type {" + std::to_string(SEC_CONE | SEC_PIPE) +
                        "} not implemented: skipped"),
            1);
}

namespace {

// A SACS deck of one plate, its group's material away from every default.
const std::vector<std::string> PLATE_DECK = {
    "OPTIONS      MN",
    "JOINT",
    card(SACS_JOINT, "JOINT",
         {{JOI_NAME, "1001"}, {JOI_X, "1.237"}, {JOI_Y, "2.411"}, {JOI_Z, "3.593"}}),
    card(SACS_JOINT, "JOINT",
         {{JOI_NAME, "1002"}, {JOI_X, "5.871"}, {JOI_Y, "4.129"}, {JOI_Z, "7.307"}}),
    card(SACS_JOINT, "JOINT",
         {{JOI_NAME, "1003"}, {JOI_X, "-2.345"}, {JOI_Y, "6.782"}, {JOI_Z, "4.561"}}),
    card(SACS_JOINT, "JOINT",
         {{JOI_NAME, "1004"}, {JOI_X, "3.462"}, {JOI_Y, "-1.578"}, {JOI_Z, "9.134"}}),
    "PGRUP",
    card(SACS_PGRUP, "PGRUP",
         {{PGR_NAME, "PL1"},
          {PGR_THK, "1.2345"},
          {PGR_E, "20.712"},
          {PGR_NU, "0.2875"},
          {PGR_FY, "35.512"},
          {PGR_DEN, "7.854321"}}),
    "PLATE",
    card(SACS_PLATE, "PLATE",
         {{PLA_NAME, "P001"},
          {PLA_J1, "1001"},
          {PLA_J2, "1002"},
          {PLA_J3, "1003"},
          {PLA_J4, "1004"},
          {PLA_GRP, "PL1"},
          {PLA_THK, "1.2345"}}),
    "END",
};

}  // namespace

// Plates, which the native language does not say: a SACS plate written as SACS, StruCAD3D and
// ROSAP, its cards against hand-written ones and, where a reader reads them, read back.
TEST(roundTrip, plateCardsOfEveryCardFormat) {
  struct {
    int type;
    const char* file;
    std::vector<std::string> cards;
    const char* rounded;  // the writer's warning of a value its columns round; null: none
  } cases[] = {
      {FT_SACS,
       "back.sac",
       {card(SACS_PGRUP, "PGRUP",
             {{PGR_NAME, "001"},
              {PGR_THK, "1.2345"},
              {PGR_E, "20.712"},
              {PGR_NU, "0.2875"},
              {PGR_FY, "35.512"},
              {PGR_DEN, "7.854321"}}),
        card(SACS_PLATE, "PLATE",
             {{PLA_NAME, "P001"},
              {PLA_J1, "1001"},
              {PLA_J2, "1002"},
              {PLA_J3, "1003"},
              {PLA_J4, "1004"},
              {PLA_GRP, "001"},
              {PLA_THK, "1.2345"}})},
       nullptr},
      {FT_STRUCAD,
       "back.str",
       {card(SACS_PGRUP, "PGRUP",
             {{PGR_NAME, "001"},
              {PGR_THK, "12.345"},
              {PGR_E, "207.12"},
              {PGR_NU, "0.2875"},
              {PGR_FY, "355.12"},
              {PGR_DEN, "77.02733"}}),
        card(SACS_PLATE, "PLATE",
             {{PLA_NAME, "P001"},
              {PLA_J1, "1001"},
              {PLA_J2, "1002"},
              {PLA_J3, "1003"},
              {PLA_J4, "1004"},
              {PLA_GRP, "001"},
              {PLA_THK, "12.345"}})},
       nullptr},
      {FT_ROSAP,
       "back.sol",
       {card_written(ROSAP_451, "451",
                     {{R451_NAME, "S01"},
                      {R451_ZERO, "0"},
                      {R451_FY, "355.12"},
                      {R451_E, "207120"},
                      {R451_NU, "0.29"}}),
        card_written(ROSAP_452, "452", {{R452_NAME, "PL1"}, {R452_THK, "12.345"}}),
        card_written(ROSAP_453, "453",
                     {{R453_NUM, "000A"},
                      {R453_J1, "1001"},
                      {R453_J2, "1002"},
                      {R453_J3, "1003"},
                      {R453_J4, "1004"},
                      {R453_MAT, "S01"},
                      {R453_SEC, "PL1"}})},
       // Poisson's ratio in the 4 columns of the plate material card.
       "export_ROSAP(): 1 value(s) rounded to fit their columns, the most 451 {0.2875} written "
       "{0.29} in columns 41-44"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.file);
    DeckScan a("plate.sac", PLATE_DECK);
    ASSERT_EQ(a.m()._memLst.get_n(), 1);
    const fs::path out = a.env.dir / k.file;
    const int log0 = Msg.get_numLin();
    ASSERT_EQ(a.m().export_model(k.type, out.c_str()), 1);
    const std::vector<std::string> log = logSince(log0);
    EXPECT_EQ(countIn(log, "rounded to fit their columns"), k.rounded ? 1 : 0);
    if (k.rounded) {
      EXPECT_EQ(countIn(log, k.rounded), 1);
    }
    std::vector<std::string> l = readLines(out);
    for (std::string& t : l) t.erase(t.find_last_not_of(' ') + 1);
    for (const std::string& c : k.cards)
      EXPECT_NE(std::find(l.begin(), l.end(), c), l.end()) << "no card\n" << c;
    if (k.type == FT_ROSAP) continue;  // its reader names the plate cards as not read
    DeckScan b(k.file, out);
    const memberStruct *p = a.mem("P001"), *q = b.mem("P001");
    ASSERT_TRUE(p && q);
    ASSERT_EQ(q->_nJoi, 4);
    for (int j = 0; j < 4; ++j) EXPECT_STREQ(p->_sJoi[j], q->_sJoi[j]) << j;
    EXPECT_TRUE(near("thickness", p->_plaThk, q->_plaThk));
    const materialStruct *s = a.m()._matLst.get_rec(p->_iMat), *t = b.m()._matLst.get_rec(q->_iMat);
    ASSERT_TRUE(s && t);
    EXPECT_EQ(t->_matTyp, ELE_PLATE);
    EXPECT_TRUE(near("E", s->_E, t->_E));
    EXPECT_TRUE(near("nu", s->_nu, t->_nu));
    EXPECT_TRUE(near("G", s->_G, t->_G));
    EXPECT_TRUE(near("Fy", s->_Fy, t->_Fy));
    EXPECT_TRUE(near("density", s->_density, t->_density, 1e-7L));
  }
}
