// Solver object and solve driver: construction, reset, the per-loading loop, the progress
// checks, and the hook table through which the model (a lower library) reaches the solver.
#include "analysis/Solver.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <new>

#include "analysis/Wave.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/myHeap.h"
#include "foundation/desk/proDlg.h"
#include "model/Model.h"

// ------------------------------------------------------------------------------ progress state

namespace {
// One state serves every Solver in the program, so it shows whichever solve wrote to it last.
solPrg prgState;
}

void solPrg::reset() {
  _total = _pct = _solPct = _nLoadsDone = 0;
  _text[0] = 0;
}

solPrg& get_solPrg() { return prgState; }

namespace {
// The step clock: adds the seconds since the last lap to step k of acc.
struct stepClock {
  std::chrono::steady_clock::time_point t = std::chrono::steady_clock::now();
  std::clock_t c = std::clock();
  // Both clocks restart here, so back-to-back laps split the run without gaps: the time since the
  // last lap goes to the step named at its end.
  void lap(Solver::phaseTimes& acc, int k) {
    const auto now = std::chrono::steady_clock::now();
    const std::clock_t cn = std::clock();
    acc.wall[k] += std::chrono::duration<double>(now - t).count();
    acc.cpu[k] += static_cast<double>(cn - c) / CLOCKS_PER_SEC;
    t = now;
    c = cn;
  }
};
}  // namespace

int Solver::chk_progress() const {
  if (_prgWatch) return prg_isProgress();
  // Unwatched solves run only where no window could host a dialog.
  return !has_frame();
}

// The stored copy is cut to fit _text, 63 characters and the terminator, and a null text is stored
// as empty; the dialog gets txt as it came.
void Solver::set_prgText(const char* txt) {
  std::snprintf(prgState._text, sizeof prgState._text, "%s", txt ? txt : "");
  if (_prgWatch) prg_setText(txt);
}

void Solver::set_prgTotal(int n) { prgState._total = n; }
void Solver::set_pct(int n) { prgState._pct = n; }

void Solver::set_solPct(int n) {
  prgState._solPct = n;
  if (_prgWatch && prg_isProgress()) get_proDlg()->sho_solStep(n, prgState._total);
}

void Solver::set_nLoadsDone(int n) { set_loaDone(n); }

void Solver::set_loaDone(long double n) {
  // The stored count drops the fraction while the dialog gets it: 6.5 loadings are kept as 6 and
  // shown from 6.5.
  prgState._nLoadsDone = static_cast<int32_t>(n);
  if (_prgWatch && prg_isProgress()) get_proDlg()->sho_loaDone(n);
}

// ------------------------------------------------------------------------------ object

Solver::Solver(Model* model)
    : _model(model),
      _modified(1),
      _joiLst(model ? model->get_joiLst() : nullptr),
      _secProLst(model ? model->get_secProLst() : nullptr),
      _matLst(model ? model->get_matLst() : nullptr),
      _memLst(model ? model->get_memLst() : nullptr),
      _loaLst(model ? model->get_loaLst() : nullptr),
      _nDof(0),
      _nFree(0),
      _nFix(0),
      _thr(0.0L),
      _maxAbs(0.0L),
      _Kff("Kff"),
      _Ksf("Ksf"),
      _Kss("Kss"),
      _prgWatch(0),
      _nnzL(0) {}

Solver::~Solver() { free_all(); }

void Solver::free_all() {
  _Kff.clear();
  _Ksf.clear();
  _Kss.clear();
  _dofPos.free();
  _posDof.free();
  _perm.free();
  _invp.free();
  _dis.free();
  _KsfU.free();
  _Pfix.free();
  _memEndFor.free();
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<memLoaIdx>().swap(_memLoaIdx);
}

void Solver::reset() {
  _modified = 1;
  free_all();
  // Without a dialog the figures of the last solve stay readable until the next solve sets them.
  if (get_proDlg()) {
    prgState._pct = 0;
    prgState._solPct = 0;
    prgState._nLoadsDone = 0;
  }
}

// _dis holds _nDof values per loading, so the quotient is the number of loadings stored: 36 values
// with 12 degrees of freedom accept loadings 1 to 3. _modified is not looked at, so results older
// than a change to the model still count.
int Solver::has_loaRes(int iLoa) const {
  if (!_model || _nDof <= 0) return 0;
  return iLoa >= 1 && iLoa <= _dis.nelm() / _nDof;
}

// ------------------------------------------------------------------------------ driver

namespace {

// The solver's progress state and cancel as the factor's watcher; loaBefore: loadings solved
// before the pass under way.
class solverWatch : public facWatch {
 public:
  solverWatch(Solver& s, int loaBefore = 0) : _s(s), _loaBefore(loaBefore) {}
  int go_on() override { return _s.chk_progress(); }
  void at(int pos) override { _s.set_solPct(pos); }
  void solved(long double nDone) override { _s.set_loaDone(_loaBefore + nDone); }

 private:
  Solver& _s;
  int _loaBefore;
};

int copy_ints(const genvec<int>& from, genvec<int>& to) {
  const int n = from.nelm();
  if (!to.resize(n)) return 0;
  for (int i = 1; i <= n; ++i) *to.at(i) = *from.at(i);
  return 1;
}

}  // namespace

// The order is fixed: the numbering sets the partition sizes, the build fills them, and the factor
// needs the finished _Kff. neqns stays 0 until the matrix has passed its checks.
int Solver::prepare(int& neqns, SparseFactor& F) {
  neqns = 0;
  stepClock t;
  if (get_echo()) Msg.info("Solver::prepare find_NodeStiffnessPerms()");
  if (!find_NodeStiffnessPerms()) return 0;
  if (get_echo()) Msg.info("Solver::prepare build_StiffnessMatrix( neqns)");
  int n = 0;
  if (!build_StiffnessMatrix(n)) return 0;
  // chk_diag names each equation that has no diagonal entry before any time goes into the
  // ordering. n is 0 when no degree of freedom is free.
  if (chk_diag() || n == 0 || !chk_progress()) return 0;
  t.lap(_times, ASSEMBLY);
  neqns = n;
  set_prgTotal(3 * n);
  _Kff.cond();
  std::snprintf(msgBuf, MSGBUF_LEN, "solving %d equations", n);
  set_prgText(msgBuf);
  solverWatch watch(*this);
  // The watch lives on this stack frame, so F must let go of it before any return; that is why the
  // result is kept and tested only afterwards.
  F.set_watch(&watch);
  const int analysed = F.analyse(_Kff);
  F.set_watch(nullptr);
  if (!analysed) return 0;
  _nnzL = F.nnzL();
  // The ordering stays with the solver after the factor is gone.
  if (!copy_ints(F.perm(), _perm) || !copy_ints(F.invp(), _invp)) return 0;
  t.lap(_times, ORDERING);
  const int ok = gsfct(F);
  t.lap(_times, FACTOR);
  if (!chk_progress()) return 0;
  prg_tick(0);
  return ok;
}

int Solver::gsfct(SparseFactor& F) {
  solverWatch watch(*this);
  F.set_watch(&watch);
  F.set_nThreads(_nThreads);
  const int ok = F.factorize(_Kff, _thr);
  F.set_watch(nullptr);
  // A failure without a column has no joint to name, so it is only passed on to the caller.
  if (!ok && F.failCol()) rep_singular(F.failCol());
  return ok;
}

int Solver::gsslv(SparseFactor& F, genvec<long double>& f, genvec<long double>& u, int nRhs) {
  // The pass counts its own loadings from zero; _nLoaBefore lifts that to the count of the whole
  // solve.
  solverWatch watch(*this, _nLoaBefore);
  F.set_watch(&watch);
  F.set_nThreads(_nThreads);
  const int ok = F.solve(f, u, nRhs);
  F.set_watch(nullptr);
  if (!ok && F.failCol()) rep_singular(F.failCol());
  return ok;
}

namespace {

// Frees the solve's temporaries, the factor among them, whatever way the solve ends.
struct solveTemps {
  SparseFactor F;
  genvec<long double> f_fre, u_fre, f_fix;
  ~solveTemps() {
    f_fre.free();
    u_fre.free();
    f_fix.free();
  }
};

// Clearing matters even when the size already fits: add_joiLoa adds into _Pfix, and sto_dis writes
// only free directions, so the fixed ones must already read zero.
int sized_clear(genvec<long double>& v, long n) {
  if (n > 0x7fffffffL) {
    Msg.errf("Solver::solve(): %ld results exceed one vector", n);
    return 0;
  }
  if (v.nelm() != n && !v.resize(static_cast<int>(n))) return 0;
  v.set_values(0.0L);
  return 1;
}

}  // namespace

// Gives 1 only after all loadings are solved and stored. _modified is cleared at the very end, so
// a cancelled or failed solve can be started again, while a repeated call on an unchanged model
// returns 0 and keeps its results.
int Solver::solve() {
  if (!_modified) {
    Msg.info("Model not modified, no need to solve again");
    return 0;
  }
  if (!_joiLst || !_memLst || !_secProLst || !_matLst || !_loaLst || _joiLst->get_n() < 1 ||
      _memLst->get_n() < 1 || _secProLst->get_n() < 1 || _matLst->get_n() < 1 ||
      _loaLst->get_n() < 1) {
    Msg.warn("Nothing to solve");
    return 0;
  }
  solveTemps t;
  _times = phaseTimes();
  // A dialog up now must stay up; without one a framed run has nobody to cancel it.
  _prgWatch = get_proDlg() != nullptr;
  if (!chk_progress()) return 0;
  set_prgTotal(0);
  set_nLoadsDone(0);

  int n = 0;
  if (!prepare(n, t.F)) {
    // A cancelled preparation ends without a message; the texts below are for the other failures.
    if (!chk_progress()) return 0;
    if (_prgWatch) {
      if (!is_batchRun()) wait_sec(0.5L);
      prg_delete();
    }
    if (_Kff._nEnt > 0)
      Msg.err("Model is singular (check unrestrained motion)");
    else
      Msg.warn("Nothing to solve");
    return 0;
  }

  if (_nFix > 0 && !t.f_fix.resize(_nFix)) return 0;
  set_prgText("solving loading(s)");
  if (_prgWatch && prg_isProgress()) get_proDlg()->update("solving loading(s)");

  const int nLoa = _loaLst->get_n();
  const int nMem = _memLst->get_n();
  // The first three vectors are in joint order, six values per joint and loading, fixed directions
  // included. They must be ready before build_loaVec, which puts loads on supports into _Pfix.
  if (!sized_clear(_dis, static_cast<long>(nLoa) * _nDof) ||
      !sized_clear(_KsfU, static_cast<long>(nLoa) * _nDof) ||
      !sized_clear(_Pfix, static_cast<long>(nLoa) * _nDof) ||
      !sized_clear(_memEndFor, static_cast<long>(nLoa) * nMem * 12))
    return 0;

  // One pass over the factor solves a block of loadings; the block's size bounds the memory of
  // their vectors. Results are stored loading by loading, in order.
  const int blk = rhs_block(n, nLoa, t.F.nnzL());
  if (!t.f_fre.resize(n * blk)) return 0;
  stepClock clk;
  // With 10 loadings and blocks of 4, l0 runs 1, 5, 9 and nb is 4, 4, 2.
  for (int l0 = 1; l0 <= nLoa; l0 += blk) {
    const int nb = std::min(blk, nLoa - l0 + 1);
    for (int b = 0; b < nb; ++b) {
      if (!chk_progress()) return 0;
      genvec<long double> f(0, 1);
      // The view covers loading b's own n entries of the block: for n = 100 and b = 1 they are 101
      // to 200. Its length equals _nFree, so build_loaVec fills it in place without resizing.
      f.set_view(b * n + 1, (b + 1) * n, t.f_fre);
      if (!build_loaVec(l0 + b, f)) return 0;
    }
    clk.lap(_times, ASSEMBLY);
    _nLoaBefore = l0 - 1;
    const int ok = gsslv(t.F, t.f_fre, t.u_fre, nb);
    _nLoaBefore = 0;
    if (!ok) return 0;
    clk.lap(_times, SUBSTITUTION);
    set_nLoadsDone(l0 + nb - 1);
    for (int b = 0; b < nb; ++b) {
      const int l = l0 + b;
      genvec<long double> u(0, 1);
      u.set_view(b * n + 1, (b + 1) * n, t.u_fre);
      sto_dis(l, u);
      if (_nFix > 0) {
        // The fixed-free partition times the free displacements gives the support forces;
        // get_joiRea later subtracts the loads applied directly at the support.
        _Ksf.mulVec(u, t.f_fix);
        sto_rea(l, t.f_fix);
      }
      if (has_frame()) {
        std::snprintf(msgBuf, MSGBUF_LEN, "Load %d", l);
        sho_staMsg(msgBuf);
      }
    }
    // This waits until the whole block's displacements are stored, because it forms each member's
    // stiffness once and uses it for all nb loadings.
    cal_memEndFor(l0, nb);
    clk.lap(_times, RESULTS);
  }
  if (!chk_progress()) return 0;
  set_nLoadsDone(nLoa);
  prg_tick(0);
  // get_memForSec uses this grouping only while _modified is 0, so it must be complete before the
  // flag is cleared.
  index_memLoa();
  _modified = 0;
  return 1;
}

// ------------------------------------------------------------------------------ model hooks

namespace {

Solver* hk_newSolver(Model* m) {
  // The object is built in a block from myHeap, so hk_delSolver has to call the destructor itself
  // and return the block there; a plain delete would not match.
  void* blk = myHeap::malloc(static_cast<long>(sizeof(Solver)));
  if (!blk) return nullptr;
  return new (blk) Solver(m);
}

void hk_delSolver(Solver* s) {
  if (!s) return;
  s->~Solver();
  myHeap::free(s);
}

void hk_setModified(Solver* s, int flag) { s->set_modified(flag); }
int hk_getModified(const Solver* s) { return s->get_modified(); }
void hk_reset(Solver* s) { s->reset(); }
int hk_solve(Solver* s) { return s->solve(); }
int hk_hasLoaRes(const Solver* s, int k) { return s->has_loaRes(k); }
void hk_joiDis(const Solver* s, int l, int k, long double* dis) { s->get_joiDis(l, k, dis); }

// The table has static storage because set_anaHooks is given its address.
AnaHooks anaHooks;

}  // namespace

// The table is filled before it is handed over. A second call writes the same solver entries
// again.
void install_analysis() {
  reset_memStrNotes();
  anaHooks.new_solver = hk_newSolver;
  anaHooks.del_solver = hk_delSolver;
  anaHooks.set_modified = hk_setModified;
  anaHooks.get_modified = hk_getModified;
  anaHooks.reset = hk_reset;
  anaHooks.solve = hk_solve;
  anaHooks.has_loaRes = hk_hasLoaRes;
  anaHooks.get_joiDis = hk_joiDis;
  // Every member's largest unity check is kept right after a successful solve.
  anaHooks.cal_allMemStr = [](Model* m) { m->cal_allMemStr(); };
  Model::install_errEstSecLis(anaHooks);
  install_wave(anaHooks);
  set_anaHooks(&anaHooks);
}
