// The units statement's hand-over from the value parameters to the unit-word reader of the
// model; it lives with the statement layer because only the statement parsers fill _parVal.
#include "foundation/paramStack.h"
#include "model/Model.h"

int Model::scan_units() {
  int n = _parVal ? _parVal->get_numPar() : 0;
  if (n < 1) return scan_unitWords(0, nullptr);
  // Reading a word marks it used; the first (STAAD's UNIT itself) is used even when skipped.
  const char* vals[PARSTK_MAX];
  for (int i = 0; i < n && i < PARSTK_MAX; ++i) vals[i] = _parVal->get_sVal(i);
  return scan_unitWords(n, vals);
}
