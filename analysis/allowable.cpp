// Allowable stresses of the member code check: axial (AISC-ASD 9th chapter E with the Q of
// appendix B5), bending (chapter F for open shapes, API-RP2A 20th WSD for tubes), slenderness.
// The code's formulas are written in ksi and inches, so they run on Fy / ksi and lengths in
// inches; results go back in Pa and m.
#include <cstdio>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/keyLst.h"
#include "foundation/myMath.h"
#include "foundation/onceFlags.h"
#include "model/Model.h"

namespace {

// a / b through chk_div; a divisor clear of zero is taken as it is without the call, as
// chk_div itself would take it: the code check divides millions of times.
long double dv(long double a, long double b) {
  return !(-ZERO_TOL < b && b < ZERO_TOL) ? a / b : a / chk_div(b);
}

// Reduction factor Qs of slender unstiffened elements (AISC-ASD 9th, appendix B5.2) for the
// ratio R with its limits L1 < L2: 1 up to L1, a - b R up to L2, c / (Fyk R^2) beyond. The
// elastic branch is formed only when taken: a zero ratio would otherwise ask about a division
// that no result needs.
long double qs_of(long double R, long double L1, long double L2, long double a, long double b,
                  long double c, long double Fyk) {
  if (R <= L1) return 1.0L;
  if (R < L2) return a - b * R;
  return dv(c, Fyk * R * R);
}

}  // namespace

// AISC-ASD 9th, appendix B5.2: kc = 4.05 / (h/t)^0.46 from h/t = 70 on, else 1.0.
long double Model::cal_kc(long double hOverT) {
  if (hOverT < 70.0L) return 1.0L;
  return 4.05L / rPow(hOverT, 0.46L);
}

long double Model::cal_Cb(int, int) { return 1.0L; }

long double Model::get_memSlenderness(int iMem) {
  if (iMem < 0 || iMem > _memLst.get_n()) return 1.0L;
  if (iMem == 0) {
    Msg.bug("Unknown member secPro calling get_memSlenderness");
    return 1.0L;
  }
  memberStruct* m = get_memPtr(iMem);
  if (m->_slend != 0.0L) return m->_slend;
  if (m->_iSecPro < 1 || m->_iSecPro > _secProLst.get_n()) {
    Msg.bug("Unknown member secPro calling get_memSlenderness");
    return 1.0L;
  }
  long double L = m->_len;
  if (near_zero(L)) {
    // The cache then holds the failure, so the error comes once per member.
    m->_slend = UNDEF_REAL;
    fmt_msgBuf("Model::get_memSlenderness( %s): L near zero", m->_name);
    Msg.err();
    return m->_slend;
  }
  const long double* P = get_secProPtr(m->_iSecPro)->_priPar;
  m->_Ly = m->_Ky * L;
  m->_Lz = m->_Kz * L;
  long double sy = dv(m->_Ly, P[PP_RY]);
  long double sz = dv(m->_Lz, P[PP_RZ]);
  m->_slend = sz > sy ? sz : sy;
  return m->_slend;
}

long double Model::cal_Fa(int iMem, long double Fy, long double fa) {
  if (iMem < 1 || iMem > _memLst.get_n()) return 0.0L;
  if (fa > 0.0L) return 0.6L * Fy;  // AISC-ASD 9th, D1
  memberStruct* m = get_memPtr(iMem);
  if (m->_iSecPro < 1 || m->_iSecPro > _secProLst.get_n()) {
    fmt_msgBuf("Model::cal_Fa( %s): unknown section", m->_name);
    Msg.warn();
    return 1.0L;
  }
  // E is the material's; without one there is nothing to buckle against.
  const materialStruct* mat = get_memMatPtr(iMem);
  if (!mat) return 1.0L;
  const long double E = mat->_E;
  const secProStruct* s = get_secProPtr(m->_iSecPro);
  const long double Fyk = Fy * KSI_INV;
  const long double sqF = rSqrt(Fyk);

  long double Qs = 1.0L;  // Qa is 1 for every section, so Q = Qs
  switch (s->_type) {
    case SEC_ANGLE: {  // B5-1, B5-2 (0.0044 as this system has always used)
      const secAng& a = s->_angBlk;
      long double R = dv(rMax(a._d, a._b), a._t);
      Qs = qs_of(R, dv(76.0L, sqF), dv(155.0L, sqF), 1.34L, 0.0044L * sqF, 15500.0L, Fyk);
      break;
    }
    case SEC_TEE: {  // B5-5, B5-6: stem of a tee
      const secTee& t = s->_teeBlk;
      long double R = dv(t._d - t._tf - t._r, t._tw);
      Qs = qs_of(R, dv(127.0L, sqF), dv(176.0L, sqF), 1.908L, 0.00715L * sqF, 20000.0L, Fyk);
      break;
    }
    case SEC_WFLANGE: {  // B5-3, B5-4: flange of a rolled or built-up shape
      const secWfl& w = s->_wflBlk;
      if (w._bf2 != w._bf || w._tf2 != w._tf) {
        fmt_msgBuf("member {%s} only first flange checked", m->_name);
        Msg.warn();
      }
      long double R = dv(w._bf / 2.0L, w._tf);
      long double kc = cal_kc(R);
      long double sq = rSqrt(dv(Fyk, kc));
      Qs = qs_of(R, dv(95.0L, sq), dv(195.0L, sq), 1.293L, 0.00309L * sq, 26200.0L * kc, Fyk);
      break;
    }
    case SEC_PIPE:
      if (dv(s->_pipBlk._od, s->_pipBlk._wt) > 60.0L)
        Msg.warn("Model::cal_Fa(): OD/WT> 60, reduced Fy not implemented");
      break;
    default:
      break;
  }
  const long double Q = Qs;

  // Tees keep the Cc of Q = 1 while Q still scales Fy in E2-1.
  long double Cc =
      s->_type == SEC_TEE ? PI * rSqrt(dv(2.0L * E, Fy)) : PI * rSqrt(dv(2.0L * E, Q * Fy));
  // A member without length (slenderness undefined, reported there) cannot buckle; its
  // negative marker would otherwise turn E2-1 into a meaningless, negative allowable.
  long double KLr = get_memSlenderness(iMem);
  if (KLr < 0.0L) KLr = 0.0L;
  long double r = dv(KLr, Cc);
  if (r <= 1.0L)  // E2-1 (with appendix B5: Q Fy and the Cc of Q)
    return dv(Q * Fy * (1.0L - r * r / 2.0L), 5.0L / 3.0L + 3.0L * r / 8.0L - r * r * r / 8.0L);
  return dv(12.0L * PI * PI * E, 23.0L * KLr * KLr);  // E2-2
}

void Model::cal_Fb(int iMem, int iLoa, long double& Fb1, long double& Fb2) {
  if (iMem < 1 || iMem > _memLst.get_n()) return;
  memberStruct* m = get_memPtr(iMem);
  if (m->_iSecPro < 1 || m->_iSecPro > _secProLst.get_n()) return;
  if (m->_iMat < 1 || m->_iMat > _matLst.get_n()) return;
  if (m->_res4[MEM_FB1] != 0.0L && m->_res4[MEM_FB2] != 0.0L) {
    Fb1 = m->_res4[MEM_FB1];
    Fb2 = m->_res4[MEM_FB2];
    return;
  }
  const secProStruct* s = get_secProPtr(m->_iSecPro);
  const materialStruct* mat = _matLst.get_rec(m->_iMat);
  const long double Fy = mat->_Fy;
  const long double E = mat->_E;
  Fb1 = Fb2 = 0.66L * Fy;  // AISC-ASD 9th, F1-1

  switch (s->_type) {
    case SEC_ANGLE:
    case SEC_BOX:
    case SEC_PRISMATIC:
      return;
    case SEC_TEE:
      Fb2 = 0.75L * Fy;  // F2-1
      return;
    case SEC_PIPE: {  // API-RP2A 20th, 3.2.3 (limits in MPa)
      long double Dt = dv(s->_pipBlk._od, s->_pipBlk._wt);
      if (Dt <= dv(10340e6L, Fy)) {
        Fb1 = Fb2 = 0.75L * Fy;  // 3.2.3-1a
        return;
      }
      long double a = dv(Fy, E);
      if (Dt <= dv(20680e6L, Fy))
        Fb1 = Fb2 = (0.84L - 1.74L * a * Dt) * Fy;  // 3.2.3-1b
      else if (Dt <= 300.0L)
        Fb1 = Fb2 = (0.72L - 0.58L * a * Dt) * Fy;  // 3.2.3-1c
      else {
        Fb1 = Fb2 = (0.72L - 0.58L * a * 300.0L) * Fy;
        fmt_msgBuf("Model::cal_Fb( D/t> 300): Fb= %4.1f assumed, ref. API 2U for correct value",
                   sgl_prec(Fb1));
        Msg.warn();
      }
      return;
    }
    // Cones and tapers are valid sections: 0.66 Fy stands, and the unity check, which does
    // not handle them yet, says so once per run.
    case SEC_CONE | SEC_BOX:
    case SEC_CONE | SEC_PIPE:
    case SEC_TAPER:
      return;
    case SEC_CHANNEL:
    case SEC_WFLANGE:
      break;
    default: {
      int k = get_bitNr(s->_type, keys_Section.count);
      fmt_msgBuf("Model:cal_Fb(): section {%s} type {%s} not implemented for member {%s}", s->_name,
                 keys_Section.key[k], m->_name);
      sho_staMsg(msgBuf);
      if (once(OnceFlag::ALLOW_UNKNOWN_TYPE)) Msg.bug();
      return;
    }
  }

  const bool chn = s->_type == SEC_CHANNEL;
  long double d, bf, tf;
  if (chn)
    d = s->_chnBlk._d, bf = s->_chnBlk._b, tf = s->_chnBlk._tf;
  else
    d = s->_wflBlk._d, bf = s->_wflBlk._bf, tf = s->_wflBlk._tf;
  const long double Fyk = Fy * KSI_INV;
  const long double sqF = rSqrt(Fyk);
  const long double Lb = near_zero(m->_Lun) ? m->_len : m->_Lun;

  if (chn) {  // F1-8 about the weak axis of the channel; Lb d / Af is dimensionless
    Fb1 = rMin(0.6L * Fy, dv(12000.0L * 1.0L * KSI, dv(Lb * d, bf * tf)));
    m->_res4[MEM_FB1] = Fb1;
  }

  const long double bfi = bf * INCH_INV, di = d * INCH_INV, tfi = tf * INCH_INV;
  if (m->_res4[MEM_LC] == 0.0L) {  // F1.1: Lc = min(76 bf / sqrt(Fy), 20000 / ((d / Af) Fy))
    long double Lc = rMin(dv(76.0L * bfi, sqF), dv(20000.0L * bfi * tfi, di * Fyk));
    m->_res4[MEM_LC] = Lc * INCH;
  }
  const long double Lc = m->_res4[MEM_LC];

  long double Fs = 0.66L * Fy;
  bool ltb = false;
  if (dv(bf / 2.0L, tf) > dv(95.0L, sqF)) {
    if (once(chn ? OnceFlag::ALLOW_NONCOMPACT_CHN : OnceFlag::ALLOW_NONCOMPACT_WFL))
      Msg.warn("non-compact Fb not implemented");
  } else if (Lb > Lc) {  // lateral-torsional buckling, F1.3
    ltb = true;
    const long double Cb = cal_Cb(iMem, iLoa);
    const long double* P = s->_priPar;
    long double rT = chn ? P[PP_RT] : rMin(P[PP_RT], P[PP_RT2]);
    long double lr = dv(Lb, rT);
    long double F1;
    if (lr < rSqrt(dv(102000.0L * Cb, Fyk)))
      F1 = 0.6L * Fy;
    else if (lr >= rSqrt(dv(510000.0L * Cb, Fyk)))
      F1 = dv(170000.0L * Cb, lr * lr) * KSI;  // F1-7
    else
      F1 = Fy * rMin(2.0L / 3.0L - dv(Fyk * lr * lr, 1530000.0L * Cb), 0.6L);  // F1-6
    long double F2 = rMin(dv(12000.0L * Cb, dv(Lb * INCH_INV * di, bfi * tfi)) * KSI,
                          0.6L * Fy);  // F1-8
    Fs = rMax(F1, F2);
  } else if (dv(bf / 2.0L, tf) > dv(65.0L, sqF)) {
    // Above the compact limit F1-3 lowers Fb below 0.66 Fy (up to about 10 %); 0.66 Fy is kept,
    // and the run says so once, as for a non-compact flange.
    if (once(chn ? OnceFlag::ALLOW_PARTCOMPACT_CHN : OnceFlag::ALLOW_PARTCOMPACT_WFL))
      Msg.warn("flange between the compact and non-compact limits: Fb = 0.66 Fy used, not F1-3");
  }

  if (chn) {
    Fb2 = Fs;
  } else {
    Fb1 = Fs;
    Fb2 = 0.75L * Fy;  // F2-1, weak axis
  }
  // A buckling result is computed again at every call (Cb may one day depend on the loading).
  if (ltb) {
    if (!chn) m->_res4[MEM_FB1] = 0.0L;
    m->_res4[MEM_FB2] = 0.0L;
  } else {
    m->_res4[MEM_FB1] = Fb1;
    m->_res4[MEM_FB2] = Fb2;
  }
}
