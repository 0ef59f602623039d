// Section forces, stresses and the deflection curve of one member from the last solve: the
// model's own entry to the solver's member results, so that plots and dialogs never hold a
// solver themselves.
#include "analysis/Solver.h"
#include "analysis/memStf.h"
#include "foundation/Message.h"
#include "foundation/myMath.h"
#include "model/Model.h"

int Model::has_memEndFor(int iLoa) {
  if (!_solverPtr) return 0;
  if (iLoa == 0) iLoa = _iCurLoa;
  const long nMem = _memLst.get_n();
  if (iLoa < 1 || iLoa > _loaLst.get_n() || nMem < 1) return 0;
  // The end forces of every loading are stored in one run, so those of iLoa lie within it.
  return _solverPtr->get_memEndFor().nelm() >= static_cast<long>(iLoa) * nMem * 12;
}

int Model::get_memForSec(int iMem, int iLoa, long double x, long double* out, long double fac) {
  if (!get_solved() || !has_memEndFor(iLoa) || iMem < 1 || iMem > _memLst.get_n()) return 0;
  _solverPtr->get_memForSec(iMem, iLoa ? iLoa : _iCurLoa, x, out, fac);
  return 1;
}

int Model::get_memStr(int iMem, int iLoa, long double x, long double* out, long double fac) {
  if (!has_memEndFor(iLoa) || iMem < 1 || iMem > _memLst.get_n()) return 0;
  memStrRes r;
  if (!cal_memStr(iMem, iLoa, x, r)) return 0;
  for (int k = 0; k < 6; ++k) out[k] = r.str[k] * fac;
  return 1;
}

// Beam theory of a member loaded only at its ends, from the forces at its end B: the curve
// between the joints' displaced positions, in the stiffness axes of the forces and the
// (principal) inertias; _plaTrf, not rot_memVec, carries it to global.
void Model::cal_memDefl(int iMem, int iLoa, int n, genvec<long double>* vec, long double scale) {
  if (!get_scanned() || Msg.get_nErr() > 0 || !_solverPtr) return;
  if (n < 1 || !vec || iMem < 1 || iMem > _memLst.get_n() || !has_memEndFor(iLoa)) return;
  const long double* P = get_memSecPro_priParPtr(iMem);
  if (!P) return;
  memberStruct* mem = get_memPtr(iMem);
  const long double L = mem->_len;
  long double F[6];
  _solverPtr->get_memForSec(iMem, iLoa ? iLoa : _iCurLoa, L, F, 1.0L);
  // The curve is written in the forces acting on end B. Section forces at L carry the shears
  // and My with the opposite sense; taken as they are, the curve would bend away from the
  // displaced joint.
  const long double N = F[0], Vy = -F[1], Vz = -F[2], Mx = F[3], My = -F[4], Mz = F[5];
  const long double E = ::get_memE(mem), G = ::get_memG(mem);
  const long double EA = chk_div(E * P[PP_AX]), GJ = chk_div(G * P[PP_IX]);
  const long double Iy = chk_div(P[PP_IY]), Iz = chk_div(P[PP_IZ]), Ld = chk_div(L);
  const long double twoE = chk_div(2 * E);

  for (int k = 0; k < 6; ++k)
    if (vec[k].nelm() != n + 1 && !vec[k].resize(n + 1)) return;
  for (int i = 0; i <= n; ++i) {
    const long double xi = static_cast<long double>(i) / n;
    const long double d = xi * L * L / twoE;
    const long double e = xi * L * d / 3;
    const long double u = xi * L * N / EA;
    const long double v = ((Mz / Ld + Vy) * 3 - xi * Vy) * e / Iz;
    const long double w = ((-My / Ld + Vz) * 3 - xi * Vz) * e / Iy;
    const long double tx = xi * L * Mx / GJ;
    const long double ty = ((My / Ld - Vz) * 2 + xi * Vz) * d / Iy;
    const long double tz = ((Mz / Ld + Vy) * 2 - xi * Vy) * d / Iz;
    *vec[0].at(i + 1) = xi * L + scale * u;
    *vec[1].at(i + 1) = scale * v;
    *vec[2].at(i + 1) = scale * w;
    *vec[3].at(i + 1) = scale * tx;
    *vec[4].at(i + 1) = scale * ty;
    *vec[5].at(i + 1) = scale * tz;
  }
}
