// The one start-up install. It sits above the formats and the analysis, the only place that
// sees both, so neither library depends on the other: the List reports of the analysis reach
// the statement executor of the formats through the table filled here.
#include "app/install_all.h"

#include "analysis/Solver.h"
#include "formats/install_formats.h"
#include "formats/ulkLisHooks.h"
#include "foundation/txtDoc.h"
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
void lisMem(Model* m, int mode) { m->lis_mem(mode); }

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
  h.lis_mem = lisMem;
  return h;
}();

}  // namespace

void install_all() {
  install_txtDoc();
  install_model();
  install_formats();
  install_analysis();
  set_ulkLisHooks(&reports);
}
