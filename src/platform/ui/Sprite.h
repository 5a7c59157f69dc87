#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Asset.h"

namespace ostrel {

/// A picture for images: a region of a texture file. The renderer draws it; the UI only needs its size.
class Sprite : public Asset {
public:
    void Fields(FieldVisitor& v) override {
        v("texture", texture);
        v("rect", rect);
        v("pivot", pivot);
        v("border", border);
    }

    /// The texture file, relative to the content folder.
    std::string texture;
    /// The region of the texture in pixels: x, y (lower-left), width, height.
    glm::vec4 rect{0, 0, 0, 0};
    /// The sprite's own pivot, as a fraction of its size.
    glm::vec2 pivot{0.5f, 0.5f};

    /// Edges that a sliced image keeps unstretched, in pixels: left, bottom, right, top.
    glm::vec4 border{0, 0, 0, 0};

    /// Width and height in pixels.
    glm::vec2 size() const { return {rect.z, rect.w}; }
};

} // namespace ostrel
