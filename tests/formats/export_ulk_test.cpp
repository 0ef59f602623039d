// Tests of the export dispatch and the native writer: the layout of the blocks, every field the
// statements read back, the target file or document, and the round trip through the scanner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/textLines.h"
#include "../support/logWatch.h"
#include "../support/tmpEnv.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/cmdMode.h"
#include "foundation/docSlots.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/ulkCmd.h"
#include "model/unitSys.h"

namespace fs = std::filesystem;

namespace {

// Index of the first line that starts with head, -1 when none does.
int findLine(const std::vector<std::string>& l, const std::string& head, int from = 0) {
  for (int i = from; i < static_cast<int>(l.size()); ++i)
    if (l[i].compare(0, head.size(), head) == 0) return i;
  return -1;
}

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// A native model on a file that need not exist, built through the record assembly.
struct Built {
  std::unique_ptr<Model> mod;
  Model& m;
  explicit Built(const fs::path& file, int type = FT_ULK)
      : mod(std::make_unique<Model>(const_cast<char*>(name(file)), nullptr, 0, type)), m(*mod) {
    set_curModel(&m);
  }
  ~Built() {
    set_curModel(nullptr);
    set_cmdMode(cmdMode::IDLE);
  }
  static const char* name(const fs::path& p) {
    static char buf[PATH_LEN];
    std::snprintf(buf, sizeof buf, "%s", p.c_str());
    return buf;
  }

  void joint(const char* n, long double x, long double y, long double z, int fix = 0) {
    m._joiRec.set(n, x, y, z);
    m._joiRec._fix = fix;
    ASSERT_TRUE(m.add_newJoi()) << n;
  }
  void material(const char* n, long double E, long double nu, long double rho, long double Fy,
                int type = 0) {
    materialStruct r;
    r._matTyp = type;
    mystrcpy(r._name, n, NAME_LEN);
    r._E = E, r._nu = nu, r._G = E / (2 * (1 + nu)), r._density = rho, r._Fy = Fy;
    int pos = 0;
    ASSERT_FALSE(m._matLst.find(n, &pos));
    ASSERT_TRUE(m._matLst.add(r, pos));
  }
  secProStruct& sec(const char* n, int type) {
    secProStruct& s = m._secProRec;
    s.reset(FT_ULK);
    mystrcpy(s._name, n, NAME_LEN);
    s._type = type;
    return s;
  }
  void addSec() { ASSERT_TRUE(m.add_secPro(1, 1)) << m._secProRec._name; }
  void pipe(const char* n, long double od, long double wt) {
    sec(n, SEC_PIPE)._pipBlk.set(od, wt);
    addSec();
  }
  memberStruct& mem(const char* n, std::initializer_list<const char*> jois, const char* s = "",
                    const char* mat = "") {
    memberStruct& r = m._memRec;
    r.reset(1);
    mystrcpy(r._name, n, NAME_LEN);
    int k = 0;
    for (const char* j : jois) mystrcpy(r._sJoi[k++], j, NAME_LEN);
    mystrcpy(r._sSecPro, s, NAME_LEN);
    mystrcpy(r._sMat, mat, NAME_LEN);
    r._autoNme = 0;
    return r;
  }
  void addMem() { ASSERT_TRUE(m.add_newMem()) << m._memRec._name; }
  void loading(const char* n, const char* title) {
    paramStack& p = *m._parNme;
    p.clear();
    mystrcpy(p.nxt_sVal(), n, PARTXT_LEN);
    p.push();
    mystrcpy(m._sNmePrt, n, LINE_LEN);
    mystrcpy(m._sValPrt, title, LINE_LEN);
    ASSERT_TRUE(m.add_newLoa()) << n;
  }
  void joiLoa(const char* j, std::initializer_list<long double> F) {
    joiLoaStruct& r = m._joiLoaRec;
    r.reset();
    mystrcpy(r._name, j, NAME_LEN);
    r._iJoi = m._joiLst.find(j);
    int c = 0;
    for (long double f : F) r._F[c++] = f;
    ASSERT_TRUE(m.add_newJoiLoa(1));
  }
  memLoaStruct& memLoa(const char* mem, int typ, int axe = MLA_GLOBAL) {
    memLoaStruct& r = m._memLoaRec;
    r.reset();
    mystrcpy(r._name, mem, NAME_LEN);
    r._iMem = m._memLst.find(mem);
    r._typ = typ;
    r._axe = axe;
    return r;
  }
  // The reader resets the work record after each load; the dead-weight generator relies on it.
  void addMemLoa() {
    ASSERT_TRUE(m.add_newMemLoa());
    m._memLoaRec.reset();
  }

  loadingStruct* loa(const char* n) { return m._loaLst.get_rec(m._loaLst.find(n)); }
};

// A native file scanned the way the scan driver does it.
struct Scanned {
  std::unique_ptr<Model> mod;
  Model& m;
  explicit Scanned(const fs::path& file)
      : mod(std::make_unique<Model>(const_cast<char*>(Built::name(file)), nullptr, 0, FT_ULK)),
        m(*mod) {
    set_curModel(&m);
    m.reset();
    m.highLight_syntax();
    while (m.get_moreLines() && get_exitFlags() < EXIT_MEMORY) m.scan();
    set_curModel(nullptr);
  }
};

// |a - b| within an absolute tolerance plus a relative one.
::testing::AssertionResult near(const char* what, long double a, long double b, long double abs,
                                long double rel = 1e-6L) {
  long double tol = abs + rel * std::fmax(std::fabs(a), std::fabs(b));
  if (std::fabs(a - b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << what << ": " << static_cast<double>(a) << " vs " << static_cast<double>(b);
}

// Everything the language can say of model a is in model b: the model's own values as they
// are (a 6.35 mm wall is not 6.3, G 81000 MPa is not 81019), loads to their 7 digits.
constexpr long double SAME = 1e-12L;
void expectSame(Model& a, Model& b) {

  ASSERT_EQ(a._joiLst.get_n(), b._joiLst.get_n());
  for (int i = 1; i <= a._joiLst.get_n(); ++i) {
    const jointStruct* p = a._joiLst.get_rec(i);
    int k = b._joiLst.find(p->_name);
    ASSERT_TRUE(k) << "joint " << p->_name;
    const jointStruct* q = b._joiLst.get_rec(k);
    EXPECT_TRUE(near(p->_name, p->_x, q->_x, 0.0L, SAME));
    EXPECT_TRUE(near(p->_name, p->_y, q->_y, 0.0L, SAME));
    EXPECT_TRUE(near(p->_name, p->_z, q->_z, 0.0L, SAME));
    EXPECT_EQ(p->_fix, q->_fix) << p->_name;
  }

  for (int i = 1; i <= a._matLst.get_n(); ++i) {
    const materialStruct* p = a._matLst.get_rec(i);
    if (p->_matTyp == ELE_PLATE) continue;
    int k = b._matLst.find(p->_name);
    ASSERT_TRUE(k) << "material " << p->_name;
    const materialStruct* q = b._matLst.get_rec(k);
    EXPECT_TRUE(near("E", p->_E, q->_E, 0.0L, SAME));
    EXPECT_TRUE(near("G", p->_G, q->_G, 0.0L, SAME));
    EXPECT_TRUE(near("Fy", p->_Fy, q->_Fy, 0.0L, SAME));
    EXPECT_TRUE(near("nu", p->_nu, q->_nu, 0.0L, SAME));
    EXPECT_TRUE(near("dens", p->_density, q->_density, 0.0L, SAME));
  }

  for (int i = 1; i <= a._secProLst.get_n(); ++i) {
    const secProStruct* p = a._secProLst.get_rec(i);
    int k = b._secProLst.find(p->_name);
    ASSERT_TRUE(k) << "section " << p->_name;
    const secProStruct* q = b._secProLst.get_rec(k);
    EXPECT_EQ(p->_type, q->_type) << p->_name;
    auto dims = [&](const long double* x, const long double* y, int n) {
      for (int c = 0; c < n; ++c)
        EXPECT_TRUE(near(p->_name, x[c], y[c], 0.0L, SAME)) << "dim " << c;
    };
    switch (p->_type) {
      case SEC_PIPE:
        dims(&p->_pipBlk._od, &q->_pipBlk._od, 2);
        break;
      case SEC_ANGLE:
        dims(&p->_angBlk._d, &q->_angBlk._d, 3);
        break;
      case SEC_BOX:
        dims(&p->_boxBlk._d, &q->_boxBlk._d, 5);
        break;
      case SEC_CHANNEL:
        dims(&p->_chnBlk._d, &q->_chnBlk._d, 5);
        break;
      case SEC_TEE:
        dims(&p->_teeBlk._d, &q->_teeBlk._d, 5);
        break;
      case SEC_WFLANGE:
        dims(&p->_wflBlk._d, &q->_wflBlk._d, 5);
        dims(&p->_wflBlk._bf2, &q->_wflBlk._bf2, 2);
        break;
      case SEC_PRISMATIC:
        for (int c :
             {PP_AX, PP_AY, PP_AZ, PP_IX, PP_IY, PP_IZ, PP_HZ, PP_BY, PP_EY, PP_EZ, PP_ZOFF})
          EXPECT_TRUE(near(p->_name, p->_priPar[c], q->_priPar[c], 0.0L, SAME)) << "priPar " << c;
        break;
      default:
        break;
    }
  }

  for (int i = 1; i <= a._memLst.get_n(); ++i) {
    const memberStruct* p = a._memLst.get_rec(i);
    if (a._matLst.get_rec(p->_iMat)->_matTyp == ELE_PLATE) continue;
    int k = b._memLst.find(p->_name);
    ASSERT_TRUE(k) << "member " << p->_name;
    const memberStruct* q = b._memLst.get_rec(k);
    ASSERT_EQ(p->_nJoi, q->_nJoi) << p->_name;
    for (int j = 0; j < p->_nJoi; ++j) EXPECT_STREQ(p->_sJoi[j], q->_sJoi[j]) << p->_name;
    EXPECT_STREQ(a._secProLst.get_name(p->_iSecPro), b._secProLst.get_name(q->_iSecPro))
        << p->_name;
    EXPECT_STREQ(a._matLst.get_name(p->_iMat), b._matLst.get_name(q->_iMat)) << p->_name;
    EXPECT_TRUE(near("ang", p->_ang, q->_ang, 1e-15L, SAME)) << p->_name;
    EXPECT_EQ(p->_relA, q->_relA) << p->_name;
    EXPECT_EQ(p->_relB, q->_relB) << p->_name;
    // The buckling lengths the input gave; a code check's lengths are no part of the text.
    EXPECT_TRUE(near("Ky", p->_Ky, q->_Ky, 0.0L, SAME)) << p->_name;
    EXPECT_TRUE(near("Kz", p->_Kz, q->_Kz, 0.0L, SAME)) << p->_name;
    EXPECT_TRUE(near("Ly", p->_LyInp, q->_LyInp, 0.0L, SAME)) << p->_name;
    EXPECT_TRUE(near("Lz", p->_LzInp, q->_LzInp, 0.0L, SAME)) << p->_name;
    EXPECT_TRUE(near("Lun", p->_Lun, q->_Lun, 0.0L, SAME)) << p->_name;
  }

  ASSERT_EQ(a._loaLst.get_n(), b._loaLst.get_n());
  for (int i = 1; i <= a._loaLst.get_n(); ++i) {
    loadingStruct* p = a._loaLst.get_rec(i);
    int k = b._loaLst.find(p->_name);
    ASSERT_TRUE(k) << "loading " << p->_name;
    loadingStruct* q = b._loaLst.get_rec(k);
    EXPECT_STREQ(p->_title, q->_title);
    auto vec = [&](const char* w, const long double* x, const long double* y, int n) {
      long double mx = 0.0L;
      for (int c = 0; c < n; ++c) mx = std::fmax(mx, std::fabs(x[c]));
      for (int c = 0; c < n; ++c)
        EXPECT_TRUE(near(w, x[c], y[c], 1e-6L * mx + 1e-9L, 0.0L))
            << p->_name << " component " << c;
    };
    ASSERT_EQ(p->_joiLoaLst.get_n(), q->_joiLoaLst.get_n()) << p->_name;
    for (int j = 1; j <= p->_joiLoaLst.get_n(); ++j) {
      const joiLoaStruct* x = p->_joiLoaLst.get_rec(j);
      int h = q->_joiLoaLst.find(x->_name);
      ASSERT_TRUE(h) << p->_name << " joint load " << x->_name;
      vec(x->_name, x->_F, q->_joiLoaLst.get_rec(h)->_F, 6);
    }
    ASSERT_EQ(p->_memLoaLst.get_n(), q->_memLoaLst.get_n()) << p->_name;
    for (int j = 1; j <= p->_memLoaLst.get_n(); ++j) {
      const memLoaStruct* x = p->_memLoaLst.get_rec(j);
      const memLoaStruct* y = q->_memLoaLst.get_rec(j);
      EXPECT_STREQ(x->_name, y->_name);
      EXPECT_EQ(x->_typ, y->_typ) << x->_name;
      EXPECT_TRUE(near("x0", x->_x0, y->_x0, 1e-9L));
      // A load to the member's end follows its length.
      EXPECT_TRUE(near("dx", x->_dx, y->_dx, 1e-9L));
      vec(x->_name, x->_conF, y->_conF, 3);
      vec(x->_name, x->_conM, y->_conM, 3);
      vec(x->_name, x->_disFA, y->_disFA, 3);
      vec(x->_name, x->_disFB, y->_disFB, 3);
      vec(x->_name, x->_disMA, y->_disMA, 3);
      vec(x->_name, x->_disMB, y->_disMB, 3);
    }
  }
}

// The model of most tests: a loaded portal with every kind of member field.
struct Portal {
  Watch w;
  TmpDir dir{"ulk_exp"};
  Built b{dir.path / "src.i"};
  Model& m = b.m;

  Portal() {
    b.joint("1", 0, 0, 0, 63);
    b.joint("2", 0, 0, 4);
    b.joint("3", 6, 0, 4);
    b.joint("4", 6, 0, 0, 7);
    b.material("S355", 2.1e11L, 0.3L, 7850, 355e6L);
    b.material("S235", 2.0e11L, 0.25L, 7800, 235e6L);
    b.pipe("P1", 0.2731L, 0.0127L);
    b.pipe("P2", 0.1683L, 0.0071L);
    b.mem("C1", {"1", "2"}, "P1", "S355")._Ky = 0.9L;
    b.m._memRec._Lun = 2.5L;
    b.addMem();
    memberStruct& c2 = b.mem("C2", {"4", "3"}, "P1", "S355");
    c2._Ly = 3.0L;
    c2._Lz = 5.0L;
    c2._ang = 30.0L * DEG2RAD;
    b.addMem();
    memberStruct& bm = b.mem("B1", {"2", "3"}, "P2", "S235");
    bm._relA = 48;  // my mz
    bm._relB = 9;   // fx mx
    b.addMem();
    b.loading("LC1", "wind and pipes");
    b.joiLoa("2", {12345.6789L, 0, -500, 0, 0, 7654.321L});
    memLoaStruct& tri = b.memLoa("B1", 2, MLA_LOCAL);
    tri._disFA[1] = 0.0L;
    tri._disFB[1] = -5000.0L;
    tri._disFA[2] = -2000.0L;
    tri._disFB[2] = 0.0L;
    tri._x0 = 1.0L;
    tri._dx = 2.5L;
    b.addMemLoa();
    memLoaStruct& con = b.memLoa("C1", 1, MLA_LOCAL);
    con._x0 = 1.5L;
    con._conF[1] = 2000.0L;
    con._conM[2] = -300.0L;
    b.addMemLoa();
    memLoaStruct& whole = b.memLoa("C2", 2, MLA_GLOBAL);
    whole._disFA[0] = whole._disFB[0] = 1200.0L;
    whole._dx = 4.0L;
    b.addMemLoa();
  }
  fs::path write(const char* name = "out.i") {
    fs::path p = dir.path / name;
    EXPECT_EQ(m.export_model(FT_ULK, p.c_str()), 1);
    return p;
  }
};

}  // namespace

// ------------------------------------------------------------------------------ dispatch

TEST(export_ulk, dispatchRefusesWhatNoWriterWrites) {
  Watch w;
  TmpDir dir{"ulk_exp"};
  Built b(dir.path / "src.i");
  EXPECT_EQ(Model::is_exportType(FT_FEMAP), 0);
  for (int t = FT_ROSAP; t <= FT_STRUCAD; ++t) EXPECT_EQ(Model::is_exportType(t), 1) << t;
  EXPECT_EQ(Model::is_exportType(FT_TXT), 0);

  fs::path txt = dir.path / "a.txt";
  EXPECT_EQ(b.m.export_model(FT_TXT, txt.c_str()), 0);
  ASSERT_EQ(w.sh.shown.size(), 1u);
  std::string shown = w.sh.shown[0].text;  // the box wraps long texts
  shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
  EXPECT_EQ(shown, "Unknown export file type 22 for file {" + txt.string() + "}");
  EXPECT_FALSE(fs::exists(txt));

  // A writer that cannot open its file: an error, never a silent success.
  for (int t : {FT_ROSAP, FT_STARDYNE}) {
    fs::path bad = dir.path / "no such folder" / "a.out";
    int nRep = Msg.get_nErrWar();
    EXPECT_EQ(b.m.export_model(t, bad.c_str()), 0) << t;
    EXPECT_GT(Msg.get_nErrWar(), nRep) << t;
    EXPECT_TRUE(w.logged("Model failed to export to file {")) << t;
    EXPECT_FALSE(fs::exists(bad)) << t;
  }
}

TEST(export_ulk, headerLinesEndTheFileNameInColumn79) {
  Watch w;
  TmpDir dir{"ulk_exp"};
  Built b(dir.path / "src.i");
  txtDoc doc((dir.path / "hdr.i").string().c_str(), nullptr, 0, FT_OUT);
  b.m.exp_hdrDoc(&doc, FT_ULK, 0, "//");
  ASSERT_EQ(doc.get_nLin(), 2);
  std::string l0 = doc.get_sLin(0), l1 = doc.get_sLin(1);
  EXPECT_EQ(l0.substr(0, 55), "//ULK export to ULK                                    ");
  EXPECT_NE(l0[55], ' ') << "the date follows";
  EXPECT_EQ(l1.size(), 79u);
  EXPECT_EQ(l1.substr(0, 3), "// ");
  const std::string tail = "file " + (dir.path / "hdr.i").string();
  EXPECT_EQ(l1.substr(l1.size() - tail.size()), tail);

  txtDoc own((dir.path / "own.i").string().c_str(), nullptr, 0, FT_OUT);
  b.m.exp_hdrDoc(&own, FT_ULK, 1, "//");
  ASSERT_EQ(own.get_nLin(), 1);
  EXPECT_EQ(std::string(own.get_sLin(0)).substr(0, 55),
            std::string("// last update") + std::string(41, ' '));

  fs::path f = dir.path / "hdr.std";
  FILE* fp = std::fopen(f.c_str(), "wb");
  ASSERT_TRUE(fp);
  b.m.exp_hdrFile(fp, FT_STAAD, "m.std", "*", "*");
  std::fclose(fp);
  std::string t = read_file(f);
  EXPECT_EQ(t.substr(0, 55), "*ULK export to STAAD" + std::string(35, ' '));
  size_t nl = t.find('\n');
  ASSERT_NE(nl, std::string::npos);
  std::string second = t.substr(nl + 1);
  EXPECT_EQ(second.size(), 80u);  // 79 columns and the newline
  EXPECT_EQ(second.substr(second.size() - 11), "file m.std\n");
}

TEST(export_ulk, integerNameChecks) {
  Watch w;
  struct Case {
    const char* name;
    int value;
    const char* msg;
  } cases[] = {
      {"17", 17, nullptr},
      {"007", 7, nullptr},
      {"1a", 0, "Invalid character {a} in name {1a}"},
      {"0", 0, "Invalid name {0}: not a positive integer"},
      {"", 0, "Invalid name {}: not a positive integer"},
      {"99999999999", 0, "Invalid name {99999999999}: not a positive integer"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Model::chk_nme(c.name), c.value) << c.name;
    if (c.msg) {
      EXPECT_TRUE(w.logged(c.msg)) << c.name;
    }
  }
  EXPECT_EQ(Model::chk_nme(nullptr), 0);
  EXPECT_TRUE(w.logged("Missing name"));

  TmpDir dir{"ulk_exp"};
  Built b(dir.path / "src.i");
  b.joint("12", 0, 0, 0);
  b.joint("3A", 1, 0, 0);
  EXPECT_EQ(b.m.chk_joiNmeInt(), 0) << "3A begins with a positive integer";
  b.joint("A1", 2, 0, 0);
  EXPECT_EQ(b.m.chk_joiNmeInt(), 1);
  EXPECT_TRUE(w.logged("Non positive integer joint name {A1} found"));
}

// ------------------------------------------------------------------------------ layout

TEST(export_ulk, jointBlockLayout) {
  Watch w;
  TmpDir dir{"ulk_exp"};
  Built b(dir.path / "src.i");
  for (int i = 1; i <= 12; ++i) b.joint(std::to_string(i).c_str(), i, 0.5L * i, 0, i == 1 ? 63 : 0);
  fs::path p = dir.path / "j.i";
  ASSERT_EQ(b.m.export_ulk(p.c_str()), 1);
  auto l = readLines(p);
  int j = findLine(l, "joint");
  ASSERT_GE(j, 1);
  EXPECT_EQ(l[j - 1], "units: m");
  EXPECT_EQ(l[j + 1], "        1:        1.0000   0.5000   0.0000 fxyzmxyz");
  EXPECT_EQ(l[j + 2], "        2:        2.0000   1.0000   0.0000") << "no blank after z";
  // An empty line after the fifth and the tenth joint, and one after the block.
  EXPECT_EQ(l[j + 6], "");
  EXPECT_EQ(l[j + 7].substr(0, 10), "        6:");
  EXPECT_EQ(l[j + 12], "");
  EXPECT_EQ(l[j + 15], "");
  EXPECT_EQ(l[j + 16], "units: MPa");
}

TEST(export_ulk, sectionLines) {
  Watch w;
  TmpDir dir{"ulk_exp"};
  Built b(dir.path / "src.i");
  b.sec("BXT", SEC_BOX)._boxBlk.set(0.4L, 0.3L, 0.0200001L, 0.02L, 0.02L);
  b.addSec();
  b.sec("BX2", SEC_BOX)._boxBlk.set(0.4L, 0.3L, 0.01L, 0.02L, 0.0L);
  b.addSec();
  secWfl& wf = b.sec("W1", SEC_WFLANGE)._wflBlk;
  wf._d = 0.3L, wf._bf = wf._bf2 = 0.15L, wf._tf = wf._tf2 = 0.0107L, wf._tw = 0.0071L;
  b.addSec();
  secWfl& wu = b.sec("W2", SEC_WFLANGE)._wflBlk;
  wu._d = 0.5L, wu._bf = 0.2L, wu._bf2 = 0.3L, wu._tf = 0.02L, wu._tf2 = 0.03L, wu._tw = 0.01L;
  wu._r = 0.015L;
  b.addSec();
  secProStruct& pr = b.sec("PR", SEC_PRISMATIC);
  long double* P = pr._priPar;
  P[PP_AX] = 0.0123456789L, P[PP_AY] = 0.005L, P[PP_AZ] = 0.006L;
  P[PP_IX] = 1.5e-4L, P[PP_IY] = 2.5e-3L, P[PP_IZ] = 3.5e-4L;
  P[PP_HZ] = 0.5L, P[PP_BY] = 0.25L, P[PP_EY] = 0.1L, P[PP_EZ] = 0.2L;
  b.addSec();
  b.sec("L1", SEC_ANGLE)._angBlk = {0.1L, 0.08L, 0.008L, 0.0L};
  b.addSec();
  b.sec("PL", SEC_PLATE)._plaThk = 0.01L;
  b.addSec();

  fs::path p = dir.path / "s.i";
  ASSERT_EQ(b.m.export_ulk(p.c_str()), 1);
  auto l = readLines(p);
  int s = findLine(l, "section");
  ASSERT_GE(s, 1);
  EXPECT_EQ(l[s - 1], "units: mm");
  struct Row {
    int at;
    const char* text;
  } rows[] = {
      // A web 0.1 um thicker than the flanges keeps its digits, and so its own thickness.
      {1, "     BXT:  box  d=400.0  b=300.0  tf= 20.0  tw= 20.0001  r=20.0"},
      // Different thicknesses; a zero fillet where the reader would take 15 mm is written.
      {2, "     BX2:  box  d=400.0  b=300.0  tf= 20.0  tw= 10.0  r= 0.0"},
      {3, "      W1:  wflange  d=300.0  tw= 7.1  bf=150.0  tf=10.7"},
      {4, "      W2:  wflange  d=500.0  tw=10.0  bf=200.0  tf=20.0  bf2=300.0  tf2=30.0  r=15.0"},
      // Every digit in the square and fourth power of millimetres, with ey and ez.
      {5,
       "      PR:  prism  Ax=12345.6789 Ay=5000 Az=6000 Ix=1.5e8 Iy=2.5e9 Iz=3.5e8 hz=500 "
       "by=250 ey=100 ez=200"},
      {6, ""},  // after the fifth section
      {7, "      L1:  angle  d=100.0  b=80.0  t= 8.0"},
      {8, "// Cannot convert PLATE {PL}"},
      {9, ""},
      {10, "member"},
  };
  for (const Row& r : rows) EXPECT_EQ(l[s + r.at], r.text) << "line " << r.at;
}

TEST(export_ulk, memberLinesCarryEveryFieldTheStatementReads) {
  Portal t;
  t.b.joint("5", 3, 0, 6);
  t.b.joint("6", 3, 2, 6);
  t.b.material("PLT", 2.1e11L, 0.3L, 7850, 235e6L, ELE_PLATE);
  t.b.mem("S1", {"2", "3", "5"}, "P2", "S235");
  t.b.addMem();
  t.b.mem("PL1", {"2", "3", "6"}, "P2", "PLT");
  t.b.addMem();
  t.b.mem("PL2", {"2", "3", "6", "5"}, "P2", "PLT");
  t.b.addMem();
  fs::path p = t.write();
  auto l = readLines(p);
  int m = findLine(l, "member");
  ASSERT_GE(m, 0);
  EXPECT_EQ(l[m + 1], "     C1  :      1       2    mat= S355   sec= P1   Ky= 0.9   Lun= 2500")
      << "lengths in the millimetres of the sections' units line";
  // A buckling length sets its factor when read, so Ky goes out only without Ly.
  EXPECT_EQ(l[m + 2], "     C2  :      4       3    ang= 30.0   Ly= 3000   Lz= 5000");
  EXPECT_EQ(l[m + 3], "     B1  :      2       3    mat= S235   sec= P2   sta= myz   end= fxmx");
  EXPECT_EQ(l[m + 4], "     S1  :      2       3       5 ") << "a third joint";
  EXPECT_EQ(l[m + 5], "") << "plate members are left out";
  int nPlates = 0;
  for (int i = 0; i < Msg.get_numLin(); ++i) nPlates += has(Msg.get_line(i), "plates ignored");
  EXPECT_EQ(nPlates, 1) << "warned once";

  // The code check's buckling lengths (K L of the geometry it ran on) are no input: a text
  // written after it says what the one before it said.
  for (const char* n : {"C1", "C2", "B1"}) t.m.get_memSlenderness(t.m._memLst.find(n));
  ASSERT_NE(t.m._memLst.get_rec(t.m._memLst.find("B1"))->_Ly, 0.0L);
  auto after = readLines(t.write("checked.i"));
  ASSERT_GE(static_cast<int>(after.size()), m + 4);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(after[m + i], l[m + i]);
}

TEST(export_ulk, loadLinesKeepSevenDigitsAndTriangles) {
  Portal t;
  fs::path p = t.write();
  auto l = readLines(p);
  int u = findLine(l, "units: kN m");
  ASSERT_GE(u, 0);
  EXPECT_EQ(l[u + 1], "");
  EXPECT_EQ(l[u + 2], "loading LC1: wind and pipes");
  // Forces in kN, moments in N m: the moment factor the reader keeps after "units: kN m".
  EXPECT_EQ(l[u + 3], "   joi loa      2:  Fx= 12.34568 Fz= -0.5 Mz= 7654.321");
  // Member loads are written in the axes they were given in. The triangle keeps its zero ends.
  EXPECT_EQ(l[u + 4], "   mem loa B1: axes= local x= 1 dx= 2.5 fy= 0 fy2= -5 fz= -2 fz2= 0");
  EXPECT_EQ(l[u + 5], "   mem loa C1: axes= local x= 1.5 Fy= 2 Mz= -300");
  // A load to the member's end leaves dx to the reader; the global x load of the vertical
  // member turned by 30 degrees stays a global x load.
  EXPECT_EQ(l[u + 6], "   mem loa C2: fx= 1.2");
}

TEST(export_ulk, longLoadStatementsAreSplitOverLines) {
  Portal t;
  t.b.loading("BIG", "");
  t.b.joiLoa(
      "3", {-1.234567e-3L, -2.345678e3L, -3.456789e5L, -4.567891e-2L, -5.678912e4L, -6.789123e7L});
  memLoaStruct& q = t.b.memLoa("B1", 2, MLA_LOCAL);
  for (int c = 0; c < 3; ++c) {
    q._disFA[c] = -1.234567e5L * (c + 1);
    q._disFB[c] = -7.654321e-3L * (c + 1);
    q._disMA[c] = -2.345678e4L * (c + 1);
    q._disMB[c] = -8.765432e-2L * (c + 1);
  }
  q._x0 = 0.123456789L;
  q._dx = 1.23456789L;
  t.b.addMemLoa();
  fs::path p = t.write();
  auto l = readLines(p);
  int g = findLine(l, "loading BIG: ");
  ASSERT_GE(g, 0);
  for (int i = g; i < static_cast<int>(l.size()); ++i) EXPECT_LE(l[i].size(), 191u) << l[i];
  int a = findLine(l, "   mem loa B1: axes= local x= 0.1234568 dx= 1.234568 ", g);
  int b2 = findLine(l, "   mem loa B1: axes= local x= 0.1234568 dx= 1.234568 ", a + 1);
  EXPECT_GT(a, g);
  EXPECT_GT(b2, a) << "one statement would not fit its line";
}

// ------------------------------------------------------------------------------ dead weight

// ------------------------------------------------------------------------------ targets

TEST(export_ulk, newFileReplacesAnOldOneAndKeepsTheLogPrefix) {
  Portal t;
  fs::path p = t.dir.path / "old.i";
  std::ofstream(p, std::ios::binary) << "// an old model\r\njoint\r\n   X: 9 9 9\r\n";
  Msg.set_fileNme("reading.i");
  Msg.set_iLin(7);
  ASSERT_EQ(t.m.export_ulk(p.c_str()), 1);
  EXPECT_STREQ(Msg.get_fileNme(), "reading.i");
  EXPECT_EQ(Msg.get_iLin(), 7);
  std::string text = read_file(p);
  EXPECT_FALSE(has(text, "an old model"));
  EXPECT_FALSE(has(text, "X: 9 9 9"));
  EXPECT_EQ(text.compare(0, 15, "//ULK export to"), 0);
  EXPECT_EQ(t.m.get_inpDoc()->get_nLin(), 0) << "the model's own input is not touched";
}

TEST(export_ulk, unwritableFileFailsTheExport) {
  Portal t;
  fs::path missing = t.dir.path / "no_such_folder" / "m.i";
  EXPECT_EQ(t.m.export_model(FT_ULK, missing.c_str()), 0);
  EXPECT_TRUE(logHas("Model failed to export to file {"));
  clr_exitFlags();

  // A full device: the open succeeds and the write fails at the flush.
  fs::path full = t.dir.path / "full.i";
  std::error_code ec;
  fs::create_symlink("/dev/full", full, ec);
  if (ec || !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(t.m.export_model(FT_ULK, full.c_str()), 0);
  EXPECT_TRUE(t.w.logged("Model failed to export to file {"));
}

TEST(export_ulk, nonNativeTargetIsRefusedAndNothingChanges) {
  Watch w;
  TmpDir dir{"ulk_exp"};
  fs::path sac = dir.path / "m.sac";
  std::ofstream(sac, std::ios::binary) << "JOINT     1  0.0 0.0 0.0\r\nLOAD";
  Built b(sac, FT_SACS);
  b.joint("1", 0, 0, 0);
  txtDoc* doc = b.m.get_inpDoc();
  ASSERT_TRUE(doc);
  int n = doc->get_nLin();
  ASSERT_EQ(n, 2);
  b.m.set_edited(1);
  int nErr = w.newErrs();
  EXPECT_EQ(b.m.upd_inpFile(), 0);
  EXPECT_EQ(w.newErrs(), nErr + 1);
  EXPECT_EQ(doc->get_nLin(), n);
  EXPECT_STREQ(doc->get_sLin(0), "JOINT     1  0.0 0.0 0.0");
  EXPECT_EQ(b.m.get_edited(), 1) << "still edited: nothing was written back";

  fs::path other = dir.path / "x.std";
  EXPECT_EQ(b.m.export_ulk(other.c_str()), 0);
  EXPECT_FALSE(fs::exists(other));
}

TEST(export_ulk, writeBackRewritesTheOwnInputDocument) {
  Watch w;
  TmpDir dir{"ulk_exp"};
  fs::path src = dir.path / "own.i";
  std::ofstream(src, std::ios::binary) << "joint\r\n   A: 0 0 0\r\n";
  {
    Built b(src);
    txtDoc* doc = b.m.get_inpDoc();
    ASSERT_EQ(doc->get_nLin(), 2);
    b.joint("A", 0, 0, 0);
    b.joint("B", 1, 2, 3, 7);
    b.m.set_edited(1);
    ASSERT_EQ(b.m.upd_inpFile(), 1);
    EXPECT_EQ(b.m.get_edited(), 0);
    EXPECT_EQ(std::string(doc->get_sLin(0)).substr(0, 14), "// last update");
    int j = -1;
    for (int i = 0; i < doc->get_nLin(); ++i)
      if (!std::strcmp(doc->get_sLin(i), "joint")) j = i;
    ASSERT_GT(j, 0);
    EXPECT_STREQ(doc->get_sLin(j + 2), "        B:        1.0000   2.0000   3.0000 fxyz");
    EXPECT_TRUE(doc->is_modified()) << "saved with the other documents";
    // The same file named another way is still the model's own input.
    fs::path dotted = dir.path / "." / "own.i";
    ASSERT_EQ(b.m.export_ulk(dotted.c_str()), 1);
    EXPECT_EQ(std::string(doc->get_sLin(0)).substr(0, 14), "// last update");
  }
  // The model's document, saved when the model went, holds the rewritten text.
  EXPECT_TRUE(has(read_file(src), "B:        1.0000   2.0000   3.0000 fxyz"));
}

// The write-back carries the List statements over, each behind the units in force at it that
// the statements carried before it did not set; a List inside a comment is none. The former
// text is the backup, which a second write-back leaves as it is and which carries each unit
// once again.
TEST(export_ulk, writeBackKeepsListStatementsWithTheirUnits) {
  Watch w;
  TmpDir dir{"ulk_exp"};
  fs::path src = dir.path / "lis.i";
  const std::string text =
      "units: m\njoint\n   A: 0 0 0\nunits: kN m\nlist joints // all of them\n"
      "/* list sections\n*/\nunits: mm; list loadings detail\nlist joints displacements\n";
  std::ofstream(src, std::ios::binary) << text;
  {
    Built b(src);
    txtDoc* doc = b.m.get_inpDoc();
    b.joint("A", 0, 0, 0);
    auto lines = [&] {
      std::vector<std::string> v;
      for (int i = 0; i < doc->get_nLin(); ++i) v.push_back(doc->get_sLin(i));
      return v;
    };
    // kN and m are the rewritten text's own units at its end; mm is not.
    const std::vector<std::string> carried = {"", "list joints", "units: mm",
                                              "list loadings detail", "list joints displacements"};
    std::vector<std::string> first;
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      b.m.set_edited(1);
      ASSERT_EQ(b.m.upd_inpFile(), 1);
      std::vector<std::string> l = lines();
      ASSERT_GE(l.size(), carried.size());
      EXPECT_EQ(std::vector<std::string>(l.end() - carried.size(), l.end()), carried);
      int nLis = 0;
      for (const std::string& s : l) nLis += !s.compare(0, 4, "list");
      EXPECT_EQ(nLis, 3) << "list sections was a comment";
      EXPECT_EQ(read_file(dir.path / "lis.~i"), text);
      // The text read again and rewritten is the same text, below its dated first line.
      if (pass == 0) first = l;
      if (pass == 1) {
        EXPECT_EQ(std::vector<std::string>(l.begin() + 1, l.end()),
                  std::vector<std::string>(first.begin() + 1, first.end()));
      }
    }
    doc->set_modified(0);
  }
}

TEST(export_ulk, unitFactorsAreRestored) {
  Portal t;
  t.m._unitSys = unitSys::SI;
  t.m.set_lenUnit(1000.0L);
  t.m._fFor = 0.001L, t.m._fMom = 0.001L, t.m._fStr = 1e-6L, t.m._fDen = 0.001L;
  t.m._fForLen = 1e-6L, t.m._fMomLen = 1e-6L, t.m._fAng = 1.0L;
  fs::path p = t.write();
  // The text is in the writer's own units whatever the model's are.
  auto l = readLines(p);
  EXPECT_GE(findLine(l, "        3:        6.0000   0.0000   4.0000"), 0);
  EXPECT_EQ(t.m._fLen, 1000.0L);
  EXPECT_EQ(t.m._fLen4, 1e12L);
  EXPECT_EQ(t.m._fFor, 0.001L);
  EXPECT_EQ(t.m._fMom, 0.001L);
  EXPECT_EQ(t.m._fStr, 1e-6L);
  EXPECT_EQ(t.m._fDen, 0.001L);
  EXPECT_EQ(t.m._fForLen, 1e-6L);
  EXPECT_EQ(t.m._fMomLen, 1e-6L);
  EXPECT_EQ(t.m._fAng, 1.0L);
}

// ------------------------------------------------------------------------------ round trip

namespace {

// Scans file, expecting neither errors nor warnings: a written model reads back clean.
struct CleanScan {
  Scanned s;
  int nErr, nWar;
  explicit CleanScan(const fs::path& file) : s(file), nErr(Msg.get_nErr()), nWar(Msg.get_nWar()) {}
};

void addShapes(Built& b) {
  b.sec("BX", SEC_BOX)._boxBlk.set(0.3L, 0.2L, 0.008L, 0.012L, 0.0L);
  b.addSec();
  b.sec("CH", SEC_CHANNEL)._chnBlk.set(0.2L, 0.075L, 0.0085L, 0.0115L, 0.0115L);
  b.addSec();
  secTee& te = b.sec("TE", SEC_TEE)._teeBlk;
  te._d = 0.15L, te._b = 0.15L, te._tf = 0.014L, te._tw = 0.0095L, te._r = 0.0L;
  b.addSec();
  secWfl& wf = b.sec("WF", SEC_WFLANGE)._wflBlk;
  wf._d = 0.6L, wf._bf = 0.25L, wf._bf2 = 0.3L, wf._tf = 0.02L, wf._tf2 = 0.025L, wf._tw = 0.012L;
  wf._r = 0.02L;
  b.addSec();
  b.sec("AN", SEC_ANGLE)._angBlk = {0.12L, 0.08L, 0.01L, 0.0L};
  b.addSec();
  long double* P = b.sec("PR", SEC_PRISMATIC)._priPar;
  P[PP_AX] = 0.0123456789L, P[PP_AY] = 0.005L, P[PP_AZ] = 0.006L;
  P[PP_IX] = 1.5e-4L, P[PP_IY] = 2.5e-3L, P[PP_IZ] = 3.5e-4L;
  P[PP_HZ] = 0.5L, P[PP_BY] = 0.25L, P[PP_EY] = 0.1L, P[PP_EZ] = 0.2L;
  b.addSec();
  // A cone is said by its end sections.
  secProStruct& co = b.sec("CO", SEC_CONE | SEC_PIPE);
  mystrcpy(co._sSecA, "P1", NAME_LEN);
  mystrcpy(co._sSecB, "P2", NAME_LEN);
  co._iSecA = b.m._secProLst.find("P1");
  co._iSecB = b.m._secProLst.find("P2");
  b.addSec();
  const char* names[] = {"BX", "CH", "TE", "WF", "AN", "PR", "CO"};
  int k = 0;
  for (const char* s : names) {
    std::string j = "K" + std::to_string(k);
    b.joint(j.c_str(), 10 + k, 1.25L * k, 3);
    std::string n = "S" + std::string(s);
    b.mem(n.c_str(), {"3", j.c_str()}, s, k % 2 ? "S355" : "");
    b.addMem();
    ++k;
  }
}

}  // namespace

TEST(export_ulk, roundTripOfAssembledModel) {
  Portal t;
  addShapes(t.b);
  t.b.loading("DW", "self weight");
  ASSERT_TRUE(t.m.gen_deadWeight());
  t.b.loading("LC2", "");
  t.b.joiLoa("4", {0, 0, 0, 1500, 0, 0});
  fs::path p = t.write();
  CleanScan c(p);
  EXPECT_EQ(c.nErr, 0);
  // The cone's averaged stiffness is the one warning: the scan is a run of its own and gives
  // the note again after the assembly gave it.
  EXPECT_EQ(c.nWar, 1);
  EXPECT_EQ(countIn(logSince(0), "Average stiffness taken for cone/taper sections"), 1);
  expectSame(t.m, c.s.m);
  // The dead weight was written as its statement and generated anew.
  EXPECT_EQ(c.s.m._loaLst.get_rec(c.s.m._loaLst.find("DW"))->_iLoaCmd, ulkCmd::DEADWEIGHT);
}

TEST(export_ulk, roundTripInImperialUnits) {
  Portal t;
  t.m._unitSys = unitSys::IMPERIAL;
  addShapes(t.b);
  const int log0 = Msg.get_numLin();
  fs::path p = t.write();
  auto l = readLines(p);
  for (const char* u : {"units: ft", "units: ksi lb/ft3", "units: in", "units: kip ft"})
    EXPECT_GE(findLine(l, u), 0) << u;
  // Steel's 490 lb/ft3 needs no note.
  EXPECT_EQ(countIn(logSince(log0), "check correct density"), 0);
  CleanScan c(p);
  EXPECT_EQ(c.nErr, 0);
  expectSame(t.m, c.s.m);
  EXPECT_EQ(c.s.m._unitSys, 8);
}

// A density no metal has in lb/ft3 (one typed in kg/m3, or in lb/in3) is a warning of the log,
// once per save, at the place of the export, naming the first; no box. A weightless material
// is meant so.
TEST(export_ulk, imperialSaveWarnsOfDensitiesNoMetalHas) {
  Portal t;
  t.m._unitSys = unitSys::IMPERIAL;
  t.b.material("Z", 2.0e11L, 0.3L, 0, 235e6L);
  const int log0 = Msg.get_numLin();
  t.write("right.i");
  EXPECT_EQ(countIn(logSince(log0), "check correct density"), 0);

  const long double lbPerFt3 = 0.45359237L / (0.3048L * 0.3048L * 0.3048L);
  t.b.material("KG", 2.0e11L, 0.3L, 7850 * lbPerFt3, 235e6L);
  t.b.material("LBIN", 2.0e11L, 0.3L, 0.2836L * lbPerFt3, 235e6L);
  const int log1 = Msg.get_numLin();
  t.write("wrong.i");
  EXPECT_EQ(t.w.sh.shown.size(), 0u);
  const auto log = logSince(log1);
  EXPECT_EQ(countIn(log, "check correct density"), 1);
  EXPECT_EQ(countIn(log, "check correct density for imperial units: material {KG} dens= 7850 "
                         "lb/ft3 (and 1 more)"),
            1);
}

TEST(export_ulk, roundTripOfEveryExample) {
  Watch w;
  fs::path ex = (fs::path(ULK_TEST_DATA) / "../../../examples").lexically_normal();
  int n = 0;
  for (const auto& e : fs::directory_iterator(ex)) {
    if (e.path().extension() != ".i") continue;
    SCOPED_TRACE(e.path().filename().string());
    ++n;
    TmpDir dir{"ulk_exp"};
    // A copy: the syntax marking edits the document, which is saved when the model goes.
    fs::path src = dir.path / e.path().filename();
    fs::copy_file(e.path(), src);
    Scanned a(src);
    ASSERT_GT(a.m._joiLst.get_n(), 0);
    fs::path out = dir.path / "written.i";
    ASSERT_EQ(a.m.export_model(FT_ULK, out.c_str()), 1);
    CleanScan b(out);
    EXPECT_EQ(b.nErr, 0);
    EXPECT_EQ(b.nWar, 0);
    expectSame(a.m, b.s.m);
  }
  EXPECT_GE(n, 4);
}

// A dead weight is written as its statement, alone or beside other loads, so that a later
// change of a section or density still changes it; a load merged into a beam's weight, or
// into a plate's share at a corner, is written as what it adds.
TEST(export_ulk, deadWeightIsWrittenAsItsStatementBesideOtherLoads) {
  Portal t;
  // A plate over the portal (6 m by 4 m, 10 mm): the language leaves it out, and its weight
  // with it, a quarter at each corner.
  t.b.material("PLT", 2.1e11L, 0.3L, 7850, 235e6L, ELE_PLATE);
  t.b.mem("PL", {"1", "2", "3", "4"}, "P2", "PLT");
  t.b.addMem();
  memberStruct* pl = t.m._memLst.get_rec(t.m._memLst.find("PL"));
  pl->_plaThk = 0.01L;
  ASSERT_NEAR(double(pl->_plaArea), 24.0, 1e-12);
  const long double share = 0.01L * 24 * 7850 * 9.807L / 4;
  t.b.loading("DW", "self");
  ASSERT_TRUE(t.m.gen_deadWeight());
  t.b.loading("DW2", "self and more");
  ASSERT_TRUE(t.m.gen_deadWeight());
  t.b.joiLoa("3", {0, 0, -1000});
  t.b.loading("DW3", "self and a merged load");
  ASSERT_TRUE(t.m.gen_deadWeight());
  memLoaStruct& q = t.b.memLoa("B1", 2, MLA_GLOBAL);
  q._disFA[2] = q._disFB[2] = -100.0L;
  q._dx = t.m.get_memLen(t.m._memLst.find("B1"));
  t.b.addMemLoa();  // merges into the dead weight of B1
  ASSERT_EQ(t.b.loa("DW3")->_memLoaLst.get_n(), 3);
  ASSERT_EQ(t.b.loa("DW2")->_joiLoaLst.get_n(), 4) << "the load at 3 merged into the share";

  fs::path p = t.write();
  auto l = readLines(p);
  int d = findLine(l, "loading DW: self");
  ASSERT_GE(d, 0);
  EXPECT_EQ(l[d + 1], "   dead weight");
  EXPECT_EQ(l[d + 2], "");
  int d2 = findLine(l, "loading DW2: self and more");
  ASSERT_GE(d2, 0);
  EXPECT_EQ(l[d2 + 1], "   dead weight");
  EXPECT_EQ(l[d2 + 2], "   joi loa      3:  Fz= -1");
  EXPECT_EQ(l[d2 + 3], "");
  int d3 = findLine(l, "loading DW3: ");
  ASSERT_GE(d3, 0);
  EXPECT_EQ(l[d3 + 1], "   dead weight");
  EXPECT_EQ(l[d3 + 2], "   mem loa B1: fz= -0.1");
  EXPECT_EQ(findLine(l, "   ", d3 + 3), -1) << "nothing more";

  // The text's model is this one without the plate's weight.
  for (const char* n : {"DW", "DW2", "DW3"}) {
    dynList<joiLoaStruct>& J = t.b.loa(n)->_joiLoaLst;
    for (int k = J.get_n(); k >= 1; --k) {
      joiLoaStruct* q = J.get_rec(k);
      q->_F[2] += share;
      if (std::fabs(q->_F[2]) <= 1e-9L) J.del(k);
    }
  }
  CleanScan c(p);
  EXPECT_EQ(c.nErr, 0);
  expectSame(t.m, c.s.m);
}

// A dead weight the statement would not make again, one along another axis than -Z or one
// without the weight of a member added later (the statement would add one), is written as the
// loads it made, and the save says so: a density edited in the saved text then changes no load
// and adds none across.
TEST(export_ulk, deadWeightTheStatementCannotMakeIsWrittenAsLoads) {
  struct Case {
    const char* what;
    const char* dir;
    const char* then;  // a second weight in the same loading
    int later;         // a member added after the weight
  } const cases[] = {
      {"along -X", "-X", nullptr, 0},
      {"upwards", "+Z", nullptr, 0},
      {"-Z, then -Y", "-Z", "-Y", 0},
      {"a member added later", nullptr, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Portal t;
    t.b.loading("DW", "self");
    ASSERT_TRUE(t.m.gen_deadWeight(c.dir));
    if (c.then) {
      ASSERT_TRUE(t.m.gen_deadWeight(c.then));
    }
    if (c.later) {
      t.b.joint("5", 3, 0, 6);
      t.b.mem("C3", {"3", "5"}, "P2", "S235");
      t.b.addMem();
    }
    const int log0 = Msg.get_numLin();
    fs::path p = t.write();
    const auto log = logSince(log0);
    EXPECT_EQ(countIn(log, "dead weight of loading {DW} written as member loads: it will not "
                           "follow a change of density or section"),
              1);
    EXPECT_EQ(countIn(log, "written as member loads"), 1) << "LC1 holds no dead weight";
    auto l = readLines(p);
    const int d = findLine(l, "loading DW: ");
    ASSERT_GE(d, 0);
    EXPECT_EQ(findLine(l, "   dead weight", d), -1);
    EXPECT_EQ(findLine(l, "   mem loa C1: ", d), d + 1);
    {
      CleanScan back(p);
      EXPECT_EQ(back.nErr, 0);
      expectSame(t.m, back.s.m);
    }

    // An ordinary edit of the saved text: a heavier steel.
    std::string text = read_file(p);
    const size_t at = text.find("dens= 7850.0");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 12, "dens= 8500.0");
    const fs::path edited = t.dir.path / "edited.i";
    std::ofstream(edited, std::ios::binary) << text;
    CleanScan e(edited);
    EXPECT_EQ(e.nErr, 0);
    loadingStruct* got = e.s.m._loaLst.get_rec(e.s.m._loaLst.find("DW"));
    long double want[6], tot[6];
    t.b.loa("DW")->get_tot(want);
    got->get_tot(tot);
    const long double F = std::fmax(std::fabs(want[0]), std::fmax(std::fabs(want[1]),
                                                                  std::fabs(want[2])));
    ASSERT_GT(F, 1000.0L);
    for (int k = 0; k < 3; ++k)
      EXPECT_TRUE(near("total force", tot[k], want[k], 1e-6L * F, 0.0L)) << "component " << k;
  }
}

// A member moved in the plot carries its weight in its new axes, where the load it holds
// and the weight made afresh differ by rounding (1e-22 beside 1e3): that is not written,
// while a real load of a millionth of the weight beside it is.
TEST(export_ulk, movedMemberLeavesNoResidueBesideItsDeadWeight) {
  Watch w;
  TmpDir dir{"ulk_exp"};
  fs::path src = dir.path / "tower.i";
  std::string text = read_file(fs::path(ULK_TEST_DATA) / "../../../examples/tower.i");
  const std::string sw = "loadings SW: self weight\ndead weight\n";
  const size_t at = text.find(sw);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + sw.size(),
              "loadings SW2: self weight and a trace\ndead weight\n"
              "member load B2_M3: fx= 0.000001\n");
  std::ofstream(src, std::ios::binary) << text;
  Scanned a(src);
  ASSERT_EQ(a.m._loaLst.get_n(), 3);
  set_curModel(&a.m);
  ASSERT_TRUE(a.m._joiLst.sel_name("M3", 1, 1));
  ASSERT_EQ(a.m.set_movTxt("move: 0.3 -0.2 0.5"), 1);
  a.m.mov_sel();
  const fs::path out = dir.path / "moved.i";
  ASSERT_EQ(a.m.export_model(FT_ULK, out.c_str()), 1);
  set_curModel(nullptr);
  auto l = readLines(out);
  const int d = findLine(l, "loading SW: ");
  ASSERT_GE(d, 0);
  EXPECT_EQ(l[d + 1], "   dead weight");
  EXPECT_EQ(l[d + 2], "");
  const int d2 = findLine(l, "loading SW2: ");
  ASSERT_GE(d2, 0);
  EXPECT_EQ(l[d2 + 1], "   dead weight");
  EXPECT_EQ(l[d2 + 2], "   mem loa B2_M3: fx= 1e-6");
  EXPECT_EQ(findLine(l, "   ", d2 + 3), -1) << "nothing more";
  CleanScan c(out);
  EXPECT_EQ(c.nErr, 0);
  expectSame(a.m, c.s.m);
}

// A number word holds what the reader takes (31 characters), so a prism's values keep every
// digit; only a line that every digit would make too long for the reader gets fewer, said with
// that cause. Each prism read back: every digit, or the seven the shortened line keeps.
TEST(export_ulk, prismValuesKeepEveryDigitTheLineHolds) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, long double>> given;  // in m
    const char* said;                                // written as it stands (mm)
    int cut;                                         // 1: the line cuts digits
    long double rel;                                 // the read-back within
  } cases[] = {
      {"words of up to 21 characters",
       {{PP_AX, 0.0123456789012345L},
        {PP_IX, 1.2345678901234L},
        {PP_IY, 2.5e-3L},
        {PP_IZ, 3.5e-4L},
        {PP_HZ, 0.5L},
        {PP_BY, 0.25L},
        {PP_ZOFF, 1.23456789012e-10L}},
       "dyy=1.23456789012e-07",
       0,
       SAME},
      {"eleven values of fifteen digits",
       {{PP_AX, 0.0123456789012345L},
        {PP_AY, 0.00617283945061725L},
        {PP_AZ, 0.00712345678901234L},
        {PP_IX, 1.2345678901234L},
        {PP_IY, 2.3456789012345e-3L},
        {PP_IZ, 3.4567890123456e-4L},
        {PP_HZ, 0.456789012345678L},
        {PP_BY, 0.234567890123456L},
        {PP_EY, 0.107283945061728L},
        {PP_EZ, 0.218394506172839L},
        {PP_ZOFF, 1.23456789012e-10L}},
       "P2: prism Ax=12345.6",
       1,
       1e-6L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Watch w;
    TmpDir dir{"ulk_exp"};
    Built b(dir.path / "src.i");
    long double* P = b.sec("P2", SEC_PRISMATIC)._priPar;
    for (auto [k, v] : c.given) P[k] = v;
    b.addSec();
    const fs::path out = dir.path / "out.i";
    const int from = Msg.get_numLin();
    ASSERT_EQ(b.m.export_ulk(out.c_str()), 1);
    EXPECT_EQ(countIn(logSince(from),
                      "section {P2}: properties written with fewer digits to fit "
                      "the line of 191 characters"),
              c.cut);
    EXPECT_EQ(countIn(logSince(from), "fewer digits"), c.cut);
    const std::string text = read_file(out);
    EXPECT_TRUE(has(text, c.said)) << text;
    for (const std::string& l : readLines(out)) EXPECT_LE(l.size(), 191u) << l;
    CleanScan back(out);
    EXPECT_EQ(back.nErr, 0);
    ASSERT_EQ(back.s.m._secProLst.get_n(), 1);
    const long double *p = b.m._secProLst.get_rec(1)->_priPar,
                      *q = back.s.m._secProLst.get_rec(1)->_priPar;
    for (int k : {PP_AX, PP_AY, PP_AZ, PP_IX, PP_IY, PP_IZ, PP_HZ, PP_BY, PP_EY, PP_EZ, PP_ZOFF})
      EXPECT_TRUE(near("priPar", p[k], q[k], 0.0L, c.rel)) << k;
  }
}

// Dimensions of more than a tenth of a millimetre (a 273.05 x 6.35 pipe, a 7.366 mm web), a
// prism's properties of twelve digits, roll angles of hundredths of a degree, a G of its own
// beside E, coordinates, factors and lengths of many digits, and a dead weight beside other
// loads go through "file save as" and back as the same records.
TEST(export_ulk, fileSaveAsKeepsEveryDigitOfTheModel) {
  Watch w;
  TmpDir dir{"ulk_exp"};
  const fs::path src = dir.path / "digits.i", out = dir.path / "saved.i";
  std::ofstream(src, std::ios::binary)
      << "units: m\njoints\n  1: 0 0 0 fxyzmxyz\n  2: 0.12345 0 3.6576\n"
         "  3: 6.096 0.0254 3.6576\n  4: 1234.56789 0 0 fxyz\n"
         "units: MPa kg/m3\nmaterials\n  S: Fy= 345.5 e= 210000 g= 81000 dens= 7849.05\n"
         "  T: Fy= 235 e= 205000 nu= 0.2875 dens= 7850\n"
         "units: mm\nsections\n"
         "  P: pipe od= 273.05 wt= 6.35\n"
         "  W: wflange d= 303.53 bf= 203.2 tf= 13.08 tw= 7.366 r= 10.16\n"
         "  BX: box d= 203.2 b= 101.6 tf= 6.35 tw= 4.775\n"
         "  CH: channel d= 254 b= 66.04 tf= 11.07 tw= 6.096\n"
         "  TE: tee d= 152.4 b= 101.6 tf= 9.525 tw= 6.35\n"
         "  AN: angle d= 76.2 b= 63.5 t= 7.9375\n"
         "units: m\nsections\n"
         "  PR: prism ax= 0.012345678901 ay= 0.0061728394505 ix= 1.2345678901e-4 "
         "iy= 2.3456789012e-4 iz= 3.4567890123e-4 hz= 0.45678901234 by= 0.23456789012 "
         "ez= 0.22839450617 dyy= 0.0123456789\n"
         "units: m deg\nmembers\n"
         "  C1: 1 2 sec= P mat= S Ky= 0.85 Lz= 3.2125\n"
         "  B1: 2 3 sec= W ang= 33.33 Lun= 1.2345\n"
         "  B2: 3 4 sec= BX mat= T ang= -12.345\n"
         "  B3: 1 3 sec= CH\n  B4: 2 4 sec= TE\n  B5: 1 4 sec= AN Kz= 1.125\n"
         "  B6: 2 4 sec= PR mat= S\n"
         "units: kN m\nloadings L: x\njoint load 3: Fx= 1.5\n"
         "loadings D: own weight and more\ndead weight\njoint load 2: Fz= -2.5\n"
         "member load B2: fz= -1.25\nmember load B6: axes= local x= 0.5 Fy= 3\n"
         "file save as "
      << out.string() << "\n";
  Scanned a(src);
  ASSERT_EQ(a.m._memLst.get_n(), 7);
  ASSERT_TRUE(fs::exists(out));
  CleanScan b(out);
  EXPECT_EQ(b.nErr, 0);
  EXPECT_EQ(b.nWar, 0);
  expectSame(a.m, b.s.m);
  const std::string text = read_file(out);
  for (const char* said : {"od=273.05  wt=6.35", "tw=7.366", "ang= 33.33", "G= 81000.0",
                           "Ax=12345.678901", "hz=456.78901234", "   dead weight"})
    EXPECT_TRUE(has(text, said)) << said << "\n" << text;
  // Every load value as well, the dead weight's made again from the same sections.
  // Relative to the vector's size: a component of its rounding stays rounding.
  auto same = [](const long double* x, const long double* y, int n) {
    long double big = 0;
    for (int c = 0; c < n; ++c) big = std::fmax(big, std::fmax(std::fabs(x[c]), std::fabs(y[c])));
    for (int c = 0; c < n; ++c)
      if (std::fabs(x[c] - y[c]) > SAME * big)
        return ::testing::AssertionFailure()
               << "component " << c << ": " << double(x[c]) << " vs " << double(y[c]);
    return ::testing::AssertionSuccess();
  };
  Model& m = b.s.m;
  ASSERT_EQ(a.m._loaLst.get_n(), m._loaLst.get_n());
  for (int i = 1; i <= m._loaLst.get_n(); ++i) {
    loadingStruct* p = a.m._loaLst.get_rec(i);
    loadingStruct* q = m._loaLst.get_rec(i);
    SCOPED_TRACE(p->_name);
    for (auto [x, y] : {std::pair{&p->_joiLoaLst, &q->_joiLoaLst},
                        std::pair{&p->_eqjLoaLst, &q->_eqjLoaLst}}) {
      ASSERT_EQ(x->get_n(), y->get_n());
      for (int k = 1; k <= x->get_n(); ++k)
        EXPECT_TRUE(same(x->get_rec(k)->_F, y->get_rec(k)->_F, 6)) << x->get_rec(k)->_name;
    }
    ASSERT_EQ(p->_memLoaLst.get_n(), q->_memLoaLst.get_n());
    for (int k = 1; k <= p->_memLoaLst.get_n(); ++k) {
      const memLoaStruct* x = p->_memLoaLst.get_rec(k);
      const memLoaStruct* y = q->_memLoaLst.get_rec(k);
      SCOPED_TRACE(x->_name);
      EXPECT_TRUE(same(&x->_x0, &y->_x0, 1));
      EXPECT_TRUE(same(&x->_dx, &y->_dx, 1));
      for (auto [u, v] : {std::pair{x->_conF, y->_conF}, std::pair{x->_conM, y->_conM},
                          std::pair{x->_disFA, y->_disFA}, std::pair{x->_disFB, y->_disFB},
                          std::pair{x->_disMA, y->_disMA}, std::pair{x->_disMB, y->_disMB}})
        EXPECT_TRUE(same(u, v, 3));
    }
  }
}

// A title is the rest of its line: written as it stands, a ';' in it would run the words behind
// as another statement and a "//" or "/*" would comment out the rest, or the rest of the file.
TEST(export_ulk, titlesCannotTurnIntoStatementsOrComments) {
  Portal t;
  t.b.loading("T1", "wind; dead weight");
  t.b.joiLoa("2", {1000});
  t.b.loading("T2", "gust /* start");
  t.b.joiLoa("3", {2000});
  t.b.loading("T3", "end // note");
  t.b.joiLoa("4", {3000});
  fs::path p = t.write();
  EXPECT_TRUE(logHas("loading {T1}: title written as {wind, dead weight}"));
  CleanScan c(p);
  EXPECT_EQ(c.nErr, 0);
  Model& r = c.s.m;
  ASSERT_EQ(r._loaLst.get_n(), 4);
  EXPECT_STREQ(r._loaLst.get_rec(r._loaLst.find("T1"))->_title, "wind, dead weight");
  EXPECT_EQ(r._loaLst.get_rec(r._loaLst.find("T1"))->_memLoaLst.get_n(), 0) << "no dead weight";
  EXPECT_STREQ(r._loaLst.get_rec(r._loaLst.find("T2"))->_title, "gust / * start");
  EXPECT_STREQ(r._loaLst.get_rec(r._loaLst.find("T3"))->_title, "end / / note");
  EXPECT_EQ(r._loaLst.get_rec(r._loaLst.find("T3"))->_joiLoaLst.get_n(), 1) << "not commented out";
}
