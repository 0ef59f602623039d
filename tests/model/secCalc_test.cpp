// Tests of the section calculators against textbook closed forms taken apart differently from
// the code (parallel-axis sums where the code subtracts, and the reverse), and of the rule
// that completes a section from the properties its input gave.
#include "model/secCalc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../support/logWatch.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/onceFlags.h"
#include "model/Model.h"
#include "model/records.h"
#include "platform/ScriptedHost.h"

namespace {

const double pi = 3.14159265358979323846;
double sq(double x) { return x * x; }
double cube(double x) { return x * x * x; }

class secCalc : public ::testing::Test {
 protected:
  ScriptedHost host;
  ScopedHost scope{host};
  void SetUp() override { Msg.clear(); }
  void TearDown() override {
    Msg.clear();
    clr_exitFlags();
  }

  static secProStruct make(int type, const char* name = "S1") {
    secProStruct s;
    std::snprintf(s._name, NAME_LEN, "%s", name);
    s._type = type;
    for (auto& v : s._priPar) v = 0;
    return s;
  }
  static void run(secProStruct& s, long double* P) {
    for (int i = 0; i < N_PRIPAR; ++i) P[i] = UNDEF_REAL;
    ASSERT_EQ(cal_secPro(s, P), 1);
  }
};

struct Expect {
  int i;
  double v;
};
// A section kind and what it sets of a fresh section: one maker per kind, by its dimensions.
struct Shape {
  int type;
  std::function<void(secProStruct&)> set;
};
Shape pipe(double D, double t) {
  return {SEC_PIPE, [=](secProStruct& s) { s._pipBlk.set(D, t); }};
}
Shape box(double d, double b, double tw, double tf, double r = 0) {
  return {SEC_BOX, [=](secProStruct& s) { s._boxBlk.set(d, b, tw, tf, r); }};
}
// bf2, tf2 0: as the first flange.
Shape wflange(double d, double bf, double tf, double tw, double bf2 = 0, double tf2 = 0) {
  return {SEC_WFLANGE, [=](secProStruct& s) {
            s._wflBlk = {};
            s._wflBlk._d = d, s._wflBlk._bf = bf, s._wflBlk._tf = tf, s._wflBlk._tw = tw;
            s._wflBlk._bf2 = bf2, s._wflBlk._tf2 = tf2;
          }};
}
Shape channel(double d, double bf, double tw, double tf) {
  return {SEC_CHANNEL, [=](secProStruct& s) { s._chnBlk.set(d, bf, tw, tf, 0); }};
}
Shape angle(double d, double b, double t) {
  return {SEC_ANGLE, [=](secProStruct& s) { s._angBlk = {d, b, t, 0}; }};
}
Shape tee(double d, double bf, double tf, double tw, double r = 0) {
  return {SEC_TEE, [=](secProStruct& s) { s._teeBlk = {d, bf, tf, tw, r}; }};
}
// Two webs s apart.
Shape pgdweb(double d, double bf, double tf, double tw, double s) {
  return {SEC_PGDWEB, [=](secProStruct& sec) {
            sec._wflBlk = {};
            sec._wflBlk._d = d, sec._wflBlk._bf = bf, sec._wflBlk._tf = tf;
            sec._wflBlk._tw = tw, sec._wflBlk._s = s;
          }};
}
// Depth and width; given second moments (0: none) and the bending axis' offset.
Shape prism(double hz, double by, double Iy = 0, double Iz = 0, double zOff = 0) {
  return {SEC_PRISMATIC, [=](secProStruct& s) {
            s._priPar[PP_HZ] = hz, s._priPar[PP_BY] = by;
            s._priPar[PP_IY] = Iy, s._priPar[PP_IZ] = Iz, s._priPar[PP_ZOFF] = zOff;
          }};
}

struct Row {
  const char* what;
  Shape sh;
  std::vector<Expect> want;
  double tol;  // relative
};

std::vector<Row> shape_rows() {
  std::vector<Row> rows;
  {
    // Pipe: A = pi/4 (D^2 - d^2), I = pi/64 (D^4 - d^4), J = 2 I (Timoshenko & Gere).
    double D = 0.5, t = 0.02, d = D - 2 * t;
    double A = pi / 4 * (sq(D) - sq(d)), I = pi / 64 * (sq(sq(D)) - sq(sq(d)));
    rows.push_back({.what = "pipe",
                    .sh = pipe(D, t),
                    .want = {{PP_AX, A},
                             {PP_AY, A / 2},
                             {PP_IY, I},
                             {PP_IZ, I},
                             {PP_IX, 2 * I},
                             {PP_SX, 2 * I / (D / 2)},
                             {PP_SY, I / (D / 2)},
                             {PP_RY, std::sqrt(I / A)},
                             {PP_EZ, D / 2},
                             {PP_RT, 0},
                             {PP_AX, 0.0301593},
                             {PP_IX, 0.00174019}},
                    .tol = 1e-5});
  }
  {
    // Box with square corners: outer less inner rectangle; Bredt J = 4 Am^2 t / perimeter,
    // with the enclosed area cut at corners of mean radius ro/2, ro = t (1.5 + 1.5 (t - 3)/7).
    double d = 0.3, b = 0.2, t = 0.01, di = d - 2 * t, bi = b - 2 * t;
    double Iy = (b * cube(d) - bi * cube(di)) / 12, Iz = (d * cube(b) - di * cube(bi)) / 12;
    double ro = t * (1.5 + 1.5 * (t - 3) / 7);
    double Am = (b - t) * (d - t) - (4 - pi) * sq(ro / 2);
    double J = 4 * sq(Am) * t / (2 * (b - t + d - t));
    rows.push_back({.what = "box",
                    .sh = box(d, b, t, t),
                    .want = {{PP_AX, b * d - bi * di},
                             {PP_AY, 2 * t * b},
                             {PP_AZ, 2 * t * d},
                             {PP_IY, Iy},
                             {PP_IZ, Iz},
                             {PP_SY, Iy / (d / 2)},
                             {PP_SZ, Iz / (b / 2)},
                             {PP_IX, J},
                             {PP_SX, 2 * Am * t},
                             {PP_AX, 0.0096},
                             {PP_IY, 0.00012072}},
                    .tol = 1e-9});
  }
  {
    // Box with rounded corners: each rectangle loses (4 - pi) r^2 of area.
    double d = 0.3, b = 0.2, t = 0.01, r = 0.02, ri = r - t;
    double A = b * d - (4 - pi) * sq(r) - ((b - 2 * t) * (d - 2 * t) - (4 - pi) * sq(ri));
    rows.push_back({.what = "box r", .sh = box(d, b, t, t, r), .want = {{PP_AX, A}}, .tol = 1e-12});
  }
  {
    // Symmetric wide flange, strong axis by parallel axes; J by El Darwish and Johnston
    // (AISC Design Guide 9) with no fillet; published IPE 300 without its root fillets.
    double d = 0.3, bf = 0.15, tf = 0.0107, tw = 0.0071, hw = d - 2 * tf;
    double Iy = 2 * (bf * cube(tf) / 12 + bf * tf * sq((d - tf) / 2)) + tw * cube(hw) / 12;
    double Iz = 2 * tf * cube(bf) / 12 + hw * cube(tw) / 12;
    double q = tw / tf, D = (sq(tf) + sq(tw) / 4) / tf, al = -0.042 + 0.2204 * q - 0.0725 * q * q;
    double J = 2.0 / 3 * bf * cube(tf) + hw * cube(tw) / 3 + 2 * al * sq(sq(D)) - 0.42 * sq(sq(tf));
    rows.push_back({.what = "wflange",
                    .sh = wflange(d, bf, tf, tw),
                    .want = {{PP_AX, 2 * bf * tf + hw * tw},
                             {PP_AY, 2.0 / 3 * 2 * bf * tf},
                             {PP_AZ, d * tw},
                             {PP_IY, Iy},
                             {PP_IZ, Iz},
                             {PP_IX, J},
                             {PP_SX, J / tf},
                             {PP_SY, Iy / (d / 2)},
                             {PP_SZ, Iz / (bf / 2)},
                             {PP_EY, bf / 2},
                             {PP_RT, 0.0394488},
                             {PP_RT2, 0.0394488},
                             {PP_IY, 7.99899e-5},
                             {PP_IX, 1.53116e-7}},
                    .tol = 1e-5});
  }
  {
    // Unequal flanges (top 200 x 20, bottom 300 x 30): centroid above the bottom face and Iy
    // by parallel axes, the top face farthest; open section J = sum b t^3 / 3 with tau at the
    // thickest plate; rT of the laterally weaker top flange.
    double d = 0.6, bf = 0.2, tf = 0.02, bf2 = 0.3, tf2 = 0.03, tw = 0.01, hw = d - tf - tf2;
    double A1 = bf * tf, A2 = bf2 * tf2, Aw = hw * tw, A = A1 + A2 + Aw;
    double ez = (A2 * tf2 / 2 + Aw * (tf2 + hw / 2) + A1 * (d - tf / 2)) / A;
    double Iy = A2 * sq(ez - tf2 / 2) + bf2 * cube(tf2) / 12 + Aw * sq(tf2 + hw / 2 - ez) +
                tw * cube(hw) / 12 + A1 * sq(d - tf / 2 - ez) + bf * cube(tf) / 12;
    double J = (bf * cube(tf) + bf2 * cube(tf2) + hw * cube(tw)) / 3;
    double rT = std::sqrt((tf * cube(bf) / 12 + hw * cube(tw) / 72) / (A1 + hw * tw / 6));
    rows.push_back({.what = "wflange unequal",
                    .sh = wflange(d, bf, tf, tw, bf2, tf2),
                    .want = {{PP_AX, A},
                             {PP_EZ, ez},
                             {PP_IY, Iy},
                             {PP_SY, Iy / (d - ez)},
                             {PP_IX, J},
                             {PP_SX, J / tf2},
                             {PP_EY, bf2 / 2},
                             {PP_RT, rT},
                             {PP_IZ, (hw * cube(tw) + tf * cube(bf) + tf2 * cube(bf2)) / 12}},
                    .tol = 1e-9});
  }
  {
    // Channel (a UPN 200 without fillets or flange slope): centroid from the back
    // of the web, inertias by parallel axes.
    double d = 0.2, bf = 0.075, tw = 0.0085, tf = 0.0115, bo = bf - tw;
    double A = d * tw + 2 * bo * tf;
    double ey = (d * tw * tw / 2 + 2 * bo * tf * (tw + bo / 2)) / A;
    double Iy = tw * cube(d) / 12 + 2 * (bo * cube(tf) / 12 + bo * tf * sq((d - tf) / 2));
    double Iz = d * cube(tw) / 12 + d * tw * sq(ey - tw / 2) +
                2 * (tf * cube(bo) / 12 + bo * tf * sq(tw + bo / 2 - ey));
    double J = (2 * bo * cube(tf) + d * cube(tw)) / 3;
    rows.push_back({.what = "channel",
                    .sh = channel(d, bf, tw, tf),
                    .want = {{PP_AX, A},
                             {PP_EY, ey},
                             {PP_IY, Iy},
                             {PP_IZ, Iz},
                             {PP_SZ, Iz / (bf - ey)},
                             {PP_SY, Iy / (d / 2)},
                             {PP_IX, J},
                             {PP_SX, J / tf},
                             {PP_AZ, d * tw},
                             {PP_RT, 0.0236105},
                             {PP_IY, 1.92702e-5}},
                    .tol = 1e-5});
  }
  {
    // Unequal angle 150 x 100 x 10: principal inertias from Mohr's circle of the centroidal
    // Iy, Iz, Iyz (each by parallel axes over the two legs); tau = T t / J.
    double d = 0.15, b = 0.1, t = 0.01, A = (b + d - t) * t;
    double ey = (b * t * b / 2 + (d - t) * t * t / 2) / A;
    double ez = (b * t * t / 2 + (d - t) * t * (t + (d - t) / 2)) / A;
    double Iy = b * cube(t) / 12 + b * t * sq(t / 2 - ez) + t * cube(d - t) / 12 +
                (d - t) * t * sq(t + (d - t) / 2 - ez);
    double Iz = t * cube(b) / 12 + b * t * sq(b / 2 - ey) + (d - t) * cube(t) / 12 +
                (d - t) * t * sq(t / 2 - ey);
    double Iyz =
        b * t * (b / 2 - ey) * (t / 2 - ez) + (d - t) * t * (t / 2 - ey) * (t + (d - t) / 2 - ez);
    double R = std::sqrt(sq((Iy - Iz) / 2) + sq(Iyz));
    rows.push_back({.what = "angle",
                    .sh = angle(d, b, t),
                    .want = {{PP_AX, A},
                             {PP_EY, ey},
                             {PP_EZ, ez},
                             {PP_IY, (Iy + Iz) / 2 + R},
                             {PP_IZ, (Iy + Iz) / 2 - R},
                             {PP_IX, A * t * t / 3},
                             {PP_SX, A * t / 3},
                             {PP_AY, 2.0 / 3 * b * t},
                             {PP_IY, 6.45202e-6},
                             {PP_IZ, 1.15048e-6}},
                    .tol = 1e-5});
  }
  {
    // Tee 100 x 100 x 10 with square junction, centroid measured from the top face.
    double d = 0.1, bf = 0.1, tf = 0.01, tw = 0.01, hw = d - tf;
    double A = bf * tf + hw * tw, zt = (bf * tf * tf / 2 + hw * tw * (tf + hw / 2)) / A;
    double Iy = bf * cube(tf) / 12 + bf * tf * sq(zt - tf / 2) + tw * cube(hw) / 12 +
                hw * tw * sq(tf + hw / 2 - zt);
    double Iz = tf * cube(bf) / 12 + hw * cube(tw) / 12;
    double J = (bf * cube(tf) + hw * cube(tw)) / 3;
    rows.push_back({.what = "tee",
                    .sh = tee(d, bf, tf, tw),
                    .want = {{PP_AX, A},
                             {PP_EZ, d - zt},
                             {PP_IY, Iy},
                             {PP_IZ, Iz},
                             {PP_IX, J},
                             {PP_SX, J / tf},
                             {PP_SY, Iy / (d - zt)},
                             {PP_SZ, Iz / (bf / 2)},
                             {PP_EZ, 0.0713158},
                             {PP_IY, 1.80004e-6}},
                    .tol = 1e-5});
  }
  {
    // Tee with root fillets: two spandrels of (1 - pi/4) r^2 each.
    double d = 0.1, bf = 0.1, t = 0.01, r = 0.008;
    rows.push_back({.what = "tee r",
                    .sh = tee(d, bf, t, t, r),
                    .want = {{PP_AX, bf * t + (d - t) * t + 2 * (1 - pi / 4) * r * r}},
                    .tol = 1e-12});
  }
  {
    // Plate girder with two webs at +-s/2: webs count in Ax and Iy; Iz by parallel axes.
    double d = 1.0, bf = 0.5, tf = 0.03, tw = 0.012, s = 0.3, t = d - 2 * tf;
    double Iy = 2 * (bf * cube(tf) / 12 + bf * tf * sq((d - tf) / 2)) + 2 * tw * cube(t) / 12;
    double Iz = 2 * tf * cube(bf) / 12 + 2 * (t * cube(tw) / 12 + t * tw * sq(s / 2));
    rows.push_back({.what = "pgdweb",
                    .sh = pgdweb(d, bf, tf, tw, s),
                    .want = {{PP_AX, 0.05256},
                             {PP_IY, 0.0087202},
                             {PP_IY, Iy},
                             {PP_IZ, Iz},
                             {PP_AY, 2 * tf * bf},
                             {PP_SY, Iy / (d / 2)},
                             {PP_SZ, Iz / (bf / 2)},
                             {PP_RY, UNDEF_REAL}},
                    .tol = 1e-5});
  }
  {
    // Prismatic 0.2 deep, 0.1 wide: Roark table 10.1 case 4 with a = 0.1, b = 0.05.
    rows.push_back({.what = "prismatic",
                    .sh = prism(0.2, 0.1),
                    .want = {{PP_AX, 0.02},
                             {PP_AZ, 0.01},
                             {PP_IX, 4.5776e-5},
                             {PP_SX, 4.90932e-4},
                             {PP_IY, 0.1 * cube(0.2) / 12},
                             {PP_IZ, 0.2 * cube(0.1) / 12},
                             {PP_SY, 0.1 * sq(0.2) / 6},
                             {PP_SZ, 0.2 * sq(0.1) / 6},
                             {PP_EZ, 0.1}},
                    .tol = 1e-5});
  }
  {
    // Lying down it twists the same.
    rows.push_back(
        {.what = "prismatic flat",
         .sh = prism(0.1, 0.2),
         .want = {{PP_IX, 4.5776e-5}, {PP_SX, 4.90932e-4}, {PP_IY, 0.2 * cube(0.1) / 12}},
         .tol = 1e-5});
  }
  {
    // Thin strip: J -> b t^3/3 (1 - 0.63 t/b) (Roark table 10.1 case 4, b/t large).
    double b = 0.2, t = 0.02;
    rows.push_back({.what = "prismatic strip",
                    .sh = prism(t, b),
                    .want = {{PP_IX, b * cube(t) / 3 * (1 - 0.63 * t / b)}},
                    .tol = 1e-3});
  }
  {
    // Given second moments are bent about the rectangle's extreme fibres: the section's own
    // moduli, not the solid rectangle's.
    rows.push_back({.what = "prismatic given Iy, Iz",
                    .sh = prism(0.2, 0.1, 1e-4, 2e-5),
                    .want = {{PP_SY, 1e-4 / 0.1}, {PP_SZ, 2e-5 / 0.05}},
                    .tol = 1e-12});
  }
  {
    // Offset bending axis: parallel axes over zOff, and the extreme fibre moves with it.
    double h = 0.2, b = 0.1, z0 = 0.05, Iy = b * cube(h) / 12 + sq(z0) * b * h;
    rows.push_back({.what = "prismatic zOff",
                    .sh = prism(h, b, 0, 0, z0),
                    .want = {{PP_IY, Iy}, {PP_EZ, h / 2 + z0}, {PP_SY, Iy / (h / 2 + z0)}},
                    .tol = 1e-12});
  }
  return rows;
}

TEST_F(secCalc, ShapesAgreeWithClosedForms) {
  long double P[N_PRIPAR];
  for (const Row& row : shape_rows()) {
    SCOPED_TRACE(row.what);
    secProStruct s = make(row.sh.type);
    row.sh.set(s);
    run(s, P);
    for (const Expect& e : row.want) {
      double got = static_cast<double>(P[e.i]);
      EXPECT_NEAR(got, e.v, std::fabs(e.v) * row.tol + 1e-30) << "index " << e.i;
    }
    // Every calculator fills all it owns; the radii of the two computed by the assembly
    // come only from the merge.
    bool noRadii = row.sh.type == SEC_PGDWEB || row.sh.type == SEC_PRISMATIC;
    for (int i = 0; i < N_PRIPAR; ++i) {
      if (i == PP_ZOFF || i == PP_HZ || i == PP_BY || i == PP_RT2 || i == PP_RT) continue;
      if (noRadii && (i == PP_RY || i == PP_RZ)) continue;
      EXPECT_NE(P[i], UNDEF_REAL) << "index " << i << " left undefined";
    }
  }
}

TEST_F(secCalc, AreaHelpersMeetTheirLimits) {
  long double A, I1, I2, I, e;
  // A rounded rectangle is the rectangle for r = 0 and the disc for r = h/2 = b/2.
  cal_rndRect(0.3L, 0.2L, 0, A, I1, I2);
  EXPECT_NEAR(A, 0.06, 1e-15);
  EXPECT_NEAR(I1, 0.2 * cube(0.3) / 12, 1e-15);
  EXPECT_NEAR(I2, 0.3 * cube(0.2) / 12, 1e-15);
  cal_rndRect(0.2L, 0.2L, 0.1L, A, I1, I2);
  EXPECT_NEAR(A, pi * 0.01, 1e-15);
  EXPECT_NEAR(I1, pi * 1e-4 / 4, 1e-15);
  EXPECT_NEAR(I2, pi * 1e-4 / 4, 1e-15);
  // Half disc: centroid 4r/(3 pi) off the diameter, pi r^4/8 about the diameter.
  cal_halfDisc(2.0L, A, I, e);
  EXPECT_NEAR(A, 2 * pi, 1e-14);
  EXPECT_NEAR(e, 8 / (3 * pi), 1e-14);
  EXPECT_NEAR(I + A * e * e, pi * 16 / 8, 1e-13);
  // Fillet pair: the square r x r less a quarter disc centred on the far corner. Its first
  // moment about an edge is r^3 (1/2 - (pi/4 - 1/3)), its second r^4 (1/3 - (pi/4 - 2/3 + pi/16)).
  long double r = 0.02L;
  cal_filletPro(r, A, I, e);
  double a1 = (1 - pi / 4) * sq(r), s1 = (0.5 - (pi / 4 - 1.0 / 3)) * cube(r);
  double i1 = (1 - 5 * pi / 16) * sq(sq(r));
  EXPECT_NEAR(A, 2 * a1, 1e-18);
  EXPECT_NEAR(e, s1 / a1, 1e-15);
  EXPECT_NEAR(I, 2 * (i1 - a1 * sq(s1 / a1)), 1e-20);
  EXPECT_NEAR(e / r, 0.2234, 1e-4);
  // Thin closed tube: Bredt J = 4 Am^2 / sum(s/t) with the mid-line area.
  long double Ix, Sx;
  cal_boxIx(0.4L, 0.3L, 0.002L, 0.001L, Ix, Sx);
  double bm = 0.3 - 0.001, hm = 0.4 - 0.002;
  EXPECT_NEAR(Ix, 4 * sq(bm * hm) / (2 * bm / 0.002 + 2 * hm / 0.001), 1e-5 * Ix);
  EXPECT_NEAR(Sx, 2 * bm * hm * 0.001, 1e-5 * Sx);
  cal_boxIx(0.4L, 0.3L, 0, 0.001L, Ix, Sx);
  EXPECT_EQ(Ix, 0);
}

TEST_F(secCalc, AngleFibresInPrincipalAxes) {
  // Equal legs: the principal axes lie at 45 degrees, the heel on the axis of symmetry, and
  // the fibre points 1 and 4 mirror each other.
  secProStruct s = make(SEC_ANGLE);
  s._angBlk = {0.1L, 0.1L, 0.01L, 0};
  long double P[N_PRIPAR];
  run(s, P);
  EXPECT_NEAR(std::fabs(static_cast<double>(s._angBlk._angP)), pi / 4, 1e-12);
  long double u1, v1, u4, v4, u5, v5;
  ASSERT_EQ(cal_fib(s._angBlk, 1, P[PP_EY], P[PP_EZ], u1, v1), 1);
  ASSERT_EQ(cal_fib(s._angBlk, 4, P[PP_EY], P[PP_EZ], u4, v4), 1);
  ASSERT_EQ(cal_fib(s._angBlk, 5, P[PP_EY], P[PP_EZ], u5, v5), 1);
  EXPECT_NEAR(std::fabs(double(u1)), std::fabs(double(u4)), 1e-15);
  EXPECT_NEAR(v1, v4, 1e-15);
  EXPECT_NEAR(u5, 0, 1e-15);
  // The heel sits (ey) sqrt(2) from the centroid along the axis of symmetry.
  EXPECT_NEAR(std::fabs(double(v5)), std::sqrt(2.0) * double(P[PP_EY]), 1e-15);
  // Moduli over the farthest fibres: the heel and the leg tips.
  EXPECT_NEAR(P[PP_SY], P[PP_IY] / std::max(std::fabs(double(v1)), std::fabs(double(v5))),
              1e-12 * P[PP_SY]);
  EXPECT_NEAR(P[PP_SZ], P[PP_IZ] / std::fabs(double(u1)), 1e-12 * P[PP_SZ]);
  long double u, v;
  rot_pnt(1, 0, pi / 2, u, v);
  EXPECT_NEAR(u, 0, 1e-15);
  EXPECT_NEAR(v, -1, 1e-15);
  EXPECT_EQ(cal_fib(s._angBlk, 6, 0, 0, u, v), 0);
  EXPECT_TRUE(logHas("secAng::cal_fib( invalid iPnt)"));
}

TEST_F(secCalc, CompletesFromSubsetKeepingGivenOnes) {
  long double P[N_PRIPAR];
  // A box given with Ax 0.01 and Iz 2e-5: those two stay, every other value is computed,
  // and zOff, hz and by are left alone.
  secProStruct box = make(SEC_BOX);
  box._boxBlk.set(0.3L, 0.2L, 0.01L, 0.01L, 0);
  box._priPar[PP_AX] = 0.01L;
  box._priPar[PP_IZ] = 2e-5L;
  run(box, P);
  mrg_priPar(box._priPar, P, box._type);
  EXPECT_EQ(box._priPar[PP_AX], 0.01L);
  EXPECT_EQ(box._priPar[PP_IZ], 2e-5L);
  for (int i : {PP_AY, PP_AZ, PP_SX, PP_SY, PP_SZ, PP_IX, PP_IY, PP_EY, PP_EZ, PP_RT, PP_RY})
    EXPECT_EQ(box._priPar[i], P[i]) << "index " << i;
  EXPECT_EQ(box._priPar[PP_RT2], UNDEF_REAL);
  EXPECT_EQ(box._priPar[PP_HZ], 0);

  // A prismatic has no radii of its own: they come from the merged Ax and Iy, Iz, so a
  // given Iy shows in ry.
  secProStruct pri = make(SEC_PRISMATIC);
  pri._priPar[PP_HZ] = 0.2L;
  pri._priPar[PP_BY] = 0.1L;
  pri._priPar[PP_IY] = 1e-4L;
  pri._priPar[PP_IX] = 1e-5L;  // Ix alone is not enough to keep the computed pair away
  run(pri, P);
  mrg_priPar(pri._priPar, P, pri._type);
  EXPECT_EQ(pri._priPar[PP_IY], 1e-4L);
  EXPECT_EQ(pri._priPar[PP_IX], 1e-5L);
  EXPECT_NEAR(pri._priPar[PP_SX], 4.90932e-4, 1e-9);
  EXPECT_NEAR(pri._priPar[PP_RY], std::sqrt(1e-4 / 0.02), 1e-15);
  EXPECT_NEAR(pri._priPar[PP_RZ], std::sqrt(0.2 * cube(0.1) / 12 / 0.02), 1e-15);
  EXPECT_EQ(pri._priPar[PP_HZ], 0.2L);
  EXPECT_TRUE(logHas("Calculated prismatic Ix, Sx"));

  // Given Ix and Sx both: kept, and no note about computing them.
  Msg.clear();
  pri = make(SEC_PRISMATIC);
  pri._priPar[PP_HZ] = 0.2L;
  pri._priPar[PP_BY] = 0.1L;
  pri._priPar[PP_IX] = 1e-5L;
  pri._priPar[PP_SX] = 2e-4L;
  run(pri, P);
  EXPECT_EQ(P[PP_IX], 1e-5L);
  EXPECT_EQ(P[PP_SX], 2e-4L);
  EXPECT_FALSE(logHas("Calculated prismatic"));

  // The two-web girder gets its radii from the merge too.
  secProStruct pg = make(SEC_PGDWEB);
  pg._wflBlk = {};
  pg._wflBlk._d = 1.0L, pg._wflBlk._bf = 0.5L, pg._wflBlk._tf = 0.03L, pg._wflBlk._tw = 0.012L;
  pg._wflBlk._s = 0.3L;
  run(pg, P);
  mrg_priPar(pg._priPar, P, pg._type);
  EXPECT_NEAR(pg._priPar[PP_RY], std::sqrt(0.0087202 / 0.05256), 1e-6);

  // A computed zero of a checked property warns; a plate's undefined Sx does not.
  Msg.clear();
  long double pp[N_PRIPAR] = {}, Q[N_PRIPAR];
  for (auto& q : Q) q = UNDEF_REAL;
  Q[PP_IX] = 0;
  mrg_priPar(pp, Q, SEC_PLATE);
  EXPECT_EQ(logCount("Need positive"), 1);
  EXPECT_TRUE(logHas("Need positive {Ix= 0.000000}"));
  EXPECT_EQ(pp[PP_AX], UNDEF_REAL);
  EXPECT_EQ(pp[PP_RY], UNDEF_REAL);
}

TEST_F(secCalc, BadDimensionsAreReportedAndLimited) {
  long double P[N_PRIPAR];
  struct Case {
    const char* what;
    int type;
    std::function<void(secProStruct&)> set;
    const char* msg;
    std::function<void(const secProStruct&, const long double*)> check;
  };
  const std::vector<Case> cases = {
      {"pipe too thick", SEC_PIPE, [](secProStruct& s) { s._pipBlk.set(0.5L, 0.26L); },
       "S1: OD< 2* WT",
       [](const secProStruct&, const long double* P) {
         EXPECT_EQ(P[PP_AX], UNDEF_REAL);
         EXPECT_EQ(P[PP_RY], UNDEF_REAL);
         EXPECT_EQ(P[PP_RT], 0);
       }},
      {"pipe solid", SEC_PIPE, [](secProStruct& s) { s._pipBlk.set(0.5L, 0.25L); }, nullptr,
       [](const secProStruct&, const long double* P) {
         EXPECT_NEAR(P[PP_AX], pi * 0.0625, 1e-15);
       }},
      {"pipe thin", SEC_PIPE, [](secProStruct& s) { s._pipBlk.set(0.5L, 0.001L); },
       "S1: ratio OD/WT= 500.0 exceeds 300",
       [](const secProStruct&, const long double* P) { EXPECT_GT(P[PP_AX], 0); }},
      {"pipe no OD", SEC_PIPE, [](secProStruct& s) { s._pipBlk.set(0, 0.001L); }, "S1: OD<= 0.0",
       nullptr},
      {"box slender", SEC_BOX, [](secProStruct& s) { s._boxBlk.set(1.3L, 0.2L, 0.01L, 0.01L, 0); },
       "S1: d> 6b, AISC F3.2", nullptr},
      {"box thick flange", SEC_BOX,
       [](secProStruct& s) { s._boxBlk.set(0.3L, 0.2L, 0.01L, 0.2L, 0); }, "S1: limited tf to d/2",
       [](const secProStruct& s, const long double*) { EXPECT_EQ(s._boxBlk._tf, 0.15L); }},
      {"channel default radius", SEC_CHANNEL,
       [](secProStruct& s) { s._chnBlk.set(0.2L, 0.075L, 0.0085L, 0.0115L, 0); },
       "S1: default radius 11.0 [mm] assigned",
       [](const secProStruct& s, const long double*) {
         EXPECT_NEAR(s._chnBlk._r, 0.01104, 1e-15);
       }},
      {"channel web too thick", SEC_CHANNEL,
       [](secProStruct& s) { s._chnBlk.set(0.2L, 0.075L, 0.08L, 0.0115L, 0.01L); },
       "S1: limited tw to b",
       [](const secProStruct& s, const long double*) { EXPECT_EQ(s._chnBlk._tw, 0.075L); }},
      {"tee no web", SEC_TEE,
       [](secProStruct& s) {
         s._teeBlk = {0.01L, 0.1L, 0.02L, 0.01L, 0};
       },
       "S1: hw= d- tf< 0, tf limited to d",
       [](const secProStruct& s, const long double* P) {
         EXPECT_EQ(s._teeBlk._tf, 0.01L);
         EXPECT_NEAR(P[PP_AX], 0.001, 1e-15);
       }},
      {"wflange web wider than flange", SEC_WFLANGE,
       [](secProStruct& s) {
         s._wflBlk = {};
         s._wflBlk._d = 0.3L, s._wflBlk._bf = 0.15L, s._wflBlk._tf = 0.01L, s._wflBlk._tw = 0.2L;
       },
       "S1: limited tw to bf",
       [](const secProStruct& s, const long double*) { EXPECT_EQ(s._wflBlk._tw, 0.15L); }},
      {"wflange no depth", SEC_WFLANGE,
       [](secProStruct& s) {
         s._wflBlk = {};
         s._wflBlk._bf = 0.15L, s._wflBlk._tf = 0.01L, s._wflBlk._tw = 0.007L;
       },
       "assumed depth= 1.0 to continue",
       [](const secProStruct& s, const long double*) {
         EXPECT_EQ(s._wflBlk._d, 1.0L);
         EXPECT_TRUE(get_exitFlags() & EXIT_ZERODIV);
       }},
      {"wflange stores web height and a", SEC_WFLANGE,
       [](secProStruct& s) {
         s._wflBlk = {};
         s._wflBlk._d = 0.3L, s._wflBlk._bf = 0.15L, s._wflBlk._tf = 0.0107L;
         s._wflBlk._tw = 0.0071L;
       },
       nullptr,
       [](const secProStruct& s, const long double*) {
         EXPECT_NEAR(s._wflBlk._hw, 0.2786, 1e-15);
         EXPECT_NEAR(s._wflBlk._a, 1.40922, 1e-5);
         EXPECT_EQ(s._wflBlk._bf2, 0.15L);
         EXPECT_EQ(s._wflBlk._tf2, 0.0107L);
         EXPECT_FALSE(logHas("Smaller Iz taken"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Msg.clear();
    clr_exitFlags();
    secProStruct s = make(c.type);
    c.set(s);
    run(s, P);
    if (c.msg)
      EXPECT_TRUE(logHas(c.msg)) << "missing: " << c.msg;
    else
      EXPECT_EQ(Msg.get_nErrWar(), 0);
    if (c.check) c.check(s, P);
  }
}

TEST_F(secCalc, DispatchLeavesOtherTypesToTheAssembly) {
  long double P[N_PRIPAR];
  const int others[] = {SEC_CONE, SEC_TAPER, SEC_PLATE, SEC_BAR, SEC_PLGIRDER, SEC_TETRA, 0};
  for (int type : others) {
    secProStruct s = make(type);
    for (auto& p : P) p = UNDEF_REAL;
    EXPECT_EQ(cal_secPro(s, P), 0) << type;
    for (auto p : P) EXPECT_EQ(p, UNDEF_REAL);
  }
}

}  // namespace

// The notes on ignored radii are given once a run: a second run in one process (the fuzz
// harness, the desktop's next scan) gives them again.
TEST_F(secCalc, ShapeNotesOncePerRun) {
  auto notes = [](const char* part) {
    int n = 0;
    for (const std::string& l : logSince(0)) n += l.find(part) != std::string::npos;
    return n;
  };
  long double P[N_PRIPAR] = {};
  for (int run = 0; run < 2; ++run) {
    clr_onceFlags();
    Msg.clear();
    for (int k = 0; k < 2; ++k) {
      secChn c;
      c.set(0.3L, 0.1L, 0.008L, 0.012L, 0.01L);
      cal_pro(c, "C1", P);
      secWfl w{};
      w._d = 0.3L;
      w._bf = 0.15L;
      w._tw = 0.007L;
      w._tf = 0.011L;
      cal_pro(w, "W1", P);
    }
    EXPECT_EQ(notes("radius of channel"), 1) << "run " << run;
    EXPECT_EQ(notes("radius of wide flange"), 1) << "run " << run;
  }
}
