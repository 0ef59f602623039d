// Small tubular tower: four legs on a 6 m square base narrowing to 3 m at 12 m,
// horizontals at 6 m and 12 m, one pinned diagonal in every face and panel.
units: m
joints
  B1: -3 -3 0 fxyz;  B2: 3 -3 0 fxyz;  B3: 3 3 0 fxyz;  B4: -3 3 0 fxyz
  M1: -2.25 -2.25 6; M2: 2.25 -2.25 6; M3: 2.25 2.25 6; M4: -2.25 2.25 6
  T1: -1.5 -1.5 12;  T2: 1.5 -1.5 12;  T3: 1.5 1.5 12;  T4: -1.5 1.5 12

units: MPa kg/m3
materials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850

units: mm
sections
  LEG: pipe od= 273 wt= 12.7
  HOR: pipe od= 168.3 wt= 7.1
  BRC: pipe od= 114.3 wt= 6

units: m
// Legs: the lower panel with effective length factors, the upper with buckling lengths.
members
  LEG1A: B1 M1 sec= LEG mat= S355 Ky= 0.9 Kz= 0.9 Lun= 6
  LEG2A: B2 M2 Ky= 0.9 Kz= 0.9 Lun= 6
  LEG3A: B3 M3 Ky= 0.9 Kz= 0.9 Lun= 6
  LEG4A: B4 M4 Ky= 0.9 Kz= 0.9 Lun= 6
  LEG1B: M1 T1 Ly= 4.5 Lz= 4.5
  LEG2B: M2 T2 Ly= 4.5 Lz= 4.5
  LEG3B: M3 T3 Ly= 4.5 Lz= 4.5
  LEG4B: M4 T4 Ly= 4.5 Lz= 4.5

// Horizontals and diagonals are named after their joints.
members: M1 M2 sec= HOR
members: M2 M3
members: M3 M4
members: M4 M1
members: T1 T2
members: T2 T3
members: T3 T4
members: T4 T1
members: B1 M2 sec= BRC sta= mymz end= mymz
members: B2 M3 sta= mymz end= mymz
members: B3 M4 sta= mymz end= mymz
members: B4 M1 sta= mymz end= mymz
members: M1 T2 sta= mymz end= mymz
members: M2 T3 sta= mymz end= mymz
members: M3 T4 sta= mymz end= mymz
members: M4 T1 sta= mymz end= mymz

units: kN kNm m
loadings WIND: wind along x on legs and top
joint load T1 T4: Fx= 5
joint load T2 T3: Fx= 3.5 Fz= -1.2
member load LEG1A LEG4A: fx= 1.2 fx2= 0.6
member load LEG1B: Fx= 2 x= 1.5
member load M1_M2: axes= local fz= -0.8 x= 0.5 dx= 3

loadings SW: self weight
dead weight

list joints
list sections
list loadings detail
list joints displacements
list support reactions
list members forces maxUC
list members stress maxUC
list members UC maxUC
