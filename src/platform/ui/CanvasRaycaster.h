#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIRaycastResult.h"

namespace ostrel {

class Graphic;

/// Lets its canvas take pointers: a root canvas without an enabled raycaster is never hit, and its
/// elements block nothing. Disable it to make a whole canvas ignore pointers for a while.
class CanvasRaycaster final : public Component {
public:
    /// The topmost graphic of this object's root canvas under a screen point that is a raycast target
    /// in groups that block raycasts; inactive objects and disabled components are skipped. World-space
    /// canvases need `screenRay`.
    bool Raycast(const glm::vec2& screenPoint, const UIScreenRay& screenRay, UIRaycastResult& result) const;

private:
    struct Probe {
        glm::vec3 origin;
        glm::vec3 direction;
        bool overlay;
        Graphic* best = nullptr;
        float bestT = 0;
    };
    static void Walk(const GameObject* go, const GameObject* root, CanvasGroup::State state, Probe& probe);
};

} // namespace ostrel
