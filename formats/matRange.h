// Material values that no structure's metal has (a Poisson's ratio of 3, a modulus of 21 Pa, a
// yield stress of 1e30), warned by every reader that reads materials where they stand.
#pragma once

// The 1-based columns of a card's material fields; 0 where the reader has no columns (the
// warning then names the line only).
struct matCols {
  int E = 0, nu = 0, Fy = 0;
};

// Warns at its column each of E (Pa), nu and Fy (Pa) outside what a structural metal can have:
// nu outside 0..0.5 (nuFromEG: derived from E and G, said as such), E or Fy far outside every
// such metal; a value given as UNDEF_REAL or (Fy) 0 is not checked. The material is kept: the
// number of warnings.
int chk_matRange(long double E, long double nu, long double Fy, const matCols& cols,
                 int nuFromEG);
