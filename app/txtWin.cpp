// Paints a text document cell by cell: its bytes are Latin-1, its styles pick font and colour.
#include "app/txtWin.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cstdio>
#include <string>

#include "app/QtHost.h"
#include "app/runDriver.h"
#include "app/ulkFrm.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/Message_log.h"
#include "foundation/dlgSvc.h"
#include "foundation/lineStyle.h"
#include "foundation/txtDoc.h"
#include "platform/Host.h"

txtWin::txtWin(txtDoc* doc, ulkFrm* frm) : _doc(doc), _frm(frm), _counted(doc != nullptr) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  setFocusPolicy(Qt::StrongFocus);
  if (_doc) {
    _doc->inc_numTxtWin();
    setWindowTitle(QString::fromLatin1(_doc->get_fileName()));
  }
}

txtWin::~txtWin() {
  msgWin_closed(this);
  // The document may delete itself and its model here: nothing of it is touched afterwards.
  if (_counted) _doc->dec_numTxtWin();
}

const char* txtWin::get_fileName() const { return _doc ? _doc->get_fileName() : ""; }
int txtWin::get_fileType() const { return _doc ? _doc->get_fileType() : 0; }

void txtWin::cal_visLinCol() {
  int cw = _frm ? _frm->get_chrW() : 0;
  int ch = _frm ? _frm->get_chrH() : 0;
  _visCols = cw > 0 ? width() / cw : 0;
  _visRows = ch > 0 ? height() / ch : 0;
}

void txtWin::reset_view() {
  cal_visLinCol();
  setFont(_frm ? _frm->get_font(0) : font());
  update();
}

int txtWin::col2x(int col) const { return (col - _left) * (_frm ? _frm->get_chrW() : 0); }

void txtWin::upd_caret() {
  if (!_doc) return;
  cal_visLinCol();
  int lin = _doc->get_iCurLin();
  if (lin < _top) _top = lin;
  if (_visRows > 0 && lin >= _top + _visRows) _top = lin - _visRows + 1;
  int col = _doc->get_iCurCol();
  if (col < _left) _left = col;
  if (_visCols > 0 && col >= _left + _visCols) _left = col - _visCols + 1;
  update();
}

QPoint txtWin::marker() const {
  if (!_doc || _doc->get_nLin() < 1 || _visRows < 1) return QPoint(-1, -1);
  return QPoint(width(), static_cast<int>(static_cast<long long>(height()) * _doc->get_iCurLin() /
                                          _doc->get_nLin()));
}

void txtWin::closeEvent(QCloseEvent* e) {
  if (!_doc) return;
  // A noname* document saved under its own name would overwrite the other noname* ones.
  if (_doc->is_modified() && _doc->get_numTxtWin() + _doc->get_numPltWin() == 1 &&
      _doc->get_fileType() != FT_MSG && is_noname(_doc->get_fileName()) && !is_batchRun()) {
    std::snprintf(msgBuf, MSGBUF_LEN, "%s has changed. Save file before closing?",
                  _doc->get_fileName());
    int ans = Msg.confirm();
    if (ans == BOX_IDYES) {
      char to[PATH_LEN];
      if (!ask_saveName(_doc->get_fileName(), to, PATH_LEN) ||
          (_doc->set_fileName(to), !_doc->save(nullptr)))
        ans = BOX_IDCANCEL;
    } else if (ans == BOX_IDNO) {
      _doc->set_modified(0);
    }
    if (ans == BOX_IDCANCEL) {
      e->ignore();
      return;
    }
  }
  if (_doc->query_save())
    e->accept();
  else
    e->ignore();
}

void txtWin::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  cal_visLinCol();
}

void txtWin::paintEvent(QPaintEvent*) {
  if (!_doc || !_frm) return;
  // A document renamed by Save As passes its name on here.
  QString title = QString::fromLatin1(_doc->get_fileName());
  if (windowTitle() != title) {
    setWindowTitle(title);
    if (parentWidget()) parentWidget()->setWindowTitle(title);
  }
  cal_visLinCol();
  const int cw = _frm->get_chrW(), ch = _frm->get_chrH();
  QPainter p(this);
  const QFontMetrics fm(_frm->get_font(0));
  const int nLin = _doc->get_nLin();
  const int rows = std::min(_visRows + 1, nLin - _top);
  for (int i = 0; i < rows; ++i) {
    int len = 0, style = 0;
    const char* s = _doc->get_sLin(_top + i, &len, &style);
    if (!s || len <= _left) continue;
    if (style & STY_HIGHLIGHT) p.fillRect(0, i * ch, (len - _left) * cw, ch, Qt::yellow);
    p.setFont(_frm->get_font(style & STY_TITLE ? 1 : style & STY_COMMENT ? 2 : 0));
    QColor c = Qt::black;
    if (style & (STY_ERROR | STY_BUG))
      c = Qt::red;
    else if (style & STY_WARNING)
      c = Qt::magenta;
    else if (style & STY_FOUND)
      c = Qt::red;
    else if (style & STY_TITLE)
      c = Qt::black;
    else if (style & (STY_PLAIN | STY_COMMENT | STY_INFO))
      c = Qt::blue;
    p.setPen(c);
    p.drawText(0, i * ch + fm.ascent(), QString::fromLatin1(s + _left, len - _left));
  }
  if (_doc->get_fileType() != FT_MSG) {
    p.setPen(_frm->get_pen(0));
    for (int col : {RULER_COL1, RULER_COL2}) {
      int x = col2x(col) + 1;
      if (x > 0 && x <= width()) p.drawLine(x, 0, x, height());
    }
  }
  QPoint m = marker();
  if (m.x() >= 0) {
    int d = ch / 5;
    const QPoint pts[5] = {{m.x(), m.y() + d},
                           {m.x() - d, m.y() + d},
                           {m.x() - 2 * d, m.y()},
                           {m.x() - d, m.y() - d},
                           {m.x(), m.y() - d}};
    p.setPen(_frm->get_pen(6));
    p.drawPolygon(pts, 5);
  }
  // The caret: a bar before the cursor's cell while it is in view.
  const int cl = _doc->get_iCurLin() - _top, cc = _doc->get_iCurCol() - _left;
  if (nLin > 0 && cl >= 0 && cl < _visRows + 1 && cc >= 0)
    p.fillRect(cc * cw, cl * ch, 2, ch, Qt::black);
}
