// The whole batch run of generated native towers (6 x 6 joints a level, pipes, ten loadings and
// the List statements of examples/tower.i) as a user runs it, phase by phase: scan, solve steps,
// code check, each report, the output document's growth, writing. One core first, the best of
// --runs=N (default 3) runs, then the same run without reports and the whole run on every
// allowed core; tower10k50 is the 10k tower with 50 loadings, for its peak memory. Options:
// --towers=1k,10k,30k,10k50 (default all four), --keep (the decks and reports
// stay in the bench's folder), --quick (the one-core runs alone), --benchmark_filter=S (the
// towers whose name holds S). A limit is met or not only on figures the bench took.
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/Solver.h"
#include "app/BatchHost.h"
#include "app/install_all.h"
#include "app/runDriver.h"
#include "formats/ulkLisHooks.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/dynList.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "platform/Host.h"
#include "tests/support/towerDeck.h"

namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------------- phases

// Exclusive wall time of each phase: a nested phase's time is not its caller's.
// The growth of a document's line array is shared by every writer of it: charged to the
// report that happens to write when it grows, it looked like that report's own growth.
enum Phase {
  SCAN, ASSEMBLY, ORDERING, FACTOR, SUBST, RESULTS, SOLVE_OTHER, CODE_CHECK, ERR_EST, REP_DIS,
  REP_REA, REP_FOR, REP_STR, REP_UC, DOC_GROWTH, WRITING, CLOSE, N_PHASE
};
const char* const PHASE_NAME[N_PHASE] = {
    "scan",          "assembly",       "ordering",      "factor",       "substitution",
    "results",       "solve, other",   "unity checks",  "error est.",   "rep. displacements",
    "rep. reactions", "rep. forces",   "rep. stress",   "rep. UC",      "document growth",
    "writing",       "close"};

struct Run {
  bool taken = false;  // false: the bench did not make this run, nothing below is a figure
  double t[N_PHASE] = {}, w[N_PHASE] = {};  // processor and wall seconds
  double wall = 0, user = 0, sys = 0, peakMb = 0;
  int nErr = 0;
  unsigned long long outSum = 0;  // the output file's checksum (FNV-1a)
  long long outBytes = 0;
};

Run* cur = nullptr;
std::vector<Phase> stack;

// Processor seconds of the whole process: on a shared machine a one-core run is timed by what
// it used, not by the clock; the threaded run by the clock.
double cpu_now() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}
double markCpu = 0;
Clock::time_point markWall;

void charge() {
  const double now = cpu_now();
  const auto wall = Clock::now();
  if (cur && !stack.empty()) {
    cur->t[stack.back()] += now - markCpu;
    cur->w[stack.back()] += std::chrono::duration<double>(wall - markWall).count();
  }
  markCpu = now;
  markWall = wall;
}
void enter(Phase p) {
  charge();
  stack.push_back(p);
}
void leave() {
  charge();
  stack.pop_back();
}
struct InPhase {
  explicit InPhase(Phase p) { enter(p); }
  ~InPhase() { leave(); }
};

// The installed tables, wrapped so that each call is timed as its phase.
UlkLisHooks lisOrig, lisTimed;
AnaHooks anaOrig, anaTimed;

template <Phase ph, int (*UlkLisHooks::*fn)(Model*)>
int timed_lis(Model* m) {
  InPhase in(ph);
  return (lisOrig.*fn)(m);
}

int timed_solve(Solver* s) {
  enter(SOLVE_OTHER);
  const int ok = anaOrig.solve(s);
  charge();
  const Solver::phaseTimes& pt = s->get_phaseTimes();
  const Phase to[Solver::N_STEP] = {ASSEMBLY, ORDERING, FACTOR, SUBST, RESULTS};
  for (int k = 0; k < Solver::N_STEP; ++k) {
    cur->t[to[k]] += pt.cpu[k];
    cur->t[SOLVE_OTHER] -= pt.cpu[k];
    cur->w[to[k]] += pt.wall[k];
    cur->w[SOLVE_OTHER] -= pt.wall[k];
  }
  leave();
  return ok;
}
void timed_memStr(Model* m) {
  InPhase in(CODE_CHECK);
  anaOrig.cal_allMemStr(m);
}
void timed_errEst(Model* m) {
  InPhase in(ERR_EST);
  anaOrig.cal_errEst(m);
}

// A document growing while no phase runs (before the first) is nobody's.
void timed_growing(int start) {
  if (!cur || stack.empty()) return;
  if (start)
    enter(DOC_GROWTH);
  else if (stack.back() == DOC_GROWTH)
    leave();
}
txtDocHooks docTimed;

void install_timers() {
  lisOrig = lisTimed = get_ulkLisHooks();
  lisTimed.lis_joiDis = timed_lis<REP_DIS, &UlkLisHooks::lis_joiDis>;
  lisTimed.lis_supRea = timed_lis<REP_REA, &UlkLisHooks::lis_supRea>;
  lisTimed.lis_memFor = timed_lis<REP_FOR, &UlkLisHooks::lis_memFor>;
  lisTimed.lis_memStr = timed_lis<REP_STR, &UlkLisHooks::lis_memStr>;
  lisTimed.lis_mem_UC = timed_lis<REP_UC, &UlkLisHooks::lis_mem_UC>;
  set_ulkLisHooks(&lisTimed);
  anaOrig = anaTimed = get_anaHooks();
  anaTimed.solve = timed_solve;
  if (anaOrig.cal_allMemStr) anaTimed.cal_allMemStr = timed_memStr;
  if (anaOrig.cal_errEst) anaTimed.cal_errEst = timed_errEst;
  set_anaHooks(&anaTimed);
  docTimed = get_txtDocHooks();
  docTimed.growing = timed_growing;
  set_txtDocHooks(&docTimed);
}

double tv_secs(const timeval& v) { return static_cast<double>(v.tv_sec) + 1e-6 * v.tv_usec; }

double peak_mb() {
  FILE* fp = std::fopen("/proc/self/status", "r");
  if (!fp) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, fp))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
  std::fclose(fp);
  return kb / 1024.0;
}
void restart_peak() {
  if (FILE* fp = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", fp);
    std::fclose(fp);
  }
}

void checksum(const char* name, Run& r) {
  FILE* fp = std::fopen(name, "rb");
  if (!fp) return;
  unsigned long long h = 0xcbf29ce484222325ULL;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) {
    r.outBytes += static_cast<long long>(n);
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(buf[i])) * 0x100000001b3ULL;
  }
  std::fclose(fp);
  r.outSum = h;
}

// One batch run of the deck, as run_batch strings it together, each step under its phase.
Run run_deck(const std::string& deck) {
  Run r;
  r.taken = true;
  cur = &r;
  clr_exitFlags();
  Msg.clear();
  restart_peak();
  rusage ru0, ru1;
  getrusage(RUSAGE_SELF, &ru0);
  const auto t0 = Clock::now();
  markCpu = cpu_now();
  markWall = t0;
  std::string out;
  {
    InPhase in(SCAN);
    Model* m = open_model(deck.c_str());
    if (!m) {
      std::fprintf(stderr, "cannot open %s\n", deck.c_str());
      std::exit(1);
    }
    run_scanSolve(1);
    r.nErr = Msg.get_nErr();
    enter(WRITING);
    txtDoc* doc = m->get_outDoc();
    if (doc) {
      doc->set_modified(1);
      out = doc->get_fileName();
    }
    ask_saves();
    leave();
    enter(CLOSE);
    set_curModel(nullptr);
    prg_delete();
    del_slots();
    leave();
  }
  r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  getrusage(RUSAGE_SELF, &ru1);
  r.user = tv_secs(ru1.ru_utime) - tv_secs(ru0.ru_utime);
  r.sys = tv_secs(ru1.ru_stime) - tv_secs(ru0.ru_stime);
  r.peakMb = peak_mb();
  if (!out.empty()) checksum(out.c_str(), r);
  cur = nullptr;
  return r;
}

// The best of several runs of one deck: each phase's least time and the least whole run, as
// a busy machine only ever adds time. The report must be the same in every run.
Run best_of(const std::vector<Run>& runs, const char* name) {
  Run b = runs.front();
  for (const Run& r : runs) {
    for (int p = 0; p < N_PHASE; ++p) {
      b.t[p] = std::min(b.t[p], r.t[p]);
      b.w[p] = std::min(b.w[p], r.w[p]);
    }
    if (r.user + r.sys < b.user + b.sys) {
      b.user = r.user;
      b.sys = r.sys;
    }
    b.wall = std::min(b.wall, r.wall);
    b.peakMb = std::min(b.peakMb, r.peakMb);
    if (r.outSum != b.outSum)
      std::printf("%s: the report differs between two runs of the same deck\n", name);
  }
  return b;
}

// ---------------------------------------------------------------------------------- cores

cpu_set_t allowed;

void use_cores(int n) {
  if (n <= 0) {
    sched_setaffinity(0, sizeof allowed, &allowed);
    return;
  }
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int c = 0, k = 0; c < CPU_SETSIZE && k < n; ++c)
    if (CPU_ISSET(c, &allowed)) {
      CPU_SET(c, &one);
      ++k;
    }
  sched_setaffinity(0, sizeof one, &one);
}

double loadavg() {
  double l = 0;
  if (FILE* fp = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(fp, "%lf", &l) != 1) l = 0;
    std::fclose(fp);
  }
  return l;
}

struct Tower {
  const char* name;
  int levels;
  int nLoadings;
  Run one, bare, all;  // one and bare: the best of their one-core runs
};

void write_file(const std::string& path, const std::string& text) {
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp || std::fwrite(text.data(), 1, text.size(), fp) != text.size()) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fclose(fp);
}

// A limit without the figures it compares is not met, nor missed: it was not measured.
const char* verdict(bool measured, bool ok) {
  return !measured ? "not measured" : ok ? "met" : "NOT met";
}

// Processor seconds to add n records named by counting numbers, which reach a list out of
// name order ("10" before "2"), each after the lookup that finds its place.
struct nameRec {
  int _iBlc;
  char _name[16];
  int _selected;
  void set_mod(int) {}
};
double add_names(int n) {
  dynList<nameRec> l("member");
  const double t0 = cpu_now();
  for (int k = 1; k <= n; ++k) {
    nameRec r{};
    std::snprintf(r._name, sizeof r._name, "%d", k);
    int pos = 0;
    if (!l.find(r._name, &pos)) l.add(r, pos);
  }
  return cpu_now() - t0;
}

// The tables of the towers run; true when every phase's growth from 10k to 30k is within its
// limit (where growth: both towers ran, each the best of three).
bool print_tables(const std::vector<Tower>& towers, const Tower* t10, const Tower* t30,
                  bool growth, bool anyBare, bool anyAll, int nRuns, int nAll) {
  std::printf("\nOne core, processor seconds per phase (exclusive of nested phases), best of %d "
              "run%s:\n%-20s", nRuns, nRuns > 1 ? "s" : "", "phase");
  for (const Tower& t : towers) std::printf(" %10s", t.name);
  if (growth) std::printf(" %10s", "30k/10k");
  std::printf("\n");
  bool linear = true;
  for (int p = 0; p < N_PHASE; ++p) {
    std::printf("%-20s", PHASE_NAME[p]);
    for (const Tower& t : towers) std::printf(" %10.3f", t.one.t[p]);
    if (growth) {
      const double a = t10->one.t[p], b = t30->one.t[p];
      // A phase below a tenth of a second at 30k costs nothing whatever its ratio; one above
      // it is held to the limit even when its 10k figure was too small to time well.
      const double ratio = a > 0 ? b / a : 0;
      const bool ok = b < 0.1 || ratio <= 3.5;
      if (!ok) linear = false;
      std::printf(" %9.2fx%s", ratio, ok ? "" : " !");
    }
    std::printf("\n");
  }
  // A run the bench did not make has a dash, not a zero.
  auto row = [&](const char* name, Run Tower::*which, auto get, const char* fmt) {
    std::printf("%-20s", name);
    for (const Tower& t : towers) {
      if ((t.*which).taken)
        std::printf(fmt, get(t));
      else
        std::printf(" %10s", "-");
    }
    std::printf("\n");
  };
  row("whole run", &Tower::one, [](const Tower& t) { return t.one.user + t.one.sys; }, " %10.3f");
  row("  wall", &Tower::one, [](const Tower& t) { return t.one.wall; }, " %10.3f");
  row("  user", &Tower::one, [](const Tower& t) { return t.one.user; }, " %10.3f");
  row("  system", &Tower::one, [](const Tower& t) { return t.one.sys; }, " %10.3f");
  row("  peak MB", &Tower::one, [](const Tower& t) { return t.one.peakMb; }, " %10.0f");
  if (anyBare) {
    row("without reports", &Tower::bare, [](const Tower& t) { return t.bare.user + t.bare.sys; },
        " %10.3f");
    row("with/without", &Tower::bare,
        [](const Tower& t) { return (t.one.user + t.one.sys) / (t.bare.user + t.bare.sys); },
        " %10.2f");
  } else {
    std::printf("%-20s not measured\n", "without reports");
  }
  if (anyAll) {
    char label[32];
    std::snprintf(label, sizeof label, "%d cores, wall", nAll);
    row(label, &Tower::all, [](const Tower& t) { return t.all.wall; }, " %10.3f");
    for (int p = 0; p < N_PHASE; ++p) {
      std::printf("  %-18s", PHASE_NAME[p]);
      for (const Tower& t : towers) {
        if (t.all.taken)
          std::printf(" %10.3f", t.all.w[p]);
        else
          std::printf(" %10s", "-");
      }
      std::printf("\n");
    }
  } else {
    std::printf("%-20s not measured\n", "all cores");
  }
  row("report bytes", &Tower::one,
      [](const Tower& t) { return static_cast<double>(t.one.outBytes); }, " %10.0f");
  std::printf("%-20s", "report FNV-1a");
  for (const Tower& t : towers) std::printf(" %016llx", t.one.outSum);
  std::printf("\nerrors: ");
  for (const Tower& t : towers) std::printf(" %d", t.one.nErr);
  std::printf("\n");
  return linear;
}

}  // namespace

int main(int argc, char** argv) {
  std::string want = "1k,10k,30k,10k50";
  bool keep = false, quick = false;
  int nRuns = 3;
  std::string filter;
  for (int i = 1; i < argc; ++i) {
    if (!std::strncmp(argv[i], "--towers=", 9)) want = argv[i] + 9;
    // scripts/bench.sh hands every bench the same filter: the towers whose name holds it.
    if (!std::strncmp(argv[i], "--benchmark_filter=", 19)) filter = argv[i] + 19;
    if (!std::strncmp(argv[i], "--runs=", 7)) nRuns = std::max(1, std::atoi(argv[i] + 7));
    if (!std::strcmp(argv[i], "--keep")) keep = true;
    if (!std::strcmp(argv[i], "--quick")) quick = true;
  }
  static BatchHost host;
  set_host(&host);
  set_batchRun(1);
  install_all();
  install_timers();
  sched_getaffinity(0, sizeof allowed, &allowed);
  const int nAll = CPU_COUNT(&allowed);

  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ulk_run_bench." + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::current_path(dir);

  std::vector<Tower> towers;
  // tower10k50: the 10k tower with 50 loadings, whose peak memory shows what the run keeps per
  // member and loading.
  for (Tower t : {Tower{"tower1k", 28, 10, {}, {}, {}}, Tower{"tower10k", 278, 10, {}, {}, {}},
                  Tower{"tower30k", 834, 10, {}, {}, {}}, Tower{"tower10k50", 278, 50, {}, {}, {}}}) {
    std::string key = std::string(t.name).substr(5);
    if (("," + want + ",").find("," + key + ",") == std::string::npos) continue;
    if (!filter.empty() && std::string(t.name).find(filter) == std::string::npos) continue;
    towers.push_back(t);
  }
  std::printf("whole batch runs in %s; load average %.2f at start, %d allowed cores\n",
              dir.c_str(), loadavg(), nAll);
  if (towers.empty()) std::printf("no tower selected\n");
  for (Tower& t : towers) {
    const std::string full = std::string(t.name) + ".i", bare = std::string(t.name) + "_nolist.i";
    write_file(full, tower::deck(t.levels, true, t.nLoadings));
    write_file(bare, tower::deck(t.levels, false, t.nLoadings));
    use_cores(1);
    auto best = [&](const std::string& deck) {
      std::vector<Run> runs;
      for (int k = 0; k < nRuns; ++k) runs.push_back(run_deck(deck));
      return best_of(runs, t.name);
    };
    t.one = best(full);
    if (!quick) {
      t.bare = best(bare);
      use_cores(0);
      t.all = run_deck(full);
      use_cores(1);
    }
    if (t.all.taken && t.one.outSum != t.all.outSum)
      std::printf("%s: the report on %d cores differs from the one-core report\n", t.name, nAll);
    std::fprintf(stderr, "%s done (load average %.2f)\n", t.name, loadavg());
  }

  // The growth from 10k to 30k, where both towers ran often enough for a best of three: one
  // run per tower let the ratios of two sittings differ by a fifth.
  const Tower *t10 = nullptr, *t30 = nullptr;
  for (const Tower& t : towers) {
    if (!std::strcmp(t.name, "tower10k")) t10 = &t;
    if (!std::strcmp(t.name, "tower30k")) t30 = &t;
  }
  const bool growth = t10 && t30 && nRuns >= 3;

  bool linear = true, anyBare = false, anyAll = false;
  for (const Tower& t : towers) {
    anyBare = anyBare || t.bare.taken;
    anyAll = anyAll || t.all.taken;
  }
  if (!towers.empty())
    linear = print_tables(towers, t10, t30, growth, anyBare, anyAll, nRuns, nAll);
  std::printf("\nLimits:\n");
  // Each limit on the towers that took its figures; none: not measured.
  bool twice = true, sysOk = true;
  for (const Tower& t : towers) {
    if (t.bare.taken) twice = twice && t.one.user + t.one.sys <= 2 * (t.bare.user + t.bare.sys);
    sysOk = sysOk && t.one.sys < 0.1 * (t.one.user + t.one.sys);
  }
  std::printf("  whole run within 2 x the run without reports: %s\n", verdict(anyBare, twice));
  std::printf("  every phase 10k -> 30k at most 3.5 x (best of %d): %s%s\n", nRuns,
              verdict(growth, linear),
              growth           ? ""
              : !(t10 && t30) ? " (needs the towers 10k and 30k)"
                               : " (needs the best of at least 3 runs)");
  std::printf("  system time under 10 %% of the run: %s\n", verdict(!towers.empty(), sysOk));
  const double t1 = add_names(130000), t3 = add_names(390000);
  std::printf("  names added out of order, 130k: %.3f s, 390k: %.3f s (%.2f x), at most 4 x: %s\n",
              t1, t3, t3 / t1, verdict(true, t3 <= 4 * t1));
  std::printf("load average %.2f at end\n", loadavg());
  if (!keep) fs::remove_all(dir);
  return 0;
}
