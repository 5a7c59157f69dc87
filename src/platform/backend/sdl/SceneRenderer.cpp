/*
 * Turns the scene's models, sprites, particles and world-space canvases into batched GL draws for
 * one camera. Draw runs the whole path: QueueModel poses each model, adds its parts to the mesh
 * batch and notes a blob shadow in _shadowList, which DrawShadows later turns into quads, so the
 * models must be queued first. The sprite, shadow and particle passes fill one quad batch opened
 * with the camera's matrix, and the order of their calls is the order of blending. The counts
 * start from zero in each Draw and are filled in along the way.
 */
#include "platform/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Math3D.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/fx/FxSystem.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelCatalog.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"

namespace ostrel {

namespace {

// Without a light in the scene: a sun high behind the viewer's left shoulder.
const glm::vec3 DEFAULT_LIGHT_DIRECTION = glm::normalize(glm::vec3(0.35f, -0.85f, 0.40f));
constexpr float SHADOW_ALPHA = 0.38f;
constexpr float SHADOW_FADE_HEIGHT = 4.0f; // metres above the ground where a shadow has faded out

// The earliest event's time, clamped to 0..1: events at 0.6 and 0.35 give 0.35, a single one at
// 1.4 gives 1. A missing state or one without events counts as having its event halfway through.
float FirstEventTime(const AnimatorState* state) {
    if (!state || state->events.empty()) return 0.5f;
    float first = 1;
    for (const AnimationEvent& e : state->events)
        first = std::min(first, std::clamp(e.time, 0.0f, 1.0f));
    return first;
}

// Moves linearly from the part's own colour to the tint: a channel of 0.2 with a tint of 1.0 and
// amount 0.25 becomes 0.4. Alpha is dropped, as models are drawn with blending off.
glm::vec3 Mix(const Color& own, const Color& tint, float amount) {
    glm::vec3 a(own.r, own.g, own.b), b(tint.r, tint.g, tint.b);
    return a + (b - a) * std::clamp(amount, 0.0f, 1.0f);
}

} // namespace

// Without an animator the input carries only the model's floats flag and the clock; the state
// fields keep their defaults.
PoseInput SceneRenderer::PoseFor(const MeshRenderer& renderer, const Model& model) {
    PoseInput in;
    in.floats = model.floats;
    in.seconds = Time::timeAsDouble();
    const Animator* animator = renderer.gameObject()->GetComponentInParent<Animator>();
    if (!animator) return in;
    AnimatorStateInfo now = animator->GetCurrentStateInfo();
    if (now.state) {
        in.state = now.state->name;
        in.normalizedTime = now.normalizedTime;
        in.hitTime = FirstEventTime(now.state);
    }
    // The blend weight is filled in only together with a previous state, since there is nothing to
    // blend from otherwise.
    if (animator->IsInTransition()) {
        AnimatorStateInfo before = animator->GetPreviousStateInfo();
        if (before.state) {
            in.previousState = before.state->name;
            in.previousTime = before.normalizedTime;
            in.previousHitTime = FirstEventTime(before.state);
            in.blend = animator->blendWeight();
        }
    }
    return in;
}

// The insert succeeds only the first time a name turns up, so a wrong name is logged once and not
// on every frame. The cube lookup can fail too, which is why QueueModel checks for null.
const Model* SceneRenderer::ModelFor(const MeshRenderer& renderer) {
    if (const Model* model = ModelCatalog::Find(renderer.mesh)) return model;
    if (_unknownModels.insert(renderer.mesh).second)
        Log::Error("MeshRenderer on " + renderer.GetName() + ": no model called \"" + renderer.mesh +
                   "\"; drawn as a cube");
    return ModelCatalog::Find("cube");
}

void SceneRenderer::QueueModel(MeshRenderer& renderer) {
    if (renderer.gameObject()->IsLeaving()) return;
    const Model* model = ModelFor(renderer);
    if (!model) return;
    const Transform* t = renderer.transform();
    glm::mat4 world = t->localToWorldMatrix();
    glm::vec3 heading;
    // The matrix is rebuilt from position, heading and scale, so the transform's own rotation does
    // not count while the model faces its motion.
    if (renderer.MotionDirection(heading) && renderer.faceMotion) {
        world = glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(LookRotation(heading));
        world = glm::scale(world, t->lossyScale());
    }
    const ModelPose pose = ModelPose::Evaluate(PoseFor(renderer, *model));
    // Matrices apply from right to left: a part is placed in the model, swung with its limb about
    // the pivot, moved with the whole body, then put in the world. partMatrices is indexed like
    // parts, so the two must stay in step.
    const glm::mat4 posed = world * pose.RootMatrix();
    const Color& tint = renderer.color;
    for (size_t i = 0; i < model->parts.size(); ++i) {
        const ModelPart& part = model->parts[i];
        glm::mat4 m = posed * pose.LimbMatrix(part.role, part.pivot) * model->partMatrices[i];
        _meshes.Add(part.shape, m, Mix(part.color, tint, part.tint), part.lit);
    }
    ++_counts.models;
    _counts.parts += static_cast<int>(model->parts.size());

    if (renderer.castShadows) {
        // Taken from the unposed world matrix, so a pose that lifts the body neither shifts nor
        // fades its shadow.
        glm::vec3 feet = glm::vec3(world * glm::vec4(0, 0, 0, 1));
        glm::vec3 scale = t->lossyScale();
        // The larger horizontal scale keeps the round blob wide enough, and a mirrored (negative)
        // scale counts by its size: a footprint of 0.5 scaled by 2 in x and -3 in z gives 0.5 *
        // 1.15 * 3 = 1.725.
        float radius = model->footprintRadius() * 1.15f * std::max(std::fabs(scale.x), std::fabs(scale.z));
        float height = feet.y - RenderSettings::shadowPlaneHeight();
        // Fades linearly with height: 0.38 on the ground, 0.285 one metre up, 0 from four metres.
        // Below the ground the clamp would keep full strength, hence the separate height test,
        // which leaves 0.1 of slack for feet slightly under the plane.
        float alpha = SHADOW_ALPHA * std::clamp(1 - height / SHADOW_FADE_HEIGHT, 0.0f, 1.0f);
        // Nothing below the ground casts onto it.
        if (height > -0.1f && alpha > 0.01f && radius > 0) _shadowList.push_back({feet, radius, alpha});
    }
}

void SceneRenderer::Draw(const Camera& camera) {
    // Both hold the previous Draw's results; shadows left in the list would be drawn again.
    _counts = Counts{};
    _shadowList.clear();
    const glm::mat4 viewProj = camera.projectionMatrix() * camera.viewMatrix();

    MeshBatch::Lighting lighting;
    lighting.direction = DEFAULT_LIGHT_DIRECTION;
    lighting.color = glm::vec3(0.85f);
    Color ambient = RenderSettings::ambientLight();
    lighting.ambient = {ambient.r, ambient.g, ambient.b};
    RenderWorld* world = RenderWorld::Find();
    if (world && !world->lights().empty()) {
        // Only the first light counts. Its intensity is multiplied into the colour, while the
        // ambient term stays the same with or without a light.
        const Light* sun = world->lights().front();
        lighting.direction = glm::normalize(sun->transform()->forward());
        lighting.color = glm::vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    }

    // Opaque models first, writing depth.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    if (world)
        for (MeshRenderer* renderer : world->meshes())
            QueueModel(*renderer);
    _counts.drawCalls += _meshes.Draw(viewProj, camera.transform()->position(), lighting);
    // Quads can be seen from behind, for instance a sprite that is turned round, so culling ends
    // with the models.
    glDisable(GL_CULL_FACE);
    // The rasteriser fills the models while the quads and the interface are still being queued.
    if (_flushAfterOpaque) glFlush();

    // Everything else is see-through: blended, depth-tested, not depth-written.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Reset here so that the number read after the flush covers this Draw's quads alone.
    _quads.ResetCount();
    _quads.Begin(viewProj);
    DrawSprites(camera);
    DrawShadows();
    DrawParticles(camera);
    DrawWorldCanvases();
    // Quads still waiting must go out while depth writes are off, and before the draw calls are
    // read.
    _quads.Flush();
    _counts.drawCalls += _quads.drawCalls();
    // glClear obeys the depth mask as well, so leaving it off would stop a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawSprites(const Camera& camera) {
    RenderWorld* world = RenderWorld::Find();
    if (!world || world->sprites().empty()) return;
    const glm::mat4 view = camera.viewMatrix();
    struct Item {
        SpriteRenderer* sprite;
        float depth;
    };
    // Depth is worked out once per sprite before sorting, so the comparison needs no matrix work.
    std::vector<Item> items;
    items.reserve(world->sprites().size());
    for (SpriteRenderer* s : world->sprites())
        if (!s->gameObject()->IsLeaving())
            items.push_back({s, (view * glm::vec4(s->transform()->position(), 1)).z});
    // Sorting order outranks depth: a sprite of order 5 is drawn after one of order 2 wherever
    // they stand. Being stable, the sort keeps full ties in the world's list order, so they do not
    // swap from frame to frame.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sprite->sortingOrder != b.sprite->sortingOrder)
            return a.sprite->sortingOrder < b.sprite->sortingOrder;
        return a.depth > b.depth;
    });
    for (const Item& item : items) {
        const SpriteRenderer& s = *item.sprite;
        // An all but invisible sprite costs neither a texture lookup nor a quad and is not
        // counted.
        if (s.color.a <= 0.002f) continue;
        TextureRegion region = _textures.ForName(s.sprite);
        const glm::mat4 m = s.transform()->localToWorldMatrix();
        // The pivot is a fraction of the size: with size (2, 1) and pivot (0.5, 0) the quad runs
        // from (-1, 0) to (1, 1), so the transform sits at the middle of the bottom edge.
        glm::vec2 lo = -region.pivot * s.size, hi = lo + s.size;
        // Corners go lower left, upper left, upper right, lower right; the shadow and particle
        // quads keep the same order.
        glm::vec3 corners[4] = {
            glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1)),
            glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)), glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1))};
        _quads.Quad(region.texture, corners, region.uv, {s.color.r, s.color.g, s.color.b, s.color.a});
        ++_counts.sprites;
    }
}

void SceneRenderer::DrawShadows() {
    if (_shadowList.empty()) return;
    const GLuint texture = _textures.Texture("builtin/shadow").id();
    // Lifted slightly so the blobs do not flicker against ground drawn at the plane's own height.
    const float y = RenderSettings::shadowPlaneHeight() + 0.015f;
    for (const Shadow& s : _shadowList) {
        glm::vec3 c(s.centre.x, y, s.centre.z);
        glm::vec3 corners[4] = {c + glm::vec3(-s.radius, 0, -s.radius), c + glm::vec3(-s.radius, 0, s.radius),
                                c + glm::vec3(s.radius, 0, s.radius), c + glm::vec3(s.radius, 0, -s.radius)};
        _quads.Quad(texture, corners, {0, 0, 1, 1}, {0, 0, 0, s.alpha});
    }
    _counts.shadows = static_cast<int>(_shadowList.size());
}

void SceneRenderer::DrawParticles(const Camera& camera) {
    FxSystem* fx = FxSystem::Find();
    if (!fx) return;
    const GLuint texture = _textures.Texture("builtin/soft").id();
    // The camera's axes serve all particles, so each billboard lies parallel to the view plane
    // whatever its position.
    const glm::quat facing = camera.transform()->rotation();
    const glm::vec3 right = facing * kRight, up = facing * kUp;
    const double now = Time::timeAsDouble();
    for (const ParticleSystem* ps : fx->systems()) {
        if (ps->particleCount() == 0 || ps->gameObject()->IsLeaving()) continue;
        if (dynamic_cast<const RectTransform*>(ps->transform())) continue; // drawn with its canvas
        // The buffer is a member and is refilled for each system, which reuses its memory instead
        // of allocating every time.
        _particleBuffer.clear();
        ps->GetParticles(now, _particleBuffer);
        const Color& c = ps->startColor;
        const float half = ps->startSize * 0.5f;
        // With a start size of 0.4, half is 0.2: the half-width grows from 0.14 at age 0 to 0.26
        // at age 1, while alpha falls from the start colour's to 0.
        for (const ParticleSystem::ParticleState& p : _particleBuffer) {
            // Particles swell a little and fade out over their lives.
            float size = half * (0.7f + 0.6f * p.age);
            glm::vec3 r = right * size, u = up * size;
            glm::vec3 corners[4] = {p.position - r - u, p.position - r + u, p.position + r + u,
                                    p.position + r - u};
            _quads.Quad(texture, corners, {0, 0, 1, 1}, {c.r, c.g, c.b, c.a * (1 - p.age)});
        }
        _counts.particles += static_cast<int>(_particleBuffer.size());
    }
}

// Only root canvases in world space are drawn here; other render modes are passed over. Without a
// current engine or its UI service there is nothing to do.
void SceneRenderer::DrawWorldCanvases() {
    Engine* engine = Engine::TryCurrent();
    UIEventSystem* ui = engine ? engine->FindService<UIEventSystem>() : nullptr;
    if (!ui) return;
    for (const Canvas* canvas : ui->RootCanvasesInDrawOrder())
        if (canvas->renderMode == RenderMode::WorldSpace && !canvas->gameObject()->IsLeaving())
            _ui.DrawCanvas(*canvas, false);
}

} // namespace ostrel
