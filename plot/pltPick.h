// Picking and box selection of joints and members on a plot view's projection, without a
// widget: the window feeds device points, the tests feed made-up projections.
#pragma once

#include <functional>
#include <string>

#include "plot/pltView.h"

// A device point of the window: pixels, y downwards.
struct devPnt {
  int x = 0, y = 0;
};

// A box in y-up pixels, ordered: left < right and bottom < top unless it has no size.
struct pickBox {
  int left = 0, bottom = 0, right = 0, top = 0;
};

// The box between device points a and b of a window h pixels high, in y-up pixels.
pickBox pick_box(devPnt a, devPnt b, int h);
// The click box of point p: PICK_TOL pixels on each side, from (x + t, y + t) to (x - t, y - t).
void click_box(devPnt p, devPnt& a, devPnt& b);

// What a pick tells others; each may be empty.
struct pickHooks {
  std::function<void(int iJoi, bool on)> joint;   // a joint's selection changed
  std::function<void(int iMem, bool on)> member;  // a member's selection changed
  std::function<void(int iJoi)> joiInf;           // a joint inside the box: show its data
  std::function<void(int iMem)> memInf;           // a member hit: show its data
};

// The status texts of a picked joint ("joi A: x y z fixity", output length units, 2 decimals
// for inches, else 3) and member ("mem AD: A D group size"), at most 191 characters.
std::string str_joiInf(Model& m, int i);
std::string str_memInf(Model& m, int k);

// Selects (deselect: removes) the joints inside box a..b; true when any changed. Nothing
// without a model or while the joint projection is stale.
bool sel_joi(pltView& v, devPnt a, devPnt b, bool deselect, const pickHooks& h = {});
// Selects the members inside box a..b (window mode, a left of b) or touching it (crossing
// mode, drawn right to left); deselect only removes selected members. True when any was hit.
bool sel_mem(pltView& v, devPnt a, devPnt b, bool deselect, const pickHooks& h = {});
// Whether the screen segment of joints j1, j2 crosses a diagonal of box.
bool mem_crosses(const pltView& v, int j1, int j2, const pickBox& box);
