// The factor object's steps: each runs the solver's routines of the general sparse method on the
// factor's own arrays, so the preparation, the bench and the tests share one set-up sequence.
#include "analysis/SparseFactor.h"

#include <cstdio>

#include "analysis/Solver.h"
#include "foundation/Global.h"
#include "foundation/Message.h"

void SparseFactor::release() {
  _xlnz.free();
  _lnz.free();
  _diag.free();
  _xnzsub.free();
  _nzsub.free();
  _work.free();
  _n = 0;
  _status = FAC_EMPTY;
}

int SparseFactor::analyse(Solver& s, int64_t room) {
  release();
  const int n = s._Kff.nRow();
  genvec<int> xadj(0, 1), adjncy(0, 1);
  s._Kff.get_rowPtr(xadj);
  s._Kff.get_colIdx(adjncy);
  if (!s.ini_perm(n)) return fail();
  std::snprintf(msgBuf, MSGBUF_LEN, "solving %d equations", n);
  s.set_prgText(msgBuf);
  prg_tick(0);

  // The ordering and the symbolic step need both sides of every coupling; the stored rows
  // list only the lower ones, with which the dissection would order nothing.
  genvec<int> sxadj, sadjncy;
  if (!s.sym_adj(n, xadj, adjncy, sxadj, sadjncy) || !s.gennd(n, sxadj, sadjncy, s._perm))
    return fail();
  s.inv_perm();
  if (!s.chk_progress()) return fail();
  prg_tick(0);
  s.set_solPct(n);

  if (room < 1) room = 4 * (static_cast<int64_t>(s._Kff.nEnt()) + n);
  if (!s.smbfct(n, sxadj, sadjncy, s._perm, s._invp, _xlnz, _xnzsub, _nzsub, room)) return fail();
  _n = n;
  _status = FAC_ANALYSED;
  return 1;
}

int SparseFactor::factorize(Solver& s) {
  if (_status != FAC_ANALYSED && _status != FAC_FACTORED) return 0;
  genvec<int> xadj(0, 1), adjncy(0, 1);
  genvec<long double> values(0, 1);
  s._Kff.get_rowPtr(xadj);
  s._Kff.get_colIdx(adjncy);
  s._Kff.get_val(values);
  if (!s.put_matVal(_n, xadj, adjncy, values, s._invp, _xlnz, _lnz, _xnzsub, _nzsub, _diag))
    return fail();
  s._nnzL = nnzL();
  if (!s.gsfct(_n, _xlnz, _lnz, _xnzsub, _nzsub, _diag)) return fail();
  _status = FAC_FACTORED;
  return 1;
}

int SparseFactor::solve(Solver& s, genvec<long double>& f, genvec<long double>& u, int nRhs) {
  if (_status != FAC_FACTORED) return 0;
  return s.gsslv(_n, _xlnz, _lnz, _xnzsub, _nzsub, _diag, f, _work, u, nRhs);
}
