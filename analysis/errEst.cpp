// The error estimate of a solve: how far the support reactions miss the applied loads, kept
// as one line per solved input file in "err_esti.txt" so that batch runs leave a record.
#include <cmath>
#include <cstdio>

#include "analysis/Solver.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/strFun.h"
#include "model/Model.h"

void Model::cal_errEst() {
  if (!_solverPtr) return;
  long double E = 0.0L;
  const int nLoa = _loaLst.get_n();
  const int nJoi = _joiLst.get_n();
  for (int i = 1; i <= nLoa; ++i) {
    // One loading without results makes the whole estimate meaningless.
    if (!_solverPtr->has_loaRes(i)) return;
    long double R[6] = {0, 0, 0, 0, 0, 0};
    for (int j = 1; j <= nJoi; ++j) {
      long double r[6];
      if (!_solverPtr->get_joiRea(i, j, r)) continue;
      for (int k = 0; k < 6; ++k) R[k] += r[k];
    }
    long double T[6];
    _loaLst.get_rec(i)->get_tot(T);
    // Moments depend on the reference point; only the force balance is compared.
    for (int k = 0; k < 3; ++k) {
      if (std::fabs(T[k]) <= 0.001L) continue;
      long double e = std::fabs(R[k] / T[k] + 1.0L) * 100.0L;
      if (e > E) E = e;
    }
  }

  char path[PATH_LEN];
  mystrcpy(path, get_prgDir(), PATH_LEN);
  mystrcat(path, "err_esti.txt", PATH_LEN);
  const double e = static_cast<double>(static_cast<float>(E));
  if (FILE* fp = std::fopen(path, "a")) {
    const char* name = get_inpNme();
    fprintfC(fp, "File %16s,   err estim: %4.9f%%\n", name ? name : "", e);
    std::fclose(fp);
  } else {
    // A record that silently goes missing would be taken for a run that never happened; the
    // solve itself is sound, so no exit flag is set.
    fmt_msgBuf("cannot open {%s} to append the error estimate", path);
    Msg.warn();
  }
  char txt[64];
  snprintfC(txt, sizeof txt, "  error estimate: %4.9f%%", e);
  Msg.info(txt, nullptr, 0);
}

namespace {
void hk_errEst(Model* m) {
  if (m) m->cal_errEst();
}
}  // namespace

void Model::install_errEstSecLis(AnaHooks& h) {
  h.cal_errEst = hk_errEst;
  set_stdSecLister(&Model::lis_stdSec);
}
