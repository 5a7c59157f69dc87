#pragma once
#include "platform/core/Component.h"
#include "platform/core/EnumTable.h"

namespace ostrel {

class RectTransform;

/// Where a canvas lives: over the whole screen with one world unit per pixel (origin at the lower-left
/// corner), or as a flat rectangle in the 3D world (health bars above units).
OSTREL_ENUM(RenderMode, ScreenSpaceOverlay, WorldSpace)

/// The root of a tree of UI elements, drawn in hierarchy order (a parent before its children, later
/// siblings over earlier ones). Needs a RectTransform on its object. A screen-space root canvas keeps
/// its rect over the whole screen (Screen::width x height, in units of a CanvasScaler beside it when
/// there is one), following a new size at the next frame. Root
/// canvases stack by sorting order (higher on top; screen-space canvases always over world-space ones; for
/// equal orders the canvas enabled later is on top). A canvas below another canvas is part of that one's
/// tree; disabling it hides its elements.
class Canvas final : public Component {
public:
    void Fields(FieldVisitor& v) override;
    /// Checks for the RectTransform the canvas needs.
    void Awake() override;
    /// Joins the UI event system and covers the screen (screen-space roots).
    void OnEnable() override;
    void OnDisable() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Stacking among root canvases: higher is drawn later and hit first.
    int sortingOrder = 0;

    /// No canvas above this one in the hierarchy.
    bool isRootCanvas() const;
    /// The topmost canvas at or above this one.
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    /// Pixels per unit of this canvas's tree: its root's CanvasScaler's factor, else 1.
    float scaleFactor() const;
    /// Puts a screen-space root canvas over the whole screen (nothing for the others, or when it
    /// already covers it). Called on enable, at the input and render phases, and before hit tests.
    void SyncToScreen();
};

} // namespace ostrel
