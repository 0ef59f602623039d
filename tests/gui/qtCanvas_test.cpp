// The QPainter canvas both the plot window and the wave window draw on: the colour its texts
// take, probed pixel by pixel in an image.
#include "plot/qtCanvas.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdlib>

namespace {

struct ink {
  int pixels = 0;  // not white
  int full = 0;    // exactly the colour
  int other = 0;   // no blend of the colour into white: another colour's
};

// Whether pixel p is colour c laid over white with some coverage (the glyphs' smoothed edges).
bool blendOf(QRgb p, QRgb c) {
  const int pc[3] = {qRed(p), qGreen(p), qBlue(p)}, cc[3] = {qRed(c), qGreen(c), qBlue(c)};
  int dp = 0, dc = 0;
  for (int k = 0; k < 3; ++k) {
    dp += 255 - pc[k];
    dc += 255 - cc[k];
  }
  const double a = static_cast<double>(dp) / dc;
  for (int k = 0; k < 3; ++k)
    if (std::abs(pc[k] - (255 - a * (255 - cc[k]))) > 3) return false;
  return true;
}

// Text drawn at (2, 24) of a white 120 x 30 image, y up, with the given pen in force and the
// text colour set first unless textRgb is negative: its pixels against the colour want.
ink inkOf(int penRgb, int textRgb, QRgb want) {
  QImage img(120, 30, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  QFont f("DejaVu Sans Mono");
  f.setPixelSize(16);
  p.setFont(f);
  qtCanvas c(&p, img.height());
  c.pen((penRgb >> 16) & 0xFF, (penRgb >> 8) & 0xFF, penRgb & 0xFF, 1, drw::SOLID);
  if (textRgb >= 0) c.text_color((textRgb >> 16) & 0xFF, (textRgb >> 8) & 0xFF, textRgb & 0xFF);
  c.text(2, 24, "H/gT2 #");
  p.end();
  ink r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb px = img.pixel(x, y) | 0xFF000000;
      if (px == 0xFFFFFFFF) continue;
      ++r.pixels;
      r.full += px == (want | 0xFF000000);
      r.other += !blendOf(px, want);
    }
  return r;
}

// Texts take the text colour, black until set, and never the pen's: the wave window never
// sets one and labels its diagram in black under a red pen; the plot sets one per label.
TEST(QtCanvas, textsTakeTheTextColourNeverThePen) {
  struct Case {
    const char* what;
    int pen, text;  // 0xRRGGBB; text -1: never set
    QRgb want;
  };
  const Case cases[] = {
      {"a fresh canvas under a red pen (the wave window)", 0xFF0000, -1, 0x000000},
      {"a fresh canvas under a light blue pen", 0x0000FF, -1, 0x000000},
      {"light blue under a black pen (the plot's results)", 0x000000, 0x0000FF, 0x0000FF},
      {"grey under a red pen (the plot's labels)", 0xFF0000, 0x808080, 0x808080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ink k = inkOf(c.pen, c.text, c.want);
    EXPECT_GT(k.pixels, 40);
    EXPECT_GT(k.full, 10);
    EXPECT_EQ(k.other, 0);
  }
}

}  // namespace
