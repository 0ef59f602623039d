// Lighting mast: a 10 m tube fixed at its foot, wind on the lamp head and its own weight.
// The List statements at the end write the reports of a batch run into mast.o.
units: m
joints
  F: 0 0 0 fxyzmxyz
  H: 0 0 5
  T: 0 0 10

units: MPa kg/m3
materials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850

units: mm
sections TUBE: pipe od= 273 wt= 8

units: m
members
  LOW: F H sec= TUBE mat= S355
  TOP: H T

units: kN kNm m
loadings WIND: wind on the lamp head
joint load T: Fx= 2.5 Fz= -1.2

loadings SW: self weight
dead weight

list joints
list materials
list sections
list loadings detail
list joints displacements
list support reactions
list members forces
list members UC maxUC
