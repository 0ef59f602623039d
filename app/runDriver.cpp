// The scan and solve driver, the model registry and the close sequence as a run without a
// window needs them; the desktop frame calls the same functions and adds its windows.
#include "app/runDriver.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "analysis/Solver.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/docSlots.h"
#include "foundation/lineStyle.h"
#include "foundation/myHeap.h"
#include "foundation/desk/proDlg.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "platform/Host.h"

namespace {

constexpr int MAX_SCAN_ERR = 64;
constexpr long long WAIT_SLICE_MS = 100;

// Why the last run stopped short; empty when it did not.
char stopCause[MSGBUF_LEN] = "";
int nSaveFailed = 0;

int dlg_cancelled() {
  proDlg* d = get_proDlg();
  return d && d->cancelled();
}

void note_stop(const char* cause) { mystrcpy(stopCause, cause ? cause : "", MSGBUF_LEN); }

// A document that could not be written is counted and named on standard error: the run's
// results would otherwise be lost without a word.
void save_doc(txtDoc* d) {
  if (!d || d->save(nullptr)) return;
  ++nSaveFailed;
  std::fprintf(stderr, "ulk: cannot write {%s}\n", d->get_fileName());
  // Not about an input line: the log names no file and line for it.
  Msg.set_fileNme(nullptr);
  Msg.errf("cannot write {%s}", d->get_fileName());
}

std::string abs_path(const char* name) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(name, ec);
  return ec ? std::string(name) : p.lexically_normal().string();
}

}  // namespace

// ------------------------------------------------------------------------------ registry

Model* open_model(const char* name, int type, int report) {
  if (!name || !*name) return nullptr;
  int slot = free_modelSlot();
  if (slot < 0) {
    std::snprintf(msgBuf, MSGBUF_LEN, "Cannot open more than [%d] models", N_SLOTS);
    // A warning: an error would make the next run read "There are errors".
    Msg.set_fileNme(nullptr);
    Msg.warn();
    return nullptr;
  }
  // The model may append a "." to a name without one, so it gets a buffer of its own.
  char inp[PATH_LEN];
  mystrcpy(inp, name, PATH_LEN);
  void* blk = myHeap::malloc(static_cast<long>(sizeof(Model)));
  if (!blk) {
    Msg.errBox("Failed to open new model");
    return nullptr;
  }
  Model* m = ::new (blk) Model(inp, get_frmPtr(), report, type ? type : get_fileType(inp));
  set_modelSlot(slot, m);
  set_curModel(m);
  return m;
}

void del_slots() {
  for (int i = 0; i < N_SLOTS; ++i) {
    Model* m = get_modelSlot(i);
    if (!m) continue;
    set_modelSlot(i, nullptr);
    m->~Model();
    myHeap::free(m);
  }
  for (int i = 0; i < N_SLOTS; ++i) {
    txtDoc* d = get_docSlot(i);
    if (!d) continue;
    set_docSlot(i, nullptr);
    del_txtDoc(d);
  }
  set_curDoc(nullptr);
}

// ------------------------------------------------------------------------------ driver

const char* str_exitCause(int flags) {
  if (flags < EXIT_MEMORY) return nullptr;
  if (flags & EXIT_MEMORY) return "scan stopped: out of memory";
  if (flags & EXIT_OPEN) return "scan stopped: a file could not be opened";
  if (flags & EXIT_ZERODIV) return "Solve prevented due to zero division error";
  return "scan stopped: the program is ending";
}

const char* get_stopCause() { return stopCause; }

void sho_proSta(const char* txt) {
  if (!get_proDlg()) return;
  if (!txt || !*txt) {
    if (!get_curModel()) return;
    txt = Msg.get_nErr() ? "There are errors" : Msg.get_nWar() ? "There are warnings" : "Success";
  }
  prg_setText(txt);
  prg_update(0);
}

namespace {

// A format has a reader when the formats library installed one for it.
int has_reader(int type) {
  const FmtHooks& h = get_fmtHooks();
  switch (type) {
    case FT_ULK:
      return h.scan_ulk != nullptr;
    case FT_STAAD:
      return h.scan_staad != nullptr;
    case FT_SACS:
    case FT_STRUCAD:
      return h.scan_SCADcard != nullptr;
    case FT_ROSAP:
      return h.scan_ROSAPcard != nullptr;
    case FT_FEMAP:
      return h.scan_FEMAPcard != nullptr;
    default:
      return 0;
  }
}

// Plates carry weight but no stiffness, solids neither: a model with them solves as if they
// were absent, so the run says how many, once, and counts it as input not taken.
void note_noStiffness(Model* m) {
  int nPla = 0, nSol = 0;
  dynList<memberStruct>* l = m->get_memLst();
  for (int i = 1; i <= l->get_n(); ++i) {
    const int n = l->get_rec(i)->_nJoi;
    nPla += n == 3 || n == 4;
    nSol += n > 4;
  }
  Msg.set_iLin(-1);
  if (nPla) Msg.warnf("%d plate(s) carry weight but no stiffness: not in the analysis", nPla);
  if (nSol) Msg.warnf("%d solid(s) have no stiffness: not in the analysis", nSol);
  if (nPla || nSol) set_exitFlag(EXIT_CARD);
}

// Scans M from its first line; 0 when the exit flags stopped the scan or no reader can read
// it (the cause reported).
int scan_model(Model* m) {
  const int type = m->get_inpDoc() ? m->get_inpDoc()->get_fileType() : FT_NONE;
  if (!has_reader(type)) {
    char sType[64];
    std::snprintf(stopCause, MSGBUF_LEN, "Cannot scan {%s}: no reader for %s input is built yet",
                  m->get_inpNme(), str_fileType(type, sType));
    Msg.set_fileNme(nullptr);
    Msg.err(stopCause);
    return 0;
  }
  m->clr_outDoc();
  m->reset();
  Msg.app_line("Run Scan", STY_TITLE);
  Msg.set_fileNme(m->get_inpNme());
  // The model is the text's again: plot edits not written back are gone, and the log says so.
  if (m->get_edited()) {
    Msg.set_iLin(-1);
    Msg.warnf("model edits dropped: the run reads {%s} again", m->get_inpNme());
    m->set_edited(0);
  }
  m->highLight_syntax();
  while (get_exitFlags() < EXIT_MEMORY && !dlg_cancelled() && Msg.get_nErr() < MAX_SCAN_ERR &&
         m->get_moreLines()) {
    m->scan();
    if (m->get_iCurLin() % 1024 == 0 && prg_tick(0)) sho_proSta("scanning");
  }
  // A stop by the flags is named, or a batch run would end without saying why.
  if (const char* cause = str_exitCause(get_exitFlags())) {
    note_stop(cause);
    Msg.err(cause);
    return 0;
  }
  if (Msg.get_nErr() >= MAX_SCAN_ERR) Msg.err("Too many errors");
  // A deck its reader could not read at all (indented, lower case, other line ends) would
  // otherwise end as an empty model without a word.
  if (!m->get_joiLst()->get_n()) {
    Msg.set_iLin(-1);
    Msg.err("No joint read: the file holds no model");
  }
  note_noStiffness(m);
  // Input lost or replaced is said at its line as a warning; the run is one with errors all
  // the same, in the desktop's dialog and log as in a batch run's status.
  if (get_exitFlags() & EXIT_CARD) {
    Msg.set_iLin(-1);
    Msg.err("Input not read or replaced: the model is not the one in the file");
    m->set_inpLost(1);
  }
  m->chk_curLoa();
  sho_proSta("scan complete");
  m->cal_maxLoa();
  return 1;
}

}  // namespace

int run_scanSolve(int solve) {
  note_stop(nullptr);
  Model* m = get_curModel();
  if (!m || !m->get_nInpLin()) {
    // An empty file is a model file that gave no joint.
    if (m && m->get_inpDoc() && is_modelType(m->get_inpDoc()->get_fileType())) {
      Msg.set_fileNme(m->get_inpNme());
      Msg.set_iLin(-1);
      Msg.err("No data: the file holds no model");
    }
    return 0;
  }
  // Windows belong to a frame; a run without one shows none.
  if (get_frmPtr() && !m->get_nInpTxtWin()) m->open_inpTxtWin();
  if (!get_proDlg() && !prg_create()) return 0;
  get_proDlg()->restart();
  prg_update(0);

  if (!m->get_scanned() && !scan_model(m)) return 0;
  m->set_scanned(1);
  if (get_frmPtr() && !m->get_nInpPltWin()) m->open_pltWin();

  if (get_exitFlags() & EXIT_ZERODIV) {
    note_stop(str_exitCause(EXIT_ZERODIV));
    Msg.warn(stopCause);
    return 0;
  }
  if (solve && Msg.get_nErr()) Msg.warn("*** cleanup model errors before solve ***");
  if (solve && m->get_loaLst()->get_n() && get_proDlg() && !dlg_cancelled()) {
    Msg.app_line("Run Solve", STY_TITLE);
    Msg.upd_txtWin();
    sho_proSta("solving");
    if (!m->solve()) return 0;
    // The solve keeps the members' largest unity checks already; this only fills in members
    // not evaluated since.
    m->cal_allMemStr();
  }

  if (proDlg* d = get_proDlg()) d->finish();
  sho_proSta("ready");
  Msg.upd_txtWin();
  const int quiet = is_batchRun() || get_playback();
  // Waiting for the user's OK needs a window to press it in.
  if (!quiet && get_frmPtr() && host().has_frame()) {
    long long beep = clock_ms() + 3000;
    int played = 0;
    while (prg_isProgress()) {
      // Sleeps until something happens (the OK above all), waking for the sound's time.
      wait_msgs(WAIT_SLICE_MS);
      if (!played && clock_ms() > beep) {
        Msg.play("confirm");
        played = 1;
      }
    }
  }
  if (quiet && prg_isProgress()) {
    if (get_playback()) wait_sec(0.5L);
    prg_delete();
  }
  return !Msg.get_nErr();
}

int scan_errors() {
  run_scanSolve(0);
  return Msg.get_nErr() != 0;
}

// ------------------------------------------------------------------------------ close

int can_close() {
  if (get_proDlg()) prg_delete();
  if (!ask_saves()) return 0;
  end_close();
  return 1;
}

int ask_saves(NonameRenamer rename) {
  nSaveFailed = 0;
  const int batch = is_batchRun();
  for (int i = 0; i < N_SLOTS; ++i) {
    Model* m = get_modelSlot(i);
    if (!m || !m->get_inpModified()) continue;
    int ans = boxAns::YES;
    if (!batch) {
      std::snprintf(msgBuf, MSGBUF_LEN, "File {%s} modified, save changes?", m->get_inpNme());
      ans = Msg.confirm(nullptr, "Save file?");
    }
    if (ans == boxAns::YES && rename && m->get_inpDoc()->is_untitled()) {
      std::string to = rename(m->get_inpDoc());
      if (to.empty()) {
        ans = boxAns::CANCEL;
      } else {
        m->set_inpNme(to.c_str());
      }
    }
    if (ans == boxAns::CANCEL) {
      set_curModel(m);
      return 0;
    }
    // The input of a batch run is the user's: the marking may have split its comments in
    // memory, but nobody asked for the file to be rewritten.
    if (batch || ans != boxAns::YES) {
      m->clr_inpModified();
    } else if (!m->export_to(m->get_inpNme(), nullptr)) {
      ++nSaveFailed;
      std::fprintf(stderr, "ulk: cannot write {%s}\n", m->get_inpNme());
      Msg.set_fileNme(nullptr);
      Msg.errf("cannot write {%s}", m->get_inpNme());
    }
  }
  for (int i = 0; i < N_SLOTS; ++i) {
    txtDoc* d = get_docSlot(i);
    if (!d || !d->is_modified()) continue;
    if (batch && is_modelType(d->get_fileType())) {
      d->set_modified(0);
      continue;
    }
    int ans = boxAns::YES;
    if (!batch && !std::strstr(d->get_fileName(), "ulk.ini")) {
      std::snprintf(msgBuf, MSGBUF_LEN, "File {%s} modified, save changes?", d->get_fileName());
      ans = Msg.confirm(nullptr, "Save file?");
    }
    if (ans == boxAns::YES && rename && d->is_untitled()) {
      std::string to = rename(d);
      if (to.empty())
        ans = boxAns::CANCEL;
      else
        d->set_fileName(to.c_str());
    }
    if (ans == boxAns::CANCEL) {
      set_curDoc(d);
      return 0;
    }
    if (ans == boxAns::YES)
      save_doc(d);
    else
      d->set_modified(0);
  }
  // Output documents are saved without asking: without a window to keep them open (always so
  // in a batch run) the reports of the run would be lost.
  for (int i = 0; i < N_SLOTS; ++i) {
    Model* m = get_modelSlot(i);
    txtDoc* out = m ? m->get_outDoc() : nullptr;
    if (out && out->is_modified()) save_doc(out);
  }
  return 1;
}

void end_close() {
  set_curModel(nullptr);
  prg_delete();
  set_exitFlag(EXIT_ENDING);
}

int get_nSaveFailed() { return nSaveFailed; }

// ------------------------------------------------------------------------------ batch run

const char* str_batchUsage() {
  // The types a model is read from: Stardyne is written, not read.
  return "usage: BATCHRUN=1 ulk <model file>  (*.i, *.sac, *.str, *.std, *.sol, *.dat, *.bdf)";
}

int save_msgLog() {
  txtDoc* log = Msg.get_logDoc();
  if (!log || !log->is_modified()) return 1;
  if (log->save(nullptr)) return 1;
  // Not again at exit: the failure is reported once.
  log->set_modified(0);
  std::fprintf(stderr, "ulk: cannot write {%s}\n", log->get_fileName());
  return 0;
}

namespace {

Model* batchModel = nullptr;  // the model of this batch run, once opened
int modelLineDone = 0;

// What the model read holds: a script compares it with what its deck says.
void fmt_counts(Model* m, char* out, size_t size) {
  int nLoa = 0;
  for (int i = 1; i <= m->get_loaLst()->get_n(); ++i) {
    const loadingStruct* l = m->get_loaLst()->get_rec(i);
    nLoa += l->_joiLoaLst.get_n() + l->_memLoaLst.get_n();
  }
  std::snprintf(out, size, "%d joints, %d members, %d loadings, %d loads", m->get_joiLst()->get_n(),
                m->get_memLst()->get_n(), m->get_loaLst()->get_n(), nLoa);
}

void prt_modelLine() {
  if (modelLineDone || !batchModel) return;
  modelLineDone = 1;
  char counts[160];
  fmt_counts(batchModel, counts, sizeof counts);
  std::printf("ulk: model %s\n", counts);
  std::fflush(stdout);
}

int is_regularFile(const char* name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec);
}

// A model file named on the command line that cannot be read stops the run before its scan.
int stop_unread(const char* name) {
  std::snprintf(stopCause, MSGBUF_LEN, "scan stopped: {%s} could not be opened", name);
  Msg.err(stopCause);
  std::fprintf(stderr, "ulk: %s\n", stopCause);
  return BATCH_STOPPED;
}

}  // namespace

void end_batchAbort() {
  // An abort ends the program before run_batch prints: what was read so far is still said.
  prt_modelLine();
}

int run_batch(const char* name) {
  batchModel = nullptr;
  modelLineDone = 0;
  if (!name || !*name || !is_modelFile(name)) {
    if (name && *name) std::fprintf(stderr, "ulk: {%s} is no model input file\n", name);
    std::fprintf(stderr, "%s\n", str_batchUsage());
    std::fprintf(stderr, "ulk: no model read\n");
    return BATCH_USAGE;
  }
  note_stop(nullptr);
  int status = BATCH_OK;
  Model* m = nullptr;
  if (!file_exists(name)) {
    status = stop_unread(name);
  } else if (!is_regularFile(name)) {
    // A folder or a device: nothing a model can be read from.
    std::snprintf(stopCause, MSGBUF_LEN, "Cannot read file {%s}", name);
    Msg.err(stopCause);
    std::fprintf(stderr, "ulk: %s\n", stopCause);
    status = BATCH_STOPPED;
  } else if (!(m = open_model(name))) {
    std::fprintf(stderr, "ulk: cannot open a model for {%s}\n", name);
    status = BATCH_STOPPED;
  } else if ((batchModel = m), get_exitFlags() & EXIT_OPEN) {
    status = stop_unread(name);
  } else {
    run_scanSolve(1);
    if (stopCause[0]) {
      std::fprintf(stderr, "ulk: %s\n", stopCause);
      status = BATCH_STOPPED;
    }
  }
  const int nErr = Msg.get_nErr(), nWar = Msg.get_nWar();
  // A script must tell a run it can trust from one that only ran to its end.
  const int unsolved = m && m->get_loaLst()->get_n() && !m->get_solved();
  // A refused card dropped part of the file: the model solved is not the one it describes.
  const int refused = get_exitFlags() & EXIT_CARD;
  if (status == BATCH_OK && (nErr || unsolved || refused)) status = BATCH_ERRORS;
  // What the model read holds: a script compares it with what its deck says.
  char counts[160] = "";
  if (m) fmt_counts(m, counts, sizeof counts);
  // The model goes with the close below; its line is printed from the counts.
  batchModel = nullptr;

  // The output document of this run is written even without reports, so that no report of an
  // earlier run stands beside the input as if it were this run's.
  txtDoc* out = m ? m->get_outDoc() : nullptr;
  if (out) out->set_modified(1);
  can_close();
  if (get_nSaveFailed()) status = BATCH_STOPPED;
  const std::string report = out && !out->is_modified() ? abs_path(out->get_fileName()) : "";
  del_slots();
  close_recFile();
  if (!save_msgLog()) status = BATCH_STOPPED;

  std::printf("ulk: %s: %d errors, %d warnings\n", name, nErr, nWar);
  if (counts[0])
    std::printf("ulk: model %s\n", counts);
  else
    std::fprintf(stderr, "ulk: no model read\n");
  if (!report.empty()) std::printf("ulk: report %s\n", report.c_str());
  if (txtDoc* log = Msg.get_logDoc())
    std::printf("ulk: log %s\n", abs_path(log->get_fileName()).c_str());
  std::fflush(stdout);
  return status;
}
