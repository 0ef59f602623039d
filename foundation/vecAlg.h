// Algorithms on genvec: filling and bit clearing, reversal, insertion into a zero-padded
// sorted slot range, the plot's depth sort and the dense solver of the wave theories.
#pragma once

#include "foundation/genvec.h"

class point;

void clr_bits(genvec<int>& v, int mask);  // mask 0 zeroes every element
void set_all(genvec<int>& v, int value);
void set_ones(genvec<int>& v);
void clear(genvec<long>& v);
void clear(genvec<long double>& v);
void reverse(genvec<int>& v);

// Slots lo..hi hold nonzero values ascending by absolute value, then zeros; value goes after
// those of equal absolute value. 1 when placed, 0 when the range is full or empty.
int ins_sorted(genvec<int>& v, int lo, int hi, int value);

// order = point numbers by ascending z; 0 for no points, a nested call or no memory for order.
int sort_depth(const genvec<point>& pts, genvec<int>& order);

// Gauss elimination with partial pivoting through the row offsets rowOff. A is n x n row by
// row, n the size of b; A, b and rowOff are overwritten. 1 solved, 0 singular.
int solve_linEq(genvec<long double>& A, genvec<long double>& x, genvec<long double>& b,
                genvec<int>& rowOff);
