// The plot window's side of the Show and View dialogs: the maker of the kept Show Plane
// dialog, and what follows each modal Show and View dialog.
#include "plot/pltDlgRecs.h"

#include <cstring>

#include "foundation/Global.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/desk/vkCodes.h"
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

bool pln_keyMove(int vk, int w, int h, long double scale, long double& step, int& grow) {
  constexpr int STEP_PARTS = 20, PAGE_PARTS = 2;
  step = 0;
  grow = 0;
  const long double s = scale > 0 ? scale : 1.0L;
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
      step = (vk == VK_LEFT ? -1 : 1) * (static_cast<long double>(w) / STEP_PARTS) / s;
      return true;
    case VK_HOME:
    case VK_END:
      step = (vk == VK_HOME ? -1 : 1) * (static_cast<long double>(w) / PAGE_PARTS) / s;
      return true;
    case VK_UP:
    case VK_DOWN:
      // Only the sign counts.
      grow = (vk == VK_UP ? 1 : -1) * (h / STEP_PARTS > 0 ? h / STEP_PARTS : 1);
      return true;
    case VK_PRIOR:
    case VK_NEXT:
      grow = (vk == VK_PRIOR ? 1 : -1) * (h / PAGE_PARTS > 0 ? h / PAGE_PARTS : 1);
      return true;
    default:
      return false;
  }
}

void after_pltDlg(int dlgId, pltDlgRec& rec) {
  pltView* v = rec.view;
  if (!v) return;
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
}
