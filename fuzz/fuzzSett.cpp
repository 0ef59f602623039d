// The fuzz harness' runs of the two small readers of the desktop: the settings file, read and
// written as the frame does at start and close, and the playback file, parsed and dispatched to
// a target that executes nothing.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/iniFil.h"
#include "app/playback.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/txtDoc.h"
#include "fuzz/fuzzRun.h"
#include "model/Model.h"

namespace fs = std::filesystem;

namespace {

// The program-wide settings the file feeds, as one value to compare.
struct settSnap {
  int record = 0, arrSiz = 0, inpTypIdx = 0, outTypIdx = 0;
  char vertUp = 0;
  std::string inpDir, outDir;
  bool operator==(const settSnap&) const = default;
};

settSnap snap() {
  return {get_record(), get_arrSiz(), get_inpTypIdx(), get_outTypIdx(),
          get_vertUp(), get_inpDir(), get_outDir()};
}

// The first setting that differs, with both values.
std::string differ(const settSnap& a, const settSnap& b) {
  auto num = [](const char* n, int x, int y) {
    return n + std::string(" ") + std::to_string(x) + " then " + std::to_string(y);
  };
  if (a.record != b.record) return num("record", a.record, b.record);
  if (a.arrSiz != b.arrSiz) return num("arrSiz", a.arrSiz, b.arrSiz);
  if (a.inpTypIdx != b.inpTypIdx) return num("inpTypIdx", a.inpTypIdx, b.inpTypIdx);
  if (a.outTypIdx != b.outTypIdx) return num("outTypIdx", a.outTypIdx, b.outTypIdx);
  if (a.vertUp != b.vertUp) return num("vertUp", a.vertUp, b.vertUp);
  if (a.inpDir != b.inpDir) return "inpDir {" + a.inpDir + "} then {" + b.inpDir + "}";
  return "outDir {" + a.outDir + "} then {" + b.outDir + "}";
}

// Values no file gives, so that a key the second read misses shows.
void set_unlikely() {
  set_record(0);
  set_arrSiz(-7);
  set_inpTypIdx(-7);
  set_outTypIdx(-7);
  set_vertUp('#');
  set_inpDir("#");
  set_outDir("#");
}

// The frame's start (a read that adds every missing key) into s and the settings.
int read_ini(const char* path, IniSett* s) {
  txtDoc* d = new_txtDoc(path, nullptr, 0, FT_INI);
  if (!d) return 0;
  rea_iniFil(d, s, 1);
  d->set_modified(0);
  del_txtDoc(d);
  return 1;
}

// A target that executes nothing: it only checks that every window event names the title
// its line gave.
class nullPlay : public playTarget {
 public:
  std::string finding;
  std::string title;  // of the line being played
  bool alive() override { return true; }
  std::string get_caption() override { return "ulk"; }
  void set_caption(const char*) override {}
  void pause(long double) override {}
  void pump() override {}
  void new_text() override {}
  void new_model() override {}
  void open_file(const char* n) override { same(n); }
  void scan() override {}
  void start_run(const char*) override {}  // its file is the argument, not the title
  void tile() override {}
  bool has_txtWin(const char* t) override { return same(t); }
  bool has_pltWin(const char* t) override { return same(t); }
  bool frm_cmd(int, const char*) override { return true; }
  bool plt_cmd(const char* t, int) override { return same(t); }
  bool txt_cmd(const char* t, int) override { return same(t); }
  void txt_char(const char* t, int) override { same(t); }
  void txt_key(const char* t, unsigned, unsigned) override { same(t); }
  void plt_key(const char* t, unsigned, unsigned) override { same(t); }
  bool txt_mouse(const char* t, unsigned, int, int) override { return same(t); }
  bool plt_mouse(const char* t, unsigned, int, int, unsigned) override { return same(t); }
  void set_focus(char, const char* t) override { same(t); }
  void size_frame(int, int) override {}
  void size_txt(const char* t, int, int) override { same(t); }
  void size_plt(const char* t, int, int) override { same(t); }

 private:
  bool same(const char* t) {
    if (finding.empty() && title != t) finding = "a window event names another title: " + title;
    return true;
  }
};

// What a parsed line must be: fields without blanks at their ends and nothing of the comment.
std::string chk_playLine(const std::string& line) {
  PlayLine l;
  const int r = parse_playLine(line.c_str(), &l);
  if (r != PLAY_OK) return "";
  if (l.title.empty()) return "a line parsed without a title: " + line;
  for (const std::string* f : {&l.word, &l.title, &l.args})
    if (f->find("//") != std::string::npos) return "a field keeps the comment: " + line;
  if (l.title.front() == ' ' || l.title.back() == ' ')
    return "a title keeps its blanks: {" + l.title + "}";
  return "";
}

}  // namespace

std::string fuzz_runIni(const uint8_t* data, size_t size) {
  const std::string name = std::string(get_prgDir()) + INI_NAME;
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(name, std::ios::binary);
    out << text;
  }
  // Start, close, start: the second start must find what the close wrote.
  set_unlikely();
  IniSett first;
  txtDoc* d = new_txtDoc(name.c_str(), nullptr, 0, FT_INI);
  if (!d) return "the settings file could not be read";
  rea_iniFil(d, &first, 1);
  const settSnap written = snap();
  const FrmRect rect{3, 4, 500, 400};
  wri_iniFil(d, &rect, first);
  del_txtDoc(d);  // saved

  set_unlikely();
  IniSett back;
  if (!read_ini(name.c_str(), &back)) return "the settings written could not be read again";
  std::string finding;
  if (!(snap() == written))
    finding = "a setting written at close reads back otherwise at the next start: " +
              differ(written, snap());
  else if (back.recent != first.recent)
    finding = "the recent list written at close reads back otherwise";
  else if (!back.hasRect || !(back.rect == rect))
    finding = "the window rectangle written at close reads back otherwise";
  fs::remove(name);
  return finding;
}

std::string fuzz_runPlay(const uint8_t* data, size_t size) {
  const std::string name = std::string(get_prgDir()) + PLAYBACK_NAME;
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(name, std::ios::binary);
    out << text;
  }
  // Each line alone, then the file as Tool > Play reads it.
  size_t b = 0;
  while (b < text.size()) {
    size_t e = text.find('\n', b);
    if (e == std::string::npos) e = text.size();
    const std::string line = text.substr(b, std::min<size_t>(e - b, PLAY_LINE_LEN - 1));
    const std::string f = chk_playLine(line);
    if (!f.empty()) return f;
    nullPlay t;
    PlayLine l;
    if (parse_playLine(line.c_str(), &l) == PLAY_OK) {
      t.title = l.title;
      std::string why;
      play_line(t, l, 1, &why);
      if (!t.finding.empty()) return t.finding;
    }
    b = e + 1;
  }
  // Titles differ from line to line here: only the reading is checked.
  nullPlay t;
  std::string finding;
  const int n = play_file(t, name.c_str());
  if (n < 0)
    finding = "the playback file could not be opened";
  else if (get_playback())
    finding = "the playback flag stays set after the file's end";
  set_playback(0);
  fs::remove(name);
  return finding;
}
