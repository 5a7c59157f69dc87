/*
 * Finds the graphic a pointer hits on a root canvas. Raycast turns the screen point into a line,
 * and Walk carries it depth first through the hierarchy together with the group state. Every hit
 * overwrites the previous one in the shared Probe, so the last hit is the answer, whatever its
 * distance.
 */
#include "platform/ui/CanvasRaycaster.h"

#include <glm/geometric.hpp>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ostrel {

bool CanvasRaycaster::Raycast(const glm::vec2& screenPoint, const UIScreenRay& screenRay,
                              UIRaycastResult& result) const {
    Canvas* canvas = GetComponent<Canvas>();
    if (!isActiveAndEnabled() || !canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas())
        return false;
    Probe probe;
    probe.overlay = canvas->renderMode == RenderMode::ScreenSpaceOverlay;
    if (probe.overlay) {
        // Screen pixels are world units here: look straight down the z axis.
        probe.origin = glm::vec3(screenPoint, 0);
        probe.direction = glm::vec3(0, 0, 1);
    } else if (!screenRay || !screenRay(screenPoint, probe.origin, probe.direction)) {
        return false;
    }
    // Begins with the parent's groups because Walk applies those on the canvas object itself.
    Walk(gameObject(), gameObject(), CanvasGroup::Resolve(gameObject()->parent()), probe);
    if (!probe.best) return false;
    result.graphic = probe.best;
    result.canvas = canvas;
    // bestT counts in lengths of the direction: 5 along a direction of length 2 is a distance of
    // 10.
    result.distance = probe.overlay ? 0 : probe.bestT * glm::length(probe.direction);
    return true;
}

void CanvasRaycaster::Walk(const GameObject* go, const GameObject* root, CanvasGroup::State state,
                           Probe& probe) {
    if (!go->activeSelf()) return;
    if (go != root) {
        if (const Canvas* nested = go->GetComponent<Canvas>(); nested && !nested->enabled()) return;
    }
    // The state is a copy, so these changes reach this object and its children but not its
    // siblings.
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>())
        group->ApplyTo(state);
    // Only this object's graphics are skipped; the children are still walked, since a group below
    // that ignores its parents can turn blocking back on.
    if (state.blocksRaycasts) {
        for (Graphic* graphic : go->GetComponents<Graphic>()) {
            if (!graphic->enabled() || !graphic->raycastTarget) continue;
            RectTransform* rt = graphic->rectTransform();
            glm::vec2 local;
            float t = 0;
            if (!rt || !rt->IntersectLine(probe.origin, probe.direction, local, t)) continue;
            // Hits behind a world-space ray's origin do not count, while an overlay element may
            // lie at any depth on either side of zero.
            if (!probe.overlay && t < 0) continue;
            // Later in hierarchy order is drawn later, so it is on top.
            if (graphic->HitTest(local)) {
                probe.best = graphic;
                probe.bestT = t;
            }
        }
    }
    for (size_t i = 0; i < go->childCount(); ++i)
        Walk(go->GetChild(i), root, state, probe);
}

} // namespace ostrel
