// A solver's system one piece at a time, for the tests that build a matrix by hand or check
// a single step; the solver keeps its fields private to everyone else.
#pragma once

#include <cstdint>

#include "analysis/Solver.h"

struct solverProbe {
  static SparseMatrix& Kff(Solver& s) { return s._Kff; }
  static const SparseMatrix& Kff(const Solver& s) { return s._Kff; }
  static SparseMatrix& Ksf(Solver& s) { return s._Ksf; }
  static const SparseMatrix& Ksf(const Solver& s) { return s._Ksf; }
  static SparseMatrix& Kss(Solver& s) { return s._Kss; }
  static const SparseMatrix& Kss(const Solver& s) { return s._Kss; }
  static long double& thr(Solver& s) { return s._thr; }
  static const long double& thr(const Solver& s) { return s._thr; }
  static long double& maxAbs(Solver& s) { return s._maxAbs; }
  static const long double& maxAbs(const Solver& s) { return s._maxAbs; }
  static int64_t& nnzL(Solver& s) { return s._nnzL; }
  static const int64_t& nnzL(const Solver& s) { return s._nnzL; }
  static int32_t& nDof(Solver& s) { return s._nDof; }
  static const int32_t& nDof(const Solver& s) { return s._nDof; }
  static int32_t& nFree(Solver& s) { return s._nFree; }
  static const int32_t& nFree(const Solver& s) { return s._nFree; }
  static int32_t& nFix(Solver& s) { return s._nFix; }
  static const int32_t& nFix(const Solver& s) { return s._nFix; }
  static genvec<int>& dofPos(Solver& s) { return s._dofPos; }
  static const genvec<int>& dofPos(const Solver& s) { return s._dofPos; }
  static genvec<int>& posDof(Solver& s) { return s._posDof; }
  static const genvec<int>& posDof(const Solver& s) { return s._posDof; }
  static genvec<int>& invp(Solver& s) { return s._invp; }
  static const genvec<int>& invp(const Solver& s) { return s._invp; }
  static genvec<long double>& Pfix(Solver& s) { return s._Pfix; }
  static const genvec<long double>& Pfix(const Solver& s) { return s._Pfix; }
  static genvec<long double>& memEndFor(Solver& s) { return s._memEndFor; }
  static const genvec<long double>& memEndFor(const Solver& s) { return s._memEndFor; }
};
