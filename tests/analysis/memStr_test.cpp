// Member code checks of solved cantilevers against unity checks worked out by hand from
// AISC-ASD 9th chapter H and API-RP2A 20th 3.3.1, with the section forces of statics; the kept
// maxima a solve leaves in every member; the model's entries to forces, stresses and deflections.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "../support/frameModel.h"
#include "analysis/Solver.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"
#include "model/Model.h"

namespace {

constexpr long double MPA = 1e6L;

// Sections hold round primary parameters rather than those of their shape: the check reads the
// parameters for its stresses and the shape block for its allowables, and round values keep the
// hand computation short. Material S235: Fy = 235 MPa, E = 210 GPa, so 0.6 Fy = 141,
// Fv = 0.4 Fy = 94, Cc = pi sqrt(2 E / Fy) = 132.813.
enum Kind { PIPE, BOX, WFL, WFL_NO_A, WFL_UNEQUAL };

struct Props {
  long double Ax, Ay, Az, Sx, Sy, Sz, Ix, Iy, Iz, ry, rz;
};
// Pipe OD 400, WT 16: D/t = 25 <= 10340 / 235, so Fb = 0.75 Fy = 176.25 (API-RP2A 3.2.3-1a).
constexpr Props PIP_P{0.02L, 0.01L, 0.01L, 2e-3L, 1e-3L, 1e-3L, 4e-4L, 2e-4L, 2e-4L, 0.1L, 0.1L};
// Box 300 x 200 x 10: Fb = 0.66 Fy = 155.1 about both axes.
constexpr Props BOX_P{0.01L,   0.004L, 0.006L,  1e-3L, 8e-4L, 6e-4L,
                      1.5e-4L, 1e-4L,  6.4e-5L, 0.1L,  0.08L};
// Wide flange d 500, bf 300, tf 20, tw 12, hw 460: compact (bf / 2tf = 7.5) and, at L = 3 m,
// Lb <= Lc = 76 bf / sqrt(Fy) = 3.905 m, so Fb1 = 0.66 Fy = 155.1; Fb2 = 0.75 Fy = 176.25.
constexpr Props WFL_P{0.025L, 0.008L,  0.006L, 1e-4L, 4.4e-3L, 6e-4L,
                      2e-6L,  1.1e-3L, 9e-5L,  0.2L,  0.06L};

struct Case {
  const char* name;
  Kind kind;
  long double L, K;                     // length, buckling factor of both axes
  long double N, Py, Pz, T;             // tip loads in member axes (N > 0 pulls)
  long double x;                        // station
  long double fa;                       // MPa, signed (tension positive)
  long double fvy, fvz, fvx, fby, fbz;  // MPa, magnitudes
  long double Fa;                       // MPa
  long double UC, UCa, UCby, UCbz, UCvx, UCvy, UCvz;
};

// At station x of a cantilever with tip loads: N, |Vy| = Py, |Vz| = Pz, Mx = T,
// |My| = Pz (L - x), |Mz| = Py (L - x).
const Case cases[] = {
    // Tension (AISC H2-1 form): fa = 1e6 / 0.02 = 50, fby = 40e3 * 2 / 1e-3 = 80;
    // 50 / 141 + 80 / 176.25 = 0.354610 + 0.453901.
    {.name = "pipeTensionBending", .kind = PIPE, .L = 2, .K = 1,
     .N = 1e6L, .Py = 0, .Pz = 40e3L, .T = 0, .x = 0,
     .fa = 50, .fvy = 0, .fvz = 4, .fvx = 0,
     .fby = 80, .fbz = 0, .Fa = 141,
     .UC = 0.808511L, .UCa = 0.354610L, .UCby = 0.453901L, .UCbz = 0,
     .UCvx = 0, .UCvy = 0, .UCvz = 0.042553L},
    // KL/r = 20: Fa = Fy (1 - r^2 / 2) / (5/3 + 3r/8 - r^3/8), r = 20 / Cc, = 134.866;
    // F'e = 12 pi^2 E / (23 * 20^2) = 2703.5, A = 0.85 / (1 - 60 / F'e) = 0.869293;
    // fb = hypot(80, 60) = 100. 3.3.1-1: 60 / 134.866 + 0.869293 * 100 / 176.25 = 0.938101;
    // 3.3.1-2: 60 / 141 + 100 / 176.25 = 0.992908 governs.
    {.name = "pipeCompressionBiaxial", .kind = PIPE, .L = 2, .K = 1,
     .N = -1.2e6L, .Py = 30e3L, .Pz = 40e3L, .T = 0, .x = 0,
     .fa = -60, .fvy = 3, .fvz = 4, .fvx = 0,
     .fby = 80, .fbz = 60, .Fa = 134.866268L,
     .UC = 0.992908L, .UCa = 0.425532L, .UCby = 0.453901L, .UCbz = 0.340426L,
     .UCvx = 0, .UCvy = 0.031915L, .UCvz = 0.042553L},
    // fa / Fa = 10 / 134.866 < 0.15: no amplification; 0.074148 + 80 / 176.25.
    {.name = "pipeSmallAxial", .kind = PIPE, .L = 2, .K = 1,
     .N = -0.2e6L, .Py = 0, .Pz = 40e3L, .T = 0, .x = 0,
     .fa = -10, .fvy = 0, .fvz = 4, .fvx = 0,
     .fby = 80, .fbz = 0, .Fa = 134.866268L,
     .UC = 0.528048L, .UCa = 0.074148L, .UCby = 0.453901L, .UCbz = 0,
     .UCvx = 0, .UCvy = 0, .UCvz = 0.042553L},
    // At the tip: fvz = 300e3 / 0.01 = 30, fvx = 100e3 / 2e-3 = 50; fv = hypot(fvy, fvz) + fvx
    // = 80 over Fv = 94 governs.
    {.name = "pipeShearTorsion", .kind = PIPE, .L = 2, .K = 1,
     .N = 0, .Py = 0, .Pz = 300e3L, .T = 100e3L, .x = 2,
     .fa = 0, .fvy = 0, .fvz = 30, .fvx = 50,
     .fby = 0, .fbz = 0, .Fa = 134.866268L,
     .UC = 0.851064L, .UCa = 0, .UCby = 0, .UCbz = 0,
     .UCvx = 0.531915L, .UCvy = 0, .UCvz = 0.319149L},
    // K = 10, KL/r = 200 > Cc: Fa = F'e = 12 pi^2 E / (23 * 200^2) = 27.034 < |fa| = 30, so
    // 1 + fa / F'e < 0 and the bending enters unamplified: 30 / 27.034 + 10 / 176.25.
    {.name = "pipeBeyondEuler", .kind = PIPE, .L = 2, .K = 10,
     .N = -0.6e6L, .Py = 0, .Pz = 5e3L, .T = 0, .x = 0,
     .fa = -30, .fvy = 0, .fvz = 0.5L, .fvx = 0,
     .fby = 10, .fbz = 0, .Fa = 27.034134L,
     .UC = 1.166446L, .UCa = 1.109708L, .UCby = 0.056738L, .UCbz = 0,
     .UCvx = 0, .UCvy = 0, .UCvz = 0.005319L},
    // K = 3: Ly/ry = 60, Lz/rz = 75, Fa(75) = 106.433; F'ey = 300.4, F'ez = 192.3;
    // Ay = 0.85 / (1 - 60 / F'ey) = 1.062165, Az = 1.235654; fby = 80e3 / 8e-4 = 100,
    // fbz = 30e3 / 6e-4 = 50. H1-1: 60 / 106.433 + 1.062165 * 100 / 155.1 + 1.235654 * 50 / 155.1
    // = 1.646904 over H1-2 = 60 / 141 + 150 / 155.1 = 1.392650.
    {.name = "boxAmplified", .kind = BOX, .L = 2, .K = 3,
     .N = -0.6e6L, .Py = 15e3L, .Pz = 40e3L, .T = 0, .x = 0,
     .fa = -60, .fvy = 3.75L, .fvz = 6.666667L, .fvx = 0,
     .fby = 100, .fbz = 50, .Fa = 106.432554L,
     .UC = 1.646904L, .UCa = 0.563737L, .UCby = 0.684826L, .UCbz = 0.398341L,
     .UCvx = 0, .UCvy = 0.039894L, .UCvz = 0.070922L},
    // K = 1, KL/r = 25: Fa = 132.938, Ay = 0.866017, Az = 0.875295. H1-1 = 50 / 132.938 +
    // (0.866017 * 100 + 0.875295 * 50) / 155.1 = 1.216 under H1-2 = 50 / 141 + 150 / 155.1.
    {.name = "boxYieldGoverns", .kind = BOX, .L = 2, .K = 1,
     .N = -0.5e6L, .Py = 15e3L, .Pz = 40e3L, .T = 0, .x = 0,
     .fa = -50, .fvy = 3.75L, .fvz = 6.666667L, .fvx = 0,
     .fby = 100, .fbz = 50, .Fa = 132.938220L,
     .UC = 1.321728L, .UCa = 0.354610L, .UCby = 0.644745L, .UCbz = 0.322373L,
     .UCvx = 0, .UCvy = 0.039894L, .UCvz = 0.070922L},
    // Tension: 50 / 141 + 100 / 155.1 + 50 / 155.1.
    {.name = "boxTension", .kind = BOX, .L = 2, .K = 1,
     .N = 0.5e6L, .Py = 15e3L, .Pz = 40e3L, .T = 0, .x = 0,
     .fa = 50, .fvy = 3.75L, .fvz = 6.666667L, .fvx = 0,
     .fby = 100, .fbz = 50, .Fa = 141,
     .UC = 1.321728L, .UCa = 0.354610L, .UCby = 0.644745L, .UCbz = 0.322373L,
     .UCvx = 0, .UCvy = 0.039894L, .UCvz = 0.070922L},
    // H1-3: 10 / 132.938 = 0.075 < 0.15; 0.075223 + 100 / 155.1 + 50 / 155.1.
    {.name = "boxSmallAxial", .kind = BOX, .L = 2, .K = 1,
     .N = -0.1e6L, .Py = 15e3L, .Pz = 40e3L, .T = 0, .x = 0,
     .fa = -10, .fvy = 3.75L, .fvz = 6.666667L, .fvx = 0,
     .fby = 100, .fbz = 50, .Fa = 132.938220L,
     .UC = 1.042341L, .UCa = 0.075223L, .UCby = 0.644745L, .UCbz = 0.322373L,
     .UCvx = 0, .UCvy = 0.039894L, .UCvz = 0.070922L},
    // At the tip: fvy = 60e3 / 0.004 = 15, fvz = 120e3 / 0.006 = 20, fvx = 40e3 / 1e-3 = 40;
    // fv = max(15, 20) + 40 = 60, 60 / 94.
    {.name = "boxShearTorsion", .kind = BOX, .L = 2, .K = 1,
     .N = 0, .Py = 60e3L, .Pz = 120e3L, .T = 40e3L, .x = 2,
     .fa = 0, .fvy = 15, .fvz = 20, .fvx = 40,
     .fby = 0, .fbz = 0, .Fa = 132.938220L,
     .UC = 0.638298L, .UCa = 0, .UCby = 0, .UCbz = 0,
     .UCvx = 0.425532L, .UCvy = 0.159574L, .UCvz = 0.212766L},
    // K = 10: Ly/ry = 200, Lz/rz = 250, Fa = F'ez = 17.302 < 20, so z is not amplified while
    // Ay = 0.85 / (1 - 20 / 27.034) = 3.266787:
    // 20 / 17.302 + 3.266787 * 10 / 155.1 + 6.667 / 155.1.
    {.name = "boxBeyondEulerOneAxis", .kind = BOX, .L = 2, .K = 10,
     .N = -0.2e6L, .Py = 2e3L, .Pz = 4e3L, .T = 0, .x = 0,
     .fa = -20, .fvy = 0.5L, .fvz = 0.666667L, .fvx = 0,
     .fby = 10, .fbz = 6.666667L, .Fa = 17.301846L,
     .UC = 1.409554L, .UCa = 1.155946L, .UCby = 0.210625L, .UCbz = 0.042983L,
     .UCvx = 0, .UCvy = 0.005319L, .UCvz = 0.007092L},
    // KL/r = 3 / 0.06 = 50: Fa = 121.225, Ay = 0.860746, Az = 0.986896; fby = 300e3 / 4.4e-3,
    // fbz = 15e3 / 6e-4. H1-1 = 1.013316 over H1-2 = 1.0069.
    {.name = "wideFlangeAmplified", .kind = WFL, .L = 3, .K = 1,
     .N = -1.5e6L, .Py = 5e3L, .Pz = 100e3L, .T = 0, .x = 0,
     .fa = -60, .fvy = 0.625L, .fvz = 16.666667L, .fvx = 0,
     .fby = 68.181818L, .fbz = 25, .Fa = 121.224799L,
     .UC = 1.013316L, .UCa = 0.494948L, .UCby = 0.378383L, .UCbz = 0.139985L,
     .UCvx = 0, .UCvy = 0.006649L, .UCvz = 0.177305L},
    // Warping with the given a = 1.2 at x = 0.75: T = tanh(L / 2a), S = sinh(x / a),
    // C = cosh(x / a); fbz = a bf Mx / (hw Iz) (T C - S) = 15.345;
    // fvy = 3 Mx / (2 bf hw tf) (T S - C) - tf t1 = -19.910 with t1 = Mx / J (T S - C + 1);
    // fvz = tw t1 = 10.909. fv = fvx = 5e3 / 1e-4 = 50 governs UC.
    {.name = "wideFlangeWarping", .kind = WFL, .L = 3, .K = 1,
     .N = 0, .Py = 0, .Pz = 0, .T = 5e3L, .x = 0.75L,
     .fa = 0, .fvy = 19.910331L, .fvz = 10.908624L, .fvx = 50,
     .fby = 0, .fbz = 15.345032L, .Fa = 121.224799L,
     .UC = 0.531915L, .UCa = 0, .UCby = 0, .UCbz = 0.087064L,
     .UCvx = 0.531915L, .UCvy = 0.211812L, .UCvz = 0.116049L},
    // No a given: a = (hw / 2) sqrt(210000 Iz / (80000 J)) = 2.4998 from the weak axis.
    {.name = "wideFlangeWarpingWeakAxis", .kind = WFL_NO_A, .L = 3, .K = 1,
     .N = 0, .Py = 0, .Pz = 0, .T = 5e3L, .x = 0.75L,
     .fa = 0, .fvy = 8.307314L, .fvz = 3.546710L, .fvx = 50,
     .fby = 0, .fbz = 23.267316L, .Fa = 121.224799L,
     .UC = 0.531915L, .UCa = 0, .UCby = 0, .UCbz = 0.132013L,
     .UCvx = 0.531915L, .UCvy = 0.088376L, .UCvz = 0.037731L},
    // tf2 = 25 > tf: no warping; t1 = 5e3 / 2e-6, fvy = 20e3 / 0.008 + max(tf, tf2) t1 = 2.5 +
    // 62.5, fvz = 10e3 / 0.006 + tw t1 = 1.667 + 30. fv = max(2.5, 1.667) + 50 over 94.
    {.name = "wideFlangeUnequalTorsion", .kind = WFL_UNEQUAL, .L = 3, .K = 1,
     .N = 0, .Py = 20e3L, .Pz = 10e3L, .T = 5e3L, .x = 3,
     .fa = 0, .fvy = 65, .fvz = 31.666667L, .fvx = 50,
     .fby = 0, .fbz = 0, .Fa = 121.224799L,
     .UC = 0.558511L, .UCa = 0, .UCby = 0, .UCbz = 0,
     .UCvx = 0.531915L, .UCvy = 0.691489L, .UCvz = 0.336879L},
    // The torque's sense does not lower the shears it adds to.
    {.name = "wideFlangeUnequalTorsionReversed", .kind = WFL_UNEQUAL, .L = 3, .K = 1,
     .N = 0, .Py = 20e3L, .Pz = 10e3L, .T = -5e3L, .x = 3,
     .fa = 0, .fvy = 65, .fvz = 31.666667L, .fvx = 50,
     .fby = 0, .fbz = 0, .Fa = 121.224799L,
     .UC = 0.558511L, .UCa = 0, .UCby = 0, .UCbz = 0,
     .UCvx = 0.531915L, .UCvy = 0.691489L, .UCvz = 0.336879L},
};

class MemStr : public FrameModel {
 protected:
  // Reports counted here are not the next test's.
  void TearDown() override {
    FrameModel::TearDown();
    Msg.clear();
  }
  // A section of the kind holding the values the check reads.
  void addSec(const char* name, Kind kind) {
    secProStruct s;
    s.reset(FT_ULK);
    mystrcpy(s._name, name, NAME_LEN);
    const Props& p = kind == PIPE ? PIP_P : kind == BOX ? BOX_P : WFL_P;
    const long double v[] = {p.Ax, p.Ay, p.Az, p.Sx, p.Sy, p.Sz, p.Ix, p.Iy, p.Iz, p.ry, p.rz};
    for (int k = 0; k <= PP_RZ; ++k) s._priPar[k] = v[k];
    switch (kind) {
      case PIPE:
        s._type = SEC_PIPE;
        s._pipBlk.set(0.4L, 0.016L);
        break;
      case BOX:
        s._type = SEC_BOX;
        s._boxBlk.set(0.3L, 0.2L, 0.01L, 0.01L, 0);
        break;
      default: {
        s._type = SEC_WFLANGE;
        secWfl& w = s._wflBlk;
        w._d = 0.5L, w._bf = w._bf2 = 0.3L, w._tf = w._tf2 = 0.02L, w._tw = 0.012L;
        w._hw = 0.46L;
        w._a = kind == WFL_NO_A ? 0 : 1.2L;
        if (kind == WFL_UNEQUAL) w._tf2 = 0.025L;
      }
    }
    int pos = 0;
    m->_secProLst.find(name, &pos);
    m->_secProLst.add(s, pos);
  }
  // A cantilever along x from root (fixed) to tip, buckling factor K about both axes.
  void cantilever(const char* name, const char* root, const char* tip, long double y, long double L,
                  const char* sec, long double K = 1) {
    joint(root, 0, y, 0, 63);
    joint(tip, L, y, 0);
    member(name, root, tip, sec);
    memberStruct* r = m->get_memPtr(m->get_iMem(name));
    r->_Ky = r->_Kz = K;
  }
  // Tip loads given in the axes of member name, as a joint load on its tip.
  void tipLoad(const char* name, const char* tip, long double N, long double Py, long double Pz,
               long double T) {
    int iMem = m->get_iMem(name);
    point f, t;
    f.x = N, f.y = Py, f.z = Pz;
    t.x = T, t.y = 0, t.z = 0;
    m->rot_memVec(iMem, f);
    m->rot_memVec(iMem, t);
    joiLoad(tip, {f.x, f.y, f.z, t.x, t.y, t.z});
  }
  void solveOk() {
    int nErr = Msg.get_nErr();
    ASSERT_EQ(m->solve(), 1);
    ASSERT_EQ(Msg.get_nErr(), nErr);
  }
};

struct Check : memStrRes {
  int run(Model* m, int iMem, int iLoa, long double x) {
    return m->cal_memStr(iMem, iLoa, x, *this);
  }
};

class MemStrHand : public MemStr, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(MemStrHand, unityCheckAsWorkedByHand) {
  const Case& c = GetParam();
  addSec("S", c.kind);
  cantilever("m", "1", "2", 0, c.L, "S", c.K);
  loading("LC");
  tipLoad("m", "2", c.N, c.Py, c.Pz, c.T);
  solveOk();

  Check k;
  ASSERT_EQ(k.run(m, 1, 1, c.x), 1);
  const long double tolS = 1e-6L * MPA, tolU = 2e-6L;
  // Stresses come back as fa, fvy, fvz, fvx, fby, fbz.
  EXPECT_NEAR(k.str[0], c.fa * MPA, tolS);
  const long double mag[5] = {c.fvy, c.fvz, c.fvx, c.fby, c.fbz};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(std::fabs(k.str[i + 1]), mag[i] * MPA, tolS) << i + 1;
  EXPECT_NEAR(k.Fa, c.Fa * MPA, tolS);
  const long double Fy = 235e6L;
  EXPECT_NEAR(k.Fv, 0.4L * Fy, tolS);
  EXPECT_NEAR(k.Fb1, (c.kind == PIPE ? 0.75L : 0.66L) * Fy, tolS);
  EXPECT_NEAR(k.Fb2, (c.kind == BOX ? 0.66L : 0.75L) * Fy, tolS);
  EXPECT_NEAR(k.UC, c.UC, tolU);
  EXPECT_NEAR(k.UCa, c.UCa, tolU);
  EXPECT_NEAR(k.UCby, c.UCby, tolU);
  EXPECT_NEAR(k.UCbz, c.UCbz, tolU);
  EXPECT_NEAR(k.UCvx, c.UCvx, tolU);
  EXPECT_NEAR(k.UCvy, c.UCvy, tolU);
  EXPECT_NEAR(k.UCvz, c.UCvz, tolU);
}

INSTANTIATE_TEST_SUITE_P(Sections, MemStrHand, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return std::string(i.param.name);
                         });

// A solve keeps in every member its largest unity check over stations and loadings: the pipe's
// comes from its heavier bending loading at the root, the box's from the later of two equal
// loadings; a constant unity check along a member is kept at its end (the later station).
TEST_F(MemStr, solveKeepsLargestUnityCheck) {
  addSec("P", PIPE);
  addSec("B", BOX);
  cantilever("p", "p1", "p2", 0, 2, "P");
  cantilever("b", "b1", "b2", 5, 2, "B");
  loading("LC1");
  tipLoad("p", "p2", 1e6L, 0, 40e3L, 0);        // 0.808511 at the root
  tipLoad("b", "b2", 0.5e6L, 15e3L, 40e3L, 0);  // 1.321728 at the root
  loading("LC2");
  tipLoad("p", "p2", 0, 0, 80e3L, 0);  // 160 / 176.25 = 0.907801 at the root
  tipLoad("b", "b2", 1e6L, 0, 0, 0);   // 100 / 141 = 0.709220 all along
  loading("LC3");
  tipLoad("b", "b2", 0.5e6L, 15e3L, 40e3L, 0);  // as LC1
  solveOk();

  const memberStruct* p = m->get_memPtr(m->get_iMem("p"));
  const memberStruct* b = m->get_memPtr(m->get_iMem("b"));
  EXPECT_NEAR(p->_maxVal, 0.907801L, 2e-6L);
  EXPECT_EQ(p->_maxPos, 0.0L);
  EXPECT_EQ(p->_iMaxLoa, 2);
  EXPECT_NEAR(b->_maxVal, 1.321728L, 2e-6L);
  EXPECT_EQ(b->_maxPos, 0.0L);
  EXPECT_EQ(b->_iMaxLoa, 3);

  long double uc = -1, pos = -1;
  m->cal_memMaxUC(m->get_iMem("b"), 2, uc, pos);
  EXPECT_NEAR(uc, 0.709220L, 2e-6L);
  EXPECT_EQ(pos, 2.0L);

  // A new solve starts the maxima afresh instead of keeping a stale one.
  memberStruct* pw = m->get_memPtr(m->get_iMem("p"));
  pw->_maxVal = 5;
  pw->_iMaxLoa = 1;
  m->_solverPtr->set_modified(1);
  solveOk();
  EXPECT_NEAR(pw->_maxVal, 0.907801L, 2e-6L);
  EXPECT_EQ(pw->_iMaxLoa, 2);
}

// Before a solve nothing is evaluated and every output stays as it was.
TEST_F(MemStr, nothingBeforeSolve) {
  addSec("P", PIPE);
  cantilever("p", "1", "2", 0, 2, "P");
  loading("LC");
  tipLoad("p", "2", 1e6L, 0, 0, 0);
  long double out[6] = {7, 7, 7, 7, 7, 7};
  EXPECT_EQ(m->get_memForSec(1, 1, 0, out, 1), 0);
  EXPECT_EQ(m->get_memStr(1, 1, 0, out, 1), 0);
  Check k;
  k.UC = 7;
  EXPECT_EQ(k.run(m, 1, 1, 0), 0);
  for (long double v : out) EXPECT_EQ(v, 7.0L);
  EXPECT_EQ(k.UC, 7.0L);
  long double uc = 7, pos = 7;
  m->cal_memMaxUC(1, 1, uc, pos);
  EXPECT_EQ(uc, 0.0L);
  EXPECT_EQ(pos, 0.0L);
}

// The model's entries scale by their factor, and loading 0 is the current loading.
TEST_F(MemStr, accessorsScaleAndTakeCurrentLoading) {
  addSec("P", PIPE);
  cantilever("p", "1", "2", 0, 2, "P");
  loading("LC1");
  tipLoad("p", "2", 1e6L, 0, 40e3L, 100e3L);
  loading("LC2");
  tipLoad("p", "2", -1e6L, 0, 0, 0);
  solveOk();

  long double f[6], s[6];
  ASSERT_EQ(m->get_memForSec(1, 1, 0.5L, f, 0.001L), 1);
  EXPECT_NEAR(f[0], 1000, 1e-6);  // kN
  EXPECT_NEAR(std::fabs(f[2]), 40, 1e-6);
  EXPECT_NEAR(f[3], 100, 1e-6);  // kN m
  EXPECT_NEAR(std::fabs(f[4]), 40 * 1.5, 1e-6);
  ASSERT_EQ(m->get_memStr(1, 1, 0.5L, s, 1e-6L), 1);  // MPa: fa, fvy, fvz, fvx, fby, fbz
  EXPECT_NEAR(s[0], 50, 1e-9);
  EXPECT_NEAR(s[1], 0, 1e-9);
  EXPECT_NEAR(std::fabs(s[2]), 4, 1e-9);
  EXPECT_NEAR(s[3], 50, 1e-9);
  EXPECT_NEAR(std::fabs(s[4]), 60, 1e-9);
  EXPECT_NEAR(s[5], 0, 1e-9);

  for (int cur = 1; cur <= 2; ++cur) {
    m->_iCurLoa = cur;
    long double a[6], b[6];
    ASSERT_EQ(m->get_memStr(1, 0, 1, a, 1), 1);
    ASSERT_EQ(m->get_memStr(1, cur, 1, b, 1), 1);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(a[k], b[k]) << cur << " " << k;
  }
}

// Torsion on a section without torsional modulus: no torsional stress, and one warning per
// member rather than one per station.
TEST_F(MemStr, zeroTorsionModulusWarnsOncePerMember) {
  addSec("B", BOX);
  m->_secProLst.get_rec(1)->_priPar[PP_SX] = 0;
  cantilever("a", "a1", "a2", 0, 2, "B");
  cantilever("b", "b1", "b2", 5, 2, "B");
  loading("LC");
  tipLoad("a", "a2", 0, 0, 0, 40e3L);
  tipLoad("b", "b2", 0, 0, 0, 40e3L);
  solveOk();
  int n = 0;
  for (int i = 0; i < Msg.get_numLin(); ++i)
    if (std::strstr(Msg.get_line(i), "No torsion stress (Sx= 0) for member")) ++n;
  EXPECT_EQ(n, 2);
  Check k;
  ASSERT_EQ(k.run(m, 2, 1, 1), 1);
  EXPECT_EQ(k.str[3], 0.0L);
  EXPECT_EQ(k.UCvx, 0.0L);
}

// A material without yield stress (as STAAD gives one without FYLD) has no allowables: its
// members go unchecked with one warning naming it, and nothing divides by zero.
TEST_F(MemStr, materialWithoutYieldStressIsNotChecked) {
  addSec("B", BOX);
  m->_matLst.get_rec(1)->_Fy = 0;
  cantilever("a", "a1", "a2", 0, 2, "B");
  cantilever("b", "b1", "b2", 5, 2, "B");
  loading("LC");
  tipLoad("a", "a2", 1e5L, 0, 0, 0);
  tipLoad("b", "b2", 1e5L, 0, 0, 0);
  solveOk();
  int n = 0;
  for (int i = 0; i < Msg.get_numLin(); ++i)
    if (std::strstr(Msg.get_line(i), "has no yield stress: its members get no unity check")) ++n;
  EXPECT_EQ(n, 1);
  Check k;
  EXPECT_EQ(k.run(m, 1, 1, 1), 0);
  EXPECT_EQ(k.UC, 0.0L);
  EXPECT_EQ(get_exitFlags() & EXIT_ZERODIV, 0);
  EXPECT_EQ(w.newErrs(), 0);
}

// A section type the check does not know is reported once per member, not at every station of
// every loading (each internal-error report holds the run for a second).
TEST_F(MemStr, unknownSectionTypeReportedOncePerMember) {
  addSec("G", BOX);
  m->_secProLst.get_rec(1)->_type = SEC_PGDWEB;
  cantilever("a", "a1", "a2", 0, 2, "G");
  cantilever("b", "b1", "b2", 5, 2, "G");
  loading("LC1");
  tipLoad("a", "a2", 1e5L, 0, 0, 0);
  tipLoad("b", "b2", 1e5L, 0, 0, 0);
  loading("LC2");
  tipLoad("a", "a2", 2e5L, 0, 0, 0);
  m->solve();
  int n = 0;
  for (int i = 0; i < Msg.get_numLin(); ++i)
    if (std::strstr(Msg.get_line(i), "Unknown secPro type")) ++n;
  EXPECT_EQ(n, 2);
  // It is still checked, with the allowables its type gets: 1e5 / 0.01 = 10 in tension.
  EXPECT_NEAR(m->get_memPtr(1)->_maxVal, 20.0L / 141, 2e-6L);
}

// Deflection curve of a cantilever along x under one tip load at a time, against the closed
// forms (u = N x / EA, v = P x^2 (3L - x) / 6EI, v = M x^2 / 2EI and their slopes), and meeting
// the solver's tip displacement in every component.
TEST_F(MemStr, deflectionCurveOfCantilever) {
  const long double L = 2, Q = 50e3L;
  addSec("P", PIPE);
  for (int c = 0; c < 6; ++c) {
    const std::string r = "r" + std::to_string(c), t = "t" + std::to_string(c);
    cantilever(("m" + std::to_string(c)).c_str(), r.c_str(), t.c_str(), 5 * c, L, "P");
  }
  loading("LC");
  for (int c = 0; c < 6; ++c) {
    long double f[6] = {0, 0, 0, 0, 0, 0};
    f[c] = Q;
    joiLoad(("t" + std::to_string(c)).c_str(), {f[0], f[1], f[2], f[3], f[4], f[5]});
  }
  solveOk();
  const int n = 4;
  genvec<long double> vec[6];
  m->cal_memDefl(1, 1, n, vec, 1);
  EXPECT_EQ(vec[0].nelm(), 0);  // built by assembly, the model is not scanned yet
  m->set_scanned(1);

  const long double E = FrameModel::E(), G = FrameModel::G();
  const long double EA = E * PIP_P.Ax, GJ = G * PIP_P.Ix, EIy = E * PIP_P.Iy, EIz = E * PIP_P.Iz;
  // u, v, w, tx, ty, tz at x for each tip load (the member axes are the global ones here).
  auto closed = [&](int c, long double x, long double out[6]) {
    for (int k = 0; k < 6; ++k) out[k] = 0;
    const long double sh = x * x * (3 * L - x) / 6, sl = x * (2 * L - x) / 2;
    switch (c) {
      case 0:
        out[0] = Q * x / EA;
        break;
      case 1:
        out[1] = Q * sh / EIz, out[5] = Q * sl / EIz;
        break;
      case 2:
        out[2] = Q * sh / EIy, out[4] = -Q * sl / EIy;
        break;
      case 3:
        out[3] = Q * x / GJ;
        break;
      case 4:
        out[2] = -Q * x * x / (2 * EIy), out[4] = Q * x / EIy;
        break;
      default:
        out[1] = Q * x * x / (2 * EIz), out[5] = Q * x / EIz;
        break;
    }
  };
  for (int c = 0; c < 6; ++c) {
    m->cal_memDefl(c + 1, 1, n, vec, 1);
    for (int i = 0; i <= n; ++i) {
      const long double x = i * L / n;
      long double want[6];
      closed(c, x, want);
      ASSERT_EQ(vec[0].nelm(), n + 1);
      EXPECT_NEAR(*vec[0].at(i + 1) - x, want[0], 1e-12) << c << " " << i;
      for (int k = 1; k < 6; ++k)
        EXPECT_NEAR(*vec[k].at(i + 1), want[k], 1e-12) << c << " " << i << " " << k;
    }
    long double d[6];
    m->_solverPtr->get_joiDis(1, m->get_iJoi(("t" + std::to_string(c)).c_str()), d);
    EXPECT_NEAR(*vec[0].at(n + 1) - L, d[0], 1e-12) << c;
    for (int k = 1; k < 6; ++k) EXPECT_NEAR(*vec[k].at(n + 1), d[k], 1e-12) << c << " " << k;
  }
}

// An unequal angle's section forces come in its principal (stiffness) axes; the shear check
// turns them back onto the legs, whose shear areas Ay (leg b along y) and Az (leg d along z)
// it divides by (so do the solver's section stresses). A load along one leg, given as a tip
// load or as a member load in load axes, shears that leg only: |fvy| = V / Ay and fvz = 0, or
// the other way round.
TEST_F(MemStr, angleShearFollowsTheLoadedLeg) {
  const secProStruct a = angle("AN", 0.2L, 0.1L, 0.012L);
  const long double Ay = a._priPar[PP_AY], Az = a._priPar[PP_AZ], L = 2;
  ASSERT_GT(std::fabs(a._angBlk._angP), 0.1L);

  constexpr int TIP_LOAD = 0;  // a joint load at the tip, no member load
  struct AngCase {
    const char* name;
    int typ;             // TIP_LOAD, or the member load's memLoaTyp (DIST uniform here)
    long double a;       // position of a concentrated member load
    long double y, z;    // load along the legs (N, or N/m)
    long double x;       // station
    long double Vy, Vz;  // shear along the legs at x
  } const cases[] = {
      {"tipAlongY", TIP_LOAD, 0, 30e3L, 0, 0.5L, 30e3L, 0},
      {"tipAlongZ", TIP_LOAD, 0, 0, 30e3L, 1.5L, 0, 30e3L},
      {"pointAlongZBeforeIt", memLoaTyp::CONC, 1.2L, 0, -20e3L, 0.5L, 0, 20e3L},
      {"pointAlongZBeyondIt", memLoaTyp::CONC, 1.2L, 0, -20e3L, 1.5L, 0, 0},
      {"uniformAlongYAtRoot", memLoaTyp::DIST, 0, 10e3L, 0, 0, 2 * 10e3L, 0},
      {"uniformAlongYInside", memLoaTyp::DIST, 0, 10e3L, 0, 1.5L, 0.5L * 10e3L, 0},
  };
  const int n = sizeof cases / sizeof *cases;
  for (int c = 0; c < n; ++c)
    cantilever(cases[c].name, ("r" + std::to_string(c)).c_str(), ("t" + std::to_string(c)).c_str(),
               3.0L * c, L, "AN");
  loading("LC");
  for (int c = 0; c < n; ++c) {
    const AngCase& k = cases[c];
    if (k.typ == TIP_LOAD) {
      tipLoad(k.name, ("t" + std::to_string(c)).c_str(), 0, k.y, k.z, 0);
      continue;
    }
    memLoaStruct& r = m->_memLoaRec;
    r.reset();
    mystrcpy(r._name, k.name, NAME_LEN);
    r._iMem = m->get_iMem(k.name);
    r._axe = MLA_LOCAL;
    r._typ = k.typ;
    r._x0 = k.a;
    r._dx = k.typ == memLoaTyp::DIST ? L : 0;
    long double* v = k.typ == memLoaTyp::CONC ? r._conF : r._disFA;
    v[1] = k.y;
    v[2] = k.z;
    if (k.typ == memLoaTyp::DIST) r._disFB[1] = k.y, r._disFB[2] = k.z;
    ASSERT_EQ(m->add_newMemLoa(), 1);
  }
  solveOk();
  for (int c = 0; c < n; ++c) {
    const AngCase& k = cases[c];
    Check ck;
    ASSERT_EQ(ck.run(m, m->get_iMem(k.name), 1, k.x), 1) << k.name;
    EXPECT_NEAR(std::fabs(ck.str[1]), k.Vy / Ay, 1e-6L) << k.name;
    EXPECT_NEAR(std::fabs(ck.str[2]), k.Vz / Az, 1e-6L) << k.name;
    long double sec[6];
    m->_solverPtr->get_memStrSec(m->get_iMem(k.name), 1, k.x, sec, 1.0L);
    EXPECT_NEAR(std::fabs(sec[1]), k.Vy / Ay, 1e-6L) << k.name;
    EXPECT_NEAR(std::fabs(sec[2]), k.Vz / Az, 1e-6L) << k.name;
  }

  // The deflection curve is in the stiffness axes too: its end meets the tip's displacement
  // turned into them.
  m->set_scanned(1);
  genvec<long double> vec[6];
  const int iMem = m->get_iMem("tipAlongY");
  m->cal_memDefl(iMem, 1, 4, vec, 1);
  ASSERT_EQ(vec[0].nelm(), 5);
  long double d[6], dl[6];
  m->_solverPtr->get_joiDis(1, m->get_iJoi("t0"), d);
  Solver::dis_glb2loc(m->get_memPtr(iMem), d, dl);
  Solver::dis_glb2loc(m->get_memPtr(iMem), d + 3, dl + 3);
  EXPECT_NEAR(*vec[0].at(5) - L, dl[0], 1e-12);
  for (int k = 1; k < 6; ++k) EXPECT_NEAR(*vec[k].at(5), dl[k], 1e-9L * std::fabs(dl[1])) << k;
  EXPECT_GT(std::fabs(dl[2]), 0.01L * std::fabs(dl[1]));  // both principal planes bend
}

// An angle is checked at the fibre point where its bending terms add up most, in compression as
// in tension. Legs 200 x 200 x 20 along y and z, principal axes the load axes, centroid
// (0.05, 0.05), Iy = 3e-5, ry = rz = 0.06; L = 2, so KL/r = 33.33, r = 0.250979, Fa = 129.405;
// Fb1 = 0.66 Fy = 155.1. At the root My = 10e3 * 2: the fibre points 1 and 2 (z = 0.2,
// c2 = 0.15) carry 100, point 3 (c2 = -0.03) 20, points 4 and 5 (c2 = -0.05) 33.33.
TEST_F(MemStr, angleGovernedByItsMostBentFibre) {
  secProStruct s;
  s.reset(FT_ULK);
  mystrcpy(s._name, "AN", NAME_LEN);
  s._type = SEC_ANGLE;
  s._angBlk = {0.2L, 0.2L, 0.02L, 0};
  const long double v[] = {0.008L, 0.003L, 0.003L, 1e-4L, 1e-4L, 1e-4L,
                           1e-6L,  3e-5L,  3e-5L,  0.06L, 0.06L};
  for (int k = 0; k <= PP_RZ; ++k) s._priPar[k] = v[k];
  s._priPar[PP_EY] = s._priPar[PP_EZ] = 0.05L;
  int pos = 0;
  m->_secProLst.find(s._name, &pos);
  m->_secProLst.add(s, pos);

  struct AngCase {
    const char* name;
    long double N;             // tip load, N > 0 pulls
    long double fa, fby, UCa;  // MPa, MPa, -
    long double UC;
  } const cases[] = {
      // 75 / 129.405 + 100 / 155.1; the axial term must not offset the bending one, which would
      // make point 3 govern with 0.579576 + 20 / 155.1 = 0.708525.
      {"compressed", -0.6e6L, -75, 100, 0.579576L, 1.224321L},
      // 75 / 141 + 100 / 155.1
      {"pulled", 0.6e6L, 75, 100, 0.531915L, 1.176660L},
  };
  const int n = sizeof cases / sizeof *cases;
  for (int c = 0; c < n; ++c)
    cantilever(cases[c].name, ("r" + std::to_string(c)).c_str(), ("t" + std::to_string(c)).c_str(),
               3.0L * c, 2, "AN");
  loading("LC");
  for (int c = 0; c < n; ++c)
    tipLoad(cases[c].name, ("t" + std::to_string(c)).c_str(), cases[c].N, 0, 10e3L, 0);
  solveOk();
  for (int c = 0; c < n; ++c) {
    const AngCase& k = cases[c];
    Check ck;
    ASSERT_EQ(ck.run(m, m->get_iMem(k.name), 1, 0), 1) << k.name;
    EXPECT_NEAR(ck.str[0], k.fa * MPA, 1e-6L * MPA) << k.name;
    EXPECT_NEAR(std::fabs(ck.str[4]), k.fby * MPA, 1e-6L * MPA) << k.name;
    EXPECT_NEAR(ck.str[5], 0, 1e-6L * MPA) << k.name;
    EXPECT_NEAR(ck.UCa, k.UCa, 2e-6L) << k.name;
    EXPECT_NEAR(ck.UCby, 100 / 155.1L, 2e-6L) << k.name;
    EXPECT_NEAR(ck.UC, k.UC, 2e-6L) << k.name;
  }
}

// Tapered tubes and boxes are interpolated between their end sections; other pairs refuse.
TEST_F(MemStr, taperProperties) {
  addSec("A", PIPE);
  addSec("B", PIPE);
  addSec("X", BOX);
  secProStruct* b = m->_secProLst.get_rec(m->_secProLst.find("B"));
  b->_pipBlk.set(0.6L, 0.02L);
  b->_priPar[PP_AX] = 0.5L;
  const int iA = m->_secProLst.find("A"), iB = m->_secProLst.find("B");
  const int iX = m->_secProLst.find("X");
  long double P[N_PRIPAR];
  ASSERT_EQ(m->cal_taperPro(iA, iB, 0, 4, P), 1);
  EXPECT_EQ(P[PP_AX], PIP_P.Ax);  // the end sections' own blocks
  ASSERT_EQ(m->cal_taperPro(iA, iB, 4, 4, P), 1);
  EXPECT_EQ(P[PP_AX], 0.5L);
  // Halfway OD 0.5, WT 0.018: A = pi / 4 (0.5^2 - 0.464^2), I = pi / 64 (0.5^4 - 0.464^4).
  ASSERT_EQ(m->cal_taperPro(iA, iB, 2, 4, P), 1);
  EXPECT_NEAR(P[PP_AX], 0.02725646L, 1e-8);
  EXPECT_NEAR(P[PP_IY], 7.926451e-4L, 1e-10);
  EXPECT_EQ(m->cal_taperPro(iA, iX, 2, 4, P), 0);
  EXPECT_TRUE(w.logged("can only calc stress for taperd pipe or box"));
  EXPECT_EQ(m->cal_taperPro(iA, iB, 2, 0, P), 0);
}

// A plate has no length to station along: the check passes it over instead of asking the
// solver for forces along it at every station.
TEST_F(MemStr, platesAreNotStationed) {
  addSec("P", PIPE);
  cantilever("p", "1", "2", 0, 2, "P");
  joint("a", 0, 3, 0, 63);
  joint("b", 1, 3, 0, 63);
  joint("c", 0, 4, 0, 63);
  memberStruct& r = m->_memRec;
  r.reset(1);
  mystrcpy(r._name, "pl", NAME_LEN);
  mystrcpy(r._sJoi[0], "a", NAME_LEN);
  mystrcpy(r._sJoi[1], "b", NAME_LEN);
  mystrcpy(r._sJoi[2], "c", NAME_LEN);
  mystrcpy(r._sSecPro, "P", NAME_LEN);
  mystrcpy(r._sMat, "S235", NAME_LEN);
  ASSERT_EQ(m->add_newMem(), 1);
  loading("LC");
  tipLoad("p", "2", 1e6L, 0, 0, 0);
  ASSERT_EQ(m->solve(), 1);
  EXPECT_FALSE(logHas("plate has no length"));
  const int iPl = m->get_iMem("pl");
  ASSERT_TRUE(m->is_plate(iPl));
  EXPECT_EQ(m->get_memPtr(iPl)->_maxVal, -1.0L);
  EXPECT_NEAR(m->get_memPtr(m->get_iMem("p"))->_maxVal, 50.0L / 141, 2e-6L);
}
