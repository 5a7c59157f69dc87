#pragma once
#include <vector>

#include "platform/core/Engine.h"

namespace ostrel {

class Light;
class MeshRenderer;
class SpriteRenderer;

/// What a renderer draws: the enabled mesh renderers, sprite renderers and lights on active objects,
/// each list in enabling order. Components join in OnEnable and leave in OnDisable, so the lists never
/// hold a destroyed component.
class RenderWorld : public EngineService {
public:
    /// Made by the engine on first use.
    explicit RenderWorld(Engine&) {}

    /// The current engine's render world (made on first use).
    static RenderWorld& Get();
    /// The current engine's render world if anything has joined it yet.
    static RenderWorld* Find();

    /// Joins a component (once); called from its OnEnable.
    void Add(MeshRenderer* renderer) { AddOnce(_meshes, renderer); }
    /// Forgets a component; called from its OnDisable.
    void Remove(MeshRenderer* renderer) { std::erase(_meshes, renderer); }
    /// Joins a component (once); called from its OnEnable.
    void Add(SpriteRenderer* renderer) { AddOnce(_sprites, renderer); }
    /// Forgets a component; called from its OnDisable.
    void Remove(SpriteRenderer* renderer) { std::erase(_sprites, renderer); }
    /// Joins a light (once); called from its OnEnable.
    void Add(Light* light) { AddOnce(_lights, light); }
    /// Forgets a light; called from its OnDisable.
    void Remove(Light* light) { std::erase(_lights, light); }

    /// The mesh renderers to draw.
    const std::vector<MeshRenderer*>& meshes() const { return _meshes; }
    /// The sprite renderers to draw.
    const std::vector<SpriteRenderer*>& sprites() const { return _sprites; }
    /// The lights; the first one lights the scene.
    const std::vector<Light*>& lights() const { return _lights; }

private:
    template <class T> static void AddOnce(std::vector<T*>& list, T* item) {
        for (T* existing : list)
            if (existing == item) return;
        list.push_back(item);
    }

    std::vector<MeshRenderer*> _meshes;
    std::vector<SpriteRenderer*> _sprites;
    std::vector<Light*> _lights;
};

} // namespace ostrel
