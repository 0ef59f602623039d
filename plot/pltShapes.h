// The section solids' shapes as data: outline rings in the member's local y-z plane and face
// lists (vertex order decides which side faces the viewer), so each is checked as a table.
#pragma once

#include "model/records.h"
#include "plot/pltCanvas.h"

// One outline point: local y (widths) and local z (depths).
struct yz {
  long double y, z;
};

// A face: 3 or 4 indexes into a solid's point array, in the order the visibility test takes.
struct faceIdx {
  int n;
  int v[4];
};

// Ring sizes.
constexpr int WFL_RING = 12;
constexpr int CHN_RING = 8;
constexpr int TEE_RING = 8;
constexpr int ANG_RING = 6;
constexpr int PGD_RING = 12;
constexpr int RECT_RING = 4;  // box, plate girder cell, prismatic
constexpr int PIP_RIM = 16;   // rim points 1..16 of a tube, index 0 the centre
constexpr int PIP_PTS = PIP_RIM + 1;

// Face counts.
constexpr int WFL_NFACE = 22;
constexpr int CHN_NFACE = 14;
constexpr int TEE_NFACE = 11;
constexpr int ANG_NFACE = 10;
constexpr int RECT_NSIDE = 4;
constexpr int RECT_NEND = 2;
constexpr int PRI_NFACE = 6;
constexpr int PGD_NEND = 8;
constexpr int PLA3_NEDGE = 3;
constexpr int PLA4_NEDGE = 4;
constexpr int TET_NFACE = 4;
constexpr int TET_CORNERS = 4;
constexpr int TET_JOINTS = 10;  // a tetrahedron element's joints: corners and mid-edges
constexpr int PLA_MIN = 3, PLA_MAX = 4;

extern const faceIdx WFL_FACES[WFL_NFACE];
// The flange taper faces of a wide flange: without sloped flanges they have no area.
constexpr int WFL_NTAPER = 4;
constexpr int WFL_TAPER[WFL_NTAPER] = {1, 8, 14, 21};
extern const faceIdx CHN_FACES[CHN_NFACE];
extern const faceIdx TEE_FACES[TEE_NFACE];
extern const faceIdx ANG_FACES[ANG_NFACE];
// Walls of a rectangular cavity (box inside, plate girder cell), seen from within.
extern const faceIdx CELL_FACES[RECT_NSIDE];
// Outer walls of a box.
extern const faceIdx BOX_OUTER_FACES[RECT_NSIDE];
// End frames of a ring of 4, outline only.
extern const faceIdx RECT_END_FACES[RECT_NEND];
extern const faceIdx PRI_FACES[PRI_NFACE];
// Plate girder end faces: a cell point k is index k, an outline point k is PGD_OUT + k.
constexpr int PGD_OUT = 2 * RECT_RING;
extern const faceIdx PGD_END_FACES[PGD_NEND];
// Plates: the upper face, the lower face, then the edges.
extern const faceIdx PLA3_UPPER, PLA3_LOWER, PLA4_UPPER, PLA4_LOWER;
extern const faceIdx PLA3_EDGES[PLA3_NEDGE];
extern const faceIdx PLA4_EDGES[PLA4_NEDGE];
extern const faceIdx TET_FACES[TET_NFACE];

// The wall along the member between ring points k and k + 1 of a ring of n (k' k k+n k'+n).
faceIdx side_face(int k, int n);

// 1 + ((i - 1) mod 16), the remainder taking the sign of the dividend: steps round a rim.
int cyc16(int i);

// Palette entry (c mod 7) of the global colours: the fill of a section's colour number c.
colorRef sec_colour(int c);

// Whether a value was given and is a positive length (undefined is -999999).
bool pos_dim(long double v);

// Wide flange: sloped flange undersides when the name holds "INP" or "IPN" (case-sensitive).
bool wfl_sloped(const char* name);
void wfl_ring(const secWfl& w, long double ez, bool sloped, yz out[WFL_RING]);

// Channel: the flange slope term s (0 for tw == tf).
long double chn_slope(const secChn& c);
void chn_ring(const secChn& c, long double ey, long double ez, yz out[CHN_RING]);

// Tee about its centroid: e is the flange underside's height above the axis's level.
long double tee_centroid(const secTee& t);
void tee_ring(const secTee& t, long double e, yz out[TEE_RING]);

void ang_ring(const secAng& a, long double ey, long double ez, yz out[ANG_RING]);

// Plate girder box: the hollow cell on the axis and the outline placed by ey, ez.
void pgd_cell(const secWfl& w, yz out[RECT_RING]);
void pgd_ring(const secWfl& w, long double ey, long double ez, yz out[PGD_RING]);

// A depth-a by width-b rectangle centred on the axis, in rect_secPnts' order.
void rect_ring(long double a, long double b, yz out[RECT_RING]);
// Prismatic rectangle placed by ey, ez.
void pri_ring(long double by, long double hz, long double ey, long double ez, yz out[RECT_RING]);

// Tube rim of radius r: index 0 the centre, point i at i * 22.5 degrees from +z towards +y.
void pip_rim(long double r, yz out[PIP_PTS]);
