#pragma once
#include "platform/core/Component.h"

namespace ostrel {

/// A cover shown on top of everything while a purchase is under way.
class PurchaseInProgressPanel : public Component {
public:
    void Show() { ToggleActive(true); }
    void Hide() { ToggleActive(false); }
    /// Shows or hides the panel, drawn above its siblings.
    void ToggleActive(bool toggle);
};

} // namespace ostrel
