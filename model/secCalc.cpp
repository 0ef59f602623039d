// Section properties by shape: thin- and thick-walled formulas for the standard shapes and
// the merge that completes a section from whatever subset of its properties the input gave.
#include "model/secCalc.h"

#include <cstdio>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/myMath.h"
#include "foundation/onceFlags.h"

namespace {

constexpr long double FOUR_3PI = 0.4244131815783876L;  // 4/(3 pi), half-disc centroid / r

long double dv(long double a, long double b) { return a / chk_div(b); }

void rep_err(const char* fmt, const char* name) { Msg.errf(fmt, name); }

void rep_warn(const char* fmt, const char* name) { Msg.warnf(fmt, name); }

// Radii of gyration from the block's own area and inertias.
void cal_radii(long double* P) {
  P[PP_RY] = rSqrt(dv(P[PP_IY], P[PP_AX]));
  P[PP_RZ] = rSqrt(dv(P[PP_IZ], P[PP_AX]));
}

long double rPow3(long double x) { return x * x * x; }

int given(long double v) { return !near_zero(v) && v != UNDEF_REAL; }

}  // namespace

void cal_halfDisc(long double r, long double& A, long double& I, long double& e) {
  A = PI / 2 * r * r;
  I = 0.10975696064646573L * r * r * r * r;  // pi/8 - 8/(9 pi), Roark table A.1 case 15
  e = FOUR_3PI * r;
}

void cal_filletPro(long double r, long double& A, long double& I, long double& e) {
  // Spandrel: unit square less a quarter disc. c = 2/(3 (4 - pi)) is the quarter disc's share
  // of the first moment; I = 2 (1 - 5 pi/16 - (1 - pi/4)(1 - c)^2) r^4 for the pair.
  constexpr long double c = 0.7766320610542479L;
  A = 0.42920367320510344L * r * r;
  I = (0.2739675849679425L - c / 3) * r * r * r * r;
  e = (1 - c) * r;
}

void cal_rndRect(long double h, long double b, long double r, long double& A, long double& I1,
                 long double& I2) {
  // Two crossed strips plus the four corner quarter discs, paired into half discs.
  long double hh = h - 2 * r, bb = b - 2 * r, Ah, Ih, eh;
  cal_halfDisc(r, Ah, Ih, eh);
  A = bb * h + 2 * r * hh + 2 * Ah;
  I1 =
      bb * h * h * h / 12 + 2 * r * hh * hh * hh / 12 + 2 * (Ih + Ah * rSqr(hh / 2 + FOUR_3PI * r));
  I2 =
      hh * b * b * b / 12 + 2 * r * bb * bb * bb / 12 + 2 * (Ih + Ah * rSqr(bb / 2 + FOUR_3PI * r));
}

void cal_boxIx(long double h, long double b, long double t1, long double t2, long double& Ix,
               long double& Sx) {
  long double bm = b - t2, hm = h - t1, tm = (t1 + t2) / 2;
  // Corner radius of a cold-formed tube from its wall thickness.
  long double ro = rMax(0, tm * (1.5L + 1.5L * (tm - 3) / 7));
  long double ri = rMax(0, ro - tm);
  long double rm = (ro + ri) / 2;
  long double Am = bm * hm - (4 - PI) * rm * rm;
  // Bredt-Batho: J = 4 Am^2 / (sum of s/t), tau = T / (2 Am t).
  if (near_zero(t1) || near_zero(t2))
    Ix = 0;
  else
    Ix = 2 * Am * Am / (bm / t1 + hm / t2);
  Sx = 2 * Am * rMin(t1, t2);
}

void cal_pro(secPip& blk, const char* name, long double* P) {
  long double od = blk._od, wt = blk._wt, id = od - 2 * wt;
  const char* bad = nullptr;
  if (od <= 0)
    bad = "%s: OD<= 0.0";
  else if (wt <= 0)
    bad = "%s: WT<= 0.0";
  else if (id < 0)
    bad = "%s: OD< 2* WT";
  P[PP_RT] = 0;
  if (bad) {
    // Radii are left undefined: from two undefined values they would read as 1 m.
    rep_err(bad, name);
    return;
  }
  if (od / wt > 300) {
    Msg.warnf("%s: ratio OD/WT= %5.1f exceeds 300", name, sgl_prec(od / wt));
  }
  long double od2 = od * od, id2 = id * id;
  P[PP_AX] = (od2 - id2) * PI / 4;
  P[PP_AY] = P[PP_AZ] = P[PP_AX] / 2;
  P[PP_IX] = (od2 * od2 - id2 * id2) * PI / 32;  // polar moment, J = 2 I of a circular ring
  P[PP_IY] = P[PP_IZ] = P[PP_IX] / 2;
  P[PP_SX] = P[PP_IX] / (od / 2);
  P[PP_SY] = P[PP_SZ] = P[PP_SX] / 2;
  P[PP_EY] = P[PP_EZ] = od / 2;
  cal_radii(P);
  nFlops += 16;
}

void cal_pro(secBox& blk, const char* name, long double* P) {
  long double d = blk._d, b = blk._b, r = blk._r;
  if (d > 6 * b) rep_warn("%s: d> 6b, AISC F3.2", name);
  long double bi = b - 2 * blk._tw, di = d - 2 * blk._tf;
  if (di < 0) {
    rep_warn("%s: limited tf to d/2", name);
    blk._tf = d / 2;
    di = 0;
  }
  if (bi < 0) {
    rep_warn("%s: limited tw to b/2", name);
    blk._tw = b / 2;
    bi = 0;
  }
  long double tw = blk._tw, tf = blk._tf;
  long double ri = rMax(0, r - (tw + tf) / 2);
  long double Ao, Io1, Io2, Ai, Ii1, Ii2;
  cal_rndRect(d, b, r, Ao, Io1, Io2);
  cal_rndRect(di, bi, ri, Ai, Ii1, Ii2);
  P[PP_AX] = Ao - Ai;
  P[PP_AY] = 2 * tf * b;
  P[PP_AZ] = 2 * tw * d;
  cal_boxIx(d, b, tf, tw, P[PP_IX], P[PP_SX]);
  P[PP_IY] = Io1 - Ii1;
  P[PP_IZ] = Io2 - Ii2;
  P[PP_EY] = b / 2;
  P[PP_EZ] = d / 2;
  P[PP_SY] = dv(P[PP_IY], P[PP_EZ]);
  P[PP_SZ] = dv(P[PP_IZ], P[PP_EY]);
  P[PP_RT] = 0;
  cal_radii(P);
  nFlops += 34;
}

void cal_pro(secChn& blk, const char* name, long double* P) {
  if (once(OnceFlag::SEC_CHANNEL)) {
    Msg.info("* radius of channel ignored in property calc");
    Msg.info("* slope of channel flange ignored in property calc");
  }
  if (blk._r == 0) {
    blk._r = blk._tw + 0.00254L;
    Msg.infof("%s: default radius %3.1f [mm] assigned", name, sgl_prec(blk._r * 1000));
  }
  long double d = blk._d, bf = blk._b;
  long double hw = d - 2 * blk._tf;
  if (hw < 0) {
    rep_warn("%s: limited tf to d/2", name);
    blk._tf = d / 2;
    hw = 0;
  }
  long double bo = bf - blk._tw;
  if (bo < 0) {
    rep_warn("%s: limited tw to b", name);
    blk._tw = bf;
    bo = 0;
  }
  long double tw = blk._tw, tf = blk._tf;
  long double Aw = d * tw, Af = bo * tf;
  long double Ax = Aw + 2 * Af;
  P[PP_AX] = Ax;
  P[PP_AY] = 4.0L / 3 * Af;
  P[PP_AZ] = Aw;
  long double ey = dv(2 * Af * (tw + bo / 2) + Aw * tw / 2, Ax);  // from the back of the web
  P[PP_EY] = ey;
  P[PP_EZ] = d / 2;
  // Open thin-walled section: J = sum b t^3 / 3.
  P[PP_IX] = (2 * Af * tf * tf + Aw * tw * tw) / 3;
  P[PP_IY] = 2 * (bo * tf * rSqr((d - tf) / 2) + bo * tf * tf * tf / 12) + tw * d * d * d / 12;
  P[PP_IZ] =
      Aw * (rSqr(tw / 2 - ey) + tw * tw / 12) + 2 * Af * (rSqr(tw + bo / 2 - ey) + bo * bo / 12);
  P[PP_SX] = dv(P[PP_IX], rMax(tf, tw));
  P[PP_SY] = dv(2 * P[PP_IY], d);
  P[PP_SZ] = dv(P[PP_IZ], bf - ey);
  // rT: compression flange with a sixth of the web, about the web axis (AISC-ASD 9th, F1-6).
  long double Awc = hw * tw / 6, Afl = bf * tf;
  long double yr = dv(Afl * bf / 2 + Awc * tw / 2, Afl + Awc);
  long double I =
      Afl * (bf * bf / 12 + rSqr(bf / 2 - yr)) + Awc * (tw * tw / 12 + rSqr(tw / 2 - yr));
  P[PP_RT] = rSqrt(dv(I, Afl + Awc));
  cal_radii(P);
  nFlops += 43;
}

void cal_pro(secTee& blk, const char* name, long double* P) {
  long double d = blk._d, bf = blk._b, tw = blk._tw;
  long double hw = d - blk._tf;
  if (hw <= 0) {
    rep_err("%s: hw= d- tf< 0, tf limited to d", name);
    hw = 0;
    blk._tf = d;
  }
  long double tf = blk._tf;
  long double Aw = hw * tw, Af = bf * tf, Arf, Irf, erf;
  cal_filletPro(blk._r, Arf, Irf, erf);
  long double Ax = Af + Aw + Arf;
  P[PP_AX] = Ax;
  P[PP_AY] = 2.0L / 3 * Af;
  P[PP_AZ] = d * tw;
  // Centroid below the web-flange junction (z positive downwards).
  long double zc = dv(-Af * tf / 2 + Aw * hw / 2 + Arf * erf, Ax);
  P[PP_EZ] = hw - zc;
  P[PP_EY] = bf / 2;
  P[PP_IX] = (Af * tf * tf + Aw * tw * tw) / 3;
  P[PP_IY] = Aw * (rSqr(hw / 2 - zc) + hw * hw / 12) + Af * (rSqr(tf / 2 + zc) + tf * tf / 12) +
             Irf + Arf * rSqr(zc - erf);
  P[PP_IZ] = (Af * bf * bf + Aw * tw * tw) / 12 + Irf + Arf * rSqr(tw / 2 + erf);
  // Shear stress of an open section peaks in its thickest plate: tau = T t_max / J.
  P[PP_SX] = dv(P[PP_IX], rMax(tf, tw));
  P[PP_SY] = dv(P[PP_IY], P[PP_EZ]);
  P[PP_SZ] = dv(P[PP_IZ], P[PP_EY]);
  P[PP_RT] = 0;
  cal_radii(P);
  nFlops += 36;
}

void cal_pro(secWfl& w, const char* name, long double* P) {
  if (once(OnceFlag::SEC_WIDE_FLANGE)) Msg.info("* radius of wide flange ignored in property calc");
  if (near_zero(w._bf2)) w._bf2 = w._bf;
  if (near_zero(w._tf2)) w._tf2 = w._tf;
  if (w._tw > w._bf || w._tw > w._bf2) {
    rep_err("%s: limited tw to bf", name);
    w._tw = rMin(w._bf, w._bf2);
  }
  if (w._d < ZERO_TOL) {
    rep_err("%s: Sy= Iy/0.5d where depth= 0.0, assumed depth= 1.0 to continue", name);
    w._d = 1.0L;
    set_exitFlag(EXIT_ZERODIV);
  }
  long double d = w._d, bf = w._bf, bf2 = w._bf2, tw = w._tw;
  long double hw = d - w._tf - w._tf2;
  if (hw <= 0) {
    rep_err("%s: web height<= 0.0, limited to 0", name);
    hw = 0;
  }
  w._hw = hw;
  P[PP_AX] = bf * w._tf + bf2 * w._tf2 + hw * tw;
  P[PP_AY] = 2.0L / 3 * (bf * w._tf + bf2 * w._tf2);
  P[PP_AZ] = d * tw;
  if (w._tf <= 0 || w._tf2 <= 0) {
    rep_err("%s: need flange thickness> 0", name);
    w._tf = w._tf2 = 0.001L;
  }
  long double tf = w._tf, tf2 = w._tf2;
  long double web72 = hw * tw * tw * tw / 72, web6 = hw * tw / 6;
  P[PP_RT] = P[PP_RT2] = rSqrt(dv(tf * bf * bf * bf / 12 + web72, tf * bf + web6));
  long double Iz = (hw * tw * tw * tw + tf * bf * bf * bf + tf2 * bf2 * bf2 * bf2) / 12;
  int sym = bf2 == bf && tf2 == tf;
  long double Ix;
  if (tf > 0 && tw < tf && tw < bf && sym) {
    // Rolled I shape with web-flange fillets of radius 0: El Darwish and Johnston (1965), as
    // in AISC Design Guide 9, eq. 3.4.
    long double q = tw / tf;
    long double D = (tf * tf + tw * tw / 4) / tf;
    long double alpha = -0.042L + 0.2204L * q - 0.0725L * q * q;
    Ix = 2.0L / 3 * bf * tf * tf * tf + hw * tw * tw * tw / 3 + 2 * alpha * D * D * D * D -
         0.42L * tf * tf * tf * tf;
    if (Ix == 0) {
      Msg.bugf("%s: torsion polair moment J== 0", name);
      w._a = 1.0L;
    } else {
      // a = sqrt(E Cw / (G J)) with Cw = Iz h^2 / 4 and E/G = 2.6 (AISC Design Guide 9).
      w._a = hw / 2 * rSqrt(dv(2.6L * Iz, Ix));
    }
  } else {
    Ix = (bf * tf * tf * tf + bf2 * tf2 * tf2 * tf2 + hw * tw * tw * tw) / 3;
  }
  P[PP_IX] = Ix;
  if (sym) {
    P[PP_EY] = bf / 2;
    P[PP_EZ] = d / 2;
    P[PP_IY] = (bf * d * d * d - (bf - tw) * hw * hw * hw) / 12;
    Iz = (2 * tf * bf * bf * bf + hw * tw * tw * tw) / 12;
    long double ex = rMax(tf, tw);
    if (near_zero(ex)) {
      rep_err("%s: Sx= Ix/ ex where ex= rMax( tf, tw)= 0;, so set ex= 1.0 to continue", name);
      ex = 1.0L;
      set_exitFlag(EXIT_ZERODIV);
    }
    P[PP_SX] = Ix / ex;
    P[PP_SY] = dv(P[PP_IY], P[PP_EZ]);
  } else {
    P[PP_RT2] = rSqrt(dv(tf2 * bf2 * bf2 * bf2 / 12 + web72, tf2 * bf2 + web6));
    long double Aw = hw * tw, A1 = bf * tf, A2 = bf2 * tf2;
    long double Ax = Aw + A1 + A2;
    P[PP_AX] = Ax;
    long double ez = d / 2;  // kept when there is no area to take the centroid of
    if (Ax > 0)
      ez = ((hw / 2 + tf2) * Aw + tf2 / 2 * A2 + (d - tf / 2) * A1) / Ax;
    else
      rep_err("%s: need Ax> 0 for ez calc", name);
    P[PP_EZ] = ez;  // above the bottom face
    P[PP_EY] = rMax(bf, bf2) / 2;
    P[PP_IY] = Aw * (rSqr(hw / 2 + tf2 - ez) + hw * hw / 12) +
               A1 * (rSqr(d - tf / 2 - ez) + tf * tf / 12) +
               A2 * (rSqr(tf2 / 2 - ez) + tf2 * tf2 / 12);
    P[PP_SX] = dv(Ix, rMax3(tf, tf2, tw));
    P[PP_SY] = dv(P[PP_IY], rMax(ez, d - ez));
  }
  P[PP_IZ] = Iz;
  P[PP_SZ] = dv(Iz, P[PP_EY]);
  // Compression flange for rT: the one laterally weaker (AISC-ASD 9th, F1-6).
  long double I1 = bf * bf * bf * tf / 12, A1 = bf * tf;
  long double I2 = bf2 * bf2 * bf2 * tf2 / 12, A2 = bf2 * tf2;
  if (A1 != A2 || I1 != I2) {
    Msg.infof("%s: Smaller Iz taken of top/ bottom flanges", name);
  }
  long double Ic = I1 < I2 ? I1 : I2, Ac = I1 < I2 ? A1 : A2;
  P[PP_RT] = rSqrt(dv(Ic + web72, Ac + web6));
  cal_radii(P);
  nFlops += 50;
}

void rot_pnt(long double y, long double z, long double alpha, long double& u, long double& v) {
  long double rho = rHypot(y, z);
  if (rho == 0) {
    u = v = 0;
    return;
  }
  long double phi = arcTan(z, y) - alpha;
  u = rho * rCos(phi);
  v = rho * rSin(phi);
}

int cal_fib(const secAng& blk, int iPnt, long double yc, long double zc, long double& u,
            long double& v) {
  long double d = blk._d, b = blk._b, t = blk._t, y, z;
  switch (iPnt) {
    case 1:
      y = 0;
      z = d;
      break;
    case 2:
      y = t;
      z = d;
      break;
    case 3:
      y = b;
      z = t;
      break;
    case 4:
      y = b;
      z = 0;
      break;
    case 5:
      y = 0;
      z = 0;
      break;
    default:
      Msg.bug("secAng::cal_fib( invalid iPnt)");
      return 0;
  }
  rot_pnt(y - yc, z - zc, blk._angP, u, v);
  return 1;
}

void cal_pro(secAng& blk, const char* /*name*/, long double* P) {
  long double d = blk._d, b = blk._b, t = blk._t;
  long double h1 = d - t, A1 = h1 * t, A2 = b * t, Ax = A1 + A2;
  P[PP_AX] = Ax;
  P[PP_AY] = 2.0L / 3 * A2;
  P[PP_AZ] = 2.0L / 3 * d * t;
  long double ey = dv(A1 * t / 2 + A2 * b / 2, Ax);
  long double ez = dv((h1 / 2 + t) * A1 + A2 * t / 2, Ax);
  P[PP_EY] = ey;
  P[PP_EZ] = ez;
  P[PP_IX] = Ax * t * t / 3;
  long double Iy =
      A1 * (rSqr(h1 / 2 + t - ez) + h1 * h1 / 12) + A2 * (rSqr(t / 2 - ez) + t * t / 12);
  long double Iz = A1 * (rSqr(t / 2 - ey) + t * t / 12) + A2 * (rSqr(b / 2 - ey) + b * b / 12);
  // Both legs have thickness t, so the torsional shear peaks there: tau = T t / J.
  P[PP_SX] = dv(P[PP_IX], t);
  // Product of inertia of an unequal angle about its centroid (AISC Manual, angle properties).
  long double Iyz = -(b - t) * b * h1 * d * t / (4 * (b + h1));
  long double alpha = arcTan(2 * Iyz, Iz - Iy);
  if (alpha < -PI / 2) alpha += PI;
  if (alpha > PI / 2) alpha -= PI;
  alpha /= 2;
  blk._angP = alpha;
  // Mohr's circle: inertias about the principal axes turned by alpha.
  long double c = rCos(alpha), s = rSin(alpha), s2a = rSin(2 * alpha);
  P[PP_IY] = Iy * c * c + Iz * s * s - Iyz * s2a;
  P[PP_IZ] = Iy * s * s + Iz * c * c + Iyz * s2a;
  long double umax = 0, vmax = 0, u, v;
  for (int i = 1; i <= 5; i++) {
    cal_fib(blk, i, ey, ez, u, v);
    umax = rMax(umax, rAbs(u));
    vmax = rMax(vmax, rAbs(v));
  }
  P[PP_SY] = dv(P[PP_IY], vmax);
  P[PP_SZ] = dv(P[PP_IZ], umax);
  P[PP_RT] = 0;
  cal_radii(P);
}

void cal_pgdweb(const secWfl& blk, const char* /*name*/, long double* P) {
  long double d = blk._d, bf = blk._bf, tf = blk._tf, tw = blk._tw, s = blk._s;
  long double t = d - 2 * tf;  // web height
  P[PP_AY] = 2 * tf * bf;
  P[PP_AZ] = 2 * tw * d;
  P[PP_AX] = 2 * bf * tf + 2 * tw * t;
  P[PP_IY] = bf * (d * d * d - t * t * t) / 12 + 2 * tw * t * t * t / 12;
  P[PP_IZ] = (rPow3(s + tw) - rPow3(s - tw)) * t / 12 + 2 * tf * bf * bf * bf / 12;
  cal_boxIx(d, s + tw, tf, tw, P[PP_IX], P[PP_SX]);
  P[PP_EZ] = d / 2;
  P[PP_EY] = bf / 2;
  P[PP_SY] = dv(P[PP_IY], P[PP_EZ]);
  P[PP_SZ] = dv(P[PP_IZ], P[PP_EY]);
}

void cal_prismatic(const long double* pp, const char* /*name*/, long double* P) {
  long double hz = given(pp[PP_HZ]) ? pp[PP_HZ] : 0;
  long double by = given(pp[PP_BY]) ? pp[PP_BY] : 0;
  long double zOff = given(pp[PP_ZOFF]) ? pp[PP_ZOFF] : 0;
  long double Ax = hz * by;
  P[PP_AX] = Ax;
  P[PP_AY] = P[PP_AZ] = Ax / 2;
  long double ey = given(pp[PP_EY]) ? pp[PP_EY] : by / 2;
  long double ez = (given(pp[PP_EZ]) ? pp[PP_EZ] : hz / 2) + zOff;
  P[PP_EY] = ey;
  P[PP_EZ] = ez;
  // a and b are the half sides, a the longer, whichever way the section stands.
  long double a = rMax(hz, by) / 2, b = rMin(hz, by) / 2;
  long double gIx = given(pp[PP_IX]) ? pp[PP_IX] : 0, gSx = given(pp[PP_SX]) ? pp[PP_SX] : 0;
  if (!near_zero(gIx * gSx)) {
    P[PP_IX] = gIx;
    P[PP_SX] = gSx;
  } else if (a > 0) {
    // Solid rectangle in torsion, Roark's Formulas for Stress and Strain, table 10.1 case 4.
    long double r = b / a, r2 = r * r, r4 = r2 * r2;
    P[PP_IX] = a * b * b * b * (16.0L / 3 - 3.36L * r * (1 - r4 / 12));
    P[PP_SX] =
        8 * a * b * b / (3 * (1 + 0.6095L * r + 0.8865L * r2 - 1.8023L * r2 * r + 0.91L * r4));
    Msg.info("Calculated prismatic Ix, Sx for square section");
  }
  P[PP_IY] = by * hz * hz * hz / 12 + zOff * zOff * Ax;
  P[PP_IZ] = hz * by * by * by / 12;
  // Without a depth or width there is no extreme fibre: the moduli stay undefined. A given
  // second moment is bent about that fibre; the rectangle's stands in only where none is given.
  long double cz = rMax(ez, hz - ez), cy = rMax(ey, by - ey);
  const long double Iy = given(pp[PP_IY]) ? pp[PP_IY] : P[PP_IY];
  const long double Iz = given(pp[PP_IZ]) ? pp[PP_IZ] : P[PP_IZ];
  if (hz > 0 && cz > 0) P[PP_SY] = Iy / cz;
  if (by > 0 && cy > 0) P[PP_SZ] = Iz / cy;
}

int cal_secPro(secProStruct& sec, long double* P) {
  switch (sec._type) {
    case SEC_ANGLE:
      cal_pro(sec._angBlk, sec._name, P);
      return 1;
    case SEC_BOX:
      cal_pro(sec._boxBlk, sec._name, P);
      return 1;
    case SEC_CHANNEL:
      cal_pro(sec._chnBlk, sec._name, P);
      return 1;
    case SEC_PIPE:
      cal_pro(sec._pipBlk, sec._name, P);
      return 1;
    case SEC_TEE:
      cal_pro(sec._teeBlk, sec._name, P);
      return 1;
    case SEC_WFLANGE:
      cal_pro(sec._wflBlk, sec._name, P);
      return 1;
    case SEC_PGDWEB:
      cal_pgdweb(sec._wflBlk, sec._name, P);
      return 1;
    case SEC_PRISMATIC:
      cal_prismatic(sec._priPar, sec._name, P);
      return 1;
    default:
      return 0;
  }
}

void chk_posPar(long double& target, long double computed, const char* name, int check) {
  if (!near_zero(target)) return;
  target = computed;
  if (check && near_zero(computed)) {
    Msg.warnf("Need positive {%s= %f}", name, sgl_prec(computed));
  }
}

void mrg_priPar(long double* pp, const long double* P, int type) {
  static const struct {
    int i;
    const char* name;
  } order[] = {{PP_AX, "Ax"}, {PP_AY, "Ay"}, {PP_AZ, "Az"},   {PP_IX, "Ix"}, {PP_IY, "Iy"},
               {PP_IZ, "Iz"}, {PP_SX, "Sx"}, {PP_SY, "Sy"},   {PP_SZ, "Sz"}, {PP_EY, "ey"},
               {PP_EZ, "ez"}, {PP_RT, "rT"}, {PP_RT2, "rT2"}, {PP_RY, "ry"}, {PP_RZ, "rz"}};
  for (const auto& o : order) {
    int check = o.i == PP_SX ? type != SEC_PLATE : o.i <= PP_IZ;
    chk_posPar(pp[o.i], P[o.i], o.name, check);
  }
  set_radGyr(pp);
}

void set_radGyr(long double* pp) {
  long double Ax = pp[PP_AX];
  if (Ax <= ZERO_TOL) return;
  auto undef = [](long double v) { return v == UNDEF_REAL || near_zero(v); };
  if (undef(pp[PP_RY]) && pp[PP_IY] >= 0) pp[PP_RY] = rSqrt(pp[PP_IY] / Ax);
  if (undef(pp[PP_RZ]) && pp[PP_IZ] >= 0) pp[PP_RZ] = rSqrt(pp[PP_IZ] / Ax);
}
