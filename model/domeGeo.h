// The dome generator's geometry without a model: the sphere's joints split after split, so that
// the dome dialog shows the joint count the generator makes, and both split alike.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "foundation/point.h"

// Pairs (i, j), i < j, of the indices 1..n closer than sqrt(d2max) and farther than
// sqrt(d2min), in the order of a loop over i and j > i; found by a sweep along x. at(i) is
// the i-th point.
std::vector<std::pair<int, int>> dome_nearPairs(const std::function<const point&(int)>& at, int n,
                                                long double d2max, long double d2min);

// One split: the midpoint of each pair of pts about one chord apart, pushed out to the
// radius, appended in pair order. Returns the new chord (the distance between the last old
// point and the last new one).
long double dome_split(std::vector<point>& pts, long double chord, long double radius);

// The four corners of the tetrahedron inscribed in the sphere of radius R, in the
// generator's order (D, C, A, B).
std::vector<point> dome_corners(long double R);

// The joints the generator keeps for radius R, order and base level: those at or above base.
// Counted only up to DOME_COUNT_ORDER (the splits grow fourfold each); -1 above it or for a
// radius <= 0.
int dome_nodeCount(long double R, int order, long double base);
constexpr int DOME_COUNT_ORDER = 9;
