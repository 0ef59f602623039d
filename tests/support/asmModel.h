// Test fixture: a native model in a temporary folder built through the record assembly (so
// member counts and section totals are kept as a scan keeps them), with the log read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/cmdMode.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "logWatch.h"
#include "model/Model.h"
#include "tmpEnv.h"

class AsmModel : public ::testing::Test {
 protected:
  Watch w;
  TmpDir dir{"ulk_asm"};
  std::optional<Model> mod;
  Model* m = nullptr;
  int log0 = 0;

  void SetUp() override {
    char name[PATH_LEN];
    mystrcpy(name, (dir.path / "edit.i").c_str(), PATH_LEN);
    m = &mod.emplace(name, nullptr, 0, FT_ULK);
    set_curModel(m);
    Msg.clear();
    Msg.set_fileNme("noname");
  }
  void TearDown() override {
    set_curModel(nullptr);
    set_cmdMode(cmdMode::IDLE);
    if (m->get_inpDoc()) m->get_inpDoc()->set_modified(0);
    mod.reset();
  }

  void joint(const char* name, long double x, long double y, long double z) {
    m->_joiRec.reset(0);
    m->_joiRec.set(name, x, y, z);
    ASSERT_EQ(m->add_newJoi(), 1) << name;
  }
  void pipe(const char* name, long double od = 0.1L, long double wt = 0.01L) {
    ASSERT_EQ(m->add_pipSec(name, od, wt), 1);
  }
  // A member through the named joints; the model's last section unless sec is given.
  void member(const char* name, std::initializer_list<const char*> jois, const char* sec = "") {
    memberStruct& r = m->_memRec;
    r.reset(1);
    mystrcpy(r._name, name, NAME_LEN);
    r._autoNme = 0;  // named, as a native statement with a name part
    int k = 0;
    for (const char* j : jois) mystrcpy(r._sJoi[k++], j, NAME_LEN);
    mystrcpy(r._sSecPro, sec, NAME_LEN);
    ASSERT_EQ(m->add_newMem(), 1) << name;
  }
  void select_joi(std::initializer_list<const char*> names) {
    for (const char* n : names) ASSERT_TRUE(m->_joiLst.sel_name(n, 1, 1)) << n;
  }
  void select_mem(std::initializer_list<const char*> names) {
    for (const char* n : names) ASSERT_TRUE(m->_memLst.sel_name(n, 1, 1)) << n;
  }
  jointStruct* J(const char* name) {
    int i = m->_joiLst.find(name);
    return i ? m->_joiLst.get_rec(i) : nullptr;
  }
  memberStruct* M(const char* name) {
    int i = m->_memLst.find(name);
    return i ? m->_memLst.get_rec(i) : nullptr;
  }
  std::vector<std::string> joiNames() {
    std::vector<std::string> v;
    for (int i = 1; i <= m->_joiLst.get_n(); ++i) v.emplace_back(m->_joiLst.get_name(i));
    return v;
  }
  std::vector<std::string> memNames() {
    std::vector<std::string> v;
    for (int i = 1; i <= m->_memLst.get_n(); ++i) v.emplace_back(m->_memLst.get_name(i));
    return v;
  }
  std::vector<std::string> memJois(const char* name) {
    std::vector<std::string> v;
    const memberStruct* r = M(name);
    for (int k = 0; r && k < r->_nJoi; ++k) v.emplace_back(r->_sJoi[k]);
    return v;
  }
  // The log lines since the last call (or the test's start).
  std::vector<std::string> newLog() {
    std::vector<std::string> v = logSince(log0);
    log0 = Msg.get_numLin();
    return v;
  }
};
