// The frame's own Tile and Cascade rules as functions of the working area and the children's
// kinds, and the Next window ring, so that the arrangement is checked without any window.
#pragma once

#include <vector>

// How a child takes part in the arrangement: the message log keeps a strip at the bottom,
// output windows a band above it, the others share the rest.
enum ArrKind : int {
  ARR_OTHER = 0,
  ARR_MSG = 1,  // a text window on the message log (FT_MSG)
  ARR_OUT = 2,  // a text window on an output document (FT_OUT)
};

struct ArrChild {
  int kind = ARR_OTHER;
  bool hidden = false;  // a title that begins with a blank: never moved
};

struct ArrRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ArrRect&) const = default;
};

// A working area: left, top, right, bottom.
struct ArrArea {
  int l = 0, t = 0, r = 0, b = 0;
};

// One rectangle per child in sibling order; a hidden child gets none (moved false).
struct ArrPlace {
  bool moved = false;
  ArrRect rect;
};

std::vector<ArrPlace> tile_rects(ArrArea a, const std::vector<ArrChild>& kids);
// captionH: the height of a child's caption bar.
std::vector<ArrPlace> cascade_rects(ArrArea a, int captionH, const std::vector<ArrChild>& kids);
// A child's rectangle brought wholly into an area w by h (from 0, 0) after the area shrank:
// cut to the area's size, then moved in; a rectangle already inside stays as it is.
ArrRect fit_inside(ArrRect r, int w, int h);
// The child after active in the ring of those that can take the focus; active itself when it
// is the only one, -1 when there is none.
int next_inRing(const std::vector<bool>& canFocus, int active);
