// Ordering, factorization and substitution of frame stiffness matrices against CHOLMOD with its
// METIS ordering on the same assembled matrix: fill, factorization time and solve time per loading.
#include <benchmark/benchmark.h>
#include <cholmod.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/Solver.h"
#include "analysis/memStf.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "model/records.h"
#include "tests/support/frameLattice.h"

namespace {

using namespace lattice;

// Resident and peak memory of this process in MB; the peak can be restarted (Linux).
double status_mb(const char* field) {
  FILE* fp = std::fopen("/proc/self/status", "r");
  if (!fp) return 0;
  char line[256];
  double kb = 0;
  const size_t len = std::strlen(field);
  while (std::fgets(line, sizeof line, fp))
    if (std::strncmp(line, field, len) == 0) kb = std::atof(line + len + 1);
  std::fclose(fp);
  return kb / 1024.0;
}
void restart_peak() {
  FILE* fp = std::fopen("/proc/self/clear_refs", "w");
  if (!fp) return;
  std::fputs("5", fp);
  std::fclose(fp);
}

using Clock = std::chrono::steady_clock;
// The calling thread's processor time: on a shared machine the single-threaded runs are timed
// by it, the threaded ones by the clock.
double cpu_now() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

double secs(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Ordering plus symbolic step, then the numeric factorization, as the preparation runs them.
int factor(Solver& s, SparseFactor& F, double& tOrder, double& tNum) {
  const double c0 = cpu_now();
  if (!F.analyse(s)) return 0;
  const double c1 = cpu_now();
  auto t1 = Clock::now();
  tOrder = c1 - c0;
  const int ok = F.factorize(s);
  tNum = s.get_nThreads() == 1 ? cpu_now() - c1 : secs(t1, Clock::now());
  return ok;
}

constexpr int N_LOAD = 10;

// Loading l as a smooth pattern over all equations.
long double load_val(int i, int l) { return std::sin(0.37L * (i + 1) * (l + 1)); }

// max |K u - f| / max |f| with the stored triangle standing for the whole matrix.
double residual(const SparseMatrix& K, const genvec<long double>& u, int l) {
  genvec<long double> Ku;
  K.mulSymVec(u, Ku);
  long double r = 0, fm = 0;
  for (int i = 1; i <= K.nRow(); ++i) {
    const long double f = load_val(i - 1, l);
    r = std::max(r, std::fabs(*Ku.at(i) - f));
    fm = std::max(fm, std::fabs(f));
  }
  return static_cast<double>(r / fm);
}

struct Row {
  int nJoi = 0, n = 0;
  double nnzA = 0;
  // Ours: ordering + symbolic, numeric on one thread and on all, N_LOAD loadings in one pass.
  double ulkNnz = 0, ulkOrder = 0, ulkNum1 = 0, ulkNumAll = 0, ulkSolve = 0, ulkSolveAll = 0;
  double ulkRes = 0;
  // CHOLMOD: simplicial and supernodal numeric factorization, supernodal solve of the block.
  double chmNnz = 0, chmOrder = 0, chmSimNum = 0, chmSupNum = 0, chmSolve = 0, chmRes = 0;
  double baseMb = 0, peakMb = 0;
  bool ulk1Done = false, ulkAllDone = false, ulkFailed = false, simDone = false, supDone = false;
  bool compared = false, sameFactor = true;  // all threads' factor against one thread's
  std::string why;                           // the solver's last message when it failed
};
std::map<std::string, Row> table;
std::vector<std::string> tableOrder;

struct Case {
  Frame frame;
  Solver s{nullptr};
  genvec<long double> lnz1, diag1;  // the one-thread factor, to compare the threaded one with
};
std::map<std::string, std::unique_ptr<Case>> models;

Case& get_model(const std::string& key, const std::function<Frame()>& gen) {
  auto& p = models[key];
  if (!p) {
    p = std::make_unique<Case>();
    p->frame = gen();
    assemble(p->s, p->frame);
    if (!table.count(key)) tableOrder.push_back(key);
    table[key].nJoi = p->frame.nJoi;
    table[key].n = p->s._Kff.nRow();
    table[key].nnzA = p->s._Kff.nEnt();
  }
  return *p;
}

constexpr int MAX_COPY = 1 << 25;

bool same_values(const genvec<long double>& a, const genvec<long double>& b) {
  if (a.nelm() != b.nelm()) return false;
  for (int i = 1; i <= a.nelm(); ++i)
    if (*a.at(i) != *b.at(i)) return false;
  return true;
}

void copy_values(const genvec<long double>& from, genvec<long double>& to) {
  to.resize(from.nelm());
  for (int i = 1; i <= from.nelm(); ++i) *to.at(i) = *from.at(i);
}

// nThreads 1: the single-threaded kernel; 0: the machine's cores as the solver takes them.
void BM_ulk(benchmark::State& st, const std::string& key, std::function<Frame()> gen,
            int nThreads) {
  Case& md = get_model(key, gen);
  Row& row = table[key];
  Solver& s = md.s;
  s.set_nThreads(nThreads);
  const int n = s._Kff.nRow();
  genvec<long double> f;
  f.resize(n * N_LOAD);
  for (int l = 0; l < N_LOAD; ++l)
    for (int i = 0; i < n; ++i) *f.at(l * n + i + 1) = load_val(i, l);
  bool& done = nThreads == 1 ? row.ulk1Done : row.ulkAllDone;
  double& num = nThreads == 1 ? row.ulkNum1 : row.ulkNumAll;
  for (auto _ : st) {
    const double baseMb = status_mb("VmRSS:");
    restart_peak();
    SparseFactor F;
    double tOrd = 0, tNum = 0;
    s._nnzL = 0;
    if (!factor(s, F, tOrd, tNum)) {
      // The symbolic step may have counted the fill before the numeric step failed.
      row.ulkFailed = true;
      row.ulkNnz = s._nnzL > 0 ? static_cast<double>(s._nnzL + n) : 0;
      row.ulkOrder = tOrd;
      const int nLin = Msg.get_numLin();
      const char* why = nLin > 0 ? Msg.get_line(nLin - 1) : nullptr;
      row.why = why ? why : "factorization failed";
      st.SkipWithError(row.why.c_str());
      break;
    }
    genvec<long double> u;
    const double c0 = cpu_now();
    const auto t0 = Clock::now();
    // In blocks as the solve takes them: one for the 10k models, a few for the 100k tower.
    const int blk = rhs_block(n, N_LOAD);
    for (int l0 = 0; l0 < N_LOAD; l0 += blk) {
      const int nb = std::min(blk, N_LOAD - l0);
      genvec<long double> fb(0, 1), ub;
      fb.set_view(l0 * n + 1, (l0 + nb) * n, f);
      if (!F.solve(s, fb, ub, nb)) std::abort();
      if (l0 + nb == N_LOAD) {
        u.resize(n);
        for (int i = 1; i <= n; ++i) *u.at(i) = *ub.at((nb - 1) * n + i);
      }
    }
    const double tSol = nThreads == 1 ? cpu_now() - c0 : secs(t0, Clock::now());
    // Memory of the first repetition, before the copy kept for comparison: later ones reuse
    // what the process already holds.
    if (nThreads == 1 && !done) {
      row.baseMb = baseMb;
      row.peakMb = status_mb("VmHWM:");
    }
    // A copy of the largest factors would not fit beside them: those are not compared.
    if (nThreads == 1 && md.lnz1.nelm() == 0 && F._lnz.nelm() < MAX_COPY) {
      copy_values(F._lnz, md.lnz1);
      copy_values(F._diag, md.diag1);
    } else if (nThreads != 1 && md.lnz1.nelm() > 0) {
      row.compared = true;
      row.sameFactor =
          row.sameFactor && same_values(F._lnz, md.lnz1) && same_values(F._diag, md.diag1);
    }
    row.ulkRes = residual(s._Kff, u, N_LOAD - 1);
    row.ulkNnz = static_cast<double>(s._nnzL + n);
    // The fastest of the repetitions: the others met a busy machine.
    if (!done || tNum < num) num = tNum;
    if (row.ulkOrder == 0 || tOrd < row.ulkOrder) row.ulkOrder = tOrd;
    double& sol = nThreads == 1 ? row.ulkSolve : row.ulkSolveAll;
    if (sol == 0 || tSol < sol) sol = tSol;
    done = true;
    st.SetIterationTime(tNum);
  }
  // The copy has served: it would count in the next model's memory.
  if (nThreads != 1) {
    md.lnz1.free();
    md.diag1.free();
  }
  st.counters["n"] = n;
  st.counters["nnzL"] = row.ulkNnz;
  st.counters["order_ms"] = 1e3 * row.ulkOrder;
  st.counters["num_ms"] = 1e3 * num;
  st.counters["solve10_ms"] = 1e3 * (nThreads == 1 ? row.ulkSolve : row.ulkSolveAll);
  st.counters["resid"] = row.ulkRes;
  st.counters["peak_MB"] = row.peakMb;
}

// CHOLMOD with METIS on the same matrix: simplicial or supernodal (one thread: the bench's
// packages bring the serial OpenBLAS), the supernodal one also solving the block of loadings.
void BM_cholmod(benchmark::State& st, const std::string& key, std::function<Frame()> gen,
                bool supernodal) {
  Case& md = get_model(key, gen);
  Row& row = table[key];
  const SparseMatrix& K = md.s._Kff;
  cholmod_common c;
  cholmod_start(&c);
  c.supernodal = supernodal ? CHOLMOD_SUPERNODAL : CHOLMOD_SIMPLICIAL;
  c.nmethods = 1;
  c.method[0].ordering = CHOLMOD_METIS;
  c.postorder = 1;
  // Our lower rows are CHOLMOD's upper columns of the same symmetric matrix, taken from the
  // solver's own store after its build.
  const int n = K.nRow();
  const size_t nz = static_cast<size_t>(K.nEnt());
  cholmod_sparse* A = cholmod_allocate_sparse(n, n, nz, 1, 1, 1, CHOLMOD_REAL, &c);
  int* Ap = static_cast<int*>(A->p);
  int* Ai = static_cast<int*>(A->i);
  double* Ax = static_cast<double*>(A->x);
  for (int j = 0; j <= n; ++j) Ap[j] = *K._rowPtr.at(j + 1) - 1;
  for (size_t k = 0; k < nz; ++k) {
    Ai[k] = *K._colIdx.at(static_cast<int>(k) + 1) - 1;
    Ax[k] = static_cast<double>(*K._val.at(static_cast<int>(k) + 1));
  }
  cholmod_dense* B = cholmod_zeros(n, N_LOAD, CHOLMOD_REAL, &c);
  double* bx = static_cast<double*>(B->x);
  for (int l = 0; l < N_LOAD; ++l)
    for (int i = 0; i < n; ++i) bx[static_cast<size_t>(l) * n + i] = load_val(i, l);
  bool& done = supernodal ? row.supDone : row.simDone;
  double& num = supernodal ? row.chmSupNum : row.chmSimNum;
  for (auto _ : st) {
    const double t0 = cpu_now();
    cholmod_factor* L = cholmod_analyze(A, &c);
    const double t1 = cpu_now();
    if (!L || L->ordering != CHOLMOD_METIS || L->is_super != supernodal) {
      st.SkipWithError("CHOLMOD did not analyze with METIS as asked");
      break;
    }
    cholmod_factorize(A, L, &c);
    const double t2 = cpu_now();
    if (c.status != CHOLMOD_OK) std::abort();
    if (!done || t2 - t1 < num) num = t2 - t1;
    if (row.chmOrder == 0 || t1 - t0 < row.chmOrder) row.chmOrder = t1 - t0;
    row.chmNnz = c.lnz;
    if (supernodal) {
      const double t3 = cpu_now();
      cholmod_dense* x = cholmod_solve(CHOLMOD_A, L, B, &c);
      const double tSol = cpu_now() - t3;
      genvec<long double> u;
      u.resize(n);
      for (int i = 0; i < n; ++i)
        *u.at(i + 1) = static_cast<double*>(x->x)[static_cast<size_t>(N_LOAD - 1) * n + i];
      cholmod_free_dense(&x, &c);
      row.chmRes = residual(K, u, N_LOAD - 1);
      if (!done || tSol < row.chmSolve) row.chmSolve = tSol;
    }
    done = true;
    st.SetIterationTime(t2 - t1);
    cholmod_free_factor(&L, &c);
  }
  st.counters["n"] = n;
  st.counters["nnzL"] = row.chmNnz;
  st.counters["num_ms"] = 1e3 * num;
  if (supernodal) st.counters["solve10_ms"] = 1e3 * row.chmSolve;
  cholmod_free_dense(&B, &c);
  cholmod_free_sparse(&A, &c);
  cholmod_finish(&c);
}

// The store's own collection in member order, for comparison with the sorted load above.
void BM_ulk_assemble(benchmark::State& st, std::function<Frame()> gen) {
  const Frame f = gen();
  for (auto _ : st) {
    SparseMatrix K("Kff");
    K.set_size(6 * (f.nJoi - f.nSup), 6 * (f.nJoi - f.nSup));
    add_members(f, [&](int r, int c, long double v) { K.add(r, c, v); });
    long double mx = 0, thr = 0;
    if (!K.build(mx, thr)) std::abort();
    benchmark::DoNotOptimize(K.nEnt());
  }
}

void print_table() {
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  const unsigned hw = std::thread::hardware_concurrency();
  std::printf(
      "\n%-18s %7s %7s | %10s %10s %5s | %7s %7s %5s | %7s %7s %5s %4s | %7s %7s %7s %5s %5s |"
      " %6s %6s\n",
      "model", "joints", "n", "nnzL ulk", "nnzL chm", "ratio", "num1", "chmSimp", "ratio", "numAll",
      "chmSup", "ratio", "same", "slv10", "slvAll", "chmSup", "ratio", "rAll", "MBbase", "MBpeak");
  for (const std::string& k : tableOrder) {
    const Row& r = table[k];
    if (r.ulkFailed) {
      std::printf("%-18s %7d %7d | %10.0f %10.0f %5.2f | ulk: %s\n", k.c_str(), r.nJoi, r.n,
                  r.ulkNnz, r.chmNnz, ratio(r.ulkNnz, r.chmNnz), r.why.c_str());
      continue;
    }
    if (!r.ulk1Done || !r.ulkAllDone || !r.simDone || !r.supDone) {
      std::printf(
          "%-18s %7d %7d | incomplete: ulk one thread %s, all %s, CHOLMOD simplicial %s, "
          "supernodal %s\n",
          k.c_str(), r.nJoi, r.n, r.ulk1Done ? "ran" : "no", r.ulkAllDone ? "ran" : "no",
          r.simDone ? "ran" : "no", r.supDone ? "ran" : "no");
      continue;
    }
    std::printf(
        "%-18s %7d %7d | %10.0f %10.0f %5.2f | %7.3f %7.3f %5.2f | %7.3f %7.3f %5.2f %4s |"
        " %7.1f %7.1f %7.1f %5.2f %5.2f | %6.0f %6.0f\n",
        k.c_str(), r.nJoi, r.n, r.ulkNnz, r.chmNnz, ratio(r.ulkNnz, r.chmNnz), r.ulkNum1,
        r.chmSimNum, ratio(r.ulkNum1, r.chmSimNum), r.ulkNumAll, r.chmSupNum,
        ratio(r.ulkNumAll, r.chmSupNum),
        !r.compared    ? "-"
        : r.sameFactor ? "yes"
                       : "NO",
        1e3 * r.ulkSolve, 1e3 * r.ulkSolveAll, 1e3 * r.chmSolve, ratio(r.ulkSolve, r.chmSolve),
        ratio(r.ulkSolveAll, r.chmSolve), r.baseMb, r.peakMb);
  }
  std::printf(
      "nnzL: with the diagonal; num1: our numeric factorization on one thread (long double) in s, "
      "chmSimp: CHOLMOD simplicial (double); numAll: ours on %u threads, chmSup: CHOLMOD "
      "supernodal on one; same: the factor on %u threads equals the one-thread factor bit for "
      "bit; slv10: %d loadings in ms, in the solve's blocks (one pass below 200k equations; "
      "CHOLMOD supernodal given the whole block), on one thread, slvAll on %u (ratio, rAll); "
      "single-threaded times are processor times of the thread, numAll and slvAll clock times; "
      "fastest of the repetitions; MB: resident before ours, peak through ours (one thread).\n"
      "Limits: nnzL ratio unchanged; num1/chmSimp <= 1.5; numAll/chmSup <= 5 (towers), 8 "
      "(cube); slv10 ratio <= 3.\n",
      hw, hw, N_LOAD, hw);
}

void register_all(bool big) {
  struct Lattice {
    const char* name;
    int p, levels;
  };
  std::vector<Lattice> lattices = {{"tower1k", 6, 28}, {"tower10k", 6, 278}, {"cube10k", 22, 22}};
  // tower68k: a factor just under 2 GiB of long double; tower100k: well beyond it.
  if (big) lattices.insert(lattices.end(), {{"tower68k", 6, 1900}, {"tower100k", 6, 2778}});
  for (const Lattice& sp : lattices)
    for (bool shuffled : {false, true}) {
      const std::string key = std::string(sp.name) + (shuffled ? "/random" : "/natural");
      auto gen = [sp, shuffled] { return make_lattice(sp.p, sp.levels, shuffled); };
      const bool small = sp.p * sp.p * sp.levels < 2000;
      const bool huge = sp.p * sp.p * sp.levels > 50000;
      std::vector<benchmark::internal::Benchmark*> runs = {
          benchmark::RegisterBenchmark(("ulk1/" + key).c_str(), BM_ulk, key, gen, 1),
          benchmark::RegisterBenchmark(("ulkAll/" + key).c_str(), BM_ulk, key, gen, 0),
          benchmark::RegisterBenchmark(("cholmodSimp/" + key).c_str(), BM_cholmod, key, gen, false),
          benchmark::RegisterBenchmark(("cholmodSup/" + key).c_str(), BM_cholmod, key, gen, true)};
      for (auto* b : runs) {
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        b->Iterations(small ? 5 : huge ? 1 : 3);
      }
      if (small)
        benchmark::RegisterBenchmark(("assemble/" + key).c_str(), BM_ulk_assemble, gen)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
  // The 100,000-joint tower takes minutes: only with ULK_BENCH_BIG=1 in the environment.
  const char* big = std::getenv("ULK_BENCH_BIG");
  register_all(big && big[0] == '1');
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  print_table();
  return 0;
}
