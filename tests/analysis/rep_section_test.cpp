// List Sections, Materials and Grups against texts worked out by hand: section rows of every
// listed shape with their type blocks, the mass take-off with cones and plates, the member
// selection, the unit systems, and the listing of the standard section library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/frameModel.h"
#include "rep_test.h"

namespace fs = std::filesystem;

namespace {

using rep::Line;

// Properties in the order Ax, Ay, Az, Ix, Iy, Iz, Sx, Sy, Sz (m2, m4, m3).
using Props = std::array<long double, 9>;

class RepSection : public FrameModel {
 protected:
  void TearDown() override {
    if (m->get_outDoc()) m->get_outDoc()->set_modified(0);
    Msg.set_fileNme(nullptr);
    FrameModel::TearDown();
  }

  secProStruct& sec(const char* name, int type, const char* word, const Props& p,
                    long double ey = 0, long double ez = 0) {
    secProStruct s;
    s.reset(FT_ULK);
    mystrcpy(s._name, name, NAME_LEN);
    mystrcpy(s._sType, word, NAME_LEN);
    s._type = type;
    static const int idx[9] = {PP_AX, PP_AY, PP_AZ, PP_IX, PP_IY, PP_IZ, PP_SX, PP_SY, PP_SZ};
    for (int k = 0; k < 9; ++k) s._priPar[idx[k]] = p[k];
    s._priPar[PP_EY] = ey;
    s._priPar[PP_EZ] = ez;
    // Records keep the input order; the name index is apart from it.
    int pos = 0;
    m->_secProLst.find(name, &pos);
    m->_secProLst.add(s, pos);
    return *m->_secProLst.get_rec(m->_secProLst.get_n());
  }
  void wfl(const char* name, long double bf, long double tf, long double d, long double tw,
           long double r, long double ey, long double ez, const Props& p, long double bf2 = 0) {
    secWfl& w = sec(name, SEC_WFLANGE, "wflange", p, ey, ez)._wflBlk;
    w._bf = bf, w._tf = tf, w._d = d, w._tw = tw, w._r = r;
    w._bf2 = bf2 ? bf2 : bf;
    w._tf2 = tf;
  }
  void pipe(const char* name, long double od, long double wt, const Props& p) {
    sec(name, SEC_PIPE, "pipe", p)._pipBlk.set(od, wt);
  }
  void plate(const char* name, const char* a, const char* b, const char* c, const char* d,
             const char* secNme) {
    memberStruct& r = m->_memRec;
    r.reset(1);
    mystrcpy(r._name, name, NAME_LEN);
    const char* j[4] = {a, b, c, d};
    for (int k = 0; k < 4; ++k) mystrcpy(r._sJoi[k], j[k], NAME_LEN);
    r._nJoi = 4;
    mystrcpy(r._sSecPro, secNme, NAME_LEN);
    mystrcpy(r._sMat, "S235", NAME_LEN);
    ASSERT_EQ(m->add_newMem(), 1);
  }

  // P1, A = 0.01 m2, with two members of 10 m: 1570 kg of steel.
  void pipeModel() {
    joint("1", 0, 0, 0);
    joint("2", 10, 0, 0);
    joint("3", 20, 0, 0);
    pipe("P1", 0.4L, 0.008L, {0.01L, 0.0048L, 0.0048L, 4e-4L, 2e-4L, 2e-4L, 2e-3L, 1e-3L, 1e-3L});
    member("PA", "1", "2", "P1");
    member("PB", "2", "3", "P1");
  }

  // Every listed shape in an order that makes three wflange blocks, a cone between two pipes,
  // a plate with a member, a tetra and a type the list does not know.
  void allShapes() {
    pipeModel();
    joint("4", 0, 10, 0);
    joint("5", 10, 10, 0);
    joint("6", 0, 0, 5);
    m->_secProLst.fre();
    wfl("W1", 0.3L, 0.019L, 0.3L, 0.011L, 0.027L, 0.15L, 0.15L,
        {0.015L, 0.0114L, 0.0033L, 1.85e-6L, 2.52e-4L, 8.56e-5L, 6.2e-5L, 1.68e-3L, 5.71e-4L});
    wfl("W2", 0.25L, 0.02L, 0.4L, 0.01L, 0.02L, 0.125L, 0.2L,
        {0.018L, 0.01L, 0.004L, 2e-6L, 5e-4L, 5e-5L, 8e-5L, 2.5e-3L, 4e-4L}, 0.3L);
    pipe("P1", 0.4L, 0.008L, {0.01L, 0.0048L, 0.0048L, 4e-4L, 2e-4L, 2e-4L, 2e-3L, 1e-3L, 1e-3L});
    secProStruct& cn = sec("CN", SEC_CONE | SEC_PIPE, "cone", {0.01L, 0, 0, 0, 0, 0, 0, 0, 0});
    mystrcpy(cn._sSecA, "P1", NAME_LEN);
    mystrcpy(cn._sSecB, "P2", NAME_LEN);
    pipe("P2", 0.3L, 0.01L,
         {0.009L, 0.0045L, 0.0045L, 1.6e-4L, 8e-5L, 8e-5L, 1.1e-3L, 5.5e-4L, 5.5e-4L});
    wfl("W3", 0.2L, 0.015L, 0.2L, 0.009L, 0.018L, 0.1L, 0.1L,
        {0.0078L, 0.006L, 0.0018L, 6e-7L, 5.7e-5L, 2e-5L, 3e-6L, 5.7e-4L, 2e-4L});
    secAng& a = sec("A1", SEC_ANGLE, "angle",
                    {0.0019L, 0.001L, 0.001L, 6.3e-8L, 2.8e-6L, 7.3e-7L, 6.3e-7L, 3.9e-5L, 1.5e-5L},
                    0.0282L, 0.0282L)
                    ._angBlk;
    a = {0.1L, 0.1L, 0.01L, PI / 4};
    sec("PR", SEC_PRISMATIC, "prismatic",
        {0.002L, 0.001L, 0.001L, 1e-6L, 2e-6L, 5e-7L, 1e-5L, 4e-5L, 1e-5L}, 0.05L, 0.1L);
    sec("PL", SEC_PLATE, "plate", {0, 0, 0, 0, 0, 0, 0, 0, 0})._plaThk = 0.012L;
    sec("TT", SEC_TETRA, "tetra", {0, 0, 0, 0, 0, 0, 0, 0, 0});
    sec("BR", SEC_BAR, "bar", {0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The pipe members were made before the list was rebuilt.
    m->_memLst.fre();
    member("PA", "1", "2", "P1");
    member("PB", "2", "3", "P1");
    member("CM", "1", "4", "CN");
    member("WM", "1", "6", "W1");
    plate("PLM", "1", "2", "5", "4", "PL");
  }

  template <class F>
  std::vector<Line> run(F report) {
    return rep::report(m->get_outDoc(), report);
  }
};

TEST_F(RepSection, ListSectionsOfEveryShapeWithTheirMassTakeOff) {
  allShapes();
  // A model in mm: the report lists cm and gives the model its own unit back.
  m->set_lenUnit(1000.0L);
  int nErr = Msg.get_nErr();
  EXPECT_TRUE(rep::matchesExactly("secPro", run([&] { m->lis_secPro(nullptr); })));
  // The bar section is the one error; the plate member adds no length and no error.
  EXPECT_EQ(Msg.get_nErr(), nErr + 1);
  EXPECT_EQ(w.newBugs(), 0);
  EXPECT_TRUE(logHas("Unknown secProAsn type: {bar}"));
  EXPECT_TRUE(logHas("list for TETRA not implemented"));
  EXPECT_EQ(m->_fLen, 1000.0L);
  // The take-off stays with the sections; unselected, the used sections stay marked.
  const secProStruct* cn = m->_secProLst.get_rec(m->_secProLst.find("CN"));
  EXPECT_NEAR(static_cast<double>(cn->_totMass), 785.0, 1e-9);
  EXPECT_EQ(m->_secProLst.nSelected, 4);  // P1, CN, W1, PL
}

TEST_F(RepSection, MemberSelectionListsItsSectionsAndTheirMass) {
  allShapes();
  m->_memLst.set_selected(m->_memLst.find("PA"), 1);
  m->_memLst.set_selected(m->_memLst.find("CM"), 1);
  EXPECT_TRUE(rep::matchesExactly("secPro_sel", run([&] { m->lis_secPro(""); })));
  EXPECT_EQ(m->_secProLst.nSelected, 0);
}

TEST_F(RepSection, UnitSystemsChooseLengthAndMassUnits) {
  pipeModel();
  struct Case {
    int unitSys;
    const char* file;
  } cases[] = {{8, "secPro_imperial"}, {1, "secPro_sacs"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    m->_unitSys = c.unitSys;
    EXPECT_TRUE(rep::matchesExactly(c.file, run([&] { m->lis_secPro(nullptr); })));
    EXPECT_EQ(m->_fLen, 1.0L);
  }
}

TEST_F(RepSection, MaterialsAndGroups) {
  materialStruct mat = *m->_matLst.get_rec(1);
  mystrcpy(mat._name, "M2", NAME_LEN);
  mat._E = 2e11L;
  mat._G = 7.7e10L;
  mat._Fy = 355e6L;
  mat._density = 7800.0L;
  int pos = 0;
  m->_matLst.find("M2", &pos);
  m->_matLst.add(mat, pos);
  for (int k = 1; k <= 6; ++k) {
    groupStruct g;
    std::snprintf(g._name, NAME_LEN, "G%d", k);
    // The sixth keeps the values of a group never given any.
    if (k < 6) {
      mystrcpy(g._sSecPro, "P1", NAME_LEN);
      mystrcpy(g._sMat, "S235", NAME_LEN);
      g._nSegm = k;
      g._grpType = 1;
      g._sgmLen = 0.5L * k;
    }
    m->_grpLst.find(g._name, &pos);
    m->_grpLst.add(g, pos);
  }
  EXPECT_TRUE(rep::matchesExactly("mat", run([&] { m->lis_mat(); })));
  EXPECT_TRUE(rep::matchesExactly("grp", run([&] { m->lis_grp(); })));
}

// The library listing: properties computed from the library's dimensions, no take-off, no
// total, written to its file; the model keeps its length unit and its section work record.
TEST_F(RepSection, LibraryListingGoesToItsFile) {
  fre_stdSec();
  secProStruct s;
  s.reset(FT_ULK);
  mystrcpy(s._name, "HE300", NAME_LEN);
  mystrcpy(s._sType, "wflange", NAME_LEN);
  s._type = SEC_WFLANGE;
  s._wflBlk._d = 0.3L, s._wflBlk._bf = 0.3L, s._wflBlk._tf = 0.02L, s._wflBlk._tw = 0.01L;
  s._wflBlk._r = 0.02L;
  int pos = 0;
  stdSec.find(s._name, &pos);
  stdSec.add(s, pos);
  mystrcpy(m->_secProRec._name, "WORK", NAME_LEN);
  const fs::path file = dir / "sec_val.txt";
  Model::lis_stdSec(m, file.c_str());
  fre_stdSec();

  std::ifstream in(file);
  ASSERT_TRUE(in);
  std::vector<std::string> lines;
  // Saved documents end their lines the way the program's home system does.
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  // The closing empty line is the end of the file.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "List Sections");
  EXPECT_EQ(lines[2], "units: cm");
  // Every column keeps a blank from the next.
  EXPECT_EQ(lines[4],
            "wflange         : bf[cm] tf[cm]  d[cm] tw[cm]  R[cm] ey[cm] ez[cm],  Ax cm2  Ay cm2  "
            "Az cm2,   Ix cm4  Iy cm4  Iz cm4,  Sx cm3  Sy cm3  Sz cm3");
  // A = 2 bf tf + (d - 2 tf) tw = 146 cm2; Ay = 2/3 of the flanges = 80 cm2.
  ASSERT_GE(lines[6].size(), 84u);
  EXPECT_EQ(lines[6].substr(0, 52), "           HE300:     30    2.0     30    1.0      2");
  EXPECT_EQ(lines[6].substr(66, 17), ",   146.0    80.0");
  EXPECT_EQ(m->_fLen, 1.0L);
  EXPECT_STREQ(m->_secProRec._name, "WORK");
}

}  // namespace
