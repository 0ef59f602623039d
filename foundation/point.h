// The 3D point and vector of the model and the plot view, with a lazily refreshed cache of
// its coordinates rounded to ints; plus the free geometry and screen-clipping functions.
#pragma once

#include <cstdint>

// Plain data: genvec copies points as raw memory, so it must stay trivially copyable.
// Every writing member sets stale except min_of/max_of (bounding boxes only).
class point {
 public:
  long double x, y, z;
  mutable uint32_t stale;
  mutable int32_t ix, iy, iz;

  point();
  point(long double x0, long double y0, long double z0);

  long double get_coo(int i) const;
  void set_coo(int i, long double v);
  void copy(const point& q);
  point& operator+=(const point& q);
  point& operator-=(const point& q);
  point& operator*=(long double f);
  void add_xyz(long double dx, long double dy, long double dz);
  void sum(const point& a, const point& b);
  point& diff(const point& a, const point& b);
  void lin_comb(long double f, const point& a, long double g, const point& b);
  void scale_add(long double f, const point& q);
  void cross(const point& a, const point& b);
  long double dot(const point& q) const;
  long double operator*(const point& q) const;
  long double length() const;
  long double Normalize(int warn);
  static long double dist(const point& a, const point& b);
  static long double dist2_xy(const point& a, const point& b);
  void along(long double f, const point& d, point& out) const;
  void interp_xy(long double x1, long double y1, long double t);
  long double angle_xy() const;
  void min_of(const point& a, const point& b);
  void max_of(const point& a, const point& b);
  long double dist_plane(const point& p0, const point& q);  // may rescale this normal
  void upd_int() const;
  int get_ix() const;
  int get_iy() const;
  int get_iz() const;
  void print(const char* name) const;
};

void mid_pnt(const point& a, const point& b, point& out);
long double dist_memAxes(const char* name1, const char* name2, const point& a1, const point& a2,
                         const point& b1, const point& b2, long double& s, long double& t,
                         point& pa, point& pb);
long double tri_area(const point& p0, const point& p1, const point& p2);
// p1 becomes the direction p1 - p0.
int line_plane(const point& p0, point& p1, const point& n, const point& q, point& out);
// seg holds {x1, y1, x2, y2}.
int seg_crossSeg(const int32_t seg[4], int32_t x3, int32_t y3, int32_t x4, int32_t y4);
int intersect_segs(const point& a1, const point& a2, const point& b1, const point& b2, point& out);
int seg_onScreen(const point& p, const point& q, int w, int h);
int any_onScreen(const point* pts, int n, int w, int h);
