# Writes the SACS test decks of this folder; columns are 1-based and inclusive, as on the cards.
import os
HERE = os.path.dirname(os.path.abspath(__file__))

def card(name, *f, width=0):
    s = list(name.ljust(max(width, 90)))
    for c1, c2, t in f:
        t = str(t)
        assert len(t) <= c2-c1+1, (name, c1, c2, t)
        s[c2-len(t):c2] = list(t)
    return ''.join(s).rstrip()
def left(c1, t):  # left-aligned name field
    return (c1, c1+len(t)-1, t)
L=[]
A=L.append
A("* a SACS test deck: a portal of tubes with a cone leg, a segmented beam, a plate")
A(card("OPTIONS", (14,15,"MN")))
A("JOINT")
A(card("JOINT", left(7,"1"), (12,18,"0."), (19,25,"0."), (26,32,"0."), (55,60,"111111")))
A(card("JOINT", left(7,"2"), (12,18,"0."), (19,25,"0."), (26,32,"5."), (47,53,"20.")))
A(card("JOINT", left(7,"3"), (12,18,"12."), (19,25,"0."), (26,32,"5.2")))
A(card("JOINT", left(7,"4"), (12,18,"12."), (19,25,"0."), (26,32,"0."), (55,60,"PINNED")))
A(card("JOINT", left(7,"5"), (12,18,"12."), (19,25,"4."), (26,32,"5.2")))
A(card("JOINT", left(7,"6"), (12,18,"0."), (19,25,"4."), (26,32,"5.2")))
A("SECT")
A(card("SECT", left(6,"P1"), left(16,"TUB"), (50,55,"40."), (56,60,"1.2")))
A(card("SECT", left(6,"P2"), left(16,"TUB"), (50,55,"30."), (56,60,"1.2")))
A(card("SECT", left(6,"PR"), left(16,"PRI"), (19,24,"120."), (25,32,"4000."), (33,40,"30000."), (41,48,"9000."), (50,55,"40."), (61,66,"20."), (67,71,"60."), (72,76,"50.")))
A(card("SECT", left(6,"W1"), left(16,"WF"), (50,55,"30."), (56,60,"1.9"), (61,66,"30."), (67,71,"1.1"), (72,76,"2.7")))
A("GRUP")
A(card("GRUP", left(6,"COL"), left(10,"P1"), (31,35,"21."), (36,40,"8.08"), (41,45,"35.5"), (72,76,"7.85")))
A(card("GRUP", left(6,"BM"), left(10,"W1"), (31,35,"21."), (36,40,"8.08"), (41,45,"35.5"), (72,76,"7.85"), (77,80,"3.")))
A(card("GRUP", left(6,"BM"), left(10,"PR"), (31,35,"21."), (36,40,"8.08"), (41,45,"35.5"), (72,76,"7.85"), (77,80,"0.")))
A(card("GRUP", left(6,"BM"), left(10,"W1"), (31,35,"21."), (36,40,"8.08"), (41,45,"35.5"), (72,76,"7.85"), (77,80,"3.")))
A(card("GRUP", left(6,"CN"), (9,9,"B"), left(10,"P1"), (31,35,"21."), (36,40,"8.08"), (41,45,"35.5"), (72,76,"7.85")))
A(card("GRUP", left(6,"CN"), (9,9,"E"), left(10,"P2"), (31,35,"21."), (36,40,"8.08"), (41,45,"35.5"), (72,76,"7.85")))
A(card("GRUP", left(6,"TB"), (18,23,"27.3"), (24,29,"0.8"), (31,35,"21."), (36,40,"8.08"), (41,45,"35.5"), (72,76,"7.85")))
A("MEMBER")
A(card("MEMBER", left(8,"1"), left(12,"2"), left(17,"COL")))
A(card("MEMBER", left(8,"4"), left(12,"3"), left(17,"CN"), left(29,"000011")))
A(card("MEMBER", left(8,"2"), left(12,"3"), left(17,"BM"), (36,42,"90.")))
A(card("MEMBER", (7,7,"1"), left(8,"3"), left(12,"5"), left(17,"TB")))
A(card("MEMBER", (36,41,"0."), (42,47,"0."), (48,53,"-0.2"), (54,59,"0."), (60,65,"0."), (66,71,"0.1")) .replace("MEMBER","MEMBER OFFSET",1)[:0] + card("MEMBER OFFSET", (36,41,"0."), (42,47,"0."), (48,53,"-0.2"), (54,59,"0."), (60,65,"0."), (66,71,"0.1")))
A(card("MEMBER", left(8,"5"), left(12,"6"), left(17,"TB"), left(23,"000011")))
A(card("MEMBER", left(8,"6"), left(12,"2"), left(17,"COL")))
A("PGRUP")
A(card("PGRUP", left(7,"PL1"), (11,16,"1.2"), (18,23,"21."), (24,29,"0.3"), (30,35,"35.5"), (73,80,"7.85")))
A("PLATE")
A(card("PLATE", left(7,"P1"), left(12,"2"), left(16,"3"), left(20,"5"), left(24,"6"), left(28,"PL1")))
A("*")
A("LOAD")
A(card("LOADCN", left(7,"1")))
A(card("LOAD", left(8,"3"), (17,23,"10."), (31,37,"-5."), (53,59,"2."), left(61,"GLOB JOIN")))
A(card("LOAD", (6,6,"Z"), left(8,"2"), left(12,"3"), (17,23,"8."), (24,30,"-8."), left(61,"GLOB"), left(66,"CONC")))
A(card("LOAD", (6,6,"Z"), left(8,"6"), left(12,"5"), (24,30,"-2."), (38,44,"-2."), left(61,"GLOB"), left(66,"UNIF")))
A(card("LOAD", (6,6,"Y"), left(8,"2"), left(12,"6"), (17,23,"1."), (24,30,"3."), left(61,"GLOB"), left(66,"CONC")))
A(card("LOADCN", left(7,"DW")))
A(card("DEAD", (11,12,"-Z")))
A("END")
open(os.path.join(HERE, 'portal.sac'),'w').write('\r\n'.join(L)+'\r\n')

def deck(path, lines):
    open(os.path.join(HERE, path),'w').write('\r\n'.join(lines)+'\r\n')

G=lambda nm, sec, extra=(): card("GRUP", left(6,nm), left(10,sec), (31,35,"21."), (36,40,"8.08"), (41,45,"35.5"), (72,76,"7.85"), *extra)
# one fault per card kind; the good cards around them must all be read
F=[]
F.append("* one fault per card kind")
F.append(card("OPTIONS", (14,15,"XX")))                                         # 2 Unknown units
F.append("JOINT")
F.append(card("JOINT", left(7,"1"), (12,18,"0."), (19,25,"0."), (26,32,"0."), (55,60,"111111")))
F.append(card("JOINT", left(7,"2"), (12,18,"0."), (19,25,"0."), (26,32,"5."), left(62, "PERSET")))  # 5 settlement
F.append(card("JOINT", left(7,"3"), (12,18,"5."), (19,25,"0."), (26,32,"5.")))
F.append("SECT")
F.append(card("SECT", left(6,"P1"), left(16,"TUB"), (50,55,"40."), (56,60,"1.2")))
F.append(card("SECT", left(6,"Q1"), left(16,"ZZZ"), (50,55,"40."), (56,60,"1.2")))  # 9 unknown type
F.append("GRUP")
F.append(G("G1","P1"))
F.append(card("GRUP", left(6,"G2"), (18,23,"27.3")))                            # 12 no wall
F.append(card("JOINT", left(7,"9"), (12,18,"9."), (19,25,"0."), (26,32,"0.")))    # 13 outside block
F.append("PGRUP")
F.append(card("PGRUP", left(7,"PL1"), (18,23,"21.")))                            # 15 no thickness
F.append("MEMBER")
F.append(card("MEMBER", left(8,"1"), left(12,"3"), left(17,"G1")))
F.append(card("MEMBER", left(8,"1"), left(12,"2"), left(17,"XX")))              # 18 unknown group
F.append("PLATE")
F.append(card("PLATE", left(7,"P1"), left(12,"1"), left(16,"3"), left(28,"PL1")))  # 20 two joints
F.append(card("LOAD", (6,6,"Z"), left(8,"1"), left(12,"3"), (24,30,"-1."), left(61,"GLOB"), left(66,"UNIF")))  # 21 outside run
F.append("LOAD")
F.append(card("LOADCN", left(7,"1")))
F.append(card("LOAD", left(8,"7"), (17,23,"10."), left(61,"GLOB JOIN")))        # 24 unknown joint
F.append(card("LOAD", (6,6,"Z"), left(8,"1"), left(12,"3"), (24,30,"-1."), left(61,"GLOB"), left(66,"XXXX")))  # 25 kind
F.append(card("LOAD", (6,6,"Z"), left(8,"1"), left(12,"3"), (24,30,"-1."), left(61,"GLOB"), left(66,"UNIF")))
F.append(card("DEAD", (11,11,"Z")))                                             # 27 gravity assumed
F.append(card("WAVE", left(9,"AIRY"), (13,18,"10."), (19,24,"50.")))              # 28 wave: no period
F.append("END")
deck('faults.sac', F)

# a LOADCN run with a comment line inside it, and a loading named twice
R=["OPTIONS", "JOINT",
   card("JOINT", left(7,"1"), (12,18,"0."), (19,25,"0."), (26,32,"0."), (55,60,"111111")),
   card("JOINT", left(7,"2"), (12,18,"4."), (19,25,"0."), (26,32,"0.")),
   "SECT", card("SECT", left(6,"P1"), left(16,"TUB"), (50,55,"0.4"), (56,60,"0.012")),
   "GRUP", G("G1","P1"), "MEMBER", card("MEMBER", left(8,"1"), left(12,"2"), left(17,"G1")),
   "LOAD",
   card("LOADCN", left(7,"A")),
   card("LOAD", left(8,"2"), (17,23,"1."), left(61,"GLOB JOIN")),
   " note",
   card("LOAD", left(8,"2"), (24,30,"2."), left(61,"GLOB JOIN")),
   card("LOADCN", left(7,"B")),
   card("LOADLB", left(11,"Wind from north")),
   card("LOAD", left(8,"2"), (31,37,"3."), left(61,"GLOB JOIN")),
   card("LOADCN", left(7,"A")),
   card("LOAD", (6,6,"Z"), left(8,"1"), left(12,"2"), (17,23,"1."), (24,30,"-4."), left(61,"GLOB"), left(66,"CONC")),
   "END"]
deck('loadcn.sac', R)

# a 12 m beam in segments 3, rest, 3 with a point load at 4 m; simply supported
S=["OPTIONS", "JOINT",
   card("JOINT", left(7,"A"), (12,18,"0."), (19,25,"0."), (26,32,"0."), (55,60,"111100")),
   card("JOINT", left(7,"B"), (12,18,"12."), (19,25,"0."), (26,32,"0."), (55,60,"011000")),
   "SECT", card("SECT", left(6,"P1"), left(16,"TUB"), (50,55,"0.4"), (56,60,"0.012")),
   "GRUP", G("G1","P1",[(77,80,"3.")]), G("G1","P1",[(77,80,"0.")]), G("G1","P1",[(77,80,"3.")]),
   "MEMBER", card("MEMBER", left(8,"A"), left(12,"B"), left(17,"G1")),
   "LOAD", card("LOADCN", left(7,"1")),
   card("LOAD", (6,6,"Z"), left(8,"A"), left(12,"B"), (17,23,"4."), (24,30,"-8."), left(61,"GLOB"), left(66,"CONC")),
   card("LOAD", (6,6,"Z"), left(8,"A"), left(12,"B"), (17,23,"2."), (24,30,"-1."), (31,37,"8."), (38,44,"-1."), left(61,"GLOB"), left(66,"UNIF")),
   "END"]
deck('segments.sac', S)

# English units: a 30 ft member in 5 ft, rest, 5 ft; another in fractions
E=[card("OPTIONS", (14,15,"EN")), "JOINT",
   card("JOINT", left(7,"A"), (12,18,"0."), (19,25,"0."), (26,32,"0."), (55,60,"111111")),
   card("JOINT", left(7,"B"), (12,18,"30."), (19,25,"0."), (26,32,"0.")),
   card("JOINT", left(7,"C"), (12,18,"30."), (19,25,"10."), (26,32,"0."), (40,46,"6.")),
   "SECT", card("SECT", left(6,"P1"), left(16,"TUB"), (50,55,"12."), (56,60,"0.5")),
   "GRUP", card("GRUP", left(6,"G1"), left(10,"P1"), (77,80,"5.")), card("GRUP", left(6,"G1"), left(10,"P1"), (77,80,"0.")), card("GRUP", left(6,"G1"), left(10,"P1"), (77,80,"5.")),
   card("GRUP", left(6,"G2"), left(10,"P1"), (77,80,".25")), card("GRUP", left(6,"G2"), left(10,"P1"), (77,80,".5")), card("GRUP", left(6,"G2"), left(10,"P1"), (77,80,".25")),
   "MEMBER", card("MEMBER", left(8,"A"), left(12,"B"), left(17,"G1")), card("MEMBER", left(8,"B"), left(12,"C"), left(17,"G2")),
   "LOAD", card("LOADCN", left(7,"1")),
   card("LOAD", left(8,"B"), (17,23,"1."), left(61,"GLOB JOIN")),
   card("LOAD", left(8,"C"), (17,23,"1."), left(61,"GLOB JOIN")),
   "END"]
deck('english.sac', E)

# a batch-run deck whose OPTIONS card asks for joints and incidences, joint displacements,
# member forces and support reactions
B=[card("OPTIONS", (14,15,"MN"), (41,42,"PT"), (45,46,"PT"), (57,58,"PT"), (59,60,"PT")),
   "JOINT",
   card("JOINT", left(7,"1"), (12,18,"0."), (19,25,"0."), (26,32,"0."), (55,60,"111111")),
   card("JOINT", left(7,"2"), (12,18,"0."), (19,25,"0."), (26,32,"4.")),
   card("JOINT", left(7,"3"), (12,18,"6."), (19,25,"0."), (26,32,"4.")),
   card("JOINT", left(7,"4"), (12,18,"6."), (19,25,"0."), (26,32,"0."), (55,60,"111111")),
   "SECT", card("SECT", left(6,"P1"), left(16,"TUB"), (50,55,"32.4"), (56,60,"1.")),
   "GRUP", G("COL","P1"), G("BM","P1",[(77,80,"2.")]), G("BM","P1",[(77,80,"0.")]),
   "MEMBER", card("MEMBER", left(8,"1"), left(12,"2"), left(17,"COL")),
   card("MEMBER", left(8,"2"), left(12,"3"), left(17,"BM"), left(29,"000011")),
   card("MEMBER", left(8,"4"), left(12,"3"), left(17,"COL")),
   "LOAD", card("LOADCN", left(7,"W")),
   card("LOAD", left(8,"2"), (17,23,"5."), left(61,"GLOB JOIN")),
   card("LOAD", (6,6,"Z"), left(8,"2"), left(12,"3"), (24,30,"-3."), left(61,"GLOB"), left(66,"UNIF")),
   "END"]
deck('frame.sac', B)
