// Member element stiffness: the 12 x 12 matrix of a two-joint member in its local axes and in
// global axes, condensed for its end releases and cached on the member record until it changes.
#pragma once

#include "model/records.h"

// K[r - 1][c - 1] = k(r, c); only the lower triangle (c <= r) is filled, the rest is 0.
// priPar: the member's section primary parameters (Ax 1st, Ix 7th, Iy 8th, Iz 9th).
// 0 when the material or the section is missing or the member has no length.
int get_stfLoc(memberStruct* m, const materialStruct* mat, const long double* priPar,
               long double K[12][12]);
// Fills the coefficient cache (unreleased); copies E and G into the member.
int cal_stfCoe(memberStruct* m, const materialStruct* mat, const long double* priPar);
// Condenses the cache for the member's end releases.
void rel_stf(memberStruct* m);
// The local matrix turned to global axes, blocks on and below the block diagonal only.
int get_stfGlb(memberStruct* m, const materialStruct* mat, const long double* priPar,
               long double K[12][12]);
void trf_stf(const memberStruct* m, long double K[12][12]);
// Block (I, J), 1-based 3 x 3 blocks, becomes M block M^T with M the stiffness axes.
void trf_blk(const memberStruct* m, int I, int J, long double K[12][12]);

// The member's E and G as last copied from its material.
long double get_memE(const memberStruct* m);
long double get_memG(const memberStruct* m);
