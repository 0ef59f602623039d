// What the plot window's modal dialogs share: the record and model they work on, and the host's
// makers of each by its id.
#include "app/ShoDlgs.h"

#include <QCheckBox>
#include <QLineEdit>

#include "app/QtHost.h"
#include "app/ShoPlnDlg.h"
#include "plot/pltView.h"

QLineEdit* pltRecDlg::edit(int id) const { return qobject_cast<QLineEdit*>(control(id)); }

QCheckBox* pltRecDlg::check(int id) const { return qobject_cast<QCheckBox*>(control(id)); }

Model* pltRecDlg::model() const { return _rec && _rec->view ? _rec->view->get_model() : nullptr; }

namespace {
template <class D>
void add(QtHost* h, int id) {
  h->add_dialog(id, [](QWidget* parent, void* rec) -> ulkDlg* {
    auto* r = static_cast<pltDlgRec*>(rec);
    return r && r->view ? new D(parent, r) : nullptr;
  });
}
}  // namespace

void install_shoDlgs(QtHost* h) {
  add<VieSetDlg>(h, DLG_VIEWSET);
  add<ShoLoaDlg>(h, DLG_SHOLOADING);
  add<ShoJoiDlg>(h, DLG_SHOJOINT);
  add<ShoMemDlg>(h, DLG_SHOMEMBER);
  add<ShoSecProDlg>(h, DLG_SHOSECPRO);
  add<ShoUCmDlg>(h, DLG_UCDETAIL);
  install_shoPlnDlg();
}
