// The dome dialog's handlers on edits without widgets: chord and node count while typing,
// the defaults, and what OK accepts, refuses and adds to the model.
#include "app/DomeDlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "../support/asmModel.h"
#include "foundation/fields.h"

namespace {

// Edits as text by id; a write that changes a text fires the handler, as Qt's textChanged.
struct fakeEdits : dlgEdits {
  std::map<int, std::string> txt;
  DomeDlg* dlg = nullptr;
  std::string get_text(int id) const override {
    auto i = txt.find(id);
    return i == txt.end() ? std::string() : i->second;
  }
  void set_text(int id, const std::string& t) override {
    if (txt[id] == t) return;
    txt[id] = t;
    if (id == IDC_DOME_RADIUS) dlg->EvRadiusChange();
    if (id == IDC_DOME_ORDER) dlg->EvOrderChange();
    if (id == IDC_DOME_BASE) dlg->EvBaseChange();
  }
};

class DomeDlgTest : public AsmModel {
 protected:
  fakeEdits ed;
  std::optional<DomeDlg> made;
  DomeDlg* dlg = nullptr;

  void SetUp() override {
    AsmModel::SetUp();
    dlg = ed.dlg = &made.emplace(&m->_dome, &ed);
    m->_dome = domeBlk{7, 7, 7, 7, 7, 7};  // a previous dome's values are not offered again
    dlg->SetupWindow();
  }
  void type(int id, const char* t) { ed.set_text(id, t); }
  const std::string& shown(int id) { return ed.txt[id]; }
};

// With radius 1 the chord is 2 sin(angle / 2), the tetrahedron's edge angle halved per order.
long double chordOf(long double radius, int order) {
  long double angle = 2 * std::asin(std::sqrt(2.0L / 3.0L)) / std::pow(2.0L, order - 1);
  return 2 * radius * std::sin(angle / 2);
}

}  // namespace

TEST_F(DomeDlgTest, SetUpShowsTheDefaults) {
  EXPECT_EQ(shown(IDC_DOME_RADIUS), "1.0");
  EXPECT_EQ(shown(IDC_DOME_CHORD), "1.633");  // the order's handler wrote it last
  EXPECT_EQ(shown(IDC_DOME_ORDER), "1");
  EXPECT_EQ(shown(IDC_DOME_NODES), "4");
  EXPECT_EQ(shown(IDC_DOME_BASE), "-1.0");
  EXPECT_EQ(m->_dome._order, 1);
  EXPECT_EQ(m->_dome._nodes, 4);
  EXPECT_EQ(m->_dome._radius, 1.0L);
  EXPECT_EQ(m->_dome._base, -1.0L);
  EXPECT_NEAR(m->_dome._chord, chordOf(1, 1), 1e-15L);
}

TEST_F(DomeDlgTest, ChordAndNodesFollowRadiusAndOrder) {
  struct Case {
    const char *radius, *order;
    const char *chord, *nodes;
  } cases[] = {
      {"1", "1", "1.633", "4"},  {"1", "2", "0.919", "10"},  {"1", "3", "0.473", "22"},
      {"1", "4", "0.238", "46"}, {"10", "2", "9.194", "4"}, {"2.5", "1", "4.082", "4"},
  };
  for (const Case& c : cases) {
    type(IDC_DOME_RADIUS, c.radius);
    type(IDC_DOME_ORDER, c.order);
    EXPECT_EQ(shown(IDC_DOME_CHORD), c.chord) << c.radius << " " << c.order;
    EXPECT_EQ(shown(IDC_DOME_NODES), c.nodes) << c.radius << " " << c.order;
  }
  // A radius typed after the order scales the chord too.
  type(IDC_DOME_ORDER, "2");
  type(IDC_DOME_RADIUS, "10");
  EXPECT_EQ(shown(IDC_DOME_CHORD), "9.194");
}

// The count shown is the joints the generator then makes, the base level's cut included;
// an order too high to count while typing shows "-".
TEST_F(DomeDlgTest, NodesShownAreTheJointsTheGeneratorMakes) {
  struct Case {
    const char *radius, *order, *base;
  } cases[] = {{"1", "3", "-1"}, {"10", "2", "0"}, {"10", "3", "-5"}, {"2", "4", "0.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.radius) + " " + c.order + " " + c.base);
    TearDown();
    SetUp();
    type(IDC_DOME_RADIUS, c.radius);
    type(IDC_DOME_ORDER, c.order);
    type(IDC_DOME_BASE, c.base);
    const std::string nodes = shown(IDC_DOME_NODES);
    m->_dome._base = std::stold(c.base);
    ASSERT_EQ(m->gen_domeBlk(), 1);
    EXPECT_EQ(nodes, std::to_string(m->_joiLst.get_n()));
    EXPECT_EQ(m->_dome._nodes, m->_joiLst.get_n());
  }
  type(IDC_DOME_ORDER, "9");
  EXPECT_NE(shown(IDC_DOME_NODES), "-");
  type(IDC_DOME_ORDER, "10");
  EXPECT_EQ(shown(IDC_DOME_NODES), "-");
}

TEST_F(DomeDlgTest, InvalidTextsAreReportedAndChangeNothing) {
  int l0 = Msg.get_numLin();
  type(IDC_DOME_ORDER, "");
  type(IDC_DOME_RADIUS, "0");
  EXPECT_EQ(shown(IDC_DOME_CHORD), "1.633");
  EXPECT_EQ(m->_dome._order, 1);
  EXPECT_EQ(m->_dome._radius, 1.0L);
  EXPECT_EQ(countIn(logSince(l0), "Missing int"), 1);
  EXPECT_EQ(countIn(logSince(l0), "invalid real {0}"), 1);
  EXPECT_EQ(dlg->CanClose(), 0);
  EXPECT_EQ(m->_secProLst.get_n(), 0);
}

TEST_F(DomeDlgTest, AnOrderAbove28IsShownAsTheLimit) {
  int l0 = Msg.get_numLin();
  type(IDC_DOME_ORDER, "30");
  EXPECT_EQ(countIn(logSince(l0), "Order limited to 28"), 1);
  EXPECT_EQ(shown(IDC_DOME_ORDER), "30");
  EXPECT_EQ(shown(IDC_DOME_NODES), "-");
  EXPECT_EQ(m->_dome._order, 28);
  // OK takes the order as typed; the generator refuses it.
  EXPECT_EQ(dlg->CanClose(), 1);
  EXPECT_EQ(m->_dome._order, 30);
  EXPECT_EQ(m->gen_domeBlk(), 0);
}

TEST_F(DomeDlgTest, OkChecksBaseAndModelAndAddsASectionOnce) {
  // The defaults are accepted; the model without sections gets a pipe sized from the chord.
  ASSERT_EQ(dlg->CanClose(), 1);
  ASSERT_EQ(m->_secProLst.get_n(), 1);
  const secProStruct* s = m->_secProLst.get_rec(1);
  EXPECT_STREQ(s->_name, "default");
  EXPECT_NEAR(s->_pipBlk._od, chordOf(1, 1) / 10, 1e-12L);
  EXPECT_NEAR(s->_pipBlk._wt, chordOf(1, 1) / 100, 1e-12L);
  // With a section in the model, OK adds none.
  ASSERT_EQ(dlg->CanClose(), 1);
  EXPECT_EQ(m->_secProLst.get_n(), 1);

  type(IDC_DOME_BASE, "1.5");  // above the radius: refused without a message
  int l0 = Msg.get_numLin();
  EXPECT_EQ(dlg->CanClose(), 0);
  EXPECT_EQ(Msg.get_numLin(), l0);
  type(IDC_DOME_BASE, "1.0");
  EXPECT_EQ(dlg->CanClose(), 1);
  type(IDC_DOME_BASE, "-");
  EXPECT_EQ(dlg->CanClose(), 0);
  type(IDC_DOME_BASE, "-0.5");

  set_curModel(nullptr);
  EXPECT_EQ(dlg->CanClose(), 0);
  set_curModel(m);
  EXPECT_EQ(dlg->CanClose(), 1);
}

// A small dome's chord shows as 0.000; OK keeps the computed chord, so the dialog closes and
// the generator joins the joints at their true distance.
TEST_F(DomeDlgTest, OkKeepsTheComputedChordOfASmallDome) {
  type(IDC_DOME_ORDER, "13");
  EXPECT_EQ(shown(IDC_DOME_CHORD), "0.000");
  ASSERT_EQ(dlg->CanClose(), 1);
  const domeBlk& d = m->_dome;
  EXPECT_NEAR(d._chord, 2 * std::sin(d._angle / 2), 1e-12L);
  EXPECT_NEAR(d._chord, chordOf(1, 13), 1e-12L);
  EXPECT_EQ(d._order, 13);
  EXPECT_EQ(d._nodes, -1);  // too many to count while typing
  EXPECT_NEAR(m->_secProLst.get_rec(1)->_pipBlk._od, d._chord / 10, 1e-15L);
}
