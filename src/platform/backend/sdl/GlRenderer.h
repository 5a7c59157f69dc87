#pragma once
#include <filesystem>
#include <string>

#include "platform/backend/sdl/FontFinder.h"
#include "platform/backend/sdl/MeshBatch.h"
#include "platform/backend/sdl/ModelPictures.h"
#include "platform/backend/sdl/QuadBatch.h"
#include "platform/backend/sdl/ScaledTarget.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/TextCache.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/backend/sdl/UiRenderer.h"
#include "platform/render/PixelImage.h"

namespace ostrel {

/// The OpenGL ES 3 renderer of the current engine's scene: every enabled camera by depth (the lowest
/// clears to its background colour, later ones draw over it), then the screen-space canvases on top in
/// their stacking order. It draws the engine's generic pieces only (models, sprites, particles, UI),
/// so whatever the game builds from them shows without changes here. Needs a current GL context.
class GlRenderer {
public:
    /// What the last frame drew.
    struct Counts {
        SceneRenderer::Counts scene; ///< summed over the cameras
        int uiElements = 0;          ///< screen-space images and texts
        int drawCalls = 0;           ///< GL draw calls in all
    };

    /// Nothing is made until Init.
    GlRenderer();

    /// Builds shaders and starts text; false with the reason when the GL side fails. A missing font is
    /// no failure: texts stay blank and `textWarning` says why.
    bool Init(const FontFinder::Faces& fonts, const std::filesystem::path& contentRoot, std::string& error);
    /// Draws one frame at the drawable size.
    void Render(int width, int height);
    /// Draws one frame at a render size below the window's and shows it stretched over the window
    /// (with `samples` anti-aliasing samples in the off-screen frame).
    void RenderScaled(int width, int height, int windowWidth, int windowHeight, int samples);
    /// The frame just drawn at its render size, bottom row first (before the buffers are swapped).
    PixelImage ReadPixels(int width, int height) const;

    /// What the last frame drew.
    const Counts& counts() const { return _counts; }
    /// Why texts will not show, or empty.
    const std::string& textWarning() const { return _textWarning; }

private:
    MeshBatch _meshes;
    QuadBatch _quads;
    ModelPictures _pictures;
    TextureCache _textures;
    TextCache _texts;
    UiRenderer _ui;
    SceneRenderer _scene;
    ScaledTarget _target;
    bool _scaled = false; // the last frame went through _target
    Counts _counts;
    std::string _textWarning;
};

} // namespace ostrel
