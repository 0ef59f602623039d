// Solver: the linear static analysis of one model by the direct stiffness method, with the
// progress state it reports and the hook table through which the model reaches it.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/SparseFactor.h"
#include "analysis/SparseMatrix.h"
#include "foundation/genvec.h"
#include "model/records.h"

class Model;

// Start-up of the analysis: puts the solver, the code check kept after a solve, the error
// estimate and the standard-section listing into the model's hooks. Called by install_all.
// Also puts back the notes given once per run (here and in the allowable stresses).
void install_analysis();
// The member stress notes given once per run (analysis/memStr.cpp).
void reset_memStrNotes();

// Progress the solver reports: the gauge range and position, the solve percentage and the
// loadings done. It lives in the core so that a run without a progress window still has it;
// the GUI dialog reads it.
struct solPrg {
  int32_t _total;       // gauge range (3 x equations while preparing)
  int32_t _pct;         // generic position
  int32_t _solPct;      // position within the preparation
  int32_t _nLoadsDone;  // loadings solved so far
  char _text[64];       // last progress text

  void reset();
};
solPrg& get_solPrg();

class Solver {
 public:
  // ---------------------------------------------------------------- object (Solver.cpp)
  explicit Solver(Model* model);
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  void set_modified(int flag) { _modified = flag; }
  int get_modified() const { return _modified; }
  void reset();
  int has_loaRes(int iLoa) const;
  // Releases the matrices and result vectors.
  void free_all();

  // ---------------------------------------------------------------- driver (Solver.cpp)
  int solve();
  // Everything that does not depend on a loading, ending with the factor of _Kff in F;
  // neqns is the equation count.
  int prepare(int& neqns, SparseFactor& F);

  // Progress. chk_progress is 1 while the solve may go on: a progress dialog that was up when
  // the solve started must still be up and not cancelled; a run with no frame and no dialog
  // (headless) goes on unwatched. The setters fill solPrg and pass texts to the dialog.
  int chk_progress() const;
  void set_prgText(const char* txt);
  void set_prgTotal(int n);
  void set_pct(int n);
  void set_solPct(int n);
  void set_nLoadsDone(int n);
  // Loadings solved, with the share of a block's pass under way.
  void set_loaDone(long double n);

  // ---------------------------------------------------------------- numbering, build (Solver_build.cpp)
  int find_NodeStiffnessPerms();
  // joiNme holds 16 characters, dofTxt 32.
  void find_NodeNameAndDOF(int pos, char* joiNme, char* dofTxt);
  void rep_singular(int pos);
  // Equation positions of member iMem's 12 degrees of freedom (end A, then end B); 0 when a
  // joint of the member is not in the joint list.
  int get_memDof(int iMem, int pos[12]);
  // k is the member's global matrix, k[r - 1][c - 1] = k(r, c); only c <= r is read.
  void add_memStiff(const int pos[12], const long double k[12][12]);
  int build_StiffnessMatrix(int& neqns);
  int chk_diag();
  int build_loaVec(int iLoa, genvec<long double>& f_fre);
  int add_joiLoa(int iLoa, const joiLoaStruct& r, genvec<long double>& f_fre);
  // The joint a record names, with kept its joint number from the model: that number when
  // the joint there still has the name, else the joint found by name (0 when none).
  int joi_named(int kept, const char* name) const;

  // ---------------------------------------------------------------- factor (Solver.cpp)
  // The factor takes _Kff in prepare; these run its numeric step and its substitutions with
  // the solver's threshold, threads and progress, and report a failed pivot by its joint and
  // direction (rep_singular).
  int gsfct(SparseFactor& F);
  // f and u hold nRhs vectors of n, one after the other, solved in one pass over the factor.
  int gsslv(SparseFactor& F, genvec<long double>& f, genvec<long double>& u, int nRhs = 1);
  // Threads of the numeric factorization and the substitutions (SparseFactor::set_nThreads).
  void set_nThreads(int n) { _nThreads = n < 0 ? 0 : n; }
  int get_nThreads() const { return _nThreads; }

  // Seconds of the last solve's steps on the clock and in processor time (all threads), for a
  // profile of the whole run: assembly with the load vectors, ordering with the symbolic step,
  // numeric factor, substitutions, results.
  enum solStep { ASSEMBLY, ORDERING, FACTOR, SUBSTITUTION, RESULTS, N_STEP };
  struct phaseTimes {
    double wall[N_STEP] = {}, cpu[N_STEP] = {};
  };
  const phaseTimes& get_phaseTimes() const { return _times; }

  // ---------------------------------------------------------------- results (Solver_res.cpp)
  // Arrays of six are 0-based: out[0 .. 5] = N, Vy, Vz, Mx, My, Mz (or ux .. rz).
  void sto_dis(int iLoa, const genvec<long double>& u_fre);
  void sto_rea(int iLoa, const genvec<long double>& f_fix);
  void get_joiDis(int iLoa, int iJoi, long double dis[6]) const;
  int get_joiRea(int iLoa, int iJoi, long double rea[6]) const;
  // End forces of every member in loadings iLoa .. iLoa + nLoa - 1.
  int cal_memEndFor(int iLoa, int nLoa = 1);
  // loc := M^T glb with M the member's stiffness axes.
  static void dis_glb2loc(const memberStruct* m, const long double glb[3], long double loc[3]);
  // f := K u with K the lower triangle of the local matrix (K[i][j], j <= i).
  static void mul_stfLoc(const long double K[12][12], const long double u[12], long double f[12]);
  void sto_memEndFor(int iLoa, int iMem, const long double f[12]);
  void get_memForSec(int iMem, int iLoa, long double x, long double out[6], long double fac);
  // The member loads of each loading by member, after a solve (index_memLoa).
  void index_memLoa();
  int get_memEndMom(int iMem, int iLoa, long double& myA, long double& myB);
  void get_memStrSec(int iMem, int iLoa, long double x, long double out[6], long double fac);

  // What the model and the reports read of the last solve: member end forces (12 per member
  // and loading), the equation of each degree of freedom, and the factor's ordering.
  const genvec<long double>& get_memEndFor() const { return _memEndFor; }
  const genvec<int>& get_dofPos() const { return _dofPos; }
  const genvec<int>& get_invp() const { return _invp; }
  const SparseMatrix& get_Kff() const { return _Kff; }

  // ---------------------------------------------------------------- fields
 private:
  // The tests build and probe a system step by step.
  friend struct solverProbe;
  Model* _model;  // not owned
  int32_t _modified;
  dynList<jointStruct>* _joiLst;
  dynList<secProStruct>* _secProLst;
  dynList<materialStruct>* _matLst;
  dynList<memberStruct>* _memLst;
  dynList<loadingStruct>* _loaLst;
  int32_t _nDof;
  int32_t _nFree;
  int32_t _nFix;
  genvec<int> _dofPos;
  genvec<int> _posDof;
  genvec<int> _perm;  // the last factor's ordering: new position -> equation
  genvec<int> _invp;
  genvec<long double> _dis;
  genvec<long double> _KsfU;
  genvec<long double> _Pfix;
  genvec<long double> _memEndFor;
  long double _thr;
  long double _maxAbs;
  SparseMatrix _Kff, _Ksf, _Kss;
  int32_t _prgWatch;  // 1 when a progress dialog watches this solve
  int64_t _nnzL;      // off-diagonal entries of the last factor
  int32_t _nThreads = 0;
  int32_t _nLoaBefore = 0;  // loadings solved before the block in the substitutions
  phaseTimes _times;
  // The member loads of one loading grouped by member: those of member i are the records
  // recs[start[i] .. start[i + 1] - 1], each member's in the name order of the loading's list,
  // the order in which a lookup by name gives them. n: the list's count when indexed.
  struct memLoaIdx {
    int n = 0;
    std::vector<int> start, recs;
  };
  std::vector<memLoaIdx> _memLoaIdx;  // by loading; valid while the results are
};
