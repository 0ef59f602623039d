// Program-wide state of one run: the shared text buffers, command line, run id, exit flags,
// current objects, file types, progress and the time slice. Msg is defined here too, right
// after the Global object, so that the buffers exist before the log is built.
#include "foundation/Global.h"

#include <strings.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/Message.h"
#include "foundation/fileReg.h"
#include "foundation/fmtC.h"
#include "foundation/lineStyle.h"
#include "foundation/desk/proDlg.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "platform/Host.h"

namespace {
// Constant-initialised, so the buffers are usable before any constructor has run.
char msgArr[MSGBUF_LEN];
char linArr[LINBUF_LEN];

char prgDir[PATH_LEN];
char cmdLineFile[PATH_LEN];
int startMode = 0;
int batchRun = 0;
int recordOn = 1;
int playbackOn = 0;
int echoOn = 0;
int keyTraceOn = 0;
int runId = 0;
int exitFlags = 0;
int exiting = 0;

ulkFrm* frmPtr = nullptr;
proDlg* proDlgPtr = nullptr;
txtDoc* curDoc = nullptr;
Model* curModel = nullptr;
pltWin* curPltWin = nullptr;

char vertUp = 'Z';
int arrSiz = 10;
char inpDir[PATH_LEN] = "\\";
char outDir[PATH_LEN] = "\\";
int inpTypIdx = 1;
int outTypIdx = 1;

int cmdMode = 0;
int cmdRep = 0;
long double cmdOfsVec[3] = {0.0L, 0.0L, 0.0L};

bool tickStarted = false;
const Host* tickHost = nullptr;
long long nextTick = 0;

const int TICK_MS = 1000;

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Formats into buf of size len; a text that does not fit is cut with the big-string warning.
int vfmt(char* buf, int len, const char* label, const char* fmt, va_list ap) {
  char tmp[MSGBUF_LEN > LINBUF_LEN ? MSGBUF_LEN : LINBUF_LEN];
  int n = vsnprintfC(tmp, sizeof tmp, fmt, ap);
  if (n < 0) {
    tmp[0] = 0;
    n = 0;
  }
  // The warning is formatted into msgBuf itself, so it goes before the text is put there.
  if (n > len - 1) chk_bigStr(label, unsigned(n), unsigned(len - 1));
  int k = n > len - 1 ? len - 1 : n;
  memcpy(buf, tmp, size_t(k));
  buf[k] = 0;
  return k;
}
}  // namespace

char* msgBuf = msgArr;
char* linBuf = linArr;
long double nFlops = 0.0L;
ModelHooks modelHooks;

Global::Global()
    : _palette{0x808080u, 0xFFFF00u, 0xC0C0C0u, 0x00FF00u, 0xFF00FFu, 0x0000FFu, 0x00FFFFu} {
  msgBuf[0] = 0;
  batchRun = std::getenv("BATCHRUN") != nullptr;
}

// Definition order within this file is construction order: the buffers, then the log.
Global global;
Message Msg;

int fmt_msgBuf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = vfmt(msgBuf, MSGBUF_LEN, "msgBuf", fmt, ap);
  va_end(ap);
  return n;
}

int fmt_linBuf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = vfmt(linBuf, LINBUF_LEN, "linBuf", fmt, ap);
  va_end(ap);
  return n;
}

// ---------------------------------------------------------------- start-up and command line

namespace {
// Joins argv[from..] with single blanks into cmdLineFile; leading blanks of the first go.
void join_args(int argc, const char* const* argv, int from, const char* first) {
  cmdLineFile[0] = 0;
  if (from >= argc) return;
  const char* s = first ? first : argv[from];
  while (*s == ' ') ++s;
  mystrcpy(cmdLineFile, s, PATH_LEN);
  for (int i = from + 1; i < argc; ++i) {
    mystrcat(cmdLineFile, " ", PATH_LEN);
    mystrcat(cmdLineFile, argv[i] ? argv[i] : "", PATH_LEN);
  }
}

const char* find_exe(const char* s) {
  const char* p = strstr(s, ".exe");
  return p ? p : strstr(s, ".EXE");
}
}  // namespace

namespace {
void note_exiting() { exiting = 1; }
}  // namespace

int is_exiting() { return exiting; }

void scan_cmdLine(int argc, const char* const* argv) {
  // Handlers run in reverse order of registration: this one runs before the destructors of
  // every static made so far.
  std::atexit(note_exiting);
  prgDir[0] = 0;
  cmdLineFile[0] = 0;
  startMode = 1;
  if (argc < 1 || !argv) return;

  // A program started as "...ulk*.exe": the arguments are joined until the ".exe" shows.
  // Quietly: without an ".exe" the join only served the search.
  char all[PATH_LEN] = "";
  const char* exe = nullptr;
  int k = 0;
  while (k < argc && !exe) {
    mystrcat(all, argv[k] ? argv[k] : "", PATH_LEN, 0);
    ++k;
    exe = find_exe(all);
  }
  if (exe) {
    int p = int(exe - all);
    while (p > 0 && !strstr(all + p, "ulk") && !strstr(all + p, "ULK")) --p;
    char prgNme[NAME_LEN];
    mystrncpy(prgNme, all + p, strLen(all + p) < NAME_LEN - 1 ? strLen(all + p) : NAME_LEN - 1,
              NAME_LEN);
    all[p] = 0;
    mystrcpy(prgDir, all, PATH_LEN);
    if (k < argc) {
      const char* a = argv[k] ? argv[k] : "";
      const char* hit = prgNme[0] ? strstr(a, prgNme) : nullptr;
      join_args(argc, argv, k, hit ? hit + strlen(prgNme) : a);
    }
  } else {
    // Here: the directory of argv[0] with its "/", and the rest as one file name.
    const char* a0 = argv[0] ? argv[0] : "";
    const char* slash = strrchr(a0, '/');
    if (slash) {
      int n = int(slash - a0) + 1;
      if (n > PATH_LEN - 1) {
        chk_bigStr("scan_cmdLine", unsigned(n), unsigned(PATH_LEN - 1));
        n = PATH_LEN - 1;
      }
      mystrncpy(prgDir, a0, n, PATH_LEN);
    }
    join_args(argc, argv, 1, nullptr);
  }
  startMode = cmdLineFile[0] ? 2 : 1;
}

void set_cmdLineFile(const char* txt) { mystrcpy(cmdLineFile, txt ? txt : "", PATH_LEN); }
const char* get_cmdLineFile() { return cmdLineFile; }
const char* get_prgDir() { return prgDir; }
void set_startMode(int mode) { startMode = mode; }
int get_startMode() { return startMode; }
int is_batchRun() { return batchRun; }
void set_batchRun(int on) { batchRun = on ? 1 : 0; }

namespace {
void runId_name(char* name) {
  mystrcpy(name, prgDir, PATH_LEN);
  mystrcat(name, "RunId.txt", PATH_LEN);
}
}  // namespace

int read_runId() {
  if (runId != 0) return runId;
  char name[PATH_LEN];
  runId_name(name);
  FILE* f = fOpen(name, 3, 0);
  if (!f) return runId = 1;
  int v = 0;
  int got = fscanf(f, "%d", &v);
  f = fClose(f);
  if (got == 1 && v >= 1) {
    runId = v + 1;
    write_runId();
  } else {
    runId = 1;
  }
  return runId;
}

void write_runId() {
  char name[PATH_LEN], tmp[PATH_LEN + 16];
  runId_name(name);
  // Not through the registry: the counter is written even when every slot is taken. Written
  // aside and renamed over it, so that a run starting meanwhile never reads a cut counter.
  FILE* f = nullptr;
  for (int k = 0; k < 1000 && !f; ++k) {
    std::snprintf(tmp, sizeof tmp, "%s.%d", name, k);
    f = std::fopen(tmp, "wx");
    if (!f && errno != EEXIST) break;
  }
  if (!f) {
    host().box(name, "Failed to write", boxStyle::OK, false);
    return;
  }
  bool ok = fprintf(f, "%d", runId) > 0 && fflush(f) == 0;
  if (fclose(f) != 0) ok = false;
  if (ok && std::rename(tmp, name) == 0) return;
  std::remove(tmp);
  host().box(name, "Failed to write", boxStyle::OK, false);
}

void keep_runId() {
  char name[PATH_LEN];
  runId_name(name);
  FILE* f = fOpen(name, 3, 0);
  int stored = 0;
  if (f) {
    if (fscanf(f, "%d", &stored) != 1) stored = 0;
    fClose(f);
  }
  // Another run may have counted further meanwhile: the counter only goes up.
  if (stored < runId) write_runId();
}

int get_runId() { return runId; }
void set_runId(int id) { runId = id; }

// ---------------------------------------------------------------- exit flags, progress, time

void set_exitFlag(int bits) {
  exitFlags |= bits;
  pump_msgs();
}
int get_exitFlags() { return exitFlags; }
void clr_exitFlags() { exitFlags = 0; }

int prg_create() {
  if (curModel && !proDlgPtr) proDlgPtr = host().new_proDlg();
  return proDlgPtr != nullptr;
}

int prg_isProgress() { return proDlgPtr && !proDlgPtr->cancelled(); }

int prg_setText(const char* txt) { return prg_isProgress() ? proDlgPtr->set_status(txt) : 0; }

// The dialog takes no number: the value only asks for a refresh of its counters.
void prg_update(int) {
  if (prg_isProgress()) proDlgPtr->update(nullptr);
}

void prg_delete() {
  if (!proDlgPtr) return;
  proDlg* p = proDlgPtr;
  proDlgPtr = nullptr;
  host().del_proDlg(p);
}

proDlg* get_proDlg() { return proDlgPtr; }

int prg_tick(int force) {
  if (exitFlags & EXIT_ENDING) return 0;
  long long now = host().clock_ms();
  // The clock is the host's: another host starts the slice afresh.
  if (!tickStarted || tickHost != &host()) {
    tickStarted = true;
    tickHost = &host();
    nextTick = now + TICK_MS;
  }
  if (!host().has_frame()) return 0;
  if (!force && now <= nextTick) return 0;
  nextTick = now + TICK_MS;
  if (proDlgPtr)
    proDlgPtr->update(nullptr);
  else
    pump_msgs();
  return 1;
}

void pump_msgs() {
  if (host().has_frame()) host().pump_msgs();
}

void wait_msgs(long long ms) {
  if (host().has_frame()) host().wait_msgs(ms);
}

void sho_staMsg(const char* txt) { host().set_staMsg(txt ? txt : ""); }

int has_frame() { return host().has_frame() ? 1 : 0; }

void advise_bigBlock(void* p, long long bytes) { host().advise_bigBlock(p, bytes); }

void sho_lngVal(const char* label, long val) {
  if (!host().has_frame()) return;
  char txt[64];
  if (label)
    snprintf(txt, sizeof txt, "%.31s: %ld", label, val);
  else
    snprintf(txt, sizeof txt, "%ld", val);
  host().set_staGad(txt);
  pump_msgs();
}

void sho_staGad(const char* txt) {
  if (txt && host().has_frame()) host().set_staGad(txt);
}

void sho_xy(long double x, long double y) {
  // Far off values would overflow an int: they are shown as its limits.
  auto trunc_int = [](long double v) {
    if (!(v > INT_MIN)) return INT_MIN;
    if (!(v < INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
  };
  char txt[32];
  snprintf(txt, sizeof txt, "%d, %d", trunc_int(x), trunc_int(y));
  sho_staGad(txt);
}

// Sleeps rather than spinning on the clock; nothing is pumped meanwhile.
void wait_sec(long double sec) {
  if (!(sec > 0.0L)) return;
  host().sleep_ms((long long)llroundl(sec * 1000.0L));
}

long long clock_ms() { return host().clock_ms(); }

// ---------------------------------------------------------------- file types

namespace {
struct ExtType {
  const char* ext;
  int type;
};
// Searched in this order; the first match wins.
const ExtType extTable[] = {
    {".BAT", FT_BAT},   {".STR", FT_STRUCAD},  {".SAC", FT_SACS},  {".", FT_SACS},
    {".I", FT_ULK},     {".O", FT_OUT},        {".OT", FT_OUT},    {".OUT", FT_OUT},
    {".STD", FT_STAAD}, {".STK", FT_STARDYNE}, {".SOL", FT_ROSAP}, {".DAT", FT_FEMAP}, {".BDF", FT_FEMAP},
    {".DXF", FT_DXF},   {".CPP", FT_TXT},      {".H", FT_TXT},     {".HTM", FT_TXT},
    {".HTML", FT_TXT},  {".INI", FT_TXT},      {".LOG", FT_TXT},   {".TXT", FT_TXT},
    {".HEX", FT_HEX},   {".BIN", FT_BIN},      {".DLL", FT_BIN},   {".EXE", FT_BIN},
    {".IDE", FT_BIN},
};
}  // namespace

int get_fileType(const char* name) {
  if (!name || !*name) return FT_UNKNOWN;
  char copy[PATH_LEN];
  if (is_blank(name[0]) || is_blank(name[strlen(name) - 1])) {
    const char* s = name;
    while (is_blank(*s)) ++s;
    int n = strLen(s);
    while (n > 0 && is_blank(s[n - 1])) --n;
    if (n > PATH_LEN - 1) n = PATH_LEN - 1;
    memcpy(copy, s, size_t(n));
    copy[n] = 0;
    fmt_msgBuf("lead/trail space(s) removed from file name {%s}", name);
    Msg.warn();
    name = copy;
  }
  if (!strcmp(name, "msg.log")) return FT_MSG;
  if (!strcmp(name, "help_gen.txt") || !strcmp(name, "help_idx.txt")) return FT_HELP;

  // A dot that starts the file name (".i", "dir/.i") makes a hidden name, not an extension.
  const char* fname = name;
  for (const char* p = name; *p; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') fname = p + 1;
  const char* ext = find_ext(name);
  if (ext && ext > fname) {
    for (const ExtType& e : extTable)
      if (!strcasecmp(ext, e.ext)) return e.type;
  }
  fmt_msgBuf("Unknown file type {%s}", name);
  Msg.warn();
  return FT_UNKNOWN;
}

int is_modelType(int type) { return type >= FT_FEMAP && type <= FT_STRUCAD; }
int is_modelFile(const char* name) { return is_modelType(get_fileType(name)); }

char* str_fileType(int type, char* dest) {
  const char* s;
  switch (type) {
    case FT_DXF:
      s = "DXF";
      break;
    case FT_BIN:
      s = "binary";
      break;
    case FT_HELP:
      s = "help";
      break;
    case FT_MSG:
      s = "msg";
      break;
    case FT_OUT:
      s = "output";
      break;
    case FT_FEMAP:
      s = "FEMAP";
      break;
    case FT_ROSAP:
      s = "Rosap";
      break;
    case FT_SACS:
      s = "SACS";
      break;
    case FT_ULK:
      s = "ULK";
      break;
    case FT_STAAD:
      s = "STAAD";
      break;
    case FT_STARDYNE:
      s = "Stardyne";
      break;
    case FT_STRUCAD:
      s = "Strucad3D";
      break;
    case FT_TXT:
      s = "text";
      break;
    case FT_UNKNOWN:
      s = "Unknown";
      break;
    default:
      s = "noname";
      break;
  }
  if (dest) snprintf(dest, NAME_LEN, "%s", s);
  return dest;
}

int file_exists(const char* name) {
  if (!name || !*name) return 0;
  std::error_code ec;
  std::filesystem::file_status st = std::filesystem::status(name, ec);
  if (!ec) return std::filesystem::exists(st) ? 1 : 0;
  int e = ec.value();
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return 0;
  if (ec == std::errc::permission_denied) {
    fmt_msgBuf("File {%s} exists, but access permission denied", name);
    Msg.warn();
    return 1;
  }
  fmt_msgBuf("File {%s} access= [%d] unknown problem", name, e);
  Msg.errBox();
  return 0;
}

// ---------------------------------------------------------------- current objects, settings

void set_curDoc(txtDoc* doc) {
  curDoc = doc;
  if (!doc) {
    curModel = nullptr;
    return;
  }
  if (Model* m = doc->get_model()) set_curModel(m);
}
txtDoc* get_curDoc() { return curDoc; }

void set_curModel(Model* model) {
  curModel = model;
  const char* nme = model && modelHooks.inpNme ? modelHooks.inpNme(model) : nullptr;
  Msg.set_fileNme(nme ? nme : "noname");
}
Model* get_curModel() { return curModel; }

void set_curPltWin(pltWin* win) { curPltWin = win; }
pltWin* get_curPltWin() { return curPltWin; }
void set_frmPtr(ulkFrm* frm) { frmPtr = frm; }
ulkFrm* get_frmPtr() { return frmPtr; }
void set_vertUp(char c) { vertUp = c; }
char get_vertUp() { return vertUp; }
void set_arrSiz(int n) { arrSiz = n; }
int get_arrSiz() { return arrSiz; }
void set_inpDir(const char* dir) {
  if (dir) mystrcpy(inpDir, dir, PATH_LEN);
}
const char* get_inpDir() { return inpDir; }
void set_outDir(const char* dir) {
  if (dir) mystrcpy(outDir, dir, PATH_LEN);
}
const char* get_outDir() { return outDir; }
void set_inpTypIdx(int idx) { inpTypIdx = idx; }
int get_inpTypIdx() { return inpTypIdx; }
void set_outTypIdx(int idx) { outTypIdx = idx; }
int get_outTypIdx() { return outTypIdx; }
void set_record(int on) { recordOn = on; }
int get_record() { return recordOn; }
void set_playback(int on) { playbackOn = on; }
int get_playback() { return playbackOn; }
void set_echo(int on) { echoOn = on; }
int get_echo() { return echoOn; }
void set_keyTrace(int on) { keyTraceOn = on; }
int get_keyTrace() { return keyTraceOn; }

void set_linBuf(const char* txt) {
  if (!txt || !*txt) {
    linBuf[0] = 0;
    return;
  }
  mystrcpy(linBuf, txt, LINBUF_LEN);
}

int get_cmdMode() { return cmdMode; }
void set_cmdMode(int mode) { cmdMode = mode; }
int get_cmdRep() { return cmdRep; }
void set_cmdRep(int n) { cmdRep = n; }
long double* get_cmdOfsVec() { return cmdOfsVec; }

void lis_constants() {
  Msg.app_line("List Constants", STY_TITLE);
  // Printed in single precision, as every "%f" of a message.
  fmt_linBuf("   inch   : %7.5f [m]", double(float(INCH)));
  Msg.app_line(linBuf, STY_PLAIN);
  fmt_linBuf("   foot   : %7.5f [m]", double(float(FOOT)));
  Msg.app_line(linBuf, STY_PLAIN);
  fmt_linBuf("   pound  : %7.5f [N]", double(float(POUND)));
  Msg.app_line(linBuf, STY_PLAIN);
  fmt_linBuf("   ksi    : %7.5f [MPa]", double(float(KSI * 1e-6L)));
  Msg.app_line(linBuf, STY_PLAIN);
  fmt_linBuf("   gravity: %7.5f [m/s2]", double(float(GRAVITY)));
  Msg.app_line(linBuf, STY_PLAIN);
}

const char* get_envVar(const char* name) { return name ? std::getenv(name) : nullptr; }

// OMP_NUM_THREADS may list a count per nesting level ("4,2"): the outer one caps ours.
int omp_numThreads(const char* txt) {
  if (!txt) return 0;
  while (*txt == ' ' || *txt == '\t') ++txt;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(txt, &end, 10);
  if (end == txt || errno == ERANGE || v < 1) return 0;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0' && *end != ',') return 0;
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// The convention the field's threaded solvers follow: the process's cores, unless the user
// asked for fewer with OMP_NUM_THREADS.
int get_nCores() {
  const int cores = host().allowed_cores();
  const int cap = omp_numThreads(get_envVar("OMP_NUM_THREADS"));
  return cap > 0 && cap < cores ? cap : cores;
}
