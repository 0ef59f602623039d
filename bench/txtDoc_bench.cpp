// Loading and saving a 1,000,000-line model file as a text document, against a plain read of
// the same file: loading must stay linear in the file's size and close to the cost of reading it.
#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Global.h"
#include "foundation/myHeap.h"
#include "foundation/txtDoc.h"

namespace fs = std::filesystem;

namespace {

constexpr int N_LINES = 1000000;
fs::path dir;
std::string model, saved;

// A native model: joints, members, loads and comments, some with tabs, like a real input.
void make_model() {
  char tmpl[] = "/tmp/txtDoc_bench_XXXXXX";
  if (!mkdtemp(tmpl)) std::abort();
  dir = tmpl;
  model = (dir / "model.i").string();
  saved = (dir / "saved.i").string();
  FILE* f = std::fopen(model.c_str(), "wb");
  if (!f) std::abort();
  int nJ = N_LINES / 2;
  for (int i = 1; i <= N_LINES; ++i) {
    if (i % 100 == 1)
      std::fprintf(f, "* block %d of the generated frame\n", i / 100);
    else if (i <= nJ)
      std::fprintf(f, "joint J%d %.3f %.3f %.3f\n", i, (i % 97) * 0.5, (i % 31) * 1.25,
                   (i % 13) * 3.0);
    else if (i % 10 == 0)
      std::fprintf(f, "load\tJ%d\tfz -%.2f\n", i - nJ, (i % 7) * 1.5);
    else
      std::fprintf(f, "member M%d J%d J%d sec= HEA%d mat= S235\n", i, i - nJ, i - nJ + 1,
                   100 + (i % 20) * 20);
  }
  std::fclose(f);
}

// One read of the model into fresh memory; with huge, under the huge-page advice that the load
// gives its own buffer.
void read_fresh(bool huge) {
  FILE* f = std::fopen(model.c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  long n = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  char* buf = static_cast<char*>(myHeap::malloc(n));
  if (huge) {
    const uintptr_t page = uintptr_t(2) << 20;
    uintptr_t a = (reinterpret_cast<uintptr_t>(buf) + page - 1) & ~(page - 1);
    uintptr_t e = (reinterpret_cast<uintptr_t>(buf) + static_cast<uintptr_t>(n)) & ~(page - 1);
    if (e > a) madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
  }
  size_t got = std::fread(buf, 1, static_cast<size_t>(n), f);
  benchmark::DoNotOptimize(got);
  std::fclose(f);
  myHeap::free(buf);
}

void set_modelBytes(benchmark::State& st) {
  st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(fs::file_size(model)));
}

void BM_plainRead(benchmark::State& st) {
  for (auto _ : st) read_fresh(false);
  set_modelBytes(st);
}

// The plain read with the load's huge-page advice: the fairest reference for what the load adds
// to reading.
void BM_plainReadHuge(benchmark::State& st) {
  for (auto _ : st) read_fresh(true);
  set_modelBytes(st);
}

// The same read into a buffer allocated once: the cost of the copy alone, without the page
// faults of fresh memory that the plain read and the load both pay.
void BM_plainReadWarm(benchmark::State& st) {
  long n = static_cast<long>(fs::file_size(model));
  char* buf = static_cast<char*>(myHeap::malloc(n));
  std::memset(buf, 0, static_cast<size_t>(n));
  for (auto _ : st) {
    FILE* f = std::fopen(model.c_str(), "rb");
    size_t got = std::fread(buf, 1, static_cast<size_t>(n), f);
    benchmark::DoNotOptimize(got);
    std::fclose(f);
  }
  myHeap::free(buf);
  st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(n));
}

void BM_load(benchmark::State& st) {
  for (auto _ : st) {
    txtDoc d(model.c_str(), nullptr, 1, FT_BYNAME);
    if (d.get_nLin() != N_LINES) st.SkipWithError("wrong line count");
    benchmark::DoNotOptimize(d.get_sLin(N_LINES - 1));
  }
  set_modelBytes(st);
}

void BM_save(benchmark::State& st) {
  txtDoc d(model.c_str(), nullptr, 1, FT_BYNAME);
  for (auto _ : st)
    if (!d.save(saved.c_str())) st.SkipWithError("save failed");
  set_modelBytes(st);
}

BENCHMARK(BM_plainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plainReadHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plainReadWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save)->Unit(benchmark::kMillisecond);

// Keeps the mean real time of each benchmark over its repetitions for the ratio printed at
// the end (the last repetition alone made the ratio as noisy as a single run).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration) {
        auto& [sum, n] = reps[r.benchmark_name()];
        sum += r.GetAdjustedRealTime();
        ms[r.benchmark_name()] = sum / ++n;
      }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  std::map<std::string, std::pair<double, int>> reps;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  make_model();
  RatioReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  auto& t = rep.ms;
  if (t["BM_load"] > 0 && t["BM_plainRead"] > 0 && t["BM_plainReadHuge"] > 0 &&
      t["BM_plainReadWarm"] > 0) {
    std::printf("file %.1f MB, %d lines\n", static_cast<double>(fs::file_size(model)) / 1e6,
                N_LINES);
    std::printf("load / plain read              = %.2f (target <= 3)\n",
                t["BM_load"] / t["BM_plainRead"]);
    std::printf("load / plain read, huge pages  = %.2f\n", t["BM_load"] / t["BM_plainReadHuge"]);
    std::printf("load / read into a warm buffer = %.2f\n", t["BM_load"] / t["BM_plainReadWarm"]);
    std::printf("save / plain read              = %.2f\n", t["BM_save"] / t["BM_plainRead"]);
  }
  fs::remove_all(dir);
  benchmark::Shutdown();
  return 0;
}
