// The wave diagram window: its pixels at a known client size and wave, its text lines through
// a recording paint device, the small clients that draw nothing, and the repaints that a
// resize and a wave calculation cause.
#include "app/picWin.h"

#include <QEvent>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>
#include <cmath>
#include <optional>

#include "analysis/Wave.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/myMath.h"
#include "model/Model.h"
#include "tests/gui/deskTest.h"

namespace {

// A paint device that keeps what is drawn on it: the texts with their baselines, and lines.
class recEngine : public QPaintEngine {
 public:
  struct text {
    QPointF at;
    QString txt;
  };
  std::vector<text> texts;
  int nLines = 0;

  recEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawLines(const QLineF*, int n) override { nLines += n; }
  void drawLines(const QLine*, int n) override { nLines += n; }
  void drawPath(const QPainterPath&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& t) override {
    texts.push_back({p, t.text()});
  }
  Type type() const override { return QPaintEngine::User; }
};

class recDevice : public QPaintDevice {
 public:
  explicit recDevice(QSize s) : _size(s) {}
  ~recDevice() override = default;
  QPaintEngine* paintEngine() const override { return &eng; }
  mutable recEngine eng;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return _size.width();
      case PdmHeight:
        return _size.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  QSize _size;
};

// Counts the paint events of a widget.
struct paintCount : QObject {
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

struct WaveDesk : Desk {
  std::optional<Wave> wave;

  void SetUp() override {
    Desk::SetUp();
    // The diagram's cross-hair needs a current model and a wave; nothing computed yet.
    frm->command(CM_FILENEWMODEL);
    ASSERT_NE(get_curModel(), nullptr);
    curWavPar() = wavPar{UNDEF_REAL, UNDEF_REAL, UNDEF_REAL, UNDEF_INT,
                         UNDEF_INT,  UNDEF_REAL, UNDEF_REAL, ""};
    wave.emplace(get_curModel());
  }
  void TearDown() override {
    wave.reset();
    Desk::TearDown();
  }

  void calc(long double d, long double H, long double T) {
    envPar env{};
    wave->calc(wavPar{d, H, T, WAV_STOKES5, 0, UNDEF_REAL, UNDEF_REAL, ""}, env);
  }

  picWin* open() {
    EXPECT_TRUE(frm->command(CM_WINWAVE));
    QApplication::processEvents();
    return frm->get_picWin();
  }

  // Gives the window a client of w x h pixels.
  static void client(picWin* p, int w, int h) {
    QWidget* sw = p->parentWidget();
    sw->resize(sw->size() - p->size() + QSize(w, h));
    QApplication::processEvents();
    ASSERT_EQ(p->size(), QSize(w, h));
  }

  static QImage shot(picWin* p) {
    return p->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  static bool is(const QImage& img, int x, int y, QColor c) { return img.pixelColor(x, y) == c; }
};

const QColor white(255, 255, 255), black(0, 0, 0), red(255, 0, 0);

}  // namespace

TEST_F(WaveDesk, aWindowPerCommandTitledWaveTheoryAndForgottenWhenClosed) {
  picWin* a = open();
  ASSERT_NE(a, nullptr);
  picWin* b = open();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(frm->get_picWin(), b);
  EXPECT_EQ(a->parentWidget()->windowTitle(), "WaveTheory");
  EXPECT_EQ(b->parentWidget()->windowTitle(), "WaveTheory");
  b->parentWidget()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frm->get_picWin(), nullptr);
}

// A 400 x 300 client and d = 100 m, H = 10 m, T = 12 s: Xw = -1.1499 at column
// 40 + round(360 (Xw + 2.7) / 1.9) = 334, Yw = -2.1499 at row 30 + round(270 (Yw + 4.4) / 2.9)
// = 239 from the bottom, that is pixel row 300 - 239 = 61 of the image.
TEST_F(WaveDesk, axesLimitAndCrossHairLandOnTheirPixels) {
  calc(100, 10, 12);
  picWin* p = open();
  client(p, 400, 300);
  QImage img = shot(p);
  ASSERT_EQ(img.size(), QSize(400, 300));
  // Axes: column 40 from the top to row 30, row 30 (image row 270) to the right edge.
  EXPECT_TRUE(is(img, 40, 5, black));
  EXPECT_TRUE(is(img, 40, 200, black));
  EXPECT_TRUE(is(img, 300, 270, black));
  EXPECT_TRUE(is(img, 39, 200, white));
  EXPECT_TRUE(is(img, 300, 271, white));
  // The breaking limit through column 174, row 244 and level at row 293 near the right edge.
  EXPECT_TRUE(is(img, 174, 300 - 244, black));
  EXPECT_TRUE(is(img, 399, 300 - 293, black));
  // The cross-hair.
  EXPECT_TRUE(is(img, 334, 150, red));
  EXPECT_TRUE(is(img, 334, 269, red));
  EXPECT_TRUE(is(img, 250, 61, red));
  EXPECT_TRUE(is(img, 333, 150, white));
  EXPECT_TRUE(is(img, 250, 62, white));
  // Nothing below the x axis but ticks and numbers: the bottom-right corner stays blank.
  EXPECT_TRUE(is(img, 395, 295, white));
  // The labels are in the text colour, black, though the red pen is the one selected: the
  // first line's box holds dark pixels and no red one.
  int dark = 0, reddish = 0;
  for (int y = 2; y < 2 + QFontMetrics(frm->get_font(0)).height(); ++y)
    for (int x = 42; x < 100; ++x) {
      QColor c = img.pixelColor(x, y);
      if (c.red() < 128 && c.green() < 128) ++dark;
      if (c.red() > c.green() + 60) ++reddish;
    }
  EXPECT_GT(dark, 20);
  EXPECT_EQ(reddish, 0);
}

TEST_F(WaveDesk, theFourTextLinesInTheFramesFont) {
  calc(100, 10, 12);
  picWin* p = open();
  client(p, 400, 300);
  recDevice dev(p->size());
  p->render(&dev);
  QFontMetrics fm(frm->get_font(0));
  const char* want[] = {"stokes5", "D= 100.00", "H= 10.00", "T= 12.00"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(want[i]);
    // Top-left corner at x = 42, the first 2 pixels below the top, each next lower by the
    // font's height + 2.
    QPointF base(42, 2 + i * (fm.height() + 2) + fm.ascent());
    int found = 0;
    for (const recEngine::text& t : dev.eng.texts)
      if (t.txt == want[i] && t.at == base) ++found;
    EXPECT_EQ(found, 1);
  }
  EXPECT_GT(dev.eng.nLines, 360);
}

// A client without a curve column or without a row above the bottom margin shows its
// background only: no line, no text, and no division by zero for the sanitizers.
TEST_F(WaveDesk, aClientAtOrBelowTheMarginsDrawsNothing) {
  calc(100, 10, 12);
  picWin* p = open();
  const QSize sizes[] = {{40, 30}, {1, 1}, {40, 300}, {400, 30}};
  for (QSize s : sizes) {
    SCOPED_TRACE(testing::Message() << s.width() << " x " << s.height());
    p->parentWidget()->setMinimumSize(0, 0);
    p->setMinimumSize(0, 0);
    client(p, s.width(), s.height());
    recDevice dev(p->size());
    p->render(&dev);
    EXPECT_EQ(dev.eng.nLines, 0);
    EXPECT_TRUE(dev.eng.texts.empty());
    QImage img = shot(p);
    EXPECT_TRUE(is(img, 0, 0, white));
    EXPECT_TRUE(is(img, s.width() - 1, s.height() - 1, white));
  }
}

// At 500 x 400 the cross-hair moves to column 40 + round(460 (Xw + 2.7) / 1.9) = 415 and row
// 30 + round(370 (Yw + 4.4) / 2.9) = 317, image row 83.
TEST_F(WaveDesk, aResizeRepaintsAtTheNewSize) {
  calc(100, 10, 12);
  picWin* p = open();
  client(p, 400, 300);
  paintCount paints;
  p->installEventFilter(&paints);
  client(p, 500, 400);
  EXPECT_GT(paints.n, 0);
  QImage img = shot(p);
  EXPECT_TRUE(is(img, 415, 200, red));
  EXPECT_TRUE(is(img, 250, 83, red));
  EXPECT_TRUE(is(img, 300, 370, black));  // the x axis, 30 above the new bottom
  EXPECT_TRUE(is(img, 334, 200, white));  // not where it was
}

TEST_F(WaveDesk, everyWaveWindowRepaintsAfterACalculation) {
  picWin* a = open();
  picWin* b = open();
  client(a, 400, 300);
  client(b, 400, 300);
  // Before any wave: no cross-hair.
  EXPECT_TRUE(is(shot(a), 334, 150, white));
  paintCount pa, pb;
  a->installEventFilter(&pa);
  b->installEventFilter(&pb);
  calc(100, 10, 12);
  QApplication::processEvents();
  EXPECT_GT(pa.n, 0);
  EXPECT_GT(pb.n, 0);
  EXPECT_TRUE(is(shot(a), 334, 150, red));
  // The same parameters again compute nothing and repaint nothing.
  pa.n = pb.n = 0;
  calc(100, 10, 12);
  QApplication::processEvents();
  EXPECT_EQ(pa.n, 0);
  EXPECT_EQ(pb.n, 0);
  a->removeEventFilter(&pa);
  b->removeEventFilter(&pb);
}
