#pragma once
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/backend/sdl/QuadBatch.h"
#include "platform/backend/sdl/TextCache.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"

namespace ostrel {

class Canvas;
class GameObject;
class Image;
class Text;

/// Draws UI trees into a QuadBatch: images (plain, sprites, sliced, filled horizontally, vertically or
/// radially), texts and particle effects (in the canvas's units), parent before children and later
/// siblings over earlier ones, each faded by the canvas groups above it. A nested canvas that is disabled
/// hides its part of the tree. Screen-space canvases are drawn in pixels with texts on whole pixels;
/// world-space ones where their rects stand.
class UiRenderer {
public:
    /// Draws with these, which must outlive it.
    UiRenderer(QuadBatch& batch, TextureCache& textures, TextCache& texts)
        : _batch(batch), _textures(textures), _texts(texts) {}

    /// Queues a root canvas's tree (the batch's pass must already be begun).
    void DrawCanvas(const Canvas& root, bool screenSpace);
    /// Graphics queued since the last ResetCount.
    int drawn() const { return _drawn; }
    /// Starts counting again.
    void ResetCount() { _drawn = 0; }

private:
    void Walk(const GameObject* go, CanvasGroup::State state, bool isRoot, bool screenSpace);
    void DrawImage(const Image& image, float alpha);
    void DrawText(const Text& text, float alpha, bool screenSpace);
    /// The largest size up to the text's own at which its widest line fits `width` (best fit).
    int FitSize(const Text& text, const std::vector<std::string_view>& lines, float width);
    void DrawParticles(const ParticleSystem& ps, float alpha);
    void RadialFill(const Image& image, const glm::mat4& toWorld, const TextureRegion& region,
                    const glm::vec4& color);

    QuadBatch& _batch;
    TextureCache& _textures;
    TextCache& _texts;
    int _drawn = 0;
    std::vector<ParticleSystem::ParticleState> _particles;
};

} // namespace ostrel
