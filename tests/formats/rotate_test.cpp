// A rotate statement turns joints, and with them their members: the run solves the structure
// that "file save as" writes, member geometry, buckling factors and member loads included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../support/scannedFile.h"
#include "../support/tmpEnv.h"
#include "foundation/Global.h"
#include "model/Model.h"

namespace fs = std::filesystem;

namespace {

// The displacements of every joint in every loading, in the model's joint order by name.
std::vector<long double> displacements(Model& m, const std::vector<std::string>& joints) {
  std::vector<long double> out;
  for (int l = 1; l <= m._loaLst.get_n(); ++l) {
    m._iCurLoa = l;
    for (const std::string& n : joints) {
      long double d[6] = {};
      EXPECT_TRUE(m.get_joiDis(m._joiLst.find(n.c_str()), d)) << n;
      out.insert(out.end(), d, d + 6);
    }
  }
  return out;
}

// A random frame: a tree of members from a fixed root (so it stands), a few more members,
// given buckling lengths and factors, joint loads, member loads global and local, whole,
// partial and concentrated, a dead weight alone and one shared with other loads, then
// rotations of some joints and of all, and the save.
std::string random_deck(unsigned seed, const fs::path& saved) {
  std::mt19937 g(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
  const int nJoi = pick(5, 9);
  std::ostringstream s;
  s << "units: m\njoints\n";
  // Joints 1.25 m apart at least: a partial load fits every member.
  std::vector<std::array<int, 3>> at;
  while (static_cast<int>(at.size()) < nJoi) {
    std::array<int, 3> p{pick(-4, 4), pick(-4, 4), pick(0, 4)};
    if (std::find(at.begin(), at.end(), p) != at.end()) continue;
    at.push_back(p);
    s << "  J" << at.size() << ": " << p[0] * 1.25 << ' ' << p[1] * 1.25 << ' ' << p[2] * 1.25
      << (at.size() == 1 ? " fxyzmxyz" : "") << "\n";
  }
  s << "materials S: e= 2.1e11 nu= 0.3 dens= 7850 Fy= 3.55e8\n"
       "sections\n  P: pipe od= 0.3 wt= 0.01\n"
       "  W: wflange d= 0.4 bf= 0.2 tf= 0.016 tw= 0.01\n"
       "members\n";
  std::vector<std::string> mems;
  auto member = [&](int a, int b) {
    std::string n = "M" + std::to_string(mems.size() + 1);
    s << "  " << n << ": J" << a << " J" << b << " sec= " << (pick(0, 1) ? "P" : "W")
      << " mat= S";
    switch (pick(0, 3)) {
      case 1:
        s << " Ly= " << pick(2, 12) / 2.0 << " Lz= " << pick(2, 12) / 2.0;
        break;
      case 2:
        s << " Ky= 0.8 Lz= " << pick(2, 12) / 2.0;
        break;
      case 3:
        s << " ang= " << pick(0, 8) * 10;
        break;
    }
    s << "\n";
    mems.push_back(n);
  };
  for (int j = 2; j <= nJoi; ++j) member(pick(1, j - 1), j);
  for (int k = pick(1, 3); k > 0; --k) {
    int a = pick(2, nJoi), b = pick(2, nJoi);
    if (a != b) member(a, b);
  }
  auto mem = [&] { return mems[pick(0, static_cast<int>(mems.size()) - 1)]; };
  s << "units: kN m\nloadings L1: mixed\n";
  s << "joint load J" << pick(2, nJoi) << ": Fx= " << pick(-9, 9) << " Fz= " << pick(-9, 9)
    << " My= " << pick(-5, 5) << "\n";
  s << "member load " << mem() << ": fz= " << pick(-9, -1) << "\n";
  s << "member load " << mem() << ": axes= local fy= " << pick(1, 9) << " fz= -2\n";
  s << "member load " << mem() << ": x= 0.25 dx= 0.5 fx= " << pick(1, 9) << "\n";
  s << "member load " << mem() << ": axes= local x= 0.5 Fz= " << pick(-9, 9) << " Mx= 1\n";
  s << "loadings L2: own weight\ndead weight\n";
  s << "loadings L3: own weight and a crane\ndead weight\n";
  s << "joint load J" << pick(2, nJoi) << ": Fy= " << pick(1, 9) << "\n";
  s << "member load " << mem() << ": fx= 1.5\n";
  s << "rotate J" << pick(2, nJoi) << " J" << pick(2, nJoi) << ": rz= " << pick(-90, 90)
    << " rx= " << pick(-30, 30) << "\n";
  s << "rotate: ry= " << pick(-45, 45) << "\n";
  s << "file save as " << saved.string() << "\n";
  return s.str();
}

// The model of the text, scanned, solved, and its saved file scanned and solved: their joint
// displacements agree in every loading, and their members in length and buckling factors.
void expectRunIsSaved(const std::string& deck, const fs::path& dir) {
  const fs::path src = dir / "rotated.i", saved = dir / "saved.i";
  fs::remove(saved);
  write_file(dir, "rotated.i", deck);
  auto a = std::make_unique<ScannedFile>(src);
  ASSERT_EQ(a->nErr, 0);
  ASSERT_TRUE(fs::exists(saved));
  std::vector<std::string> joints;
  for (int i = 1; i <= a->m._joiLst.get_n(); ++i) joints.push_back(a->m._joiLst.get_name(i));
  struct Mem {
    std::string name;
    long double len, Ky, Kz;
  };
  std::vector<Mem> mems;
  for (int i = 1; i <= a->m._memLst.get_n(); ++i) {
    const memberStruct* p = a->m._memLst.get_rec(i);
    mems.push_back({p->_name, p->_len, p->_Ky, p->_Kz});
  }
  ASSERT_EQ(a->m.solve(), 1);
  const std::vector<long double> want = displacements(a->m, joints);
  const int nLoa = a->m._loaLst.get_n();
  a.reset();

  ScannedFile b(saved);
  ASSERT_EQ(b.nErr, 0);
  for (const Mem& p : mems) {
    const memberStruct* q = b.m._memLst.get_rec(b.m._memLst.find(p.name.c_str()));
    ASSERT_TRUE(q) << p.name;
    // The saved coordinates keep 13 digits.
    EXPECT_NEAR(double(p.len), double(q->_len), 1e-11 * double(p.len)) << p.name;
    EXPECT_NEAR(double(p.Ky), double(q->_Ky), 1e-11 * double(p.Ky)) << p.name;
    EXPECT_NEAR(double(p.Kz), double(q->_Kz), 1e-11 * double(p.Kz)) << p.name;
  }
  ASSERT_EQ(b.m.solve(), 1);
  const std::vector<long double> got = displacements(b.m, joints);
  ASSERT_EQ(got.size(), want.size());
  const size_t per = want.size() / static_cast<size_t>(nLoa);
  for (size_t l = 0; l < static_cast<size_t>(nLoa); ++l) {
    long double big = 0;
    for (size_t k = l * per; k < (l + 1) * per; ++k) big = std::fmax(big, std::fabs(want[k]));
    for (size_t k = l * per; k < (l + 1) * per; ++k)
      ASSERT_LE(std::fabs(got[k] - want[k]), 1e-9L * big)
          << "loading " << l + 1 << " joint " << joints[(k - l * per) / 6] << " value " << k % 6
          << ": run " << double(want[k]) << ", saved " << double(got[k]);
  }
}

}  // namespace

// A 4 m pipe cantilever along x turned to y: the tip load along y stretches it by P L / E A
// (0.021 mm), where the unturned beam would bend by P L^3 / 3 E I (10.6 mm).
TEST(rotate, turnedCantileverCarriesItsTipLoadAlongItsAxis) {
  TmpEnv env{"ulk_rot"};
  const long double od = 0.3L, wt = 0.01L, E = 2.1e11L, L = 4.0L, P = 10e3L;
  const std::string deck =
      "units: m\njoints\n  1: 0 0 0 fxyzmxyz\n  2: 4 0 0\n"
      "materials S: e= 2.1e11 nu= 0.3 dens= 7850 Fy= 3.55e8\n"
      "sections P: pipe od= 0.3 wt= 0.01\n"
      "members M: 1 2 sec= P mat= S\n"
      "units: kN m\nloadings L: tip\njoint load 2: Fy= 10\n"
      "rotate: rz= 90\n";
  ScannedFile f(env.write("cantilever.i", deck));
  ASSERT_EQ(f.nErr, 0);
  ASSERT_EQ(f.m.solve(), 1);
  f.m._iCurLoa = 1;
  long double d[6] = {};
  ASSERT_TRUE(f.m.get_joiDis(f.m._joiLst.find("2"), d));
  const long double A = M_PIl * wt * (od - wt);
  const long double axial = P * L / (E * A);
  EXPECT_NEAR(double(axial * 1000), 0.021, 0.0005) << "mm";
  EXPECT_LE(std::fabs(d[1] - axial), 1e-9L * axial)
      << "dy " << double(d[1]) << " m, P L / E A " << double(axial) << " m";
  for (int k : {0, 2, 3, 4, 5}) EXPECT_LE(std::fabs(d[k]), 1e-9L * axial) << k;
}

// One joint of a member turned, as the run's last edit: the member takes the length and axes of
// its joints where they now stand, and the run solves what its saved file reads.
TEST(rotate, turningOneJointOfAMemberTurnsThatMember) {
  TmpEnv env{"ulk_rot"};
  struct {
    const char* rotate;
    double len, axisX;  // the member's, its local x along global x
  } cases[] = {
      {"rotate 2: rz= 90", std::sqrt(26.0), -1 / std::sqrt(26.0)},  // the tip to (0, 5, 0)
      {"rotate 1: rz= 180", 6, 1},                                  // the root to (-1, 0, 0)
      {"rotate 1 2: rz= 180", 4, -1},                               // both: turned round
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotate);
    const fs::path saved = env.dir / "saved.i";
    const std::string deck =
        "units: m\njoints\n  1: 1 0 0 fxyzmxyz\n  2: 5 0 0\n"
        "materials S: e= 2.1e11 nu= 0.3 dens= 7850 Fy= 3.55e8\n"
        "sections P: pipe od= 0.3 wt= 0.01\n"
        "members M: 1 2 sec= P mat= S Ly= 8\n"
        "units: kN m\nloadings L: tip\njoint load 2: Fy= 10\nmember load M: fz= -2\n" +
        std::string(c.rotate) + "\nfile save as " + saved.string() + "\n";
    {
      ScannedFile f(env.write("one.i", deck));
      ASSERT_EQ(f.nErr, 0);
      const memberStruct* m = f.m._memLst.get_rec(f.m._memLst.find("M"));
      ASSERT_TRUE(m);
      EXPECT_NEAR(double(m->_len), c.len, 1e-12);
      EXPECT_NEAR(double(m->_rot[0][0]), c.axisX, 1e-12);
      EXPECT_NEAR(double(m->_Ky), 8 / c.len, 1e-12) << "a given length's factor";
    }
    expectRunIsSaved(deck, env.dir);
  }
}

// Random frames turned after their loads were given: the run and its saved file agree.
TEST(rotate, runOfATurnedModelIsTheRunOfItsSavedFile) {
  TmpEnv env{"ulk_rot"};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    expectRunIsSaved(random_deck(seed, env.dir / "saved.i"), env.dir);
  }
}

// The examples turned about two axes before their reports: the run and its saved file agree.
TEST(rotate, turnedExamplesRunAsTheirSavedFiles) {
  TmpEnv env{"ulk_rot"};
  const fs::path ex = (fs::path(ULK_TEST_DATA) / "../../../examples").lexically_normal();
  int n = 0;
  for (const auto& e : fs::directory_iterator(ex)) {
    if (e.path().extension() != ".i") continue;
    SCOPED_TRACE(e.path().filename().string());
    std::istringstream in(read_file(e.path()));
    std::string deck, line;
    while (std::getline(in, line) && line.rfind("list", 0) != 0) deck += line + "\n";
    deck += "rotate: rz= 30 rx= 12\nfile save as " + (env.dir / "saved.i").string() + "\n";
    expectRunIsSaved(deck, env.dir);
    ++n;
  }
  EXPECT_GE(n, 4);
}
