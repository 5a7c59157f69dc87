#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/device/Screen.h"

namespace ostrel {

/// Keeps a screen-space element clear of the display's notch and rounded corners: its anchors, set in
/// content as fractions of a parent that covers the whole screen, are taken as fractions of the safe area
/// (Screen::SafeArea) instead, followed every frame. With no insets the element stays as it was laid out.
class SafeAreaFitter final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Puts the anchors inside the current safe area (at once; Update does it when the area changes).
    void Fit();

private:
    bool _captured = false;
    glm::vec2 _anchorMin{0};
    glm::vec2 _anchorMax{1};
    Screen::Area _fitted{-1, -1, -1, -1};
};

} // namespace ostrel
