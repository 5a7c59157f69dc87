#include "shell/DialogTypes.h"

#include "platform/core/TypeRegistry.h"
#include "shell/DialogMgr.h"

namespace ostrel {

void RegisterDialogTypes() {
    TypeRegistry::RegisterComponent<DialogMgr>();
}

} // namespace ostrel
