#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/PointerHandler.h"

namespace ostrel {

/// A button of the built-in demo scene: its visual shrinks while held, as the game's buttons do, and a
/// click runs `onClick`.
class DemoButton : public Component, public PointerHandler {
public:
    /// What shrinks while the button is held (the button's own object when empty).
    Ref<Transform> visual;
    /// Run on every click.
    std::function<void()> onClick;

    /// Shrinks the visual.
    void OnPointerDown(const PointerEventData& data) override;
    /// Restores the visual.
    void OnPointerUp(const PointerEventData& data) override;
    /// Runs onClick.
    void OnPointerClick(const PointerEventData& data) override;

private:
    Transform* Visual() const { return visual ? visual.Get() : transform(); }
};

} // namespace ostrel
