#pragma once
#include <set>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/backend/sdl/MeshBatch.h"
#include "platform/backend/sdl/QuadBatch.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/backend/sdl/UiRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/ModelPose.h"

namespace ostrel {

class Camera;
class MeshRenderer;
struct Model;

/// Draws the world as one camera sees it, in this order: the models (posed from their animators,
/// lit by the scene's light), then sprites (by sorting order, far to near), soft round shadows under
/// the models, particles as camera-facing billboards, and last the world-space canvases. Everything
/// after the models is blended and tested against their depth without writing it.
class SceneRenderer {
public:
    /// What one Draw put on screen.
    struct Counts {
        int models = 0;    ///< mesh renderers drawn
        int parts = 0;     ///< primitive instances they took
        int sprites = 0;   ///< sprite renderers drawn
        int shadows = 0;   ///< blob shadows
        int particles = 0; ///< particle billboards
        int drawCalls = 0; ///< GL draw calls
    };

    /// Draws with these batches and caches, which must outlive it.
    SceneRenderer(MeshBatch& meshes, QuadBatch& quads, TextureCache& textures, UiRenderer& ui)
        : _meshes(meshes), _quads(quads), _textures(textures), _ui(ui) {}

    /// Draws the scene through `camera` (the screen is already cleared as it should be).
    void Draw(const Camera& camera);
    /// Hands the opaque models to the rasteriser before the see-through rest is queued (for a software
    /// rasteriser, whose threads only start filling at a flush; a tiling GPU would split its pass).
    void SetFlushAfterOpaque(bool flush) { _flushAfterOpaque = flush; }
    /// What the last Draw put on screen.
    const Counts& counts() const { return _counts; }

    /// The pose input for a model whose object (or an ancestor) may carry an animator.
    static PoseInput PoseFor(const MeshRenderer& renderer, const Model& model);

private:
    struct Shadow {
        glm::vec3 centre;
        float radius;
        float alpha;
    };
    void QueueModel(MeshRenderer& renderer);
    const Model* ModelFor(const MeshRenderer& renderer);
    void DrawSprites(const Camera& camera);
    void DrawShadows();
    void DrawParticles(const Camera& camera);
    void DrawWorldCanvases();

    MeshBatch& _meshes;
    QuadBatch& _quads;
    TextureCache& _textures;
    UiRenderer& _ui;
    Counts _counts;
    std::vector<Shadow> _shadowList;
    std::vector<ParticleSystem::ParticleState> _particleBuffer;
    std::set<std::string> _unknownModels;
    bool _flushAfterOpaque = false;
};

} // namespace ostrel
