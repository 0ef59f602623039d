// Fixture of the plot tests: a model written to a temporary file, scanned (and solved when
// asked) as the scan driver does it, and a plot view of it drawing on a recorder.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "plot/pltView.h"
#include "tests/app/appTest.h"
#include "tests/support/drwRecorder.h"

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
    view.set_canvas(pltCanvas(&rec));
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

// A Nastran record of 8 columns per field.
inline std::string nasRec(std::initializer_list<const char*> fields) {
  std::string s;
  int k = 0;
  for (const char* f : fields) {
    s.resize(static_cast<size_t>(8 * k++), ' ');
    s += f;
  }
  return s + "\n";
}

// A FEMAP deck of one ten-joint tetrahedron; plate: and a triangular plate beside it.
inline std::string tetraDeck(bool plate) {
  std::string deck = "BEGIN BULK\n";
  const char* xyz[12][3] = {{"0.", "0.", "0."}, {"2.", "0.", "0."}, {"0.", "2.", "0."},
                            {"0.", "0.", "2."}, {"1.", "0.", "0."}, {"1.", "1.", "0."},
                            {"0.", "1.", "0."}, {"0.", "0.", "1."}, {"1.", "0.", "1."},
                            {"0.", "1.", "1."}, {"5.", "0.", "0."}, {"5.", "2.", "0."}};
  for (int i = 0; i < (plate ? 12 : 10); ++i)
    deck += nasRec({"GRID", std::to_string(i + 1).c_str(), "", xyz[i][0], xyz[i][1], xyz[i][2]});
  deck += nasRec({"CTETRA", "200", "4", "1", "2", "3", "4", "5", "6"});
  deck += nasRec({"+", "7", "8", "9", "10"});
  if (plate) deck += nasRec({"CTRIA3", "201", "5", "2", "11", "12"});
  deck += nasRec({"MAT1", "7", "2.1+11", "", ".3", "7850."});
  deck += nasRec({"PSOLID", "4", "7"});
  if (plate) deck += nasRec({"PSHELL", "5", "7", ".01", "7"});
  return deck + "ENDDATA\n";
}

// The SACS portal deck with its CN group running from a tube to a wide flange: a taper, which
// no solid draws.
inline std::string taperOf(std::string portal) {
  const size_t k = portal.find("GRUP CN EP2");
  EXPECT_NE(k, std::string::npos);
  if (k != std::string::npos) portal.replace(k, 11, "GRUP CN EW1");
  return portal;
}
