/*
 * Resolves sprites and names to GL textures with the uv rectangle to show, making each texture
 * once and keeping it by name. Load tries model pictures, then built-in ones, then a file under
 * the content root. A failed name is stored as a white pixel too, so its file is not read again on
 * later lookups.
 */
#include "platform/backend/sdl/TextureCache.h"

#include "platform/backend/sdl/PngFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/BuiltinSprites.h"
#include "platform/ui/Sprite.h"

namespace ostrel {

GLuint TextureCache::White() {
    if (!_white) {
        PixelImage white;
        white.width = white.height = 1;
        white.rgba = {255, 255, 255, 255};
        _white = std::make_unique<GlTexture>(white);
    }
    return _white->id();
}

const GlTexture& TextureCache::Texture(const std::string& name) {
    auto it = _textures.find(name);
    if (it != _textures.end()) return it->second;
    return Load(name);
}

const GlTexture& TextureCache::Load(const std::string& name) {
    PixelImage image;
    if (ModelPictures::IsPictureName(name)) {
        image.width = image.height = ModelPictures::SIZE;
        image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
        // The texture enters the map, fully transparent, before its id is passed on, so the
        // picture is requested for the same texture that callers receive.
        const GlTexture& texture = _textures.emplace(name, GlTexture(image)).first->second;
        _pictures.Request(name, texture.id());
        return texture;
    }
    if (BuiltinSprites::Has(name)) {
        image = BuiltinSprites::Make(name);
    } else {
        std::string error;
        if (!PngFile::Read(_root / name, image, error) && _reported.insert(name).second)
            Log::Error("texture \"" + name + "\" cannot be read (" + error + "); drawn plain white");
    }
    if (image.empty()) {
        image.width = image.height = 1;
        image.rgba = {255, 255, 255, 255};
    }
    return _textures.emplace(name, GlTexture(image)).first->second;
}

TextureRegion TextureCache::ForSprite(const Sprite* sprite) {
    TextureRegion region;
    if (!sprite || sprite->texture.empty()) {
        region.texture = White();
        return region;
    }
    const GlTexture& texture = Texture(sprite->texture);
    region.texture = texture.id();
    region.pivot = sprite->pivot;
    const glm::vec4& r = sprite->rect;
    if (r.z > 0 && r.w > 0 && texture.width() > 1 && texture.height() > 1) {
        float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
        region.uv = {r.x / w, r.y / h, (r.x + r.z) / w, (r.y + r.w) / h};
    }
    return region;
}

TextureRegion TextureCache::ForName(const std::string& name) {
    if (name.empty()) return TextureRegion{White()};
    // A Sprite asset wins over a texture of the same name, as it brings its own rect and pivot.
    if (Engine* engine = Engine::TryCurrent())
        if (const Sprite* sprite = engine->resources().Load<Sprite>(name)) return ForSprite(sprite);
    return TextureRegion{Texture(name).id()};
}

} // namespace ostrel
