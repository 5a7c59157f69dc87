#pragma once
#include <map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIRaycastResult.h"

namespace ostrel {

class Canvas;

/// Turns pointer input into UI notifications. The input layer calls the four Pointer... operations
/// every frame before game components update (tests call them directly), so the UI is hit-tested
/// before the world sees a touch; world code may ask whether a press was taken by the UI.
///
/// A pointer exists from its down to its up or cancel. Pointer-down goes to the topmost element under
/// it (see CanvasRaycaster); the element is the nearest object, from the hit graphic up to its canvas,
/// that has an enabled PointerHandler component, and every such component of it is notified. The
/// element gets enter then down; moving off it gives exit (and the release is then no click); the
/// element that got the down gets the up wherever the release happens, then a click if released over
/// it without having left, then the element under the pointer gets exit. A cancel gives up (marked
/// cancelled) and exit, never a click. An element gets nothing while its object is inactive or a
/// canvas group above it is not interactable; a press it did not get (not interactable at the time)
/// reaches it no later notification.
class UIEventSystem : public EngineService {
public:
    /// Made on first use; keeps screen-space canvases over the screen at the input and render phases.
    explicit UIEventSystem(Engine& engine);
    ~UIEventSystem() override;

    /// The current engine's event system.
    static UIEventSystem& Current() { return Engine::Current().GetService<UIEventSystem>(); }

    // --- Pointer input (screen pixels, origin at the lower-left corner; the mouse by default) ----------
    /// A pointer went down; one that was still down is cancelled first.
    void PointerDown(const glm::vec2& screenPosition, int pointerId = PointerEventData::MOUSE_POINTER);
    /// A pointer that is down moved (nothing for a pointer that is not down).
    void PointerMove(const glm::vec2& screenPosition, int pointerId = PointerEventData::MOUSE_POINTER);
    /// A pointer that is down was released there.
    void PointerUp(const glm::vec2& screenPosition, int pointerId = PointerEventData::MOUSE_POINTER);
    /// The system cancelled a pointer that is down.
    void PointerCancel(int pointerId = PointerEventData::MOUSE_POINTER);

    // --- Queries ----------------------------------------------------------------------------------------
    /// The pointer is down (between its down and its up or cancel).
    bool IsPointerDown(int pointerId = PointerEventData::MOUSE_POINTER) const {
        return _pointers.count(pointerId) != 0;
    }
    /// The latest down of this pointer hit a UI element (kept after the release, until the next down).
    bool PressTakenByUI(int pointerId = PointerEventData::MOUSE_POINTER) const;
    /// A UI raycast target lies under the screen point.
    bool IsPointerOverUI(const glm::vec2& screenPosition) const {
        return static_cast<bool>(Raycast(screenPosition));
    }
    /// The topmost raycast target under the screen point, over every root canvas.
    UIRaycastResult Raycast(const glm::vec2& screenPosition) const;
    /// The object that receives pointers for a hit graphic, or null when none would.
    GameObject* ReceiverOf(const Graphic& graphic) const;

    /// How screen points become world rays for world-space canvases (the camera layer sets it).
    void SetScreenRay(UIScreenRay ray) { _screenRay = std::move(ray); }

    // --- Canvases -------------------------------------------------------------------------------------
    /// Root canvases in drawing order, bottom first (for the renderer).
    std::vector<Canvas*> RootCanvasesInDrawOrder() const;
    /// Called by canvases when enabled and disabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

private:
    void SyncCanvases();
    void MoveTo(int pointerId, const glm::vec2& screenPosition);
    GameObject* ReceiverAt(const glm::vec2& screenPosition) const;
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> silenced; // refused the press: hears nothing more from this pointer
    };
    void Send(GameObject* receiver, void (PointerHandler::*notify)(const PointerEventData&),
              const PointerEventData& data, const Ref<GameObject>& silenced) const;

    std::map<int, Pointer> _pointers;
    std::map<int, bool> _takenByUI;
    std::vector<Canvas*> _canvases; // enabled canvases, in the order they were enabled
    UIScreenRay _screenRay;
    Engine& _engine;
    int _phaseIds[2] = {0, 0};
};

} // namespace ostrel
