// A SACS deck with a WAVE card in the desktop: after its run the wave-theory window shows the
// deck's wave, and Show Loading offers the wave settings for its wave loading only.
#include "analysis/Wave.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <cmath>
#include <string>

#include "app/ShoDlgs.h"
#include "app/picWin.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/desk/frmCmd.h"
#include "model/Model.h"
#include "platform/ScriptedHost.h"
#include "plot/pltDlgRecs.h"
#include "tests/gui/deskTest.h"
#include "tests/plot/plotModel.h"

namespace {

const fs::path JACKET = fs::path(ULK_EXAMPLES) / "jacket.sac";

void forget_wave() {
  curWavPar() =
      wavPar{UNDEF_REAL, UNDEF_REAL, UNDEF_REAL, UNDEF_INT, UNDEF_INT, UNDEF_REAL, UNDEF_REAL, ""};
}

struct JacketDesk : Desk {
  void SetUp() override {
    Desk::SetUp();
    forget_wave();
  }
  void settle() {
    for (int k = 0; k < 5; ++k) {
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The wave window with a client of w x h pixels.
  picWin* waveWin(int w, int h) {
    EXPECT_TRUE(frm->command(CM_WINWAVE));
    settle();
    picWin* p = frm->get_picWin();
    if (!p) return nullptr;
    QWidget* sw = p->parentWidget();
    sw->resize(sw->size() - p->size() + QSize(w, h));
    settle();
    EXPECT_EQ(p->size(), QSize(w, h));
    return p;
  }
};

// Column and image row of a diagram point in a 400 x 300 client (the diagram's own mapping).
int col(long double x) { return 40 + static_cast<int>(std::lround(360 * (x + 2.7L) / 1.9L)); }
int row(long double y) {
  return 300 - (30 + static_cast<int>(std::lround(270 * (y + 4.4L) / 2.9L)));
}

TEST_F(JacketDesk, waveWindowShowsTheWaveOfTheDeckRun) {
  fs::copy_file(JACKET, dir.path / "jacket.sac");
  picWin* before = waveWin(400, 300);
  ASSERT_NE(before, nullptr);
  const QColor red(255, 0, 0);
  int redBefore = 0;
  QImage img = before->grab().toImage();
  for (int x = 41; x < 400; ++x) redBefore += img.pixelColor(x, 150) == red;
  EXPECT_EQ(redBefore, 0) << "no wave yet: no cross-hair";
  before->parentWidget()->close();
  settle();

  ASSERT_TRUE(frm->open_file("jacket.sac"));
  pressOkWhenOffered();
  frm->command(CM_RUNSOLVE);
  settle();
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->get_solved()) << logText();
  const wavPar& p = curWavPar();
  EXPECT_EQ(p._depth, 30);
  EXPECT_EQ(p._height, 6);
  EXPECT_EQ(p._period, 12);

  picWin* w = waveWin(400, 300);
  ASSERT_NE(w, nullptr);
  img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const long double gT2 = GRAVITY * 144;
  const int X = col(std::log10(30 / gT2)), Y = row(std::log10(6 / gT2));
  EXPECT_EQ(img.pixelColor(X, 150), red);
  EXPECT_EQ(img.pixelColor(X, 260), red);
  EXPECT_EQ(img.pixelColor(X + 30, Y), red);
  EXPECT_EQ(img.pixelColor(X - 1, 150), QColor(255, 255, 255));
}

TEST_F(JacketDesk, showLoadingOffersWaveSettingsForTheWaveLoadingOnly) {
  PlotModel pm;
  Model* m = nullptr;
  {
    // Scanned without a frame's windows.
    ScriptedHost sh;
    set_host(&sh);
    m = &pm.load(readFile(JACKET), false, "jacket.sac");
    set_host(get_qtHost());
  }
  ASSERT_EQ(m->get_loaLst()->get_n(), 2);
  RecView rv(*m, 400, 300);
  rv.paint();
  pltDlgRec rec;
  rec.view = &rv.view;
  rec.refresh = [](bool) {};
  int seen = 0;
  get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
    auto* list = qobject_cast<QComboBox*>(d->control(IDC_LOA_LIST));
    ASSERT_NE(list, nullptr);
    auto waveOn = [&] {
      int on = 0;
      for (int k = 0; k < N_LOA_WAVECHK; ++k)
        on += qobject_cast<QCheckBox*>(d->control(IDC_LOA_VELX + k))->isEnabled();
      return on + qobject_cast<QLineEdit*>(d->control(IDC_LOA_GRID))->isEnabled();
    };
    ASSERT_EQ(list->count(), 2);
    // Set up with the storm loading current, its wave settings offered at once; each change
    // of the choice is followed.
    ASSERT_EQ(list->currentText().toStdString().rfind("STRM", 0), 0u);
    EXPECT_EQ(waveOn(), N_LOA_WAVECHK + 1);
    for (int i : {1, 0, 1}) {
      list->setCurrentIndex(i);
      const std::string item = list->itemText(i).toStdString();
      SCOPED_TRACE(item);
      EXPECT_EQ(waveOn(), item.rfind("STRM", 0) == 0 ? N_LOA_WAVECHK + 1 : 0);
      ++seen;
    }
    d->reject();
  });
  run_pltDlg<DLG_SHOLOADING>(rec);
  get_qtHost()->set_dlgAnswerer(nullptr);
  EXPECT_EQ(seen, 3);
}

}  // namespace
