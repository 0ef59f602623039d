// Portal frame: two 5 m columns and an 8 m beam with fixed feet,
// loaded by wind on the windward knee and by a roof load on the beam.
units: m
joints
  A: 0 0 0 fxyzmxyz
  B: 0 0 5
  C: 8 0 5
  D: 8 0 0 fxyzmxyz

units: MPa kg/m3
materials S275: Fy= 275 e= 210000 g= 81000 dens= 7850

units: mm
sections
  COL: wflange d= 300 bf= 300 tf= 19 tw= 11 r= 27
  BEAM: wflange d= 400 bf= 180 tf= 13.5 tw= 8.6 r= 21

units: m deg
members
  C1: A B sec= COL mat= S275
  C2: D C
  R1: B C sec= BEAM ang= 90

units: kN kNm m
loadings WIND: wind from the west
joint load B: Fx= 12.5

loadings ROOF: snow on the roof
member load R1: fz= -15

list joints
list materials
list sections
list joints displacements
list support reactions
list members forces maxUC
list members stiffness
list members UC maxUC
