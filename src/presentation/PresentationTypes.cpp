#include "presentation/PresentationTypes.h"

#include "platform/core/TypeRegistry.h"
#include "presentation/ScreenUtils.h"

namespace ostrel {

void RegisterPresentationTypes() {
    TypeRegistry::RegisterComponent<ScreenUtils>();
}

} // namespace ostrel
