#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace ostrel {

/// The steps of a frame that engine services plug into (see Engine::Frame for the whole order). FrameEnd
/// comes after the destruction pass: what runs there sees every request the frame made.
enum class FramePhase { Input, Physics, Navigation, Animation, Tweens, Render, FrameEnd, Count };

/// Base of the engine's services (physics, navigation, tweens, ...): one instance per engine, made
/// on first use and destroyed after the scenes, in reverse order of creation.
class EngineService {
public:
    virtual ~EngineService() = default;
};

/// The engine: scenes, the frame loop, object lifecycles, deferred destruction, routines, services.
/// One thread; exactly one engine exists at a time, reachable as Engine::Current().
///
/// A frame runs, in order: input phase; time advances; a requested scene load; Start of components
/// not yet started (by execution order, then creation order); fixed updates; physics phase (trigger
/// contacts); Update; timed routines resume; navigation, animation and tween phases; LateUpdate;
/// render phase; end-of-frame routines resume; the destruction pass; the frame-end phase.
///
/// The process's static state (StaticState: static events, registries) is cleared when the engine is
/// destroyed, after its scenes and services, so the next engine starts as the first one did.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent() { return s_current; }

    // --- Frames --------------------------------------------------------------------------------------
    /// Runs one frame whose real duration is `unscaledDelta` seconds (scaled by Time::timeScale()).
    void Frame(double unscaledDelta);
    /// Runs one frame that advances game time by exactly one fixed step (none while the time scale
    /// is 0), as the headless engine does whatever the time scale.
    void FixedStepFrame();
    /// Adds work to a phase of every frame; returns an id for RemovePhaseHandler.
    int AddPhaseHandler(FramePhase phase, std::function<void()> handler);
    void RemovePhaseHandler(int id);

    // --- Scenes --------------------------------------------------------------------------------------
    Scene& activeScene() { return *_active; }
    /// Objects that survive scene loads.
    Scene& persistentScene() { return *_persistent; }
    /// Adds a scene that LoadScene can load by its name (an inert scene of root templates).
    void AddSceneTemplate(std::unique_ptr<Scene> scene);
    bool HasScene(const std::string& name) const { return _sceneTemplates.count(name) != 0; }
    /// The inert scene LoadScene copies for `name`, or null: for checks of content before it runs.
    /// Every scene LoadScene can load, by name.
    std::vector<const Scene*> SceneTemplates() const {
        std::vector<const Scene*> scenes;
        for (const auto& [name, scene] : _sceneTemplates)
            scenes.push_back(scene.get());
        return scenes;
    }
    const Scene* SceneTemplate(const std::string& name) const {
        auto it = _sceneTemplates.find(name);
        return it == _sceneTemplates.end() ? nullptr : it->second.get();
    }
    /// Loads a scene at the start of the next frame, replacing the active one.
    void LoadScene(const std::string& name);
    /// Loads a scene now: the old scene's objects are destroyed (their hooks run), the new scene's
    /// objects are made, then every Awake runs, then every OnEnable, then `sceneLoaded`. Start runs at
    /// the next frame. Returns false (and logs) for an unknown scene.
    bool LoadSceneNow(const std::string& name);
    /// Raised after a scene load with the scene's name.
    Event<const std::string&> sceneLoaded;

    // --- Objects -------------------------------------------------------------------------------------
    /// Marks an object or a component for destruction at the end of this frame; marking again, or
    /// marking something already gone, is harmless.
    void Destroy(Object* object);
    /// Moves a root object into the scene that survives loads.
    void DontDestroyOnLoad(GameObject* object);
    /// Every component that is a T on active objects of the live scenes (all objects when asked),
    /// depth first in hierarchy order, active scene first.
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;

    ResourceStore& resources() { return _resources; }
    RoutineScheduler& routines() { return _routines; }

    /// The engine's instance of service T (made on first use with `T(Engine&)`).
    template <class T> T& GetService();
    template <class T> T* FindService() const;

    // --- Lifecycle plumbing (used by GameObject, Component and the copier) ---------------------------------
    /// Runs Awake, then OnEnable, for every component under `roots` that has just become active.
    void Activate(const std::vector<GameObject*>& roots);
    /// Runs OnDisable under `root` after it stopped being active, and ends its components' routines.
    void Deactivate(GameObject* root);
    /// Awake and OnEnable for one component added to an active object.
    void ActivateComponent(Component* component);
    /// Runs every pending destruction now (the end-of-frame pass; also used at scene unload).
    void DestructionPass();
    bool InDestructionPass() const { return _inDestructionPass; }

private:
    void RunFrame(double unscaledDelta, double delta);
    void Register(Component* c);
    void RunStarts();
    void RunFixedUpdates();
    void RunList(std::vector<Component*>& list, std::vector<Component*>& pending, void (Component::*hook)());
    void RunPhase(FramePhase phase);
    void TearDown(GameObject* root, std::vector<GameObject*>& objects);
    void TearDown(Component* c);
    void FreeTornDown(std::vector<GameObject*>& objects);
    void UnloadScene(Scene& scene);
    template <class F> void ForEachLiveObject(F&& f, bool includeInactive) const;

    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::map<std::string, std::unique_ptr<Scene>> _sceneTemplates;
    std::string _pendingScene;

    std::vector<Component*> _starting;                 // awake, not yet past a Start phase
    std::vector<Component*> _startsSpare, _startsKept; // RunStarts' lists between two frames, empty
    // Counts the calls that may make a component active (object activations, component enables,
    // registrations); RunStarts skips its pass when none came since the last one began, for then every
    // waiting component is as inactive as it was.
    uint64_t _activations = 1, _activationsAtStarts = 0;
    std::vector<Component*> _update, _updateNew; // sorted by (order, creation)
    std::vector<Component*> _late, _lateNew;
    std::vector<Component*> _fixed, _fixedNew;
    std::vector<Handle> _destroyQueue;
    std::vector<Component*> _tornDownComponents; // components destroyed on their own
    bool _inDestructionPass = false;
    double _fixedAccumulator = 0;
    double _frameDelta = 0;

    struct PhaseHandler {
        int id;
        std::function<void()> fn;
        bool removed = false;
    };
    // Shared so that a handler may add or remove handlers while its phase runs.
    std::vector<std::shared_ptr<PhaseHandler>> _phases[static_cast<int>(FramePhase::Count)];
    int _runningPhases = 0;
    int _nextPhaseId = 1;

    // Each service under its type's key (ServiceKey), looked up by address: comparing type_info objects
    // would compare the types' names, once per service passed over.
    template <class T> static inline const char ServiceKey = 0;
    std::vector<std::pair<const void*, std::unique_ptr<EngineService>>> _services;
    RoutineScheduler _routines;
    ResourceStore _resources;

    static inline Engine* s_current = nullptr;
};

// --- Free functions in the familiar vocabulary -----------------------------------------------------

/// Marks an object (with its children) or a component for destruction at the end of the frame.
void Destroy(Object* object);
template <class T> void Destroy(const Ref<T>& ref) {
    Destroy(static_cast<Object*>(ref.GetObject()));
}
void DontDestroyOnLoad(GameObject* object);

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

// --- Templates ---------------------------------------------------------------------------------------

template <class F> void Engine::ForEachLiveObject(F&& f, bool includeInactive) const {
    for (const Scene* scene : {_active.get(), _persistent.get()})
        for (size_t i = 0; i < scene->rootCount(); ++i)
            scene->GetRoot(i)->ForEachInTree(f, includeInactive);
}

template <class T> std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    ForEachLiveObject(
        [&](GameObject* go) {
            for (T* t : go->GetComponents<T>())
                found.push_back(t);
        },
        includeInactive);
    return found;
}

template <class T> T* Engine::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachLiveObject(
        [&](GameObject* go) {
            if (!found) found = go->GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T> T& Engine::GetService() {
    if (T* existing = FindService<T>()) return *existing;
    auto service = std::make_unique<T>(*this);
    T& ref = *service;
    _services.emplace_back(&ServiceKey<T>, std::move(service));
    return ref;
}

template <class T> T* Engine::FindService() const {
    for (const auto& [key, service] : _services)
        if (key == &ServiceKey<T>) return static_cast<T*>(service.get());
    return nullptr;
}

} // namespace ostrel

namespace ostrel {
template <class T> T* Resources::Load(const std::string& path) {
    return Engine::Current().resources().Load<T>(path);
}
template <class T> std::vector<T*> Resources::LoadAll(const std::string& folder) {
    return Engine::Current().resources().LoadAll<T>(folder);
}
template <class T> std::vector<T*> Resources::FindObjectsOfTypeAll() {
    return Engine::Current().resources().FindAll<T>();
}
} // namespace ostrel
