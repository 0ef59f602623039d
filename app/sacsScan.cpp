// The SACS listing read by fixed columns: only the member stress report at the maximum unity
// check and the joint can detail report count; everything else on a page is passed over.
#include "app/sacsScan.h"

#include <cstring>
#include <string>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fileReg.h"
#include "foundation/fmtC.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/desk/recIds.h"
#include "model/Model.h"

namespace {

// Member report columns (1-based, inclusive).
constexpr int MEM_A_COL = 1, MEM_A_END = 4;
constexpr int MEM_B_COL = 6, MEM_B_END = 9;
constexpr int MEM_UC_COL = 15, MEM_UC_END = 21;
constexpr int MEM_GRP_COL = 32, MEM_GRP_END = 35;
// Joint report columns.
constexpr int JOI_COL = 1, JOI_END = 5;
constexpr int JOI_UC_COL = 124, JOI_UC_END = 131;

bool has_ff(const char* s) { return std::strchr(s, FF_CHAR) != nullptr; }

// The columns' text without blanks; empty when the line is shorter than the first column.
std::string field(const char* s, int from, int to) {
  const int n = static_cast<int>(std::strcspn(s, "\r\n"));
  std::string out;
  for (int c = from; c <= to && c <= n; ++c) {
    char ch = s[c - 1];
    if (ch != ' ' && ch != '\t' && ch != FF_CHAR) out += ch;
  }
  return out;
}

// A unity check: a whole real that is not negative.
bool read_uc(const std::string& txt, long double* v) {
  if (txt.empty()) return false;
  char* end = nullptr;
  *v = strtoldC(txt.c_str(), &end);
  return end && !*end && *v >= 0;
}

bool next_line(FILE* fp, long& nLin, char* buf) {
  if (!std::fgets(buf, SACS_LINE_LEN, fp)) {
    buf[0] = 0;
    return false;
  }
  if (!std::strchr(buf, '\n') && !std::feof(fp)) {
    int c;
    while ((c = std::fgetc(fp)) != EOF && c != '\n') {
    }
  }
  ++nLin;
  Msg.set_iLin(static_cast<int>(nLin));
  return true;
}

}  // namespace

std::string sacs_lisNme(const char* inpNme) {
  std::string s = inpNme ? inpNme : "";
  const size_t base = s.find_last_of('/') == std::string::npos ? 0 : s.find_last_of('/') + 1;
  const size_t dot = s.find('.', base);
  if (dot != std::string::npos) s.erase(dot);
  return s + ".out";
}

int sacs_getLin(FILE* fp, long& nLin, char* buf) {
  if (has_ff(buf)) return 1;
  while (next_line(fp, nLin, buf))
    if (has_ff(buf)) return 1;
  return 0;
}

SacsRep sacs_findRep(FILE* fp, long& nLin, char* buf, const char* joiHead, const char* memHead) {
  for (int i = 0; i <= SACS_HEAD_LINES; ++i) {
    if (i > 0) {
      if (!next_line(fp, nLin, buf)) return SacsRep::NONE;
      // A short page: the next one starts here and sacs_getLin takes it at once.
      if (has_ff(buf)) return SacsRep::NONE;
    }
    if (std::strstr(buf, joiHead)) return SacsRep::JOINT;
    if (std::strstr(buf, memHead)) return SacsRep::MEMBER;
  }
  return SacsRep::NONE;
}

int sacs_joiUC(Model* m, FILE* fp, long& nLin, char* buf) {
  int n = 0;
  do {
    const std::string joi = field(buf, JOI_COL, JOI_END);
    long double uc = 0;
    if (!joi.empty() && read_uc(field(buf, JOI_UC_COL, JOI_UC_END), &uc))
      if (int i = m->get_iJoi(joi.c_str()); i > 0) {
        ++n;
        m->set_joiMaxLab(i, uc, "noname");
      }
  } while (next_line(fp, nLin, buf) && !has_ff(buf));
  fmt_msgBuf("line: %ld, joiUc:%2d", nLin, n);
  sho_staGad(msgBuf);
  msgBuf[0] = 0;
  pump_msgs();
  return n;
}

int sacs_memUC(Model* m, FILE* fp, long& nLin, char* buf) {
  int n = 0;
  do {
    const std::string a = field(buf, MEM_A_COL, MEM_A_END);
    const std::string b = field(buf, MEM_B_COL, MEM_B_END);
    const std::string grp = field(buf, MEM_GRP_COL, MEM_GRP_END);
    long double uc = 0;
    if (!a.empty() && !b.empty() && !grp.empty() &&
        read_uc(field(buf, MEM_UC_COL, MEM_UC_END), &uc) && a != b && m->get_iJoi(a.c_str()) > 0 &&
        m->get_iJoi(b.c_str()) > 0) {
      const std::string mem = a + "_" + b;
      if (int i = m->get_iMem(mem.c_str()); i > 0) {
        ++n;
        m->set_memMaxLoa(i, uc, grp.c_str());
      }
    }
  } while (next_line(fp, nLin, buf) && !has_ff(buf));
  fmt_msgBuf("line: %ld, memUc:%2d", nLin, n);
  sho_staGad(msgBuf);
  msgBuf[0] = 0;
  pump_msgs();
  return n;
}

int scan_sacsOutput(Model* m, SacsCount* count) {
  SacsCount c;
  if (count) *count = c;
  if (!m) return 0;
  Msg.rec_event(CM_RUNSCANSACS, REC_FRAME, m->get_inpNme());
  Msg.warn("Clearing previously calculated results");
  m->reset_solver();
  const std::string lis = sacs_lisNme(m->get_inpNme());
  FILE* fp = fOpen(lis.c_str(), FM_READ, 1);
  if (!fp) return 0;
  fmt_msgBuf("Scan SACS output file {%s} for maximum unity checks:", lis.c_str());
  Msg.info();
  fmt_msgBuf(" max member UC's after {%s}", SACS_MEM_HEAD);
  Msg.info();
  fmt_msgBuf(" max joint UC's after {%s}", SACS_JOI_HEAD);
  Msg.info();
  Msg.set_fileNme(lis.c_str());
  char buf[SACS_LINE_LEN] = "";
  while (!std::feof(fp) && sacs_getLin(fp, c.nLines, buf)) {
    Msg.set_iLin(static_cast<int>(c.nLines));
    switch (sacs_findRep(fp, c.nLines, buf, SACS_JOI_HEAD, SACS_MEM_HEAD)) {
      case SacsRep::JOINT:
        c.nJoiUC += sacs_joiUC(m, fp, c.nLines, buf);
        break;
      case SacsRep::MEMBER:
        c.nMemUC += sacs_memUC(m, fp, c.nLines, buf);
        break;
      default:
        break;
    }
  }
  fClose(fp);
  Msg.set_fileNme(nullptr);
  fmt_msgBuf("nLines= %ld, nJoiUC= %d, nMemUC= %d", c.nLines, c.nJoiUC, c.nMemUC);
  Msg.info();
  if (count) *count = c;
  return 1;
}
