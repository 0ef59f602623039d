// The editing commands keep the derived data true: after each command the joints' member
// counts, the sections' member counts, lengths and masses, and the members' lengths and axes
// equal those of the edited model written in the native language and scanned afresh.
#include <gtest/gtest.h>

#include <cmath>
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
