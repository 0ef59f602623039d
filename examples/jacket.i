// Four-legged jacket in 30 m of water: battered tubular legs, horizontals and diagonals,
// and a deck frame of wide-flange girders on the leg tops at +10 m.
units: m
joints
  A1: -8 -8 -30 fxyzmxyz;  A2: 8 -8 -30 fxyzmxyz;  A3: 8 8 -30 fxyzmxyz;  A4: -8 8 -30 fxyzmxyz
  B1: -6.875 -6.875 -15;   B2: 6.875 -6.875 -15;   B3: 6.875 6.875 -15;   B4: -6.875 6.875 -15
  C1: -5.75 -5.75 0;       C2: 5.75 -5.75 0;       C3: 5.75 5.75 0;       C4: -5.75 5.75 0
  D1: -5 -5 10;            D2: 5 -5 10;            D3: 5 5 10;            D4: -5 5 10
  D5: 0 -5 10;             D6: 0 5 10

units: MPa kg/m3
materials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850

units: mm
sections
  LEG: pipe od= 1200 wt= 40
  HOR: pipe od= 610 wt= 16
  BRC: pipe od= 508 wt= 12.7
  GIR: wflange d= 900 bf= 300 tf= 26 tw= 16
  BM: wflange d= 500 bf= 200 tf= 16 tw= 10

units: m
// Legs, bottom bay to the deck.
members
  L1A: A1 B1 sec= LEG mat= S355
  L2A: A2 B2
  L3A: A3 B3
  L4A: A4 B4
  L1B: B1 C1
  L2B: B2 C2
  L3B: B3 C3
  L4B: B4 C4
  L1C: C1 D1
  L2C: C2 D2
  L3C: C3 D3
  L4C: C4 D4

// Horizontals and one diagonal in every face and bay, named after their joints.
members: B1 B2 sec= HOR
members: B2 B3
members: B3 B4
members: B4 B1
members: C1 C2
members: C2 C3
members: C3 C4
members: C4 C1
members: A1 B2 sec= BRC
members: A2 B3
members: A3 B4
members: A4 B1
members: B2 C1
members: B3 C2
members: B4 C3
members: B1 C4

// Deck: girders round the leg tops, a beam across the middle.
members: D1 D5 sec= GIR
members: D5 D2
members: D2 D3
members: D3 D6
members: D6 D4
members: D4 D1
members: D5 D6 sec= BM

units: kN kNm m
loadings DECK: topsides weight and wind on the deck
joint load D1 D2 D3 D4: Fz= -2500
joint load D5 D6: Fz= -1200
joint load D1 D4: Fx= 300

list joints
list joints displacements
list support reactions
list members UC maxUC
