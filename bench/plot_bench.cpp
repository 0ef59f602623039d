// Redraws of the plot view on the QPainter canvas into an offscreen image, as a rotate or zoom
// key asks for them: a generated frame of thousands of pipe members against the 35 members of
// examples/jacket.i. The time per member must not grow with the frame.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/install_all.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "model/Model.h"
#include "plot/pltView.h"
#include "plot/qtCanvas.h"

namespace fs = std::filesystem;

namespace {

// The plot window's size and font as the desktop opens it.
constexpr int WIN_W = 1000, WIN_H = 700, FONT_PX = 13;
// One Ctrl+Left at that width: 50 pixels at a tenth of a degree each.
constexpr long double KEY_TURN = 5.0L * DEG2RAD;

fs::path dir;

// A frame of n x n columns on the given levels, 4 m apart and 3.5 m high: columns between
// levels, beams both ways on every level above the ground, all tubes; a load on every top joint.
std::string frame_text(int n, int levels) {
  std::string s = "units: m\njoints\n";
  char line[160];
  // Short names: a member is named after its joints within the name's 16 characters.
  auto nme = [n](int i, int j, int k) { return "N" + std::to_string(1 + i + n * (j + n * k)); };
  for (int k = 0; k < levels; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line, "  %s: %d %d %.1f%s\n", nme(i, j, k).c_str(), 4 * i, 4 * j,
                      3.5 * k, k == 0 ? " fxyz" : "");
        s += line;
      }
  s += "units: MPa kg/m3\nmaterials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n";
  s += "units: mm\nsections\n  COL: pipe od= 508 wt= 16\n  BEA: pipe od= 323.9 wt= 10\n";
  s += "units: m\n";
  bool first = true;
  for (int k = 1; k < levels; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        s += "members: " + nme(i, j, k - 1) + " " + nme(i, j, k) +
             (first ? " sec= COL mat= S355\n" : "\n");
        first = false;
      }
  first = true;
  for (int k = 1; k < levels; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        if (i + 1 < n) {
          s += "members: " + nme(i, j, k) + " " + nme(i + 1, j, k) + (first ? " sec= BEA\n" : "\n");
          first = false;
        }
        if (j + 1 < n) s += "members: " + nme(i, j, k) + " " + nme(i, j + 1, k) + "\n";
      }
  s += "units: kN kNm m\nloadings WIND: wind on the top level\n";
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      s += "joint load " + nme(i, j, levels - 1) + ": Fx= 2.5 Fz= -4.765\n";
  return s;
}

// Scans (and solves) a model file as the desktop's run does.
std::unique_ptr<Model> load(const fs::path& p) {
  static char name[PATH_LEN];
  mystrcpy(name, p.c_str(), PATH_LEN);
  auto m = std::make_unique<Model>(name, nullptr, 0, get_fileType(name));
  set_curModel(m.get());
  m->reset();
  Msg.set_fileNme(m->get_inpNme());
  while (m->get_moreLines() && get_exitFlags() < EXIT_MEMORY) m->scan();
  m->chk_curLoa();
  m->cal_maxLoa();
  m->set_scanned(1);
  if (m->solve() != 1) std::fprintf(stderr, "%s: not solved\n", name);
  set_curModel(nullptr);
  return m;
}

struct Case {
  std::unique_ptr<Model> model;
  int nMem = 0;
};

Model& model_of(int n, int levels) {
  static std::map<std::pair<int, int>, Case> cache;
  Case& c = cache[{n, levels}];
  if (!c.model) {
    fs::path p;
    if (n == 0) {
      p = dir / "jacket.i";
      fs::copy_file(ULK_EXAMPLES "jacket.i", p, fs::copy_options::overwrite_existing);
    } else {
      p = dir / ("frame" + std::to_string(n) + "x" + std::to_string(levels) + ".i");
      std::ofstream(p) << frame_text(n, levels);
    }
    c.model = load(p);
    c.nMem = c.model->get_memLst()->get_n();
  }
  return *c.model;
}

// Each iteration is one key's redraw: turned (projection and depth order anew) or zoomed
// (the projection scaled), then painted whole into a fresh image on the real canvas.
void redraw(benchmark::State& st, bool solids, bool turn) {
  Model& m = model_of(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
  set_curModel(&m);
  pltView view(m.get_inpDoc(), &m);
  view._SMDD._flg[MEM_THICKNESS] = solids ? 1 : 0;
  view.set_size(WIN_W, WIN_H);
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPixelSize(FONT_PX);
  auto paint = [&] {
    QImage img(WIN_W, WIN_H, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(f);
    qtCanvas c(&p, WIN_H);
    view.set_canvas(c.canvas());
    const int r = view.Paint();
    view.set_canvas(pltCanvas());
    p.end();
    return r;
  };
  if (paint() != PAINT_DONE) st.SkipWithError("first paint failed");
  long double zoom = 1.2L;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : st) {
    if (turn) {
      view.rotate(KEY_TURN, 0);
    } else {
      view.set_zoomFactor(zoom);
      view.zoom(WIN_W / 2, WIN_H / 2);
      zoom = 1.0L / zoom;
    }
    benchmark::DoNotOptimize(paint());
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const int nMem = m.get_memLst()->get_n();
  st.counters["members"] = nMem;
  // The reference: the same redraw of jacket.i (run first), per member.
  static std::map<std::string, double> refPerMember;
  const double perMember = st.iterations() ? secs / static_cast<double>(st.iterations()) / nMem : 0;
  const std::string kind = std::string(solids ? "solid" : "wire") + (turn ? "turn" : "zoom");
  if (st.range(0) == 0)
    refPerMember[kind] = perMember;
  else if (refPerMember[kind] > 0)
    st.counters["perMember/jacket"] = perMember / refPerMember[kind];
  // Seconds per member and redraw: flat when the cost grows with the member count alone.
  st.counters["us/member"] = benchmark::Counter(
      static_cast<double>(st.iterations()) * nMem,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  set_curModel(nullptr);
}

void BM_turnWire(benchmark::State& st) { redraw(st, false, true); }
void BM_turnSolid(benchmark::State& st) { redraw(st, true, true); }
void BM_zoomWire(benchmark::State& st) { redraw(st, false, false); }
void BM_zoomSolid(benchmark::State& st) { redraw(st, true, false); }

// (0, 0): examples/jacket.i; (n, levels): the generated frame, the last one 2,304 joints and
// 6,120 members.
void sizes(benchmark::internal::Benchmark* b) {
  b->Args({0, 0})->Args({6, 8})->Args({12, 16})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_turnWire)->Apply(sizes);
BENCHMARK(BM_turnSolid)->Apply(sizes);
BENCHMARK(BM_zoomWire)->Apply(sizes);
BENCHMARK(BM_zoomSolid)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  // No display needed: the picture goes to an image.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  install_all();
  char tmpl[] = "/tmp/plot_bench_XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  dir = tmpl;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
