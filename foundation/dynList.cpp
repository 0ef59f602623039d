// The hooks through which a record delete tells the current model what changed; the model
// layer installs them, so that the list template needs nothing above the foundation.
#include "foundation/dynList.h"

namespace {
const MdlHooks noHooks{};
const MdlHooks* installed = &noHooks;
}  // namespace

void set_mdlHooks(const MdlHooks* hooks) { installed = hooks ? hooks : &noHooks; }

const MdlHooks& get_mdlHooks() { return *installed; }
