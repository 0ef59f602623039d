// The plot window's menu commands: View, Show, Edit > Find, Next and Rename, File > Print.
// The Show and View dialogs are reached through the dialog service by their template ids.
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/lineStyle.h"
#include "foundation/desk/recIds.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "plot/pltWin.h"
#include "plot/qtCanvas.h"

namespace {
const char* const PRINT_ASK =
    "BUG printing too many pages, print to pdf first (e.g. use CutePDF Writer)";
}  // namespace

int pltWin::cmd_state(int id) const {
  switch (id) {
    case CM_VIEWALL:
    case CM_VIEWZOOM:
    case CM_VIEWISOMETRIC:
    case CM_VIEWPAN:
    case CM_VIEWROTATE:
    case CM_VIEWTODXF:
    case CM_VIEWSETTINGS:
    case CM_VIEWREFRESH:
    case CM_FILEPRINT:
      return _closing ? cmdState::GREY : cmdState::ON;
    case CM_SHOWLOADING: {
      Model* m = _view->get_model();
      // This window shows the input too: closing the text window must not lock the loadings.
      const bool shown = _doc && _doc->get_numTxtWin() + _doc->get_numPltWin() > 0;
      return shown && m && m->has_loa() ? cmdState::ON : cmdState::GREY;
    }
    case CM_SHOWPLANE:
    case CM_SHOWJOINT:
    case CM_SHOWMEMBER:
    case CM_SHOWSECTION:
    case CM_EDITFIND:
    case CM_EDITNEXT:
    case CM_EDITRENAME:
      return cmdState::ON;
    default:
      return cmdState::NOTMINE;
  }
}

bool pltWin::cmd_checked(int id) const {
  const pltView& v = *_view;
  switch (id) {
    case CM_VIEWPAN:
      return v._panMode != 0;
    case CM_VIEWROTATE:
      return v._rotMode != 0;
    case CM_VIEWZOOM:
      return v._zoomWinMode != 0;
    default:
      return false;
  }
}

void pltWin::rec_cmd(unsigned id) { Msg.rec_event(id, REC_PLTWIN, _view->get_title()); }

void pltWin::cmd_run(int id) {
  pltView& v = *_view;
  switch (id) {
    case CM_VIEWALL:
      rec_cmd(id);
      v.cm_viewAll();
      refresh(false);
      mode_changed();
      return;
    case CM_VIEWZOOM:
      rec_cmd(id);
      // A pan or rotate mode left running would go on turning the drag under the zoom cursor.
      end_mode();
      set_modeCursor(CUR_ZOOMWIN);
      v.cm_viewZoom();
      _bandFresh = true;
      _bandActive = false;
      mode_changed();
      return;
    case CM_VIEWISOMETRIC:
      rec_cmd(id);
      v.cm_isometric();
      refresh(false);
      return;
    case CM_VIEWPAN:
      rec_cmd(id);
      end_mode();
      v._panMode = 1;
      set_modeCursor(CUR_PAN);
      mode_changed();
      return;
    case CM_VIEWROTATE:
      // Recorded, as every mode change: a replayed drag must turn the view, not select.
      rec_cmd(id);
      // A menu echo is a line of its own, not the tail of the last message.
      Msg.app_line("View> Rotate", STY_PLAIN);
      end_mode();
      v._rotMode = 1;
      set_modeCursor(CUR_ROTATE);
      mode_changed();
      return;
    case CM_VIEWTODXF:
      rec_cmd(id);
      to_dxf();
      return;
    case CM_VIEWSETTINGS:
      // Its dialog's lines follow: playback needs the command that opens it.
      rec_cmd(id);
      Msg.app_line("View> Settings", STY_PLAIN);
      // Whatever the answer: the record's vertical axis holds.
      run_pltDlg<DLG_VIEWSET>(_dlgRec);
      return;
    case CM_VIEWREFRESH:
      rec_cmd(id);
      refresh(true);
      return;
    case CM_FILEPRINT:
      Msg.rec_event(CM_VIEWPRINT, REC_PLTWIN, v.get_title());
      print();
      return;
    case CM_SHOWPLANE:
      rec_cmd(id);
      if (!_plnDlg) _plnDlg = make_shoPlnDlg(this, &_dlgRec);
      if (_plnDlg) _plnDlg->show_dlg();
      refresh(false);
      return;
    case CM_SHOWJOINT:
      rec_cmd(id);
      run_pltDlg<DLG_SHOJOINT>(_dlgRec);
      return;
    case CM_SHOWMEMBER:
      rec_cmd(id);
      if (!get_model()) return;
      run_pltDlg<DLG_SHOMEMBER>(_dlgRec);
      return;
    case CM_SHOWLOADING:
      rec_cmd(id);
      run_pltDlg<DLG_SHOLOADING>(_dlgRec);
      return;
    case CM_SHOWSECTION:
      rec_cmd(id);
      run_pltDlg<DLG_SHOSECPRO>(_dlgRec);
      return;
    case CM_EDITFIND:
      rec_cmd(id);
      find_dlg();
      return;
    case CM_EDITNEXT:
      rec_cmd(id);
      Msg.info("pltWin::CmEditNext() not implemented");
      return;
    case CM_EDITRENAME:
      rec_cmd(id);
      ren_selJoi();
      return;
    default:
      return;
  }
}

void pltWin::find_label(bool on) {
  const char* text = _doc ? _doc->get_FRDDasn()._sFnd : "";
  int nj = 0, nm = 0;
  _view->find_label(on, text, &nj, &nm);
  if (!on) return;
  if (nj) {
    Msg.infof("joint {%s} found (%d*)", text, nj);
  }
  if (nm) {
    Msg.infof("member {%s} found (%d*)", text, nm);
  }
  if (!nj && !nm) {
    Msg.infof("label {%s} not found", text);
  }
}

void pltWin::find_dlg() {
  if (!_doc) return;
  FRDDasn& f = _doc->get_FRDDasn();
  f._mode = 'F';
  if (run_dlg<DLG_FINDREPLACE>(f) != DLG_IDOK) return;
  find_label(true);
  refresh(false);
}

void pltWin::ren_selJoi() {
  Model* m = get_model();
  if (!m) return;
  auto* lst = m->get_joiLst();
  char line[LINE_LEN];
  for (int i = lst->find_selected(0); i; i = lst->find_selected(i)) {
    std::snprintf(line, sizeof line, "rename joint %s: ", m->get_joiNme(i));
    Msg.app_lineShow(line);
  }
}

bool pltWin::print() {
  if (Msg.confirm(PRINT_ASK) != boxAns::YES) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromLatin1(_view->get_title()));
  // A file, when the user prints to one, goes beside the model, not into the home folder.
  if (Model* m = get_model(); m && m->get_inpNme() && *m->get_inpNme()) {
    const QFileInfo inp(QString::fromLocal8Bit(m->get_inpNme()));
    printer.setOutputFileName(inp.absoluteDir().filePath(inp.completeBaseName() + ".pdf"));
  }
  if (run_dlg<DLG_PRINT>(printer) != DLG_IDOK) return false;
  QPainter p;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  if (page.isEmpty() || !p.begin(&printer)) {
    Msg.errBox("PrintPage failed to init DC");
    return false;
  }
  const int r = paint_page(p, page.size());
  p.end();
  return r == PAINT_DONE;
}

int pltWin::paint_page(QPainter& p, QSize page) {
  if (page.isEmpty()) return PAINT_NONE;
  const int w = std::max(1, width()), h = std::max(1, height());
  // The window's picture as it stands, zoom and pan included, at one scale for x and y
  // from the page's top left: the page shows what the window shows.
  const qreal s = std::min(static_cast<qreal>(page.width()) / w,
                           static_cast<qreal>(page.height()) / h);
  p.save();
  p.scale(s, s);
  p.setClipRect(0, 0, w, h);
  p.setFont(font());
  qtCanvas c(&p, h);
  std::shared_ptr<pltView> view = _view;
  _pagePainting = true;
  if (view->get_width() != w || view->get_height() != h) view->set_size(w, h);
  view->set_printing(1);
  view->set_canvas(c.canvas());
  const int r = view->Paint();
  view->set_canvas(pltCanvas());
  view->set_printing(0);
  _pagePainting = false;
  p.restore();
  refresh(false);
  return r;
}
