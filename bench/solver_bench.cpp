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
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "analysis/Solver.h"
#include "analysis/memStf.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "model/records.h"

namespace {

// A lattice of p x p joints per level, `levels` levels, the lowest level supported: columns,
// level beams both ways and one diagonal brace in every vertical bay. Joints are numbered level
// by level, or at random when shuffled, as a model's joint list would number them.
enum Kind { COLUMN, BEAM, BRACE };
struct Bar {
  int a, b;  // generator indices
  Kind kind;
};
struct Frame {
  int p = 0, levels = 0, nJoi = 0, nSup = 0;
  std::vector<Bar> mem;
  std::vector<int> num;  // generator index -> joint number, 0-based; supports last
};

constexpr long double BAY = 5.0L, STOREY = 4.0L;

Frame make_lattice(int p, int levels, bool shuffled) {
  Frame f;
  f.p = p;
  f.levels = levels;
  f.nJoi = p * p * levels;
  f.nSup = p * p;
  // Supports take the last joint numbers so that free joints are 0 .. nJoi - nSup - 1, as the
  // solver numbers free equations first.
  std::vector<int> order(f.nJoi - f.nSup);
  std::iota(order.begin(), order.end(), 0);
  if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(12345));
  f.num.assign(f.nJoi, 0);
  for (int i = 0; i < f.nSup; ++i) f.num[i] = f.nJoi - f.nSup + i;
  for (int i = f.nSup; i < f.nJoi; ++i) f.num[i] = order[i - f.nSup];
  auto g = [p](int x, int y, int z) { return (z * p + y) * p + x; };
  for (int z = 0; z < levels; ++z)
    for (int y = 0; y < p; ++y)
      for (int x = 0; x < p; ++x) {
        if (z > 0 && x + 1 < p) f.mem.push_back({g(x, y, z), g(x + 1, y, z), BEAM});
        if (z > 0 && y + 1 < p) f.mem.push_back({g(x, y, z), g(x, y + 1, z), BEAM});
        if (z + 1 < levels) {
          f.mem.push_back({g(x, y, z), g(x, y, z + 1), COLUMN});
          if (x + 1 < p) f.mem.push_back({g(x, y, z), g(x + 1, y, z + 1), BRACE});
          if (y + 1 < p) f.mem.push_back({g(x, y, z), g(x, y + 1, z + 1), BRACE});
        }
      }
  return f;
}

// Steel sections (Ax, Ix, Iy, Iz in m^2, m^4): a wide-flange column, an I beam, a tube brace.
struct Section {
  long double pri[N_PRIPAR] = {};
  Section(long double ax, long double ix, long double iy, long double iz) {
    pri[PP_AX] = ax;
    pri[PP_IX] = ix;
    pri[PP_IY] = iy;
    pri[PP_IZ] = iz;
  }
};
const Section SEC[3] = {{1.5e-2L, 2.0e-6L, 2.0e-4L, 7.0e-5L},
                        {8.0e-3L, 3.0e-7L, 1.9e-4L, 1.0e-5L},
                        {4.0e-3L, 2.0e-5L, 1.0e-5L, 1.0e-5L}};

void xyz(const Frame& f, int gi, long double c[3]) {
  c[0] = BAY * (gi % f.p);
  c[1] = BAY * ((gi / f.p) % f.p);
  c[2] = STOREY * (gi / (f.p * f.p));
}

// Every member's global matrix through the analysis' own element routines, scattered like the
// stiffness build does (negligible entries skipped, lower triangle, free equations only).
void add_members(const Frame& f, const std::function<void(int, int, long double)>& add) {
  const int nFreeJoi = f.nJoi - f.nSup;
  materialStruct mat;
  mat._E = 2.1e11L;
  mat._G = 8.1e10L;
  for (const Bar& b : f.mem) {
    long double A[3], B[3], ex[3], ey[3], ez[3];
    xyz(f, b.a, A);
    xyz(f, b.b, B);
    for (int i = 0; i < 3; ++i) ex[i] = B[i] - A[i];
    const long double len = std::sqrt(ex[0] * ex[0] + ex[1] * ex[1] + ex[2] * ex[2]);
    for (long double& v : ex) v /= len;
    // Local y square to the member and to the global Z (global X for vertical members).
    const long double ref[3] = {std::fabs(ex[2]) < 0.9L ? 0.0L : 1.0L, 0.0L,
                                std::fabs(ex[2]) < 0.9L ? 1.0L : 0.0L};
    ey[0] = ref[1] * ex[2] - ref[2] * ex[1];
    ey[1] = ref[2] * ex[0] - ref[0] * ex[2];
    ey[2] = ref[0] * ex[1] - ref[1] * ex[0];
    const long double ny = std::sqrt(ey[0] * ey[0] + ey[1] * ey[1] + ey[2] * ey[2]);
    for (long double& v : ey) v /= ny;
    ez[0] = ex[1] * ey[2] - ex[2] * ey[1];
    ez[1] = ex[2] * ey[0] - ex[0] * ey[2];
    ez[2] = ex[0] * ey[1] - ex[1] * ey[0];
    memberStruct m;
    m._len = len;
    for (int i = 0; i < 3; ++i) {
      m._plaTrf[i][0] = m._rot[i][0] = ex[i];
      m._plaTrf[i][1] = m._rot[i][1] = ey[i];
      m._plaTrf[i][2] = m._rot[i][2] = ez[i];
    }
    long double k[12][12];
    if (!get_stfGlb(&m, &mat, SEC[b.kind].pri, k)) std::abort();
    int pos[12];
    const int J[2] = {f.num[b.a], f.num[b.b]};
    for (int e = 0; e < 2; ++e)
      for (int d = 0; d < 6; ++d) pos[6 * e + d] = J[e] < nFreeJoi ? 6 * J[e] + d + 1 : 0;
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c <= r; ++c) {
        const long double v = k[r][c];
        if (v <= ZERO_TOL && v >= -ZERO_TOL) continue;
        if (!pos[r] || !pos[c]) continue;
        add(std::max(pos[r], pos[c]), std::min(pos[r], pos[c]), v);
      }
  }
}

// The free-free partition assembled into the solver's store. Entries are summed in key order
// first so that the store only appends: its insertion in member order moves the sorted index
// behind every new entry, which a random numbering makes long (see the assemble rows).
void assemble(Solver& s, const Frame& f) {
  const int n = 6 * (f.nJoi - f.nSup);
  struct Trip {
    int64_t key;
    long double v;
  };
  std::vector<Trip> t;
  add_members(f, [&](int r, int c, long double v) {
    t.push_back({static_cast<int64_t>(r - 1) * n + c, v});
  });
  std::sort(t.begin(), t.end(), [](const Trip& a, const Trip& b) { return a.key < b.key; });
  s._Kff.clear();
  s._Kff.set_size(n, n);
  for (size_t k = 0; k < t.size();) {
    long double v = 0;
    size_t e = k;
    for (; e < t.size() && t[e].key == t[k].key; ++e) v += t[e].v;
    const int r = static_cast<int>((t[k].key - 1) / n) + 1;
    const int c = static_cast<int>(t[k].key - static_cast<int64_t>(r - 1) * n);
    if (!s._Kff.add(r, c, v)) std::abort();
    k = e;
  }
  s._maxAbs = s._thr = 0;
  if (!s._Kff.build(s._maxAbs, s._thr)) std::abort();
}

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
double secs(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Ordering plus symbolic step, then the numeric factorization, as the preparation runs them.
int factor(Solver& s, SparseFactor& F, double& tOrder, double& tNum) {
  auto t0 = Clock::now();
  if (!F.analyse(s)) return 0;
  auto t1 = Clock::now();
  tOrder = secs(t0, t1);
  const int ok = F.factorize(s);
  tNum = secs(t1, Clock::now());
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
  double ulkNnz = 0, ulkOrder = 0, ulkNum = 0, ulkSolve = 0, ulkRes = 0;
  double chmNnz = 0, chmOrder = 0, chmNum = 0, chmSolve = 0, chmRes = 0;
  double baseMb = 0, peakMb = 0;
  bool ulkDone = false, ulkFailed = false, chmDone = false;
  std::string why;  // the solver's last message when it failed
};
std::map<std::string, Row> table;
std::vector<std::string> tableOrder;

struct Case {
  Frame frame;
  Solver s{nullptr};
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

void BM_ulk(benchmark::State& st, const std::string& key, std::function<Frame()> gen) {
  Case& md = get_model(key, gen);
  Row& row = table[key];
  Solver& s = md.s;
  const int n = s._Kff.nRow();
  std::vector<genvec<long double>> f(N_LOAD);
  for (int l = 0; l < N_LOAD; ++l) {
    f[l].resize(n);
    for (int i = 1; i <= n; ++i) *f[l].at(i) = load_val(i - 1, l);
  }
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
    auto t0 = Clock::now();
    for (int l = 0; l < N_LOAD; ++l)
      if (!F.solve(s, f[l], u)) std::abort();
    const double tSol = secs(t0, Clock::now()) / N_LOAD;
    // Memory of the first repetition: later ones reuse what the process already holds.
    if (!row.ulkDone) {
      row.baseMb = baseMb;
      row.peakMb = status_mb("VmHWM:");
    }
    row.ulkRes = residual(s._Kff, u, N_LOAD - 1);
    row.ulkNnz = static_cast<double>(s._nnzL + n);
    // The fastest of the repetitions: the others met a busy machine.
    if (!row.ulkDone || tOrd + tNum < row.ulkOrder + row.ulkNum) {
      row.ulkOrder = tOrd;
      row.ulkNum = tNum;
    }
    if (!row.ulkDone || tSol < row.ulkSolve) row.ulkSolve = tSol;
    row.ulkDone = true;
    st.SetIterationTime(tOrd + tNum);
  }
  st.counters["n"] = n;
  st.counters["nnzL"] = row.ulkNnz;
  st.counters["order_ms"] = 1e3 * row.ulkOrder;
  st.counters["num_ms"] = 1e3 * row.ulkNum;
  st.counters["solve_ms"] = 1e3 * row.ulkSolve;
  st.counters["resid"] = row.ulkRes;
  st.counters["peak_MB"] = row.peakMb;
}

void BM_cholmod(benchmark::State& st, const std::string& key, std::function<Frame()> gen) {
  Case& md = get_model(key, gen);
  Row& row = table[key];
  const SparseMatrix& K = md.s._Kff;
  cholmod_common c;
  cholmod_start(&c);
  c.supernodal = CHOLMOD_SIMPLICIAL;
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
  std::vector<cholmod_dense*> b(N_LOAD);
  for (int l = 0; l < N_LOAD; ++l) {
    b[l] = cholmod_zeros(n, 1, CHOLMOD_REAL, &c);
    double* bx = static_cast<double*>(b[l]->x);
    for (int i = 0; i < n; ++i) bx[i] = static_cast<double>(load_val(i, l));
  }
  for (auto _ : st) {
    auto t0 = Clock::now();
    cholmod_factor* L = cholmod_analyze(A, &c);
    auto t1 = Clock::now();
    if (!L || L->ordering != CHOLMOD_METIS || L->is_super) {
      st.SkipWithError("CHOLMOD did not analyze with METIS, simplicial");
      break;
    }
    cholmod_factorize(A, L, &c);
    auto t2 = Clock::now();
    if (c.status != CHOLMOD_OK) std::abort();
    cholmod_dense* x = nullptr;
    auto t3 = Clock::now();
    for (int l = 0; l < N_LOAD; ++l) {
      cholmod_free_dense(&x, &c);
      x = cholmod_solve(CHOLMOD_A, L, b[l], &c);
    }
    const double tSol = secs(t3, Clock::now()) / N_LOAD;
    genvec<long double> u;
    u.resize(n);
    for (int i = 0; i < n; ++i) *u.at(i + 1) = static_cast<double*>(x->x)[i];
    cholmod_free_dense(&x, &c);
    row.chmRes = residual(K, u, N_LOAD - 1);
    row.chmNnz = c.lnz;
    if (!row.chmDone || secs(t0, t2) < row.chmOrder + row.chmNum) {
      row.chmOrder = secs(t0, t1);
      row.chmNum = secs(t1, t2);
    }
    if (!row.chmDone || tSol < row.chmSolve) row.chmSolve = tSol;
    row.chmDone = true;
    st.SetIterationTime(secs(t0, t2));
    cholmod_free_factor(&L, &c);
  }
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  st.counters["n"] = n;
  st.counters["nnzL"] = row.chmNnz;
  st.counters["order_ms"] = 1e3 * row.chmOrder;
  st.counters["num_ms"] = 1e3 * row.chmNum;
  st.counters["solve_ms"] = 1e3 * row.chmSolve;
  st.counters["resid"] = row.chmRes;
  if (row.ulkDone && row.chmDone) {
    st.counters["r_nnzL"] = ratio(row.ulkNnz, row.chmNnz);
    st.counters["r_num"] = ratio(row.ulkNum, row.chmNum);
    st.counters["r_fact"] = ratio(row.ulkOrder + row.ulkNum, row.chmOrder + row.chmNum);
    st.counters["r_solve"] = ratio(row.ulkSolve, row.chmSolve);
  }
  for (cholmod_dense*& d : b) cholmod_free_dense(&d, &c);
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
  std::printf(
      "\n%-18s %7s %7s %9s | %10s %10s %5s | %8s %8s %5s | %8s %8s %5s | %7s %7s %5s |"
      " %7s %7s\n",
      "model", "joints", "n", "nnz(A)", "nnzL ulk", "nnzL chm", "ratio", "num ulk", "num chm",
      "ratio", "fact ulk", "fact chm", "ratio", "slv ulk", "slv chm", "ratio", "MB base",
      "MB peak");
  for (const std::string& k : tableOrder) {
    const Row& r = table[k];
    if (r.ulkFailed && r.chmDone) {
      std::printf("%-18s %7d %7d %9.0f | %10.0f %10.0f %5.2f | ulk: %s\n", k.c_str(), r.nJoi, r.n,
                  r.nnzA, r.ulkNnz, r.chmNnz, ratio(r.ulkNnz, r.chmNnz), r.why.c_str());
      std::printf("%-18s CHOLMOD: num %.3f s, fact %.3f s, solve %.2f ms\n", "", r.chmNum,
                  r.chmOrder + r.chmNum, 1e3 * r.chmSolve);
      continue;
    }
    if (r.ulkFailed || !r.ulkDone || !r.chmDone) {
      std::printf("%-18s %7d %7d %9.0f | incomplete: ulk %s, CHOLMOD %s\n", k.c_str(), r.nJoi, r.n,
                  r.nnzA, r.ulkDone ? "ran" : "failed or not run",
                  r.chmDone ? "ran" : "failed or not run");
      continue;
    }
    const double fu = r.ulkOrder + r.ulkNum, fc = r.chmOrder + r.chmNum;
    std::printf(
        "%-18s %7d %7d %9.0f | %10.0f %10.0f %5.2f | %8.3f %8.3f %5.2f | %8.3f %8.3f %5.2f"
        " | %7.2f %7.2f %5.2f | %7.0f %7.0f\n",
        k.c_str(), r.nJoi, r.n, r.nnzA, r.ulkNnz, r.chmNnz, ratio(r.ulkNnz, r.chmNnz), r.ulkNum,
        r.chmNum, ratio(r.ulkNum, r.chmNum), fu, fc, ratio(fu, fc), 1e3 * r.ulkSolve,
        1e3 * r.chmSolve, ratio(r.ulkSolve, r.chmSolve), r.baseMb, r.peakMb);
  }
  std::printf(
      "num: numeric factorization in s (ours long double, CHOLMOD simplicial double); "
      "fact: ordering + symbolic + numeric in s; slv: ms per loading; fastest of the "
      "repetitions; MB: resident before ours, peak through ours with %d loadings.\n",
      N_LOAD);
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
      auto* u = benchmark::RegisterBenchmark(("ulk/" + key).c_str(), BM_ulk, key, gen);
      auto* c = benchmark::RegisterBenchmark(("cholmod/" + key).c_str(), BM_cholmod, key, gen);
      const bool small = sp.p * sp.p * sp.levels < 2000;
      for (auto* b : {u, c}) {
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        b->Iterations(small ? 5 : 1);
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
