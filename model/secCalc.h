// Section properties by shape: the calculators that turn a section's shape block into its
// eighteen primary parameters, and the rule that completes the values an input gave.
#pragma once

#include "model/records.h"

// Every calculator fills only the entries of the primary block P (N_PRIPAR reals, indexed by
// PriPar) that it computes; the caller fills P with UNDEF_REAL first. The shape blocks are
// plain records, so the calculators are overloads on the block type rather than its members.
// name is used only in messages ("%s: ..."). Where a dimension is limited, the corrected value
// is written back into the block.
void cal_pro(secAng& blk, const char* name, long double* P);
void cal_pro(secBox& blk, const char* name, long double* P);
void cal_pro(secChn& blk, const char* name, long double* P);
void cal_pro(secPip& blk, const char* name, long double* P);
void cal_pro(secTee& blk, const char* name, long double* P);
void cal_pro(secWfl& blk, const char* name, long double* P);
// Plate girder with two webs (type pgdweb) from the wide-flange block: d, bf, tf, tw and the
// web spacing _s (centre to centre). Leaves ry, rz and rT undefined.
void cal_pgdweb(const secWfl& blk, const char* name, long double* P);
// Prismatic from the section's own primary parameters pp (hz, by, zOff and whatever the input
// gave; 0 counts as not given).
void cal_prismatic(const long double* pp, const char* name, long double* P);

// Angle helpers. rot_pnt gives (y, z) in axes turned by alpha. cal_fib gives fibre point
// iPnt (1 outer tip of leg d, 2 inner tip of leg d, 3 inner tip of leg b, 4 outer tip of
// leg b, 5 heel) relative to the centroid (yc, zc) in the principal axes; 0 for another iPnt.
void rot_pnt(long double y, long double z, long double alpha, long double& u, long double& v);
int cal_fib(const secAng& blk, int iPnt, long double yc, long double zc, long double& u,
            long double& v);

// Closed thin-walled rectangle of outer depth h and width b, wall t1 in the two walls along b
// and t2 in the two along h: torsion constant and torsional modulus.
void cal_boxIx(long double h, long double b, long double t1, long double t2, long double& Ix,
               long double& Sx);
// Solid h by b rectangle with its four corners rounded to radius r: area, inertia I1 about the
// axis parallel to b, I2 about the axis parallel to h.
void cal_rndRect(long double h, long double b, long double r, long double& A, long double& I1,
                 long double& I2);
// Half disc of radius r: area, centroidal inertia parallel to the diameter, centroid distance
// from the diameter.
void cal_halfDisc(long double r, long double& A, long double& I, long double& e);
// Pair of fillets (right angle less a quarter circle of radius r): their area, their inertia
// about their centroidal axis parallel to a straight edge, their centroid distance from each
// straight edge.
void cal_filletPro(long double r, long double& A, long double& I, long double& e);

// Runs the calculator of sec's type (angle, box, channel, pipe, tee, wide flange, pgdweb,
// prismatic) into P; 1 when the type has one, else 0 and P untouched (cone, taper and plate
// are the section assembly's, other codes are unknown).
int cal_secPro(secProStruct& sec, long double* P);

// The merge rule: a target within 1e-100 of zero (not given) takes the computed value; with
// check set and the computed value near zero as well, the warning "Need positive {%s= %f}".
void chk_posPar(long double& target, long double computed, const char* name, int check);
// Merges the computed block P into the section's pp in the assembly's order (Ax .. Sz checked,
// Sx not for plates; then ey, ez, rT, rT2, ry, rz), keeping every given value; zOff, hz and
// by stay as they are. Then ry and rz still undefined come from the merged Ax, Iy, Iz.
void mrg_priPar(long double* pp, const long double* P, int type);
// ry := sqrt(Iy / Ax) and rz := sqrt(Iz / Ax) where they are undefined and Ax, Iy, Iz are
// known; the last step of mrg_priPar, also for callers that merge by other means.
void set_radGyr(long double* pp);
