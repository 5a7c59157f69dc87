/*
 * Hands the presentation component classes to TypeRegistry in one call, one template instantiation
 * for each class. Each of these needs the complete type, hence the long list of includes; a new
 * component needs both its include here and its line in the function.
 */
#include "presentation/PresentationTypes.h"

#include "platform/core/TypeRegistry.h"
#include "presentation/BattlefieldFraming.h"
#include "presentation/CameraFollow.h"
#include "presentation/CoinAnimation.h"
#include "presentation/FloatingTextAnimation.h"
#include "presentation/FloatingWarpAnimation.h"
#include "presentation/GlowRotator.h"
#include "presentation/HandMover.h"
#include "presentation/MaterialTilingOffset.h"
#include "presentation/ObjectMover.h"
#include "presentation/PlayerController.h"
#include "presentation/PurchaseInProgressPanel.h"
#include "presentation/ScaleShakeAnimation.h"
#include "presentation/ScreenTextAnimation.h"
#include "presentation/ScreenUtils.h"
#include "presentation/UICoinsAnimation.h"

namespace ostrel {

// Helpers made only of static functions, such as MathUtils, TransformUtils and FloatingTextPlayer,
// do not derive from Component and so have no entry.
void RegisterPresentationTypes() {
    TypeRegistry::RegisterComponent<ScreenUtils>();
    TypeRegistry::RegisterComponent<BattlefieldFraming>();
    TypeRegistry::RegisterComponent<CoinAnimation>();
    TypeRegistry::RegisterComponent<UICoinsAnimation>();
    // FloatingTextMessage is a template and cannot be registered itself; its two concrete
    // subclasses, here and on the next line, each go in as a type of their own.
    TypeRegistry::RegisterComponent<FloatingTextAnimation>();
    TypeRegistry::RegisterComponent<ScreenTextAnimation>();
    TypeRegistry::RegisterComponent<ObjectMover>();
    TypeRegistry::RegisterComponent<CameraFollow>();
    TypeRegistry::RegisterComponent<PlayerController>();
    TypeRegistry::RegisterComponent<HandMover>();
    TypeRegistry::RegisterComponent<GlowRotator>();
    TypeRegistry::RegisterComponent<FloatingWarpAnimation>();
    TypeRegistry::RegisterComponent<ScaleShakeAnimation>();
    TypeRegistry::RegisterComponent<MaterialTilingOffset>();
    TypeRegistry::RegisterComponent<PurchaseInProgressPanel>();
}

} // namespace ostrel
