// Allowable stresses and slenderness against values worked by hand from AISC-ASD 9th and
// API-RP2A 20th. Cases are stated in inches and ksi (MPa for tubes) and converted to the SI
// values the model holds, so the kip-inch formulas are checked through the conversion too.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../support/frameModel.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/onceFlags.h"
#include "foundation/strFun.h"
#include "model/Model.h"
#include "platform/ScriptedHost.h"

namespace {

constexpr long double IN(long double v) { return v * INCH; }
constexpr long double Ksi(long double v) { return v * KSI; }
constexpr long double MPa(long double v) { return v * 1e6L; }

// A section by its kind and dimensions in inches, made by the maker of its kind below; sec()
// reads the dimensions in the maker's order.
struct Shape {
  int type;
  long double a, b, c, d, e, f;
};
namespace shape {
constexpr Shape pipe(long double OD, long double WT) { return {SEC_PIPE, OD, WT, 0, 0, 0, 0}; }
constexpr Shape box(long double d, long double b, long double tw, long double tf) {
  return {SEC_BOX, d, b, tw, tf, 0, 0};
}
constexpr Shape angle(long double leg1, long double leg2, long double t) {
  return {SEC_ANGLE, leg1, leg2, t, 0, 0, 0};
}
constexpr Shape tee(long double d, long double bf, long double tf, long double tw, long double r) {
  return {SEC_TEE, d, bf, tf, tw, r, 0};
}
constexpr Shape channel(long double d, long double bf, long double tw, long double tf) {
  return {SEC_CHANNEL, d, bf, tw, tf, 0, 0};
}
// bf2, tf2 0: as the first flange.
constexpr Shape wflange(long double d, long double bf, long double tf, long double tw,
                        long double bf2 = 0, long double tf2 = 0) {
  return {SEC_WFLANGE, d, bf, tf, tw, bf2, tf2};
}
// A kind with no dimensions the allowables read.
constexpr Shape kindOnly(int type) { return {type, 0, 0, 0, 0, 0, 0}; }
}  // namespace shape

::testing::AssertionResult nearRel(long double got, long double want, long double tol = 1e-9L) {
  if (std::fabs(got - want) <= tol * std::fabs(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << static_cast<double>(got) << " != " << static_cast<double>(want);
}

int countLog(const char* txt) {
  int n = 0;
  for (int i = 0; i < Msg.get_numLin(); ++i)
    if (std::strstr(Msg.get_line(i), txt)) ++n;
  return n;
}

// Records the status-bar text the unimplemented section types write there.
struct StaHost : ScriptedHost {
  std::string sta;
  void set_staMsg(const char* t) override { sta = t ? t : ""; }
};

class Allow : public FrameModel {
 protected:
  int nRec = 0;

  void SetUp() override {
    FrameModel::SetUp();
    clr_onceFlags();
  }

  int mat(long double Fy, long double E) {
    materialStruct r;
    std::snprintf(r._name, NAME_LEN, "M%d", ++nRec);
    r._Fy = Fy;
    r._E = E;
    int pos = 0;
    m->_matLst.find(r._name, &pos);
    EXPECT_EQ(m->_matLst.add(r, pos), 1);
    return m->_matLst.get_n();
  }
  // Radii in inches: ry, rz and the rT of both flanges.
  int sec(const Shape& sh, long double ry = 2, long double rz = 2, long double rT1 = 0,
          long double rT2 = 0) {
    secProStruct s;
    s.reset(FT_ULK);
    std::snprintf(s._name, NAME_LEN, "S%d", ++nRec);
    s._type = sh.type;
    switch (sh.type) {
      case SEC_PIPE:
        s._pipBlk.set(IN(sh.a), IN(sh.b));
        break;
      case SEC_BOX:
        s._boxBlk.set(IN(sh.a), IN(sh.b), IN(sh.c), IN(sh.d), 0);
        break;
      case SEC_ANGLE:
        s._angBlk = {IN(sh.a), IN(sh.b), IN(sh.c), 0};
        break;
      case SEC_TEE:
        s._teeBlk = {IN(sh.a), IN(sh.b), IN(sh.c), IN(sh.d), IN(sh.e)};
        break;
      case SEC_CHANNEL:
        s._chnBlk.set(IN(sh.a), IN(sh.b), IN(sh.c), IN(sh.d), 0);
        break;
      case SEC_WFLANGE: {
        secWfl& w = s._wflBlk;
        w._d = IN(sh.a), w._bf = IN(sh.b), w._tf = IN(sh.c), w._tw = IN(sh.d);
        w._bf2 = sh.e ? IN(sh.e) : w._bf;
        w._tf2 = sh.f ? IN(sh.f) : w._tf;
        break;
      }
      default:
        break;
    }
    s._priPar[PP_RY] = IN(ry);
    s._priPar[PP_RZ] = IN(rz);
    s._priPar[PP_RT] = IN(rT1);
    s._priPar[PP_RT2] = IN(rT2);
    int pos = 0;
    m->_secProLst.find(s._name, &pos);
    EXPECT_EQ(m->_secProLst.add(s, pos), 1);
    return m->_secProLst.get_n();
  }
  // Length and unbraced length in inches.
  int mem(int iSec, int iMat, long double L, long double Lun = 0) {
    memberStruct r;
    r.reset(1);
    std::snprintf(r._name, NAME_LEN, "m%d", ++nRec);
    r._iSecPro = iSec;
    r._iMat = iMat;
    r._len = IN(L);
    r._Lun = IN(Lun);
    int pos = 0;
    m->_memLst.find(r._name, &pos);
    EXPECT_EQ(m->_memLst.add(r, pos), 1);
    return m->_memLst.get_n();
  }
  memberStruct* rec(int iMem) { return m->get_memPtr(iMem); }
  int a36() { return mat(Ksi(36), Ksi(29000)); }
};

TEST_F(Allow, kcOfFlangeRatio) {
  struct Case {
    long double ht, kc;
  } cases[] = {
      {69.9L, 1.0L},
      {70.0L, 0.5737331247592414L},   // 4.05 / 70^0.46 = 4.05 / 7.059031
      {100.0L, 0.4869170960200522L},  // 4.05 / 100^0.46 = 4.05 / 8.317638
  };
  for (const Case& c : cases) EXPECT_TRUE(nearRel(Model::cal_kc(c.ht), c.kc)) << c.ht;
}

TEST_F(Allow, slendernessTakesTheLargerAxisAndStoresEffectiveLengths) {
  struct Case {
    long double L, Ky, Kz, ry, rz, slend, Ly, Lz;  // inches
  } cases[] = {
      {.L = 120,
       .Ky = 1,
       .Kz = 1,
       .ry = 2,
       .rz = 4,
       .slend = 60,
       .Ly = 120,
       .Lz = 120},  // 120 / 2 = 60 > 120 / 4 = 30
      {.L = 100,
       .Ky = 0.65L,
       .Kz = 2.1L,
       .ry = 1,
       .rz = 2,
       .slend = 105,
       .Ly = 65,
       .Lz = 210},  // 65 / 1 = 65 < 210 / 2 = 105
  };
  int iMat = a36();
  for (const Case& c : cases) {
    int i = mem(sec(shape::box(8, 8, 0.5, 0.5), c.ry, c.rz), iMat, c.L);
    rec(i)->_Ky = c.Ky;
    rec(i)->_Kz = c.Kz;
    EXPECT_TRUE(nearRel(m->get_memSlenderness(i), c.slend)) << c.L;
    EXPECT_TRUE(nearRel(rec(i)->_Ly, IN(c.Ly)));
    EXPECT_TRUE(nearRel(rec(i)->_Lz, IN(c.Lz)));
  }
  // The value is kept in the member: a changed radius shows only after the member's reset.
  int i = mem(sec(shape::box(8, 8, 0.5, 0.5), 2, 2), iMat, 120);
  EXPECT_TRUE(nearRel(m->get_memSlenderness(i), 60));
  m->get_secProPtr(rec(i)->_iSecPro)->_priPar[PP_RY] = IN(1);
  EXPECT_TRUE(nearRel(m->get_memSlenderness(i), 60));
}

TEST_F(Allow, slendernessFailures) {
  int iMat = a36();
  int box = sec(shape::box(8, 8, 0.5, 0.5));

  // Zero length: the marker is cached, so the error comes once.
  int i0 = mem(box, iMat, 0);
  int nErr = Msg.get_nErr();
  EXPECT_EQ(m->get_memSlenderness(i0), UNDEF_REAL);
  EXPECT_EQ(m->get_memSlenderness(i0), UNDEF_REAL);
  EXPECT_EQ(Msg.get_nErr() - nErr, 1);
  EXPECT_EQ(countLog("L near zero"), 1);
  // Nothing to buckle over: E2-1 at KL/r = 0 gives Fy / (5/3) = 0.6 Fy = 21.6 ksi.
  EXPECT_TRUE(nearRel(m->cal_Fa(i0, Ksi(36), -1.0L), Ksi(21.6L)));

  int nBug = Msg.get_nBug();
  EXPECT_EQ(m->get_memSlenderness(m->_memLst.get_n() + 1), 1.0L);
  EXPECT_EQ(Msg.get_nBug(), nBug);
  EXPECT_EQ(m->get_memSlenderness(0), 1.0L);
  EXPECT_EQ(Msg.get_nBug() - nBug, 1);
  int noSec = mem(0, iMat, 120);
  EXPECT_EQ(m->get_memSlenderness(noSec), 1.0L);
  EXPECT_EQ(Msg.get_nBug() - nBug, 2);
  EXPECT_EQ(rec(noSec)->_slend, 0.0L);
}

// Fa of members in compression by AISC-ASD 9th E2-1 / E2-2 (API-RP2A 3.2.2-1 / -2 for tubes)
// with Q of appendix B5; E = 29000 ksi, ry = rz = 2 in, L = 2 KL/r in.
// E2-1: Fa = Q Fy (1 - r^2/2) / (5/3 + 3r/8 - r^3/8), r = (KL/r) / Cc, Cc = pi sqrt(2E/(Q Fy)).
TEST_F(Allow, FaInCompressionByShapeAndSlenderness) {
  struct Case {
    const char* what;
    Shape sh;
    long double Fy, KLr, Fa;  // ksi
  } cases[] = {
      // Cc = pi sqrt(58000/36) = 126.0993, r = 0.475816
      {.what = "box, short",
       .sh = shape::box(8, 8, 0.5, 0.5),
       .Fy = 36,
       .KLr = 60,
       .Fa = 17.429698761032476L},
      // E2-2: 12 pi^2 29000 / (23 150^2)
      {.what = "box, slender",
       .sh = shape::box(8, 8, 0.5, 0.5),
       .Fy = 36,
       .KLr = 150,
       .Fa = 6.636951365370235L},
      // D/t = 40; Cc = pi sqrt(58000/50) = 106.9988, r = 0.934590
      {.what = "pipe", .sh = shape::pipe(20, 0.5), .Fy = 50, .KLr = 100, .Fa = 14.706061742575152L},
      // bf/2tf = 8 <= 95/6: Q = 1, as the box
      {.what = "wide flange, compact",
       .sh = shape::wflange(12, 8, 0.5, 0.3),
       .Fy = 36,
       .KLr = 60,
       .Fa = 17.429698761032476L},
      // bf/2tf = 20 in (95/6, 195/6), kc = 1: Q = 1.293 - 0.00309 20 6 = 0.9222,
      // Cc = pi sqrt(58000/(0.9222 36)) = 131.3107, r = 0.456932
      {.what = "wide flange, B5-3",
       .sh = shape::wflange(12, 10, 0.25, 0.3),
       .Fy = 36,
       .KLr = 60,
       .Fa = 16.282556540572127L},
      // bf/2tf = 40 >= 195/6: Q = 26200 / (36 40^2) = 0.454861, Cc = 186.9706, r = 0.320906
      {.what = "wide flange, B5-4",
       .sh = shape::wflange(12, 16, 0.2, 0.3),
       .Fy = 36,
       .KLr = 60,
       .Fa = 8.71168199941752L},
      // larger leg 4 / 0.25 = 16 in (76/6, 155/6): Q = 1.34 - 0.0044 16 6 = 0.9176,
      // Cc = 131.6394, r = 0.455791
      {.what = "angle, B5-1",
       .sh = shape::angle(4, 3, 0.25),
       .Fy = 36,
       .KLr = 60,
       .Fa = 16.213765647279192L},
      // 7.5 / 0.25 = 30 >= 155/6: Q = 15500 / (36 30^2) = 0.478395, Cc = 182.3137, r = 0.329103
      {.what = "angle, B5-2",
       .sh = shape::angle(7.5, 7.5, 0.25),
       .Fy = 36,
       .KLr = 60,
       .Fa = 9.122612591704083L},
      // (8 - 0.5 - 0.5) / 0.28 = 25 in (127/6, 176/6): Q = 1.908 - 0.00715 25 6 = 0.8355;
      // Cc of Q = 1: 126.0993, r = 0.475816
      {.what = "tee, B5-5",
       .sh = shape::tee(8, 6, 0.5, 0.28, 0.5),
       .Fy = 36,
       .KLr = 60,
       .Fa = 14.562513314842633L},
      // 7 / 0.2 = 35 >= 176/6: Q = 20000 / (36 35^2) = 0.453515, Cc 126.0993
      {.what = "tee, B5-6",
       .sh = shape::tee(8, 6, 0.5, 0.2, 0.5),
       .Fy = 36,
       .KLr = 60,
       .Fa = 7.904625288450103L},
  };
  for (const Case& c : cases) {
    int iMat = mat(Ksi(c.Fy), Ksi(29000));
    int i = mem(sec(c.sh), iMat, 2 * c.KLr);
    EXPECT_TRUE(nearRel(m->cal_Fa(i, Ksi(c.Fy), -Ksi(1)), Ksi(c.Fa))) << c.what;
  }
  EXPECT_EQ(Msg.get_nWar(), 0);
}

TEST_F(Allow, FaTensionZeroAndFailures) {
  int iMat = a36();
  int slender = mem(sec(shape::box(8, 8, 0.5, 0.5)), iMat, 300);  // KL/r = 150
  // D1: tension 0.6 Fy = 21.6 ksi whatever the slenderness, with or without a section.
  EXPECT_TRUE(nearRel(m->cal_Fa(slender, Ksi(36), 1.0L), Ksi(21.6L)));
  int noSec = mem(0, iMat, 120);
  EXPECT_TRUE(nearRel(m->cal_Fa(noSec, Ksi(36), 1.0L), Ksi(21.6L)));
  EXPECT_EQ(Msg.get_nWar(), 0);
  // fa = 0 is compression: E2-2 for KL/r = 150, 6.636951 ksi.
  EXPECT_TRUE(nearRel(m->cal_Fa(slender, Ksi(36), 0.0L), Ksi(6.636951365370235L)));

  // A tee without stem (R = 0 <= 127/6) has Q = 1 and no division by its zero ratio, so no
  // question to the user: as the short box, 17.429699 ksi at KL/r = 60.
  w.sh.answers.push_back(boxAns::YES);
  int stemless = mem(sec(shape::tee(1, 6, 0.5, 0.3, 0.5)), iMat, 120);
  EXPECT_TRUE(nearRel(m->cal_Fa(stemless, Ksi(36), -1.0L), Ksi(17.429698761032476L)));
  EXPECT_TRUE(w.sh.shown.empty());

  EXPECT_EQ(m->cal_Fa(noSec, Ksi(36), -1.0L), 1.0L);
  EXPECT_TRUE(Watch::logged("unknown section"));
  EXPECT_EQ(m->cal_Fa(0, Ksi(36), -1.0L), 0.0L);
  EXPECT_EQ(m->cal_Fa(m->_memLst.get_n() + 1, Ksi(36), 1.0L), 0.0L);
}

TEST_F(Allow, FaWarningsKeepTheValue) {
  // Unequal flanges: the first flange alone, bf/2tf = 20 (Q = 0.9222, 16.282557 ksi at
  // KL/r = 60), although the compact second one would give 17.429699; a warning every call.
  int a36i = a36();
  int wf = mem(sec(shape::wflange(12, 10, 0.25, 0.3, 8, 0.5)), a36i, 120);
  for (int k = 0; k < 2; ++k)
    EXPECT_TRUE(nearRel(m->cal_Fa(wf, Ksi(36), -1.0L), Ksi(16.282556540572127L)));
  EXPECT_EQ(countLog("only first flange checked"), 2);

  // D/t = 80 warns, Q stays 1: Fy 50 ksi, KL/r = 100 as the compact pipe, 14.706062 ksi.
  int pip = mem(sec(shape::pipe(40, 0.5)), mat(Ksi(50), Ksi(29000)), 200);
  EXPECT_TRUE(nearRel(m->cal_Fa(pip, Ksi(50), -1.0L), Ksi(14.706061742575152L)));
  EXPECT_TRUE(Watch::logged("OD/WT> 60, reduced Fy not implemented"));
}

// Fb1 (about local y) and Fb2 (about local z). Fy 36 ksi, E 29000 ksi for the open shapes;
// tubes by API-RP2A 3.2.3 with Fy 345 MPa, E 200000 MPa (Fy/E = 0.001725, limits
// 10340/345 = 29.97 and 20680/345 = 59.94). Each case on a fresh member.
TEST_F(Allow, FbByShapeAndUnbracedLength) {
  struct Case {
    const char* what;
    Shape sh;
    long double L, Lun, rT1, rT2;  // inches
    long double Fb1, Fb2;          // Pa
  } cases[] = {
      {.what = "box",
       .sh = shape::box(8, 8, 0.5, 0.5),
       .L = 120,
       .Lun = 0,
       .rT1 = 0,
       .rT2 = 0,
       .Fb1 = Ksi(23.76L),
       .Fb2 = Ksi(23.76L)},
      {.what = "angle",
       .sh = shape::angle(4, 4, 0.5),
       .L = 120,
       .Lun = 0,
       .rT1 = 0,
       .rT2 = 0,
       .Fb1 = Ksi(23.76L),
       .Fb2 = Ksi(23.76L)},
      // F2-1 about the weak axis: 0.75 36 = 27
      {.what = "tee",
       .sh = shape::tee(8, 6, 0.5, 0.3, 0.5),
       .L = 120,
       .Lun = 0,
       .rT1 = 0,
       .rT2 = 0,
       .Fb1 = Ksi(23.76L),
       .Fb2 = Ksi(27)},
      // 3.2.3-1a, D/t 20: 0.75 345
      {.what = "pipe D/t 20",
       .sh = shape::pipe(20, 1),
       .L = 120,
       .Lun = 0,
       .rT1 = 0,
       .rT2 = 0,
       .Fb1 = MPa(258.75L),
       .Fb2 = MPa(258.75L)},
      // 3.2.3-1b, D/t 40: (0.84 - 1.74 0.001725 40) 345 = 0.71994 345
      {.what = "pipe D/t 40",
       .sh = shape::pipe(40, 1),
       .L = 120,
       .Lun = 0,
       .rT1 = 0,
       .rT2 = 0,
       .Fb1 = MPa(248.3793L),
       .Fb2 = MPa(248.3793L)},
      // 3.2.3-1c, D/t 100: (0.72 - 0.58 0.001725 100) 345 = 0.61995 345
      {.what = "pipe D/t 100",
       .sh = shape::pipe(100, 1),
       .L = 120,
       .Lun = 0,
       .rT1 = 0,
       .rT2 = 0,
       .Fb1 = MPa(213.88275L),
       .Fb2 = MPa(213.88275L)},
      // beyond 300, D/t 300 taken: (0.72 - 0.58 0.001725 300) 345 = 0.41985 345
      {.what = "pipe D/t 400",
       .sh = shape::pipe(400, 1),
       .L = 120,
       .Lun = 0,
       .rT1 = 0,
       .rT2 = 0,
       .Fb1 = MPa(144.84825L),
       .Fb2 = MPa(144.84825L)},
      // Wide flange d 30, bf 5, tf 0.4: bf/2tf = 6.25 compact; d/Af = 15;
      // Lc = min(76 5/6, 20000/(15 36)) = min(63.33, 37.04) = 37.04 in.
      {.what = "wf, Lb <= Lc",
       .sh = shape::wflange(30, 5, 0.4, 0.3),
       .L = 120,
       .Lun = 30,
       .rT1 = 1.5,
       .rT2 = 1.5,
       .Fb1 = Ksi(23.76L),
       .Fb2 = Ksi(27)},
      // Lb 60, l/rT = 40 < sqrt(102000/36) = 53.23: F1 = 0.6 Fy; F2 = 12000/(60 15) = 13.33
      {.what = "wf, F1 0.6 Fy",
       .sh = shape::wflange(30, 5, 0.4, 0.3),
       .L = 120,
       .Lun = 60,
       .rT1 = 1.5,
       .rT2 = 1.5,
       .Fb1 = Ksi(21.6L),
       .Fb2 = Ksi(27)},
      // Lb 150, l/rT = 100 in [53.23, 119.02): F1-6 36 (2/3 - 36 100^2/1530000) = 15.529412;
      // F2 = 12000/(150 15) = 5.33
      {.what = "wf, F1-6",
       .sh = shape::wflange(30, 5, 0.4, 0.3),
       .L = 120,
       .Lun = 150,
       .rT1 = 1.5,
       .rT2 = 1.5,
       .Fb1 = Ksi(15.529411764705882L),
       .Fb2 = Ksi(27)},
      // Lb 300, l/rT = 200 >= 119.02: F1-7 170000 / 200^2 = 4.25; F2 = 12000/(300 15) = 2.67
      {.what = "wf, F1-7",
       .sh = shape::wflange(30, 5, 0.4, 0.3),
       .L = 120,
       .Lun = 300,
       .rT1 = 1.5,
       .rT2 = 1.5,
       .Fb1 = Ksi(4.25L),
       .Fb2 = Ksi(27)},
      // Lun 0: Lb = L = 150 in, as F1-6 above
      {.what = "wf, Lb = L",
       .sh = shape::wflange(30, 5, 0.4, 0.3),
       .L = 150,
       .Lun = 0,
       .rT1 = 1.5,
       .rT2 = 1.5,
       .Fb1 = Ksi(15.529411764705882L),
       .Fb2 = Ksi(27)},
      // the smaller rT (second flange, 1.5) governs over 3.0: as F1-6 above
      {.what = "wf, smaller rT",
       .sh = shape::wflange(30, 5, 0.4, 0.3),
       .L = 120,
       .Lun = 150,
       .rT1 = 3.0,
       .rT2 = 1.5,
       .Fb1 = Ksi(15.529411764705882L),
       .Fb2 = Ksi(27)},
      // d 12, bf 8, tf 0.5: d/Af = 3, Lc = min(101.3, 185.2); Lb 300, l/rT = 200:
      // F1-7 4.25 < F1-8 12000/(300 3) = 13.333
      {.what = "wf, F1-8",
       .sh = shape::wflange(12, 8, 0.5, 0.3),
       .L = 120,
       .Lun = 300,
       .rT1 = 1.5,
       .rT2 = 1.5,
       .Fb1 = Ksi(13.333333333333334L),
       .Fb2 = Ksi(27)},
      // Lb 150, l/rT = 100: F1-6 15.529412 < F1-8 12000/(150 3) = 26.67, limited to 0.6 Fy
      {.what = "wf, F1-8 limited",
       .sh = shape::wflange(12, 8, 0.5, 0.3),
       .L = 120,
       .Lun = 150,
       .rT1 = 1.5,
       .rT2 = 1.5,
       .Fb1 = Ksi(21.6L),
       .Fb2 = Ksi(27)},
      // bf/2tf = 12 in (65/6, 95/6] still counts as compact: d/Af = 20, Lc = min(76, 27.8);
      // Lb 150, l/rT = 100: F1-6 15.529412 > F1-8 12000/(150 20) = 4
      {.what = "wf, compact to 95",
       .sh = shape::wflange(30, 6, 0.25, 0.3),
       .L = 120,
       .Lun = 150,
       .rT1 = 1.5,
       .rT2 = 1.5,
       .Fb1 = Ksi(15.529411764705882L),
       .Fb2 = Ksi(27)},
      // bf/2tf = 16 > 95/6 = 15.83: non-compact, kept at 0.66 Fy whatever Lb
      {.what = "wf, non-compact",
       .sh = shape::wflange(12, 8, 0.25, 0.3),
       .L = 120,
       .Lun = 300,
       .rT1 = 1.5,
       .rT2 = 1.5,
       .Fb1 = Ksi(23.76L),
       .Fb2 = Ksi(27)},
      // Channel d 20, bf 2, tf 0.25: d/Af = 40, Lc = min(76 2/6, 20000/(40 36)) = 13.89 in.
      // Lb 60: Fb1 = min(21.6, 12000/(60 40) = 5); l/rT = 60/0.5 = 120 >= 119.02:
      // Fb2 = max(F1-7 170000/120^2 = 11.805556, F1-8 5)
      {.what = "channel, F1-7",
       .sh = shape::channel(20, 2, 0.3, 0.25),
       .L = 120,
       .Lun = 60,
       .rT1 = 0.5,
       .rT2 = 0,
       .Fb1 = Ksi(5),
       .Fb2 = Ksi(11.805555555555555L)},
      // Lb = L = 10 <= Lc: Fb1 = min(21.6, 12000/(10 40) = 30), Fb2 = 0.66 Fy
      {.what = "channel, Lb <= Lc",
       .sh = shape::channel(20, 2, 0.3, 0.25),
       .L = 10,
       .Lun = 0,
       .rT1 = 0.5,
       .rT2 = 0,
       .Fb1 = Ksi(21.6L),
       .Fb2 = Ksi(23.76L)},
  };
  int a36i = a36();
  int api = mat(MPa(345), MPa(200000));
  for (const Case& c : cases) {
    int iMat = c.sh.type == SEC_PIPE ? api : a36i;
    int i = mem(sec(c.sh, 2, 2, c.rT1, c.rT2), iMat, c.L, c.Lun);
    long double Fb1 = -1, Fb2 = -1;
    m->cal_Fb(i, 1, Fb1, Fb2);
    EXPECT_TRUE(nearRel(Fb1, c.Fb1)) << c.what;
    EXPECT_TRUE(nearRel(Fb2, c.Fb2)) << c.what;
  }
}

TEST_F(Allow, FbCacheHoldsUnlessLateralBuckling) {
  int a36i = a36();
  int wfSec = sec(shape::wflange(30, 5, 0.4, 0.3), 2, 2, 1.5, 1.5);
  long double Fb1 = 0, Fb2 = 0;

  // Lb <= Lc: kept, so a later longer Lun changes nothing until the member is reset.
  int i = mem(wfSec, a36i, 120, 30);
  m->cal_Fb(i, 1, Fb1, Fb2);
  EXPECT_TRUE(nearRel(rec(i)->_res4[Model::MEM_LC], IN(37.03703703703704L)));
  EXPECT_TRUE(nearRel(rec(i)->_res4[Model::MEM_FB1], Ksi(23.76L)));
  EXPECT_TRUE(nearRel(rec(i)->_res4[Model::MEM_FB2], Ksi(27)));
  rec(i)->_Lun = IN(300);
  m->cal_Fb(i, 1, Fb1, Fb2);
  EXPECT_TRUE(nearRel(Fb1, Ksi(23.76L)));

  // Lateral buckling: both caches cleared, so a new Lb gives a new value.
  int j = mem(wfSec, a36i, 120, 150);
  m->cal_Fb(j, 1, Fb1, Fb2);
  EXPECT_EQ(rec(j)->_res4[Model::MEM_FB1], 0.0L);
  EXPECT_EQ(rec(j)->_res4[Model::MEM_FB2], 0.0L);
  rec(j)->_Lun = IN(300);
  m->cal_Fb(j, 1, Fb1, Fb2);
  EXPECT_TRUE(nearRel(Fb1, Ksi(4.25L)));

  // Channel: its F1-8 Fb1 (5 ksi) is kept, the buckling Fb2 is not.
  int k = mem(sec(shape::channel(20, 2, 0.3, 0.25), 2, 2, 0.5, 0), a36i, 120, 60);
  m->cal_Fb(k, 1, Fb1, Fb2);
  EXPECT_TRUE(nearRel(rec(k)->_res4[Model::MEM_FB1], Ksi(5)));
  EXPECT_EQ(rec(k)->_res4[Model::MEM_FB2], 0.0L);

  // Tubes keep nothing.
  int p = mem(sec(shape::pipe(20, 1)), a36i, 120);
  m->cal_Fb(p, 1, Fb1, Fb2);
  EXPECT_EQ(rec(p)->_res4[Model::MEM_FB1], 0.0L);
  EXPECT_EQ(rec(p)->_res4[Model::MEM_FB2], 0.0L);
}

TEST_F(Allow, FbMessages) {
  int a36i = a36();
  long double Fb1 = 0, Fb2 = 0;

  // The assumed value is printed in Pa (144848250 Pa in single precision).
  int p = mem(sec(shape::pipe(400, 1)), mat(MPa(345), MPa(200000)), 120);
  m->cal_Fb(p, 1, Fb1, Fb2);
  EXPECT_TRUE(Watch::logged(
      "Model::cal_Fb( D/t> 300): Fb= 144848256.0 assumed, ref. API 2U for correct value"));

  // Non-compact: one warning per run for wide flanges and one for channels.
  int wfNc = sec(shape::wflange(12, 8, 0.25, 0.3), 2, 2, 1.5, 1.5);
  int chNc = sec(shape::channel(12, 8, 0.3, 0.25), 2, 2, 1.5, 0);
  for (int iSec : {wfNc, wfNc, chNc, chNc}) m->cal_Fb(mem(iSec, a36i, 120, 300), 1, Fb1, Fb2);
  EXPECT_EQ(countLog("non-compact Fb not implemented"), 2);

  // Between the compact limit 65/sqrt(Fy) and 95/sqrt(Fy) (bf/2tf = 12 against 10.83 and
  // 15.83) a flange short enough to brace keeps 0.66 Fy: once per run and section kind; a
  // compact flange (bf/2tf = 8) or one that buckles laterally (Lb 150 > Lc 27.8) says nothing.
  const char* part = "flange between the compact and non-compact limits";
  int wfCompact = sec(shape::wflange(12, 8, 0.5, 0.3), 2, 2, 1.5, 1.5);
  int wfPart = sec(shape::wflange(30, 6, 0.25, 0.3), 2, 2, 1.5, 1.5);
  int chPart = sec(shape::channel(30, 6, 0.3, 0.25), 2, 2, 1.5, 0);
  m->cal_Fb(mem(wfCompact, a36i, 120, 20), 1, Fb1, Fb2);
  m->cal_Fb(mem(wfPart, a36i, 120, 150), 1, Fb1, Fb2);
  EXPECT_EQ(countLog(part), 0);
  for (int iSec : {wfPart, wfPart}) {
    m->cal_Fb(mem(iSec, a36i, 120, 20), 1, Fb1, Fb2);
    EXPECT_TRUE(nearRel(Fb1, Ksi(23.76L)));
  }
  EXPECT_EQ(countLog(part), 1);
  m->cal_Fb(mem(chPart, a36i, 120, 20), 1, Fb1, Fb2);
  EXPECT_EQ(countLog(part), 2);

  // An unimplemented type: 0.66 Fy, the status bar every time, the internal error once.
  StaHost host;
  ScopedHost scope{host};
  int nBug = Msg.get_nBug();
  int plate = sec(shape::kindOnly(SEC_PLATE));
  for (int k = 0; k < 2; ++k) {
    host.sta.clear();
    int i = mem(plate, a36i, 120);
    m->cal_Fb(i, 1, Fb1, Fb2);
    EXPECT_TRUE(nearRel(Fb1, Ksi(23.76L)));
    EXPECT_TRUE(nearRel(Fb2, Ksi(23.76L)));
    std::string want = std::string("Model:cal_Fb(): section {") + m->get_secProPtr(plate)->_name +
                       "} type {plate} not implemented for "
                       "member {" +
                       m->get_memNme(i) + "}";
    EXPECT_EQ(host.sta, want);
  }
  EXPECT_EQ(Msg.get_nBug() - nBug, 1);

  // Cones and tapers are valid sections: 0.66 Fy without an internal error.
  for (int type : {SEC_CONE | SEC_BOX, SEC_CONE | SEC_PIPE, int{SEC_TAPER}}) {
    SCOPED_TRACE(type);
    int nErr = Msg.get_nErr();
    host.sta.clear();
    int i = mem(sec(shape::kindOnly(type)), a36i, 120);
    Fb1 = Fb2 = 0;
    m->cal_Fb(i, 1, Fb1, Fb2);
    EXPECT_TRUE(nearRel(Fb1, Ksi(23.76L)));
    EXPECT_TRUE(nearRel(Fb2, Ksi(23.76L)));
    EXPECT_EQ(Msg.get_nErr(), nErr);
    EXPECT_EQ(host.sta, "");
  }
  EXPECT_EQ(Msg.get_nBug() - nBug, 1);

  // Nothing to compute from: the outputs stay as they are.
  int noSec = mem(0, a36i, 120);
  int noMat = mem(sec(shape::box(8, 8, 0.5, 0.5)), 0, 120);
  for (int i : {0, m->_memLst.get_n() + 1, noSec, noMat}) {
    Fb1 = Fb2 = -7;
    m->cal_Fb(i, 1, Fb1, Fb2);
    EXPECT_EQ(Fb1, -7.0L) << i;
    EXPECT_EQ(Fb2, -7.0L) << i;
  }
}

}  // namespace
