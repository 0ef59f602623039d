// Two-bay frame with a pipe, a box, a prismatic and a library section, fixed, pinned and
// partly fixed supports, for the round trip through a STAAD file.
units: m
joints
  1: 0 0 0 fxyzmxyz
  2: 0 0 4
  3: 6 0 4
  4: 6 0 0 fxyz
  5: 12 0 4
  6: 12 0 0 fxyzmx

units: MPa kg/m3
materials S355: Fy= 355 e= 205000 nu= 0.29 dens= 7850

units: mm
sections
  P273: pipe od= 273 wt= 8
  B200: box d= 200 b= 100 t= 10
  R300: prismatic Ax= 15000 Ix= 2.8e8 Iy= 1.125e8 Iz= 2.8e7 by= 50 hz= 300

units: m
members
  C1: 1 2 sec= P273 mat= S355
  B1: 2 3 sec= IPE300
  C2: 3 4 sec= B200
  B2: 3 5 sec= R300
  C3: 5 6 sec= P273

units: kN kNm m
loadings L1: joint and member loads
joint load 2: Fx= 10 Mz= 5
member load B1: axes= local fz= -4 fz2= -2
member load B2: axes= local Fz= -12 x= 2
