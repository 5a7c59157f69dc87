/*
 * Enters the UI toolkit's concrete classes in TypeRegistry, components first and then the one
 * asset. Each class is a template argument, so a new one needs its header included above as well
 * as its own line here.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRaycaster.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaFitter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace ostrel {

void RegisterUiTypes() {
    TypeRegistry::RegisterComponent<RectTransform>();
    TypeRegistry::RegisterComponent<Canvas>();
    TypeRegistry::RegisterComponent<CanvasRaycaster>();
    TypeRegistry::RegisterComponent<CanvasScaler>();
    TypeRegistry::RegisterComponent<SafeAreaFitter>();
    TypeRegistry::RegisterComponent<CanvasGroup>();
    TypeRegistry::RegisterComponent<Image>();
    // Its base Graphic has no entry here; Text::Fields visits the inherited fields itself.
    TypeRegistry::RegisterComponent<Text>();
    TypeRegistry::RegisterComponent<Slider>();
    TypeRegistry::RegisterComponent<EventTrigger>();
    // Sprite derives from Asset, not Component, hence the different call.
    TypeRegistry::RegisterAsset<Sprite>();
}

} // namespace ostrel
