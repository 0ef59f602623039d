// Shared by the report tests: a native model scanned from a text the way the scan driver does
// it, the lines a report appended to a document, and their comparison with an expected text
// kept in tests/analysis/reports/ as "style|text" lines.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../support/logWatch.h"
#include "analysis/Solver.h"
#include "app/install_all.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace rep {

namespace fs = std::filesystem;

// A beam of two members on joints 1 (fixed), 2, 3 (pinned) and a joint 9 that no member uses,
// with joint loads in LC1 and LC3; in LC2 a uniform load on B1 and two point loads on B2, whose
// equivalent joint loads the loading tables list.
inline const char* const BEAM3 = R"(units: m
joints
  1: 0 0 0 fxyzmxyz
  2: 2 0 0
  3: 4 0 0 fxyz
  9: 1 0.5 -0.25
units: MPa kg/m3
materials ST: Fy= 235 e= 200000 g= 80000 dens= 7850
units: m
sections P: prismatic ax= 0.01 ix= 2e-4 iy= 1e-4 iz= 1e-4 by= 0.2 hz= 0.2
members
  B1: 1 2 sec= P mat= ST
  B2: 2 3
units: kN kNm m
loadings LC1: tip loads
joint load 2: Fz= -10 My= 2
joint load 3: Fx= 5
loadings LC2: span loads
member load B1: fz= -6
member load B2: x= 0.5 Fz= -4
member load B2: x= 1.5 Fy= 4
loadings LC3: joint 3 again
joint load 3: Fy= -1.2
)";

// A 2 m cantilever along x, E I = 2e7 N m2, E A = 2e9 N, loaded at its tip.
inline const char* const CANT = R"(units: m
joints
  1: 0 0 0 fxyzmxyz
  2: 2 0 0
units: MPa kg/m3
materials ST: Fy= 235 e= 200000 g= 80000 dens= 7850
units: m
sections P: prismatic ax= 0.01 ix= 2e-4 iy= 1e-4 iz= 1e-4 by= 0.2 hz= 0.2
members
  B: 1 2 sec= P mat= ST
units: kN kNm m
loadings LC1: tip down
joint load 2: Fz= -10
loadings LC2: tip pull and down
joint load 2: Fx= 20 Fz= -20
)";

// A report line and its style, for tests that look at either.
struct Line {
  int style;
  std::string text;
};

// Lines from..end of doc.
inline std::vector<Line> styled(txtDoc* doc, int from = 0) {
  std::vector<Line> v;
  if (!doc) return v;
  for (int i = from; i < doc->get_nLin(); ++i) {
    int len = 0, style = 0;
    const char* s = doc->get_sLin(i, &len, &style);
    v.push_back({style, std::string(s ? s : "", s ? len : 0)});
  }
  return v;
}

inline std::string tagged(const Line& l) { return std::to_string(l.style) + "|" + l.text; }

// Lines from..end of doc as "style|text".
inline std::vector<std::string> lines(txtDoc* doc, int from = 0) {
  std::vector<std::string> v;
  for (const Line& l : styled(doc, from)) v.push_back(tagged(l));
  return v;
}

// The lines of one report run into doc, which is cleared first.
template <class F>
std::vector<Line> report(txtDoc* doc, F run) {
  doc->clear();
  run();
  return styled(doc);
}

// A round-off below the printed decimals may carry a sign ("-0.00"); it says nothing about
// the report, so both sides drop it.
inline std::string unsignZero(std::string s) {
  for (size_t i = 0; (i = s.find("-0.", i)) != std::string::npos; ++i) {
    size_t j = i + 3;
    while (j < s.size() && s[j] == '0') ++j;
    if (j > i + 3 && (j == s.size() || s[j] < '0' || s[j] > '9')) s[i] = ' ';
  }
  return s;
}

// Every line that differs from reports/<name>.expected; exact: signed zeros count as well. An
// expected text that is missing or empty is a failure of its own.
inline ::testing::AssertionResult compare(const std::string& name,
                                          const std::vector<std::string>& got, bool exact) {
  fs::path p = fs::path(__FILE__).parent_path() / "reports" / (name + ".expected");
  std::ifstream in(p);
  if (!in) return ::testing::AssertionFailure() << "missing " << p;
  std::vector<std::string> want;
  for (std::string l; std::getline(in, l);) want.push_back(l);
  if (want.empty()) return ::testing::AssertionFailure() << "empty " << p;
  ::testing::AssertionResult r = ::testing::AssertionSuccess();
  size_t n = want.size() > got.size() ? want.size() : got.size();
  int bad = 0;
  for (size_t i = 0; i < n; ++i) {
    std::string w = i < want.size() ? want[i] : "<none>";
    std::string g = i < got.size() ? got[i] : "<none>";
    if (exact ? w == g : unsignZero(w) == unsignZero(g)) continue;
    if (!bad++) r = ::testing::AssertionFailure() << name << ".expected differs:";
    r << "\n line " << i + 1 << "\n  want {" << w << "}\n  got  {" << g << "}";
  }
  return r;
}

inline ::testing::AssertionResult matches(const std::string& name,
                                          const std::vector<std::string>& got) {
  return compare(name, got, false);
}

inline ::testing::AssertionResult matchesExactly(const std::string& name,
                                                 const std::vector<Line>& got) {
  std::vector<std::string> t;
  for (const Line& l : got) t.push_back(tagged(l));
  return compare(name, t, true);
}

// A model scanned from text in a fresh folder: reset, syntax marking, one step per line.
struct Scanned {
  Watch w;
  fs::path dir;
  std::optional<Model> mod;
  Model* m = nullptr;

  explicit Scanned(const std::string& text) {
    install_all();  // again: a test before may have replaced a table
    static int run = 0;
    dir = fs::temp_directory_path() /
          ("ulk_rep_" + std::to_string(getpid()) + "_" + std::to_string(++run));
    fs::create_directories(dir);
    fs::path file = dir / "model.i";
    std::ofstream(file, std::ios::binary) << text;
    char name[PATH_LEN];
    std::snprintf(name, sizeof name, "%s", file.string().c_str());
    m = &mod.emplace(name, nullptr, 0, FT_ULK);
    set_curModel(m);
    m->reset();
    // The reset empties the message log and its error count: errors count from here.
    w.nErr0 = Msg.get_nErr();
    m->highLight_syntax();
    while (m->get_moreLines() && get_exitFlags() < EXIT_MEMORY) m->scan();
    m->set_scanned(1);
  }
  ~Scanned() {
    // The reports' output needs no saving into a folder about to go.
    if (out()) out()->set_modified(0);
    set_curModel(nullptr);
    mod.reset();
    fs::remove_all(dir);
  }
  txtDoc* out() const { return m->get_outDoc(); }
  int mark() const { return out() ? out()->get_nLin() : 0; }
  std::vector<std::string> since(int from) const { return lines(out(), from); }
  // The lines one report run appends.
  template <class F>
  std::vector<std::string> run(F report) {
    int from = mark();
    report(*m);
    return since(from);
  }
};

// A test that scans its models from native texts; a scan replaces the model before.
class ScannedTest : public ::testing::Test {
 protected:
  std::optional<Scanned> s;
  Model* m = nullptr;

  void scan(const std::string& text) {
    s.reset();
    m = s.emplace(text).m;
    ASSERT_EQ(s->w.newErrs(), 0) << Watch::lastLog();
  }
  // Runs a report into the cleared output document and returns its lines.
  template <class F>
  std::vector<Line> run(F rep) {
    return report(m->get_outDoc(), rep);
  }
};

// Numbers of a text, in order.
inline std::vector<double> numbers(const std::string& s) {
  std::vector<double> v;
  const char* p = s.c_str();
  while (*p) {
    char* end = nullptr;
    double d = std::strtod(p, &end);
    if (end != p && (std::isdigit(static_cast<unsigned char>(p[0])) || p[0] == '-')) {
      v.push_back(d);
      p = end;
    } else {
      ++p;
    }
  }
  return v;
}

}  // namespace rep
