// List Loadings against hand-written texts (joint loads, member loads of both kinds and the
// equivalent joint loads worked out from the fixed-end forces of a fixed-fixed beam), and the
// member-load table rules: headings on a change of load type, decimals, selection, bounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/strFun.h"
#include "rep_test.h"

namespace {

using rep::BEAM3;
using rep::Scanned;

std::vector<std::string> runLoa(Scanned& s, int detail) {
  return s.run([&](Model& m) { EXPECT_EQ(m.lis_loa(detail), 1); });
}

memLoaStruct load(int typ, const char* mem, long double x, long double v) {
  memLoaStruct r;
  r.reset();
  mystrcpy(r._name, mem, NAME_LEN);
  r._typ = typ;
  r._x0 = x;
  if (typ == memLoaTyp::CONC) r._conF[2] = v;
  if (typ == memLoaTyp::DIST) r._disFA[2] = r._disFB[2] = v, r._dx = 1.0L;
  return r;
}

}  // namespace

TEST(repLoading, detailAndSummary) {
  Scanned s(BEAM3);
  ASSERT_EQ(s.w.newErrs(), 0);
  EXPECT_TRUE(rep::matches("list_loadings_detail", runLoa(s, 1)));
  EXPECT_TRUE(rep::matches("list_loadings", runLoa(s, 0)));
}

// A heading whenever the load type changes, the row count restarting with it; a load of an
// unknown type is refused and leaves the table as it was.
TEST(repLoading, memberLoadHeadingsFollowTheType) {
  Scanned s(BEAM3);
  txtDoc* doc = s.out();
  const int typs[] = {memLoaTyp::CONC, memLoaTyp::CONC, memLoaTyp::DIST, memLoaTyp::CONC};
  int lastTyp = 0, nRow = 0;
  int from = s.mark();
  for (int t : typs) {
    memLoaStruct r = load(t, "B2", 0.5L, -1000);
    s.m->str_memLoa(doc, lastTyp, &r, nRow);
  }
  auto v = s.since(from);
  std::string shape;
  for (const auto& l : v) {
    bool head = l.find("member") != std::string::npos;
    shape += !head ? 'r' : l.find("dist") != std::string::npos ? 'C' : 'D';
  }
  EXPECT_EQ(shape, "CrrDrCr");
  EXPECT_EQ(lastTyp, memLoaTyp::CONC);
  EXPECT_EQ(nRow, 1);

  int bugs = s.w.newBugs();
  from = s.mark();
  memLoaStruct bad = load(memLoaTyp::DIST + 1, "B2", 0, 0);
  s.m->str_memLoa(doc, lastTyp, &bad, nRow);
  EXPECT_EQ(s.w.newBugs(), bugs + 1);
  EXPECT_TRUE(logHas("Model::str_memLoa(): invalid memLoaTyp"));
  EXPECT_TRUE(s.since(from).empty());
  EXPECT_EQ(lastTyp, memLoaTyp::CONC);
  EXPECT_EQ(nRow, 1);

  // Six rows of one type: an empty line after the fifth.
  lastTyp = 0;
  from = s.mark();
  memLoaStruct r = load(memLoaTyp::DIST, "B1", 0, -2000);
  for (int k = 0; k < 6; ++k) s.m->str_memLoa(doc, lastTyp, &r, nRow);
  shape.clear();
  for (const auto& l : s.since(from)) shape += l == "1|" ? '-' : 'r';
  EXPECT_EQ(shape, "rrrrrr-r");  // heading, five rows, empty line, sixth row
}

// Member-load values follow the model's load decimals; joint-load tables keep three.
TEST(repLoading, decimals) {
  Scanned s(BEAM3);
  s.m->_nDec = 1;
  auto v = runLoa(s, 1);
  auto has = [&](const std::string& line) {
    for (const auto& l : v)
      if (l == line) return true;
    return false;
  };
  EXPECT_TRUE(has("1|       2:         0         0   -10.000            0     2.000         0"));
  EXPECT_TRUE(
      has("1|            B2:     0.500         0         0      -4.0            0         0        "
          " 0"));
  EXPECT_TRUE(has("1|       2:         0     0.625    -9.375            0    -0.875     0.375"));
}

// Under a selection only loads on selected records are listed, each table with the remark.
TEST(repLoading, selection) {
  Scanned s(BEAM3);
  s.m->_memLst.set_selected(2, 1);  // B2
  s.m->_joiLst.set_selected(3, 1);  // 3
  auto v = runLoa(s, 1);
  int sel = 0, b1 = 0, b2 = 0, j2 = 0, j3 = 0;
  for (const auto& l : v) {
    sel += l == "32|selection";
    b1 += l.rfind("1|            B1:", 0) == 0;
    b2 += l.rfind("1|            B2:", 0) == 0;
    j2 += l.rfind("1|       2:", 0) == 0;
    j3 += l.rfind("1|       3:", 0) == 0;
  }
  EXPECT_EQ(sel, 4);  // joiLoa 1, memLoa 2, eqjLoa 2, joiLoa 3
  EXPECT_EQ(b1, 0);
  EXPECT_EQ(b2, 2);
  EXPECT_EQ(j2, 0);
  EXPECT_EQ(j3, 3);  // LC1, the equivalent load of LC2, LC3

  // A load on a joint the model does not know is not listed while a selection is active.
  loadingStruct* l1 = s.m->get_loaPtr(1);
  mystrcpy(l1->_joiLoaLst.get_rec(1)->_name, "77", NAME_LEN);
  int from = s.mark();
  s.m->lis_joiLoas(&l1->_joiLoaLst);
  auto t = s.since(from);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[3].rfind("1|       3:", 0), 0u) << t[3];
}

// A title of 167 characters under a name of 15 outgrows the report line: cut to 191 with a
// warning, nothing beyond.
TEST(repLoading, longTitleIsCut) {
  std::string text = BEAM3;
  text.replace(text.find("LC1: tip loads"), 3, "LOADCASE_NUMBER");
  Scanned s(text);
  ASSERT_EQ(s.w.newErrs(), 0);
  const std::string title(167, 'w');
  std::snprintf(s.m->get_loaPtr(1)->_title, LINE_LEN, "%s", title.c_str());
  Msg.clear();
  auto v = runLoa(s, 0);
  ASSERT_GE(v.size(), 2u);
  EXPECT_EQ(v[1], "4|" + ("loading LOADCASE_NUMBER: " + title).substr(0, 191));
  EXPECT_TRUE(logHas("Truncated line"));
}
