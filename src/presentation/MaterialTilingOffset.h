#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"

namespace ostrel {

/// Gives its model its own tint when created. Our models carry no textures, so the offset is kept
/// for the editor and has nothing to move.
class MaterialTilingOffset : public Component {
public:
    float xOffset = 0;
    float yOffset = 0;
    Color color = Color::White();
    /// The model tinted; the one on this object when not set.
    Ref<MeshRenderer> r;

    /// Editor fields "xOffset", "yOffset", "color", "r".
    void Fields(FieldVisitor& v) override;
    void Awake() override;
};

} // namespace ostrel
