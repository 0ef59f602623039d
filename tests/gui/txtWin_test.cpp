// The text window painted into an image and probed: line colours by style, the highlight, the
// rulers, the marker, the caret and Latin-1 bytes.
#include <QImage>
#include <QPainter>

#include "foundation/Message_log.h"
#include "foundation/docSlots.h"
#include "foundation/lineStyle.h"
#include "foundation/desk/pltHooks.h"
#include "tests/gui/deskTest.h"

namespace {

// Whether any pixel of the rectangle has the colour.
bool any(const QImage& img, QRect r, QColor c) {
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.pixelColor(x, y) == c) return true;
  return false;
}

QImage render(QWidget* w) {
  QImage img(w->size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  w->render(&img);
  return img;
}

}  // namespace

struct TxtWinDesk : Desk {
  txtWin* win = nullptr;
  txtDoc* doc = nullptr;
  int cw = 0, ch = 0;
  void open(const char* name, const char* text) {
    writeFile(dir.path / name, text);
    doc = frm->open_txtDoc(name, 1, 0);
    ASSERT_NE(doc, nullptr);
    win = frm->find_txtWin(name);
    ASSERT_NE(win, nullptr);
    win->parentWidget()->resize(1800, 400);
    QApplication::processEvents();
    cw = frm->get_chrW();
    ch = frm->get_chrH();
  }
  QRect row(int i, int cols = 40) const { return QRect(0, i * ch, cols * cw, ch); }
};

TEST_F(TxtWinDesk, linesTakeTheirStylesColours) {
  open("s.txt", "error line\nwarning line\nhighlighted\nplain text\ntitle in bold\n");
  struct Case {
    int style;
    QColor ink;
  } cases[] = {
      {STY_ERROR | STY_TITLE, Qt::red},  // an error stays red in bold
      {STY_WARNING, Qt::magenta},       {STY_HIGHLIGHT, Qt::yellow}, {STY_PLAIN, Qt::blue},
      {STY_TITLE, Qt::black},
  };
  for (int i = 0; i < 5; ++i) {
    doc->set_style(i, cases[i].style);
  }
  QImage img = render(win);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(any(img, row(i), cases[i].ink));
    for (QColor other : {QColor(Qt::red), QColor(Qt::magenta), QColor(Qt::blue)}) {
      if (other != cases[i].ink) {
        EXPECT_FALSE(any(img, row(i, 13).adjusted(3, 0, 0, 0), other));
      }
    }
  }
}

TEST_F(TxtWinDesk, rulersMarkerAndCaret) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\n";
  open("r.txt", text.c_str());
  doc->go_lin(20, 3, 0);
  QImage img = render(win);
  const QColor grey(128, 128, 128);
  for (int col : {RULER_COL1, RULER_COL2}) {
    int x = win->col2x(col) + 1;
    ASSERT_LT(x, img.width());
    EXPECT_EQ(img.pixelColor(x, img.height() - 2), grey) << col;
  }
  QPoint m = win->marker();
  ASSERT_GE(m.x(), 0);
  EXPECT_EQ(m.y(), win->height() * 20 / doc->get_nLin());
  EXPECT_TRUE(any(img, QRect(m.x() - 2 * ch / 5, m.y() - 2, 2 * ch / 5, 4), QColor(192, 192, 192)));
  // The caret: a black bar at the cursor's cell, in a row that holds no black text.
  QRect caret(3 * cw, (20 - 0) * ch, 2, ch);
  if (caret.bottom() < img.height()) {
    EXPECT_TRUE(any(img, caret, Qt::black));
  }
}

TEST_F(TxtWinDesk, theLogHasNoRulersAndBytesAreLatin1) {
  open("l.txt", "caf\xe9\n");
  EXPECT_STREQ(doc->get_sLin(0), "caf\xe9");
  doc->set_style(0, STY_PLAIN);
  QImage img = render(win);
  // The same text drawn as Latin-1 by hand: the window's cells must match it.
  QImage ref(img.size(), QImage::Format_RGB32);
  ref.fill(Qt::white);
  {
    QPainter p(&ref);
    p.setFont(frm->get_font(0));
    p.setPen(Qt::blue);
    p.drawText(0, QFontMetrics(frm->get_font(0)).ascent(), QString::fromUtf8("caf\u00e9"));
  }
  const QRect cells(cw, 0, 3 * cw, ch);  // past the caret in column 0
  EXPECT_EQ(img.copy(cells), ref.copy(cells));

  Msg.info("a log line");
  Msg.upd_txtWin();
  txtWin* log = frm->find_txtWin("msg.log");
  ASSERT_NE(log, nullptr);
  log->parentWidget()->resize(1800, 300);
  QApplication::processEvents();
  QImage li = render(log);
  int x = log->col2x(RULER_COL1) + 1;
  ASSERT_LT(x, li.width());
  EXPECT_NE(li.pixelColor(x, li.height() - 2), QColor(128, 128, 128));
}

TEST_F(TxtWinDesk, anEmptyDocumentDrawsNothing) {
  open("e.txt", "");
  EXPECT_EQ(win->marker(), QPoint(-1, -1));
  QImage img = render(win);
  for (QColor c : {QColor(Qt::blue), QColor(Qt::black), QColor(192, 192, 192)})
    EXPECT_FALSE(any(img, QRect(0, 0, 70 * cw, img.height()), c));
}

TEST_F(Desk, theLogWindowShowsItsLinesAfterGrowingFromSmall) {
  // The log follows its end while its window is a sliver (as under tiled windows); once the
  // window grows, the lines above the end come back into view instead of empty rows.
  Msg.info("first line of the log");
  Msg.upd_txtWin();
  txtWin* w = get_msgWin();
  ASSERT_NE(w, nullptr);
  w->parentWidget()->resize(600, 3 * frm->get_chrH());
  QApplication::processEvents();
  for (int i = 0; i < 30; ++i) Msg.info("another line");
  w->parentWidget()->resize(600, 40 * frm->get_chrH());
  QApplication::processEvents();
  QImage img(w->size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  w->render(&img);
  // The log has about 32 lines and the window room for more than 30: every row up to the last
  // line carries ink, the top row included.
  const int ch = frm->get_chrH(), nLin = Msg.get_logDoc()->get_nLin();
  ASSERT_GT(w->get_visRows(), 30);
  int inked = 0;
  for (int r = 0; r < std::min(nLin - 1, w->get_visRows()); ++r) {
    bool ink = false;
    for (int y = r * ch; y < (r + 1) * ch && !ink; ++y)
      for (int x = 0; x < 200 && !ink; ++x) ink = img.pixelColor(x, y) != QColor(Qt::white);
    inked += ink;
  }
  EXPECT_GE(inked, std::min(nLin - 1, w->get_visRows()) - 1);
}

TEST_F(TxtWinDesk, theCoreRepaintsAndMovesWindowsByTitleThroughThePlotTable) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\n";
  writeFile(dir.path / "b.txt", text);
  open("a.txt", text.c_str());
  txtWin* a = win;
  ASSERT_NE(frm->open_txtDoc("b.txt", 1, 0), nullptr);
  txtWin* b = frm->find_txtWin("b.txt");
  ASSERT_NE(b, nullptr);
  QApplication::processEvents();
  ASSERT_EQ(a->get_top(), 0);
  // Only the window of that title moves to its end; a repaint alone moves none.
  plt_updTxtWins(0, "a.txt");
  EXPECT_EQ(a->get_top(), 0);
  plt_updTxtWins(1, "a.txt");
  EXPECT_GT(a->get_top(), 100);
  EXPECT_LE(a->get_top() + a->get_visRows(), doc->get_nLin() + 1);
  EXPECT_EQ(b->get_top(), 0);
  plt_updTxtWins(1, "*");
  EXPECT_GT(b->get_top(), 100);
}
