// Fixture of the plot tests: a model written to a temporary file, scanned (and solved when
// asked) as the scan driver does it, and a plot view of it drawing on a recorder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "plot/pltView.h"
#include "tests/app/appTest.h"
#include "tests/plot/drwRecorder.h"

struct PlotModel {
  TmpDir dir{"ulk_plot"};
  std::unique_ptr<Model> mod;
  char name[PATH_LEN];

  // Scans text as a model file called file; solve: then solves it.
  Model& load(const std::string& text, bool solve = false, const char* file = "m.i") {
    fs::path p = dir.path / file;
    writeFile(p, text);
    mystrcpy(name, p.c_str(), PATH_LEN);
    mod = std::make_unique<Model>(name, nullptr, 0, get_fileType(name));
    Model& m = *mod;
    set_curModel(&m);
    m.reset();
    Msg.set_fileNme(m.get_inpNme());
    while (m.get_moreLines() && get_exitFlags() < EXIT_MEMORY) m.scan();
    m.chk_curLoa();
    m.cal_maxLoa();
    m.set_scanned(1);
    if (solve) {
      EXPECT_EQ(m.solve(), 1) << log();
    }
    set_curModel(nullptr);
    return m;
  }
  static std::string log() {
    std::string s;
    txtDoc* d = Msg.get_logDoc();
    for (int i = 0; d && i < d->get_nLin(); ++i) s += std::string(d->get_sLin(i)) + "\n";
    return s;
  }
  ~PlotModel() {
    set_curModel(nullptr);
    mod.reset();
  }
};

// A view of the model sized w x h that draws on its own recorder.
struct RecView {
  drwRecorder rec;
  pltView view;
  RecView(Model& m, int w = 400, int h = 300) : view(m.get_inpDoc(), &m) {
    view.set_canvas(rec.canvas());
    view.set_clear([this] { rec.clear(); });
    view.set_size(w, h);
  }
  int paint() {
    rec.clear();
    return view.Paint();
  }
  // Segments and marks, without the label's texts (they carry the date and time).
  std::vector<drwOp> drawing() const {
    std::vector<drwOp> r;
    for (const drwOp& o : rec.ops)
      if (o.kind != "text") r.push_back(o);
    return r;
  }
};

// Four joints of a square frame in the x-z plane, one section.
inline const char* const SQUARE_I =
    "units: m\n"
    "joints\n"
    "  A: 0 0 0 fxyzmxyz;  B: 4 0 0 fxyzmxyz;  C: 4 0 3;  D: 0 0 3\n"
    "units: MPa kg/m3\n"
    "materials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n"
    "units: mm\n"
    "sections\n"
    "  P: pipe od= 200 wt= 10\n"
    "units: m\n"
    "members\n"
    "  AD: A D sec= P mat= S355\n"
    "  BC: B C\n"
    "  DC: D C\n"
    "units: kN kNm m\n"
    "loadings L1: sway\n"
    "joint load D: Fx= 10\n";
