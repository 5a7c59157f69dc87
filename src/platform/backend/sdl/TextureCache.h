#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/backend/sdl/GlTexture.h"
#include "platform/backend/sdl/ModelPictures.h"

namespace ostrel {

class Sprite;

/// The part of a texture a sprite shows.
struct TextureRegion {
    GLuint texture = 0;          ///< the GL texture
    glm::vec4 uv{0, 0, 1, 1};    ///< u0, v0 (lower-left), u1, v1 (upper-right)
    glm::vec2 pivot{0.5f, 0.5f}; ///< the sprite's own pivot, as a fraction of its size
};

/// Textures by name, made on first use: built-in pictures ("builtin/plus", see BuiltinSprites), model
/// pictures ("model/unit/Archer#3D7BFF", see ModelPictures) and image files under the content folder
/// (PNG). A name that gives nothing is reported once and drawn
/// as a plain white square, so its tint still shows. Needs a current GL context.
class TextureCache {
public:
    /// Model pictures are painted by `pictures`, which must outlive the cache.
    explicit TextureCache(ModelPictures& pictures) : _pictures(pictures) {}

    /// Where texture files are looked up.
    void SetContentRoot(std::filesystem::path root) { _root = std::move(root); }

    /// A 1 × 1 white texture (untextured quads).
    GLuint White();
    /// The texture of a built-in picture or file name; sets its size in pixels.
    const GlTexture& Texture(const std::string& name);
    /// The region a Sprite asset shows (its whole texture when its rect is empty).
    TextureRegion ForSprite(const Sprite* sprite);
    /// The region for a sprite renderer's name: a Sprite asset's path, a built-in picture, a file,
    /// or nothing (white) for an empty name.
    TextureRegion ForName(const std::string& name);

private:
    const GlTexture& Load(const std::string& name);

    ModelPictures& _pictures;
    std::filesystem::path _root;
    std::unique_ptr<GlTexture> _white;
    std::map<std::string, GlTexture> _textures;
    std::set<std::string> _reported;
};

} // namespace ostrel
