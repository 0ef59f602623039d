// What the plot window's modal dialogs share: the record and model they work on, and the host's
// makers of each by its id.
#include "app/ShoDlgs.h"

#include "app/QtHost.h"
#include "app/ShoPlnDlg.h"
#include "plot/pltView.h"

Model* pltRecDlg::model() const { return _rec && _rec->view ? _rec->view->get_model() : nullptr; }

namespace {
template <DlgId Id, class D>
void add(QtHost* h) {
  h->add_dialog<Id>([](QWidget* parent, pltDlgRec& rec) -> ulkDlg* {
    return rec.view ? new D(parent, &rec) : nullptr;
  });
}
}  // namespace

void install_shoDlgs(QtHost* h) {
  add<DLG_VIEWSET, VieSetDlg>(h);
  add<DLG_SHOLOADING, ShoLoaDlg>(h);
  add<DLG_SHOJOINT, ShoJoiDlg>(h);
  add<DLG_SHOMEMBER, ShoMemDlg>(h);
  add<DLG_SHOSECPRO, ShoSecProDlg>(h);
  add<DLG_UCDETAIL, ShoUCmDlg>(h);
  install_shoPlnDlg();
}
