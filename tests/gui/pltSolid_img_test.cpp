// Section solids rendered into an image on the QPainter canvas: palette colours by the order
// sections were added, and a member no solid stands for shown as its coloured line.
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <string>

#include "plot/pltShapes.h"
#include "plot/qtCanvas.h"
#include "tests/plot/plotModel.h"

namespace {

struct SolidImage {
  QImage img;
  pltView view;
  SolidImage(Model& m, int w, int h) : img(w, h, QImage::Format_RGB32), view(m.get_inpDoc(), &m) {
    view.set_size(w, h);
    view._SMDD._flg[MEM_THICKNESS] = 1;
    view._SLDD._wDeform = 0;
  }
  void render() {
    img.fill(Qt::white);
    QPainter p(&img);
    qtCanvas c(&p, img.height());
    view.set_canvas(c.canvas());
    EXPECT_EQ(view.Paint(), PAINT_DONE);
    view.set_canvas(pltCanvas());
  }
  // Pixels of colour rgb within r pixels of the projected middle of member i.
  int near_mid(Model& m, int i, QRgb rgb, int r) {
    int n = 0;
    int32_t* idx = m.get_memJoiIdx(i, n);
    if (!idx || n != 2) return 0;
    const point &a = *view.prjAsn.at(idx[0]), &b = *view.prjAsn.at(idx[1]);
    const int x = static_cast<int>(std::lround((a.x + b.x) / 2));
    const int y = img.height() - static_cast<int>(std::lround((a.y + b.y) / 2));
    int hits = 0;
    for (int dx = -r; dx <= r; ++dx)
      for (int dy = -r; dy <= r; ++dy)
        if (img.valid(x + dx, y + dy) && (img.pixel(x + dx, y + dy) & 0xFFFFFF) == rgb) ++hits;
    return hits;
  }
};

// Eight boxes, one section each, added in turn.
std::string eightBoxes() {
  std::string t =
      "units: m\njoints\n  A1: 0 0 0; B1: 0 3 0\n  A2: 1.5 0 0; B2: 1.5 3 0\n"
      "  A3: 3 0 0; B3: 3 3 0\n  A4: 4.5 0 0; B4: 4.5 3 0\n  A5: 6 0 0; B5: 6 3 0\n"
      "  A6: 7.5 0 0; B6: 7.5 3 0\n  A7: 9 0 0; B7: 9 3 0\n  A8: 10.5 0 0; B8: 10.5 3 0\n"
      "units: MPa kg/m3\nmaterials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n"
      "units: mm\nsections\n";
  for (int k = 1; k <= 8; ++k) t += "  S" + std::to_string(k) + ": box d= 400 b= 400 t= 20\n";
  t += "units: m\nmembers\n";
  for (int k = 1; k <= 8; ++k) {
    const std::string n = std::to_string(k);
    t += "  M" + n + ": A" + n + " B" + n + " sec= S" + n + (k == 1 ? " mat= S355\n" : "\n");
  }
  return t;
}

TEST(SolidImage, sectionsTakeThePaletteInTurn) {
  PlotModel pm;
  Model& m = pm.load(eightBoxes());
  ASSERT_EQ(m.get_memLst()->get_n(), 8);
  SolidImage si(m, 900, 500);
  si.render();
  const QRgb want[8] = {0x00FFFF, 0xC0C0C0, 0x00FF00, 0xFF00FF,
                        0xFF0000, 0xFFFF00, 0x808080, 0x00FFFF};
  for (int k = 0; k < 8; ++k) {
    const int i = m.get_iMem(("M" + std::to_string(k + 1)).c_str());
    EXPECT_GT(si.near_mid(m, i, want[k], 6), 0) << "member M" << k + 1;
    // Only its own colour: a neighbour's fill does not reach it.
    for (int j = 0; j < 7; ++j) {
      if (want[j] == want[k]) continue;
      EXPECT_EQ(si.near_mid(m, i, want[j], 6), 0) << k + 1 << " " << j;
    }
  }
}

// A taper (a tube group ending in a wide flange) has no solid: its line shows in its colour
// among the other members' solids.
TEST(SolidImage, taperMemberShowsAsItsColouredLine) {
  std::string deck = readFile(fs::path(ULK_FORMATS_DATA) / "portal.sac");
  const size_t at = deck.find("GRUP CN EP2");
  ASSERT_NE(at, std::string::npos);
  deck.replace(at, 11, "GRUP CN EW1");
  PlotModel pm;
  Model& m = pm.load(deck, false, "t.sac");
  int taper = 0;
  for (int i = 1; i <= m.get_memLst()->get_n(); ++i)
    if (m.get_memSecPtr(i)->_type == SEC_TAPER) taper = i;
  ASSERT_GT(taper, 0);
  SolidImage si(m, 800, 600);
  si.render();
  const QRgb col = static_cast<QRgb>(ref_rgb(sec_colour(m.get_memSecFlg(taper))));
  EXPECT_GT(si.near_mid(m, taper, col, 1), 0);
}

}  // namespace

namespace {

// Not a test of behaviour: with ULK_SHOT_SOLIDS set, the solids of the jacket example (or of
// the model file ULK_SHOT_FILE) without the deformed shape are saved there as a picture.
TEST(SolidImage, jacketPictureWhenAsked) {
  const char* shot = std::getenv("ULK_SHOT_SOLIDS");
  if (!shot) GTEST_SKIP() << "ULK_SHOT_SOLIDS not set";
  const char* file = std::getenv("ULK_SHOT_FILE");
  PlotModel pm;
  Model& m = pm.load(readFile(file ? fs::path(file) : fs::path(ULK_EXAMPLES) / "jacket.i"));
  SolidImage si(m, 1200, 900);
  if (const char* az = std::getenv("ULK_SHOT_AZ")) si.view.set_angles(std::atof(az), 0.35L);
  si.render();
  EXPECT_TRUE(si.img.save(shot));
}

}  // namespace
