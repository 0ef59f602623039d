// The Stardyne writer: nodes, restraints, pipe members and pipe sections. Only pipes have a
// Stardyne card here; every other section and its members are named as not exported.
#include <cstdio>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fileReg.h"
#include "model/Model.h"

namespace {

// The file's fixed-point values are single precision: what the format stores.
double sgl(long double v) { return static_cast<double>(static_cast<float>(v)) + 0.0; }

// An element property of the pipe type (without a pipe, no property card and no element).
int is_pipe(const secProStruct* s) { return s && s->_type == SEC_PIPE; }

}  // namespace

int Model::export_STK(const char* name) {
  FILE* fp = fOpen(name, FM_BACKUP, 1);
  if (!fp) return 0;
  std::fprintf(fp, "START       9.8100E+00\n");
  exp_hdrFile(fp, FT_STARDYNE, name, " ", " ");
  std::fprintf(fp, "MATLG,1,SI,2.1E+11,0.3,7.701E+04,0.\nEND\n");

  const int nJoi = _joiLst.get_n();
  for (int i = 1; i <= nJoi; ++i) {
    const jointStruct* j = _joiLst.get_rec(i);
    std::fprintf(fp, "NODE,%8d,%16.3f,%16.3f,%16.3f\n", i, sgl(j->_x), sgl(j->_y), sgl(j->_z));
  }
  std::fprintf(fp, "END\n");
  for (int i = 1; i <= nJoi; ++i) {
    int code = 0;
    if (get_joiFixCod(i, code)) std::fprintf(fp, "RESTG,%d,,,%d\n", i, code);
  }
  std::fprintf(fp, "END\n");

  for (int i = 1; i <= _memLst.get_n(); ++i) {
    const memberStruct* m = _memLst.get_rec(i);
    if (m->_nJoi != 2) {
      Msg.warnf("member {%s} with %d nodes not exported", m->_name, m->_nJoi);
      continue;
    }
    const int iSec = m->_iSecPro;
    const secProStruct* s =
        iSec >= 1 && iSec <= _secProLst.get_n() ? _secProLst.get_rec(iSec) : nullptr;
    if (!is_pipe(s)) {
      Msg.warnf("member {%s}: section {%s} not exported", m->_name, s ? s->_name : m->_sSecPro);
      continue;
    }
    std::fprintf(fp, "PIPEG,%d,,%d,,%d,,%d,%d,%d,000000,0.\n", i, m->_iJoi[0], m->_iJoi[1], 9999, 1,
                 iSec);
  }
  std::fprintf(fp, "END\n");

  for (int i = 1; i <= _secProLst.get_n(); ++i) {
    const secProStruct* s = _secProLst.get_rec(i);
    if (!is_pipe(s)) {
      Msg.warnf("Section {%s}, type {%d} not implemented: skipped", s->_name, s->_type);
      continue;
    }
    // Six significant digits: a 6.35 mm wall stays 6.35 mm.
    std::fprintf(fp, "BPROP3,%d,%.6g,%.6g,,,,0.\n", i, sgl(s->_pipBlk._od), sgl(s->_pipBlk._wt));
  }
  std::fprintf(fp, "END\n");
  std::fprintf(fp,
               "ENDGEOM\nSTATIC     0       0   0       0\nALL DONE\n"
               "OPTION                 1       0       0                   0           0 0 00\n"
               "OUTPUT        0     2221121211111111111111111111\n"
               "TAPE4G        0 9999                    1111000000000001\nENDMODEL\n");
  fp = fClose(fp);
  return 1;
}
