#pragma once
#include "platform/core/Component.h"

namespace ostrel {

/// Settings shared by every UI element below this object: an alpha multiplied into their colours,
/// whether they react to pointers (`interactable`) and whether they are hit at all (`blocksRaycasts`).
/// Nested groups combine: alphas multiply, the two flags must hold in every group, up to and including
/// a group that ignores its parents. A disabled group has no effect.
class CanvasGroup final : public Component {
public:
    /// What the enabled groups on an object and its ancestors add up to.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    void Fields(FieldVisitor& v) override;

    float alpha() const { return _alpha; }
    /// Sets the alpha, clamped to [0, 1] (NaN is refused).
    void SetAlpha(float alpha);
    /// Elements below a non-interactable group are still hit (they block what lies beneath) but
    /// receive no pointer events.
    bool interactable = true;
    /// With false, pointers pass through the elements below to whatever lies beneath them.
    bool blocksRaycasts = true;
    /// Stops the combination at this group: groups above it are not applied below it.
    bool ignoreParentGroups = false;

    /// The combined effect of the enabled groups on `object` and its ancestors.
    static State Resolve(const GameObject* object);
    /// Applies this group (when enabled) on top of the state of the groups above it.
    void ApplyTo(State& state) const;

private:
    float _alpha = 1;
};

} // namespace ostrel
