// Test helpers of the card readers: a card line from fields placed at their columns, a deck
// written into a fresh folder and scanned the way the scan driver scans it, and the input line
// a report names.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/logWatch.h"
#include "../support/tmpEnv.h"
#include "formats/cardCol.h"
#include "formats/rosapCards.h"
#include "formats/sacsCards.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"
#include "model/Model.h"

// A card line: each text starts at its 1-based column.
inline std::string card(std::initializer_list<std::pair<int, const char*>> fields) {
  std::string s;
  for (const auto& f : fields) {
    const size_t c = static_cast<size_t>(f.first - 1);
    if (s.size() < c) s.resize(c, ' ');
    s.replace(c, std::string(f.second).size(), f.second);
  }
  return s;
}

// A card line of a card table: its name from column 1, each text in its field (by the table's
// field enum) from the field's first column as typed, or ending in its last as the writer writes
// it (right 1); so a test deck follows the table as the reader and the writer do.
template <std::size_t N>
std::string card(const cardCol (&tab)[N], const char* name,
                 std::initializer_list<std::pair<int, const char*>> fields, int right = 0) {
  std::string s = name;
  for (const auto& f : fields) {
    const std::string t = f.second;
    const cardCol& c = tab[f.first];
    const int at = right ? c.c2 - static_cast<int>(t.size()) + 1 : c.c1;
    const size_t c0 = static_cast<size_t>(at > 1 ? at - 1 : 0);
    if (s.size() < c0 + t.size()) s.resize(c0 + t.size(), ' ');
    s.replace(c0, t.size(), t);
  }
  return s;
}
// The card as the writer writes it.
template <std::size_t N>
std::string card_written(const cardCol (&tab)[N], const char* name,
                         std::initializer_list<std::pair<int, const char*>> fields) {
  return card(tab, name, fields, 1);
}

// A deck of lines, or a copy of a file, in a fresh folder under name, scanned; the log from
// before the scan on.
struct DeckScan {
  TmpEnv env{"ulk_card"};
  std::string path;
  std::unique_ptr<Model> mod;
  int log0 = 0;

  DeckScan(const std::string& name, const std::vector<std::string>& lines) {
    std::string txt;
    for (const std::string& l : lines) txt += l + "\n";
    path = env.write(name, txt);
    scan();
  }
  DeckScan(const std::string& name, const std::filesystem::path& from,
           const std::vector<std::filesystem::path>& beside = {}) {
    path = (env.dir / name).string();
    std::filesystem::copy_file(from, path);
    for (const auto& b : beside) std::filesystem::copy_file(b, env.dir / b.filename());
    scan();
  }
  ~DeckScan() { set_curModel(nullptr); }
  Model& m() { return *mod; }

  void scan() {
    static char buf[PATH_LEN];
    mystrcpy(buf, path.c_str(), PATH_LEN);
    mod = std::make_unique<Model>(buf, nullptr, 0, get_fileType(buf));
    set_curModel(mod.get());
    mod->reset();
    log0 = Msg.get_numLin();
    Msg.set_fileNme(mod->get_inpNme());
    mod->highLight_syntax();
    while (mod->get_moreLines() && get_exitFlags() < EXIT_MEMORY) mod->scan();
  }
  std::vector<std::string> log() const { return logSince(log0); }

  // The 1-based column of the report that holds text; -1 when none does.
  int colOf(const std::string& text) const {
    auto l = log();
    for (size_t i = 1; i < l.size(); ++i) {
      if (l[i].find(text) == std::string::npos) continue;
      size_t p = l[i - 1].rfind(", ");
      return p == std::string::npos ? 0 : std::atoi(l[i - 1].c_str() + p + 2);
    }
    return -1;
  }

  // The 1-based input line of the one report that holds text: -1 when none does, -2 when more
  // than one does, 0 when the report names no line.
  int lineOf(const std::string& text) const {
    auto l = log();
    const std::string tag = std::filesystem::path(path).filename().string() + " ";
    int found = -1;
    for (size_t i = 1; i < l.size(); ++i) {
      if (l[i].find(text) == std::string::npos) continue;
      if (found != -1) return -2;
      size_t p = l[i - 1].find(tag);
      found = p == std::string::npos ? 0 : std::atoi(l[i - 1].c_str() + p + tag.size());
    }
    return found;
  }
  int count(const std::string& text) const { return countIn(log(), text); }
  // The input lines of the warnings (one per warning).
  std::vector<int> warnLines() const {
    auto l = log();
    const std::string tag = std::filesystem::path(path).filename().string() + " ";
    std::vector<int> v;
    for (size_t i = 0; i + 1 < l.size(); ++i) {
      if (l[i].rfind("Warning (", 0) != 0) continue;
      size_t p = l[i].find(tag);
      v.push_back(p == std::string::npos ? 0 : std::atoi(l[i].c_str() + p + tag.size()));
    }
    return v;
  }

  jointStruct* joi(const char* n) {
    int i = mod->_joiLst.find(n);
    return i ? mod->_joiLst.get_rec(i) : nullptr;
  }
  memberStruct* mem(const char* n) {
    int i = mod->_memLst.find(n);
    return i ? mod->_memLst.get_rec(i) : nullptr;
  }
  materialStruct* mat(const char* n) {
    int i = mod->_matLst.find(n);
    return i ? mod->_matLst.get_rec(i) : nullptr;
  }
  secProStruct* sec(const char* n) {
    int i = mod->_secProLst.find(n);
    return i ? mod->_secProLst.get_rec(i) : nullptr;
  }
  loadingStruct* loa(const char* n) {
    int i = mod->_loaLst.find(n);
    return i ? mod->_loaLst.get_rec(i) : nullptr;
  }
};
