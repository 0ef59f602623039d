// One field of a fixed-column card: its name, first and last column (1-based, inclusive) and
// the unit its numbers are in. The card tables (sacsCards.h, rosapCards.h) are the one place a
// card's columns are written: the readers, the writers and the tests' card builder index them.
#pragma once

#include <cstddef>

struct cardCol {
  const char* name;
  int c1, c2;
  const char* unit;  // "" for text; "scale" when the unit system gives the factor
  constexpr int width() const { return c2 - c1 + 1; }
};

// 1 when the fields of tab lie in order, each inside columns 1..80 and behind the one before:
// a field typed over another would pass every round trip of the writer and the reader.
template <std::size_t N>
constexpr bool cols_inOrder(const cardCol (&tab)[N], int last = 81) {
  int prev = 0;
  for (const cardCol& f : tab) {
    if (f.c1 <= prev || f.c2 < f.c1 || f.c2 > last) return false;
    prev = f.c2;
  }
  return true;
}
