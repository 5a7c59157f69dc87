/*
 * Keeps canvases registered with the UI event system while enabled and fits a root overlay canvas
 * to the screen. Enabling registers the canvas, then syncs it at once; disabling only unregisters.
 * The sync takes its scale from the root's CanvasScaler and writes the rect only when some value
 * differs, so repeating it is cheap.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"

namespace ostrel {

void Canvas::Fields(FieldVisitor& v) {
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
}

void Canvas::Awake() {
    if (!rectTransform()) Log::Error("Canvas on " + GetName() + " needs a RectTransform");
}

void Canvas::OnEnable() {
    UIEventSystem::Current().AddCanvas(this);
    SyncToScreen();
}

// With no event system to be found there is nothing to unregister from, so removal is skipped.
void Canvas::OnDisable() {
    if (auto* events = Engine::Current().FindService<UIEventSystem>()) events->RemoveCanvas(this);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* go = gameObject()->parent(); go; go = go->parent())
        if (go->GetComponent<Canvas>()) return false;
    return true;
}

// Walks to the top without stopping at the first match, so the outermost canvas wins; with none
// above, it is this one.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* go = gameObject()->parent(); go; go = go->parent())
        if (Canvas* c = go->GetComponent<Canvas>()) root = c;
    return root;
}

// A nested canvas uses the root's scaler, not its own; a missing or disabled scaler counts as 1.
float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = rootCanvas()->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Canvas::SyncToScreen() {
    if (renderMode != RenderMode::ScreenSpaceOverlay)
        return; // world-space canvases (health bars) keep their pose
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float scale = scaleFactor();
    // A 1920x1080 screen at scale 2 gives 960x540 units, centred at (960, 540, 0).
    const glm::vec2 size = screen / scale;
    const glm::vec3 centre(screen * 0.5f, 0);
    if (rt->sizeDelta() == size && rt->anchorMin() == glm::vec2(0) && rt->anchorMax() == glm::vec2(0) &&
        rt->pivot() == glm::vec2(0.5f) && rt->position() == centre &&
        rt->rotation() == glm::quat(1, 0, 0, 0) && rt->lossyScale() == glm::vec3(scale, scale, 1))
        return;
    // One world unit per pixel, the lower-left corner of the screen at the world origin; the canvas's
    // own units are `scale` pixels each.
    rt->SetAnchorMin(glm::vec2(0));
    rt->SetAnchorMax(glm::vec2(0));
    rt->SetPivot(glm::vec2(0.5f));
    rt->SetSizeDelta(size);
    Transform* parent = rt->parent();
    glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1);
    // Divides out the parent's scale: scale 2 under a parent at 0.5 needs local 4. A zero axis
    // skips the division.
    rt->SetLocalScale(glm::vec3(parentScale.x != 0 ? scale / parentScale.x : scale,
                                parentScale.y != 0 ? scale / parentScale.y : scale,
                                parentScale.z != 0 ? 1 / parentScale.z : 1));
    rt->SetRotation(glm::quat(1, 0, 0, 0));
    rt->SetPosition(centre);
}

} // namespace ostrel
