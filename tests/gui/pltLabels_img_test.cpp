// The labels of the solved jacket on the rendered picture: every unity check at or over the
// limit is drawn, no member line runs through a label, nothing is drawn over the caption or
// past the frame, zoomed and turned too, and the labels left out are counted.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/strFun.h"
#include "plot/qtCanvas.h"
#include "tests/gui/deskTest.h"
#include "tests/plot/plotModel.h"

namespace {

// The QPainter canvas, noting every text it draws (where, how big, in which colour) and every
// segment with its pen's colour.
class SpyCanvas final : public drwCanvas {
 public:
  struct Txt {
    int x, y, w, h, rgb;  // top left, y up
    std::string text;
  };
  struct Seg {
    int x1, y1, x2, y2, rgb;
  };
  std::vector<Txt> texts;
  std::vector<Seg> segs;

  SpyCanvas(QPainter* p, int h) : _c(p, h) {}
  void pen(int r, int g, int b, int width, drw::Style style) override {
    _pen = (r << 16) | (g << 8) | b;
    _c.pen(r, g, b, width, style);
  }
  drw::Rop rop(drw::Rop mode) override { return _c.rop(mode); }
  void move(int x, int y) override {
    _x = x;
    _y = y;
    _c.move(x, y);
  }
  void line(int x, int y) override {
    segs.push_back({_x, _y, x, y, _pen});
    _x = x;
    _y = y;
    _c.line(x, y);
  }
  void rect(int x1, int y1, int x2, int y2) override { _c.rect(x1, y1, x2, y2); }
  void ellipse(int x1, int y1, int x2, int y2, int fill) override {
    _c.ellipse(x1, y1, x2, y2, fill);
  }
  void pixel(int x, int y, int r, int g, int b) override { _c.pixel(x, y, r, g, b); }
  void fill_rect(int x1, int y1, int x2, int y2, int rgb) override {
    _c.fill_rect(x1, y1, x2, y2, rgb);
  }
  void clip(int x1, int y1, int x2, int y2) override { _c.clip(x1, y1, x2, y2); }
  void no_clip() override { _c.no_clip(); }
  void text_color(int r, int g, int b) override {
    _rgb = (r << 16) | (g << 8) | b;
    _c.text_color(r, g, b);
  }
  void text(int x, int y, const char* t) override {
    Txt n{x, y, 0, 0, _rgb, t};
    _c.text_extent(t, n.w, n.h);
    texts.push_back(n);
    _c.text(x, y, t);
  }
  void text_extent(const char* t, int& w, int& h) override { _c.text_extent(t, w, h); }
  int char_height() override { return _c.char_height(); }

 private:
  qtCanvas _c;
  int _rgb = 0, _pen = 0, _x = 0, _y = 0;
};

// Whether pixel p is white or colour c laid over white (a glyph's edge).
bool inkOrWhite(QRgb p, int c) {
  const int pc[3] = {qRed(p), qGreen(p), qBlue(p)};
  const int cc[3] = {(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF};
  int dp = 0, dc = 0;
  for (int k = 0; k < 3; ++k) {
    dp += 255 - pc[k];
    dc += 255 - cc[k];
  }
  if (dp == 0) return true;
  if (dc == 0) return false;
  const double a = static_cast<double>(dp) / dc;
  for (int k = 0; k < 3; ++k)
    if (std::abs(pc[k] - (255 - a * (255 - cc[k]))) > 3) return false;
  return true;
}

// The solved jacket in a view of w x h, rendered into an image as the plot window renders, at
// a device pixel ratio of dpr.
struct Jacket {
  PlotModel pm;
  Model& m;
  QImage img;
  pltView view;
  std::vector<SpyCanvas::Txt> texts;
  std::vector<SpyCanvas::Seg> segs;
  int ch = 0, dpr = 1;

  Jacket(int w, int h, int scale = 1)
      : m(pm.load(readFile(fs::path(ULK_EXAMPLES) / "jacket.i"), true)),
        img(w * scale, h * scale, QImage::Format_RGB32),
        view(m.get_inpDoc(), &m),
        dpr(scale) {
    img.setDevicePixelRatio(scale);
    view.set_size(w, h);
  }
  void render() {
    img.fill(Qt::white);
    QPainter p(&img);
    QFont f("DejaVu Sans Mono");
    f.setPixelSize(FONT_PX);
    p.setFont(f);
    SpyCanvas c(&p, img.height() / dpr);
    view.set_canvas(pltCanvas(&c));
    EXPECT_EQ(view.Paint(), PAINT_DONE);
    ch = c.char_height();
    view.set_canvas(pltCanvas());
    texts = c.texts;
    segs = c.segs;
  }
  // The device pixel of logical x, y (y up).
  QRgb at(int x, int y) const {
    const QPoint q(x * dpr, (img.height() / dpr - y) * dpr);
    return img.valid(q) ? img.pixel(q) & 0xFFFFFF : 0xFFFFFF;
  }
  // The caption's lines: the title, the loading's totals and centre, the count of hidden labels.
  bool caption(const SpyCanvas::Txt& t) const {
    const std::string name = find_fileNme(m.get_inpDoc()->get_fileName());
    return t.text.find(name) != std::string::npos || t.text.rfind("load ", 0) == 0 ||
           t.text.rfind("CoF", 0) == 0 || t.text.find("hidden: zoom in") != std::string::npos;
  }
  // The pixels of a text's box (y up, top left) that are neither white nor its own ink.
  int foreign(const SpyCanvas::Txt& t) const {
    int n = 0;
    const int H = img.height() / dpr;
    for (int y = t.y - t.h + 1; y <= t.y; ++y)
      for (int x = t.x; x < t.x + t.w; ++x)
        for (int sy = 0; sy < dpr; ++sy)
          for (int sx = 0; sx < dpr; ++sx) {
            const QPoint q(x * dpr + sx, (H - y) * dpr + sy);
            if (img.valid(q) && !inkOrWhite(img.pixel(q), t.rgb)) ++n;
          }
    return n;
  }
  // The ink of a text's own colour in its box.
  int own(const SpyCanvas::Txt& t) const {
    int n = 0;
    for (int y = t.y - t.h + 1; y <= t.y; ++y)
      for (int x = t.x; x < t.x + t.w; ++x) {
        const QPoint q(x, img.height() - y);
        n += img.valid(q) && (img.pixel(q) & 0xFFFFFF) == static_cast<QRgb>(t.rgb);
      }
    return n;
  }
  // Non-white pixels between the window's edge and the frame drawn half a line in from it
  // (Qt's outline of a rectangle takes the pixel past its right and bottom corner).
  int pastFrame() const {
    const int in = ch / 2;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const bool edge =
            x < in || y < in || x > img.width() - in + 1 || y > img.height() - in + 1;
        n += edge && (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu;
      }
    return n;
  }
};

// The members at or over the show-member dialog's unity-check limit, by their label's text.
std::vector<std::string> ucLabels(Model& m, long double lim) {
  std::vector<std::string> r;
  for (int k = 1; k <= m.get_memLst()->get_n(); ++k) {
    const long double uc = m.get_memMaxVal(k);
    if (uc < lim) continue;
    char t[64];
    std::snprintf(t, sizeof t, "maxUC= %.2f", static_cast<double>(uc));
    r.push_back(t);
  }
  return r;
}

}  // namespace

// "max UC" on (the default), the model as the window first shows it: every member at or over
// the 0.70 limit has its label drawn, in its red, at 800 x 600 as at 1600 x 1200; no member
// line runs through any label or caption line, and nothing is drawn past the frame.
TEST(PlotLabelsImage, jacketUnityChecksDrawnClearOfLines) {
  for (QSize size : {QSize(800, 600), QSize(1600, 1200)}) {
    SCOPED_TRACE(size.width());
    Jacket j(size.width(), size.height());
    ASSERT_TRUE(j.view._SMDD._flg[MEM_MAXUC]);
    const std::vector<std::string> want = ucLabels(j.m, j.view._SMDD._UClim);
    ASSERT_EQ(want.size(), 4u) << "the jacket's members at or over 0.70";
    j.render();
    for (const std::string& w : want) {
      int drawn = 0;
      for (const SpyCanvas::Txt& t : j.texts)
        if (t.text == w) {
          ++drawn;
          EXPECT_EQ(t.rgb, 0xFF0000) << w;
          EXPECT_GT(j.own(t), 10) << w << ": its ink on the picture";
        }
      EXPECT_EQ(drawn, 1) << w;
    }
    int labels = 0;
    for (const SpyCanvas::Txt& t : j.texts) {
      labels += !j.caption(t);
      EXPECT_EQ(j.foreign(t), 0) << "through \"" << t.text << "\" at " << t.x << "," << t.y;
    }
    EXPECT_GE(labels, 8);
    EXPECT_EQ(j.pastFrame(), 0);
  }
}

// Zoomed into the lower bays and turned, the legs and deformed curves run out of the window at
// every side: they stop at the frame, the caption lines stay whole, the labels clear.
TEST(PlotLabelsImage, zoomedAndTurnedTheModelStaysInsideTheFrame) {
  Jacket j(800, 600);
  j.render();
  j.view.rotate(0.5L, 0);
  j.render();
  j.view.set_zoomFactor(2.5L);
  j.view.zoom(400, 200);
  j.render();
  int caption = 0;
  for (const SpyCanvas::Txt& t : j.texts) {
    caption += j.caption(t);
    EXPECT_EQ(j.foreign(t), 0) << "over \"" << t.text << "\" at " << t.x << "," << t.y;
  }
  EXPECT_EQ(caption, 3) << "the title, the loading's totals and its centre";
  EXPECT_EQ(j.pastFrame(), 0);
}

// Member names on besides "max UC": at 800 x 600 fewer find room than in a window four times
// as wide. Those left out are counted in the caption, so that drawn and counted add up to the
// same in both; the unity checks are among the drawn.
TEST(PlotLabelsImage, labelsLeftOutAreCounted) {
  int total[2] = {0, 0}, hidden[2] = {0, 0};
  const QSize sizes[2] = {QSize(3200, 2400), QSize(800, 600)};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(sizes[k].width());
    Jacket j(sizes[k].width(), sizes[k].height());
    j.view._SMDD._flg[MEM_NAME] = 1;
    j.render();
    for (const SpyCanvas::Txt& t : j.texts) {
      total[k] += !j.caption(t);
      if (t.text.find("hidden: zoom in") != std::string::npos) {
        EXPECT_EQ(std::sscanf(t.text.c_str(), "%d", &hidden[k]), 1) << t.text;
      }
    }
    EXPECT_EQ(hidden[k], j.view.get_nHidden());
    total[k] += hidden[k];
    for (const std::string& w : ucLabels(j.m, j.view._SMDD._UClim)) {
      int n = 0;
      for (const SpyCanvas::Txt& t : j.texts) n += t.text == w;
      EXPECT_EQ(n, 1) << w;
    }
  }
  EXPECT_GT(hidden[1], hidden[0]);
  EXPECT_EQ(total[1], total[0]);
  EXPECT_GT(total[0], 40);
}

namespace {

// A highlighted value as the model gives it, and where what it belongs to stands on screen.
struct Highlit {
  std::string text;
  int x, y;
};

std::vector<Highlit> highlighted(Jacket& j) {
  std::vector<Highlit> r;
  pltView& v = j.view;
  const int nJoi = j.m.get_joiLst()->get_n();
  auto value = [](const char* fmt, long double uc) {
    char t[64];
    std::snprintf(t, sizeof t, fmt, static_cast<double>(uc));
    return std::string(t);
  };
  const long double lim = v._SMDD._UClim;
  for (int k = 1; k <= j.m.get_memLst()->get_n(); ++k) {
    const point& a = *v._dep.at(nJoi + k);
    const int x = static_cast<int>(std::lround(a.x)), y = static_cast<int>(std::lround(a.y));
    if (v._SMDD._flg[MEM_UCLIMON]) {
      long double uc = 0, pos = 0;
      j.m.cal_memMaxUC(k, 0, uc, pos);
      if (uc >= lim) r.push_back({value("UC = %.2f", uc), x, y});
    }
    if (v._SMDD._flg[MEM_MAXUC] && j.m.get_memMaxVal(k) >= lim)
      r.push_back({value("maxUC= %.2f", j.m.get_memMaxVal(k)), x, y});
  }
  if (v._SJDD._maxUC)
    for (int i = 1; i <= nJoi; ++i) {
      long double uc = 0;
      if (!j.m.get_joiMaxVal(i, v._SJDD._UClim, uc)) continue;
      const point& a = *v.prjAsn.at(i);
      r.push_back({value("%3.2f", uc), static_cast<int>(std::lround(a.x)),
                   static_cast<int>(std::lround(a.y))});
    }
  return r;
}

bool overlap(const pltView::drawnTxt& a, const pltView::drawnTxt& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y - a.h < b.y && b.y - b.h < a.y;
}

// The box of the highlighted lines drawn in one column with t, one under the other.
pltView::drawnTxt stackBox(const std::vector<pltView::drawnTxt>& d, const pltView::drawnTxt& t) {
  pltView::drawnTxt box = t;
  int top = t.y, low = t.y - t.h;
  for (bool grown = true; grown;) {
    grown = false;
    for (const pltView::drawnTxt& o : d) {
      if (!o.prio || o.x != t.x) continue;
      const bool above = o.y > top && o.y - o.h <= top + 1;
      const bool below = o.y - o.h < low && o.y >= low - 1;
      if (!above && !below) continue;
      top = std::max(top, o.y);
      low = std::min(low, o.y - o.h);
      box.w = std::max(box.w, o.w);
      grown = true;
    }
  }
  box.y = top;
  box.h = top - low;
  return box;
}

// Whether x, y lies within d pixels of the box.
bool near(const pltView::drawnTxt& b, int x, int y, int d) {
  return x >= b.x - d && x <= b.x + b.w - 1 + d && y <= b.y + d && y >= b.y - b.h + 1 - d;
}

}  // namespace

// Every way a value is highlighted, with names, sections and load cases on, the joint loads'
// values and the local axes' letters too: at 800 x 600, at 400 x 300 and at twice the pixels
// no highlighted label is drawn over another or crossed by a line; each stands at its member or
// joint, or a leader in its red runs from there to it; and the labels drawn and those the
// caption counts as left out add up to the same as in a window where all find room.
TEST(PlotLabelsImage, highlightedLabelsKeepApartAndPointToWhatTheyBelongTo) {
  struct Case {
    const char* name;
    std::vector<int> mem;
    bool joints;
  };
  const Case cases[] = {
      {"UC over the limit", {MEM_NAME, MEM_SECTION, MEM_UCLIMON, MEM_CRITLC}, false},
      {"maximum UC", {MEM_NAME, MEM_SECTION, MEM_MAXUC, MEM_CRITLC}, false},
      {"both", {MEM_NAME, MEM_SECTION, MEM_UCLIMON, MEM_MAXUC, MEM_CRITLC}, false},
      {"maximum UC alone", {MEM_MAXUC}, false},
      {"joint maxima", {MEM_NAME, MEM_SECTION}, true},
  };
  struct Size {
    int w, h, dpr;
  };
  const Size sizes[] = {{3200, 2400, 1}, {800, 600, 1}, {400, 300, 1}, {800, 600, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int reference = -1;
    for (const Size& z : sizes) {
      SCOPED_TRACE(std::to_string(z.w) + " x " + std::to_string(z.h) + " at " +
                   std::to_string(z.dpr));
      Jacket j(z.w, z.h, z.dpr);
      for (int& f : j.view._SMDD._flg) f = 0;
      for (int f : c.mem) j.view._SMDD._flg[f] = 1;
      j.view._SMDD._flg[MEM_AXES] = 1;
      j.view._SJDD._load = 1;
      j.view._SJDD._maxUC = j.view._SJDD._critLC = c.joints;
      // The deck's corners over the limit, as a joint check leaves them.
      if (c.joints) {
        const std::pair<const char*, long double> joints[] = {
            {"D1", 1.12L}, {"D2", 1.08L}, {"D3", 0.95L}, {"D4", 0.81L}};
        for (const auto& [name, uc] : joints) j.m.set_joiMaxLab(j.m.get_iJoi(name), uc, "DECK");
      }
      j.render();
      const std::vector<Highlit> want = highlighted(j);
      ASSERT_GE(want.size(), 2u);
      const std::vector<pltView::drawnTxt>& d = j.view.get_drawnTxt();
      for (size_t a = 0; a < d.size(); ++a)
        for (size_t b = a + 1; b < d.size(); ++b)
          if (d[a].prio && d[b].prio) {
            EXPECT_FALSE(overlap(d[a], d[b])) << d[a].text << " and " << d[b].text;
          }
      for (const SpyCanvas::Txt& t : j.texts)
        EXPECT_EQ(j.foreign(t), 0) << "through \"" << t.text << "\" at " << t.x << "," << t.y;
      for (const Highlit& h : want) {
        // Fitted, no point stands under a caption line.
        for (const pltView::drawnTxt& c : j.view.get_caption())
          EXPECT_FALSE(near(c, h.x, h.y, 0)) << h.text << " under \"" << c.text << "\"";
        bool tied = false;
        for (const pltView::drawnTxt& t : d) {
          if (!t.prio || t.text != h.text) continue;
          const pltView::drawnTxt box = stackBox(d, t);
          if (near(box, h.x, h.y, 4)) tied = true;
          for (const SpyCanvas::Seg& s : j.segs) {
            if (s.rgb != 0xFF0000 || std::abs(s.x1 - h.x) > 1 || std::abs(s.y1 - h.y) > 1 ||
                !near(box, s.x2, s.y2, 2))
              continue;
            // Drawn and not wholly covered: a good part of it shows in its red.
            const int n = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
            int red = 0;
            for (int k = 0; k <= n; ++k) {
              const int x = s.x1 + (n ? (s.x2 - s.x1) * k / n : 0);
              const int y = s.y1 + (n ? (s.y2 - s.y1) * k / n : 0);
              bool r = false;
              for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) r = r || j.at(x + dx, y + dy) == 0xFF0000u;
              red += r;
            }
            tied = tied || 3 * red >= n + 1;
          }
        }
        EXPECT_TRUE(tied) << h.text << " of the point at " << h.x << "," << h.y;
      }
      int total = 0, hidden = 0;
      for (const SpyCanvas::Txt& t : j.texts) {
        total += !j.caption(t);
        if (t.text.find("hidden: zoom in") != std::string::npos) {
          EXPECT_EQ(std::sscanf(t.text.c_str(), "%d", &hidden), 1) << t.text;
        }
      }
      EXPECT_EQ(hidden, j.view.get_nHidden());
      total += hidden;
      if (reference < 0)
        reference = total;
      else
        EXPECT_EQ(total, reference) << hidden << " counted as left out";
    }
  }
}
