// A plane definition of the Show Plane dialog as it was read from the dialog, and the plane
// filter of a plot view made from it: global slabs, the plane of three joints, of two members,
// or of a member and a joint, all of one thickness.
#pragma once

class pltView;

struct plnDef {
  long double thick = 0;
  // A global plane is used when its box is checked and its coordinate read.
  bool on[3] = {false, false, false};
  long double coo[3] = {0, 0, 0};
  bool joints = false;
  const char* joi[3] = {nullptr, nullptr, nullptr};  // names, null or empty when none
  bool members = false;
  const char* mem[2] = {nullptr, nullptr};
};

// Resets the plane filter of v (every joint in), then removes the joints outside each slab of
// d, so the filter is their intersection. 1 when at least one slab was applied; errors
// ("choose independent nodes", parallel members) go to the message log.
int def_plnFilter(pltView& v, const plnDef& d);
