// Tests of the native statement executor: the example models scanned into SI records, the
// statement handlers on their edge cases, and faulty input reported at its file, line and
// column while every other statement is still carried out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/hookSwap.h"
#include "../support/logWatch.h"
#include "../support/tmpEnv.h"
#include "formats/ulkLisHooks.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/paramStack.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/ulkCmd.h"
#include "platform/ScriptedHost.h"

namespace fs = std::filesystem;

namespace {

// The input file "model.i" of the text, with every "@DIR@" standing for its folder.
struct Name {
  // The model takes its input name as a plain character array. A path that does not fit in
  // PATH_LEN is cut by snprintf, not refused, and the model would then be given another name than
  // the file written.
  char buf[PATH_LEN];
  Name(const fs::path& dir, std::string text) {
    // The search starts again at the front of the text after each replacement, so the folder path
    // must not contain the marker itself, or the loop would not end. 5 is the length of "@DIR@".
    for (size_t at; (at = text.find("@DIR@")) != std::string::npos;)
      text.replace(at, 5, dir.string());
    fs::path p = dir / "model.i";
    // Binary mode keeps the line ends as the test gives them on any platform. The stream is a
    // temporary, so the file is flushed and closed at the end of this statement, before the model
    // opens it.
    std::ofstream(p, std::ios::binary) << text;
    std::snprintf(buf, sizeof buf, "%s", p.string().c_str());
  }
};

// A native model on a copy of the text in a fresh folder, scanned the way the scan driver
// does it: reset, syntax marking, then one step per input line.
struct Scan {
  // The order of these members matters: the scope refers to the host, the file is written into the
  // folder, and the model opens that file. They are destroyed in reverse, so the model goes before
  // its folder and its host.
  ScriptedHost sh;
  ScopedHost scope{sh};
  TmpDir dir{"scan_ulk_test"};
  Name file;
  Model m;

  // The model is made current before the reset and the scan, since code reached from there may ask
  // for the current model. The loop ends with the input or once the exit flags reach EXIT_MEMORY.
  // By the time the constructor returns the whole text is scanned, so a test looks at finished
  // records.
  explicit Scan(const std::string& text) : file(dir.path, text), m(file.buf, nullptr, 0, FT_ULK) {
    set_curModel(&m);
    m.reset();
    m.highLight_syntax();
    while (m.get_moreLines() && get_exitFlags() < EXIT_MEMORY) m.scan();
  }
  // This body runs before the members are destroyed, so no pointer to a dead model stays current.
  // The exit flags are global and would stop or colour the next scan. A test that asks for them
  // must therefore do so while its Scan is still alive.
  ~Scan() {
    set_curModel(nullptr);
    clr_exitFlags();
  }

  // The lists count their records from 1 and find gives 0 for an unknown name, which becomes a
  // null pointer here and in the lookups below. Tests rely on that null to check that a refused
  // statement left no record.
  jointStruct* joi(const char* n) {
    int i = m._joiLst.find(n);
    return i ? m._joiLst.get_rec(i) : nullptr;
  }
  memberStruct* mem(const char* n) {
    int i = m._memLst.find(n);
    return i ? m._memLst.get_rec(i) : nullptr;
  }
  secProStruct* sec(const char* n) {
    int i = m._secProLst.find(n);
    return i ? m._secProLst.get_rec(i) : nullptr;
  }
  materialStruct* mat(const char* n) {
    int i = m._matLst.find(n);
    return i ? m._matLst.get_rec(i) : nullptr;
  }
  loadingStruct* loa(const char* n) {
    int i = m._loaLst.find(n);
    return i ? m._loaLst.get_rec(i) : nullptr;
  }
  // An unknown member gives an empty string instead of null, so a string comparison fails with a
  // readable message and does not dereference a missing record.
  const char* secOf(const char* member) {
    memberStruct* p = mem(member);
    return p ? p->_sSecPro : "";
  }
};

// The reports belong to the analysis, which this program does not link: the examples' List
// statements reach these stand-ins, which count them.
int nListed = 0;
void listed(Model*) { ++nListed; }
// The comma expression counts the call and then returns 1, because these hooks return a value
// where the plain ones return nothing.
int listedInt(Model*) { return ++nListed, 1; }
// The table is filled once by a lambda called on the spot, and it has static storage because
// HookSwap is handed its address. Hooks with further parameters get lambdas without captures,
// which convert to plain function pointers.
const UlkLisHooks countingLists = [] {
  UlkLisHooks h;
  h.lis_joi = [](Model*, int) { ++nListed; };
  h.lis_joiDis = listedInt;
  h.lis_mat = listed;
  h.lis_memFor = listedInt;
  h.lis_memStf = listedInt;
  h.lis_memStr = listedInt;
  h.lis_mem_UC = listedInt;
  h.lis_loa = [](Model*, int) { return ++nListed, 1; };
  h.lis_secPro = [](Model*, const char*) { ++nListed; };
  h.lis_supRea = listedInt;
  return h;
}();

// The caller owns the returned Scan and puts it in a unique_ptr. The counter starts at zero for
// each example, so the check below covers this example's List statements and not those of an
// earlier one.
Scan* scanExample(const char* name) {
  fs::path p = (fs::path(ULK_TEST_DATA) / "../../../examples" / name).lexically_normal();
  nListed = 0;
  Scan* s;
  {
    // The Scan constructor carries out the whole input, so the counting hooks have to be in place
    // before it and are needed no longer than this block. Leaving the block ends the swap.
    HookSwap<UlkLisHooks, set_ulkLisHooks, get_ulkLisHooks> counting{&countingLists};
    s = new Scan(read_file(p));
  }
  EXPECT_GE(nListed, 5) << name << ": its List statements write the batch run's report";
  return s;
}

// Sums of the forces of a loading's joint loads (the equivalent ones with eqj).
void sumF(loadingStruct* L, int eqj, long double f[3]) {
  // Clearing the sums here lets callers pass an uninitialised array. An empty list then gives
  // three zeros.
  f[0] = f[1] = f[2] = 0.0L;
  dynList<joiLoaStruct>& l = eqj ? L->_eqjLoaLst : L->_joiLoaLst;
  // Records run from 1 to n, while components run from 0. Only _F[0] to _F[2] are added, the
  // forces in x, y and z; the moments that follow them are left out.
  for (int k = 1; k <= l.get_n(); ++k)
    for (int c = 0; c < 3; ++c) f[c] += l.get_rec(k)->_F[c];
}

joiLoaStruct* joiLoa(loadingStruct* L, const char* joint) {
  int i = L->_joiLoaLst.find(joint);
  return i ? L->_joiLoaLst.get_rec(i) : nullptr;
}

// A member can have several load records in one loading, and this gives just the one that find
// returns. Tests that need a particular one of them walk the list themselves.
memLoaStruct* memLoa(loadingStruct* L, const char* member) {
  int i = L->_memLoaLst.find(member);
  return i ? L->_memLoaLst.get_rec(i) : nullptr;
}

// One report in the log: its location line ("Warning (file 3, 5):") and its kind.
struct Report {
  bool found = false;
  std::string where;
  int kind = 0;
};

// Gives the nth log line that contains the part, counting from 1. With nth = 2 the first match
// lowers the count to 1 and is passed over, the second lowers it to 0 and is taken. Without such a
// match, found stays false, where stays empty and kind stays 0.
Report report(const std::string& part, int nth = 1) {
  Report r;
  for (int i = 0; i < Msg.get_numLin(); ++i) {
    int style = 0;
    const char* l = Msg.get_line(i, &style);
    if (!l || std::string(l).find(part) == std::string::npos) continue;
    if (--nth) continue;
    r.found = true;
    r.kind = style;
    // The location is written as a line of its own just before the message text. A match on the
    // first log line has no line before it, so its location stays empty.
    if (i > 0) r.where = Msg.get_line(i - 1);
    return r;
  }
  return r;
}

std::string logText() {
  std::string s;
  for (int i = 0; i < Msg.get_numLin(); ++i) s += std::string(Msg.get_line(i)) + "\n";
  return s;
}

constexpr long double REL = 1e-12L;

// The tolerance is relative for expected values above 1 and absolute below. For 355e6 it is
// 3.55e-4, for 0.19 it is 1e-12. The second argument is the expected value and sets the scale, so
// the two must not be swapped. Comparing in double is still far finer than 1e-12.
void expectNear(long double a, long double b, const char* what) {
  long double tol = REL * (std::fabs(b) > 1.0L ? std::fabs(b) : 1.0L);
  EXPECT_NEAR(static_cast<double>(a), static_cast<double>(b), static_cast<double>(tol)) << what;
}

}  // namespace

// ------------------------------------------------------------------------------ examples

TEST(scan_ulk, cantileverExample) {
  std::unique_ptr<Scan> s(scanExample("cantilever.i"));
  Model& m = s->m;
  EXPECT_EQ(Msg.get_nErr(), 0) << logText();
  EXPECT_EQ(Msg.get_nWar(), 0) << logText();
  ASSERT_EQ(m._joiLst.get_n(), 3);
  // Fixity is a bit mask. 63 is 1 + 2 + 4 + 8 + 16 + 32, the three displacements and the three
  // rotations held; 7 is the displacements alone, as the word fxyz gives it in other tests.
  EXPECT_EQ(s->joi("1")->_fix, 63);
  EXPECT_EQ(s->joi("3")->_fix, 0);
  expectNear(s->joi("3")->_x, 4.0L, "x of 3");

  materialStruct* S355 = s->mat("S355");
  ASSERT_TRUE(S355);
  expectNear(S355->_Fy, 355e6L, "Fy");
  expectNear(S355->_E, 2.1e11L, "E");
  // G = E / (2 (1 + nu)), so the divisor 2.6 belongs to nu = 0.3 and G comes to about 8.08e10 Pa.
  expectNear(S355->_G, 2.1e11L / 2.6L, "G from E and nu");
  expectNear(S355->_density, 7850.0L, "density");

  secProStruct* he = s->sec("HE200A");
  ASSERT_TRUE(he);
  EXPECT_EQ(he->_type, SEC_WFLANGE);
  expectNear(he->_wflBlk._d, 0.19L, "d in m");
  expectNear(he->_wflBlk._r, 0.018L, "fillet radius");
  EXPECT_GT(he->_priPar[PP_AX], 0.0L);

  ASSERT_EQ(m._memLst.get_n(), 2);
  EXPECT_STREQ(s->secOf("B2"), "HE200A");  // the section carries over to the next member
  EXPECT_STREQ(s->mem("B2")->_sMat, "S355");
  expectNear(m.get_memLen(s->m._memLst.find("B2")), 2.0L, "length");

  ASSERT_EQ(m._loaLst.get_n(), 2);
  loadingStruct* tip = s->loa("TIP");
  EXPECT_STREQ(tip->_title, "point load at the free end");
  joiLoaStruct* jl = joiLoa(tip, "3");
  ASSERT_TRUE(jl);
  expectNear(jl->_F[2], -10000.0L, "Fz in N");
  // Components are stored in the order Fx, Fy, Fz, Mx, My, Mz, which puts My at index 4.
  expectNear(jl->_F[4], 2000.0L, "My in Nm");

  loadingStruct* dw = s->loa("DW");
  EXPECT_EQ(dw->_iLoaCmd, ulkCmd::DEADWEIGHT);
  EXPECT_EQ(dw->_memLoaLst.get_n(), 2);
  long double f[3];
  // The dead weight is checked through its equivalent joint loads. However it is shared out
  // between the joints, their sum must equal area times density times GRAVITY times the 4 m of
  // beam, pointing down.
  sumF(dw, 1, f);
  expectNear(f[2], -he->_priPar[PP_AX] * 7850.0L * GRAVITY * 4.0L, "weight of the beam");
}

TEST(scan_ulk, portalExample) {
  std::unique_ptr<Scan> s(scanExample("portal.i"));
  Model& m = s->m;
  EXPECT_EQ(Msg.get_nErr(), 0) << logText();
  EXPECT_EQ(Msg.get_nWar(), 0) << logText();
  ASSERT_EQ(m._joiLst.get_n(), 4);
  EXPECT_EQ(s->joi("A")->_fix, 63);
  EXPECT_EQ(s->joi("D")->_fix, 63);
  expectNear(s->joi("C")->_x, 8.0L, "x of C");
  expectNear(s->joi("C")->_z, 5.0L, "z of C");

  materialStruct* mat = s->mat("S275");
  expectNear(mat->_G, 81000e6L, "G as given");
  // The reverse of the usual case: with E and G given, nu = E / (2 G) - 1, here 210000 / 162000 -
  // 1, about 0.296.
  expectNear(mat->_nu, 210000.0L / (2.0L * 81000.0L) - 1.0L, "nu from E and G");

  ASSERT_EQ(m._secProLst.get_n(), 2);
  ASSERT_EQ(m._memLst.get_n(), 3);
  EXPECT_STREQ(s->secOf("C2"), "COL");
  EXPECT_STREQ(s->secOf("R1"), "BEAM");
  expectNear(s->mem("R1")->_ang, PI / 2.0L, "member angle in radians");
  expectNear(s->mem("C1")->_ang, 0.0L, "no angle");

  joiLoaStruct* wind = joiLoa(s->loa("WIND"), "B");
  ASSERT_TRUE(wind);
  expectNear(wind->_F[0], 12500.0L, "wind");

  loadingStruct* roof = s->loa("ROOF");
  memLoaStruct* ml = memLoa(roof, "R1");
  ASSERT_TRUE(ml);
  EXPECT_EQ(ml->_typ, 2);
  EXPECT_EQ(ml->_axe, MLA_LOCAL);
  expectNear(ml->_x0, 0.0L, "x");
  expectNear(ml->_dx, 8.0L, "whole length");
  long double f[3];
  sumF(roof, 1, f);
  // The load is given in the member's local axes, yet the equivalent joint loads must add up in
  // global axes: 15000 N/m over 8 m is 120000 N downwards. This also holds the member angle of 90
  // degrees to account, as a wrong turn would move the load into another direction.
  expectNear(f[2], -15000.0L * 8.0L, "roof load in global z");
  expectNear(f[0], 0.0L, "no horizontal part");
}

TEST(scan_ulk, towerExample) {
  std::unique_ptr<Scan> s(scanExample("tower.i"));
  Model& m = s->m;
  EXPECT_EQ(Msg.get_nErr(), 0) << logText();
  EXPECT_EQ(Msg.get_nWar(), 0) << logText();
  ASSERT_EQ(m._joiLst.get_n(), 12);
  ASSERT_EQ(m._memLst.get_n(), 24);
  ASSERT_EQ(m._secProLst.get_n(), 3);
  ASSERT_EQ(m._matLst.get_n(), 1);
  ASSERT_EQ(m._loaLst.get_n(), 2);
  EXPECT_EQ(s->joi("B3")->_fix, 7);
  expectNear(s->joi("M4")->_x, -2.25L, "x of M4");
  expectNear(s->joi("T2")->_z, 12.0L, "z of T2");

  secProStruct* leg = s->sec("LEG");
  expectNear(leg->_pipBlk._od, 0.273L, "od");
  expectNear(leg->_pipBlk._wt, 0.0127L, "wt");

  memberStruct* a = s->mem("LEG1A");
  expectNear(a->_Ky, 0.9L, "Ky as given");
  expectNear(a->_Lun, 6.0L, "unbraced length");
  memberStruct* b = s->mem("LEG1B");
  // The leg's upper part leans by 0.75 m in x and in y over a height of 6 m, so its length is the
  // root of 37.125, about 6.093 m. An effective length of 4.5 m then gives a factor of about
  // 0.739.
  long double lenB = std::sqrt(2.0L * 0.75L * 0.75L + 36.0L);
  expectNear(b->_Ky, 4.5L / lenB, "Ky from Ly");
  expectNear(b->_Kz, 4.5L / lenB, "Kz from Lz");
  EXPECT_STREQ(b->_sSecPro, "LEG");

  memberStruct* d = s->mem("B1_M2");
  ASSERT_TRUE(d) << "diagonals are named after their joints";
  // Releases are a bit mask too: 48 is 16 + 32, the bits of my and mz, so the diagonals pass on no
  // bending moment at either end.
  EXPECT_EQ(d->_relA, 48);
  EXPECT_EQ(d->_relB, 48);
  EXPECT_STREQ(d->_sSecPro, "BRC");
  EXPECT_STREQ(s->secOf("T4_T1"), "HOR");
  EXPECT_EQ(s->mem("T4_T1")->_relA, 0);

  loadingStruct* wind = s->loa("WIND");
  EXPECT_EQ(wind->_joiLoaLst.get_n(), 4);
  EXPECT_EQ(wind->_memLoaLst.get_n(), 4);
  expectNear(joiLoa(wind, "T3")->_F[2], -1200.0L, "Fz of T3");
  memLoaStruct* con = memLoa(wind, "LEG1B");
  ASSERT_TRUE(con);
  EXPECT_EQ(con->_typ, 1);
  expectNear(con->_x0, 1.5L, "x of the point load");
  memLoaStruct* loc = memLoa(wind, "M1_M2");
  ASSERT_TRUE(loc);
  expectNear(loc->_disFA[2], -800.0L, "local fz");
  expectNear(loc->_x0, 0.5L, "x");
  expectNear(loc->_dx, 3.0L, "dx");
  long double f[3];
  sumF(wind, 1, f);
  // The load falls from 1200 to 600 N/m, a mean of 900 N/m, over two legs of about 6.093 m. With
  // the 2000 N point load that makes about 12967 N. Loads given directly on joints are in a list
  // of their own and do not enter this sum.
  expectNear(f[0], (1200.0L + 600.0L) / 2.0L * lenB * 2.0L + 2000.0L, "member loads in x");
  expectNear(f[2], -800.0L * 3.0L, "member loads in z");

  loadingStruct* dead = s->loa("SW");
  EXPECT_EQ(dead->_iLoaCmd, ulkCmd::DEADWEIGHT);
  EXPECT_EQ(dead->_memLoaLst.get_n(), 24);
}

TEST(scan_ulk, imperialExample) {
  std::unique_ptr<Scan> s(scanExample("rack_imperial.i"));
  Model& m = s->m;
  EXPECT_EQ(Msg.get_nErr(), 0) << logText();
  EXPECT_EQ(Msg.get_nWar(), 0) << logText();
  EXPECT_EQ(m._unitSys, 8);
  ASSERT_EQ(m._joiLst.get_n(), 4);
  // Records are kept in SI whatever the input units are, so the 16 ft of the file must be stored
  // as 4.8768 m.
  expectNear(s->joi("3")->_x, 16.0L * FOOT, "x in m");
  expectNear(s->joi("3")->_z, 20.0L * FOOT, "z in m");
  materialStruct* a36 = s->mat("A36");
  expectNear(a36->_Fy, 36.0L * KSI, "Fy in Pa");
  expectNear(a36->_E, 29000.0L * KSI, "E in Pa");
  expectNear(a36->_density, 490.0L * LBMASS / (FOOT * FOOT * FOOT), "density in kg/m3");
  secProStruct* w = s->sec("W10X33");
  expectNear(w->_wflBlk._d, 9.73L * INCH, "d in m");
  expectNear(w->_wflBlk._tf, 0.435L * INCH, "tf in m");
  ASSERT_EQ(m._memLst.get_n(), 3);
  EXPECT_STREQ(s->secOf("COL2"), "W10X33");
  loadingStruct* pipes = s->loa("PIPES");
  expectNear(joiLoa(pipes, "2")->_F[0], 2.5L * 1000.0L * POUND, "Fx in N");
  long double f[3];
  sumF(pipes, 1, f);
  // 0.8 kip/ft over 16 ft is 12.8 kip. The foot cancels out, so the expected value needs only the
  // factor from pounds to newtons. An error in converting either the line load or the length would
  // show up here.
  expectNear(f[2], -0.8L * 1000.0L * POUND * 16.0L, "beam load in N");
}

// ------------------------------------------------------------------------------ statements

TEST(scan_ulk, jointsMaterialsAndSections) {
  Scan s(
      "joints\n"
      "1: 0 0 0; 2: 1 0 0\n"
      "joints 3; 4: 5 5 5\n"
      "joint 7: 1 2 3 fxyz\n"
      "joint 8: 1 2\n"
      "materials S355: Fy= 355e6 e= 2.1e11 nu= 0.25\n"
      "materials S2: e= 2.1e11 g= 8.0e10 nu= 0.2\n"
      "materials S355: Fy= 1e6\n"
      "sections P1: pipe od= 0.5 wt= 0.3\n"
      "sections B1: box d= 0.4 t= 0.3\n"
      "sections W1: wflange d= 0.3 bf= 0.2 tf= 0.02\n"
      "sections W2: wflange d= 0.3 bf= 0.2 tf= 0.02 tw= 0.01 bf2= 0.25\n"
      "sections X1: bar d= 1\n"
      "sections P9: pipe od= 0.3 wt= -1\n"
      "sections P8: pipe od= 0.3\n"
      "sections PR: prismatic ax= 0.01 ix= 1e-5 iy= 2e-5 iz= 3e-5 by= 0.1 hz= 0.2\n");
  EXPECT_TRUE(s.joi("1") && s.joi("2") && s.joi("4"));
  // The semicolon splits the line into two statements. The first has a name but no colon and no
  // coordinates, so its 3 is reported as unused and makes no joint, while joint 4 behind it is
  // still read.
  EXPECT_FALSE(s.joi("3"));
  EXPECT_EQ(logCount("Param {= 3} not used"), 1);
  EXPECT_EQ(s.joi("7")->_fix, 7);
  EXPECT_FALSE(s.joi("8"));
  EXPECT_TRUE(report("Need minimal 3 coordinates").found);

  expectNear(s.mat("S355")->_G, 2.1e11L / 2.5L, "G");
  expectNear(s.mat("S355")->_nu, 0.25L, "nu");
  // Where e, g and nu are all given, g wins over nu: 2.1e11 / (2 * 8.0e10) - 1 is 0.3125, not the
  // 0.2 in the text.
  expectNear(s.mat("S2")->_nu, 2.1e11L / 1.6e11L - 1.0L, "nu from e and g");
  expectNear(s.mat("S355")->_Fy, 355e6L, "first of a duplicate stays");
  EXPECT_TRUE(report("Duplicate material {S355}, ignored").found);

  EXPECT_TRUE(report("WT limited to OD/2").found);
  // A wall cannot be thicker than half the outside diameter: 0.3 is cut to 0.5 / 2 = 0.25. The
  // section is kept with the limited value and the change is reported.
  expectNear(s.sec("P1")->_pipBlk._wt, 0.25L, "wt limited");
  // Only d is given, and half of it, 0.2, is the limit that applies to t = 0.3, so the missing b
  // does not lower it.
  expectNear(s.sec("B1")->_boxBlk._tf, 0.2L, "t limited");
  EXPECT_TRUE(report("t limited to min(b, d)/2").found);
  EXPECT_FALSE(s.sec("W1"));
  EXPECT_EQ(report("Missing one of d, bf, tf, tw").kind, MSG_WARNING);
  expectNear(s.sec("W2")->_wflBlk._bf2, 0.25L, "bf2");
  expectNear(s.sec("W2")->_wflBlk._tf2, 0.02L, "tf2 defaults to tf");
  EXPECT_EQ(report("Unknown section type 2{bar}").kind, MSG_ERROR);
  // P9 gives a negative wt and P8 gives none. Both sections are refused, but with different
  // messages, and the count of 1 below shows that a bad value is not reported as a missing one as
  // well.
  EXPECT_TRUE(report("Value [-1.000000] for {wt} must be > 0").found);
  EXPECT_EQ(logCount("Missing required parameter {wt}"), 1) << "only where wt is not given";
  EXPECT_FALSE(s.sec("P9") || s.sec("P8"));
  secProStruct* pr = s.sec("PR");
  ASSERT_TRUE(pr);
  // With by = 0.1 and hz = 0.2 and no shear area given, Ay becomes 0.2 * 0.1 = 0.02. The distance
  // to the edge defaults to half the width, 0.05.
  expectNear(pr->_priPar[PP_AY], 0.02L, "Ay = hz by");
  expectNear(pr->_priPar[PP_EY], 0.05L, "ey = by/2");
  EXPECT_TRUE(report("using ez= hz/ 2").found);
}

TEST(scan_ulk, membersTakeSectionsAndNames) {
  Scan s(
      "joints\n1: 0 0 0\n2: 4 0 0\n3: 8 0 0\n"
      "sections P1: pipe od= 0.3 wt= 0.01\n"
      "sections P2: pipe od= 0.2 wt= 0.01\n"
      "members 1 2\n"
      "members: 1 2\n"
      "members M1: 1 2 sec= P1 sta= mz end= fxmy Ly= 8\n"
      "members M2: 2 3\n"
      "members M3: 1 3 ang= 30 Lun= 2 Kz= 0.7\n"
      "members M4: 1 1\n"
      "members: 3 2 1\n");
  EXPECT_TRUE(report("Need minimal 2 joints").found);
  // The member was given no name, so it gets one made of its joints, and _autoNme marks that it
  // was not chosen by the user.
  memberStruct* auto12 = s.mem("1_2");
  ASSERT_TRUE(auto12);
  EXPECT_EQ(auto12->_autoNme, 1);
  EXPECT_STREQ(auto12->_sSecPro, "P2") << "the last sections statement";
  memberStruct* m1 = s.mem("M1");
  EXPECT_STREQ(m1->_sSecPro, "P1");
  // The start releases mz alone, which is 32. The end releases fx and my, 1 + 16 = 17.
  EXPECT_EQ(m1->_relA, 32);
  EXPECT_EQ(m1->_relB, 17);
  // Ly is a length and is stored as a factor of the member length: 8 over the 4 m from joint 1 to
  // joint 2 gives 2.
  expectNear(m1->_Ky, 2.0L, "Ky from Ly");
  // A sec= parameter also sets the section for the members after it. M2 names none and takes P1
  // from M1, not P2 from the last sections statement.
  EXPECT_STREQ(s.mem("M2")->_sSecPro, "P1");
  EXPECT_EQ(s.mem("M2")->_relA, 0) << "releases do not carry over";
  expectNear(s.mem("M2")->_Ky, 1.0L, "Ky does not carry over");
  memberStruct* m3 = s.mem("M3");
  expectNear(m3->_ang, PI / 6.0L, "angle");
  expectNear(m3->_Lun, 2.0L, "Lun");
  expectNear(m3->_Kz, 0.7L, "Kz");
  // Both ends are the same joint, so the member would have no length and is refused.
  EXPECT_FALSE(s.mem("M4"));
  memberStruct* plate = s.mem("3_2_1");
  ASSERT_TRUE(plate);
  EXPECT_EQ(plate->_nJoi, 3);
}

TEST(scan_ulk, loadsAndTheirLimits) {
  Scan s(
      "joints\n1: 0 0 0\n2: 4 0 0\n3: 6 0 0\nmembers\n5: 1 2\n6: 2 3\n"
      "joint load 3: Fx= 1\n"
      "dead weight\n"
      "3: Fy= 1\n"
      "loadings L1: first\n"
      "joint load 3: Fx= 1 Fx= 2\n"
      "joint load 3: F= 1\n"
      "member load 5: fy= -2\n"
      "member load 5 6: fz= -1 x= 3 dx= 2\n"
      "member load 6: fx= 1 fx2= 0 axes= sideways\n"
      "member load 5: Fz= -3 x= 5\n"
      "loadings DW: weight\n"
      "dead weight\n"
      "3: Fy= 1\n");
  EXPECT_EQ(report("Missing Loading command before Joint Load").kind, MSG_ERROR);
  // The first dead weight comes before any loading and is refused. Its data line "3: Fy= 1" still
  // belongs to that command and is refused for the same reason, which makes two.
  EXPECT_EQ(logCount("Missing Loading command before Dead Weight"), 2) << "its data line too";
  EXPECT_EQ(logCount("Missing command"), 1) << "a dead weight that ran ends its own block";
  EXPECT_EQ(report("Missing command").where.find("Warning ("), 0u);
  EXPECT_EQ(s.loa("DW")->_memLoaLst.get_n(), 2);

  loadingStruct* L = s.loa("L1");
  ASSERT_TRUE(L);
  // Fx is given twice in one statement, 1 and 2, and the second value is added to the first
  // instead of replacing it.
  expectNear(joiLoa(L, "3")->_F[0], 3.0L, "components add up");
  EXPECT_TRUE(report("Could not convert to joint load.").found);
  EXPECT_TRUE(report("Failed to convert joint load").found);
  EXPECT_TRUE(report("Param {F= 1} not used").found);

  // The load over the whole of member 5, merged with later loads of the same kind.
  int n5 = 0, n6 = 0;
  for (int k = 1; k <= L->_memLoaLst.get_n(); ++k) {
    memLoaStruct* ml = L->_memLoaLst.get_rec(k);
    if (!std::strcmp(ml->_name, "5")) ++n5;
    if (!std::strcmp(ml->_name, "6")) {
      ++n6;
      // x= 3 on a member of length 2: both limits, and member 5 kept its own x and dx.
      if (ml->_disFA[2] != 0.0L) {
        // The load starts at x = 3, beyond the end of member 6 at 2. The start is moved to the
        // end, and no length is left for dx.
        expectNear(ml->_x0, 2.0L, "x limited to L");
        expectNear(ml->_dx, 0.0L, "dx limited");
      }
    }
  }
  // These are lower bounds, since loads of one kind may be merged into a single record and the
  // exact count is not what is tested.
  EXPECT_GE(n5, 2);
  EXPECT_GE(n6, 2);
  // The flag is needed because the checks stand inside a condition: without it, a list holding no
  // such load would pass the test.
  bool found = false;
  for (int k = 1; k <= L->_memLoaLst.get_n(); ++k) {
    memLoaStruct* ml = L->_memLoaLst.get_rec(k);
    if (!std::strcmp(ml->_name, "5") && ml->_disFA[2] != 0.0L) {
      found = true;
      expectNear(ml->_x0, 3.0L, "x of member 5 untouched by the limit on 6");
      // 3 + 2 = 5 passes the 4 m of member 5, so dx is cut to 1. Had the limit for member 6 been
      // written back to the shared values of the statement, member 5 would show 2 and 0 here.
      expectNear(ml->_dx, 1.0L, "dx of member 5 limited on its own length");
    }
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(report("memLoa( 6): x= 3.000 limited to L= 2.000").kind, MSG_ERROR);
  EXPECT_EQ(report("memLoa( 5): x+ dx= 5.000 limited to L= 4.000").kind, MSG_ERROR);
  EXPECT_EQ(report("Invalid axes type {sideways}, global assumed").kind, MSG_ERROR);
  EXPECT_TRUE(report("memLoa( 5): x= 5.000 limited to L= 4.000").found);
}

TEST(scan_ulk, refusedLoadingTakesNoLoads) {
  Scan s(
      "joints\n1: 0 0 0\n2: 4 0 0\n"
      "loadings A: first\njoint load 1: Fx= 1\n"
      "loadings A: again\njoint load 2: Fx= 5\n");
  EXPECT_TRUE(report("Duplicate loading {A}, ignored").found);
  // The refused second A also ends the first one's turn as current loading. Otherwise the load on
  // joint 2 would silently be added to the first A.
  EXPECT_EQ(report("Missing Loading command before Joint Load").kind, MSG_ERROR);
  loadingStruct* A = s.loa("A");
  EXPECT_EQ(A->_joiLoaLst.get_n(), 1);
  EXPECT_FALSE(joiLoa(A, "2"));
}

TEST(scan_ulk, listsGoOnOverTheLineEnd) {
  // A dash at the end of a line carries the list on to the next line. It is not a range: "1 -"
  // followed by "4:" selects members 1 and 4, not 2 and 3. Ranges need the word TO.
  Scan s(
      "joints\nJ01: 0 0 0\nJ02: 1 0 0\nJ03: 2 0 0\nJ04: 3 0 0\nJ05: 4 0 0\n"
      "members\n1: J01 J02\n2: J02 J03\n3: J03 J04\n4: J04 J05\n"
      "loadings L: continued lists\n"
      "joint load J01 -\n"
      "J05: Fz= -1\n"
      "joint load J02 TO J04: Fx= 2\n"
      "member load 1 -\n"
      "4: fz= -3\n"
      "member load 1 TO 3: Fz= -7 x= 0.5\n");
  loadingStruct* L = s.loa("L");
  ASSERT_TRUE(L);
  ASSERT_TRUE(joiLoa(L, "J01"));
  expectNear(joiLoa(L, "J01")->_F[2], -1.0L, "joint of the continued line");
  expectNear(joiLoa(L, "J05")->_F[2], -1.0L, "joint of the last line");
  for (const char* j : {"J02", "J03", "J04"}) {
    ASSERT_TRUE(joiLoa(L, j)) << j;
    expectNear(joiLoa(L, j)->_F[0], 2.0L, j);
  }
  // The case of the letter tells the two kinds apart: fz is a distributed load, Fz a point load at
  // x. Counting by type shows that each statement reached just the members of its own list.
  int dist = 0, conc = 0;
  for (int k = 1; k <= L->_memLoaLst.get_n(); ++k) {
    memLoaStruct* ml = L->_memLoaLst.get_rec(k);
    (ml->_typ == memLoaTyp::DIST ? dist : conc) += 1;
  }
  EXPECT_EQ(dist, 2) << "members 1 and 4";
  EXPECT_EQ(conc, 3) << "members 1 to 3";
  EXPECT_EQ(Msg.get_nErr(), 0) << logText();
}

// A range runs between names of one prefix by the numbers they end in, for members and joints
// alike: M1 TO M4 takes M2 and M3. Ends that give no numbers to run between, a range that runs
// backwards and a TO without both ends take nothing between, are said at their word and
// counted; a missing member between is said (a missing joint passed over). A list that selects
// nothing is refused unless the line it continues selected something.
TEST(scan_ulk, listRangesAndWarnings) {
  // One row per statement: texts that must be in the log, texts that must not, and the names that
  // end up with a load. The names are sorted and separated by single blanks, and an empty string
  // means that nothing was loaded.
  struct Case {
    const char* loads;
    std::vector<const char*> logged, notLogged;
    const char* joints;  // names with a joint load, then with a member load
    const char* members;
    int counted;  // as input lost
  } cases[] = {
      {"member load M1 TO M4: fz= -1\n", {}, {"Range", "Unknown"}, "", "M1 M2 M3 M4", 0},
      {"member load M3 TO M4: fz= -1\n", {}, {"Range", "Unknown"}, "", "M3 M4", 0},
      {"member load 1 TO 4: fz= -1\n", {"Unknown member {3}"}, {"No member found"}, "", "1 2 4", 1},
      {"member load M1 TO 4: fz= -1\n",
       {"Range {M1 TO 4}: its ends give no numbers to run between, nothing between taken"},
       {},
       "",
       "4 M1",
       1},
      {"member load M4 TO M1: fz= -1\n",
       {"Range {M4 TO M1} runs backwards: nothing between taken"},
       {},
       "",
       "M1 M4",
       1},
      {"member load 9: fz= -1\n", {"Unknown member {9}", "No member found in list"}, {}, "", "", 1},
      {"member load 1 -\n1: fz= -1\n", {}, {"No member found", "Unknown member"}, "", "1", 0},
      {"member load 2 -\n9: fz= -1\n", {"Unknown member {9}"}, {"No member found"}, "", "2", 1},
      {"joint load J01 TO J04: Fx= 1\n", {}, {"Range", "Unknown"}, "J01 J02 J03 J04", "", 0},
      {"joint load J03 TO J04: Fx= 1\n", {}, {"Range", "Unknown"}, "J03 J04", "", 0},
      {"joint load J04 TO J02: Fx= 1\n",
       {"Range {J04 TO J02} runs backwards: nothing between taken"},
       {"Unknown joint"},
       "J02 J04",
       "",
       1},
      {"joint load B TO D: Fx= 1\n",
       {"Range {B TO D}: its ends give no numbers to run between, nothing between taken"},
       {},
       "B D",
       "",
       1},
      {"joint load J01 TO K03: Fx= 1\n",
       {"Range {J01 TO K03}: its ends give no numbers"},
       {},
       "J01",
       "",
       1},
      {"joint load TO J02: Fx= 1\n",
       {"Range {TO} without a first name: nothing between taken"},
       {},
       "J02",
       "",
       1},
      {"joint load J01 TO: Fx= 1\n",
       {"Range {J01 TO} without a last name: nothing between taken"},
       {},
       "J01",
       "",
       1},
      {"joint load X9: Fx= 1\n", {"Unknown joint {X9}", "No joint found list"}, {}, "", "", 1},
      {"joint load J01 -\nJ01: Fx= 1\n", {}, {"No joint found", "Unknown joint"}, "J01", "", 0},
  };
  // Duplicates are dropped because one name may have several records. Sorting makes the result
  // independent of the order of loading; digits sort before letters, so the members come out as "4
  // M1".
  auto names = [](auto& lst) {
    std::vector<std::string> v;
    for (int k = 1; k <= lst.get_n(); ++k) {
      std::string n = lst.get_rec(k)->_name;
      if (std::find(v.begin(), v.end(), n) == v.end()) v.push_back(n);
    }
    std::sort(v.begin(), v.end());
    std::string out;
    for (const std::string& n : v) out += (out.empty() ? "" : " ") + n;
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loads);
    // The log is shared by the whole program, so it is emptied for each row. Otherwise a message
    // of an earlier row could satisfy or break the checks of this one.
    Msg.clear();
    // The model has members 1, 2 and 4 but no 3, so that "1 TO 4" meets a gap. M1 to M4 and J01 to
    // J05 run without one, and joints B, C and D end in no number.
    Scan s(std::string("joints\nJ01: 0 0 0\nJ02: 1 0 0\nJ03: 2 0 0\nJ04: 3 0 0\nJ05: 4 0 0\n"
                       "B: 0 1 0\nC: 0 2 0\nD: 0 3 0\n"
                       "members\n1: J01 J02\n2: J02 J03\n4: J04 J05\n"
                       "M1: B C\nM2: C D\nM3: D J01\nM4: B J01\nloadings L: x\n") +
           c.loads);
    for (const char* t : c.logged) EXPECT_TRUE(logHas(t)) << t << "\n" << logText();
    for (const char* t : c.notLogged) EXPECT_FALSE(logHas(t)) << t << "\n" << logText();
    loadingStruct* L = s.loa("L");
    ASSERT_TRUE(L);
    EXPECT_EQ(names(L->_joiLoaLst), c.joints);
    EXPECT_EQ(names(L->_memLoaLst), c.members);
    // The flags are read while the Scan is alive, because its destructor clears them.
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, c.counted != 0) << logText();
  }
}

TEST(scan_ulk, rotateAndRename) {
  // Joint 2 starts at (0, 1, 0). 90 degrees about z take it to (-1, 0, 0), and the last
  // statement's 180 degrees to (1, 0, 0). The rename of joint 1 comes before that last turn, so
  // the turned joint is looked up as 10.
  Scan s(
      "joints\n1: 1 0 0\n2: 0 1 0\n3: 4 0 0\n"
      "members M: 1 3\n"
      "loadings L: x\njoint load 1: Fz= 1\n"
      "rotate 9: rz= 90\n"
      "rotate 2: rz= 90\n"
      "rename joint 1: 10\n"
      "rename joint 2: 3\n"
      "rotate: rz= 180\n");
  // Joint 2 turned by 90 and then with all joints by 180 degrees; 3 only by the last.
  expectNear(s.joi("2")->_x, 1.0L, "turned about z twice");
  expectNear(s.joi("3")->_x, -4.0L, "turned once, with every joint");
  expectNear(s.joi("10")->_x, -1.0L, "turned once, with every joint");
  EXPECT_TRUE(report("Unknown joint {9}").found);
  // M turned with its joints: from 10 at x = -1 to 3 at x = -4.
  expectNear(s.mem("M")->_rot[0][0], -1.0L, "member axis turned with its joints");
  expectNear(s.mem("M")->_len, 3.0L, "member length");
  ASSERT_TRUE(s.joi("10"));
  // A rename has to reach the names that other records keep: the member's end joints and the joint
  // loads of the loadings. A reference left at the old name would point to no joint.
  EXPECT_STREQ(s.mem("M")->_sJoi[0], "10");
  EXPECT_TRUE(joiLoa(s.loa("L"), "10"));
  EXPECT_TRUE(report("rename: new joint {3} already exists").found);
  EXPECT_STREQ(s.mem("M")->_sJoi[1], "3") << "a refused rename moves nothing";
  EXPECT_TRUE(s.joi("2"));
}

TEST(scan_ulk, listSolveAndSaveAsReportWhatTheyCouldNotDo) {
  // With both hook tables taken away there is nothing to write a report or to solve with, and the
  // statements have to say so as errors instead of passing in silence.
  HookSwap<UlkLisHooks, set_ulkLisHooks, get_ulkLisHooks> noReports{nullptr};
  HookSwap<AnaHooks, set_anaHooks, get_anaHooks> noAnalysis{nullptr};
  Scan s(
      "joints\n1: 0 0 0\n2: 4 0 0\n"
      "members M: 1 2\n"
      "loadings L: x\njoint load 2: Fz= -1\n"
      "list joints\n"
      "list members forces M\n"
      "list foo\n"
      "solve\n");
  EXPECT_EQ(report("List Joint Coordinates not run").kind, MSG_ERROR);
  EXPECT_EQ(report("List Member Forces not run").kind, MSG_ERROR);
  EXPECT_EQ(report("Data ignored").kind, MSG_WARNING);
  EXPECT_EQ(report("solve not run").kind, MSG_ERROR);
}

TEST(scan_ulk, fileSaveAsWritesAnotherFileButNeverItsOwnInput) {
  // The first name reaches the input file by way of "/./", so it differs from the model's own name
  // as text. The refusal must therefore rest on the file meant and not on comparing the two
  // strings.
  Scan s(
      "joints\n1: 0 0 0\n2: 4 0 0 fxyz\n"
      "members M: 1 2\n"
      "file save as @DIR@/./model.i\n"
      "file save as @DIR@/copy.i\n"
      "joint 3: 8 0 0\n");
  EXPECT_EQ(report("refused: it is the input file being scanned").kind, MSG_ERROR);
  EXPECT_TRUE(s.joi("3")) << "the scan goes on over the whole input";
  std::string copy = read_file(s.dir.path / "copy.i");
  EXPECT_NE(copy.find("fxyz"), std::string::npos) << copy;
  // The copy reads back into the same joints and member.
  Scan back(copy);
  // Two joints and not three: the copy is written when its statement is carried out, before the
  // line for joint 3 is scanned.
  EXPECT_EQ(back.m._joiLst.get_n(), 2);
  EXPECT_EQ(back.joi("2")->_fix, 7);
  EXPECT_TRUE(back.mem("M"));
}

namespace {
int nSetModified = 0;
void fake_setModified(Solver*, int flag) { nSetModified += flag == 1; }
}  // namespace

TEST(scan_ulk, statementsAfterASolveMakeTheSolverStale) {
  // This input is scanned to its end first. The statements under test are then appended to the
  // input document and stepped by hand, with the solver state set up in between.
  Scan s("joints\n1: 0 0 0\n2: 4 0 0\n");
  AnaHooks hooks;
  hooks.set_modified = &fake_setModified;
  HookSwap<AnaHooks, set_anaHooks, get_anaHooks> fake{&hooks};
  nSetModified = 0;
  // As after a solve: a solver with results.
  alignas(16) static char fakeSolver[16];
  // The buffer only lends its address, to make the model believe it has a solver. It holds no
  // Solver, so nothing may use it as one; the replaced hook ignores the pointer it gets.
  s.m._solverPtr = reinterpret_cast<Solver*>(fakeSolver);
  s.m._solved = 1;
  txtDoc* doc = s.m.get_inpDoc();
  doc->add_txt("list joints", STY_PLAIN);
  // The line count just after adding "list joints" is the index of the line that follows it. The
  // first loop below stops there, with the List statement done and the joint statement not yet
  // read.
  int iList = doc->get_nLin();
  doc->add_txt("joint 3: 8 0 0", STY_PLAIN);
  // Editing the input tells the solver already; count only what the statements do.
  nSetModified = 0;
  s.m._solved = 1;
  while (s.m._iLin < iList && s.m.get_moreLines()) s.m.scan();
  EXPECT_EQ(nSetModified, 0) << "a List statement changes no record";
  EXPECT_EQ(s.m._solved, 1);
  while (s.m.get_moreLines()) s.m.scan();
  EXPECT_TRUE(s.joi("3"));
  EXPECT_EQ(nSetModified, 1);
  EXPECT_EQ(s.m._solved, 0);
  // The pointer is taken back before the model is destroyed, so that no clean-up code meets the
  // fake buffer.
  s.m._solverPtr = nullptr;
}

// ------------------------------------------------------------------------------ faults

TEST(scan_ulk, faultsAreReportedAtTheirLineAndColumn) {
  const char* text =
      "units: m\n"                                   // 0
      "joints\n"                                     // 1
      "  1: 0 0 0 fxyz\n"                            // 2
      "  2: 4 0 0\n"                                 // 3
      "  3: 4 x 0\n"                                 // 4 bad number
      "sections P1: pipe od= 0.3 wt= 0.01 xyz= 4\n"  // 5 unknown parameter
      "sections K1: cone start= P1 end= NOSUCH\n"    // 6 unknown section
      "members\n"                                    // 7
      "  M1: 1 2\n"                                  // 8
      "  M2: 2 9\n"                                  // 9 unknown joint
      "joint rotate: 1 2\n"                          // 10 unknown command
      "units m\n"                                    // 11 missing colon
      "members M3: 2 1; M4: 1 2 ang= 1q\n"           // 12 second statement: bad number
      "loadings L1: after the faults\n"              // 13
      "joint load 2: Fz= -5\n";                      // 14
  Scan s(text);
  std::string f = s.file.buf;
  // The column is that of the statement, not of the faulty word. In "members M3: 2 1; M4: 1 2 ang=
  // 1q" the bad angle is reported at column 18, where M4 begins, and indented lines report column
  // 3.
  struct Case {
    const char* text;
    int kind;
    int line, col;  // 1-based, as reported
  } cases[] = {
      {"Invalid real {X}", MSG_WARNING, 5, 3},
      {" joint ignored", MSG_WARNING, 5, 3},
      {"Param {xyz= 4} not used", MSG_WARNING, 6, 1},
      {"Unknown section {NOSUCH}", MSG_ERROR, 7, 1},
      {"Unknown joint {9}", MSG_WARNING, 10, 3},
      {"Unknown command", MSG_WARNING, 11, 1},
      {"Missing command", MSG_WARNING, 11, 1},
      {"Missing colon after units command ignored", MSG_ERROR, 12, 1},
      {"Invalid real for {ang}", MSG_WARNING, 13, 18},
  };
  for (const Case& c : cases) {
    Report r = report(c.text);
    ASSERT_TRUE(r.found) << c.text << "\n" << logText();
    EXPECT_EQ(r.kind, c.kind) << c.text;
    // The titles must match the log letter for letter, as the whole location line is compared.
    const char* title = c.kind == MSG_ERROR ? "Erruer" : "Warning";
    std::string where = std::string(title) + " (" + f + " " + std::to_string(c.line) + ", " +
                        std::to_string(c.col) + "):";
    EXPECT_EQ(r.where, where) << c.text;
  }
  // Everything else was carried out.
  EXPECT_EQ(s.m._joiLst.get_n(), 2);
  EXPECT_TRUE(s.sec("P1"));
  // One end of K1 names a section that does not exist. The section is dropped as a whole, although
  // its start P1 is valid.
  EXPECT_FALSE(s.sec("K1"));
  EXPECT_TRUE(s.mem("M1"));
  EXPECT_FALSE(s.mem("M2"));
  EXPECT_TRUE(s.mem("M3"));
  EXPECT_TRUE(s.mem("M4")) << "a bad angle leaves the member without it";
  loadingStruct* L = s.loa("L1");
  ASSERT_TRUE(L);
  ASSERT_TRUE(joiLoa(L, "2"));
  expectNear(joiLoa(L, "2")->_F[2], -5.0L, "load after the faults");
}

// Words as scripts and users write them: a number at full precision is read whole, the name of
// 'file save as' is one file name; a parameter without a value or a stray '=' is said at its
// word and the statement counts as one not read as the file gives it.
TEST(scan_ulk, parameterWordsAreReadWholeOrSaidAtTheirWord) {
  // Member M takes section Q just before N, so an unread sec= on N would let Q carry over to it
  // unnoticed. The edits below stay within their line, which keeps the line numbers of the table
  // valid.
  const std::string base =
      "joints\n"
      "  F: 0 0 0 fxyzmxyz\n"
      "  T: 0 0 4\n"
      "sections P: pipe od= 0.3 wt= 0.01\n"
      "sections Q: pipe od= 0.5 wt= 0.02\n"
      "members\n"
      "  M: F T sec= Q\n"
      "  N: F T sec= P ang= 90\n"
      "loadings W: wind\n"
      "joint load T: Fx= 2.5 Fz= 1\n";
  // Changes the first occurrence of the text and returns a new copy, leaving the base as it is. A
  // text that is not found fails the test, since the row would otherwise check an unedited input.
  auto edit = [&](const std::string& from, const std::string& to) {
    std::string t = base;
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
  };
  struct Case {
    const char* what;
    std::string text;
    const char* says;  // null: read without a warning
    int line;          // 1-based
    const char* word;  // the column of the report is this word's in its line
  } const cases[] = {
      {"a load at full precision", edit("Fx= 2.5", "Fx= 1.2500000000000002e+01"), nullptr, 0, ""},
      {"a coordinate of 16 characters", edit("T: 0 0 4", "T: 0 0 4.00000000000000"), nullptr, 0,
       ""},
      {"a long file name", base + "file save as @DIR@/portal_frame_revision_B.sac\n", nullptr, 0,
       ""},
      {"section with no value before the next word", edit("sec= P", "sec= =P"),
       "Param {sec=} without a value", 8, "sec="},
      {"angle with no value at the end", edit("ang= 90", "ang= "), "Param {ang=} without a value", 8,
       "ang="},
      {"angle behind a second '='", edit("ang= 90", "ang= =90"), "Param {ang=} without a value", 8,
       "ang="},
      {"a load component with no value", edit("Fz= 1", "Fz= "), "Param {Fz=} without a value", 10,
       "Fz="},
      {"a stray '='", edit("sec= P", "sec= P = 3"), "Param {= 3} without a name", 8, "= 3"},
      {"a number longer than any value text",
       edit("Fx= 2.5", "Fx= 2.50000000000000000000000000000001"),
       "Number {2.50000000000000000000000000000001} longer than 31 characters", 10, "2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clr_exitFlags();
    Scan s(c.text);
    if (!c.says) {
      EXPECT_EQ(get_exitFlags() & EXIT_CARD, 0) << logText();
      EXPECT_EQ(Msg.get_nErrWar(), 0) << logText();
      continue;
    }
    EXPECT_NE(get_exitFlags() & EXIT_CARD, 0) << "the statement is not the file's";
    Report r = report(c.says);
    if (!r.found) {
      ADD_FAILURE() << c.says << " not in\n" << logText();
      continue;
    }
    EXPECT_EQ(r.kind, MSG_WARNING);
    std::string line;
    std::istringstream in(c.text);
    for (int k = 0; k < c.line; ++k) std::getline(in, line);
    // The column is worked out from the row's own text, so it cannot drift from the input. find
    // counts from 0 and the report from 1, hence the + 1 below. Unlike the faults above, these are
    // reported at the word itself.
    const size_t col = line.find(c.word);
    ASSERT_NE(col, std::string::npos) << line;
    EXPECT_EQ(r.where, "Warning (" + std::string(s.file.buf) + " " + std::to_string(c.line) + ", " +
                           std::to_string(col + 1) + "):");
  }
  // What the valid rows read.
  {
    Scan s(edit("Fx= 2.5", "Fx= 1.2500000000000002e+01"));
    loadingStruct* L = s.loa("W");
    ASSERT_TRUE(L && joiLoa(L, "T"));
    // Dividing by _fFor turns the number of the file into the stored force, so the check compares
    // like with like whatever the default force unit is.
    expectNear(joiLoa(L, "T")->_F[0], 1.2500000000000002e+01L / s.m._fFor, "full precision");
  }
  {
    Scan s(edit("T: 0 0 4", "T: 0 0 4.00000000000000"));
    ASSERT_TRUE(s.joi("T"));
    expectNear(s.joi("T")->_z, 4.0L, "16 characters");
  }
  {
    Scan s(base + "file save as @DIR@/portal_frame_revision_B.sac\n");
    EXPECT_TRUE(fs::exists(s.dir.path / "portal_frame_revision_B.sac"));
  }
  clr_exitFlags();
}
