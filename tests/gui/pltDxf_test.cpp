// The plot window's DXF export: lines of the shown members, blocks and inserts with
// thickness on, the backup of an earlier drawing, and the refusals (no file, a running paint).
// With $ULK_DXF_OUT set the drawings are left there for the independent reader's check.
#include <QMdiSubWindow>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "foundation/desk/frmCmd.h"
#include "model/Model.h"
#include "plot/pltWin.h"
#include "tests/gui/deskTest.h"
#include "tests/plot/plotModel.h"

namespace {

// The drawing as group pairs, and what lies between SECTION/name and ENDSEC.
struct DxfText {
  std::vector<std::pair<int, std::string>> g;
  explicit DxfText(const std::string& text) {
    std::istringstream in(text);
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value)) {
      if (!value.empty() && value.back() == '\r') value.pop_back();
      g.emplace_back(std::atoi(code.c_str()), value);
    }
  }
  // Values of code `code` on entities of type `type` within section `sec`; type "" any.
  std::vector<std::string> names(const char* sec, const char* type, int code) const {
    std::vector<std::string> out;
    bool in = false;
    std::string cur;
    for (size_t k = 0; k < g.size(); ++k) {
      const auto& [c, v] = g[k];
      if (c == 0 && v == "SECTION" && k + 1 < g.size()) in = g[k + 1].second == sec;
      if (!in) continue;
      if (c == 0) cur = v;
      if (c == code && cur == type) out.push_back(v);
    }
    return out;
  }
  int count(const char* sec, const char* type) const {
    return static_cast<int>(names(sec, type, 0).size());
  }
};

struct DxfDesk : Desk {
  Model* m = nullptr;
  void settle() {
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
  }
  pltWin* open(const std::string& file, const std::string& text = SQUARE_I) {
    writeFile(file, text);
    if (!frm->open_file(file.c_str())) return nullptr;
    pressOkWhenOffered();
    frm->command(CM_RUNSCAN);
    settle();
    pltWin* w = nullptr;
    for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList())
      if (auto* p = dynamic_cast<pltWin*>(sw->widget())) {
        w = p;
        frm->get_mdiArea()->setActiveSubWindow(sw);
      }
    if (w) m = w->get_model();
    return w;
  }
  // Leaves the drawing for the reader check, with what it should hold.
  static void keep(const std::string& file, const std::string& name, const std::string& expect) {
    const char* out = std::getenv("ULK_DXF_OUT");
    if (!out || !*out) return;
    fs::create_directories(out);
    fs::copy_file(file, fs::path(out) / name, fs::copy_options::overwrite_existing);
    std::ofstream(fs::path(out) / (name + ".expect")) << expect;
  }
};

// Thickness off: every shown member a LINE between its joints in the model's coordinates, an
// empty block section; the second export keeps the first as the backup.
TEST_F(DxfDesk, linesOfTheShownMembersAndABackup) {
  pltWin* w = open(path("sq.i"));
  ASSERT_NE(w, nullptr);
  pltView& v = w->view();
  v._SMDD._flg[MEM_THICKNESS] = 0;
  frm->command(CM_VIEWTODXF);
  const std::string file = path("sq.dxf");
  ASSERT_TRUE(fs::exists(file));
  DxfText d(readFile(file));
  EXPECT_EQ(d.count("ENTITIES", "LINE"), 3);
  EXPECT_EQ(d.count("BLOCKS", "BLOCK"), 0);
  EXPECT_EQ(d.count("ENTITIES", "INSERT"), 0);
  // The lines run between the members' joints, in the view's drawing order.
  std::ostringstream expect;
  expect << "lines 3 5\n";
  std::multiset<std::string> want, got;
  const std::vector<std::string> x1 = d.names("ENTITIES", "LINE", 10),
                                 z1 = d.names("ENTITIES", "LINE", 30),
                                 x2 = d.names("ENTITIES", "LINE", 11),
                                 z2 = d.names("ENTITIES", "LINE", 31);
  const int nJoi = m->get_joiLst()->get_n();
  for (int k = 1; k <= v._depIdx.nelm(); ++k) {
    const int mem = *v._depIdx.at(k) - nJoi;
    if (mem < 1) continue;
    point a, b;
    m->get_memJoiCoo(mem, a, b);
    char row[160];
    std::snprintf(row, sizeof row, "%g %g %g %g %g %g", static_cast<double>(a.x),
                  static_cast<double>(a.y), static_cast<double>(a.z), static_cast<double>(b.x),
                  static_cast<double>(b.y), static_cast<double>(b.z));
    expect << row << "\n";
    std::snprintf(row, sizeof row, "%g %g %g %g", static_cast<double>(a.x),
                  static_cast<double>(a.z), static_cast<double>(b.x), static_cast<double>(b.z));
    want.insert(row);
  }
  for (size_t k = 0; k < x1.size(); ++k) {
    char row[160];
    std::snprintf(row, sizeof row, "%g %g %g %g", std::atof(x1[k].c_str()),
                  std::atof(z1[k].c_str()), std::atof(x2[k].c_str()), std::atof(z2[k].c_str()));
    got.insert(row);
  }
  EXPECT_EQ(got, want);
  keep(file, "plot_lines.dxf", expect.str());
  // A hidden member is not drawn.
  *v._memBySec.at(m->get_iMem("DC")) = 0;
  EXPECT_EQ(w->to_dxf(), 0);
  EXPECT_EQ(DxfText(readFile(file)).count("ENTITIES", "LINE"), 2);
  EXPECT_TRUE(fs::exists(path("sq.~dxf")));
  EXPECT_EQ(DxfText(readFile(path("sq.~dxf"))).count("ENTITIES", "LINE"), 3);
}

// Thickness on: a block per drawn solid and an insert of each, the count said is theirs.
TEST_F(DxfDesk, blocksAndInsertsAgreeWithTheCountSaid) {
  pltWin* w = open(path("bl.i"));
  ASSERT_NE(w, nullptr);
  w->view()._SMDD._flg[MEM_THICKNESS] = 1;
  Msg.clear();
  const int n = w->to_dxf();
  // The square's three pipes each have a solid.
  ASSERT_EQ(n, 3);
  DxfText d(readFile(path("bl.dxf")));
  std::vector<std::string> blocks = d.names("BLOCKS", "BLOCK", 2),
                           inserts = d.names("ENTITIES", "INSERT", 2);
  EXPECT_EQ(static_cast<int>(blocks.size()), n);
  EXPECT_EQ(std::multiset<std::string>(blocks.begin(), blocks.end()),
            std::multiset<std::string>(inserts.begin(), inserts.end()));
  EXPECT_EQ(d.count("ENTITIES", "LINE"), 0);
  char said[PATH_LEN + 64];
  std::snprintf(said, sizeof said, "%d blocks written to {%s}", n, path("bl.dxf").c_str());
  EXPECT_NE(logText().find(said), std::string::npos) << logText();
  std::string expect;
  for (const std::string& b : inserts) expect += "insert " + b + "\n";
  keep(path("bl.dxf"), "plot_blocks.dxf", expect);
}

// Members that draw no solid (a tetrahedron, a taper; everything with the original shape off)
// get no block: they go as lines, as the screen draws them, and the message says how many.
TEST_F(DxfDesk, membersWithoutASolidGoAsLines) {
  struct Case {
    const char* file;
    std::string deck;
    int elementType;  // a member of this section type must be in the model
    bool original;
    int lines;  // LINE entities of the members without a solid; -1: all as with thickness off
  };
  const std::string taper = taperOf(readFile(fs::path(ULK_FORMATS_DATA) / "portal.sac"));
  // A tetrahedron's solid is drawn on the screen only: its six edges go.
  const Case cases[] = {{"tet.dat", tetraDeck(true), SEC_TETRA, true, 6},
                        {"tap.sac", taper, SEC_TAPER, true, 1},
                        {"off.sac", taper, SEC_TAPER, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    pltWin* w = open(path(c.file), c.deck);
    ASSERT_NE(w, nullptr);
    bool has = false;
    for (int i = 1; i <= m->get_memLst()->get_n(); ++i)
      has |= (m->get_memSecPtr(i)->_type & c.elementType) != 0;
    ASSERT_TRUE(has) << logText();
    pltView& v = w->view();
    v._SLDD._undeformed = c.original;
    const std::string file = fs::path(path(c.file)).replace_extension(".dxf").string();
    int allLines = 0;  // every member as lines, thickness off
    if (c.lines < 0) {
      v._SMDD._flg[MEM_THICKNESS] = 0;
      w->to_dxf();
      allLines = DxfText(readFile(file)).count("ENTITIES", "LINE");
      ASSERT_GT(allLines, 0);
    }
    v._SMDD._flg[MEM_THICKNESS] = 1;
    Msg.clear();
    const int n = w->to_dxf();
    DxfText d(readFile(file));
    const std::vector<std::string> blocks = d.names("BLOCKS", "BLOCK", 2),
                                   inserts = d.names("ENTITIES", "INSERT", 2);
    EXPECT_EQ(std::multiset<std::string>(blocks.begin(), blocks.end()),
              std::multiset<std::string>(inserts.begin(), inserts.end()));
    EXPECT_EQ(static_cast<int>(blocks.size()), n);
    // Every member but the one without a solid has its block, unless nothing is shown.
    const int nMem = m->get_memLst()->get_n();
    const int bare = c.original ? 1 : nMem;
    EXPECT_EQ(n, nMem - bare);
    EXPECT_EQ(d.count("ENTITIES", "LINE"), c.lines < 0 ? allLines : c.lines);
    char said[PATH_LEN + 96];
    std::snprintf(said, sizeof said, "%d blocks written to {%s}, %d member(s) as lines", n,
                  file.c_str(), bare);
    EXPECT_NE(logText().find(said), std::string::npos) << logText();
    std::string expect;
    for (const std::string& b : inserts) expect += "insert " + b + "\n";
    keep(file, std::string("plot_noSolid_") + c.file + ".dxf", expect);
    w->parentWidget()->close();
    settle();
  }
}

// A file that cannot be opened claims no blocks; a long input name is no overflow; an export
// asked for while a paint runs is refused.
TEST_F(DxfDesk, refusalsAndLongNames) {
  fs::create_directories(dir.path / "gone");
  pltWin* w = open((dir.path / "gone" / "g.i").string());
  ASSERT_NE(w, nullptr);
  w->view()._SMDD._flg[MEM_THICKNESS] = 1;
  fs::remove_all(dir.path / "gone");
  Msg.clear();
  EXPECT_EQ(w->to_dxf(), -1);
  EXPECT_NE(logText().find("Failed to open {"), std::string::npos) << logText();
  EXPECT_EQ(logText().find("blocks written"), std::string::npos) << logText();
  w->parentWidget()->close();
  settle();

  // 258 characters of input name: its drawing's name is 260, written whole.
  std::string deep = dir.path.string() + "/";
  const size_t want = 258 - std::string("/l.i").size();
  while (deep.size() + 100 < want) deep += std::string(99, 'd') + "/";
  deep += std::string(want - deep.size(), 'e');
  fs::create_directories(deep);
  const std::string inp = deep + "/l.i";
  ASSERT_EQ(inp.size(), 258u);
  pltWin* lw = open(inp);
  ASSERT_NE(lw, nullptr);
  EXPECT_GE(lw->to_dxf(), 0);
  EXPECT_TRUE(fs::exists(deep + "/l.dxf"));
  lw->parentWidget()->close();
  settle();

  // An export asked for by a handler that runs inside another view's paint.
  pltWin* pw = open(path("p.i"));
  ASSERT_NE(pw, nullptr);
  pltView other(m->get_inpDoc(), m);
  other.set_size(200, 150);
  static pltWin* target = nullptr;
  static int result = 1;
  target = pw;
  result = 1;
  struct exporting : drwRecorder {
    void line(int x, int y) override {
      if (target) result = target->to_dxf();
      target = nullptr;
      drwRecorder::line(x, y);
    }
  } ops;
  other.set_canvas(pltCanvas(&ops));
  Msg.clear();
  EXPECT_EQ(other.Paint(), PAINT_DONE);
  EXPECT_EQ(result, -1);
  EXPECT_NE(logText().find("DXF export refused while the view is being drawn"), std::string::npos);
  EXPECT_FALSE(fs::exists(path("p.dxf")));
}

}  // namespace
