// Shared by the report tests: a native model scanned from a text the way the scan driver does
// it, the lines a report appended to a document, and their comparison with an expected text
// kept in tests/analysis/reports/ as "style|text" lines.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "../support/logWatch.h"
#include "analysis/Solver.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace rep {

namespace fs = std::filesystem;

// Lines from..end of doc as "style|text".
inline std::vector<std::string> lines(txtDoc* doc, int from = 0) {
  std::vector<std::string> v;
  if (!doc) return v;
  for (int i = from; i < doc->get_nLin(); ++i) {
    int len = 0, style = 0;
    const char* s = doc->get_sLin(i, &len, &style);
    v.push_back(std::to_string(style) + "|" + std::string(s ? s : "", s ? len : 0));
  }
  return v;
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

inline ::testing::AssertionResult matches(const std::string& name,
                                          const std::vector<std::string>& got) {
  fs::path p = fs::path(__FILE__).parent_path() / "reports" / (name + ".expected");
  std::ifstream in(p);
  if (!in) return ::testing::AssertionFailure() << "missing " << p;
  std::vector<std::string> want;
  for (std::string l; std::getline(in, l);) want.push_back(l);
  ::testing::AssertionResult r = ::testing::AssertionSuccess();
  size_t n = want.size() > got.size() ? want.size() : got.size();
  int bad = 0;
  for (size_t i = 0; i < n; ++i) {
    std::string w = i < want.size() ? want[i] : "<none>";
    std::string g = i < got.size() ? got[i] : "<none>";
    if (unsignZero(w) == unsignZero(g)) continue;
    if (!bad++) r = ::testing::AssertionFailure() << name << ".expected differs:";
    r << "\n line " << i + 1 << "\n  want {" << w << "}\n  got  {" << g << "}";
  }
  return r;
}

// A model scanned from text in a fresh folder: reset, syntax marking, one step per line.
struct Scanned {
  Watch w;
  fs::path dir;
  std::optional<Model> mod;
  Model* m = nullptr;

  explicit Scanned(const std::string& text) {
    install_analysis();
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
    m->highLight_syntax();
    while (m->get_moreLines() && get_exitFlags() < EXIT_MEMORY) m->scan();
    m->set_scanned(1);
  }
  ~Scanned() {
    set_curModel(nullptr);
    mod.reset();
    fs::remove_all(dir);
  }
  txtDoc* out() const { return m->get_outDoc(); }
  int mark() const { return out() ? out()->get_nLin() : 0; }
  std::vector<std::string> since(int from) const { return lines(out(), from); }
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
