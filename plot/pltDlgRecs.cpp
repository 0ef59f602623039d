// The plot window's side of the Show and View dialogs: the maker of the kept Show Plane
// dialog, and what follows each modal Show and View dialog.
#include "plot/pltDlgRecs.h"

#include <cstring>

#include "foundation/Global.h"
#include "foundation/dlgSvc.h"
#include "model/Model.h"
#include "plot/pltView.h"

namespace {
shoPlnMaker& plnMaker() {
  static shoPlnMaker f;
  return f;
}
}  // namespace

void set_shoPlnMaker(shoPlnMaker f) { plnMaker() = std::move(f); }

shoPlnDlgIf* make_shoPlnDlg(QWidget* parent, pltDlgRec* rec) {
  return plnMaker() ? plnMaker()(parent, rec) : nullptr;
}

int run_pltDlg(int dlgId, pltDlgRec& rec) {
  pltView* v = rec.view;
  if (!v) return DLG_IDCANCEL;
  int r = run_dlg(dlgId, &rec);
  Model* m = v->get_model();
  switch (dlgId) {
    case DLG_VIEWSET:
      set_vertUp(v->_VSDD._yUp ? 'Y' : 'Z');
      v->set_vmStale(1);
      v->prj_model();
      v->set_prjStale(1);
      break;
    case DLG_SHOLOADING:
      if (m && v->_SLDD._name[0]) {
        loadingStruct* cur = m->get_loaPtr(m->get_iCurLoa());
        if (!cur || std::strcmp(cur->_name, v->_SLDD._name)) m->set_curLoa(v->_SLDD._name);
      }
      v->set_vmStale(1);
      break;
    default:
      break;
  }
  if (rec.refresh) rec.refresh(false);
  return r;
}
