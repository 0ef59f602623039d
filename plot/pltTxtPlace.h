// The texts of one picture and where each stands: a label that would overprint another text,
// a caption line or a joint's mark is moved off it or left out.
#pragma once

#include <vector>

class txtPlace {
 public:
  // A picture of w x h pixels begins: nothing is taken.
  void reset(int w, int h);
  // The box from (x, y - h) to (x + w, y), y up (a text's y is its top). Off the picture a box
  // neither takes nor blocks anything.
  bool is_free(int x, int y, int w, int h) const;
  void take(int x, int y, int w, int h);
  // Takes the box at (x, y), or else the first free one of a few places a line or two above
  // and below it, and moves y there; false when all are taken (the text is left out).
  bool place(int x, int& y, int w, int h);
  int size() const { return static_cast<int>(_boxes.size()); }

 private:
  struct box {
    int x0, y0, x1, y1;  // y0 < y1, both ends left out
  };
  bool cells_of(const box& b, int& c0, int& r0, int& c1, int& r1) const;
  int _w = 0, _h = 0, _cols = 0, _rows = 0;
  std::vector<box> _boxes;
  // The boxes over each cell of a coarse grid: a check reads a few cells, not every text.
  std::vector<std::vector<int>> _cells;
};
