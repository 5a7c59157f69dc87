/*
 * Turns presses, moves and releases into calls on the PointerHandler components under the pointer.
 * A press raycasts the root canvases from front to back, climbs from the hit graphic to the
 * nearest object with an enabled handler, and opens a record in _pointers that lasts until release
 * or cancel. Moves and releases without such a record do nothing. Notifications go through Send,
 * which checks again each time that the receiver is active and interactable.
 */
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UiInputBridge.h"

#include <algorithm>
#include <tuple>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRaycaster.h"
#include "platform/ui/Graphic.h"

namespace ostrel {

UIEventSystem::UIEventSystem(Engine& engine) : _engine(engine) {
    // The screen may change size at any frame; canvases follow before the game and the renderer look.
    _phaseIds[0] = engine.AddPhaseHandler(FramePhase::Input, [this] { SyncCanvases(); });
    _phaseIds[1] = engine.AddPhaseHandler(FramePhase::Render, [this] { SyncCanvases(); });
    UiInputBridge::Attach(*this);
}

UIEventSystem::~UIEventSystem() {
    // The phase handlers capture `this`, so they must not outlive this object.
    for (int id : _phaseIds)
        _engine.RemovePhaseHandler(id);
}

void UIEventSystem::SyncCanvases() {
    std::vector<Canvas*> canvases = _canvases; // a resize moves objects, which may enable others
    for (Canvas* c : canvases)
        c->SyncToScreen();
}

// --- Pointer input -------------------------------------------------------------------------------------

void UIEventSystem::PointerDown(const glm::vec2& screenPosition, int pointerId) {
    if (IsPointerDown(pointerId)) PointerCancel(pointerId); // its release was lost

    UIRaycastResult hit = Raycast(screenPosition);
    // True for a hit on any graphic, even one with no receiver. PointerUp and PointerCancel leave
    // the entry in place, so PressTakenByUI still answers after the release, until the next press
    // with this id.
    _takenByUI[pointerId] = static_cast<bool>(hit);
    GameObject* receiver = hit ? ReceiverOf(*hit.graphic.Get()) : nullptr;

    Pointer pointer;
    PointerEventData& data = pointer.data;
    data.pointerId = pointerId;
    data.position = data.pressPosition = screenPosition;
    data.pointerEnter = receiver;
    data.eligibleForClick = true;
    // An element that cannot take the press now hears nothing more from this pointer.
    if (receiver && receiver->activeInHierarchy() && CanvasGroup::Resolve(receiver).interactable)
        data.pointerPress = receiver;
    else
        pointer.silenced = receiver;
    // Stored before anything is sent, so a handler that calls back in finds the record. The sends
    // below use the local copy, which stays valid if a handler erases the record.
    _pointers[pointerId] = pointer;

    Send(receiver, &PointerHandler::OnPointerEnter, data, pointer.silenced);
    // The reference is resolved again here because an enter handler may have destroyed the object.
    Send(data.pointerPress.Get(), &PointerHandler::OnPointerDown, data, pointer.silenced);
}

void UIEventSystem::PointerMove(const glm::vec2& screenPosition, int pointerId) {
    MoveTo(pointerId, screenPosition);
}

void UIEventSystem::PointerUp(const glm::vec2& screenPosition, int pointerId) {
    // Moving first brings pointerEnter and the click eligibility up to date with the release
    // position. The record is looked up afterwards, since handlers run by the move may have
    // removed it.
    MoveTo(pointerId, screenPosition);
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    Pointer pointer = it->second;
    // Erased before sending, so a handler can start a new press with the same id without this
    // release removing it.
    _pointers.erase(it);
    const PointerEventData& data = pointer.data;

    GameObject* press = data.pointerPress.Get();
    // A click needs the release over the pressed object with no departure in between: pressing A,
    // sliding to B and returning to A gives none. It is decided before OnPointerUp runs.
    bool click = data.eligibleForClick && press && data.pointerEnter.Get() == press;
    Send(press, &PointerHandler::OnPointerUp, data, pointer.silenced);
    if (click) Send(data.pointerPress.Get(), &PointerHandler::OnPointerClick, data, pointer.silenced);
    // The pointer is gone, so it leaves whatever it was over.
    Send(data.pointerEnter.Get(), &PointerHandler::OnPointerExit, data, pointer.silenced);
}

// Ends a press without a click. Handlers still get OnPointerUp and OnPointerExit, so they can
// reset their state, and `canceled` lets them tell this from a real release.
void UIEventSystem::PointerCancel(int pointerId) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    Pointer pointer = it->second;
    _pointers.erase(it);
    PointerEventData& data = pointer.data;
    data.canceled = true;
    data.eligibleForClick = false;
    Send(data.pointerPress.Get(), &PointerHandler::OnPointerUp, data, pointer.silenced);
    Send(data.pointerEnter.Get(), &PointerHandler::OnPointerExit, data, pointer.silenced);
}

void UIEventSystem::MoveTo(int pointerId, const glm::vec2& screenPosition) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    PointerEventData& data = it->second.data;
    data.position = screenPosition;
    GameObject* receiver = ReceiverAt(screenPosition);
    GameObject* previous = data.pointerEnter.Get();
    if (receiver == previous) return;
    // Leaving the pressed element ends the chance of a click, even if the pointer comes back.
    if (previous && previous == data.pointerPress.Get()) data.eligibleForClick = false;
    // Two snapshots: the exit event still names the old object in pointerEnter, the enter event
    // the new one. Copies are also needed because a handler may erase the record that `data`
    // refers to.
    PointerEventData leaving = data;
    data.pointerEnter = receiver;
    PointerEventData entering = data;
    Ref<GameObject> silenced = it->second.silenced;
    Send(previous, &PointerHandler::OnPointerExit, leaving, silenced);
    Send(receiver, &PointerHandler::OnPointerEnter, entering, silenced);
}

// --- Queries -------------------------------------------------------------------------------------------

bool UIEventSystem::PressTakenByUI(int pointerId) const {
    auto it = _takenByUI.find(pointerId);
    return it != _takenByUI.end() && it->second;
}

UIRaycastResult UIEventSystem::Raycast(const glm::vec2& screenPosition) const {
    UIRaycastResult best;
    std::vector<Canvas*> order = RootCanvasesInDrawOrder();
    // Top first: the first screen-space hit wins; among world-space canvases of the top sorting order
    // that are hit, the nearest wins.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas* canvas = *it;
        auto* raycaster = canvas->GetComponent<CanvasRaycaster>();
        if (!raycaster) continue;
        // Synced here too, so that the hit test uses the current screen size even between two
        // phases.
        if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) canvas->SyncToScreen();
        UIRaycastResult hit;
        if (!raycaster->Raycast(screenPosition, _screenRay, hit)) continue;
        if (!best) {
            best = hit;
            if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) return best;
            continue;
        }
        // A hit with another sorting order ends the search even if it is nearer. World-space hits
        // at order 5 with distances 8 and 6 give the one at 6; a following hit at order 3 and
        // distance 2 is not considered. At equal distance the canvas drawn later stays, as it was
        // tested first.
        if (hit.canvas->sortingOrder != best.canvas->sortingOrder) break;
        if (hit.distance < best.distance) best = hit;
    }
    return best;
}

GameObject* UIEventSystem::ReceiverOf(const Graphic& graphic) const {
    const Canvas* canvas = graphic.GetComponentInParent<Canvas>();
    const GameObject* stop = canvas ? canvas->rootCanvas()->gameObject() : nullptr;
    for (GameObject* go = graphic.gameObject(); go; go = go->parent()) {
        for (const auto& c : go->Components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return go;
        // Checked after the components, so the root canvas's own object can still receive. Without
        // a canvas the climb goes on to the top of the tree.
        if (go == stop) break;
    }
    return nullptr;
}

GameObject* UIEventSystem::ReceiverAt(const glm::vec2& screenPosition) const {
    UIRaycastResult hit = Raycast(screenPosition);
    return hit ? ReceiverOf(*hit.graphic.Get()) : nullptr;
}

void UIEventSystem::Send(GameObject* receiver, void (PointerHandler::*notify)(const PointerEventData&),
                         const PointerEventData& data, const Ref<GameObject>& silenced) const {
    if (!receiver || !receiver->activeInHierarchy() || silenced == receiver) return;
    // Resolved for each event and not just at the press, as an earlier handler may have made the
    // group non-interactable.
    if (!CanvasGroup::Resolve(receiver).interactable) return;
    // Collect first: a handler may add or remove components, or destroy the object.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : receiver->Components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        // An earlier handler in this loop may have destroyed or disabled this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        (dynamic_cast<PointerHandler*>(c)->*notify)(data);
    }
}

// --- Canvases ------------------------------------------------------------------------------------------

std::vector<Canvas*> UIEventSystem::RootCanvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : _canvases)
        if (c->isRootCanvas()) roots.push_back(c);
    // Stable: equal keys keep their enable order, so the canvas enabled later is drawn later.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // false sorts before true, so overlay canvases come after world-space ones whatever their
        // order: an overlay at -1 is still drawn over a world canvas at 100.
        auto key = [](const Canvas* c) {
            return std::make_tuple(c->renderMode == RenderMode::ScreenSpaceOverlay, c->sortingOrder);
        };
        return key(a) < key(b);
    });
    return roots;
}

void UIEventSystem::AddCanvas(Canvas* canvas) {
    // Removing first keeps a canvas from being listed twice and moves it to the end, the place
    // that the stable sort treats as enabled last.
    RemoveCanvas(canvas);
    _canvases.push_back(canvas);
}

void UIEventSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(_canvases, canvas);
}

} // namespace ostrel
