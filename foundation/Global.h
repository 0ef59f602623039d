// Program-wide state and constants: the text buffers, program directory, command line,
// exit flags, current objects, file types, progress and message pumping.
#pragma once

#include <cstdint>

class txtDoc;
class Model;
class pltWin;
class ulkFrm;
class proDlg;

// Text sizes, each counting the terminating zero.
constexpr int NAME_LEN = 16;
constexpr int LINE_LEN = 192;
constexpr int PATH_LEN = 260;
constexpr int MSGBUF_LEN = 384;
constexpr int LINBUF_LEN = 192;

// Constants, SI.
constexpr long double PI = 3.14159265358979323846264338327950288L;
constexpr long double DEG2RAD = PI / 180.0L;
constexpr long double RAD2DEG = 180.0L / PI;
constexpr long double ZERO_TOL = 1e-100L;
constexpr long double BIG_VAL = 1.0L / ZERO_TOL;
// The farthest a joint may lie from the origin (m): no structure reaches it, and beyond it the
// rounding of the end coordinates eats a member's length.
constexpr long double COORD_MAX = 1e8L;
// The largest section dimension (m): no member of a structure is wider, and a tube of a larger
// diameter keeps no area of a wall the arithmetic can tell from its bore.
constexpr long double SEC_DIM_MAX = 1000.0L;
constexpr long double SMALL_TOL = 1e-6L;
constexpr long double UNDEF_REAL = -999999.0L;
constexpr int32_t UNDEF_INT = INT32_MIN;  // 0x80000000
constexpr long double INCH = 0.0254L;
constexpr long double INCH_INV = 1.0L / INCH;
constexpr long double FOOT = 0.3048L;
constexpr long double FOOT_INV = 1.0L / FOOT;
constexpr long double POUND = 4.4482224L;  // newtons per pound force
constexpr long double LBMASS = 0.45359237L;
constexpr long double LBMASS_INV = 1.0L / LBMASS;
constexpr long double KSI = 1000.0L * POUND / (INCH * INCH);  // pascals per ksi
constexpr long double KSI_INV = 1.0L / KSI;
constexpr long double GRAVITY = 9.807L;
constexpr char TAB_CHAR = 9;
constexpr char FF_CHAR = 12;

// Exit flags. The scan stops while the word is 2 or more, so a failed open (4) stops a running
// scan as well as exhausted memory (2) or the program's end (8).
constexpr int EXIT_CARD = 1;
constexpr int EXIT_MEMORY = 2;
constexpr int EXIT_OPEN = 4;
constexpr int EXIT_ENDING = 8;
constexpr int EXIT_ZERODIV = 16;

// File type codes.
enum FileType : int {
  FT_NONE = 0,
  FT_BYNAME = 2,
  FT_DXF = 3,
  FT_BIN = 4,
  FT_HELP = 6,
  FT_INI = 7,
  FT_HEX = 9,
  FT_MSG = 10,
  FT_OUT = 11,
  FT_BAT = 12,
  FT_FEMAP = 14,
  FT_ROSAP = 15,
  FT_SACS = 16,
  FT_ULK = 17,
  FT_STAAD = 18,
  FT_STARDYNE = 19,
  FT_STRUCAD = 20,
  FT_TXT = 22,
  FT_UNKNOWN = 23,
};

// The one Global object: the palette the plot view colours section solids with.
class Global {
 public:
  Global();
  uint32_t _palette[7];
};
extern Global global;

// The two shared text buffers (384 and 192 characters).
extern char* msgBuf;
extern char* linBuf;

// Operation counter shown by System Information.
extern long double nFlops;

// Bounded formatting into the shared buffers: a text that does not fit is cut with the
// big-string warning. Returns the length written.
int fmt_msgBuf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int fmt_linBuf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Start-up and command line. main calls scan_cmdLine first; from then on an exit under way
// is known (is_exiting), so that nothing ends the program again from a static's destructor.
void scan_cmdLine(int argc, const char* const* argv);
int is_exiting();
void set_cmdLineFile(const char* txt);
const char* get_cmdLineFile();
const char* get_prgDir();
void set_startMode(int mode);
int get_startMode();
int is_batchRun();
// The value of environment variable name, or null when it is not set.
const char* get_envVar(const char* name);
void set_batchRun(int on);  // tests and the frame; start-up reads "BATCHRUN"
// Threads the solver may start: the cores of the process's affinity mask, capped by
// OMP_NUM_THREADS where it is set to a count (its first, where it lists one per level).
int get_nCores();
// The cap alone: the first count of an OMP_NUM_THREADS value, or 0 when txt names none.
int omp_numThreads(const char* txt);
int read_runId();
void write_runId();
// Writes the run id as the counter unless the stored one is already there or beyond.
void keep_runId();
int get_runId();
void set_runId(int id);

// Exit flags: set ORs bits in and lets messages through; only the model reset clears.
void set_exitFlag(int bits);
int get_exitFlags();
void clr_exitFlags();

// Progress and message pumping.
int prg_create();
int prg_isProgress();
int prg_setText(const char* txt);
void prg_update(int n);
void prg_delete();
proDlg* get_proDlg();
int prg_tick(int force);
void pump_msgs();
// Lets window messages through, sleeping until one comes or ms have passed; a wait for the
// user that does not spin.
void wait_msgs(long long ms);
// The label (cut to 31 characters) and value in the status bar's text gadget, then the waiting
// messages; nothing without a frame.
void sho_lngVal(const char* label, long val);
// The text in the status bar's message field (a host without a frame drops it). The layers
// above the foundation show their status through it and sho_lngVal, never through the host.
void sho_staMsg(const char* txt);
// 1 when a frame window is up, so a dialog or the status bar can be shown.
int has_frame();
// Advice to the host that a large block just allocated will be filled whole (huge pages).
void advise_bigBlock(void* p, long long bytes);
// A text in the status bar's text gadget; nothing without a frame.
void sho_staGad(const char* txt);
// "%d, %d" of both values truncated to integers in the text gadget: the plot's mouse position
// and its view angles.
void sho_xy(long double x, long double y);
void wait_sec(long double sec);
long long clock_ms();

// File types.
int get_fileType(const char* name);
int is_modelType(int type);
int is_modelFile(const char* name);
char* str_fileType(int type, char* dest);
int file_exists(const char* name);

// Current objects and settings.
void set_curDoc(txtDoc* doc);
txtDoc* get_curDoc();
void set_curModel(Model* model);
Model* get_curModel();
void set_curPltWin(pltWin* win);
pltWin* get_curPltWin();
void set_frmPtr(ulkFrm* frm);
ulkFrm* get_frmPtr();
void set_vertUp(char c);
char get_vertUp();
void set_arrSiz(int n);
int get_arrSiz();
void set_inpDir(const char* dir);
const char* get_inpDir();
void set_outDir(const char* dir);
const char* get_outDir();
// The filter index of the Open and the Save As dialog, from 1 (their first filter).
void set_inpTypIdx(int idx);
int get_inpTypIdx();
void set_outTypIdx(int idx);
int get_outTypIdx();
void set_record(int on);
int get_record();
void set_playback(int on);
int get_playback();
void set_echo(int on);
int get_echo();
void set_keyTrace(int on);
int get_keyTrace();
void set_linBuf(const char* txt);

// The command prompt's mode fields, kept here so that a run without a window has them:
// the mode (cmdMode::Mode, foundation/desk/cmdMode.h); the repeat count of an offset copy; the
// offset or move vector in SI.
int get_cmdMode();
void set_cmdMode(int mode);
int get_cmdRep();
void set_cmdRep(int n);
long double* get_cmdOfsVec();

void lis_constants();

// The user-action record file (Global_recFile.cpp), "%s%d.dbg" of the program directory and
// the run id. open_recFile makes it, while recording is on and none is made yet, with the
// header of str_recHeader under the first id from the counter on whose ".dbg" it can create
// and whose ".rec" is not there; close_recFile keeps it as ".rec" when recording is on, else
// removes it. The counter is never set back.
char* str_recHeader(char* out, int size);  // an unset variable prints as an empty text
void open_recFile();
void close_recFile();
// Empty unless the file was created (and until close_recFile).
const char* get_recFileName();
// Appends one line and its line end; 0 when there is no file. The first failed append is
// reported and ends the recording of this run.
int rec_append(const char* line);

// What the foundation needs of a Model; the model layer fills these in at start-up, since
// the foundation cannot include it. Unset hooks read as "no input file" and "no document".
struct ModelHooks {
  const char* (*inpNme)(const Model* m) = nullptr;  // the model's input file name
  txtDoc* (*inpDoc)(const Model* m) = nullptr;      // the model's input document
};
extern ModelHooks modelHooks;
