// A batch run's state around a test: the batch host (it has the progress dialog a run needs)
// keeping the boxes it was asked to show, the batch flag and a clean log, all put back after;
// and a small solved frame with a support, a loaded tip and a code check to report.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BatchHost.h"
#include "app/runDriver.h"
#include "appTest.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "model/Model.h"
#include "platform/ScriptedHost.h"

inline const char* const TIP_FRAME =
    "joints\n  A: 0 0 0 fxyzmxyz\n  B: 0 0 4\n  C: 4 0 4\n"
    "materials S: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
    "sections P: pipe od= 0.3 wt= 0.01\n"
    "members\n  A_B: A B sec= P mat= S\n  B_C: B C sec= P mat= S\n"
    "loadings L: tip\njoint load C: Fz= -1000\n";

struct BoxHost : BatchHost {
  std::vector<ScriptedHost::Shown> shown;
  int box(const char* text, const char* caption, int style, bool owned) override {
    shown.push_back({text ? text : "", caption ? caption : "", style, owned});
    return BatchHost::box(text, caption, style, owned);
  }
};

struct BatchRunTest : ::testing::Test {
  TmpDir dir{"ulk_batchrun"};
  BoxHost host;
  int batch0 = is_batchRun();
  void SetUp() override {
    set_host(&host);
    set_batchRun(1);
    Msg.clear();
  }
  void TearDown() override {
    prg_delete();
    del_slots();
    set_batchRun(batch0);
    set_host(nullptr);
    clr_exitFlags();
  }
  // The text written as name in the test's folder, opened, scanned and (solve 1) solved.
  Model* scanned(const std::string& name, const std::string& text, int solve) {
    writeFile(dir.path / name, text);
    Model* m = open_model((dir.path / name).c_str());
    EXPECT_NE(m, nullptr) << name;
    if (m) run_scanSolve(solve);
    return m;
  }
};
