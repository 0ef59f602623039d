// The Sections dialog's lists from the plot view's visibility and section flags.
#include "plot/pltSecLists.h"

#include <algorithm>

#include "model/Model.h"
#include "plot/pltView.h"

int fill_secLists(pltView& v, std::vector<std::string>& shown, std::vector<std::string>& hidden) {
  shown.clear();
  hidden.clear();
  Model* m = v.get_model();
  if (!m) return 0;
  v.upd_memVis();
  v.upd_secVis();
  v.vis_mem(0);  // sizes the member flags
  const int nMem = m->get_memLst()->get_n(), nSec = m->get_secProLst()->get_n();
  std::vector<char> seen(static_cast<size_t>(nSec) + 1, 0);
  int nVis = 0;
  for (int i = 1; i <= nMem; ++i) {
    // On screen and in the plane, whether its section is shown or not.
    if (!*v._memVis.at(i)) continue;
    ++nVis;
    const int s = m->get_memLst()->get_rec(i)->_iSecPro;
    if (s < 1 || s > nSec || seen[static_cast<size_t>(s)]) continue;
    seen[static_cast<size_t>(s)] = 1;
    (*v._memBySec.at(i) ? shown : hidden).emplace_back(m->get_secProLst()->get_rec(s)->_name);
  }
  return nVis;
}
