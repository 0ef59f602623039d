// Ordering, factorization and substitution of frame stiffness matrices against CHOLMOD with its
// METIS ordering on the same matrix: fill, factorization time and solve time per loading.
#include <benchmark/benchmark.h>
#include <cholmod.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "analysis/Solver.h"
#include "foundation/Global.h"

namespace {

// A lattice of p x p joints per level, `levels` levels, the lowest level supported: columns,
// level beams both ways and one diagonal brace in every vertical bay. Joints are numbered level
// by level, or at random when shuffled, as a model's joint list would number them.
struct Frame {
  std::string name;
  int nJoi = 0, nSup = 0;
  std::vector<std::pair<int, int>> mem;  // joint numbers, 0-based
  std::vector<int> num;                  // generator index -> joint number
};

Frame make_lattice(const std::string& name, int p, int levels, bool shuffled) {
  Frame f;
  f.name = name + (shuffled ? "/random" : "/natural");
  f.nJoi = p * p * levels;
  f.nSup = p * p;
  // Supports take the last joint numbers so that free joints are 0 .. nJoi - nSup - 1.
  std::vector<int> order(f.nJoi - f.nSup);
  std::iota(order.begin(), order.end(), 0);
  if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(12345));
  f.num.assign(f.nJoi, 0);
  for (int i = 0; i < f.nSup; ++i) f.num[i] = f.nJoi - f.nSup + i;
  for (int i = f.nSup; i < f.nJoi; ++i) f.num[i] = order[i - f.nSup];
  auto id = [&](int x, int y, int z) { return f.num[(z * p + y) * p + x]; };
  for (int z = 0; z < levels; ++z)
    for (int y = 0; y < p; ++y)
      for (int x = 0; x < p; ++x) {
        if (x + 1 < p) f.mem.push_back({id(x, y, z), id(x + 1, y, z)});
        if (y + 1 < p) f.mem.push_back({id(x, y, z), id(x, y + 1, z)});
        if (z + 1 < levels) {
          f.mem.push_back({id(x, y, z), id(x, y, z + 1)});
          if (x + 1 < p) f.mem.push_back({id(x, y, z), id(x + 1, y, z + 1)});
          if (y + 1 < p) f.mem.push_back({id(x, y, z), id(x, y + 1, z + 1)});
        }
      }
  return f;
}

// Each member adds [[S, -S], [-S, S]] for a fixed positive definite 6 x 6 S scaled per member:
// the stiffness pattern of a frame and, with the supports, a positive definite matrix.
struct Matrix {
  int n = 0;
  std::vector<int> rowPtr, colIdx;  // lower triangle by rows, 1-based like _Kff
  std::vector<long double> val;
};

void block_S(long double S[6][6], long double scale) {
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b) S[a][b] = scale * (a == b ? 10.0L + a : 1.0L / (1 + a + b));
}

// Entries in member order, the way the stiffness build adds them; the solver's store sorts them.
void add_members(const Frame& f, const std::function<void(int, int, long double)>& add) {
  const int nFreeJoi = f.nJoi - f.nSup;
  long double S[6][6];
  for (size_t m = 0; m < f.mem.size(); ++m) {
    block_S(S, 1.0L + 0.25L * static_cast<long double>(m % 7));
    int J[2] = {f.mem[m].first, f.mem[m].second};
    for (int ea = 0; ea < 2; ++ea)
      for (int eb = 0; eb < 2; ++eb) {
        if (J[ea] >= nFreeJoi || J[eb] >= nFreeJoi) continue;
        long double sgn = ea == eb ? 1.0L : -1.0L;
        for (int a = 0; a < 6; ++a)
          for (int b = 0; b < 6; ++b) {
            int r = 6 * J[ea] + a + 1, c = 6 * J[eb] + b + 1;
            if (c <= r) add(r, c, sgn * S[a][b]);
          }
      }
  }
}

// The compressed lower triangle, collected without the store's insertion cost.
Matrix make_matrix(const Frame& f) {
  Matrix M;
  M.n = 6 * (f.nJoi - f.nSup);
  struct Trip {
    int64_t key;
    long double v;
  };
  std::vector<Trip> t;
  add_members(f, [&](int r, int c, long double v) {
    t.push_back({static_cast<int64_t>(r - 1) * M.n + c, v});
  });
  std::stable_sort(t.begin(), t.end(), [](const Trip& a, const Trip& b) { return a.key < b.key; });
  M.rowPtr.assign(M.n + 1, 0);
  M.rowPtr[0] = 1;
  for (size_t k = 0; k < t.size(); ++k) {
    if (k > 0 && t[k].key == t[k - 1].key) {
      M.val.back() += t[k].v;
      continue;
    }
    int r = static_cast<int>((t[k].key - 1) / M.n) + 1;
    M.colIdx.push_back(static_cast<int>(t[k].key - static_cast<int64_t>(r - 1) * M.n));
    M.val.push_back(t[k].v);
    M.rowPtr[r] = static_cast<int>(M.val.size()) + 1;
  }
  // Rows hold at least their diagonal, so every pointer was set.
  return M;
}

// Loads the matrix into a solver's free-free partition in key order (one append per entry).
void load(Solver& s, const Matrix& M) {
  s._Kff.clear();
  s._Kff.set_size(M.n, M.n);
  for (int r = 1; r <= M.n; ++r)
    for (int k = M.rowPtr[r - 1]; k < M.rowPtr[r]; ++k) s._Kff.add(r, M.colIdx[k - 1], M.val[k - 1]);
  s._maxAbs = s._thr = 0;
  if (!s._Kff.build(s._maxAbs, s._thr)) std::abort();
}

struct Factor {
  genvec<int64_t> xlnz;
  genvec<long double> lnz, diag;
  genvec<int> xnzsub, nzsub;
};

using Clock = std::chrono::steady_clock;
double secs(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Ordering plus symbolic step, then the numeric factorization, as the preparation runs them.
int factor(Solver& s, Factor& F, double& tOrder, double& tNum) {
  int n = s._Kff.nRow();
  auto t0 = Clock::now();
  genvec<int> xadj(0, 1), adjncy(0, 1), sx, sa;
  genvec<long double> val(0, 1);
  s._Kff.get_rowPtr(xadj);
  s._Kff.get_colIdx(adjncy);
  s._Kff.get_val(val);
  if (!s.ini_perm(n) || !s.sym_adj(n, xadj, adjncy, sx, sa) || !s.gennd(n, sx, sa, s._perm))
    return 0;
  s.inv_perm();
  int64_t room = 4 * (static_cast<int64_t>(s._Kff.nEnt()) + n);
  if (!s.smbfct(n, sx, sa, s._perm, s._invp, F.xlnz, F.xnzsub, F.nzsub, room)) return 0;
  auto t1 = Clock::now();
  if (!s.put_matVal(n, xadj, adjncy, val, s._invp, F.xlnz, F.lnz, F.xnzsub, F.nzsub, F.diag))
    return 0;
  int ok = s.gsfct(n, F.xlnz, F.lnz, F.xnzsub, F.nzsub, F.diag);
  auto t2 = Clock::now();
  tOrder = secs(t0, t1);
  tNum = secs(t1, t2);
  return ok;
}

struct Row {
  int n = 0;
  double nnzA = 0;
  double ulkNnz = 0, ulkOrder = 0, ulkNum = 0, ulkSolve = 0;
  double chmNnz = 0, chmOrder = 0, chmNum = 0, chmSolve = 0;
  bool ulkFailed = false;
};
std::map<std::string, Row> table;
std::vector<std::string> tableOrder;

struct Case {
  Frame frame;
  Matrix M;
};
std::map<std::string, std::unique_ptr<Case>> models;

Case& get_model(const std::string& key, const std::function<Frame()>& gen) {
  auto& p = models[key];
  if (!p) {
    p = std::make_unique<Case>();
    p->frame = gen();
    p->M = make_matrix(p->frame);
    if (!table.count(key)) tableOrder.push_back(key);
    table[key].n = p->M.n;
    table[key].nnzA = static_cast<double>(p->M.val.size());
  }
  return *p;
}

std::vector<long double> loading(int n, int l) {
  std::vector<long double> f(n);
  for (int i = 0; i < n; ++i) f[i] = std::sin(0.37 * (i + 1) * (l + 1));
  return f;
}

void BM_ulk(benchmark::State& st, const std::string& key, std::function<Frame()> gen) {
  Case& md = get_model(key, gen);
  Row& row = table[key];
  Solver s(nullptr);
  load(s, md.M);
  const int nLoad = 10;
  for (auto _ : st) {
    Factor F;
    double tOrd = 0, tNum = 0;
    if (!factor(s, F, tOrd, tNum)) {
      row.ulkFailed = true;
      st.SkipWithError("factorization failed (out of memory or singular)");
      break;
    }
    genvec<long double> f, work, u;
    f.resize(md.M.n);
    auto t0 = Clock::now();
    for (int l = 0; l < nLoad; ++l) {
      std::vector<long double> fl = loading(md.M.n, l);
      std::copy(fl.begin(), fl.end(), f.at(1));
      if (!s.gsslv(md.M.n, F.xlnz, F.lnz, F.xnzsub, F.nzsub, F.diag, f, work, u)) std::abort();
    }
    double tSol = secs(t0, Clock::now()) / nLoad;
    row.ulkNnz = static_cast<double>(s._nnzL + md.M.n);
    row.ulkOrder = tOrd;
    row.ulkNum = tNum;
    row.ulkSolve = tSol;
    st.SetIterationTime(tOrd + tNum);
  }
  st.counters["n"] = md.M.n;
  st.counters["nnzL"] = row.ulkNnz;
  st.counters["order_s"] = row.ulkOrder;
  st.counters["numeric_s"] = row.ulkNum;
  st.counters["solve_s"] = row.ulkSolve;
}

void BM_cholmod(benchmark::State& st, const std::string& key, std::function<Frame()> gen) {
  Case& md = get_model(key, gen);
  Row& row = table[key];
  cholmod_common c;
  cholmod_start(&c);
  c.supernodal = CHOLMOD_SIMPLICIAL;
  c.nmethods = 1;
  c.method[0].ordering = CHOLMOD_METIS;
  c.postorder = 1;
  // Our lower rows are CHOLMOD's upper columns of the same symmetric matrix.
  const int n = md.M.n;
  const size_t nz = md.M.val.size();
  cholmod_sparse* A = cholmod_allocate_sparse(n, n, nz, 1, 1, 1, CHOLMOD_REAL, &c);
  int* Ap = static_cast<int*>(A->p);
  int* Ai = static_cast<int*>(A->i);
  double* Ax = static_cast<double*>(A->x);
  for (int j = 0; j <= n; ++j) Ap[j] = md.M.rowPtr[j] - 1;
  for (size_t k = 0; k < nz; ++k) {
    Ai[k] = md.M.colIdx[k] - 1;
    Ax[k] = static_cast<double>(md.M.val[k]);
  }
  cholmod_dense* b = cholmod_zeros(n, 1, CHOLMOD_REAL, &c);
  for (auto _ : st) {
    auto t0 = Clock::now();
    cholmod_factor* L = cholmod_analyze(A, &c);
    auto t1 = Clock::now();
    cholmod_factorize(A, L, &c);
    auto t2 = Clock::now();
    if (c.status != CHOLMOD_OK) std::abort();
    const int nLoad = 10;
    auto t3 = Clock::now();
    for (int l = 0; l < nLoad; ++l) {
      std::vector<long double> fl = loading(n, l);
      double* bx = static_cast<double*>(b->x);
      for (int i = 0; i < n; ++i) bx[i] = static_cast<double>(fl[i]);
      cholmod_dense* x = cholmod_solve(CHOLMOD_A, L, b, &c);
      cholmod_free_dense(&x, &c);
    }
    row.chmSolve = secs(t3, Clock::now()) / nLoad;
    row.chmNnz = c.lnz;
    row.chmOrder = secs(t0, t1);
    row.chmNum = secs(t1, t2);
    st.SetIterationTime(secs(t0, t2));
    cholmod_free_factor(&L, &c);
  }
  st.counters["n"] = n;
  st.counters["nnzL"] = row.chmNnz;
  st.counters["order_s"] = row.chmOrder;
  st.counters["numeric_s"] = row.chmNum;
  st.counters["solve_s"] = row.chmSolve;
  cholmod_free_dense(&b, &c);
  cholmod_free_sparse(&A, &c);
  cholmod_finish(&c);
}

// The store's own collection cost in member order: one block move of the sorted index per new
// entry, which is cheap for a numbering that follows the members and grows with a random one.
void BM_ulk_assemble(benchmark::State& st, const std::string& key, std::function<Frame()> gen) {
  Case& md = get_model(key, gen);
  for (auto _ : st) {
    SparseMatrix K("Kff");
    K.set_size(md.M.n, md.M.n);
    add_members(md.frame, [&](int r, int c, long double v) { K.add(r, c, v); });
    long double mx = 0, thr = 0;
    if (!K.build(mx, thr)) std::abort();
    benchmark::DoNotOptimize(K.nEnt());
  }
}

void print_table() {
  std::printf("\n%-22s %8s %10s | %11s %11s %6s | %9s %9s %6s | %9s %9s %6s | %9s %9s %6s\n",
              "model", "n", "nnz(A)", "nnzL ulk", "nnzL chm", "ratio", "num ulk", "num chm",
              "ratio", "fact ulk", "fact chm", "ratio", "slv ulk", "slv chm", "ratio");
  for (const std::string& k : tableOrder) {
    const Row& r = table[k];
    if (r.ulkFailed) {
      std::printf("%-22s %8d %10.0f | ulk failed (see log); chm nnzL %.0f, factor %.3f s\n",
                  k.c_str(), r.n, r.nnzA, r.chmNnz, r.chmOrder + r.chmNum);
      continue;
    }
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("%-22s %8d %10.0f | %11.0f %11.0f %6.2f | %9.4f %9.4f %6.2f | %9.4f %9.4f %6.2f | "
                "%9.5f %9.5f %6.2f\n",
                k.c_str(), r.n, r.nnzA, r.ulkNnz, r.chmNnz, ratio(r.ulkNnz, r.chmNnz), r.ulkNum,
                r.chmNum, ratio(r.ulkNum, r.chmNum), r.ulkOrder + r.ulkNum,
                r.chmOrder + r.chmNum, ratio(r.ulkOrder + r.ulkNum, r.chmOrder + r.chmNum),
                r.ulkSolve, r.chmSolve, ratio(r.ulkSolve, r.chmSolve));
  }
  std::printf("num: numeric factorization (ours long double, CHOLMOD simplicial double); fact: "
              "ordering + symbolic + numeric; slv: one loading.\n");
}

void register_all(bool big) {
  struct Spec {
    const char* name;
    int p, levels;
  };
  std::vector<Spec> specs = {{"tower1k", 6, 28}, {"tower10k", 6, 278}, {"cube10k", 22, 22}};
  if (big) specs.push_back({"tower100k", 6, 2778});
  for (const Spec& sp : specs)
    for (bool shuffled : {false, true}) {
      std::string key = std::string(sp.name) + (shuffled ? "/random" : "/natural");
      auto gen = [sp, shuffled] { return make_lattice(sp.name, sp.p, sp.levels, shuffled); };
      auto* u = benchmark::RegisterBenchmark(("ulk/" + key).c_str(), BM_ulk, key, gen);
      auto* c = benchmark::RegisterBenchmark(("cholmod/" + key).c_str(), BM_cholmod, key, gen);
      const bool small = sp.p * sp.p * sp.levels < 2000;
      for (auto* b : {u, c}) {
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        if (!small) b->Iterations(1);
      }
      if (small)
        benchmark::RegisterBenchmark(("assemble/" + key).c_str(), BM_ulk_assemble, key, gen)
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
