// Tests of the DXF writer: the group format, colours, tables, blocks and their inserts, view
// blocks, text along a line and the headless wire frame. The DxfFiles cases leave their files
// (and what they should hold) in $ULK_DXF_OUT for the check with an independent DXF reader.
#include "formats/dxf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../support/commaLocale.h"
#include "../support/logWatch.h"
#include "../support/tmpEnv.h"
#include "formats/dxfCodes.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/strFun.h"
#include "model/Model.h"

namespace fs = std::filesystem;

namespace {

using Group = std::pair<int, std::string>;

// The groups of a DXF text; every code line must be three characters, right-justified.
std::vector<Group> groups(const std::string& text) {
  std::vector<Group> out;
  std::istringstream in(text);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    EXPECT_EQ(code.size(), 3u) << "code line {" << code << "}";
    out.emplace_back(std::atoi(code.c_str()), value);
  }
  return out;
}

// The entities of a type: each as its groups up to the next 0 group.
std::vector<std::vector<Group>> entities(const std::vector<Group>& g, const std::string& type) {
  std::vector<std::vector<Group>> out;
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i].first != DXF_G_TYPE || g[i].second != type) continue;
    std::vector<Group> e;
    for (size_t k = i + 1; k < g.size() && g[k].first != DXF_G_TYPE; ++k) e.push_back(g[k]);
    out.push_back(e);
  }
  return out;
}

std::string value(const std::vector<Group>& e, int code) {
  for (const Group& g : e)
    if (g.first == code) return g.second;
  return "<none>";
}
long double num(const std::vector<Group>& e, int code) {
  return std::strtold(value(e, code).c_str(), nullptr);
}

// The values of the last n groups.
std::vector<std::string> tailOf(const std::vector<Group>& g, size_t n) {
  std::vector<std::string> out;
  for (size_t i = g.size() > n ? g.size() - n : 0; i < g.size(); ++i) out.push_back(g[i].second);
  return out;
}

// The end of a drawing with empty BLOCKS and ENTITIES sections.
std::vector<std::string> emptyFrame() {
  return {"ENDSEC", "SECTION", "BLOCKS", "ENDSEC", "SECTION", "ENTITIES", "ENDSEC", "EOF"};
}

// A model in a fresh folder, built through the record assembly.
struct DxfModel {
  TmpDir dir{"ulk_dxf"};
  std::unique_ptr<Model> mod;
  explicit DxfModel(const char* file = "frame.i") {
    std::string name = (dir.path / file).string();
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back(0);
    mod = std::make_unique<Model>(buf.data(), nullptr, 0, FT_ULK);
    set_curModel(mod.get());
    mod->add_defMat();
  }
  ~DxfModel() { set_curModel(nullptr); }
  void joint(const char* n, long double x, long double y, long double z) {
    mod->_joiRec.set(n, x, y, z);
    ASSERT_EQ(mod->add_newJoi(), 1) << n;
  }
  void member(const char* n, const char* a, const char* b) {
    memberStruct& r = mod->_memRec;
    r.reset(1);
    mystrcpy(r._name, n, NAME_LEN);
    mystrcpy(r._sJoi[0], a, NAME_LEN);
    mystrcpy(r._sJoi[1], b, NAME_LEN);
    ASSERT_EQ(mod->add_newMem(), 1) << n;
  }
  // A portal frame of three members and a brace out of its plane.
  void portal() {
    joint("1", 0, 0, 0);
    joint("2", 0, 0, 4.5L);
    joint("3", 6.25L, 0, 4.5L);
    joint("4", 6.25L, 0, 0);
    joint("5", 6.25L, 3.125L, 0);
    member("C1", "1", "2");
    member("B1", "2", "3");
    member("C2", "4", "3");
    member("BR", "3", "5");
  }
  std::string path(const char* file) const { return (dir.path / file).string(); }
};

// A writer on a file of its own, read back as text after it is closed.
struct Writer {
  TmpDir dir{"ulk_dxfw"};
  std::string file = (dir.path / "w.dxf").string();
  std::unique_ptr<dxf> d;
  explicit Writer(Model* m = nullptr) : d(std::make_unique<dxf>(m, file.c_str())) {}
  std::string text() {
    d->dxf_close();
    return read_file(file);
  }
};

// Ring points of a prism: n around the start (x = 0), then the same n at the end (x = len).
std::vector<point> prismPts(int n, long double len, long double r, long double y0 = 0) {
  std::vector<point> p;
  for (int e = 0; e < 2; ++e)
    for (int i = 0; i < n; ++i) {
      long double a = 2 * PI * i / n;
      p.emplace_back(e * len, y0 + r * std::cos(a), r * std::sin(a));
    }
  return p;
}

TEST(Dxf, GroupsAreCodeInThreeColumnsThenValueInSinglePrecision) {
  Watch w;
  Writer wr;
  struct Case {
    long double v;
    const char* text;
  } reals[] = {
      {5e-7L, "0.000000"},          {-5e-7L, "0.000000"},           {0.1L, "0.100000"},
      {1234.56789L, "1234.567871"}, {123456.789L, "123456.789062"}, {-2.5L, "-2.500000"},
  };
  for (const Case& c : reals) EXPECT_TRUE(wr.d->dxf_real(DXF_G_X, c.v));
  EXPECT_TRUE(wr.d->dxf_int(DXF_G_LAYER, 0));
  EXPECT_TRUE(wr.d->dxf_str(DXF_G_TEXT, "two\nlines"));
  long nLin = wr.d->get_nLin();
  std::string t = wr.text();
  EXPECT_EQ(nLin, 16);
  std::vector<Group> g = groups(t);
  ASSERT_EQ(g.size(), 8u);
  for (size_t i = 0; i < std::size(reals); ++i) EXPECT_EQ(g[i].second, reals[i].text) << i;
  // A layer group 0 reads " 8" then "0", each line ending in one newline.
  EXPECT_NE(t.find("\n  8\n0\n"), std::string::npos);
  EXPECT_EQ(g[7].second, "two lines");  // a newline in a value would shift every later group
  EXPECT_TRUE(Watch::logged("... written [16] lines"));
}

TEST(Dxf, ColoursMapWindowColoursAndOutOfRangeBecomeZero) {
  struct Case {
    uint32_t rgb;  // red in the low byte
    int colour;
  } cases[] = {{0x0000FF, 225}, {0xFFFFFF, 256}, {0xC0E0E0, 256}, {0x000000, 1},
               {0x00FF00, 29},  {0xFF0000, 4},   {0x808080, 147}};
  for (const Case& c : cases) EXPECT_EQ(dxf::dxf_rgb2color(c.rgb), c.colour) << std::hex << c.rgb;

  Watch w;
  Writer wr;
  int ok = 255;
  EXPECT_EQ(wr.d->dxf_color(&ok), 1);
  EXPECT_EQ(ok, 255);
  for (int bad : {256, -1}) {
    int c = bad;
    EXPECT_EQ(wr.d->dxf_color(&c), 0);
    EXPECT_EQ(c, 0);
    char want[96];
    std::snprintf(want, sizeof want, "color [%d] out of range [0..255]: set to default (bylayer)",
                  bad);
    EXPECT_TRUE(Watch::logged(want));
  }
}

TEST(Dxf, HeaderListsTheLineTypeLayersAndStyleTheDrawingUses) {
  Watch w;
  Writer wr;
  ASSERT_TRUE(wr.d->dxf_header());
  ASSERT_TRUE(wr.d->dxf_endBlocks());
  ASSERT_TRUE(wr.d->dxf_entities());
  EXPECT_EQ(wr.d->dxf_insBlocks(), 0);  // a solid view that shows no member
  EXPECT_TRUE(Watch::logged(("0 blocks written to {" + wr.file + "}").c_str()));
  ASSERT_TRUE(wr.d->dxf_eof());
  std::vector<Group> g = groups(wr.text());
  ASSERT_GE(g.size(), 4u);
  EXPECT_EQ(g[0], Group(0, "SECTION"));
  EXPECT_EQ(g[1], Group(2, "TABLES"));
  EXPECT_EQ(g[g.size() - 1], Group(0, "EOF"));
  for (const Group& x : g) EXPECT_NE(x.second, "HEADER");

  auto lt = entities(g, "LTYPE");
  ASSERT_EQ(lt.size(), 1u);
  EXPECT_EQ(value(lt[0], DXF_G_NAME), "CONTINUOUS");
  EXPECT_EQ(value(lt[0], DXF_G_ALIGN), "65");

  // The table count matches its entries, and every layer has a visible colour.
  auto tables = entities(g, "TABLE");
  ASSERT_EQ(tables.size(), 4u);
  EXPECT_EQ(value(tables[1], DXF_G_NAME), "LAYER");
  EXPECT_EQ(value(tables[1], DXF_G_FLAGS), "4");
  auto layers = entities(g, "LAYER");
  ASSERT_EQ(layers.size(), 4u);
  for (int l = 0; l < 4; ++l) {
    EXPECT_EQ(value(layers[l], DXF_G_NAME), std::to_string(l));
    EXPECT_EQ(value(layers[l], DXF_G_COLOR), "7");
    EXPECT_EQ(value(layers[l], DXF_G_LTYPE), "CONTINUOUS");
  }
  auto st = entities(g, "STYLE");
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(value(st[0], DXF_G_DESCR), "iso3098");

  // Then BLOCKS and ENTITIES, both empty.
  EXPECT_EQ(tailOf(g, 8), emptyFrame());
}

TEST(Dxf, UnknownTableLineTypeAndFontAreReportedAndReplaced) {
  Watch w;
  Writer wr;
  EXPECT_FALSE(wr.d->dxf_table("BLOCKS", 1));
  EXPECT_TRUE(Watch::logged("unknown table name {BLOCKS} calling dxf_table"));
  EXPECT_TRUE(wr.d->dxf_ltype("Wavy", 0, "w", DXF_LTYPE_ALIGN, 0, 0));
  EXPECT_TRUE(Watch::logged("unknown line type {W} calling dxf_ltype(): bylayer choosen"));
  EXPECT_TRUE(wr.d->dxf_style("S", 0, 0, 1, 0, 0, 1, "Arial", ""));
  EXPECT_TRUE(Watch::logged("unknown font {Arial} calling dxf_style(): 'monotext' selected"));
  EXPECT_TRUE(wr.d->dxf_style("T", 0, 0, 1, 0, 0, 1, "SIMPLEX", ""));  // compared lower-cased
  std::vector<Group> g = groups(wr.text());
  EXPECT_EQ(value(entities(g, "LTYPE")[0], DXF_G_NAME), "BYLAYER");
  auto st = entities(g, "STYLE");
  ASSERT_EQ(st.size(), 2u);
  EXPECT_EQ(value(st[0], DXF_G_DESCR), "monotext");
  EXPECT_EQ(value(st[1], DXF_G_DESCR), "SIMPLEX");
  EXPECT_TRUE(entities(g, "TABLE").empty());
}

// The prism's lines as (from, to) point indexes, read back by their coordinates.
std::vector<std::pair<int, int>> prismLines(const std::vector<std::vector<Group>>& lines,
                                            const std::vector<point>& pts) {
  auto index = [&](const std::vector<Group>& e, int code) {
    for (size_t k = 0; k < pts.size(); ++k)
      if (std::fabs(num(e, code) - pts[k].x) < 1e-5L &&
          std::fabs(num(e, code + 10) - pts[k].y) < 1e-5L &&
          std::fabs(num(e, code + 20) - pts[k].z) < 1e-5L)
        return static_cast<int>(k);
    return -1;
  };
  std::vector<std::pair<int, int>> out;
  for (const auto& e : lines) out.emplace_back(index(e, DXF_G_X), index(e, DXF_G_X2));
  return out;
}

TEST(Dxf, PrismDrawsThreeLinesPerRingPointInsideItsBlock) {
  Watch w;
  Writer wr;
  std::vector<point> p = prismPts(3, 2.0L, 0.5L);
  ASSERT_TRUE(wr.d->dxf_header());
  ASSERT_TRUE(wr.d->dxf_solid("M1", 0x0000FF, p.data(), 6));
  std::vector<Group> g = groups(wr.text());
  auto blocks = entities(g, "BLOCK");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(value(blocks[0], DXF_G_NAME), "M1");
  EXPECT_EQ(value(blocks[0], DXF_G_COLOR), "225");
  auto lines = entities(g, "LINE");
  ASSERT_EQ(lines.size(), 9u);
  for (const auto& e : lines) EXPECT_EQ(value(e, DXF_G_COLOR), "225");
  std::vector<std::pair<int, int>> want = {{0, 1}, {0, 3}, {3, 4}, {1, 2}, {1, 4},
                                           {4, 5}, {2, 0}, {2, 5}, {5, 3}};
  EXPECT_EQ(prismLines(lines, p), want);
  EXPECT_EQ(entities(g, "ENDBLK").size(), 1u);
  EXPECT_EQ(entities(g, "3DLINE").size(), 0u);
}

// The solid view's drawers, as the plot writes them: a prism, a box of two prisms (drawn
// twice, as a second repaint does), a white member and a tetrahedron without block.
void write_blocks(dxf& d) {
  std::vector<point> tube = prismPts(8, 3.0L, 0.2L);
  std::vector<point> web = prismPts(4, 2.0L, 0.1L, 1.0L), flange = prismPts(4, 2.0L, 0.3L, 1.5L);
  ASSERT_TRUE(d.dxf_header());
  for (int paint = 0; paint < 2; ++paint) {
    ASSERT_TRUE(d.dxf_solid("P1", 0x00A000, tube.data(), 16));
    ASSERT_TRUE(d.dxf_solid2("BOX#2", 0x0000FF, web.data(), 8, flange.data(), 8));
  }
  ASSERT_TRUE(d.dxf_endBlocks());
  ASSERT_TRUE(d.dxf_entities());
  EXPECT_EQ(d.dxf_insBlocks(), 2);
  ASSERT_TRUE(d.dxf_insert(DXF_LAY_LINES, 0, "TET3", 0, 0, 0));  // left out: no such block
  ASSERT_TRUE(d.dxf_eof());
}

TEST(Dxf, RepaintedBlocksAreWrittenOnceAndOnlyWrittenBlocksInserted) {
  Watch w;
  Writer wr;
  write_blocks(*wr.d);
  EXPECT_TRUE(Watch::logged("2 blocks written to {"));
  std::vector<Group> g = groups(wr.text());
  auto blocks = entities(g, "BLOCK");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(value(blocks[0], DXF_G_NAME), "P1");
  EXPECT_EQ(value(blocks[1], DXF_G_NAME), "BOX#2");
  EXPECT_EQ(entities(g, "LINE").size(), 3u * 8 + 3u * (4 + 4));
  EXPECT_EQ(entities(g, "ENDBLK").size(), 2u);
  auto ins = entities(g, "INSERT");
  ASSERT_EQ(ins.size(), 2u);
  EXPECT_EQ(value(ins[0], DXF_G_NAME), "P1");
  EXPECT_EQ(value(ins[1], DXF_G_NAME), "BOX#2");
  EXPECT_EQ(w.newBugs(), 0);
}

TEST(Dxf, BlockNamesAreValidAndUniqueWithoutRegardToCase) {
  Watch w;
  Writer wr;
  std::vector<point> p = prismPts(3, 1.0L, 0.1L);
  ASSERT_TRUE(wr.d->dxf_header());
  for (const char* n : {"m1", "M1", "A/B:1", "A_B_1"})
    ASSERT_TRUE(wr.d->dxf_solid(n, 0, p.data(), 6)) << n;
  ASSERT_TRUE(wr.d->dxf_endBlocks());
  ASSERT_TRUE(wr.d->dxf_entities());
  EXPECT_EQ(wr.d->dxf_insBlocks(), 4);
  ASSERT_TRUE(wr.d->dxf_eof());
  std::vector<Group> g = groups(wr.text());
  std::vector<std::string> names, inserted;
  for (const auto& b : entities(g, "BLOCK")) names.push_back(value(b, DXF_G_NAME));
  for (const auto& b : entities(g, "INSERT")) inserted.push_back(value(b, DXF_G_NAME));
  std::vector<std::string> want = {"m1", "M1_2", "A_B_1", "A_B_1_2"};
  EXPECT_EQ(names, want);
  EXPECT_EQ(inserted, want);
}

TEST(Dxf, EntitiesOutsideBlocksAndEntitiesAreLeftOutAndCounted) {
  Watch w;
  Writer wr;
  std::vector<point> p = prismPts(3, 1.0L, 0.1L);
  ASSERT_TRUE(wr.d->dxf_header());
  EXPECT_FALSE(wr.d->dxf_3dline(0, 4, 0, 0, 0, 1, 1, 1));  // in BLOCKS, in no block
  ASSERT_TRUE(wr.d->dxf_endBlocks());
  ASSERT_TRUE(wr.d->dxf_entities());
  EXPECT_FALSE(wr.d->dxf_solid("LATE", 0, p.data(), 6));  // a block inside ENTITIES
  EXPECT_TRUE(Watch::logged("block {LATE} outside the BLOCKS section left out"));
  ASSERT_TRUE(wr.d->dxf_eof());
  std::vector<Group> g = groups(wr.text());
  EXPECT_TRUE(logHas("1 entities outside a block and outside the ENTITIES section left out"));
  EXPECT_TRUE(entities(g, "LINE").empty());
  EXPECT_TRUE(entities(g, "BLOCK").empty());
  EXPECT_TRUE(entities(g, "ENDBLK").empty());
}

TEST(Dxf, TextAlongALineNeverReadsUpsideDown) {
  Watch w;
  struct Case {
    point a, b;
    const char* text;
    int align;
    long double rot, x, y;  // expected rotation and insertion point
    const char* written;
    long double along = 0, across = 0;  // offsets
  } cases[] = {
      // Rightwards: as given. Centred: half the text's length (a text height per character)
      // before the midpoint.
      {{0, 0, 0}, {4, 0, 0}, "AB", DXF_ALIGN_MID, 0, 2 - 0.5L, 0, "AB"},
      {{0, 0, 0}, {4, 0, 0}, "AB", DXF_ALIGN_START, 0, 0, 0, "AB"},
      {{0, 0, 0}, {4, 0, 0}, "AB", DXF_ALIGN_END, 0, 4 - 2 * 0.5L, 0, "AB"},
      {{0, 0, 0}, {4, 0, 0}, "AB", DXF_ALIGN_BELOW, 0, 1.5L, -0.25L, "AB"},
      // Leftwards: turned round, so the start alignment ends the text at the given start.
      {{4, 0, 0}, {0, 0, 0}, "AB", DXF_ALIGN_START, 0, 4 - 1, 0, "AB"},
      {{4, 0, 0}, {0, 0, 0}, "AB>", DXF_ALIGN_END, 0, 0, 0, "< AB"},
      {{0, 0, 0}, {4, 0, 0}, "AB>", DXF_ALIGN_END, 0, 4 - 2, 0, "AB >"},
      {{0, 0, 0}, {4, 0, 0}, "<AB", DXF_ALIGN_START, 0, 0, 0, "< AB"},
      // Upwards stays; downwards turns to read upwards.
      {{0, 0, 0}, {0, 4, 0}, "AB", DXF_ALIGN_START, 90, 0, 0, "AB"},
      {{0, 4, 0}, {0, 0, 0}, "AB", DXF_ALIGN_START, 90, 0, 3, "AB"},
      // Just past 105 degrees the text turns (to -74.48) and ends at the given start, the
      // end of a text a height long; just below it stays.
      {{0, 0, 0}, {-1, 3.6L, 0}, "A", DXF_ALIGN_START, -74.47589L, -0.133822L, 0.481759L, "A"},
      {{0, 0, 0}, {-1, 3.8L, 0}, "A", DXF_ALIGN_START, 104.74356L, 0, 0, "A"},
      // Offsets move along the text and across it towards its top, turned or not.
      {{0, 0, 0}, {4, 0, 0}, "AB", DXF_ALIGN_START, 0, 0.25L, 0.1L, "AB", 0.25L, 0.1L},
      {{4, 0, 0}, {0, 0, 0}, "AB", DXF_ALIGN_END, 0, 0.25L, 0.1L, "AB", 0.25L, 0.1L},
  };
  Writer wr;
  ASSERT_TRUE(wr.d->dxf_header());
  ASSERT_TRUE(wr.d->dxf_endBlocks());
  ASSERT_TRUE(wr.d->dxf_entities());
  for (const Case& c : cases)
    ASSERT_TRUE(wr.d->dxf_textAlong(DXF_LAY_NAMES, DXF_COL_GREEN, c.a, c.b, 0.5L, c.along, c.across,
                                    c.text, c.align));
  auto texts = entities(groups(wr.text()), "TEXT");
  ASSERT_EQ(texts.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const auto& t = texts[i];
    EXPECT_EQ(value(t, DXF_G_TEXT), c.written) << i;
    long double rot = num(t, DXF_G_ANGLE);
    EXPECT_NEAR(static_cast<double>(rot), static_cast<double>(c.rot), 1e-4) << i;
    EXPECT_NEAR(static_cast<double>(num(t, DXF_G_X)), static_cast<double>(c.x), 1e-5) << i;
    EXPECT_NEAR(static_cast<double>(num(t, DXF_G_X + 10)), static_cast<double>(c.y), 1e-5) << i;
  }
}

TEST(Dxf, ViewBlockDrawsTheMembersNearItsPlaneUnderAUniqueName) {
  Watch w;
  DxfModel m;
  m.portal();
  Writer wr(m.mod.get());
  wr.d->set_textHeight(0.25L);
  ASSERT_TRUE(wr.d->dxf_header());
  // The plane y = 0 seen along -y: the portal; the brace leaves it, so mode 'N' drops it.
  wr.d->set_planeMode('N');
  ASSERT_TRUE(wr.d->dxf_view3Joi(1, 2, 3));
  wr.d->set_planeMode('Y');
  wr.d->set_view("Portal", "");
  ASSERT_TRUE(wr.d->dxf_view(point(0, 1, 0), point(0, 0, 0)));
  EXPECT_FALSE(wr.d->dxf_view(point(0, 0, 0), point(0, 0, 0)));
  EXPECT_TRUE(Watch::logged("view skipped, because direction is zero"));
  ASSERT_TRUE(wr.d->dxf_endBlocks());
  ASSERT_TRUE(wr.d->dxf_entities());
  EXPECT_FALSE(wr.d->dxf_view(point(0, 1, 0), point(0, 0, 0)));  // never inside ENTITIES
  EXPECT_EQ(wr.d->dxf_insBlocks(), 0);                           // views are no member blocks
  ASSERT_TRUE(wr.d->dxf_eof());
  std::vector<Group> g = groups(wr.text());

  auto blocks = entities(g, "BLOCK");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(value(blocks[0], DXF_G_NAME), "VIEW1");
  EXPECT_EQ(value(blocks[1], DXF_G_NAME), "VIEW2");
  // Three portal members in the first view, four in the second.
  EXPECT_EQ(entities(g, "LINE").size(), 3u + 4u);
  auto texts = entities(g, "TEXT");
  std::vector<std::string> words;
  for (const auto& t : texts) words.push_back(value(t, DXF_G_TEXT));
  int marks = 0;
  for (const auto& s : words) marks += s == "o";
  EXPECT_EQ(marks, 4 + 5);  // every joint once per view
  // C1 and its two joints (name and mark), B1 and joint 3, C2 and joint 4, then the title.
  EXPECT_EQ(words[11], "VIEW1");
  EXPECT_EQ(words.back(), "Portal");
  // The first view's normal (p2 - p1) x (p3 - p2) is +y: seen from there x runs leftwards.
  auto lines = entities(g, "LINE");
  EXPECT_NEAR(static_cast<double>(num(lines[1], DXF_G_X)), 0.0, 1e-6);
  EXPECT_NEAR(static_cast<double>(num(lines[1], DXF_G_X2)), -6.25, 1e-6);
  EXPECT_NEAR(static_cast<double>(num(lines[1], DXF_G_X + 10)), 4.5, 1e-6);
  // The title is centred under the drawing, two text heights below it.
  const auto& title = texts[11];
  EXPECT_NEAR(static_cast<double>(num(title, DXF_G_X)), (-6.25 - 5 * 0.25) / 2, 1e-5);
  EXPECT_NEAR(static_cast<double>(num(title, DXF_G_X + 10)), -0.5, 1e-6);
  EXPECT_TRUE(logHas("end block"));
}

// Where the DxfFiles cases write: $ULK_DXF_OUT for the reader check, else a folder of theirs.
struct OutDir {
  std::unique_ptr<TmpDir> own;
  fs::path path;
  OutDir() {
    const char* env = std::getenv("ULK_DXF_OUT");
    if (env && *env) {
      path = env;
      fs::create_directories(path);
    } else {
      own = std::make_unique<TmpDir>("ulk_dxfout");
      path = own->path;
    }
  }
};

// What the reader check expects of a file, one line each: "lines <n> <size>" then n lines of
// two end points; "block <name> <ring points>"; "insert <name>".
void expect_file(const fs::path& dir, const std::string& name, const std::string& lines) {
  std::ofstream(dir / (name + ".expect")) << lines;
}

TEST(DxfFiles, WireFrameHasOneLinePerMemberAndBacksUpTheOldDrawing) {
  Watch w;
  OutDir out;
  DxfModel m;
  m.portal();
  std::string dxfName = m.path("frame.dxf");
  std::ofstream(dxfName) << "old drawing\n";
  ASSERT_EQ(export_dxfWire(m.mod.get(), nullptr, 0), 1);
  EXPECT_EQ(read_file(m.path("frame.~dxf")), "old drawing\n");
  EXPECT_TRUE(logHas("4 member lines written to {" + dxfName + "}"));

  std::vector<Group> g = groups(read_file(dxfName));
  auto lines = entities(g, "LINE");
  ASSERT_EQ(lines.size(), 4u);
  // C2 runs from joint 4 to joint 3.
  EXPECT_EQ(value(lines[2], DXF_G_X), "6.250000");
  EXPECT_EQ(value(lines[2], DXF_G_X + 20), "0.000000");
  EXPECT_EQ(value(lines[2], DXF_G_X2 + 20), "4.500000");
  EXPECT_TRUE(entities(g, "BLOCK").empty());

  fs::copy_file(dxfName, out.path / "frame.dxf", fs::copy_options::overwrite_existing);
  char exp[512];
  snprintfC(exp, sizeof exp,
            "lines 4 %.6Lg\n0 0 0 0 0 4.5\n0 0 4.5 6.25 0 4.5\n6.25 0 0 6.25 0 4.5\n"
            "6.25 0 4.5 6.25 3.125 0\n",
            m.mod->get_modSize());
  expect_file(out.path, "frame.dxf", exp);
}

TEST(DxfFiles, ListedMembersOnlyAndAnEmptyListGivesAnEmptyDrawing) {
  Watch w;
  OutDir out;
  DxfModel m;
  m.portal();
  const int two[] = {2, 4};
  ASSERT_EQ(export_dxfWire(m.mod.get(), two, 2), 1);
  auto lines = entities(groups(read_file(m.path("frame.dxf"))), "LINE");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(value(lines[1], DXF_G_X2 + 10), "3.125000");

  ASSERT_EQ(export_dxfWire(m.mod.get(), two, 0), 1);
  std::vector<Group> g = groups(read_file(m.path("frame.dxf")));
  EXPECT_TRUE(entities(g, "LINE").empty());
  EXPECT_EQ(tailOf(g, 8), emptyFrame());
  fs::copy_file(m.path("frame.dxf"), out.path / "empty.dxf", fs::copy_options::overwrite_existing);
  expect_file(out.path, "empty.dxf", "lines 0 0\n");
}

TEST(DxfFiles, BlockFileOfTwoMembersWithTheirInsertsAndAView) {
  Watch w;
  OutDir out;
  DxfModel m;
  m.portal();
  std::string name = (out.path / "blocks.dxf").string();
  {
    dxf d(m.mod.get(), name.c_str());
    std::vector<point> tube = prismPts(8, 3.0L, 0.2L);
    std::vector<point> web = prismPts(4, 2.0L, 0.1L, 1.0L);
    std::vector<point> flange = prismPts(4, 2.0L, 0.3L, 1.5L);
    ASSERT_TRUE(d.dxf_header());
    d.set_view("Portal y=0", "");
    ASSERT_TRUE(d.dxf_view3Joi(1, 2, 3));
    for (int paint = 0; paint < 2; ++paint) {
      ASSERT_TRUE(d.dxf_solid("P1", 0x00A000, tube.data(), 16));
      ASSERT_TRUE(d.dxf_solid2("BOX#2", 0xFFFFFF, web.data(), 8, flange.data(), 8));
    }
    ASSERT_TRUE(d.dxf_endBlocks());
    ASSERT_TRUE(d.dxf_entities());
    EXPECT_EQ(d.dxf_insBlocks(), 2);
    ASSERT_TRUE(d.dxf_insert(DXF_LAY_LINES, 0, "TET3", 0, 0, 0));
    ASSERT_TRUE(d.dxf_eof());
    ASSERT_EQ(d.dxf_close(), 1);
  }
  std::vector<Group> g = groups(read_file(name));
  EXPECT_EQ(entities(g, "BLOCK").size(), 3u);
  EXPECT_EQ(entities(g, "INSERT").size(), 2u);
  expect_file(out.path, "blocks.dxf",
              "block P1 8\nblock BOX#2 8\ninsert P1\ninsert BOX#2\nview VIEW1\n");
}

TEST(DxfFiles, WriterDeletedInMidExportStillLeavesADrawingThatLoads) {
  Watch w;
  OutDir out;
  std::string name = (out.path / "cut.dxf").string();
  std::vector<point> tube = prismPts(8, 3.0L, 0.2L);
  {
    dxf d(nullptr, name.c_str());
    ASSERT_TRUE(d.dxf_header());
    ASSERT_TRUE(d.dxf_solid("P1", 0x00A000, tube.data(), 16));
    // The next drawer opens its block and the writer goes: a new export has begun.
    ASSERT_TRUE(d.dxf_block(DXF_LAY_LINES, 0, 0, 1, "P2", DXF_FLAG_NONE, 0, 0, 0));
    ASSERT_TRUE(d.dxf_3dlinePnt(DXF_LAY_LINES, 1, tube[0], tube[8]));
  }
  EXPECT_TRUE(logHas("drawing {" + name + "} closed before its end: its sections are ended"));
  std::vector<Group> g = groups(read_file(name));
  EXPECT_EQ(entities(g, "ENDBLK").size(), 2u);
  EXPECT_EQ(tailOf(g, 6),
            (std::vector<std::string>{"ENDBLK", "ENDSEC", "SECTION", "ENTITIES", "ENDSEC", "EOF"}));
  expect_file(out.path, "cut.dxf", "block P1 8\nblock P2 1\n");
}

TEST(Dxf, DrawingIsNamedAfterTheInputUpToItsExtension) {
  const char* cases[][2] = {{"/m/frame.i", "/m/frame.dxf"},
                            {"/m/frame.inp.i", "/m/frame.inp.dxf"},
                            {"/m.v1/frame", "/m.v1/frame.dxf"},
                            {"frame", "frame.dxf"}};
  for (const auto& c : cases) EXPECT_EQ(dxf_fileName(c[0]), c[1]) << c[0];
}

TEST(Dxf, RealsKeepTheirPointUnderACommaLocale) {
  Watch w;
  CommaLocale loc;
  ASSERT_NE(loc.name(), nullptr) << "no locale with ',' as decimal point; the package 'locales' "
                                    "provides the sources localedef needs";
  DxfModel m;
  m.portal();
  ASSERT_EQ(export_dxfWire(m.mod.get(), nullptr, 0), 1);
  std::string t = read_file(m.path("frame.dxf"));
  EXPECT_NE(t.find("\n6.250000\n"), std::string::npos);
  EXPECT_EQ(t.find(','), std::string::npos);
}

TEST(Dxf, UnopenableFileIsReportedAndWritesNothing) {
  Watch w;
  TmpDir dir("ulk_dxfno");
  std::string name = (dir.path / "no" / "such.dxf").string();
  {
    dxf d(nullptr, name.c_str());
    EXPECT_FALSE(d.is_open());
    EXPECT_TRUE(logHas("Failed to open {" + name + "}"));
    EXPECT_FALSE(d.dxf_header());
    EXPECT_EQ(d.dxf_close(), 0);
  }
  EXPECT_FALSE(fs::exists(name));
}

}  // namespace
