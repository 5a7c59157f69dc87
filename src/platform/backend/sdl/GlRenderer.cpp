/*
 * Draws a frame in passes over shared batches: queued model pictures first, then the enabled
 * cameras by rising depth, then the overlay canvases. Init must succeed before the first frame,
 * with the GL context current. RenderScaled runs the same Render between the off-screen target's
 * Begin and Present, and the flag it leaves tells ReadPixels where to read.
 */
#include "platform/backend/sdl/GlRenderer.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/RendererName.h"
#include "platform/backend/sdl/SoftwareRasteriser.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"

namespace ostrel {

namespace {
// What shows where no camera draws.
constexpr float EMPTY_SCREEN[3] = {0.08f, 0.09f, 0.11f};

// Software rasterisers: their threads start filling only when a flush hands them the work.
bool SoftwareRasteriser() {
    return IsSoftwareRasteriser(CurrentRendererName());
}
} // namespace

// Members are built in the header's declaration order, not this list's, so each one handed to
// another here must be declared above it there.
GlRenderer::GlRenderer()
    : _pictures(_meshes), _textures(_pictures), _ui(_quads, _textures, _texts),
      _scene(_meshes, _quads, _textures, _ui) {}

bool GlRenderer::Init(const FontFinder::Faces& fonts, const std::filesystem::path& contentRoot,
                      std::string& error) {
    if (!_meshes.Init(error) || !_quads.Init(error)) return false;
    _textures.SetContentRoot(contentRoot);
    // Text failure goes into its own string, so `error` stays untouched and Init still succeeds.
    std::string textError;
    if (!_texts.Init(fonts, textError)) _textWarning = textError;
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    _scene.SetFlushAfterOpaque(SoftwareRasteriser());
    return true;
}

void GlRenderer::RenderScaled(int width, int height, int windowWidth, int windowHeight, int samples) {
    _target.Begin(width, height, samples);
    Render(width, height);
    _target.Present(_quads, windowWidth, windowHeight);
    // Set after Render, which resets the flag; set earlier it would be lost.
    _scaled = true;
}

void GlRenderer::Render(int width, int height) {
    _scaled = false;
    _counts = Counts{};
    _pictures.PaintPending();
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so with writes left off the clears below would keep old
    // depths.
    glDepthMask(GL_TRUE);

    std::vector<Camera*> cameras;
    if (CameraDirector* director = CameraDirector::Find())
        for (Camera* c : director->cameras())
            if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Stable, so cameras of equal depth keep the director's order: A, B, C at depths 1, 0, 0 draw
    // as B, C, A, and only B clears the colour.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    if (cameras.empty()) {
        glClearColor(EMPTY_SCREEN[0], EMPTY_SCREEN[1], EMPTY_SCREEN[2], 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < cameras.size(); ++i) {
        const Color& bg = cameras[i]->backgroundColor;
        if (i == 0) {
            glClearColor(bg.r, bg.g, bg.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // Colour stays so that this camera draws over the earlier ones; without fresh depth
            // their nearer surfaces would hide its own.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        _scene.Draw(*cameras[i]);
        const SceneRenderer::Counts& c = _scene.counts();
        _counts.scene.models += c.models;
        _counts.scene.parts += c.parts;
        _counts.scene.sprites += c.sprites;
        _counts.scene.shadows += c.shadows;
        _counts.scene.particles += c.particles;
        _counts.drawCalls += c.drawCalls;
    }

    // Screen-space canvases: one unit a pixel, the origin at the lower-left corner, over everything.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: 0.5 over 1 gives 0.5 + 1 ×
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _ui.ResetCount();
    _quads.ResetCount();
    _quads.Begin(
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -10000.0f, 10000.0f));
    if (UIEventSystem* ui = Engine::Current().FindService<UIEventSystem>())
        for (const Canvas* canvas : ui->RootCanvasesInDrawOrder())
            if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) _ui.DrawCanvas(*canvas, true);
    // Flushed before the count is read, or the last waiting run would be neither drawn nor
    // counted.
    _quads.Flush();
    _counts.uiElements = _ui.drawn();
    _counts.drawCalls += _quads.drawCalls();
    _texts.EndFrame();
}

PixelImage GlRenderer::ReadPixels(int width, int height) const {
    // After a scaled frame the arguments are ignored and the target supplies the picture.
    if (_scaled) return _target.ReadPixels();
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

} // namespace ostrel
