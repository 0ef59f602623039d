// The editing commands keep the derived data true: after each command the joints' member
// counts, the sections' member counts, lengths and masses, and the members' lengths and axes
// equal those of the edited model written in the native language and scanned afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "../support/asmModel.h"
#include "foundation/txtDoc.h"

namespace fs = std::filesystem;

namespace {

// A native file scanned the way the scan driver does it.
struct Rescanned {
  std::unique_ptr<Model> mod;
  explicit Rescanned(const fs::path& file) {
    char name[PATH_LEN];
    mystrcpy(name, file.c_str(), PATH_LEN);
    mod = std::make_unique<Model>(name, nullptr, 0, FT_ULK);
    Model* keep = get_curModel();
    set_curModel(mod.get());
    mod->reset();
    mod->highLight_syntax();
    while (mod->get_moreLines() && get_exitFlags() < EXIT_MEMORY) mod->scan();
    set_curModel(keep);
  }
  ~Rescanned() {
    if (mod->get_inpDoc()) mod->get_inpDoc()->set_modified(0);
  }
};

class Model_editTrip : public AsmModel {
 protected:
  // Two bays of a frame with a brace, on two sections.
  void build() {
    pipe("P1", 0.2L, 0.01L);
    pipe("P2", 0.1L, 0.005L);
    joint("1", 0, 0, 0);
    joint("2", 0, 0, 3);
    joint("3", 4, 0, 3);
    joint("4", 4, 0, 0);
    joint("5", 8, 0, 3);
    joint("6", 8, 0, 0);
    joint("7", 2, -1, 1.5L);
    joint("8", 2, 1, 1.5L);
    member("C1", {"1", "2"}, "P1");
    member("B1", {"2", "3"}, "P1");
    member("C2", {"4", "3"}, "P1");
    member("B2", {"3", "5"}, "P2");
    member("C3", {"6", "5"}, "P2");
    member("D1", {"1", "3"}, "P2");
    member("X", {"7", "8"}, "P2");
  }
  void expectSameAsRescan(const char* what) {
    SCOPED_TRACE(what);
    fs::path out = dir.path / (std::string(what) + ".i");
    ASSERT_EQ(m->export_model(FT_ULK, out.c_str()), 1);
    Rescanned r(out);
    Model& b = *r.mod;
    ASSERT_EQ(b._joiLst.get_n(), m->_joiLst.get_n());
    for (int i = 1; i <= m->_joiLst.get_n(); ++i) {
      const jointStruct* a = m->_joiLst.get_rec(i);
      int k = b._joiLst.find(a->_name);
      ASSERT_NE(k, 0) << a->_name;
      EXPECT_EQ(a->_nMemCon, b._joiLst.get_rec(k)->_nMemCon) << "joint " << a->_name;
    }
    ASSERT_EQ(b._secProLst.get_n(), m->_secProLst.get_n());
    for (int i = 1; i <= m->_secProLst.get_n(); ++i) {
      const secProStruct* a = m->_secProLst.get_rec(i);
      const secProStruct* s = b._secProLst.get_rec(b._secProLst.find(a->_name));
      EXPECT_EQ(a->_nMem, s->_nMem) << a->_name;
      EXPECT_NEAR(double(a->_totLen), double(s->_totLen), 1e-3) << a->_name;
      EXPECT_NEAR(double(a->_totMass), double(s->_totMass), 1e-3 * double(s->_totMass)) << a->_name;
    }
    ASSERT_EQ(b._memLst.get_n(), m->_memLst.get_n());
    for (int i = 1; i <= m->_memLst.get_n(); ++i) {
      const memberStruct* a = m->_memLst.get_rec(i);
      int k = b._memLst.find(a->_name);
      ASSERT_NE(k, 0) << a->_name;
      const memberStruct* c = b._memLst.get_rec(k);
      EXPECT_STREQ(a->_sSecPro, c->_sSecPro);
      EXPECT_NEAR(double(a->_len), double(c->_len), 1e-4) << a->_name;
      for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 3; ++s)
          EXPECT_NEAR(double(a->_rot[r][s]), double(c->_rot[r][s]), 1e-4) << a->_name;
    }
  }
};

}  // namespace

TEST_F(Model_editTrip, everyCommandLeavesTheModelAsAFreshScanWouldMakeIt) {
  struct Case {
    const char* what;
    std::function<void()> run;
  } cases[] = {
      {"section",
       [this] {
         select_mem({"B1", "C3"});
         ASSERT_EQ(m->get_secProByNme("section: P2"), 2);
         ASSERT_EQ(m->set_selMemSec(), 1);
       }},
      {"joint_delete",
       [this] {
         select_joi({"3"});
         m->del_selJoi();
       }},
      {"member_delete",
       [this] {
         select_mem({"B2", "C3"});
         m->del_selMem();
       }},
      {"weld_split",
       [this] {
         select_mem({"D1", "X", "B1"});
         m->weld_mem();
         ASSERT_EQ(m->_memLst.get_n(), 9);
       }},
      {"copy",
       [this] {
         select_mem({"B1", "C2"});
         ASSERT_EQ(m->set_ofsTxt("copy: 0 5 0 2"), 1);
         ASSERT_EQ(m->ofs_sel(), 1);
       }},
      {"move",
       [this] {
         select_mem({"B2"});
         select_joi({"4"});
         ASSERT_EQ(m->set_movTxt("move: 1 0.5 0.25"), 1);
         m->mov_sel();
       }},
  };
  for (Case& c : cases) {
    TearDown();
    SetUp();
    build();
    c.run();
    expectSameAsRescan(c.what);
  }
}

// A joint moved in the plot leaves the member loads and buckling lengths the text said: a
// global load keeps its direction, a local one turns with its member, a load to the member's
// end stretches with it and one of a given length does not, a given buckling length stays
// and a factor scales; the moved model, and the text written from it, read as the move made
// by hand in the text.
TEST(Model_editLoads, movedMemberKeepsWhatItsInputSaid) {
  TmpDir dir{"ulk_mov"};
  auto text = [](const char* at2) {
    return std::string("units: m\njoints\n  1: 0 0 0 fxyzmxyz\n  2: ") + at2 +
           "\n  3: 4 0 4\n  4: 4 0 0 fxyzmxyz\n"
           "materials S: e= 2.1e11 nu= 0.3 dens= 7850 Fy= 3.55e8\n"
           "sections P: pipe od= 0.2 wt= 0.01\n"
           "members\n  A: 1 2 sec= P mat= S Ly= 3\n  B: 2 3 Kz= 0.8\n  C: 4 3\n"
           "loadings L: mixed\n"
           "member load A: fx= 2\n"
           "member load A: axes= local fx= 2\n"
           "member load A: Fx= 1 Mz= 0.5 x= 1\n"
           "member load B: fz= -1 x= 0.5\n"
           "member load B: fz= -3 dx= 2\n"
           "member load B: fy= 2 dx= 4\n"
           "loadings SW: own\ndead weight\n";
  };
  const fs::path src = dir.path / "src.i", hand = dir.path / "hand.i";
  std::ofstream(src, std::ios::binary) << text("0 0 4");
  std::ofstream(hand, std::ios::binary) << text("-0.5 0 5");
  auto move = [](Model& m) {
    Model* keep = get_curModel();
    set_curModel(&m);
    ASSERT_TRUE(m._joiLst.sel_name("2", 1, 1));
    ASSERT_EQ(m.set_movTxt("move: -0.5 0 1"), 1);
    m.mov_sel();
    set_curModel(keep);
  };
  auto save = [&](Model& m, const char* name) {
    Model* keep = get_curModel();
    set_curModel(&m);
    EXPECT_EQ(m.export_model(FT_ULK, (dir.path / name).c_str()), 1);
    set_curModel(keep);
    return dir.path / name;
  };
  Rescanned edited(src), byHand(hand);
  // Saved before the move and moved after reading: the text said all the move needs.
  Rescanned saved(save(*edited.mod, "saved.i"));
  move(*edited.mod);
  move(*saved.mod);
  Rescanned written(save(*edited.mod, "written.i"));
  Model& m = *edited.mod;

  auto near = [](long double a, long double b) {
    return std::fabs(a - b) <= 1e-12L * std::fmax(1.0L, std::fmax(std::fabs(a), std::fabs(b)));
  };
  for (Model* got : {&m, written.mod.get(), saved.mod.get()}) {
    SCOPED_TRACE(got == &m ? "moved model" : got == saved.mod.get() ? "saved, then moved" : "its text");
    Model& want = *byHand.mod;
    for (const char* n : {"A", "B", "C"}) {
      const memberStruct* p = got->_memLst.get_rec(got->_memLst.find(n));
      const memberStruct* q = want._memLst.get_rec(want._memLst.find(n));
      EXPECT_TRUE(near(p->_Ky, q->_Ky)) << n << " Ky " << double(p->_Ky) << " " << double(q->_Ky);
      EXPECT_TRUE(near(p->_Kz, q->_Kz)) << n << " Kz " << double(p->_Kz) << " " << double(q->_Kz);
    }
    ASSERT_EQ(got->_loaLst.get_n(), 2);
    for (int i = 1; i <= 2; ++i) {
      const loadingStruct* a = got->_loaLst.get_rec(i);
      const loadingStruct* b = want._loaLst.get_rec(i);
      // The loads the solver takes: the members' loads at their joints.
      ASSERT_EQ(a->_eqjLoaLst.get_n(), b->_eqjLoaLst.get_n()) << a->_name;
      for (int k = 1; k <= a->_eqjLoaLst.get_n(); ++k) {
        const joiLoaStruct* x = a->_eqjLoaLst.get_rec(k);
        const joiLoaStruct* y = b->_eqjLoaLst.get_rec(k);
        EXPECT_STREQ(x->_name, y->_name);
        for (int c = 0; c < 6; ++c)
          EXPECT_TRUE(near(x->_F[c], y->_F[c])) << a->_name << " joint " << x->_name << " " << c;
      }
      ASSERT_EQ(a->_memLoaLst.get_n(), b->_memLoaLst.get_n()) << a->_name;
      for (int k = 1; k <= a->_memLoaLst.get_n(); ++k) {
        const memLoaStruct* x = a->_memLoaLst.get_rec(k);
        const memLoaStruct* y = b->_memLoaLst.get_rec(k);
        SCOPED_TRACE(std::string(a->_name) + " " + x->_name + " #" + std::to_string(k));
        EXPECT_STREQ(x->_name, y->_name);
        EXPECT_TRUE(near(x->_x0, y->_x0));
        EXPECT_TRUE(near(x->_dx, y->_dx)) << double(x->_dx) << " " << double(y->_dx);
        const long double* u[] = {x->_conF, x->_conM, x->_disFA, x->_disFB, x->_eqFA, x->_eqMA};
        const long double* v[] = {y->_conF, y->_conM, y->_disFA, y->_disFB, y->_eqFA, y->_eqMA};
        for (int r = 0; r < 6; ++r)
          for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(near(u[r][c], v[r][c]))
                << "vector " << r << "." << c << ": " << double(u[r][c]) << " " << double(v[r][c]);
      }
    }
  }
}

// A member whose text gave both buckling lengths buckles over them after a prompt move made it
// longer: the session's code check takes Ly from Ly and Lz from Lz, with the unity check of the
// model moved by hand in the text.
TEST(Model_editLoads, movedMemberBucklesOverTheLengthsItsInputGave) {
  TmpDir dir{"ulk_movK"};
  auto text = [](const char* at2) {
    return std::string("units: m\njoints\n  1: 0 0 0 fxyzmxyz\n  2: ") + at2 +
           "\nmaterials S: e= 2.1e11 nu= 0.3 dens= 7850 Fy= 3.55e8\n"
           "sections P: pipe od= 0.2 wt= 0.01\n"
           "members\n  C: 1 2 sec= P mat= S Ly= 3 Lz= 9\n"
           "units: kN m\nloadings L: axial\njoint load 2: Fz= -400\n";
  };
  const fs::path src = dir.path / "src.i", hand = dir.path / "hand.i";
  std::ofstream(src, std::ios::binary) << text("0 0 4");
  std::ofstream(hand, std::ios::binary) << text("0 0 5");
  Rescanned edited(src), byHand(hand);
  struct Check {
    long double Ly, Lz, UC;
  };
  auto check = [](Model& m) {
    Model* keep = get_curModel();
    set_curModel(&m);
    Check c{};
    EXPECT_EQ(m.solve(), 1);
    const int i = m._memLst.find("C");
    long double pos = 0;
    m.cal_memMaxUC(i, 1, c.UC, pos);
    c.Ly = m._memLst.get_rec(i)->_Ly;
    c.Lz = m._memLst.get_rec(i)->_Lz;
    set_curModel(keep);
    return c;
  };
  {
    Model& m = *edited.mod;
    Model* keep = get_curModel();
    set_curModel(&m);
    ASSERT_TRUE(m._joiLst.sel_name("2", 1, 1));
    ASSERT_EQ(m.set_movTxt("move: 0 0 1"), 1);
    m.mov_sel();
    set_curModel(keep);
  }
  const Check got = check(*edited.mod), want = check(*byHand.mod);
  EXPECT_NEAR(double(want.Ly), 3.0, 1e-12);
  EXPECT_NEAR(double(want.Lz), 9.0, 1e-12);
  EXPECT_GT(want.UC, 1.0L) << "buckles over its 9 m";
  EXPECT_NEAR(double(got.Ly), double(want.Ly), 1e-12);
  EXPECT_NEAR(double(got.Lz), double(want.Lz), 1e-12);
  EXPECT_NEAR(double(got.UC), double(want.UC), 1e-9 * double(want.UC))
      << "moved in the session " << double(got.UC) << ", by hand " << double(want.UC);
}
