// Member element stiffness of a 3D Euler-Bernoulli beam: coefficients from the material and the
// section, condensation for end releases, and the transformation to global axes.
#include "analysis/memStf.h"

#include "foundation/Global.h"
#include "foundation/myMath.h"
#include "model/memStfCoe.h"

// The member record has no named fields for E and G; its two reserved reals after the length
// hold them.
long double get_memE(const memberStruct* m) { return m->_res2[0]; }
long double get_memG(const memberStruct* m) { return m->_res2[1]; }

int cal_stfCoe(memberStruct* m, const materialStruct* mat, const long double* priPar) {
  if (!mat || !priPar || near_zero(m->_len)) return 0;
  m->_res2[0] = mat->_E;
  m->_res2[1] = mat->_G;
  const long double E = mat->_E, G = mat->_G;
  const long double rL = 1.0L / chk_div(m->_len);
  stf_coe(rL, E * priPar[PP_AX], G * priPar[PP_IX], E * priPar[PP_IY], E * priPar[PP_IZ],
          m->_stfCoe);
  nFlops += 17;
  return 1;
}

void rel_stf(memberStruct* m) { stf_rel(m->_relA, m->_relB, m->_stfCoe); }

int get_stfLoc(memberStruct* m, const materialStruct* mat, const long double* priPar,
               long double K[12][12]) {
  if (m->_stfDirty) {
    if (!cal_stfCoe(m, mat, priPar)) return 0;
    rel_stf(m);
    m->set_stfDirty(0);
  }
  stf_place(m->_stfCoe, K);
  return 1;
}

int get_stfGlb(memberStruct* m, const materialStruct* mat, const long double* priPar,
               long double K[12][12]) {
  if (!mat || !priPar) return 0;
  if (!get_stfLoc(m, mat, priPar, K)) return 0;
  trf_stf(m, K);
  return 1;
}

void trf_stf(const memberStruct* m, long double K[12][12]) {
  for (int I = 1; I <= 4; ++I)
    for (int J = 1; J <= I; ++J) trf_blk(m, I, J, K);
}

void trf_blk(const memberStruct* m, int I, int J, long double K[12][12]) {
  const long double(*M)[3] = m->_plaTrf;  // stiffness axes, columns = local axes
  const int r0 = 3 * (I - 1), c0 = 3 * (J - 1);
  long double T[3][3];  // block M^T
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      T[i][j] = 0;
      for (int k = 0; k < 3; ++k) T[i][j] += K[r0 + i][c0 + k] * M[j][k];
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      long double v = 0;
      for (int k = 0; k < 3; ++k) v += M[i][k] * T[k][j];
      K[r0 + i][c0 + j] = v;
    }
  nFlops += 54;
}
