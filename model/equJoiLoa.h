// equJoiLoa: the loads a member load puts on the member's two end joints, those of a member
// fixed at both ends condensed for its end releases. The model stores them with every member
// load; the solver's load vector and the forces along the member read them.
#pragma once

#include "model/records.h"

class equJoiLoa {
 public:
  explicit equJoiLoa(memberStruct* mem);

  // The load must be in member axes; one still in global axes is reported and used as local.
  void calc(const memLoaStruct& r);
  void from_conc(const memLoaStruct& r);
  void from_lin(const memLoaStruct& r);
  // The eighteen integrals J0 .. J17 of the end shape functions from 0 to s.
  static void int_shape(long double s, long double J[18]);
  // The end-A force and moment (member axes, z moment negated, condensed for the releases) that
  // the model stored in a member-load record; what the forces along the member subtract.
  static void get_endA(const memLoaStruct& r, long double F[3], long double M[3]);
  // T turns load-axes components into stiffness-axes ones (identity while either is unset).
  static void stf_axes(const memberStruct* m, long double T[3][3]);

  memberStruct* _memPtr;  // not owned
  // Member axes. The z moments are stored negated, as the member end forces read them.
  long double _forA[3], _momA[3], _forB[3], _momB[3];
  // Global axes, z moments as computed.
  long double _forAglb[3], _momAglb[3], _forBglb[3], _momBglb[3];

 private:
  void cnd_rel();
  void to_glb();
};
