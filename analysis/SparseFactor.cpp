// The factor object's steps: each runs the general sparse method's routines (SparseFactor_gl.cpp)
// on the factor's own arrays and the matrix it is given, so that the solver, the bench and the
// tests share one set-up sequence.
#include "analysis/SparseFactor.h"

#include "foundation/Global.h"

void SparseFactor::release() {
  _xlnz.free();
  _lnz.free();
  _diag.free();
  _xnzsub.free();
  _nzsub.free();
  _work.free();
  _perm.free();
  _invp.free();
  _n = 0;
  _status = FAC_EMPTY;
  _failCol = 0;
}

int SparseFactor::analyse(const SparseMatrix& K, int64_t room) {
  release();
  const int n = K.nRow();
  genvec<int> xadj(0, 1), adjncy(0, 1);
  K.get_rowPtr(xadj);
  K.get_colIdx(adjncy);
  if (!ini_perm(n)) return fail();
  prg_tick(0);

  // The ordering and the symbolic step need both sides of every coupling; the stored rows
  // list only the lower ones, with which the dissection would order nothing.
  genvec<int> sxadj, sadjncy;
  if (!sym_adj(n, xadj, adjncy, sxadj, sadjncy) || !gennd(n, sxadj, sadjncy, _perm)) return fail();
  inv_perm();
  if (!go_on()) return fail();
  prg_tick(0);
  _watch->at(n);

  if (room < 1) room = 4 * (static_cast<int64_t>(K.nEnt()) + n);
  if (!smbfct(n, sxadj, sadjncy, _perm, _invp, _xlnz, _xnzsub, _nzsub, room)) return fail();
  _n = n;
  _status = FAC_ANALYSED;
  return 1;
}

int SparseFactor::factorize(const SparseMatrix& K, long double thr) {
  _failCol = 0;
  if (_status != FAC_ANALYSED && _status != FAC_FACTORED) return 0;
  _thr = thr;
  genvec<int> xadj(0, 1), adjncy(0, 1);
  genvec<long double> values(0, 1);
  K.get_rowPtr(xadj);
  K.get_colIdx(adjncy);
  K.get_val(values);
  if (!put_matVal(_n, xadj, adjncy, values, _invp, _xlnz, _lnz, _xnzsub, _nzsub, _diag, true))
    return fail();
  const int ok = gsfct(_n, _xlnz, _lnz, _xnzsub, _nzsub, _diag);
  _fill = {};
  if (!ok) return fail(_failCol ? *_perm.at(_failCol) : 0);
  _status = FAC_FACTORED;
  return 1;
}

int SparseFactor::solve(genvec<long double>& f, genvec<long double>& u, int nRhs) {
  _failCol = 0;
  if (_status != FAC_FACTORED) return 0;
  if (gsslv(_n, _xlnz, _lnz, _xnzsub, _nzsub, _diag, f, _work, u, nRhs)) return 1;
  // The factor stays usable: only this solution failed.
  if (_failCol) _failCol = *_perm.at(_failCol);
  return 0;
}
