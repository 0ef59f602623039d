// Tests of the STAAD writer: a native model written as STAAD reads back with its joints,
// supports, members, sections and material; the layout's line ends, names and left-out
// members.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/logWatch.h"
#include "../support/scannedFile.h"
#include "../support/tmpEnv.h"
#include "analysis/Solver.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "platform/ScriptedHost.h"

namespace fs = std::filesystem;

namespace {

using Scanned = ScannedFile;

void expectRel(long double a, long double b, double rel, const std::string& what) {
  EXPECT_NEAR(static_cast<double>(a), static_cast<double>(b),
              rel * std::fabs(static_cast<double>(b)))
      << what;
}

// The file's text written from the deck: model scanned from a copy of it, then exported.
struct Written {
  TmpDir dir{"export_staad_test"};
  fs::path out;
  std::string text;
  int ok = 0;
  Written(const std::string& deck, const char* name) {
    fs::path src = write_file(dir.path, name, deck);
    out = dir.path / "out.std";
    Scanned a(src);
    ok = a.m.export_model(FT_STAAD, out.c_str());
    text = read_file(out);
  }
};

}  // namespace

TEST(export_staad, roundTripKeepsFrameSectionsSupportsAndMaterial) {
  Watch w;
  TmpDir dir("export_staad_test");
  fs::path src = dir.path / "frame.i";
  fs::copy_file(fs::path(ULK_TEST_DATA) / "staad" / "frame.i", src);
  Scanned a(src);
  ASSERT_EQ(a.nErr, 0) << Watch::lastLog();
  ASSERT_EQ(a.m._memLst.get_n(), 5);
  fs::path out = dir.path / "frame.std";
  ASSERT_EQ(a.m.export_model(FT_STAAD, out.c_str()), 1);

  std::string text = read_file(out);
  for (const char* part :
       {"\r\nUNIT CM\r\nMEMBER PROPERTY EUROPEAN\r\n", "TABLE ST IPE300\r\n", "TABLE ST PIPE OD",
        "TABLE ST TUBE DT", "PRISMATIC AX", "FIXED\r\n", "PINNED\r\n", "FIXED BUT My Mz\r\n",
        "\r\nLOADING 1 joint and member loads\r\n", "   JOINT LOAD\r\n",
        "  2 Fx 10.000 Mz  5.000 \r\n", "   MEMBER LOAD\r\n",
        "  2 TRAP GZ -4.000 -2.000 0.000 6.000\r\n", "  4 CON GZ -12.000 2.000\r\n", "FINISH\r\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line end at " << i;
    }

  Scanned b(out);
  EXPECT_EQ(b.nErr, 0);
  ASSERT_EQ(b.m._joiLst.get_n(), a.m._joiLst.get_n());
  for (int i = 1; i <= a.m._joiLst.get_n(); ++i) {
    const jointStruct* ja = a.m._joiLst.get_rec(i);
    int k = b.m._joiLst.find(ja->_name);
    ASSERT_GT(k, 0) << ja->_name;
    const jointStruct* jb = b.m._joiLst.get_rec(k);
    EXPECT_NEAR(static_cast<double>(jb->_x), static_cast<double>(ja->_x), 5e-4) << ja->_name;
    EXPECT_NEAR(static_cast<double>(jb->_z), static_cast<double>(ja->_z), 5e-4) << ja->_name;
    EXPECT_EQ(jb->_fix, ja->_fix) << ja->_name;
  }
  ASSERT_EQ(b.m._memLst.get_n(), a.m._memLst.get_n());
  for (int i = 1; i <= a.m._memLst.get_n(); ++i) {
    const memberStruct* ma = a.m._memLst.get_rec(i);
    char nme[16];
    std::snprintf(nme, sizeof nme, "%d", i);
    int k = b.m._memLst.find(nme);
    ASSERT_GT(k, 0) << nme;
    const memberStruct* mb = b.m._memLst.get_rec(k);
    EXPECT_STREQ(mb->_sJoi[0], ma->_sJoi[0]);
    EXPECT_STREQ(mb->_sJoi[1], ma->_sJoi[1]);
    ASSERT_GT(mb->_iSecPro, 0) << ma->_name;
    const secProStruct* sa = a.m._secProLst.get_rec(ma->_iSecPro);
    const secProStruct* sb = b.m._secProLst.get_rec(mb->_iSecPro);
    for (int p : {PP_AX, PP_IX, PP_IY, PP_IZ, PP_SY, PP_SZ})
      expectRel(sb->_priPar[p], sa->_priPar[p], 1e-3,
                std::string(ma->_name) + " " + sa->_name + " property " + std::to_string(p));
    // The yield stress makes a material of its own on reading: its values are those of the
    // member's material.
    ASSERT_GT(mb->_iMat, 0);
    const materialStruct* ta = a.m._matLst.get_rec(ma->_iMat);
    const materialStruct* tb = b.m._matLst.get_rec(mb->_iMat);
    expectRel(tb->_E, ta->_E, 1e-6, "E");
    expectRel(tb->_nu, ta->_nu, 1e-6, "nu");
    expectRel(tb->_density, ta->_density, 1e-6, "density");
    expectRel(tb->_Fy, ta->_Fy, 1e-6, "Fy");
  }
}

// Joint names go out only when all are positive integers of distinct values.
TEST(export_staad, jointNamesOrIndices) {
  struct Case {
    const char* joints;
    const char* line;  // the first joint line
    bool replaced;
  } const cases[] = {
      {"10: 0 0 0\n20: 1 0 0\n30: 2 0 0\n", "  10  0.000  0.000  0.000;   20  1.000", false},
      {"A1: 0 0 0\n20: 1 0 0\n30: 2 0 0\n", "   1  0.000  0.000  0.000;    2  1.000", true},
      {"7: 0 0 0\n007: 1 0 0\n30: 2 0 0\n", "   1  0.000  0.000  0.000;    2  1.000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.joints);
    Watch w;
    std::string deck = std::string("units: m\njoints\n") + c.joints +
                       "sections P: pipe od= 0.2 wt= 0.01\nmaterials S: Fy= 3e8 e= 2e11 nu= 0.3 "
                       "dens= 7850\nmembers\n";
    Written out(deck, "names.i");
    ASSERT_EQ(out.ok, 1);
    EXPECT_NE(out.text.find(c.line), std::string::npos) << out.text;
    EXPECT_EQ(logHas("replacing joint and member names by indices"), c.replaced);
  }
}

// Three joints: two lines and no empty one; members without section, and plates, stay out.
TEST(export_staad, membersTheFileCannotHoldAreLeftOut) {
  Watch w;
  TmpDir dir("export_staad_test");
  fs::path src = write_file(dir.path, "in.std",
                            "STAAD SPACE\nUNIT METER KN\nJOINT COORDINATES\n1 0 0 0; 2 4 0 0; 3 "
                            "4 0 3;\nMEMBER INCIDENCES\n1 1 2; 2 2 3;\nELEMENT INCIDENCES SHELL\n9 "
                            "1 2 3\nMEMBER PROPERTY\n1 PRIS YD 0.3 ZD 0.2\n");
  Scanned a(src);
  fs::path out = dir.path / "out.std";
  ASSERT_EQ(a.m.export_model(FT_STAAD, out.c_str()), 1);
  std::string t = read_file(out);
  EXPECT_NE(
      t.find("JOINT COORDINATES\r\n   1  0.000  0.000  0.000;    2  4.000  0.000  0.000; \r\n"
             "   3  4.000  0.000  3.000; \r\nMEMBER INCIDENCES\r\n   1    1    2 ; \r\nUNIT CM"),
      std::string::npos)
      << t;
  EXPECT_NE(t.find("   1 PRISMATIC AX 600.000"), std::string::npos) << t;
  EXPECT_TRUE(logHas("2 member(s) without 2 joints or a section it can write left out"));
}

TEST(export_staad, supportTexts) {
  char txt[LINE_LEN];
  EXPECT_STREQ(Model::str_fixSTAAD(63, txt), "FIXED");
  EXPECT_STREQ(Model::str_fixSTAAD(7, txt), "PINNED");
  EXPECT_STREQ(Model::str_fixSTAAD(56, txt), "FIXED BUT Fx Fy Fz");
  EXPECT_STREQ(Model::str_fixSTAAD(15, txt), "FIXED BUT My Mz");
}

// A run of 30 members goes on over several lines with " -"; the reader takes the whole run.
TEST(export_staad, longRunsContinueAndReadBack) {
  Watch w;
  TmpDir dir("export_staad_test");
  fs::path src = write_file(dir.path, "in.std",
                            "STAAD SPACE\nJOINT COORDINATES\n1 0 0 0 31 30 0 0\nMEMBER "
                            "INCIDENCES\n1 1 2 30\nMEMBER PROPERTY\n1 TO 30 PRIS YD 0.3 ZD "
                            "0.2\nSUPPORTS\n1 TO 31 PINNED\n");
  Scanned a(src);
  ASSERT_EQ(a.m._memLst.get_n(), 30);
  fs::path out = dir.path / "out.std";
  ASSERT_EQ(a.m.export_model(FT_STAAD, out.c_str()), 1);
  std::string t = read_file(out);
  size_t props = t.find("MEMBER PROPERTY EUROPEAN\r\n");
  ASSERT_NE(props, std::string::npos);
  EXPECT_NE(t.find(" -\r\n   ", props), std::string::npos) << t;
  EXPECT_NE(t.find(" -\r\n   ", t.find("SUPPORTS")), std::string::npos) << t;

  Scanned b(out);
  EXPECT_EQ(b.nErr, 0) << t;
  ASSERT_EQ(b.m._memLst.get_n(), 30);
  for (int i = 1; i <= 30; ++i) EXPECT_GT(b.m._memLst.get_rec(i)->_iSecPro, 0) << i;
  for (int i = 1; i <= 31; ++i) EXPECT_EQ(b.m._joiLst.get_rec(i)->_fix, 7) << i;
}

// Material values the model does not know are left out, not written as -999999.
TEST(export_staad, unknownMaterialValuesAreLeftOut) {
  Watch w;
  TmpDir dir("export_staad_test");
  fs::path src = write_file(dir.path, "in.std",
                            "STAAD SPACE\nUNIT METER KN\nJOINT COORDINATES\n1 0 0 0; 2 4 0 0;\n"
                            "DEFINE MATERIAL START\nISOTROPIC CONC\nE 3e7\nPOISSON 0.2\nDENSITY "
                            "24\nEND DEFINE MATERIAL\nMEMBER INCIDENCES\n1 1 2;\nMEMBER "
                            "PROPERTY\n1 PRIS YD 0.3 ZD 0.2\n");
  Scanned a(src);
  fs::path out = dir.path / "out.std";
  ASSERT_EQ(a.m.export_model(FT_STAAD, out.c_str()), 1);
  std::string t = read_file(out);
  EXPECT_NE(t.find("   E 3e+10\r\n   POISSON 0.2\r\n   DENSITY 24000\r\nEND DEFINE"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("-999999"), std::string::npos) << t;
}

// portal.i (a beam turned by 90 degrees) and tower.i (eight braces with both ends released)
// read back from STAAD with the same joints, angles, releases, materials and yield stresses;
// what STAAD cannot carry is named once, and what the model does not hold not at all: the
// buckling lengths a code check leaves on every member are none of the input's.
TEST(export_staad, examplesReadBackWithAnglesReleasesAndYieldStress) {
  struct Case {
    const char* file;
    int nTurned, nReleased;  // members with an angle, with released ends
    const char* lost;        // the one warning of what is not written; null: none
  } const cases[] = {
      {"portal.i", 1, 0,
       "export_STAAD(): other shapes as PRISMATIC (YD, ZD from the section moduli): shapes and "
       "torsion moduli not written"},
      {"tower.i", 0, 8,
       "export_STAAD(): buckling lengths and factors (Ky, Kz, Ly, Lz, Lun) not written"},
  };
  const fs::path ex = (fs::path(ULK_TEST_DATA) / "../../../examples").lexically_normal();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Watch w;
    TmpDir dir("export_staad_test");
    fs::path src = dir.path / c.file;
    fs::copy_file(ex / c.file, src);
    Scanned a(src);
    ASSERT_EQ(a.nErr, 0) << Watch::lastLog();
    for (int i = 1; i <= a.m._memLst.get_n(); ++i) a.m.get_memSlenderness(i);
    fs::path out = dir.path / "out.std";
    const int from = Msg.get_numLin();
    ASSERT_EQ(a.m.export_model(FT_STAAD, out.c_str()), 1);
    const std::vector<std::string> log = logSince(from);
    if (c.lost) {
      EXPECT_EQ(countIn(log, c.lost), 1);
    }
    EXPECT_EQ(countIn(log, "export_STAAD(): buckling lengths"),
              c.lost && std::strstr(c.lost, "buckling") ? 1 : 0);
    EXPECT_EQ(countIn(log, "export_STAAD(): member offsets"), 0);
    EXPECT_EQ(countIn(log, "export_STAAD(): shear modulus G"), 0);

    Scanned b(out);
    EXPECT_EQ(b.nErr, a.nErr) << Watch::lastLog();
    ASSERT_EQ(b.m._joiLst.get_n(), a.m._joiLst.get_n());
    for (int i = 1; i <= a.m._joiLst.get_n(); ++i) {
      const jointStruct *ja = a.m._joiLst.get_rec(i), *jb = b.m._joiLst.get_rec(i);
      EXPECT_NEAR(static_cast<double>(jb->_x), static_cast<double>(ja->_x), 1e-9) << i;
      EXPECT_NEAR(static_cast<double>(jb->_y), static_cast<double>(ja->_y), 1e-9) << i;
      EXPECT_NEAR(static_cast<double>(jb->_z), static_cast<double>(ja->_z), 1e-9) << i;
      EXPECT_EQ(jb->_fix, ja->_fix) << i;
    }
    ASSERT_EQ(b.m._memLst.get_n(), a.m._memLst.get_n());
    int nTurned = 0, nReleased = 0;
    for (int i = 1; i <= a.m._memLst.get_n(); ++i) {
      const memberStruct* ma = a.m._memLst.get_rec(i);
      const memberStruct* mb =
          b.m._memLst.find(std::to_string(i).c_str())
              ? b.m._memLst.get_rec(b.m._memLst.find(std::to_string(i).c_str()))
              : nullptr;
      ASSERT_NE(mb, nullptr) << i;
      nTurned += ma->_ang != 0.0L;
      nReleased += ma->_relA != 0 && ma->_relB != 0;
      EXPECT_NEAR(static_cast<double>(mb->_ang), static_cast<double>(ma->_ang), 1e-9) << ma->_name;
      // The turned axes themselves, not only the angle.
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(static_cast<double>(mb->_rot[r][k]), static_cast<double>(ma->_rot[r][k]),
                      1e-9)
              << ma->_name;
      ASSERT_GT(mb->_iSecPro, 0) << ma->_name;
      const secProStruct* sa = a.m._secProLst.get_rec(ma->_iSecPro);
      const secProStruct* sb = b.m._secProLst.get_rec(mb->_iSecPro);
      for (int p : {PP_AX, PP_IX, PP_IY, PP_IZ, PP_SY, PP_SZ})
        expectRel(sb->_priPar[p], sa->_priPar[p], 1e-8,
                  std::string(ma->_name) + " property " + std::to_string(p));
      EXPECT_EQ(mb->_relA, ma->_relA) << ma->_name;
      EXPECT_EQ(mb->_relB, ma->_relB) << ma->_name;
      ASSERT_GT(mb->_iMat, 0) << ma->_name;
      const materialStruct* ta = a.m._matLst.get_rec(ma->_iMat);
      const materialStruct* tb = b.m._matLst.get_rec(mb->_iMat);
      expectRel(tb->_E, ta->_E, 1e-9, "E");
      expectRel(tb->_G, ta->_G, 1e-6, "G");
      expectRel(tb->_nu, ta->_nu, 1e-9, "nu");
      expectRel(tb->_density, ta->_density, 1e-9, "density");
      expectRel(tb->_Fy, ta->_Fy, 1e-9, "Fy");
    }
    EXPECT_EQ(nTurned, c.nTurned);
    EXPECT_EQ(nReleased, c.nReleased);
  }
}

// Every material goes out with its own yield stress; each member reads back with its own.
TEST(export_staad, everyMaterialWithItsYieldStress) {
  Watch w;
  Written out(
      "units: m\njoints\n1: 0 0 0 fxyzmxyz\n2: 0 0 3.1234567\n3: 4.0000001 0 3.1234567\n"
      "units: MPa kg/m3\nmaterials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n"
      "materials ALU: Fy= 160 e= 70000 nu= 0.33 dens= 2700\nunits: mm\n"
      "sections P: pipe od= 200 wt= 10\nunits: m\nmembers\nA: 1 2 sec= P mat= S355\n"
      "B: 2 3 mat= ALU\n",
      "two.i");
  ASSERT_EQ(out.ok, 1);
  for (const char* part :
       {"   ISOTROPIC S355\r\n   E 2.1e+11\r\n   POISSON 0.3\r\n",
        "   ISOTROPIC ALU\r\n   E 7e+10\r\n   POISSON 0.33\r\n   DENSITY 26478.9\r\n",
        "   MATERIAL S355 MEMB 1\r\n   MATERIAL ALU MEMB 2\r\n",
        "   FYLD 355000000 MEMB 1\r\n   FYLD 160000000 MEMB 2\r\nUNIT METER KN\r\n",
        // Coordinates with the digits they need.
        "    2  0.000  0.000 3.1234567; \r\n   3 4.0000001  0.000 3.1234567; "})
    EXPECT_NE(out.text.find(part), std::string::npos) << part << "\n" << out.text;
  EXPECT_FALSE(logHas("only first material used"));
  Scanned b(out.out);
  EXPECT_EQ(b.nErr, 0) << Watch::lastLog();
  struct Mem {
    const char* name;
    double E, Fy, dens;
  } const mems[] = {{"1", 2.1e11, 3.55e8, 7850}, {"2", 7e10, 1.6e8, 2700}};
  for (const Mem& m : mems) {
    int k = b.m._memLst.find(m.name);
    ASSERT_GT(k, 0) << m.name;
    const materialStruct* t = b.m._matLst.get_rec(b.m._memLst.get_rec(k)->_iMat);
    expectRel(t->_E, m.E, 1e-9, m.name);
    expectRel(t->_Fy, m.Fy, 1e-9, m.name);
    expectRel(t->_density, m.dens, 1e-9, m.name);
  }
}

// The load lines of one load of each kind (joint forces and moments; uniform, partial,
// trapezoidal and concentrated forces, concentrated and distributed moments), checked against
// the text written by hand: the STAAD reader reads no loads back. Member A runs along global
// y, so its local y is -GX and its local z GZ; B runs along x; C along (0.6, 0.8, 0), so its
// local y is (-0.8, 0.6, 0).
TEST(export_staad, loadLinesOfEveryKind) {
  Watch w;
  Written out(
      "units: m\njoints\n1: 0 0 0 fxyzmxyz\n2: 0 4 0\n3: 3 4 0 fxyz\n4: 6 8 0\n"
      "units: MPa kg/m3\nmaterials S: Fy= 300 e= 200000 nu= 0.3 dens= 7850\n"
      "units: mm\nsections P: pipe od= 200 wt= 10\nunits: m\nmembers\nA: 1 2 sec= P mat= S\n"
      "B: 2 3\nC: 3 4\nunits: kN kNm m\nloadings L1: every kind\n"
      "joint load 2: Fx= 10 Fy= -2.5 Mz= 1.25\njoint load 3: My= -4\n"
      "member load A: axes= local fy= 2\n"
      "member load A: axes= local fz= -1 fz2= -3 x= 1 dx= 2\n"
      "member load A: Fz= -5 x= 1.5\n"
      "member load A: axes= local My= 2 x= 2.5\n"
      "member load B: axes= local mx= 0.5\n"
      "member load B: axes= local fz= -2 x= 0.5 dx= 1\n"
      "member load C: axes= local fy= 5\n",
      "loads.i");
  ASSERT_EQ(out.ok, 1);
  const std::string expected =
      "LOADING 1 every kind\r\n"
      "   JOINT LOAD\r\n"
      "    2 Fx 10.000 Fy -2.500 Mz  1.250 \r\n"
      "    3 My -4.000 \r\n"
      "   MEMBER LOAD\r\n"
      "    1 UNI GX -2.000 0.000 4.000\r\n"
      "    1 TRAP GZ -1.000 -3.000 1.000 3.000\r\n"
      "    1 CON GZ -5.000 1.500\r\n"
      "    1 CMOM GX -2.000 2.500\r\n"
      "    2 UMOM GX  0.500 0.000 3.000\r\n"
      "    2 UNI GZ -2.000 0.500 1.500\r\n"
      "    3 UNI GX -4.000 0.000 5.000\r\n"
      "    3 UNI GY  3.000 0.000 5.000\r\n"
      "PERFORM ANALYSIS\r\n";
  size_t at = out.text.find("LOADING 1");
  ASSERT_NE(at, std::string::npos) << out.text;
  EXPECT_EQ(out.text.substr(at, expected.size()), expected);
}

// Each kind of value the file cannot carry is named once, however many members have it.
TEST(export_staad, whatItCannotCarryIsNamedOncePerKind) {
  Watch w;
  TmpDir dir("export_staad_test");
  fs::path src = write_file(
      dir.path, "lost.i",
      "units: m\njoints\n1: 0 0 0 fxyzmxyz\n2: 4 0 0\n3: 8 0 0\nunits: MPa kg/m3\n"
      "materials S: Fy= 300 e= 200000 nu= 0.3 dens= 7850\nunits: mm\n"
      "sections P: pipe od= 200 wt= 10\nunits: m\nmembers\nA: 1 2 sec= P mat= S Ky= 0.8\n"
      "B: 2 3 Ky= 0.8\nunits: kN kNm m\nloadings L1: moments\n"
      "member load A B: axes= local mx= 1 mx2= 2\n");
  Scanned a(src);
  ASSERT_EQ(a.nErr, 0) << Watch::lastLog();
  // Offsets, and a G of its own beside E and nu, come from card readers.
  for (int i = 1; i <= 2; ++i) a.m._memLst.get_rec(i)->_ofsFlg = 1;
  a.m._matLst.get_rec(1)->_G = 7e10L;
  fs::path out = dir.path / "out.std";
  const int from = Msg.get_numLin();
  ASSERT_EQ(a.m.export_model(FT_STAAD, out.c_str()), 1);
  const std::vector<std::string> log = logSince(from);
  for (const char* kind :
       {"export_STAAD(): member offsets not written",
        "export_STAAD(): buckling lengths and factors (Ky, Kz, Ly, Lz, Lun) not written",
        "export_STAAD(): shear modulus G not written, read back from E and poisson",
        "export_STAAD(): varying distributed moments written as their mean"})
    EXPECT_EQ(countIn(log, kind), 1) << kind;
  // The mean of 1 and 2 kNm/m, the same total on the member.
  EXPECT_NE(read_file(out).find("    1 UMOM GX  1.500 0.000 4.000\r\n"), std::string::npos)
      << read_file(out);
}

// Every shape that goes as PRISMATIC (a box of two wall thicknesses, a channel, a tee, an angle,
// a wide flange not in the library) and a prism read back with their section moduli: YD and ZD
// are the depth and width of the symmetric ones, the extreme-fibre depths of the others; the
// prisms read back keep them in the native language and in SACS.
TEST(export_staad, prismsKeepTheSectionModuli) {
  Watch w;
  TmpDir dir("export_staad_test");
  fs::path src = write_file(
      dir.path, "shapes.i",
      "units: m\njoints\n1: 0 0 0 fxyzmxyz\n2: 0 0 3\n3: 4 0 3\n4: 8 0 3\n"
      "5: 8 0 0 fxyzmxyz\n6: 12 0 3\n7: 12 0 0 fxyzmxyz\n"
      "units: MPa kg/m3\nmaterials S: Fy= 355 e= 210000 nu= 0.3 dens= 7850\nunits: mm\n"
      "sections\n"
      "  BX: box d= 350 b= 250 tf= 16 tw= 10\n"
      "  CH: channel d= 260 b= 90 tf= 14 tw= 10\n"
      "  TE: tee d= 180 b= 160 tf= 15 tw= 11\n"
      "  AN: angle d= 150 b= 90 t= 12\n"
      "  WF: wflange d= 457 bf= 191 tf= 19.6 tw= 11.4 r= 10.2\n"
      "  PR: prism ax= 18500 ay= 7200 az= 8300 ix= 2.45e8 iy= 5.4e9 iz= 1.35e9 hz= 600 by= 300\n"
      "units: m\nmembers\nA: 1 2 sec= BX mat= S\nB: 2 3 sec= CH mat= S\nC: 3 4 sec= TE mat= S\n"
      "D: 4 5 sec= AN mat= S\nE: 4 6 sec= WF mat= S\nF: 6 7 sec= PR mat= S\n");
  Scanned a(src);
  ASSERT_EQ(a.nErr, 0) << Watch::lastLog();
  fs::path out = dir.path / "shapes.std";
  const int from = Msg.get_numLin();
  ASSERT_EQ(a.m.export_model(FT_STAAD, out.c_str()), 1);
  EXPECT_EQ(countIn(logSince(from), "as PRISMATIC (YD, ZD from the section moduli)"), 1);
  const std::string text = read_file(out);
  for (const char* part : {" YD 25.000 ZD 35.000\r\n", " YD 19.100 ZD 45.700\r\n",
                           " YD 30.000 ZD 60.000\r\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

  Scanned b(out);
  ASSERT_EQ(b.m._memLst.get_n(), 6);
  for (int i = 1; i <= 6; ++i) {
    const memberStruct* ma = a.m._memLst.get_rec(i);
    const int k = b.m._memLst.find(std::to_string(i).c_str());
    ASSERT_GT(k, 0) << i;
    const secProStruct* sa = a.m._secProLst.get_rec(ma->_iSecPro);
    const secProStruct* sb = b.m._secProLst.get_rec(b.m._memLst.get_rec(k)->_iSecPro);
    ASSERT_GT(sa->_priPar[PP_SY], 0) << sa->_name;
    ASSERT_GT(sa->_priPar[PP_SZ], 0) << sa->_name;
    for (int p : {PP_AX, PP_IY, PP_IZ, PP_SY, PP_SZ})
      expectRel(sb->_priPar[p], sa->_priPar[p], 1e-8,
                std::string(sa->_name) + " property " + std::to_string(p));
  }
  // Saved from there as native and as SACS, the prisms keep them too (SACS to the digits of its
  // 5 and 6 column depths).
  for (auto [ext, rel] : {std::pair{".i", 1e-6}, std::pair{".sac", 5e-4}}) {
    SCOPED_TRACE(ext);
    set_curModel(&b.m);
    fs::path again = dir.path / (std::string("again") + ext);
    ASSERT_EQ(b.m.export_model(get_fileType(again.c_str()), again.c_str()), 1);
    Scanned c(again);
    ASSERT_EQ(c.m._memLst.get_n(), 6);
    for (int i = 1; i <= 6; ++i) {
      const secProStruct* sb = b.m._secProLst.get_rec(b.m._memLst.get_rec(i)->_iSecPro);
      const secProStruct* sc = c.m._secProLst.get_rec(c.m._memLst.get_rec(i)->_iSecPro);
      for (int p : {PP_SY, PP_SZ})
        expectRel(sc->_priPar[p], sb->_priPar[p], rel,
                  std::string(sb->_name) + " property " + std::to_string(p));
    }
  }
}

// Releases per end and per axis: a beam released in MZ at its start only and one released in MY
// at its end only, each continued by a second member to a fixed joint and loaded in y and z at
// the joint between them, read back from STAAD with the same release bits and, under the same
// loads, the same reactions.
TEST(export_staad, releasesKeepTheirEndAndAxis) {
  Watch w;
  TmpDir dir("export_staad_test");
  fs::path src = write_file(
      dir.path, "rel.i",
      "units: m\njoints\n1: 0 0 0 fxyzmxyz\n2: 4 0 0\n3: 8 0 0 fxyzmxyz\n"
      "4: 0 5 0 fxyzmxyz\n5: 4 5 0\n6: 8 5 0 fxyzmxyz\n"
      "units: MPa kg/m3\nmaterials S: Fy= 355 e= 210000 nu= 0.3 dens= 7850\nunits: mm\n"
      "sections P: pipe od= 200 wt= 10\nunits: m\nmembers\n"
      "A: 1 2 sec= P mat= S sta= mz\nB: 2 3 sec= P mat= S\n"
      "C: 4 5 sec= P mat= S end= my\nD: 5 6 sec= P mat= S\n"
      "units: kN kNm m\nloadings L1: mid loads\n"
      "joint load 2: Fy= 10 Fz= -20\njoint load 5: Fy= 10 Fz= -20\n");
  const char* supports[] = {"1", "3", "4", "6"};
  Scanned a(src);
  ASSERT_EQ(a.nErr, 0) << Watch::lastLog();
  ASSERT_EQ(a.m._memLst.get_n(), 4);
  EXPECT_NE(a.m._memLst.get_rec(1)->_relA, 0);
  EXPECT_NE(a.m._memLst.get_rec(3)->_relB, 0);
  ASSERT_EQ(a.m.solve(), 1);
  std::vector<long double> want;
  for (const char* j : supports) {
    long double r[6];
    ASSERT_EQ(a.m._solverPtr->get_joiRea(1, a.m._joiLst.find(j), r), 1) << j;
    want.insert(want.end(), r, r + 6);
  }
  fs::path out = dir.path / "rel.std";
  ASSERT_EQ(a.m.export_model(FT_STAAD, out.c_str()), 1);

  Scanned b(out);
  ASSERT_EQ(b.m._memLst.get_n(), 4);
  for (int i = 1; i <= 4; ++i) {
    const memberStruct* mb = b.m._memLst.get_rec(b.m._memLst.find(std::to_string(i).c_str()));
    EXPECT_EQ(mb->_relA, a.m._memLst.get_rec(i)->_relA) << i;
    EXPECT_EQ(mb->_relB, a.m._memLst.get_rec(i)->_relB) << i;
  }
  // The reader reads the loading, not its loads: the same joint loads put in.
  ASSERT_EQ(b.m._loaLst.get_n(), 1);
  for (const char* j : {"2", "5"}) {
    joiLoaStruct& r = b.m._joiLoaRec;
    r.reset();
    mystrcpy(r._name, j, NAME_LEN);
    r._iJoi = b.m._joiLst.find(j);
    r._F[1] = 10000;
    r._F[2] = -20000;
    ASSERT_EQ(b.m.add_newJoiLoa(1, 1), 1);
  }
  ASSERT_EQ(b.m.solve(), 1);
  long double big = 0;
  for (long double x : want) big = std::fmax(big, std::fabs(x));
  for (size_t s = 0; s < 4; ++s) {
    long double r[6];
    ASSERT_EQ(b.m._solverPtr->get_joiRea(1, b.m._joiLst.find(supports[s]), r), 1);
    for (size_t k = 0; k < 6; ++k)
      EXPECT_NEAR(static_cast<double>(r[k]), static_cast<double>(want[6 * s + k]),
                  static_cast<double>(1e-9L * big))
          << "support " << supports[s] << " value " << k;
  }
}

// What the writer writes reads back without a warning: the analysis and print commands at its
// end carry no model data.
TEST(export_staad, ownFileReadsBackWithoutAWarning) {
  Written out(
      "joints\n  A: 0 0 0 fxyzmxyz\n  B: 0 0 4\n  C: 3 0 4 fxyz\n"
      "materials S: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
      "sections P: pipe od= 0.3 wt= 0.01\n"
      "members\n  M1: A B sec= P mat= S\n  M2: B C sec= P mat= S\n",
      "frame.i");
  ASSERT_EQ(out.ok, 1);
  ASSERT_NE(out.text.find("PERFORM ANALYSIS"), std::string::npos) << out.text;
  ASSERT_NE(out.text.find("PRInt"), std::string::npos) << out.text;
  Scanned back(out.out);
  EXPECT_EQ(get_exitFlags() & EXIT_CARD, 0);
  std::string said;
  for (const std::string& l : logSince(0)) said += l + "\n";
  EXPECT_EQ(said.find("Warning"), std::string::npos) << said;
  EXPECT_EQ(back.m._joiLst.get_n(), 3);
  EXPECT_EQ(back.m._memLst.get_n(), 2);
}

// A run of members of a prism whose properties need every digit: the property line would pass
// the 191 characters the reader takes, and every member on it would lose its section. The
// shape goes on a continuation line of its own; read back, each member has the prism.
TEST(export_staad, propertyLinesStayWithinTheLineTheReaderTakes) {
  std::string deck = "units: m\njoints\n";
  const int n = 23;  // members 1 to 23 fill the run's line to 63 characters
  for (int i = 1; i <= n + 1; ++i)
    deck += "  " + std::to_string(i) + ": " + std::to_string(i) + " 0 0" +
            (i == 1 ? " fxyzmxyz" : "") + "\n";
  deck +=
      "materials S: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
      "sections PR: prism ax= 0.0123456789012 ay= 0.00612345678901 az= 0.00712345678901 "
      "ix= 1.23456789012e-4 iy= 2.34567890123e-4 iz= 3.45678901234e-5 hz= 0.456789012345 "
      "by= 0.234567890123\nmembers\n";
  for (int i = 1; i <= n; ++i)
    deck += "  M" + std::to_string(i) + ": " + std::to_string(i) + " " + std::to_string(i + 1) +
            " sec= PR mat= S\n";
  Written out(deck, "run.i");
  ASSERT_EQ(out.ok, 1);
  std::istringstream in(out.text);
  int nLong = 0;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    nLong += l.size() > 191;
  }
  EXPECT_EQ(nLong, 0) << out.text;

  TmpDir dir("export_staad_test");
  Scanned a(write_file(dir.path, "run.i", deck));
  const secProStruct* sa = a.m._secProLst.get_rec(1);
  const int from = Msg.get_numLin();
  Scanned back(out.out);
  EXPECT_EQ(back.nErr, 0);
  EXPECT_EQ(countIn(logSince(from), "line over"), 0);
  ASSERT_EQ(back.m._memLst.get_n(), n);
  for (int i = 1; i <= n; ++i) {
    const memberStruct* r = back.m._memLst.get_rec(i);
    ASSERT_GT(r->_iSecPro, 0) << "member " << r->_name;
    const secProStruct* sb = back.m._secProLst.get_rec(r->_iSecPro);
    for (int p : {PP_AX, PP_AY, PP_AZ, PP_IX, PP_IY, PP_IZ, PP_SY, PP_SZ})
      expectRel(sb->_priPar[p], sa->_priPar[p], 1e-9,
                std::string(r->_name) + " property " + std::to_string(p));
  }
}

// The header names the file: a path too long for the line keeps its end, so the comment stays
// one line that the reader passes over, not one it refuses.
TEST(export_staad, headerOfALongPathStaysWithinTheLine) {
  TmpDir dir("export_staad_test");
  const fs::path deep = dir.path / std::string(120, 'd');
  fs::create_directories(deep);
  const fs::path src = write_file(dir.path, "frame.i",
                                  "joints\n  A: 0 0 0 fxyzmxyz\n  B: 0 0 4\n"
                                  "materials S: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
                                  "sections P: pipe od= 0.3 wt= 0.01\n"
                                  "members\n  M1: A B sec= P mat= S\n");
  const std::string file = std::string(60, 'f') + ".std";
  const fs::path out = deep / file;
  ASSERT_GT(out.string().size(), 191u);
  Scanned a(src);
  ASSERT_EQ(a.m.export_model(FT_STAAD, out.c_str()), 1);
  std::istringstream in(read_file(out));
  int nLong = 0, named = 0;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    nLong += l.size() > 191;
    named += l.rfind("* file ...", 0) == 0 && l.size() == 191 &&
             l.compare(l.size() - file.size(), file.size(), file) == 0;
  }
  EXPECT_EQ(nLong, 0);
  EXPECT_EQ(named, 1);
  Scanned back(out);
  EXPECT_EQ(back.nErr, 0);
  EXPECT_EQ(back.m._memLst.get_n(), 1);
}
