// Steps the section-solid drawers share: rings to projected points, faces in their fill and
// outline passes, one prism to the DXF export, and the once-per-run warning's flag.
#pragma once

#include "plot/Polygon.h"
#include "plot/pltShapes.h"
#include "plot/pltView.h"

// A member's block: on layer 0, base point at the origin, flags 0.
constexpr int BLK_LAYER = 0;

// Ring points end A (x = 0, ringA) then end B (x = L, ringB) into pts[2n], shifted by the
// member's end offsets and projected (model coordinates while an export runs).
void solid_pnts(pltView& v, int m, const point& o, long double L, const yz* ringA, const yz* ringB,
                int n, point* pts);
// Face f of pts as a polygon, visible when it turns to the viewer.
void set_face(Polygon& p, const point* pts, const faceIdx& f);
// The faces in list order: every fill first, then every outline.
void draw_faces(pltView& v, const point* pts, const faceIdx* f, int nf, colorRef c);
// The faces' outlines only.
void draw_outlines(pltView& v, const point* pts, const faceIdx* f, int nf);
// A prism of one ring (the same at both ends): written as a block while an export runs,
// else its faces drawn. Always true (it stands for the member).
bool draw_prism(pltView& v, int m, const point& o, long double L, const yz* ring, int n,
                const faceIdx* f, int nf, colorRef c);
// The section record of a cone's end when it is a section of the given type, else null.
const secProStruct* cone_end(Model* mod, int iSec, int type);
