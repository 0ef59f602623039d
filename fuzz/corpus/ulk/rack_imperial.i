// Pipe rack bent in imperial units: two 20 ft columns and a 16 ft beam
// carrying pipe loads, with its own weight as a second loading.
units: ft
joints
  1: 0 0 0 fxyzmxyz
  2: 0 0 20
  3: 16 0 20
  4: 16 0 0 fxyzmxyz

units: ksi lb/ft3
materials A36: Fy= 36 e= 29000 nu= 0.3 dens= 490

units: in
sections
  W10X33: wflange d= 9.73 bf= 7.96 tf= 0.435 tw= 0.29 r= 0.5
  W12X26: wflange d= 12.2 bf= 6.49 tf= 0.38 tw= 0.23 r= 0.3

units: ft
members
  COL1: 1 2 sec= W10X33 mat= A36
  COL2: 4 3
  BM: 2 3 sec= W12X26

units: kip ft
loadings PIPES: pipe loads on the beam and a wind push
member load BM: fz= -0.8
joint load 2: Fx= 2.5

loadings SW: self weight
dead weight

list joints
list sections
list joints displacements
list support reactions
list members UC
