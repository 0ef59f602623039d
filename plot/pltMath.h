// The plot view's arithmetic without a window or a model: view rows, perspective, fitting,
// zoom, clipping, Hermite curves, joint rotations, member visibility and hatching, so that
// each can be checked against hand-computed tables.
#pragma once

#include "foundation/point.h"

// An angle reduced into (-pi, pi], however many turns it carries.
long double norm_angle(long double a);

// The view rows: screen x = r0.p, screen y = r1.p, depth = d.p with d towards the eye.
struct viewRows {
  point r0, r1, d;
};
// Rows for azimuth a and elevation e (radians) with the vertical axis up ('Y' or 'Z').
// Within 0.1 rad of looking along the vertical, prevR0 guides the horizontal screen axis.
viewRows make_viewRows(long double a, long double e, char up, const point& prevR0);

// The eye distance of one projection: the larger of f (at least 1) and twice the model size,
// raised beyond the nearest depth zmax when that would reach the eye. raised tells whether
// it was.
long double eye_dist(long double f, long double modSize, long double zmax, bool& raised);
// Perspective scaling of p about the eye at distance D; false (p unchanged) at or beyond it.
bool persp_pnt(point& p, long double D);

// Scale and offset that fit the box lo..hi into a window of w by h pixels at 90 %.
struct fitResult {
  long double scale;
  long double ox, oy;
};
fitResult fit_box(const point& lo, const point& hi, int w, int h);

// Zoom by f about the screen point (x, y): where a point at (px, py) goes.
void zoom_about(long double f, long double x, long double y, long double& px, long double& py);

// Clips the segment to the box xmin..xmax, ymin..ymax (Liang-Barsky); false when nothing of it
// is inside or an end is not finite.
bool clip_seg(long double& x1, long double& y1, long double& x2, long double& y2, long double xmin,
              long double ymin, long double xmax, long double ymax);

// One point of the cubic Hermite curve from (x0, y0) to (x1, y1) with end tangents t0, t1 at
// s in [0, 1], rounded half away from zero (whole pixels kept as reals, so that a far point
// is clipped rather than overflowing an int).
void hermite(long double x0, long double y0, long double x1, long double y1, long double tx0,
             long double ty0, long double tx1, long double ty1, long double s, long double& ix,
             long double& iy);

// The rotation matrix (row by row) of the rotation vector r (Rodrigues' formula): about r / |r|
// by |r| radians; the identity for a zero vector.
void rodrigues(const point& r, long double m[9]);

// Whether the segment crosses either diagonal of the window 0..w, 0..h.
bool mem_crosses(long double x1, long double y1, long double x2, long double y2, int w, int h);
// Screen test of a member: a joint on screen, or more than one off and the first two joints'
// segment crossing the window.
bool mem_onScreen(int on, int off, bool firstSegCrosses);

// Hatch lines of a face with screen vertices v (3 or 4): at most 15 lines between the edges
// v1-v2 and vk-v3 (k = 4 for a quadrilateral, 1 for a triangle). seg receives x1 y1 x2 y2 per
// line; returns the count.
int hatch_lines(const int vx[4], const int vy[4], int n, int seg[15][4]);

// Half-size of a joint marker: 3 D / |D - z| limited to 1..6, 3 when z sits at the eye (bad
// set then).
int marker_size(long double D, long double z, bool& bad);

// Indices of the two ring points that bound an arrow head's silhouette seen from the tip.
void arrow_silhouette(const point& tip, const point& base, const point ring[8], int& kmin,
                      int& kmax);

// Whether p's screen x and y are finite and small enough to round to pixels.
bool pnt_fits(const point& p);
