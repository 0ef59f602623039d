// The surface every picture draws on (the wave diagram, the plot view): what a device context
// gives a diagram, as one abstract class so the core draws without knowing the window library.
#pragma once

namespace drw {
enum Style : int { SOLID, DOT };  // of a pen
enum Rop : int { COPY, XOR };     // raster operation: the pen's colour, or XOR with the picture
constexpr int NOFILL = -1;        // an outline only, where a fill takes 0xRRGGBB
}  // namespace drw

// Coordinates are pixels with y upwards and the origin at the bottom left of the drawn area,
// one unit a pixel, as the diagrams are laid out. Colours are red, green, blue 0 .. 255.
// Texts take the text colour, black until set, never the pen's: a pen colours lines only, as
// on a fresh device context.
class drwCanvas {
 public:
  virtual ~drwCanvas() = default;

  // A pen of width pixels, solid or dotted, for what follows.
  virtual void pen(int r, int g, int b, int width, drw::Style style) = 0;
  // The raster operation of what follows; returns the one it replaces.
  virtual drw::Rop rop(drw::Rop mode) = 0;
  virtual void move(int x, int y) = 0;  // without drawing
  virtual void line(int x, int y) = 0;  // from the pen's place, which moves to x, y
  virtual void rect(int x1, int y1, int x2, int y2) = 0;  // outline, current pen
  // The ellipse inside the box, outlined with the current pen; fill an rgb 0xRRGGBB or
  // drw::NOFILL.
  virtual void ellipse(int x1, int y1, int x2, int y2, int fill) = 0;
  virtual void pixel(int x, int y, int r, int g, int b) = 0;
  // The box filled with rgb 0xRRGGBB, no outline: the ground a text stands on.
  virtual void fill_rect(int x1, int y1, int x2, int y2, int rgb) = 0;
  // What follows is drawn inside the box only, until no_clip().
  virtual void clip(int x1, int y1, int x2, int y2) = 0;
  virtual void no_clip() = 0;
  virtual void text_color(int r, int g, int b) = 0;
  virtual void text(int x, int y, const char* txt) = 0;  // top-left corner at x, y
  // Width and height of txt in the selected font.
  virtual void text_extent(const char* txt, int& w, int& h) = 0;
  virtual int char_height() = 0;  // of the selected font

 protected:
  drwCanvas() = default;
  drwCanvas(const drwCanvas&) = default;
  drwCanvas& operator=(const drwCanvas&) = default;
};
