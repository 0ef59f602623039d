// The enabler of each frame command as the command table names it.
#include "app/frmEnabler.h"

#include "foundation/Global.h"

// Maps an enabler to a test of s alone; nothing is stored, so equal states give equal answers.
bool frm_enabled(int ce, const FrmState& s) {
  switch (ce) {
    case CE_MODEL:
      return s.model;
    case CE_FILESAVE:
      // A modified document enables Save even without a model; the other two flags count only with
      // one.
      return (s.model && (s.inpModified || s.edited)) || s.docModified;
    case CE_FILESAVEAS:
      return s.model || s.doc;
    case CE_EDITFIND:
      return s.doc;
    case CE_MSGNAV:
      return s.nErrWar > 0;
    case CE_GRUPS:
      return s.model && (s.inpType == FT_SACS || s.inpType == FT_STRUCAD);
    case CE_MEMSTF:
      return s.model && s.scanned;
    case CE_RESULTS:
      return s.model && s.solved;
    case CE_WINDOW:
      return s.activeChild;
    case CE_HASLINES:
      return s.activeHasLines;
    default:
      // CE_NONE ends here, as would an enabler without a case.
      return true;
  }
}
