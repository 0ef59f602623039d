// Tests of the STAAD reader: real STAAD files scanned with every unread command reported at
// its line, the statements on their edge cases, and input that would overflow names, numbers
// or time refused with a report.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/logWatch.h"
#include "../support/scannedFile.h"
#include "../support/tmpEnv.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/paramStack.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "platform/ScriptedHost.h"

namespace fs = std::filesystem;

namespace {

struct File {
  char buf[PATH_LEN];
  File(const fs::path& dir, const std::string& name, const std::string& text) {
    std::snprintf(buf, sizeof buf, "%s", write_file(dir, name, text).c_str());
  }
};

// A STAAD model on a copy of the text, scanned as the scan driver does it.
struct Std {
  ScriptedHost sh;
  ScopedHost scope{sh};
  TmpDir dir{"scan_staad_test"};
  File file;
  Model m;
  int nBug0 = Msg.get_nBug();

  explicit Std(const std::string& text, const std::string& name = "model.std")
      : file(dir.path, name, text), m(file.buf, nullptr, 0, FT_STAAD) {
    scan();
  }
  ~Std() {
    set_curModel(nullptr);
    clr_exitFlags();
  }
  void scan() {
    set_curModel(&m);
    m.reset();
    m.highLight_syntax();
    while (m.get_moreLines() && get_exitFlags() < EXIT_MEMORY) m.scan();
  }

  // A missing record fails the test and stands in as a blank one, so the checks after it go on.
  template <class T>
  static T* rec(dynList<T>& l, const char* n, T& blank) {
    int i = l.find(n);
    if (i) return l.get_rec(i);
    ADD_FAILURE() << l.get_lstNme() << " {" << n << "} missing";
    blank = T();
    return &blank;
  }
  jointStruct bJoi;
  memberStruct bMem;
  secProStruct bSec;
  materialStruct bMat;
  jointStruct* joi(const char* n) { return rec(m._joiLst, n, bJoi); }
  memberStruct* mem(const char* n) { return rec(m._memLst, n, bMem); }
  secProStruct* sec(const char* n) { return rec(m._secProLst, n, bSec); }
  materialStruct* mat(const char* n) { return rec(m._matLst, n, bMat); }
  std::string secOf(const char* member) { return mem(member)->_sSecPro; }
  std::string matOf(const char* member) { return mem(member)->_sMat; }
  int fixOf(const char* joint) { return joi(joint)->_fix; }
};

// Whether a report about line (1-based) of file was logged.
bool reportedAt(const std::string& file, int line) {
  std::string a = "/" + file + " " + std::to_string(line) + ",";
  std::string b = "/" + file + " " + std::to_string(line) + ")";
  return logHas(a) || logHas(b);
}

const char* const HEAD =
    "STAAD SPACE\nUNIT METER KN\nJOINT COORDINATES\n1 0 0 0; 2 4 0 0; 3 4 0 3; 4 0 0 3;\n"
    "MEMBER INCIDENCES\n1 1 2; 2 2 3; 3 3 4;\n";

fs::path sample(const char* name) { return fs::path(ULK_TEST_DATA) / "staad" / name; }

}  // namespace

// ------------------------------------------------------------------------------ real files

TEST(scan_staad, parkingSampleReadsItsFrame) {
  Std s(read_file(sample("sim_Parking.std")), "sim_Parking.std");
  EXPECT_EQ(s.m._joiLst.get_n(), 253);
  ASSERT_EQ(s.m._memLst.get_n(), 617);
  for (int i = 1; i <= s.m._memLst.get_n(); ++i) {
    const memberStruct* r = s.m._memLst.get_rec(i);
    ASSERT_GE(r->_iSecPro, 1) << r->_name;
    EXPECT_EQ(s.m._secProLst.get_rec(r->_iSecPro)->_type, SEC_PRISMATIC) << r->_name;
    EXPECT_STREQ(r->_sMat, "CONCRETE") << r->_name;
  }
  int nFixed = 0;
  for (int i = 1; i <= s.m._joiLst.get_n(); ++i) nFixed += s.m._joiLst.get_rec(i)->_fix == 63;
  EXPECT_EQ(nFixed, 71);
  ASSERT_EQ(s.m._loaLst.get_n(), 1);
  EXPECT_STREQ(s.m._loaLst.get_name(1), "1");
  materialStruct* c = s.mat("CONCRETE");
  EXPECT_NEAR(static_cast<double>(c->_E), 2.17185e10, 1.0);
  // 23.5616 kN/m3 of weight is 2402.6 kg/m3 of mass.
  EXPECT_NEAR(static_cast<double>(c->_density), 23.5616e3 / 9.807, 1e-6);
  EXPECT_EQ(c->_Fy, 0.0L);
  // A column of the 0.7 m square section: 0.7 by 0.7.
  const secProStruct* col = s.m._secProLst.get_rec(s.mem("114")->_iSecPro);
  EXPECT_NEAR(static_cast<double>(col->_priPar[PP_AX]), 0.49, 1e-12);
  EXPECT_EQ(Msg.get_nErr(), 0);
  EXPECT_EQ(Msg.get_nBug(), s.nBug0);
}

// Every line of a command the reader does not take is reported at that line; the lines it
// does read are not, nor is FINISH, the end of the input. The load lines of a loading are said
// once per kind, at its header, with their number.
TEST(scan_staad, samplesReportEachUnreadCommandAtItsLine) {
  struct Case {
    const char* file;
    std::vector<int> reported;
    std::vector<int> quiet;
    std::vector<std::string> says;
  } const cases[] = {
      // The analysis and output commands and the group definitions carry no model data: quiet.
      // The material's kind and shear modulus are read, its concrete strength is not. The design
      // after the analysis: once per kind, a list continued with its statement.
      {"sim_Parking.std",
       {170, 189, 191, 193, 194, 195, 200, 205, 210, 215, 220},
       {7, 8, 100, 159, 160, 161, 169, 171, 173, 174, 182, 183, 184, 185, 187, 188, 190, 192,
        196, 197, 198, 199, 216, 219, 221, 222, 223},
       {"FLOOR LOAD not read: 2 line(s) in the file", "STRENGTH {FCU} not read: 1 line(s) in the file",
        "Design command {FYMAIN} not read: 5 line(s) in the file",
        "Design command {CONCRETE DESIGN} not read: 1 line(s) in the file"}},
      {"openstaad-mcp_Tutorial2_RC_Frame.std",
       {33, 34, 44, 51, 52, 54, 55, 56, 57, 58, 59, 60, 61},
       {8, 10, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30, 31, 32, 35, 37, 38, 40, 41,
        42, 45, 47, 48, 49, 50, 53, 62, 63},
       {"MEMBER LOAD not read: 7 line(s) in the file", "REPEAT LOAD not read: 4 line(s) in the file",
        "Design command {DESIGN BEAM} not read: 1 line(s) in the file"}},
      // A property of a section the library does not hold is lost with its members' section.
      {"sim_Structure1.std",
       {34, 42, 48, 54},
       {20, 22, 23, 24, 25, 27, 28, 33, 41, 44, 47, 50, 52, 53},
       {"Unknown secPro {ISMB125}", "STRENGTH {FU} not read: 1 line(s) in the file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Std s(read_file(sample(c.file)), c.file);
    EXPECT_EQ(Msg.get_nBug(), s.nBug0);
    for (int l : c.reported) EXPECT_TRUE(reportedAt(c.file, l)) << "line " << l;
    for (int l : c.quiet) EXPECT_FALSE(reportedAt(c.file, l)) << "line " << l;
    for (const std::string& t : c.says) EXPECT_TRUE(logHas(t)) << t;
    // Loads or properties lost from the model as a refused card is.
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, !c.says.empty());
  }
}

TEST(scan_staad, tutorialAndShedSamplesKeepTheirShapes) {
  {
    Std s(read_file(sample("openstaad-mcp_Tutorial2_RC_Frame.std")), "tutorial.std");
    EXPECT_EQ(s.m._joiLst.get_n(), 6);
    EXPECT_EQ(s.m._memLst.get_n(), 5);
    EXPECT_EQ(s.fixOf("5"), 63);
    // Loading 1 to 5: LOAD LIST makes none.
    EXPECT_EQ(s.m._loaLst.get_n(), 5);
    // YD 300 ZD 275 mm under UNIT MMS.
    const secProStruct* b = s.sec(s.secOf("1").c_str());
    EXPECT_NEAR(static_cast<double>(b->_priPar[PP_BY]), 0.3, 1e-12);
    EXPECT_NEAR(static_cast<double>(b->_priPar[PP_HZ]), 0.275, 1e-12);
    // YD alone: a round bar of 350 mm.
    const secProStruct* r = s.sec(s.secOf("3").c_str());
    EXPECT_NEAR(static_cast<double>(r->_priPar[PP_AX]), M_PI * 0.35 * 0.35 / 4, 1e-12);
    EXPECT_NEAR(static_cast<double>(r->_priPar[PP_IY]), M_PI * std::pow(0.35, 4) / 64, 1e-12);
    // E 22000 N/mm2, DENSITY 2.5e-5 N/mm3.
    materialStruct* m = s.mat("MATERIAL1");
    EXPECT_NEAR(static_cast<double>(m->_E), 2.2e10, 1.0);
    EXPECT_NEAR(static_cast<double>(m->_density), 2.5e-5 * 1e9 / 9.807, 1e-6);
    EXPECT_EQ(s.matOf("4"), "MATERIAL1");
    // BETA 90 MEMB 4 turns member 4 alone.
    EXPECT_NEAR(static_cast<double>(s.mem("4")->_ang), M_PI / 2, 1e-12);
    EXPECT_EQ(s.mem("3")->_ang, 0.0L);
  }
  {
    Std s(read_file(sample("sim_Structure1.std")), "shed.std");
    EXPECT_EQ(s.m._joiLst.get_n(), 8);
    EXPECT_EQ(s.m._memLst.get_n(), 8);
    EXPECT_EQ(s.secOf("1"), "TapB001");
    EXPECT_NEAR(static_cast<double>(s.sec("TapB001")->_wflBlk._d), 0.3, 1e-12);
    EXPECT_NEAR(static_cast<double>(s.sec("TapE001")->_wflBlk._d), 0.6, 1e-12);
    // TAPERED 0.3 0.015 0.6 0.6 0.015 0.3 0.015: flanges 600x15 and 300x15, web 15 thick,
    // 300 deep at the start and 600 at the end; areas and strong-axis moments by hand.
    struct End {
      const char* name;
      double ax, iy;
    } const ends[] = {{"TapB001", 0.01755, 2.755609615e-4}, {"TapE001", 0.02205, 1.308181684e-3}};
    for (const End& e : ends) {
      EXPECT_NEAR(static_cast<double>(s.sec(e.name)->_priPar[PP_AX]), e.ax, 1e-9) << e.name;
      EXPECT_NEAR(static_cast<double>(s.sec(e.name)->_priPar[PP_IY]), e.iy, 1e-12) << e.name;
    }
    EXPECT_EQ(s.secOf("2"), "Pri001");
    EXPECT_EQ(s.secOf("8"), "Pri002");
    EXPECT_EQ(s.matOf("2"), "CONCRETE");
    EXPECT_EQ(s.matOf("3"), "STEEL");
    EXPECT_EQ(s.matOf("1"), "STEEL");
  }
}

// ------------------------------------------------------------------------------ statements

TEST(scan_staad, jointAndMemberGeneration) {
  Std s(
      "STAAD SPACE\nJOINT COORDINATES\n1 0 0 0 5 10 0 0\n10 0 5; 11 1 2 3\n"
      "MEMBER INCIDENCES\n1 1 2 4\n");
  ASSERT_EQ(s.m._joiLst.get_n(), 7);
  EXPECT_NEAR(static_cast<double>(s.joi("2")->_x), 2.5, 1e-12);
  EXPECT_NEAR(static_cast<double>(s.joi("4")->_x), 7.5, 1e-12);
  EXPECT_NEAR(static_cast<double>(s.joi("5")->_x), 10.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(s.joi("10")->_y), 5.0, 1e-12);
  EXPECT_EQ(s.joi("10")->_z, 0.0L);
  EXPECT_NEAR(static_cast<double>(s.joi("11")->_z), 3.0, 1e-12);
  ASSERT_EQ(s.m._memLst.get_n(), 4);
  EXPECT_STREQ(s.mem("4")->_sJoi[0], "4");
  EXPECT_STREQ(s.mem("4")->_sJoi[1], "5");
}

// Each row: the statements after HEAD, what they must give, and the message they must leave.
TEST(scan_staad, statementsAfterTheFrame) {
  struct Case {
    const char* name;
    const char* text;
    void (*check)(Std&);
    const char* logged;  // null: nothing in particular
  } const cases[] = {
      {"a top-level UNIT changes the length unit, one word is enough",
       "UNIT MMS KN\nJOINT COORDINATES\n10 1000 0 0\nUNIT METER\nJOINT COORDINATES\n11 1 0 0\n",
       [](Std& s) {
         EXPECT_NEAR(static_cast<double>(s.joi("10")->_x), 1.0, 1e-12);
         EXPECT_NEAR(static_cast<double>(s.joi("11")->_x), 1.0, 1e-12);
       },
       nullptr},
      {"BETA turns the listed members, over a continued line, and ALL every member",
       "CONSTANTS\nBETA 30 MEMB 1 -\n3\nBETA -45 MEMBER 2\n",
       [](Std& s) {
         EXPECT_NEAR(static_cast<double>(s.mem("1")->_ang), M_PI / 6, 1e-12);
         EXPECT_NEAR(static_cast<double>(s.mem("2")->_ang), -M_PI / 4, 1e-12);
         EXPECT_NEAR(static_cast<double>(s.mem("3")->_ang), M_PI / 6, 1e-12);
       },
       nullptr},
      {"BETA ALL", "CONSTANTS\nBETA 90 ALL\n",
       [](Std& s) {
         for (const char* m : {"1", "2", "3"})
           EXPECT_NEAR(static_cast<double>(s.mem(m)->_ang), M_PI / 2, 1e-12) << m;
       },
       nullptr},
      {"MEMBER PROPERTY works as PROPERTIES", "MEMBER PROPERTY AMERICAN\n1 PRIS YD 0.3 ZD 0.2\n",
       [](Std& s) {
         EXPECT_EQ(s.secOf("1"), "Pri001");
         EXPECT_NEAR(static_cast<double>(s.sec("Pri001")->_priPar[PP_BY]), 0.3, 1e-12);
         EXPECT_NEAR(static_cast<double>(s.sec("Pri001")->_priPar[PP_HZ]), 0.2, 1e-12);
       },
       nullptr},
      {"PRISMATIC takes its values by name in any order",
       "UNIT CM\nMEMBER PROPERTY\n1 TO 3 PRIS ZD 20 IZ 5000 AX 150 IY 9000 IX 8000 YD 10 AY 90 "
       "AZ 80\n",
       [](Std& s) {
         const secProStruct* p = s.sec("Pri001");
         EXPECT_EQ(s.secOf("3"), "Pri001");
         EXPECT_NEAR(static_cast<double>(p->_priPar[PP_AX]), 0.015, 1e-15);
         EXPECT_NEAR(static_cast<double>(p->_priPar[PP_AY]), 0.009, 1e-15);
         EXPECT_NEAR(static_cast<double>(p->_priPar[PP_AZ]), 0.008, 1e-15);
         EXPECT_NEAR(static_cast<double>(p->_priPar[PP_IX]), 8e-5, 1e-17);
         EXPECT_NEAR(static_cast<double>(p->_priPar[PP_IY]), 9e-5, 1e-17);
         EXPECT_NEAR(static_cast<double>(p->_priPar[PP_IZ]), 5e-5, 1e-17);
         EXPECT_NEAR(static_cast<double>(p->_priPar[PP_HZ]), 0.2, 1e-15);
         // The moduli of the given second moments at half the depths, not of the rectangle.
         EXPECT_NEAR(static_cast<double>(p->_priPar[PP_SY]), 9e-4, 1e-15);
         EXPECT_NEAR(static_cast<double>(p->_priPar[PP_SZ]), 1e-3, 1e-15);
       },
       nullptr},
      {"TABLE ST TUBE and PIPE read in the current unit",
       "UNIT CM\nMEMBER PROPERTY\n1 TABLE ST TUBE DT 20 WT 10 TH 1\n2 TABLE ST PIPE OD 27.3 ID "
       "25.7\n3 TABLE ST PIP1143.6\n",
       [](Std& s) {
         const secProStruct* b = s.sec(s.secOf("1").c_str());
         EXPECT_EQ(b->_type, SEC_BOX);
         EXPECT_NEAR(static_cast<double>(b->_boxBlk._d), 0.2, 1e-12);
         EXPECT_NEAR(static_cast<double>(b->_boxBlk._b), 0.1, 1e-12);
         EXPECT_NEAR(static_cast<double>(b->_boxBlk._tw), 0.01, 1e-12);
         EXPECT_EQ(s.secOf("2"), "2738.0");
         EXPECT_NEAR(static_cast<double>(s.sec("2738.0")->_pipBlk._wt), 0.008, 1e-12);
         EXPECT_EQ(s.secOf("3"), "1143.6");
         EXPECT_NEAR(static_cast<double>(s.sec("1143.6")->_pipBlk._od), 0.114, 1e-12);
       },
       nullptr},
      {"a library section and an unknown one",
       "MEMBER PROPERTY\n1 TABLE ST IPE300\n2 TABLE ST XY9\n",
       [](Std& s) {
         EXPECT_EQ(s.secOf("1"), "IPE300");
         EXPECT_EQ(s.sec("IPE300")->_type, SEC_WFLANGE);
         EXPECT_EQ(s.mem("2")->_iSecPro, 0);
       },
       "Unrecognized secPro {TABLE}"},
      {"CONSTANTS ends at the next command word, which is read",
       "DEFINE MATERIAL START\nISOTROPIC STEEL\nE 2.1e8\nPOISSON 0.3\nDENSITY 77\nEND DEFINE "
       "MATERIAL\nCONSTANTS\nMATERIAL STEEL ALL\nSUPPORTS\n1 FIXED\n",
       [](Std& s) {
         EXPECT_EQ(s.matOf("1"), "STEEL");
         EXPECT_EQ(s.matOf("3"), "STEEL");
         EXPECT_EQ(s.fixOf("1"), 63);
         EXPECT_NEAR(static_cast<double>(s.mat("STEEL")->_E), 2.1e11, 1.0);
       },
       nullptr},
      {"a second DEFINE MATERIAL block is read as the first",
       "DEFINE MATERIAL START\nISOTROPIC A\nE 1e8\nEND DEFINE MATERIAL\nDEFINE MATERIAL "
       "START\nISOTROPIC B\nE 2e8\nEND DEFINE MATERIAL\n",
       [](Std& s) { EXPECT_NEAR(static_cast<double>(s.mat("B")->_E), 2e11, 1.0); }, nullptr},
      {"supports: ranges, continuation, pinned, FIXED BUT counts each direction once",
       "SUPPORTS\n1 TO 2 -\n3 PINNED\n4 FIXED BUT MZ MZ\n",
       [](Std& s) {
         EXPECT_EQ(s.fixOf("1"), 7);
         EXPECT_EQ(s.fixOf("2"), 7);
         EXPECT_EQ(s.fixOf("3"), 7);
         EXPECT_EQ(s.fixOf("4"), 31);
       },
       nullptr},
      {"each end named in a release keeps its own sum",
       "MEMBER RELEASES\n1 START MZ END MY MZ\nMEMBER PROPERTY\n1 TO 3 PRIS YD 0.3 ZD 0.2\n",
       [](Std& s) {
         EXPECT_EQ(s.mem("1")->_relA, 32);
         EXPECT_EQ(s.mem("1")->_relB, 48);
         EXPECT_EQ(Msg.get_nErr(), 0);
       },
       nullptr},
      {"a member left without a property is one error at the end of the file",
       "MEMBER PROPERTY\n1 TO 2 PRIS YD 0.3 ZD 0.2\n", [](Std&) { EXPECT_EQ(Msg.get_nErr(), 1); },
       "1 member(s) without section property, the first {3}"},
      {"LOAD without title makes its loading, LOAD LIST none",
       "LOAD 1\nLOAD 2 WIND FROM X\nLOAD LIST 1 2\n",
       [](Std& s) {
         ASSERT_EQ(s.m._loaLst.get_n(), 2);
         EXPECT_STREQ(s.m._loaLst.get_name(1), "1");
         EXPECT_STREQ(s.m._loaLst.get_rec(2)->_title, "WIND FROM X");
         // The output's load selection, no loading named LIST, and no warning.
         EXPECT_FALSE(logHas("LIST"));
       },
       nullptr},
      {"lines after LOAD and SELFWEIGHT make no loading",
       "LOAD 1 DEAD\nREPEAT LOAD\n1 1.2\nSELFWEIGHT Y -1\nFLOOR LOAD\n",
       [](Std& s) {
         EXPECT_EQ(s.m._loaLst.get_n(), 1);
         // Once per kind of load, at its header.
         EXPECT_TRUE(reportedAt("model.std", 8));
         EXPECT_FALSE(reportedAt("model.std", 9));
         EXPECT_TRUE(reportedAt("model.std", 11));
         EXPECT_TRUE(logHas("REPEAT LOAD not read: 2 line(s) in the file"));
         EXPECT_TRUE(logHas("SELFWEIGHT not applied"));
         EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
       },
       "FLOOR LOAD not read: 1 line(s) in the file"},
      {"ELEMENT INCIDENCES SHELL reads four joints", "ELEMENT INCIDENCES SHELL\n9 1 2 3 4\n",
       [](Std& s) { EXPECT_EQ(s.mem("9")->_nJoi, 4); }, nullptr},
      {"ELEMENT PROPERTIES give a plate section of the thickness",
       "ELEMENT INCIDENCES SHELL\n9 1 2 3\nELEMENT PROPERTY\n9 THICKNESS 0.012\n",
       [](Std& s) {
         EXPECT_EQ(s.secOf("9"), "P12");
         EXPECT_NEAR(static_cast<double>(s.mem("9")->_plaThk), 0.012, 1e-12);
       },
       nullptr},
      {"FYLD makes a material of its yield stress",
       "DEFINE MATERIAL START\nISOTROPIC STEEL\nE 2e8\nEND DEFINE MATERIAL\nCONSTANTS\nMATERIAL "
       "STEEL MEMB 1 TO 3\nUNIT METER KN\nFYLD 355000 MEMB 1 -\n2\n",
       [](Std& s) {
         EXPECT_EQ(s.matOf("1"), "STEEL355");
         EXPECT_EQ(s.matOf("2"), "STEEL355");
         EXPECT_EQ(s.matOf("3"), "STEEL");
         EXPECT_NEAR(static_cast<double>(s.mat("STEEL355")->_Fy), 355e6, 1e-3);
         EXPECT_EQ(s.mat("STEEL")->_Fy, 0.0L);
       },
       nullptr},
      {"a report names the column of its statement in the line",
       "JOINT COORDINATES\n10 0 0 0; 11 X 0 0\n",
       [](Std& s) {
         EXPECT_EQ(s.m._joiLst.get_n(), 5);
         EXPECT_TRUE(logHas("model.std 8, 11)"));
       },
       "Invalid real {X}"},
      {"a user table of pipes",
       "UNIT MMS\nSTART USER TABLE\nTABLE 1\nPIPE\nMYPIPE\n200 180 -\n0 0\nEND\n",
       [](Std& s) { EXPECT_NEAR(static_cast<double>(s.sec("MYPIPE")->_pipBlk._wt), 0.01, 1e-12); },
       nullptr},
      {"a user table of each type keeps every value at its place",
       "UNIT MMS\nSTART USER TABLE\nTABLE 1\nANGLE\nMYANG\n100 80 8 10 300 400\nGENERAL\n"
       "MYGEN\n5000 300 7 150 10 8e7 6e6 2e5 5e5 8e4 2100 3000\nISECTION\nMYISEC\n"
       "400 8 400 200 12 180 14 3200 4800 3e5\nEND\n",
       [](Std& s) {
         auto near = [](long double v, double want) {
           EXPECT_NEAR(static_cast<double>(v), want, std::fabs(want) * 1e-12);
         };
         const secProStruct* a = s.sec("MYANG");
         near(a->_angBlk._d, 0.1), near(a->_angBlk._b, 0.08), near(a->_angBlk._t, 0.008);
         near(a->_priPar[PP_AY], 300e-6), near(a->_priPar[PP_AZ], 400e-6);
         const secProStruct* g = s.sec("MYGEN");
         const long double* gp = g->_priPar;
         near(gp[PP_AX], 5000e-6), near(g->_wflBlk._d, 0.3), near(g->_wflBlk._tw, 0.007);
         near(g->_wflBlk._bf, 0.15), near(g->_wflBlk._tf, 0.01), near(g->_wflBlk._bf2, 0.15);
         near(gp[PP_IZ], 8e-5), near(gp[PP_IY], 6e-6), near(gp[PP_IX], 2e-7);
         near(gp[PP_SZ], 5e-4), near(gp[PP_SY], 8e-5), near(gp[PP_AY], 2100e-6);
         near(gp[PP_AZ], 3000e-6);
         const secProStruct* i = s.sec("MYISEC");
         const secWfl& w = i->_wflBlk;
         near(w._d, 0.4), near(w._tw, 0.008), near(w._bf, 0.2), near(w._tf, 0.012);
         near(w._bf2, 0.18), near(w._tf2, 0.014), near(i->_priPar[PP_AY], 3200e-6);
         near(i->_priPar[PP_AZ], 4800e-6), near(i->_priPar[PP_IX], 3e-7);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Std s(std::string(HEAD) + c.text);
    c.check(s);
    if (c.logged) {
      EXPECT_TRUE(logHas(c.logged)) << c.logged;
    }
    EXPECT_EQ(Msg.get_nBug(), s.nBug0);
  }
}

// A rescan names its generated sections as the first scan did.
TEST(scan_staad, rescanGivesTheSameNames) {
  Std s(std::string(HEAD) + "MEMBER PROPERTY\n1 PRIS YD 0.3 ZD 0.2\n2 PRIS YD 0.4\n");
  EXPECT_EQ(s.secOf("2"), "Pri002");
  s.scan();
  EXPECT_EQ(s.secOf("1"), "Pri001");
  EXPECT_EQ(s.secOf("2"), "Pri002");
}

// Names formed from read numbers, numbers past 32 bits and huge ranges are refused or bounded.
TEST(scan_staad, unsafeInputIsRefused) {
  struct Case {
    const char* name;
    const char* text;
    const char* logged;
    void (*check)(Std&);
  } const cases[] = {
      {"a pipe name too long", "MEMBER PROPERTY\n1 TABLE ST PIP1234567890123456\n",
       "longer than 15 characters", [](Std& s) { EXPECT_EQ(s.mem("1")->_iSecPro, 0); }},
      {"a pipe beyond any structure", "MEMBER PROPERTY\n1 TABLE ST PIPE OD 1e15 ID 1\n",
       "OD {1e15} beyond 1000 m: the section is refused",
       [](Std& s) { EXPECT_EQ(s.mem("1")->_iSecPro, 0); }},
      {"a plate name too long", "ELEMENT PROPERTY\n1 THICKNESS 1e13\n", "longer than 15",
       [](Std& s) { EXPECT_EQ(s.mem("1")->_iSecPro, 0); }},
      {"a FYLD material name too long",
       "DEFINE MATERIAL START\nISOTROPIC STEELWITHALONGN\nE 2e8\nEND\nCONSTANTS\nMATERIAL "
       "STEELWITHALONGN ALL\nFYLD 1e9 MEMB 1\n",
       "Material name", [](Std& s) { EXPECT_EQ(s.matOf("1"), "STEELWITHALONGN"); }},
      {"a member increment below 1", "MEMBER INCIDENCES\n10 1 2 20 0\n11 2 3 20 -1\n",
       "Invalid member increment", [](Std& s) { EXPECT_EQ(s.m._memLst.get_n(), 5); }},
      {"a joint name past 32 bits", "JOINT COORDINATES\n99999999999 1 1 1\n", "Invalid name",
       [](Std& s) { EXPECT_EQ(s.m._joiLst.get_n(), 4); }},
      {"generation stops at the first member it cannot store", "MEMBER INCIDENCES\n20 1 2 900000\n",
       "Unknown joint {5}",
       [](Std& s) {
         EXPECT_EQ(s.m._memLst.get_n(), 6);
         EXPECT_EQ(logCount("Unknown joint"), 1);
       }},
      {"a generation too large to be meant", "JOINT COORDINATES\n10 0 0 0 2000000000 1 0 0\n",
       "Generation of 1999999990 joints refused",
       [](Std& s) { EXPECT_EQ(s.m._joiLst.get_n(), 5); }},
      {"a member range as long as the model, not its span",
       "MEMBER INCIDENCES\n2000000000 1 3\nMEMBER PROPERTY\n1 TO 2000000000 PRIS YD 0.2\n",
       "Unknown members: 1999999996 of range [1, 2000000000]",
       [](Std& s) {
         EXPECT_EQ(s.secOf("3"), "Pri001");
         EXPECT_EQ(s.secOf("2000000000"), "Pri001");
       }},
      {"a joint range as long as the model, not its span",
       "JOINT COORDINATES\n999999999 9 9 9\nSUPPORTS\n1 TO 999999999 FIXED\n", nullptr,
       [](Std& s) {
         EXPECT_EQ(s.fixOf("3"), 63);
         EXPECT_EQ(s.fixOf("999999999"), 63);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto t0 = std::chrono::steady_clock::now();
    Std s(std::string(HEAD) + c.text);
    auto dt = std::chrono::steady_clock::now() - t0;
    EXPECT_LT(std::chrono::duration<double>(dt).count(), 5.0);
    if (c.logged) {
      EXPECT_TRUE(logHas(c.logged)) << c.logged;
    }
    c.check(s);
    EXPECT_EQ(Msg.get_nBug(), s.nBug0);
  }
}

// A joint, member or loading statement refused with its message leaves out part of the file's
// model: the run counts it as a refused card (a batch run's exit 4); read statements do not.
TEST(scan_staad, refusedRecordStatementsCountAsRefusedCards) {
  struct Case {
    const char* text;
    const char* logged;
    bool refused;
  } const cases[] = {
      {"JOINT COORDINATES\n5 4 0 3\nMEMBER INCIDENCES\n4 3 5\n", "skipped member {4}", true},
      {"JOINT COORDINATES\n5 X 0 3\n", "Invalid real {X}", true},
      {"MEMBER INCIDENCES\n4 1 9\n", "Unknown joint {9}", true},
      {"LOADING X\n", "Invalid character {X} in name {X}", true},
      {"JOINT COORDINATES\n5 4 4 3\nMEMBER INCIDENCES\n4 3 5\nLOADING 1 DEAD\nFINISH\n", nullptr,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Std s(std::string(HEAD) + c.text);
    if (c.logged) {
      EXPECT_TRUE(logHas(c.logged)) << c.logged;
    }
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, c.refused);
  }
}

// The lists that the native statements share: ranges pad to the digit count of their first
// word, so numbered names and zero-padded names both work.
TEST(scan_staad, jointRangesPadToTheFirstWord) {
  struct Case {
    const char* names;
    const char* list;
    int nSel;
  } const cases[] = {
      {"1 2 3 4 5 6 7 8 9 10", "1 TO 10", 10},
      {"J001 J002 J003 J004 J005 J006 J007 J008 J009 J010", "J001 TO J010", 10},
      {"J1 J2 J3 J010", "J1 TO J010", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Watch w;
    TmpDir dir("joiList");
    File f(dir.path, "m.std", "STAAD SPACE\n");
    Model m(f.buf, nullptr, 0, FT_STAAD);
    std::istringstream in(c.names);
    for (std::string n; in >> n;) {
      m._joiRec.reset(0);
      std::snprintf(m._joiRec._name, NAME_LEN, "%s", n.c_str());
      ASSERT_EQ(m.add_newJoi(), 1);
    }
    m._parVal->clear(0);
    int pos = 0;
    while (Model::get_param(c.list, &pos, m._parVal)) m._parVal->push();
    int p = 0;
    m._contLin = 0;
    m.scan_joiList(m._parVal, &p, 1);
    int n = 0;
    for (int i = 1; i <= m._joiLst.get_n(); ++i) n += m._joiLst.selected(i) ? 1 : 0;
    EXPECT_EQ(n, c.nSel);
  }
}

// A PRISMATIC of properties only (no YD, ZD) has no section moduli and no depth: saved in the
// native language and as SACS and StruCAD3D cards it reads back with every member and its
// properties, no depth made up; the card writers say what they cannot give.
TEST(scan_staad, propertiesOnlyPrismSavesAndReadsBack) {
  Std s(std::string(HEAD) +
        "DEFINE MATERIAL START\nISOTROPIC STEEL\nE 2.1e8\nPOISSON 0.3\nDENSITY 77\n"
        "END DEFINE MATERIAL\nCONSTANTS\nMATERIAL STEEL ALL\nSUPPORTS\n1 FIXED\n"
        "UNIT CM\nMEMBER PROPERTY\n1 TO 3 PRIS AX 150 AY 90 AZ 80 IX 8000 IY 9000 IZ 5000\n");
  ASSERT_EQ(s.m._memLst.get_n(), 3);
  const secProStruct src = *s.sec("Pri001");
  EXPECT_FALSE(src._priPar[PP_SY] > 0);
  const struct {
    int type;
    const char* file;
    const char* says;  // the writer's warning; null: none
  } cases[] = {
      {FT_ULK, "back.i", nullptr},
      {FT_SACS, "back.sac", "prism {Pri001} without depth and width: no section moduli written"},
      {FT_STRUCAD, "back.str",
       "prism {Pri001} without depth and width: no section moduli written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    set_curModel(&s.m);
    const fs::path out = s.dir.path / c.file;
    const int from = Msg.get_numLin();
    ASSERT_EQ(s.m.export_model(c.type, out.c_str()), 1);
    if (c.says) {
      EXPECT_EQ(countIn(logSince(from), c.says), 1);
    }
    ScannedFile b(out);
    EXPECT_EQ(get_exitFlags() & EXIT_CARD, 0);
    ASSERT_EQ(b.m._memLst.get_n(), 3);
    for (int i = 1; i <= 3; ++i) {
      const memberStruct* r = b.m._memLst.get_rec(i);
      ASSERT_GT(r->_iSecPro, 0) << i;
      const secProStruct* p = b.m._secProLst.get_rec(r->_iSecPro);
      EXPECT_EQ(p->_type, SEC_PRISMATIC);
      for (int k : {PP_AX, PP_AY, PP_AZ, PP_IX, PP_IY, PP_IZ})
        EXPECT_NEAR(static_cast<double>(p->_priPar[k]), static_cast<double>(src._priPar[k]),
                    1e-9 * static_cast<double>(src._priPar[k]))
            << i << " property " << k;
      EXPECT_EQ(p->_priPar[PP_HZ], 0) << "no depth made up";
      EXPECT_EQ(p->_priPar[PP_BY], 0) << "no width made up";
    }
  }
}

// STAAD as its users write it: commands in any case, indented, words apart by tabs or several
// blanks, a statement continued behind a word, and the analysis and output commands, which
// carry no model data. Each reads the frame of the plain deck with no warning.
TEST(scan_staad, commandsAsUsersWriteThemReadTheSameFrame) {
  const std::string plain =
      "STAAD SPACE\nSTART JOB INFORMATION\nENGINEER DATE 01-Jan-26\nEND JOB INFORMATION\n"
      "INPUT WIDTH 79\nUNIT METER KN\nJOINT COORDINATES\n1 0 0 0; 2 0 4 0; 3 6 4 0; 4 6 0 0;\n"
      "MEMBER INCIDENCES\n1 1 2; 2 2 3; 3 3 4;\nMEMBER PROPERTY AMERICAN\n"
      "1 TO 3 PRIS YD 0.3 ZD 0.2\nSUPPORTS\n1 FIXED\n4 PINNED\n"
      "START GROUP DEFINITION\nMEMBER\n_BEAMS 2\nEND GROUP DEFINITION\nPERFORM ANALYSIS\n"
      "PRINT MEMBER FORCES ALL\nLOAD LIST 1\nFINISH\n";
  auto each_line = [&](std::string (*f)(const std::string&)) {
    std::string out, l;
    std::istringstream in(plain);
    while (std::getline(in, l)) out += f(l) + "\n";
    return out;
  };
  auto edit = [&](const std::string& from, const std::string& to) {
    std::string t = plain;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case {
    const char* what;
    std::string text;
  } const cases[] = {
      {"as STAAD writes it", plain},
      {"lower case", each_line([](const std::string& l) {
         std::string s = l;
         for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
         return s;
       })},
      {"every line indented", each_line([](const std::string& l) { return " " + l; })},
      {"tabs between words", each_line([](const std::string& l) {
         std::string s = l;
         for (char& c : s)
           if (c == ' ') c = '\t';
         return s;
       })},
      {"several blanks between words", each_line([](const std::string& l) {
         std::string s;
         for (char c : l) s += c == ' ' ? std::string("   ") : std::string(1, c);
         return s;
       })},
      {"a statement continued behind a word", edit("PRIS YD 0.3", "PRIS -\nYD 0.3")},
      {"continued twice", edit("PRIS YD 0.3 ZD 0.2", "PRIS -\nYD 0.3 ZD -\n0.2")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Std s(c.text);
    EXPECT_EQ(get_exitFlags() & EXIT_CARD, 0);
    // The scan's reset began the log afresh.
    std::string said;
    for (const std::string& l : logSince(0)) said += l + "\n";
    EXPECT_EQ(said.find("Warning"), std::string::npos) << said;
    EXPECT_EQ(said.find("Erruer"), std::string::npos) << said;
    ASSERT_EQ(s.m._joiLst.get_n(), 4) << said;
    ASSERT_EQ(s.m._memLst.get_n(), 3) << said;
    EXPECT_EQ(s.m._loaLst.get_n(), 0) << "LOAD LIST makes no loading";
    for (const char* m : {"1", "2", "3"}) {
      ASSERT_GT(s.mem(m)->_iSecPro, 0) << m;
      const secProStruct* p = s.m._secProLst.get_rec(s.mem(m)->_iSecPro);
      EXPECT_NEAR(static_cast<double>(p->_priPar[PP_AX]), 0.06, 1e-12) << m;
    }
    EXPECT_EQ(s.fixOf("1"), 63);
    EXPECT_EQ(s.fixOf("4"), 7);
  }
}

// A misspelt END of DEFINE MATERIAL lets the block take the commands after it for material
// lines: the members' material and supports are lost, and the run says so and counts it.
TEST(scan_staad, materialBlockWithoutItsEndCounts) {
  const std::string deck = std::string(HEAD) +
                           "MEMBER PROPERTY AMERICAN\n1 TO 3 PRIS YD 0.3 ZD 0.2\n"
                           "DEFINE MATERIAL START\nISOTROPIC ALU\nE 7E7\nPOISSON 0.33\n"
                           "@END@\nCONSTANTS\nMATERIAL ALU ALL\nSUPPORTS\n1 FIXED\nFINISH\n";
  struct Case {
    const char* end;
    const char* says;  // null: read as the file gives it
    int line;
  } const cases[] = {
      {"END DEFINE MATERIAL", nullptr, 0},
      {"end define material", nullptr, 0},
      {"NED DEFINE MATERIAL", "Command word {DEFINE} inside DEFINE MATERIAL", 13},
      {"ENDX DEFINE MATERIAL", "Command word {DEFINE} inside DEFINE MATERIAL", 13},
      {"", "Command word {CONSTANTS} inside DEFINE MATERIAL", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    std::string text = deck;
    text.replace(text.find("@END@"), 5, c.end);
    Std s(text);
    std::string said;
    for (const std::string& l : logSince(0)) said += l + "\n";
    if (!c.says) {
      EXPECT_EQ(get_exitFlags() & EXIT_CARD, 0) << said;
      EXPECT_EQ(s.matOf("1"), "ALU");
      EXPECT_EQ(s.fixOf("1"), 63);
      continue;
    }
    EXPECT_NE(get_exitFlags() & EXIT_CARD, 0) << said;
    EXPECT_TRUE(reportedAt("model.std", c.line)) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
}

// A load header typed with other blanks or tabs is the same kind: its lines are said once.
TEST(scan_staad, loadKindsAreSaidOnceWhateverTheirSpacing) {
  Std s(std::string(HEAD) +
        "LOAD 1 DEAD\nMEMBER LOAD\n1 UNI GY -4\nLOAD 2 LIVE\nMEMBER\tLOAD\n2 UNI GY -6\n"
        "LOAD 3 WIND\nMEMBER   LOAD\n3 UNI GX 1\nFINISH\n");
  EXPECT_EQ(logCount("not read"), 1);
  EXPECT_TRUE(logHas("MEMBER LOAD not read: 6 line(s) in the file"));
}

// A deck as STAAD itself writes it: the material block with its kind, strength and shear
// modulus, the yield stress for all members, a design after the analysis, library names in any
// case, statements broken after a number, FINISH the end of the input. Each row: the statements
// after HEAD, what they must give, what the log must say, and whether input was lost (exit 4).
TEST(scan_staad, decksAsStaadWritesThem) {
  const std::string steel =
      "DEFINE MATERIAL START\nISOTROPIC STEEL\nE 2.05e8\nPOISSON 0.3\nDENSITY 76.8195\n"
      "ALPHA 1.2e-5\nDAMP 0.03\nTYPE STEEL\nSTRENGTH FY 355000\nG 7.9e7\n"
      "ISOTROPIC ALU\nE 7e7\nPOISSON 0.25\nTYPE ALUMINUM\nEND DEFINE MATERIAL\n"
      "MEMBER PROPERTY AMERICAN\n1 TO 3 TABLE ST W12X26\nCONSTANTS\nMATERIAL STEEL MEMB 1 2\n"
      "MATERIAL ALU MEMB 3\nSUPPORTS\n1 FIXED\n";
  const std::string design = "PERFORM ANALYSIS\nPARAMETER 1\nCODE AISC\n";
  auto near = [](long double v, double want) {
    EXPECT_NEAR(static_cast<double>(v), want, std::fabs(want) * 1e-12);
  };
  struct Case {
    const char* name;
    std::string text;
    std::function<void(Std&)> check;
    std::vector<std::string> says;
    bool lost;
  } const cases[] = {
      {"the material block as written: kind quiet, G and STRENGTH FY kept",
       steel + "FINISH\n",
       [&](Std& s) {
         const materialStruct* m = s.mat("STEEL");
         near(m->_E, 2.05e11), near(m->_G, 7.9e10), near(m->_Fy, 355e6), near(m->_nu, 0.3);
         // Without G of its own: that of E and Poisson's ratio.
         near(s.mat("ALU")->_G, 7e10 / 2.5);
         EXPECT_EQ(s.mat("ALU")->_Fy, 0.0L);
         EXPECT_EQ(logCount("Warning"), 0);
       },
       {},
       false},
      {"STRENGTH values the model has no place for: said once per word, counted",
       "DEFINE MATERIAL START\nISOTROPIC STEEL\nE 2.05e8\nSTRENGTH FY 253200 FU 407800 RY 1.5\n"
       "ISOTROPIC S2\nE 2.05e8\nSTRENGTH FY 345000 FU 448000\nEND DEFINE MATERIAL\nFINISH\n",
       [&](Std& s) {
         near(s.mat("STEEL")->_Fy, 253.2e6);
         near(s.mat("S2")->_Fy, 345e6);
         EXPECT_EQ(logCount("not read"), 2);
       },
       {"STRENGTH {FU} not read: 2 line(s) in the file",
        "STRENGTH {RY} not read: 1 line(s) in the file"},
       true},
      {"FYLD ALL gives each member a copy of its own material with the yield stress",
       steel + design + "FYLD 275000 ALL\nRATIO 1.0 ALL\nTRACK 2 ALL\nTRACK 1 MEMB 2\n"
       "CHECK CODE ALL\nFINISH\n",
       [&](Std& s) {
         EXPECT_EQ(s.matOf("1"), "STEEL275");
         EXPECT_EQ(s.matOf("2"), "STEEL275");
         EXPECT_EQ(s.matOf("3"), "ALU275");
         near(s.mat("STEEL275")->_Fy, 275e6);
         near(s.mat("ALU275")->_E, 7e10);
         near(s.mat("ALU275")->_Fy, 275e6);
         EXPECT_EQ(logCount("Missing command"), 0);
         EXPECT_EQ(logCount("FYLD expected"), 0);
       },
       {"Design command {TRACK} not read: 2 line(s) in the file",
        "Design command {RATIO} not read: 1 line(s) in the file",
        "Design command {CODE AISC} not read: 1 line(s) in the file",
        "Design command {CHECK CODE} not read: 1 line(s) in the file",
        "Design command {PARAMETER} not read: 1 line(s) in the file"},
       false},
      {"buckling data of the design are lost to the member check",
       steel + design + "FYLD 355000 ALL\nKY 1.2 MEMB 1\nky 0.8 MEMB 2\nUNL 3 ALL\nFINISH\n",
       [](Std& s) { EXPECT_EQ(s.matOf("1"), "STEEL355"); },
       {"Buckling data {KY} not read: 2 line(s) in the file",
        "Buckling data {UNL} not read: 1 line(s) in the file"},
       true},
      {"a design's list goes on with a '-' after a number, counted with its statement",
       steel + design + "DESIGN BEAM 1 TO 2 -\n3\nSTART CONCRETE DESIGN\nCODE ACI\n"
       "END CONCRETE DESIGN\nFINISH\n",
       [](Std&) { EXPECT_EQ(logCount("not read"), 5); },
       {"Design command {DESIGN BEAM} not read: 2 line(s) in the file",
        "Design command {CONCRETE DESIGN} not read: 1 line(s) in the file",
        "Design command {CODE ACI} not read: 1 line(s) in the file"},
       false},
      {"a design before the analysis: its lines design all the same",
       steel + "PARAMETER\nCODE AISC\nRATIO 0.9 ALL\nPERFORM ANALYSIS\nFINISH\n",
       [](Std&) { EXPECT_EQ(logCount("Missing command"), 0); },
       {"Design command {RATIO} not read: 1 line(s) in the file"},
       false},
      // FYLD takes no line after it: a statement without command before the analysis held
      // model data, which is lost.
      {"a line no command takes before the analysis still holds lost model data",
       steel + "FYLD 355000 ALL\nSUPORTS 4 FIXED\nFINISH\n",
       [](Std& s) { EXPECT_EQ(s.fixOf("4"), 0); }, {"Missing command"}, true},
      {"library names in any case", "MEMBER PROPERTY\n1 TABLE ST w12x26\n2 3 TABLE ST W12x26\n"
       "FINISH\n",
       [](Std& s) {
         EXPECT_EQ(s.secOf("1"), "W12X26");
         EXPECT_EQ(s.secOf("3"), "W12X26");
         EXPECT_EQ(s.m._secProLst.get_n(), 1);
       },
       {}, false},
      {"a statement broken after a number goes on on the next line",
       "JOINT COORDINATES\n5 4 4 -\n3\nMEMBER INCIDENCES\n4 3 -\n5\n"
       "MEMBER PROPERTY\n1 TO 4 PRIS AX 0.0142820 -\nIY 1e-4 IZ 2e-4 -\nIX 3e-5\nSUPPORTS\n1 -\n4 "
       "FIXED\nFINISH\n",
       [&](Std& s) {
         near(s.joi("5")->_z, 3.0);
         EXPECT_STREQ(s.mem("4")->_sJoi[1], "5");
         const secProStruct* p = s.sec("Pri001");
         near(p->_priPar[PP_AX], 0.014282), near(p->_priPar[PP_IY], 1e-4);
         near(p->_priPar[PP_IZ], 2e-4), near(p->_priPar[PP_IX], 3e-5);
         EXPECT_EQ(s.secOf("4"), "Pri001");
         // A list's "-" still carries the list.
         EXPECT_EQ(s.fixOf("1"), 63);
         EXPECT_EQ(s.fixOf("4"), 63);
         EXPECT_EQ(s.fixOf("2"), 0);
       },
       {}, false},
      {"lines after FINISH are not read", "FINISH\n* a note\n\nJOINT COORDINATES\n9 9 9 9\n",
       [](Std& s) { EXPECT_EQ(s.m._joiLst.get_n(), 4); },
       {"Lines after FINISH not read: 2 in the file"}, true},
      {"statements after FINISH on its line", "FINISH; JOINT COORDINATES; 9 9 9 9\n",
       [](Std& s) { EXPECT_EQ(s.m._joiLst.get_n(), 4); },
       {"Lines after FINISH not read: 1 in the file"}, true},
      {"comments and blanks after FINISH are no loss", "FINISH\n* a note\n\n",
       [](Std&) { EXPECT_EQ(logCount("FINISH"), 0); }, {}, false},
      // The angle of BETA stays; the constant is given to no material and said so.
      {"a line after BETA in CONSTANTS is no BETA line",
       "CONSTANTS\nBETA 90 MEMB 1\nE 2.1e8 ALL\nFINISH\n",
       [](Std& s) {
         EXPECT_NEAR(static_cast<double>(s.mem("1")->_ang), M_PI / 2, 1e-12);
         EXPECT_EQ(s.mem("2")->_ang, 0.0L);
       },
       {"{E} given to no material: not applied"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Std s(std::string(HEAD) + c.text);
    std::string said;
    for (const std::string& l : logSince(0)) said += l + "\n";
    c.check(s);
    for (const std::string& t : c.says) EXPECT_EQ(logCount(t), 1) << t << "\n" << said;
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, c.lost) << said;
    EXPECT_EQ(logCount("not used"), 0) << said;
    EXPECT_EQ(Msg.get_nBug(), s.nBug0);
  }
}

// The rules of the reader at their limits: each row a line just inside (read) or just outside
// (said, and the input lost or warned).
TEST(scan_staad, rulesAtTheirLimits) {
  const std::string mat =
      "DEFINE MATERIAL START\nISOTROPIC ST\nE 2.1e8\nPOISSON 0.3\nDENSITY 77\nALPHA 1.2e-5\n"
      "DAMP 0.03\nEND DEFINE MATERIAL\nCONSTANTS\nMATERIAL ST ALL\n";
  struct Case {
    std::string text;
    const char* says;  // null: nothing said
    bool lost;
  } const cases[] = {
      // Values given to no material: each material word, in CONSTANTS or before ISOTROPIC.
      {mat + "E 2.0E8 ALL\n", "{E} given to no material: not applied", true},
      {mat + "G 8E7 ALL\n", "{G} given to no material: not applied", true},
      {mat + "POISSON 0.25 ALL\n", "{POISSON} given to no material: not applied", true},
      {mat + "DENSITY 70 ALL\n", "{DENSITY} given to no material: not applied", true},
      {mat + "ALPHA 1E-5 ALL\n", "{ALPHA} given to no material: not applied", true},
      {mat + "DAMP 0.05 ALL\n", "{DAMP} given to no material: not applied", true},
      {"DEFINE MATERIAL START\nE 2.1e8\nISOTROPIC ST\nEND DEFINE MATERIAL\n",
       "{E} given to no material: not applied", true},
      {"DEFINE MATERIAL START\nSTRENGTH FY 355000\nISOTROPIC ST\nEND DEFINE MATERIAL\n",
       "{STRENGTH} given to no material: not applied", true},
      {mat, nullptr, false},
      // BETA and FYLD lines refused: the members keep another angle or yield stress.
      {mat + "BETA 90 MEBM 1\n", "Missing keyword 'ALL' or 'MEMBer'", true},
      {mat + "BETA 90\n", "Missing keyword 'ALL' or 'MEMBer'", true},
      {mat + "BETA 90 MEMB 9\n", "Unknown member {9}", true},
      {mat + "BETA 90 MEMB 1\n", nullptr, false},
      {mat + "FYLD 355000 MEBM 1\n", "Missing keyword 'ALL' or 'MEMBer'", true},
      {mat + "FYLD 355000\n", "Missing keyword 'ALL' or 'MEMBer'", true},
      {mat + "FYLD 355000 MEMB 9\n", "Unknown member {9}", true},
      {mat + "FYLD 355000 MEMB 1\n", nullptr, false},
      // The yield stress a metal can have (1 MPa to 10 GPa), as the other readers warn it;
      // under UNIT METER KN a stress in Pa is a thousand times too small.
      {mat + "FYLD 999 ALL\n", "Yield stress 9.99e+05 Pa far outside any structural metal",
       false},
      {mat + "FYLD 1000 ALL\n", nullptr, false},
      {mat + "FYLD 1E7 ALL\n", nullptr, false},
      {mat + "FYLD 1.001E7 ALL\n", "Yield stress 1e+10 Pa far outside any structural metal",
       false},
      {"DEFINE MATERIAL START\nISOTROPIC ST\nE 2.1e8\nSTRENGTH FY 275\nEND DEFINE MATERIAL\n",
       "Yield stress 2.75e+05 Pa far outside any structural metal", false},
      // Depths and diameters up to 1000 m are a structure's.
      {mat + "MEMBER PROPERTY\n1 PRIS YD 0.3 ZD 1000\n", nullptr, false},
      {mat + "MEMBER PROPERTY\n1 PRIS YD 0.3 ZD 1000.001\n",
       "YD or ZD beyond 1000 m: the section is refused", true},
      {mat + "MEMBER PROPERTY\n1 PRIS YD 1000 ZD 0.3\n", nullptr, false},
      {mat + "MEMBER PROPERTY\n1 PRIS YD 1000.001 ZD 0.3\n",
       "YD or ZD beyond 1000 m: the section is refused", true},
      {mat + "MEMBER PROPERTY\n1 PRIS YD 1000.001\n",
       "YD or ZD beyond 1000 m: the section is refused", true},
      {mat + "MEMBER PROPERTY\n1 TABLE ST PIPE OD 1000 ID 900\n", nullptr, false},
      {mat + "MEMBER PROPERTY\n1 TABLE ST PIPE OD 1000.001 ID 900\n",
       "OD {1000.001} beyond 1000 m: the section is refused", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Std s(std::string(HEAD) + c.text +
          "MEMBER PROPERTY\n1 TO 3 PRIS YD 0.3 ZD 0.2\nSUPPORTS\n1 FIXED\nFINISH\n");
    std::string said;
    for (const std::string& l : logSince(0)) said += l + "\n";
    if (c.says) {
      EXPECT_EQ(logCount(c.says), 1) << said;
    } else {
      EXPECT_EQ(logCount("Warning"), 0) << said;
      EXPECT_EQ(Msg.get_nErr(), 0) << said;
    }
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, c.lost) << said;
    if (c.text.find("MATERIAL ST ALL") != std::string::npos) {
      EXPECT_EQ(s.matOf("2").rfind("ST", 0), 0u) << "the material stays";
    }
  }
}

// STRENGTH FY is the material's yield stress: a SACS deck written of the model carries it, not
// the default its blank field would give.
TEST(scan_staad, strengthYieldStressReachesTheSacsDeck) {
  Std s(std::string(HEAD) +
        "DEFINE MATERIAL START\nISOTROPIC STEEL\nE 2.1e8\nPOISSON 0.3\nDENSITY 77\n"
        "STRENGTH FY 355000\nEND DEFINE MATERIAL\nCONSTANTS\nMATERIAL STEEL ALL\n"
        "MEMBER PROPERTY\n1 TO 3 PRIS YD 0.3 ZD 0.2\nSUPPORTS\n1 FIXED\nFINISH\n");
  EXPECT_EQ(get_exitFlags() & EXIT_CARD, 0);
  set_curModel(&s.m);
  const fs::path out = s.dir.path / "back.sac";
  ASSERT_EQ(s.m.export_model(FT_SACS, out.c_str()), 1);
  ScannedFile b(out);
  ASSERT_EQ(b.m._memLst.get_n(), 3);
  for (int i = 1; i <= 3; ++i) {
    const memberStruct* r = b.m._memLst.get_rec(i);
    ASSERT_GT(r->_iMat, 0) << r->_name;
    EXPECT_NEAR(static_cast<double>(b.m._matLst.get_rec(r->_iMat)->_Fy), 355e6, 1e-3 * 355e6)
        << r->_name;
  }
}
