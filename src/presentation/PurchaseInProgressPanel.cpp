/*
 * Switches its own object on or off, moving it last among its siblings either way.
 */
#include "presentation/PurchaseInProgressPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace ostrel {

void PurchaseInProgressPanel::ToggleActive(bool toggle) {
    gameObject()->SetActive(toggle);
    transform()->SetAsLastSibling();
}

} // namespace ostrel
