// The one place modal dialogs are run, so that tests can stand in for the user.
#include "app/runDialog.h"

#include <QDialog>

namespace {
std::function<int(QDialog&)> answerer;
}  // namespace

void set_dialogAnswerer(std::function<int(QDialog&)> f) { answerer = std::move(f); }

int run_dialog(QDialog& dlg) {
  if (!answerer) return dlg.exec();
  dlg.setModal(true);
  dlg.show();
  int r = answerer(dlg);
  dlg.hide();
  return r;
}
