// The FEMAP/NASTRAN bulk-data reader's frame: the bulk-data section, what each of its lines is,
// the processing order of the records that are read, the report of every record that is not,
// the length unit guessed from the plate thicknesses, and the dispatch of one record per step.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "formats/cardFields.h"
#include "formats/cardFile.h"
#include "formats/inpLine.h"
#include "formats/nastranBulk.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

// 1 when line, upper-cased and after leading blanks, begins with the word w.
int starts_word(const char* line, const char* w) {
  if (!line) return 0;
  while (*line == ' ' || *line == '\t') ++line;
  for (; *w; ++w, ++line)
    if (std::toupper(static_cast<unsigned char>(*line)) != *w) return 0;
  return 1;
}

int is_beginBulk(const char* line) {
  if (!starts_word(line, "BEGIN")) return 0;
  while (*line == ' ' || *line == '\t') ++line;
  line += 5;
  if (*line != ' ' && *line != '\t') return 0;
  return starts_word(line, "BULK");
}

}  // namespace

bulkLine get_bulkLine(const char* line) {
  bulkLine r;
  if (!line) return r;
  const char* p = line;
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p || *p == '$') return r;
  // A record begins in column 1; anything else in column 1 marks a continuation.
  if (p != line || *p == '+' || *p == '*' || *p == ',') {
    r.kind = BULK_CONT;
    return r;
  }
  r.kind = BULK_REC;
  int n = 0;
  for (; *p && *p != ' ' && *p != ',' && *p != '\t' && n < BULK_NAMELEN; ++p)
    r.name[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  r.name[n] = 0;
  if (n > 0 && r.name[n - 1] == '*') {
    r.name[n - 1] = 0;
    r.form = BULK_LARGE;
  } else if (std::strchr(line, ',') || std::strchr(line, '\t')) {
    r.form = BULK_FREE;  // fields by separators, never by columns
  }
  return r;
}

int get_bulkReadKind(const char* name) {
  for (int k = 0; k < N_BULKREAD; ++k)
    if (!std::strcmp(name, BULK_READ[k])) return k;
  return -1;
}

void get_bulkBounds(txtDoc* doc, int* first, int* end, int* begin, int* endData) {
  *first = 0, *begin = -1, *endData = -1;
  const int n = doc ? doc->get_nLin() : 0;
  *end = n;
  for (int i = 0; i < n; ++i)
    if (is_beginBulk(inp_line(doc, i))) {
      *begin = i;
      *first = i + 1;
      break;
    }
  for (int i = *first; i < n; ++i)
    if (starts_word(inp_line(doc, i), "ENDDATA")) {
      *endData = *end = i;
      break;
    }
}

// ------------------------------------------------------------------------------ order

int Model::order_FEMAP() {
  txtDoc* d = _inpDocPtr;
  if (!d) return 0;
  int first, end, begin, endData;
  get_bulkBounds(d, &first, &end, &begin, &endData);
  // Bulk data has no order: every small-field record of a read kind, wherever it stands.
  std::vector<std::vector<int>> kind(N_BULKREAD);
  for (int i = first; i < end; ++i) {
    if (i % 100 == 0 && prg_tick(0)) sho_lngVal("FirstCard", i + 1);
    bulkLine b = get_bulkLine(inp_line(d, i));
    if (b.kind != BULK_REC || b.form != BULK_SMALL) continue;
    int k = get_bulkReadKind(b.name);
    if (k < 0) continue;
    kind[static_cast<size_t>(k)].push_back(i);
    d->add_style(i, STYLE_CARD);
  }
  const auto cnt = [&](const char* name) {
    return static_cast<int>(kind[static_cast<size_t>(get_bulkReadKind(name))].size());
  };
  Msg.infof("nJoi= %d, nMem= %d, nSec= %d, nMat= %d", cnt("GRID"),
            cnt("CQUAD4") + cnt("CTRIA3") + cnt("CTETRA"), cnt("PSHELL") + cnt("PSOLID"),
            cnt("MAT1"));
  int nOrd = 0;
  for (const std::vector<int>& v : kind)
    for (int i : v) {
      if (nOrd >= idxOrdr.nelm() && !idxOrdr.resize(nOrd + 1)) return nOrd;
      *idxOrdr.at(++nOrd) = i;
    }
  return nOrd;
}

// ------------------------------------------------------------------------------ check

namespace {

// Records that set up a solution rather than describe the structure: not reading them loses
// nothing of the model.
int is_setting(const char* name) {
  for (const char* s : {"PARAM", "EIGR", "EIGRL", "EIGC", "NLPARM", "TSTEP", "DTI", "MDLPRM"})
    if (!std::strcmp(name, s)) return 1;
  return 0;
}

}  // namespace

void Model::chk_FEMAPrecs() {
  txtDoc* d = _inpDocPtr;
  if (!d) return;
  int first, end, begin, endData;
  get_bulkBounds(d, &first, &end, &begin, &endData);
  if (begin >= 0) {
    Msg.set_iLin(begin);
    Msg.set_iCol(0);
    Msg.info("Executive and case control before BEGIN BULK not read", nullptr, 1);
  }
  // A record of a kind the reader takes, above BEGIN BULK, is no case control ("SPC = 1" is):
  // its element or grid point is lost.
  for (int i = 0; i < begin; ++i) {
    const char* l = inp_line(d, i);
    const bulkLine b = get_bulkLine(l);
    if (b.kind != BULK_REC || get_bulkReadKind(b.name) < 0 || std::strchr(l, '=')) continue;
    Msg.set_iLin(i);
    Msg.set_iCol(0);
    Msg.warnf("Record {%s} above BEGIN BULK not read", b.name);
    set_exitFlag(EXIT_CARD);
  }
  guess_FEMAPunit(first, end);
  // The record the continuation lines belong to: its name, whether it is read and how many
  // continuation lines its reader takes.
  char recNme[BULK_NAMELEN + 2] = "";
  int recRead = 0, contTaken = 0;
  for (int i = first; i < end; ++i) {
    const char* l = inp_line(d, i);
    bulkLine b = get_bulkLine(l);
    // A NUL byte that cut a line to nothing, or to a piece of another kind, hides what the line
    // held; a record that is read reports its own when it is read.
    const int read = b.kind == BULK_REC && b.form == BULK_SMALL && get_bulkReadKind(b.name) >= 0;
    if (!read && rep_nulByte(d, i)) {
      set_exitFlag(EXIT_CARD);
      recRead = 0;
      continue;
    }
    if (b.kind == BULK_NONE) continue;
    Msg.set_iLin(i);
    Msg.set_iCol(0);
    if (b.kind == BULK_CONT) {
      // A record typed one column in reads as a continuation: lost without a word after a
      // record that is not read, or taken for one after a record that is.
      const int at = static_cast<int>(std::strspn(l, " \t"));
      const bulkLine in = at ? get_bulkLine(l + at) : bulkLine{};
      if (in.kind == BULK_REC && get_bulkReadKind(in.name) >= 0) {
        Msg.set_iCol(at);
        Msg.warnf("Indented record {%s} not read: a record begins in column 1", in.name);
        set_exitFlag(EXIT_CARD);
        continue;
      }
      if (!recRead) continue;  // reported with its record
      if (contTaken > 0) {
        --contTaken;
        continue;
      }
      Msg.warnf("Continuation of {%s} not read", recNme);
      set_exitFlag(EXIT_CARD);
      continue;
    }
    mystrcpy(recNme, b.name, sizeof recNme);
    const int k = get_bulkReadKind(b.name);
    recRead = k >= 0 && b.form == BULK_SMALL;
    contTaken = recRead && !std::strcmp(b.name, "CTETRA") ? 1 : 0;
    if (k >= 0 && b.form != BULK_SMALL) {
      Msg.warnf("%s record {%s} not read: only small fixed fields are",
                b.form == BULK_LARGE ? "Large-field" : "Free-field", b.name);
      set_exitFlag(EXIT_CARD);
      continue;
    }
    if (k >= 0) continue;
    if (!std::strcmp(b.name, "INCLUDE")) {
      Msg.warnf("INCLUDE not read: {%s}", l);
      set_exitFlag(EXIT_CARD);
      continue;
    }
    // Elements, properties, loads and the like are lost from the model; solver settings are not.
    _notTaken.count(std::string("Record {") + b.name + "} not read: ", " in the file", i, 0,
                    !is_setting(b.name));
  }
  for (int i = endData + 1; endData >= 0 && i < d->get_nLin(); ++i) {
    if (get_bulkLine(inp_line(d, i)).kind == BULK_NONE) continue;
    Msg.set_iLin(i);
    Msg.set_iCol(0);
    Msg.warn("Lines after ENDDATA not read");
    set_exitFlag(EXIT_CARD);
    break;
  }
  Msg.set_iCol(-1);
}

// ------------------------------------------------------------------------------ length unit

void Model::guess_FEMAPunit(int first, int end) {
  // A plate of 1 or more is no plate in metres: the file is in millimetres. The first
  // thickness decides; a later one that points to the other unit is reported.
  int guessed = 0;
  long double fac = 1;
  for (int i = first; i < end; ++i) {
    const char* l = inp_line(_inpDocPtr, i);
    bulkLine b = get_bulkLine(l);
    if (b.kind != BULK_REC || b.form != BULK_SMALL || std::strcmp(b.name, "PSHELL")) continue;
    long double t = 0;
    const int c1 = fc1(bulkFld::PSHELL_T), c2 = fc2(bulkFld::PSHELL_T);
    if (!rd_real(l, c1, c2, &t, 0, RULE_NONE, 0, 1) || t <= 0) continue;
    const long double f = t >= 1 ? 1000.0L : 1.0L;
    Msg.set_iLin(i);
    Msg.set_iCol(c1 - 1);
    if (!guessed) {
      guessed = 1;
      fac = f;
      set_lenUnit(fac);
      char unit[33];  // a unit name holds at most 32 characters
      std::snprintf(msgBuf, MSGBUF_LEN, "PSHELL - guessed units for thickness and coordinates: %s",
                    str_lenUnit(unit));
      Msg.info(nullptr, nullptr, 1);
    } else if (f != fac) {
      Msg.warn("PSHELL thickness of another length unit than the first PSHELL's");
    }
  }
}

// ------------------------------------------------------------------------------ dispatch

int Model::scan_FEMAPcard() {
  chk_cardsOnce();
  char line[LINE_LEN];
  int n = 0;
  if (!next_card(line, &n)) return 0;
  bulkLine b = get_bulkLine(line);
  if (b.kind != BULK_REC || b.form != BULK_SMALL) return 0;
  rep_tabCard(_inpDocPtr, n);
  const std::string k = b.name;
  // A grid point, property, element or force not made leaves a model that is not the file's.
  auto made = [](int r) {
    if (!r) set_exitFlag(EXIT_CARD);
    return r;
  };
  if (k == "GRID") return made(scan_FEMAPgrid(line));
  if (k == "SPC" || k == "SPC1") return made(scan_FEMAPspc(line));
  if (k == "MAT1") return made(scan_FEMAPmat(line));
  if (k == "PSHELL") return made(scan_FEMAPpshell(line));
  if (k == "PSOLID") return made(scan_FEMAPpsolid(line));
  if (k == "CQUAD4" || k == "CTRIA3" || k == "CTETRA") return made(scan_FEMAPelem(line, n));
  if (k == "FORCE") return made(scan_FEMAPforce(line));
  return 0;
}
