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

// The first column at which a card's picture disagrees with its table, 0 when none does. The
// picture is the card as typed from column 1: its name, then each field drawn from its first
// to its last column, where a field drawn as one repeated character is that run exactly (its
// neighbours draw theirs with another); behind the name, a column outside the fields is blank.
template <std::size_t N>
constexpr int pic_misfit(const cardCol (&tab)[N], const char* pic) {
  int len = 0;
  while (pic[len]) ++len;
  auto at = [&](int c) { return c >= 1 && c <= len ? pic[c - 1] : ' '; };
  const int end = len > tab[N - 1].c2 ? len : tab[N - 1].c2;
  for (int c = tab[0].c1; c <= end; ++c) {
    bool in = false;
    for (const cardCol& f : tab) in = in || (c >= f.c1 && c <= f.c2);
    if (!in && at(c) != ' ') return c;
  }
  for (const cardCol& f : tab) {
    if (at(f.c1) == ' ') return f.c1;
    if (at(f.c2) == ' ') return f.c2;
    const char ch = at(f.c1);
    bool run = true;
    for (int c = f.c1; c <= f.c2; ++c) run = run && at(c) == ch;
    if (run && at(f.c1 - 1) == ch) return f.c1 - 1;
    if (run && at(f.c2 + 1) == ch) return f.c2 + 1;
  }
  return 0;
}
