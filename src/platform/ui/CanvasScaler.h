#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/EnumTable.h"

namespace ostrel {

/// How a screen-space canvas maps its units to pixels: one unit a pixel, or a reference resolution
/// that grows and shrinks with the screen.
OSTREL_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
/// Which side of the screen a scaled canvas follows: its width, its height, or whichever keeps the
/// whole reference rectangle on the screen (the width on a screen taller than the reference, the height
/// on a wider one).
OSTREL_ENUM(ScreenMatchMode, MatchWidth, MatchHeight, Expand)

/// Beside a root Canvas: a layout made for `referenceResolution` keeps its proportions on every screen.
/// The canvas's rect becomes the screen's size divided by scaleFactor() and its transform scales by it,
/// so that positions and sizes under it are in reference units while the world stays in pixels.
class CanvasScaler final : public Component {
public:
    void Fields(FieldVisitor& v) override;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// The screen the layout is made for, in pixels.
    glm::vec2 referenceResolution{540, 960};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;

    /// Pixels per canvas unit on a screen of that size (1 for ConstantPixelSize or a degenerate size).
    float ScaleFactorFor(glm::vec2 screen) const;
    /// Pixels per canvas unit on the current screen.
    float scaleFactor() const;
};

} // namespace ostrel
