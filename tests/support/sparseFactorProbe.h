// The factor's routines one at a time, for the tests that check a single step or compare with
// the column methods kept as references; the factor keeps them private to everyone else.
#pragma once

#include <cstdint>

#include "analysis/SparseFactor.h"
#include "analysis/SparseMatrix.h"

struct sparseFactorProbe {
  // Ordering of the adjacency as given (GENND), into F's perm and invp.
  static int gennd(SparseFactor& F, int n, genvec<int>& xadj, genvec<int>& adjncy) {
    if (!F.ini_perm(n) || !F.gennd(n, xadj, adjncy, F._perm)) return 0;
    F.inv_perm();
    return 1;
  }
  // Symbolic factorization of the adjacency as given in F's order.
  static int smbfct(SparseFactor& F, int n, genvec<int>& xadj, genvec<int>& adjncy, int64_t room) {
    return F.smbfct(n, xadj, adjncy, F._perm, F._invp, F._xlnz, F._xnzsub, F._nzsub, room);
  }
  // K's values into the analysed factor, as its numeric step does first.
  static int put_values(SparseFactor& F, const SparseMatrix& K) {
    genvec<int> xadj(0, 1), adjncy(0, 1);
    genvec<long double> val(0, 1);
    K.get_rowPtr(xadj);
    K.get_colIdx(adjncy);
    K.get_val(val);
    return F.put_matVal(F._n, xadj, adjncy, val, F._invp, F._xlnz, F._lnz, F._xnzsub, F._nzsub,
                        F._diag);
  }
  // The column method on values put in, with the threshold thr.
  static int gsfct_col(SparseFactor& F, long double thr) {
    F._thr = thr;
    return F.gsfct_col(F._n, F._xlnz, F._lnz, F._xnzsub, F._nzsub, F._diag);
  }
  static int gsslv_col(SparseFactor& F, genvec<long double>& f, genvec<long double>& u, int nRhs) {
    genvec<long double> work;
    return F.gsslv_col(F._n, F._xlnz, F._lnz, F._xnzsub, F._nzsub, F._diag, f, work, u, nRhs);
  }
};
