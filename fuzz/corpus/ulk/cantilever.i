// Cantilever: a 4 m steel beam fixed at joint 1, loaded at its free end,
// with its own weight as a second loading.
units: m
joints
  1: 0 0 0 fxyzmxyz
  2: 2 0 0
  3: 4 0 0

units: MPa kg/m3
materials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850

units: mm
sections HE200A: wflange d= 190 bf= 200 tf= 10 tw= 6.5 r= 18

units: m
members
  B1: 1 2 sec= HE200A mat= S355
  B2: 2 3

units: kN kNm m
loadings TIP: point load at the free end
joint load 3: Fz= -10 My= 2

loadings DW: self weight
dead weight

list joints
list loadings detail
list joints displacements
list support reactions
list members forces
list members UC
