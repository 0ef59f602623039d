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
#include "platform/Host.h"
#include "tests/support/frameLattice.h"
#include "tests/support/solverProbe.h"

namespace {

using namespace lattice;

// A number field of /proc/self/status (Linux): kB for the memory fields.
double status_field(const char* field) {
  FILE* fp = std::fopen("/proc/self/status", "r");
  if (!fp) return 0;
  char line[256];
  double kb = 0;
  const size_t len = std::strlen(field);
  while (std::fgets(line, sizeof line, fp))
    if (std::strncmp(line, field, len) == 0) kb = std::atof(line + len);
  std::fclose(fp);
  return kb;
}
// Resident and peak memory of this process in MB; the peak can be restarted (Linux).
double status_mb(const char* field) { return status_field(field) / 1024.0; }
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
  if (!F.analyse(solverProbe::Kff(s))) return 0;
  solverProbe::nnzL(s) = F.nnzL();
  const double c1 = cpu_now();
  auto t1 = Clock::now();
  tOrder = c1 - c0;
  const int ok = s.gsfct(F);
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
  // Ours: ordering + symbolic, numeric on one thread and on the bench's threads, N_LOAD
  // loadings in the solve's blocks (passes of them).
  double ulkNnz = 0, ulkOrder = 0, ulkNum1 = 0, ulkNumN = 0, ulkSolve = 0, ulkSolveN = 0;
  double ulkRes = 0, ulkFlop = 0;
  int passes = 0;
  // CHOLMOD with METIS: simplicial and supernodal numeric factorization, supernodal solve of
  // the block; supernodal again given our ordering (chmO).
  double chmNnz = 0, chmOrder = 0, chmSimNum = 0, chmSupNum = 0, chmSolve = 0, chmRes = 0;
  double chmFlop = 0, chmONum = 0, chmOFlop = 0;
  // CHOLMOD's two references again with the allocator's default pages (see chmPages).
  double chmSimDef = 0, chmSupDef = 0;
  double baseMb = 0, peakMb = 0;
  bool ulk1Done = false, ulkNDone = false, ulkFailed = false;
  bool simDone = false, supDone = false, supODone = false, simDefDone = false, supDefDone = false;
  bool chmOneThread = true;  // every CHOLMOD call ran on the calling thread alone
  bool compared = false, sameFactor = true;  // threaded factor against the one-thread factor
  std::string why;                           // the solver's last message when it failed
};
std::map<std::string, Row> table;
std::vector<std::string> tableOrder;

// Threads of the threaded columns: --threads=N, else the cores the solver takes by itself.
int benchThreads = 0;

struct Case {
  Frame frame;
  Solver s{nullptr};
  bool haveHash = false;
  uint64_t hash1[2] = {0, 0};  // the one-thread factor's fingerprint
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
    table[key].n = solverProbe::Kff(p->s).nRow();
    table[key].nnzA = solverProbe::Kff(p->s).nEnt();
  }
  return *p;
}

// A 128-bit fingerprint of the factor's values, their 80 significant bits each (the other six
// bytes of a long double are padding): two factors with the same fingerprint are the same bit
// for bit but by a chance of 2^-128, and no copy of the largest factors is needed beside them.
void fingerprint(const SparseFactor& F, uint64_t h[2]) {
  h[0] = 0x243f6a8885a308d3ULL;
  h[1] = 0x13198a2e03707344ULL;
  auto mix = [&](const genvec<long double>& v) {
    for (int i = 1; i <= v.nelm(); ++i) {
      uint64_t m = 0;
      uint16_t e = 0;
      std::memcpy(&m, v.at(i), sizeof m);
      std::memcpy(&e, reinterpret_cast<const char*>(v.at(i)) + sizeof m, sizeof e);
      const uint64_t w = m ^ (static_cast<uint64_t>(e) << 48 | static_cast<uint64_t>(e));
      h[0] = (h[0] ^ w) * 0x100000001b3ULL;
      h[1] = (h[1] + w + (h[1] << 6) + (h[1] >> 2)) * 0x9e3779b97f4a7c15ULL ^ e;
    }
  };
  mix(F.lnz());
  mix(F.diag());
}

// Floating-point operations of a Cholesky factorization with these column counts (the
// diagonal included): sum of c^2, each multiply, add, division and square root one, the count
// CHOLMOD reports; computed alike for both factors, so the ratio compares their work.
template <class Count>
double chol_flops(int n, Count c) {
  double fl = 0;
  for (int j = 0; j < n; ++j) fl += static_cast<double>(c(j)) * static_cast<double>(c(j));
  return fl;
}

double ulk_flops(const SparseFactor& F) {
  return chol_flops(F.neqns(), [&](int j) { return *F.xlnz().at(j + 2) - *F.xlnz().at(j + 1) + 1; });
}

// Ours on nThreads (1: the single-threaded kernel, timed by the thread's processor time),
// into the threaded columns or the one-thread ones: with --threads=1 both are measured.
void run_ulk(Case& md, Row& row, int nThreads, bool threaded) {
  Solver& s = md.s;
  s.set_nThreads(nThreads);
  const int n = solverProbe::Kff(s).nRow();
  genvec<long double> f;
  f.resize(n * N_LOAD);
  for (int l = 0; l < N_LOAD; ++l)
    for (int i = 0; i < n; ++i) *f.at(l * n + i + 1) = load_val(i, l);
  bool& done = threaded ? row.ulkNDone : row.ulk1Done;
  double& num = threaded ? row.ulkNumN : row.ulkNum1;
  const double baseMb = status_mb("VmRSS:");
  restart_peak();
  SparseFactor F;
  double tOrd = 0, tNum = 0;
  solverProbe::nnzL(s) = 0;
  if (!factor(s, F, tOrd, tNum)) {
    // The symbolic step may have counted the fill before the numeric step failed.
    row.ulkFailed = true;
    row.ulkNnz = solverProbe::nnzL(s) > 0 ? static_cast<double>(solverProbe::nnzL(s) + n) : 0;
    row.ulkOrder = tOrd;
    const int nLin = Msg.get_numLin();
    const char* why = nLin > 0 ? Msg.get_line(nLin - 1) : nullptr;
    row.why = why ? why : "factorization failed";
    return;
  }
  genvec<long double> u;
  const double c0 = cpu_now();
  const auto t0 = Clock::now();
  // In blocks as the solve takes them.
  const int blk = rhs_block(n, N_LOAD, F.nnzL());
  int passes = 0;
  for (int l0 = 0; l0 < N_LOAD; l0 += blk, ++passes) {
    const int nb = std::min(blk, N_LOAD - l0);
    genvec<long double> fb(0, 1), ub;
    fb.set_view(l0 * n + 1, (l0 + nb) * n, f);
    if (!s.gsslv(F, fb, ub, nb)) std::abort();
    if (l0 + nb == N_LOAD) {
      u.resize(n);
      for (int i = 1; i <= n; ++i) *u.at(i) = *ub.at((nb - 1) * n + i);
    }
  }
  const double tSol = nThreads == 1 ? cpu_now() - c0 : secs(t0, Clock::now());
  row.passes = passes;
  // Memory of the first repetition: later ones reuse what the process already holds.
  if (!threaded && !done) {
    row.baseMb = baseMb;
    row.peakMb = status_mb("VmHWM:");
  }
  uint64_t h[2];
  fingerprint(F, h);
  if (!threaded && !md.haveHash) {
    md.hash1[0] = h[0];
    md.hash1[1] = h[1];
    md.haveHash = true;
  } else if (threaded && md.haveHash) {
    row.compared = true;
    row.sameFactor = row.sameFactor && h[0] == md.hash1[0] && h[1] == md.hash1[1];
  }
  row.ulkRes = residual(solverProbe::Kff(s), u, N_LOAD - 1);
  row.ulkNnz = static_cast<double>(solverProbe::nnzL(s) + n);
  row.ulkFlop = ulk_flops(F);
  // The fastest of the repetitions: the others met a busy machine.
  if (!done || tNum < num) num = tNum;
  if (row.ulkOrder == 0 || tOrd < row.ulkOrder) row.ulkOrder = tOrd;
  double& sol = threaded ? row.ulkSolveN : row.ulkSolve;
  if (sol == 0 || tSol < sol) sol = tSol;
  done = true;
}

// Threads of this process now (Linux).
int threads_now() { return static_cast<int>(status_field("Threads:")); }

// The process's processor time, all threads.
double proc_cpu_now() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// Our factor's storage is advised to huge pages (Host::advise_bigBlock), where a first touch of
// a small page costs much on some machines; CHOLMOD's blocks get the same advice unless this
// is off, when they take the allocator's default pages.
bool chmPages = true;
void* chm_malloc(size_t n) {
  void* p = std::malloc(n);
  if (chmPages) host().advise_bigBlock(p, static_cast<long long>(n));
  return p;
}
void* chm_calloc(size_t n, size_t size) {
  void* p = std::calloc(n, size);
  if (chmPages) host().advise_bigBlock(p, static_cast<long long>(n * size));
  return p;
}
void* chm_realloc(void* q, size_t n) {
  void* p = std::realloc(q, n);
  if (chmPages) host().advise_bigBlock(p, static_cast<long long>(n));
  return p;
}

enum class chmKind { SIMPLICIAL, SUPERNODAL, SUPERNODAL_OURS };

// CHOLMOD on the same matrix: simplicial or supernodal with METIS, or supernodal given our
// ordering; the supernodal one with METIS also solves the block of loadings. Its single-thread
// times are fair only when it runs on the calling thread alone (OMP_THREAD_LIMIT=1 and a serial
// BLAS): the processor time of the whole process against the thread's, and the threads left
// behind, tell whether it did.
// defPages: the allocator's default pages, only the numeric time kept (chmSimDef, chmSupDef).
void run_cholmod(Case& md, Row& row, chmKind kind, bool defPages = false) {
  chmPages = !defPages;
  const SparseMatrix& K = solverProbe::Kff(md.s);
  const bool supernodal = kind != chmKind::SIMPLICIAL, ours = kind == chmKind::SUPERNODAL_OURS;
  cholmod_common c;
  cholmod_start(&c);
  c.supernodal = supernodal ? CHOLMOD_SUPERNODAL : CHOLMOD_SIMPLICIAL;
  c.nmethods = 1;
  c.method[0].ordering = ours ? CHOLMOD_GIVEN : CHOLMOD_METIS;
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
  // Our ordering as the analysis leaves it: perm[new] = old, 1-based.
  std::vector<int> perm;
  if (ours) {
    SparseFactor F;
    if (!F.analyse(solverProbe::Kff(md.s))) std::abort();
    perm.resize(n);
    for (int j = 0; j < n; ++j) perm[j] = *F.perm().at(j + 1) - 1;
  }
  cholmod_dense* B = cholmod_zeros(n, N_LOAD, CHOLMOD_REAL, &c);
  double* bx = static_cast<double*>(B->x);
  for (int l = 0; l < N_LOAD; ++l)
    for (int i = 0; i < n; ++i) bx[static_cast<size_t>(l) * n + i] = load_val(i, l);
  const bool sim = kind == chmKind::SIMPLICIAL;
  bool& done = defPages ? (sim ? row.simDefDone : row.supDefDone)
                        : sim ? row.simDone : ours ? row.supODone : row.supDone;
  double& num = defPages ? (sim ? row.chmSimDef : row.chmSupDef)
                         : sim ? row.chmSimNum : ours ? row.chmONum : row.chmSupNum;
  const double p0 = proc_cpu_now(), c0 = cpu_now();
  const double t0 = cpu_now();
  cholmod_factor* L = cholmod_analyze_p(A, ours ? perm.data() : nullptr, nullptr, 0, &c);
  const double t1 = cpu_now();
  const int wanted = ours ? CHOLMOD_GIVEN : CHOLMOD_METIS;
  if (!L || L->ordering != wanted || L->is_super != supernodal) {
    std::fprintf(stderr, "CHOLMOD did not analyze as asked\n");
    std::abort();
  }
  cholmod_factorize(A, L, &c);
  const double t2 = cpu_now();
  if (c.status != CHOLMOD_OK) std::abort();
  if (!done || t2 - t1 < num) num = t2 - t1;
  if (defPages) {
    done = true;
    cholmod_free_factor(&L, &c);
    cholmod_free_dense(&B, &c);
    cholmod_free_sparse(&A, &c);
    cholmod_finish(&c);
    chmPages = true;
    return;
  }
  const int* cc = static_cast<const int*>(L->ColCount);
  const double fl = chol_flops(n, [&](int j) { return cc[j]; });
  if (ours) {
    row.chmOFlop = fl;
  } else {
    if (row.chmOrder == 0 || t1 - t0 < row.chmOrder) row.chmOrder = t1 - t0;
    row.chmNnz = c.lnz;
    row.chmFlop = fl;
  }
  if (kind == chmKind::SUPERNODAL) {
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
  // Another thread's share above 2 % of the work, or a thread still alive (OpenMP keeps its
  // pool), means CHOLMOD did not run on one thread.
  const double others = (proc_cpu_now() - p0) - (cpu_now() - c0);
  if (others > 0.02 * (cpu_now() - c0) + 0.005 || threads_now() > 1) row.chmOneThread = false;
  done = true;
  cholmod_free_factor(&L, &c);
  cholmod_free_dense(&B, &c);
  cholmod_free_sparse(&A, &c);
  cholmod_finish(&c);
}

// One repetition of every variant, ours and CHOLMOD's alternating back to back, so that a
// change of the machine's load meets both sides of each ratio alike.
void BM_compare(benchmark::State& st, const std::string& key, std::function<Frame()> gen) {
  Case& md = get_model(key, gen);
  Row& row = table[key];
  for (auto _ : st) {
    const auto t0 = Clock::now();
    run_ulk(md, row, 1, false);
    if (row.ulkFailed) {
      st.SkipWithError(row.why.c_str());
      break;
    }
    run_cholmod(md, row, chmKind::SIMPLICIAL);
    run_ulk(md, row, benchThreads, true);
    run_cholmod(md, row, chmKind::SUPERNODAL);
    run_cholmod(md, row, chmKind::SUPERNODAL_OURS);
    run_cholmod(md, row, chmKind::SIMPLICIAL, true);
    run_cholmod(md, row, chmKind::SUPERNODAL, true);
    st.SetIterationTime(secs(t0, Clock::now()));
  }
  st.counters["n"] = row.n;
  st.counters["num1_ms"] = 1e3 * row.ulkNum1;
  st.counters["chmSimp_ms"] = 1e3 * row.chmSimNum;
  st.counters["numN_ms"] = 1e3 * row.ulkNumN;
  st.counters["chmSup_ms"] = 1e3 * row.chmSupNum;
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

// The load average of the machine (1, 5, 15 minutes), as /proc/loadavg gives it.
std::string load_avg() {
  FILE* fp = std::fopen("/proc/loadavg", "r");
  if (!fp) return "unknown";
  char buf[128] = {};
  const char* got = std::fgets(buf, sizeof buf, fp);
  std::fclose(fp);
  if (!got) return "unknown";
  double a = 0, b = 0, c = 0;
  if (std::sscanf(buf, "%lf %lf %lf", &a, &b, &c) != 3) return "unknown";
  char out[64];
  std::snprintf(out, sizeof out, "%.2f %.2f %.2f", a, b, c);
  return out;
}

// The BLAS library this process loaded, from its memory map (Linux).
std::string blas_loaded() {
  FILE* fp = std::fopen("/proc/self/maps", "r");
  if (!fp) return "unknown";
  char line[4096];
  std::string found = "none";
  while (std::fgets(line, sizeof line, fp)) {
    const char* p = std::strchr(line, '/');
    if (p && (std::strstr(p, "libblas") || std::strstr(p, "libopenblas"))) {
      found = p;
      while (!found.empty() && (found.back() == '\n' || found.back() == ' ')) found.pop_back();
      break;
    }
  }
  std::fclose(fp);
  return found;
}

// A figure against its limit: "!" marks one not met, listed again under the table.
struct Limits {
  std::vector<std::string> unmet;
  const char* mark(bool met, const std::string& what) {
    if (met) return " ";
    unmet.push_back(what);
    return "!";
  }
};

constexpr double FILL_LIMIT = 1.25;     // nnzL against METIS's
constexpr double NUM1_LIMIT = 1.5;      // one thread against CHOLMOD simplicial
constexpr double NUMN_TOWER = 5.0;      // threads against CHOLMOD supernodal on one, towers
constexpr double NUMN_CUBE = 8.0;       // the same, the cube
constexpr double SOLVE_LIMIT = 3.0;     // the block's solve against CHOLMOD's
constexpr double EFF_LIMIT = 0.70;      // parallel efficiency on the 10k models

void print_table(const std::string& loadStart) {
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  const int N = benchThreads;
  Limits lim;
  char numN[16], slvN[16];
  std::snprintf(numN, sizeof numN, "num%d", N);
  std::snprintf(slvN, sizeof slvN, "slv%d", N);
  std::printf(
      "\n%-18s %7s %7s | %10s %10s %5s  | %7s %7s %5s  | %7s %6s %7s %6s %5s  | %7s %6s %7s %5s "
      " %7s %6s %5s  %4s  %4s | %7s %7s %7s %5s  %5s  %4s | %6s %6s\n",
      "model", "joints", "n", "nnzL ulk", "nnzL chm", "ratio", "GFl ulk", "GFl chm", "ratio",
      "num1", "GFl/s", "chmSimp", "GFl/s", "ratio", numN, "GFl/s", "chmSup", "ratio", "chmSupO",
      "GFl", "ratio", "eff", "same", "slv10", slvN, "chmSup", "ratio", "rN", "pass", "MBbase",
      "MBpeak");
  for (const std::string& k : tableOrder) {
    const Row& r = table[k];
    if (r.ulkFailed) {
      std::printf("%-18s %7d %7d | %10.0f %10.0f %5.2f  | ulk: %s\n", k.c_str(), r.nJoi, r.n,
                  r.ulkNnz, r.chmNnz, ratio(r.ulkNnz, r.chmNnz), r.why.c_str());
      lim.unmet.push_back(k + ": factorization failed");
      continue;
    }
    if (!r.ulk1Done || !r.ulkNDone || !r.simDone || !r.supDone || !r.supODone) {
      std::printf("%-18s %7d %7d | incomplete\n", k.c_str(), r.nJoi, r.n);
      lim.unmet.push_back(k + ": incomplete, nothing compared");
      continue;
    }
    const bool cube = k.rfind("cube", 0) == 0;
    const bool at10k = k.find("10k") != std::string::npos;
    const double fill = ratio(r.ulkNnz, r.chmNnz), r1 = ratio(r.ulkNum1, r.chmSimNum);
    const double rN = ratio(r.ulkNumN, r.chmSupNum), rO = ratio(r.ulkNumN, r.chmONum);
    const double rs = ratio(r.ulkSolve, r.chmSolve), rsN = ratio(r.ulkSolveN, r.chmSolve);
    const double eff = N > 0 ? ratio(r.ulkNum1, r.ulkNumN * N) : 0;
    const double numNLimit = cube ? NUMN_CUBE : NUMN_TOWER;
    const std::string at = k + ": ";
    char buf[160];
    std::snprintf(buf, sizeof buf, "nnzL ratio %.2f > %.2f", fill, FILL_LIMIT);
    const char* mFill = lim.mark(fill <= FILL_LIMIT, at + buf);
    std::snprintf(buf, sizeof buf, "num1/chmSimp %.2f > %.2f", r1, NUM1_LIMIT);
    const char* m1 = lim.mark(r1 <= NUM1_LIMIT, at + buf);
    std::snprintf(buf, sizeof buf, "%s/chmSup %.2f > %.2f", numN, rN, numNLimit);
    const char* mN = lim.mark(rN <= numNLimit, at + buf);
    std::snprintf(buf, sizeof buf, "efficiency on %d threads %.2f < %.2f", N, eff, EFF_LIMIT);
    const char* mEff = lim.mark(!at10k || N < 2 || eff >= EFF_LIMIT, at + buf);
    const char* mSame = lim.mark(r.compared && r.sameFactor,
                                 at + "factor on " + std::to_string(N) + " threads not compared "
                                      "or not bit-identical to one thread's");
    std::snprintf(buf, sizeof buf, "slv10 ratio %.2f > %.2f", rs, SOLVE_LIMIT);
    const char* mS = lim.mark(rs <= SOLVE_LIMIT, at + buf);
    const char* mPass = lim.mark(r.passes == 1, at + std::to_string(r.passes) + " solve passes > 1");
    const char* mChm = lim.mark(r.chmOneThread, at + "CHOLMOD ran on more than one thread");
    std::printf(
        "%-18s %7d %7d | %10.0f %10.0f %5.2f%s | %7.2f %7.2f %5.2f  | %7.3f %6.2f %7.3f%s %6.2f "
        "%5.2f%s | %7.3f %6.2f %7.3f %5.2f%s %7.3f %6.2f %5.2f  %4.2f%s %4s%s |"
        " %7.1f %7.1f %7.1f %5.2f%s %5.2f %3d%s | %6.0f %6.0f\n",
        k.c_str(), r.nJoi, r.n, r.ulkNnz, r.chmNnz, fill, mFill, 1e-9 * r.ulkFlop,
        1e-9 * r.chmFlop, ratio(r.ulkFlop, r.chmFlop), r.ulkNum1, 1e-9 * ratio(r.ulkFlop, r.ulkNum1),
        r.chmSimNum, mChm, 1e-9 * ratio(r.chmFlop, r.chmSimNum), r1, m1, r.ulkNumN,
        1e-9 * ratio(r.ulkFlop, r.ulkNumN), r.chmSupNum, rN, mN, r.chmONum, 1e-9 * r.chmOFlop, rO,
        eff, mEff, r.sameFactor && r.compared ? "yes" : r.compared ? "NO" : "-", mSame,
        1e3 * r.ulkSolve, 1e3 * r.ulkSolveN, 1e3 * r.chmSolve, rs, mS, rsN, r.passes, mPass,
        r.baseMb, r.peakMb);
  }
  std::printf(
      "nnzL: with the diagonal; GFl: floating-point operations of the factorization (sum of the "
      "squared column counts), ulk with our ordering, chm with METIS; num1: our numeric "
      "factorization on one thread (long double) in s, chmSimp: CHOLMOD simplicial (double; "
      "its blocks of 8 MB or more advised to huge pages as our factor's are); "
      "%s: ours on %d threads, chmSup: CHOLMOD supernodal on one thread, chmSupO: the same given "
      "our ordering (its GFl, and %s against it); eff: num1 / (%d x %s); same: the factor on %d "
      "threads equals the one-thread factor bit for bit (128-bit fingerprint); slv10: %d "
      "loadings in ms in the solve's blocks (pass: passes over the factor), on one thread, %s "
      "on %d (ratio, rN) against CHOLMOD supernodal given the whole block; single-threaded "
      "times are processor times of the calling thread, %s and %s clock times; fastest of the "
      "repetitions, ours and CHOLMOD's alternating; MB: resident before ours, peak through ours "
      "(one thread). A ! after a figure: it does not meet its limit; after chmSimp: CHOLMOD "
      "used more than the calling thread (set OMP_THREAD_LIMIT=1, use a serial BLAS).\n"
      "Limits: nnzL ratio <= %.2f; num1/chmSimp <= %.1f; %s/chmSup <= %.0f (towers), %.0f "
      "(cube); eff >= %.2f (10k models); same yes; slv10 ratio <= %.0f; one pass.\n",
      numN, N, numN, N, numN, N, N_LOAD, slvN, N, numN, slvN, FILL_LIMIT, NUM1_LIMIT, numN,
      NUMN_TOWER, NUMN_CUBE, EFF_LIMIT, SOLVE_LIMIT);
  // Where the default pages give CHOLMOD other times, the ratios against them as well.
  bool defHead = false;
  for (const std::string& k : tableOrder) {
    const Row& r = table[k];
    if (r.ulkFailed || !r.simDefDone || !r.supDefDone || !r.simDone || !r.supDone) continue;
    const double dSim = ratio(r.chmSimDef, r.chmSimNum), dSup = ratio(r.chmSupDef, r.chmSupNum);
    if (std::fabs(dSim - 1) < 0.05 && std::fabs(dSup - 1) < 0.05) continue;
    if (!defHead)
      std::printf("CHOLMOD with the allocator's default pages, where its times differ by 5 %% "
                  "or more:\n%-18s %7s %5s %7s %5s\n", "model", "chmSimp", "ratio", "chmSup",
                  "ratio");
    defHead = true;
    std::printf("%-18s %7.3f %5.2f %7.3f %5.2f\n", k.c_str(), r.chmSimDef,
                ratio(r.ulkNum1, r.chmSimDef), r.chmSupDef, ratio(r.ulkNumN, r.chmSupDef));
  }
  if (tableOrder.empty()) lim.unmet.push_back("no model measured");
  if (lim.unmet.empty()) {
    std::printf("Every limit met.\n");
  } else {
    std::printf("Not met (%zu):\n", lim.unmet.size());
    for (const std::string& u : lim.unmet) std::printf("  %s\n", u.c_str());
  }
  const std::string loadEnd = load_avg();
  std::printf(
      "Threads: %d (cores allowed: %d); OMP_THREAD_LIMIT=%s; BLAS: %s; load average at the "
      "start %s, at the end %s%s\n",
      N, get_nCores(), get_envVar("OMP_THREAD_LIMIT") ? get_envVar("OMP_THREAD_LIMIT") : "unset",
      blas_loaded().c_str(), loadStart.c_str(), loadEnd.c_str(),
      std::atof(loadEnd.c_str()) > 1.0 || std::atof(loadStart.c_str()) > 1.0
          ? " (a busy machine: the times are not those of a quiet one)"
          : "");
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
      benchmark::RegisterBenchmark(("compare/" + key).c_str(), BM_compare, key, gen)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(small ? 5 : huge ? 1 : 3);
      if (small)
        benchmark::RegisterBenchmark(("assemble/" + key).c_str(), BM_ulk_assemble, gen)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

// --threads=N taken out of the arguments; 0 when absent, -1 when malformed.
int take_threads(int& argc, char** argv) {
  int nThr = 0;
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--threads=", 10) == 0) {
      char* end = nullptr;
      const long v = std::strtol(argv[i] + 10, &end, 10);
      nThr = end != argv[i] + 10 && *end == '\0' && v >= 1 && v <= 4096 ? static_cast<int>(v) : -1;
      continue;
    }
    argv[out++] = argv[i];
  }
  argc = out;
  argv[argc] = nullptr;
  return nThr;
}

}  // namespace

int main(int argc, char** argv) {
  benchThreads = take_threads(argc, argv);
  if (benchThreads < 0) {
    std::fprintf(stderr, "solver_bench: --threads=N wants a count from 1\n");
    return 2;
  }
  if (benchThreads == 0) benchThreads = get_nCores();
  const std::string loadStart = load_avg();
  std::printf("solver_bench: ours on 1 and %d threads; load average %s\n", benchThreads,
              loadStart.c_str());
  // The 100,000-joint tower takes minutes: only with ULK_BENCH_BIG=1 in the environment.
  const char* big = std::getenv("ULK_BENCH_BIG");
  register_all(big && big[0] == '1');
  SuiteSparse_config.malloc_func = chm_malloc;
  SuiteSparse_config.calloc_func = chm_calloc;
  SuiteSparse_config.realloc_func = chm_realloc;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  print_table(loadStart);
  return 0;
}
