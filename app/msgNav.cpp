// The walk over the message log for View > Previous and Next.
#include "app/msgNav.h"

#include "foundation/lineStyle.h"
#include "foundation/txtDoc.h"

int find_msgRef(txtDoc* log, int start, int dir, MsgRef* ref) {
  if (!log || !ref) return -1;
  const int step = dir < 0 ? -1 : 1;
  for (int i = start; i >= 0 && i < log->get_nLin(); i += step)
    if (log->get_msgRef(i, ref->file, &ref->lin, &ref->col, STY_ERROR | STY_WARNING)) return i;
  return -1;
}
