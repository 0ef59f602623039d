// The projected face of the plot view: its vertices, visibility and on-screen test.
#include "plot/Polygon.h"

#include <cstdio>

#include "foundation/Global.h"
#include "foundation/Message.h"

Polygon::Polygon() : nVert(0), visible(1) {}

Polygon::Polygon(const point& p1, const point& p2, const point& p3) : Polygon() {
  set_tri(p1, p2, p3);
}

Polygon::Polygon(const point& p1, const point& p2, const point& p3, const point& p4) : Polygon() {
  set_quad(p1, p2, p3, p4);
}

// Faces towards the viewer wind one way on screen: the z of (p1 - p2) x (p3 - p2), taken from
// the real coordinates so that rounding never flips a thin face.
void Polygon::set_tri(const point& p1, const point& p2, const point& p3) {
  nVert = 3;
  vert[0] = p1;
  vert[1] = p2;
  vert[2] = p3;
  long double zc = (p1.x - p2.x) * (p3.y - p2.y) - (p1.y - p2.y) * (p3.x - p2.x);
  visible = zc > 0 ? 1 : 0;
}

void Polygon::set_quad(const point& p1, const point& p2, const point& p3, const point& p4) {
  set_tri(p1, p2, p3);
  vert[3] = p4;
  nVert = 4;
}

// Off screen only when every vertex lies beyond the same edge.
int Polygon::is_onScreen(int w, int h) const {
  int left = 1, right = 1, above = 1, below = 1;
  for (int i = 0; i < nVert; i++) {
    int px = vert[i].get_ix(), py = vert[i].get_iy();
    if (px >= 0) left = 0;
    if (px <= w) right = 0;
    if (py >= 0) above = 0;
    if (py <= h) below = 0;
    if (!left && !right && !above && !below) return 1;
  }
  return 0;
}

void Polygon::print(const char* title) const {
  if (title) Msg.info(title);
  Msg.infof(" is Visible= %s", visible ? "yes" : "no");
  for (int i = 0; i < nVert; i++) {
    Msg.infof("    %4d  %4d  %4d ", vert[i].get_ix(), vert[i].get_iy(), vert[i].get_iz());
  }
}
