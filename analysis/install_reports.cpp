// The table that takes each native List statement to its report. The executor knows the
// reports only through this table, since the model and formats libraries sit below them.
#include "analysis/install_reports.h"

#include "model/Model.h"

namespace {

void lisJoi(Model* m, int kind) { m->lis_joi(kind); }
int lisJoiDis(Model* m) { return m->lis_joiDis(); }
void lisMat(Model* m) { m->lis_mat(); }
int lisMemFor(Model* m) { return m->lis_memFor(); }
int lisMemStf(Model* m) { return m->lis_memStf(); }
int lisMemStr(Model* m) { return m->lis_memStr(); }
int lisMemUC(Model* m) { return m->lis_mem_UC(); }
int lisLoa(Model* m, int detail) { return m->lis_loa(detail); }
void lisSecPro(Model* m, const char* name) { m->lis_secPro(name); }
int lisSupRea(Model* m) { return m->lis_supRea(); }

const UlkLisHooks reports = [] {
  UlkLisHooks h;
  h.lis_joi = lisJoi;
  h.lis_joiDis = lisJoiDis;
  h.lis_mat = lisMat;
  h.lis_memFor = lisMemFor;
  h.lis_memStf = lisMemStf;
  h.lis_memStr = lisMemStr;
  h.lis_mem_UC = lisMemUC;
  h.lis_loa = lisLoa;
  h.lis_secPro = lisSecPro;
  h.lis_supRea = lisSupRea;
  return h;
}();

}  // namespace

void install_reports() { set_ulkLisHooks(&reports); }
