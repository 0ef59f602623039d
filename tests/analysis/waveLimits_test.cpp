// The validity diagram: its curves at their published points and joints, and the drawing,
// recorded on a canvas, against the pixel mapping of a 400 x 300 client.
#include "analysis/waveLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/drwRecorder.h"
#include "wave_test.h"

namespace {

using wav::WaveTest;

TEST(WaveLimits, CurvesAtTheirPublishedPoints) {
  rep::Scanned s("");
  struct Case {
    const char* what;
    long double got, want;
  };
  const long double e = 1e-9L;
  const Case cases[] = {
      {"Airy at -1.7 from the left", LimitWave_Airy(-1.7L - e), -3.208L},
      {"Airy at -1.7 from the right", LimitWave_Airy(-1.7L + e), -3.208L},
      {"Airy beyond -0.844", LimitWave_Airy(-0.5L), -2.735L},
      {"breaking at -0.854", LimitWave_Breaking(-0.854L), -1.577L},
      {"breaking's line at -3.315", LimitWave_Breaking(-3.315L), -3.414L},
      {"breaking at -1.959 from both sides",
       LimitWave_Breaking(-1.959L - e) - LimitWave_Breaking(-1.959L + e), 0},
      {"Stokes at -1.959", LimitWave_Stokes5(-1.959L), -2.65L},
      {"Stokes at -1.301 from both sides",
       LimitWave_Stokes5(-1.301L - e) - LimitWave_Stokes5(-1.301L + e), 0},
      {"order curve 1 at -1.9915", LimitWave_Streamf(-1.9915L, 1), -2.709L},
      {"order curve 2 at its last node", LimitWave_Streamf(-2.354L, 2), -3.458L},
      {"order curve 5 at its first node", LimitWave_Streamf(-2.469L, 5), -2.588L},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 0.0005L) << c.what;
  // The polynomials meet their straight neighbours to the curves' three decimals.
  EXPECT_NEAR(LimitWave_Airy(-0.844L - e), -2.735L, 0.002L);
  EXPECT_NEAR(LimitWave_Stokes5(-0.813L), -1.646L, 0.002L);
  EXPECT_NEAR(LimitWave_Breaking(-1.959L), -2.072L, 0.002L);

  EXPECT_EQ(LimitWave_Stokes5(-1.96L), UNDEF_REAL);
  EXPECT_EQ(LimitWave_Streamf(-2.3L, 1), UNDEF_REAL);  // beyond the last node
  EXPECT_EQ(LimitWave_Streamf(-1.9L, 1), UNDEF_REAL);  // before the first
  int l0 = Msg.get_numLin();
  EXPECT_EQ(LimitWave_Streamf(-1.0L, 6), UNDEF_REAL);  // curve 5's value
  EXPECT_EQ(countIn(logSince(l0), "invalid order [6] in LimitWave_Streamf, 12 is used"), 1);
}

// d = 10 m, T = 10 s: the breaking height is 7.715 m, H = 7 m stays.
TEST(WaveLimits, BreakingHeight) {
  rep::Scanned s("");
  long double gT2 = GRAVITY * 100;
  long double Hb = std::pow(10.0L, LimitWave_Breaking(std::log10(10 / gT2))) * gT2;
  EXPECT_NEAR(Hb, 7.715L, 0.0005L);
}

class WaveDiagramTest : public WaveTest {
 protected:
  drwRecorder rec;
  // The segments drawn with the pen rgb (0: black, the pen the canvas holds at the start).
  std::vector<drwOp> segs(int rgb) const {
    std::vector<drwOp> v;
    for (const drwOp& o : rec.of("seg"))
      if (o.rgb == rgb) v.push_back(o);
    return v;
  }
  static bool ends(const std::vector<drwOp>& v, int x, int y, int tol = 0) {
    for (const drwOp& o : v)
      if (std::abs(o.x2 - x) <= tol && std::abs(o.y2 - y) <= tol) return true;
    return false;
  }
  static bool is(const drwOp& o, int x1, int y1, int x2, int y2) {
    return o.x1 == x1 && o.y1 == y1 && o.x2 == x2 && o.y2 == y2;
  }
  // A text at x, y in black: the labels never take a pen's colour.
  bool hasText(int x, int y, const std::string& t) const {
    for (const drwOp& o : rec.of("text"))
      if (o.x1 == x && o.y1 == y && o.text == t) return o.rgb == 0;
    return false;
  }
};

// Pixels of a 400 x 300 client, computed by hand: column 40 + round(360 (x + 2.7) / 1.9),
// row 30 + round(270 (y + 4.4) / 2.9).
TEST_F(WaveDiagramTest, CurvesAndCrossHairAtTheirPixels) {
  calc(100, 10, 12, WAV_STOKES5);
  plot_waveLimits(rec, 400, 300);

  std::vector<drwOp> first = segs(0x000000);
  ASSERT_GE(first.size(), 2u + 360u);
  // Axes, then the breaking limit from column 40 to 400, one vertex per column.
  EXPECT_TRUE(is(first[0], 40, 300, 40, 30));
  EXPECT_TRUE(is(first[1], 40, 30, 400, 30));
  EXPECT_EQ(first[2].x1, 40);
  EXPECT_EQ(first.back().x2, 400);
  // d = 10 m, T = 10 s breaks at 7.715 m: x = log10(10 / 980.7) = -1.9915,
  // y = log10(7.715 / 980.7) = -2.1042, so column 174, row 244.
  EXPECT_TRUE(ends(first, 174, 244));
  // Above x = -0.854 the limit is -1.577: row 293.
  EXPECT_TRUE(ends(first, 399, 293));

  // Linear-theory limit: (-1.7, -3.208) is column 229, row 141.
  std::vector<drwOp> airy = segs(0xFFFF00);
  EXPECT_TRUE(ends(airy, 229, 141));
  EXPECT_EQ(airy.size(), 360u);

  // The Stokes limit starts at x = -1.959 (column 181, row 193) from the linear limit of
  // column 180 (row 112); left of it the pen only moves along that limit.
  std::vector<drwOp> stokes = segs(0xC8640A);
  ASSERT_FALSE(stokes.empty());
  EXPECT_TRUE(is(stokes[0], 180, 112, 181, 193));
  // Right of -0.813 the limit is -1.646: row 286.
  EXPECT_TRUE(ends(stokes, 400, 286));

  // Order curves: curve 1 at (-1.9915, -2.709) is column 174, row 187.
  std::vector<drwOp> orders = segs(0x00FF00);
  EXPECT_TRUE(ends(orders, 174, 187, 1));
  // They end at -3.458 (row 118): nothing drawn below, the lowest within a column's step.
  int lowest = 300;
  for (const drwOp& o : orders) lowest = std::min(lowest, o.y2);
  EXPECT_GE(lowest, 118);
  EXPECT_LE(lowest, 122);

  // d = 100, H = 10, T = 12: Xw = log10(100 / 1412.2) = -1.1499 (column 334),
  // Yw = -2.1499 (row 239).
  std::vector<drwOp> red = segs(0xFF0000);
  ASSERT_GE(red.size(), 2u);
  EXPECT_TRUE(is(red[0], 334, 30, 334, 300));
  EXPECT_TRUE(is(red[1], 40, 239, 400, 239));
  EXPECT_TRUE(hasText(42, 298, "stokes5"));
  EXPECT_TRUE(hasText(42, 283, "D= 100.00"));
  EXPECT_TRUE(hasText(42, 268, "H= 10.00"));
  EXPECT_TRUE(hasText(42, 253, "T= 12.00"));
  // Decades: 10^-2 at column 173, 10^-1 at 362; 10^0 (column 552) lies beyond the client.
  EXPECT_TRUE(ends(red, 173, 25));
  EXPECT_TRUE(hasText(173, 25, "-2"));
  EXPECT_TRUE(hasText(158, 15, "10"));
  EXPECT_TRUE(ends(red, 362, 25));
  EXPECT_TRUE(hasText(552, 25, "0"));
  EXPECT_TRUE(hasText(350, 40, "D/gT2"));
  // y decades -4 .. -1: rows 67, 160, 253, 346 (the last above the client).
  EXPECT_TRUE(ends(red, 35, 67));
  EXPECT_TRUE(hasText(10, 82, "-4"));
  EXPECT_TRUE(ends(red, 35, 253));
  EXPECT_TRUE(hasText(0, 285, "H/gT2"));
}

// Painting shows the diagram's choice and leaves the computed wave alone.
TEST_F(WaveDiagramTest, PaintingKeepsTheCurrentTheory) {
  calc(100, 10, 12, WAV_AIRY);
  plot_waveLimits(rec, 400, 300);
  EXPECT_EQ(curWavPar()._theory, WAV_AIRY);
  EXPECT_EQ(curWavPar()._order, 0);
  EXPECT_TRUE(hasText(42, 298, "stokes5"));
  EXPECT_NEAR(eta(0), 5.0L, 0.0005L);
  EXPECT_EQ(wav_Xw(), UNDEF_REAL);  // no point was chosen for the computed wave
}

TEST_F(WaveDiagramTest, NoWaveNoCrossHairAndNoRoomNothing) {
  plot_waveLimits(rec, 400, 300);
  for (const drwOp& o : rec.of("text")) EXPECT_NE(o.x1, 42) << o.text;  // no labels
  EXPECT_FALSE(ends(segs(0xFF0000), 400, 239));
  EXPECT_EQ(curWavPar()._theory, UNDEF_INT);
  rec.clear();
  plot_waveLimits(rec, 40, 300);
  plot_waveLimits(rec, 400, 30);
  EXPECT_TRUE(rec.ops.empty());
}

}  // namespace
