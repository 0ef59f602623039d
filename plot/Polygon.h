// A projected face of three or four points for the plot view, with a flag telling whether
// it turns towards the viewer.
#pragma once

#include <cstdint>

#include "foundation/point.h"

class Polygon {
 public:
  int32_t nVert;
  int32_t visible;
  point vert[4];

  Polygon();
  Polygon(const point& p1, const point& p2, const point& p3);
  Polygon(const point& p1, const point& p2, const point& p3, const point& p4);

  void set_tri(const point& p1, const point& p2, const point& p3);
  void set_quad(const point& p1, const point& p2, const point& p3, const point& p4);
  int is_onScreen(int w, int h) const;
  void print(const char* title) const;
};
