/*
 * Folds nested canvas groups into one State. ApplyTo adds a single group to a running state, and
 * Resolve collects the enabled groups from the object upwards, then applies them from the top
 * down. The direction matters because a group that ignores its parents resets the state it is
 * given.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace ostrel {

void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", _alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) {
    if (std::isnan(alpha)) {
        Log::Error("CanvasGroup.alpha of " + GetName() + " cannot be NaN");
        return;
    }
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::ApplyTo(State& state) const {
    if (!enabled()) return;
    if (ignoreParentGroups) state = State{};
    // Clamped again because Fields hands _alpha to the visitor directly, past the check in
    // SetAlpha.
    state.alpha *= std::clamp(_alpha, 0.0f, 1.0f);
    state.interactable = state.interactable && interactable;
    state.blocksRaycasts = state.blocksRaycasts && blocksRaycasts;
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject* object) {
    // Walk up to the first group that ignores its parents, then apply downwards.
    std::vector<const CanvasGroup*> chain;
    for (const GameObject* go = object; go; go = go->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            chain.push_back(g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    State state;
    // Two groups with alpha 0.5 each end at 1 * 0.5 * 0.5 = 0.25.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->ApplyTo(state);
    return state;
}

} // namespace ostrel
