// The one start-up install. It sits above the formats and the analysis, the only place that
// sees both, so neither library depends on the other: the List reports of the analysis reach
// the statement executor of the formats through the hooks that the table of List reports
// fills here.
#include "app/install_all.h"

#include "analysis/Solver.h"
#include "app/listReps.h"
#include "formats/install_formats.h"
#include "formats/ulkLisHooks.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

constexpr UlkLisHooks lis_hooks() {
  UlkLisHooks h;
  for (const ListRep& r : listReps)
    if (r.hook) r.hook(h);
  return h;
}
constexpr UlkLisHooks reports = lis_hooks();

}  // namespace

void install_all() {
  install_txtDoc();
  install_model();
  install_formats();
  install_analysis();
  set_ulkLisHooks(&reports);
}
