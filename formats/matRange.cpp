// The range check of material values that every reader with materials shares.
#include "formats/matRange.h"

#include "foundation/Global.h"
#include "foundation/Message.h"

namespace {

// Bounds far outside every structural metal (magnesium 45 GPa to tungsten 410 GPa; annealed
// aluminium 35 MPa to maraging steel 2 GPa), so that only a slip of units or digits falls out.
constexpr long double E_MIN = 1e9L, E_MAX = 1e13L;
constexpr long double FY_MIN = 1e6L, FY_MAX = 1e10L;

void at(int col) { Msg.set_iCol(col > 0 ? col - 1 : -1); }

}  // namespace

int chk_matRange(long double E, long double nu, long double Fy, const matCols& cols,
                 int nuFromEG) {
  const int col0 = Msg.get_iCol();
  int n = 0;
  if (nu != UNDEF_REAL && (nu < 0 || nu > 0.5L)) {
    at(cols.nu);
    Msg.warnf("Poisson's ratio %.3g%s outside 0..0.5: no structural metal has it",
              static_cast<double>(nu), nuFromEG ? " (from E and G)" : "");
    ++n;
  }
  if (E != UNDEF_REAL && (E < E_MIN || E > E_MAX)) {
    at(cols.E);
    Msg.warnf("Modulus of elasticity %.3g Pa far outside any structural metal",
              static_cast<double>(E));
    ++n;
  }
  if (Fy != UNDEF_REAL && Fy != 0 && (Fy < FY_MIN || Fy > FY_MAX)) {
    at(cols.Fy);
    Msg.warnf("Yield stress %.3g Pa far outside any structural metal", static_cast<double>(Fy));
    ++n;
  }
  Msg.set_iCol(col0);
  return n;
}
