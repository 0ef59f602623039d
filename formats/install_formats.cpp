// The model calls its readers and the native writer through hooks, since the formats library
// sits above it; the program and the tests install them once at start-up.
#include "formats/install_formats.h"

#include "model/Model.h"

void install_formats() {
  static const FmtHooks hooks = [] {
    FmtHooks h;
    h.scan_ulk = &Model::scan_ulk;
    h.scan_staad = &Model::scan_STAAD;
    h.export_ulk = &Model::export_ulk;
    h.export_model = &Model::export_model;
    h.order_cards = &Model::order_cards;
    h.scan_SCADcard = &Model::scan_SCADcard;
    h.do_SCADoptions = &Model::do_SCADoptions;
    h.scan_ROSAPcard = &Model::scan_ROSAPcard;
    h.scan_FEMAPcard = &Model::scan_FEMAPcard;
    h.chk_cardsOnce = &Model::chk_cardsOnce;
    h.end_scan = &Model::end_scan;
    return h;
  }();
  set_fmtHooks(&hooks);
  reset_scanCmdUlkNotes();
}
