// The fuzz harness' run of one input: the program-wide state put back before it, the batch run,
// the write-back in the native language, and the checks that a damaged input must still pass.
#include "fuzz/fuzzRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "app/BatchHost.h"
#include "app/install_all.h"
#include "app/runDriver.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/cmdMode.h"
#include "foundation/lineStyle.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/records.h"
#include "model/ulkCmd.h"

namespace fs = std::filesystem;

namespace {

const char* const SEC_LIB = "sec_pro.txt";
const char* const SEC_LIS = "sec_val.txt";  // written beside the library once, then kept
const char* const ZERO_DIV_CAPTION = "Continue with value 1.0?";

// An abort ends the input, not the process.
struct inputAborted {};

class FuzzHost : public BatchHost {
 public:
  // The box goes to the log only: standard error is the fuzzer's.
  int box(const char* text, const char* caption, int style, bool) override {
    char line[LINE_LEN];
    str_boxLine(line, LINE_LEN, text, caption);
    Msg.app_line(line, STY_PLAIN);
    if ((style & boxStyle::BUTTONS) != boxStyle::YESNOCANCEL) return boxAns::OK;
    // Yes to the zero division lets the run go on to the model's end; No to every other
    // question (a Yes to saving files could write over the input).
    return caption && !std::strcmp(caption, ZERO_DIV_CAPTION) ? boxAns::YES : boxAns::NO;
  }
  void sleep_ms(long long) override {}
  void abort_run() override { throw inputAborted{}; }
};

std::string workDir;

FuzzHost& fuzz_host() {
  // Never destroyed: statics torn down at exit still report through the host.
  alignas(FuzzHost) static unsigned char store[sizeof(FuzzHost)];
  static FuzzHost* h = ::new (store) FuzzHost;
  return *h;
}

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Everything an input changes outside its own files: the models and documents, the log and
// its counters, the exit flags, the progress dialog, the command prompt's mode.
void reset_state() {
  prg_delete();
  del_slots();
  set_curModel(nullptr);
  set_curDoc(nullptr);
  clr_exitFlags();
  set_cmdMode(cmdMode::IDLE);
  Model::set_lastJoiNr(0);
  install_all();
  Msg.set_fileNme(nullptr);
  Msg.clear();
  set_batchRun(1);
  set_record(0);
}

// The folder back to the library and its list alone, so that no file of an input (its
// reports, "err_esti.txt", the log) is seen by the next.
void clean_dir() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(workDir, ec)) {
    const std::string name = e.path().filename().string();
    if (name == SEC_LIB || name == SEC_LIS) continue;
    fs::remove_all(e.path(), ec);
  }
}

// Whether the native language can say a section: cones and tapers by their two end sections,
// the shapes of its section statement; plates and the other shapes the writer reports instead.
int is_ulkSection(const secProStruct& s) {
  if (s._type & (SEC_CONE | SEC_TAPER)) return s._iSecA && s._iSecB;
  const int said =
      SEC_ANGLE | SEC_BOX | SEC_CHANNEL | SEC_TEE | SEC_PIPE | SEC_PRISMATIC | SEC_WFLANGE;
  return s._type && (s._type & ~said) == 0;
}

// A member the native writer writes: one with a material that is no plate material.
int is_ulkMember(Model* m, int iMem) {
  memberStruct* r = m->get_memLst()->get_rec(iMem);
  if (!r || !r->_iMat || r->_iMat > m->get_matLst()->get_n()) return 0;
  return m->get_matLst()->get_rec(r->_iMat)->_matTyp != ELE_PLATE;
}

// What the native language holds of m; what it cannot hold (plates, the shapes it has no
// words for) the writer reports. A dead weight's loads come back from its statement, or are
// written one by one: they are left out on both sides, by the names the first side gives.
modelCounts count_model(Model* m, std::set<std::string>& deadWeight, int first) {
  modelCounts c;
  if (!m) return c;
  c.joints = m->get_joiLst()->get_n();
  for (int i = 1; i <= m->get_memLst()->get_n(); ++i) c.members += is_ulkMember(m, i);
  for (int i = 1; i <= m->get_secProLst()->get_n(); ++i)
    c.sections += is_ulkSection(*m->get_secProLst()->get_rec(i));
  for (int i = 1; i <= m->get_matLst()->get_n(); ++i)
    c.materials += m->get_matLst()->get_rec(i)->_matTyp != ELE_PLATE;
  c.loadings = m->get_loaLst()->get_n();
  for (int i = 1; i <= c.loadings; ++i) {
    loadingStruct* l = m->get_loaLst()->get_rec(i);
    if (first && l->_iLoaCmd == ulkCmd::DEADWEIGHT) deadWeight.insert(l->_name);
    if (deadWeight.count(l->_name)) continue;
    c.loads += l->_joiLoaLst.get_n();
    for (int k = 1; k <= l->_memLoaLst.get_n(); ++k)
      c.loads += is_ulkMember(m, l->_memLoaLst.get_rec(k)->_iMem);
  }
  return c;
}

// The log's first error report (its place and its text), to say which in a finding.
std::string first_error() {
  txtDoc* log = Msg.get_logDoc();
  for (int i = 0; log && i < log->get_nLin(); ++i)
    if (log->get_style(i) & STY_ERROR)
      return std::string(log->get_sLin(i)) + (i + 1 < log->get_nLin() ? log->get_sLin(i + 1) : "");
  return "";
}

std::string str_counts(const modelCounts& c) {
  char s[160];
  std::snprintf(s, sizeof s,
                "%d joints, %d members, %d sections, %d materials, %d loadings, %d loads", c.joints,
                c.members, c.sections, c.materials, c.loadings, c.loads);
  return s;
}

// Scans the model file name alone (no solve); null when it could not be opened. The scan's
// error count in nErr.
Model* scan_file(const char* name, int& nErr) {
  reset_state();
  Model* m = open_model(name);
  if (m && !(get_exitFlags() & EXIT_OPEN)) run_scanSolve(0);
  nErr = Msg.get_nErr();
  return m;
}

// The input scanned again, written back in the native language, and that text scanned: the
// counts must be the same. Empty when they are.
std::string chk_writeBack(const char* inp) {
  int nErr = 0;
  Model* m = scan_file(inp, nErr);
  if (!m) return "the input could not be opened again";
  if (nErr) return "a second scan of the input found errors the batch run did not";
  std::set<std::string> deadWeight;
  const modelCounts before = count_model(m, deadWeight, 1);
  // An empty file holds no model ("No data"); its write-back holds no joint, which a scan
  // rightly calls an error: there is nothing to compare.
  if (!before.joints) return "";
  const char* back = "writeback.i";
  const FmtHooks& fmt = get_fmtHooks();
  const int ok = fmt.export_model && (m->*fmt.export_model)(FT_ULK, back);
  m->clr_inpModified();
  if (!ok) return "the model could not be written back in the native language";
  // A writer that names what its text cannot carry has not lost it silently.
  if (Msg.get_nErr()) return "";
  Model* w = scan_file(back, nErr);
  const modelCounts after = count_model(w, deadWeight, 0);
  if (w) w->clr_inpModified();
  const std::string err = nErr ? first_error() : "";
  reset_state();
  if (nErr)
    return "the model written back scans with errors (" + std::to_string(nErr) + "): " + err;
  if (!(after == before))
    return "the model written back scans to other counts: " + str_counts(before) + " read, " +
           str_counts(after) + " written back";
  return "";
}

}  // namespace

int fuzz_init(const char* base, const char* secLib) {
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/ulk_fuzz_XXXXXX";
  if (!mkdtemp(tmpl.data())) return 0;
  workDir = tmpl;
  std::error_code ec;
  if (secLib && *secLib) fs::copy_file(secLib, fs::path(workDir) / SEC_LIB, ec);
  if (chdir(workDir.c_str())) return 0;
  // The program directory is the folder of the program named on the command line.
  const std::string exe = workDir + "/ulk";
  const char* argv[] = {exe.c_str()};
  scan_cmdLine(1, argv);
  set_host(&fuzz_host());
  reset_state();
  return 1;
}

const std::string& fuzz_dir() { return workDir; }

std::string fuzz_run(const uint8_t* data, size_t size, const char* ext) {
  clean_dir();
  reset_state();
  if (!std::strcmp(ext, ".ini") || !std::strcmp(ext, ".rec")) {
    std::string finding;
    try {
      finding = *ext == '.' && ext[1] == 'i' ? fuzz_runIni(data, size) : fuzz_runPlay(data, size);
    } catch (const inputAborted&) {
      finding = std::string("the ") + ext + " file aborted the program";
    }
    reset_state();
    return finding;
  }
  const std::string name = std::string("fuzz") + ext;
  const fs::path path = fs::path(workDir) / name;
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  std::string finding;
  int aborted = 0, nErr = 0;
  try {
    run_batch(name.c_str());
    nErr = Msg.get_nErr();
  } catch (const inputAborted&) {
    aborted = 1;
  }
  reset_state();
  if (!aborted && !nErr) {
    try {
      finding = chk_writeBack(name.c_str());
    } catch (const inputAborted&) {
      finding = "the write-back of a run without errors aborted";
    }
    reset_state();
  }
  if (read_all(path) != text) finding = "the run changed its input file";
  return finding;
}
