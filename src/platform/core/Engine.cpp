/*
 * Drives frames and component lifecycles. RunFrame calls phase handlers and component hooks in a
 * fixed order; Activate and ActivateComponent wake components, and Register puts them on the lists
 * that RunStarts, RunList and RunFixedUpdates walk. Destroy only marks an object and queues its
 * handle; DestructionPass later runs the last hooks, and FreeTornDown then releases the memory.
 * The lists hold raw pointers to components owned by their game objects, so a component must leave
 * the lists before it is freed. The flags _awake, _enabledState, _started and _tornDown decide
 * which hooks a component may still get.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace ostrel {

namespace {
// Lower execution order goes first, and the sequence number settles ties: order -5 precedes order
// 0, and of two at order 0, sequence 3 precedes 7.
bool RunsBefore(const Component* a, const Component* b) {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : a->Sequence() < b->Sequence();
}

// The list must already be sorted by RunsBefore, or the binary search lands in the wrong place.
void InsertSorted(std::vector<Component*>& list, Component* c) {
    auto at = std::upper_bound(list.begin(), list.end(), c, RunsBefore);
    list.insert(at, c);
}

// Rises for the life of the process and is not reset with the engine, so registered components
// never share a number and RunsBefore never ties.
uint64_t g_nextSequence = 1;

// Every component under `roots` (pre-order), optionally only those on active objects.
std::vector<Component*> CollectComponents(const std::vector<GameObject*>& roots, bool activeOnly) {
    std::vector<Component*> found;
    for (GameObject* root : roots)
        root->ForEachInTree(
            [&](GameObject* go) {
                for (const auto& c : go->Components())
                    found.push_back(c.get());
            },
            !activeOnly);
    return found;
}
} // namespace

// Aborts rather than return null; code that may run without an engine uses TryCurrent.
Engine& Engine::Current() {
    if (!s_current) {
        std::fprintf(stderr, "[error] no engine exists\n");
        std::abort();
    }
    return *s_current;
}

Engine::Engine() {
    if (s_current) {
        std::fprintf(stderr, "[error] a second engine was created while one exists\n");
        std::abort();
    }
    s_current = this;
    Time::Reset();
    _active = std::make_unique<Scene>("Untitled", false);
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad", false);
}

Engine::~Engine() {
    // Live objects get their hooks; templates and content go without; services go last.
    UnloadScene(*_active);
    UnloadScene(*_persistent);
    _routines.StopWhere([](Handle) { return true; });
    _resources.Clear();
    _sceneTemplates.clear();
    // Pops from the back because a vector promises no order of destruction. A service that asked
    // for another in its constructor was stored after it, so it goes before the one it depends on.
    while (!_services.empty())
        _services.pop_back();
    // Cleared only now, so that hooks and service destructors run above can still reach
    // Engine::Current().
    s_current = nullptr;
    StaticState::ResetAll();
}

// --- Frames -----------------------------------------------------------------------------------------

int Engine::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
    int id = _nextPhaseId++;
    _phases[static_cast<int>(phase)].push_back(
        std::make_shared<PhaseHandler>(PhaseHandler{id, std::move(handler)}));
    return id;
}

// Ids are unique across phases, so each list is searched. The handler is only flagged while a
// phase runs, since erasing would shift the entries RunPhase is indexing; an unknown id changes
// nothing.
void Engine::RemovePhaseHandler(int id) {
    for (auto& list : _phases)
        for (auto& h : list)
            if (h->id == id) h->removed = true;
    if (_runningPhases == 0)
        for (auto& list : _phases)
            std::erase_if(list, [](const auto& h) { return h->removed; });
}

void Engine::RunPhase(FramePhase phase) {
    auto& list = _phases[static_cast<int>(phase)];
    ++_runningPhases;
    // Handlers added during the phase run from the next frame on; removed ones stop at once.
    size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        // A copy of the pointer, not a reference into the list: a handler that adds another to
        // this phase may make the vector reallocate.
        std::shared_ptr<PhaseHandler> h = list[i];
        if (!h->removed) h->fn();
    }
    --_runningPhases;
    // Sweeps this phase's list only. A handler removed meanwhile from another phase stays there
    // flagged, and is skipped, until a later sweep reaches it.
    if (_runningPhases == 0) std::erase_if(list, [](const auto& h) { return h->removed; });
}

void Engine::Frame(double unscaledDelta) {
    RunFrame(unscaledDelta, unscaledDelta * Time::timeScale());
}

// Passes the game delta directly instead of multiplying back, so it is exactly one step. At scale
// 2 the real delta is half a step, at scale 0.5 it is two steps.
void Engine::FixedStepFrame() {
    double scale = Time::timeScale();
    if (scale > 0)
        RunFrame(Time::kFixedStep / scale, Time::kFixedStep);
    else
        RunFrame(Time::kFixedStep, 0);
}

void Engine::RunFrame(double unscaledDelta, double delta) {
    RunPhase(FramePhase::Input);
    Time::Advance(unscaledDelta, delta);
    _frameDelta = delta;
    if (!_pendingScene.empty()) {
        // The request is taken out before loading, so a LoadScene call made by a hook during the
        // load is kept for the next frame.
        std::string name = std::move(_pendingScene);
        _pendingScene.clear();
        LoadSceneNow(name);
    }
    RunStarts();
    RunFixedUpdates();
    RunPhase(FramePhase::Physics);
    RunList(_update, _updateNew, &Component::Update);
    _routines.ResumeTimed(Time::timeAsDouble(), Time::realtimeSinceStartup(), Time::frameCount());
    RunPhase(FramePhase::Navigation);
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Tweens);
    RunList(_late, _lateNew, &Component::LateUpdate);
    RunPhase(FramePhase::Render);
    _routines.ResumeEndOfFrame();
    DestructionPass();
    RunPhase(FramePhase::FrameEnd);
}

void Engine::RunStarts() {
    // Nothing was activated since the last pass began: every component still waiting is inactive (the
    // pooled effects wait by the hundred), and a torn-down one leaves the list when it is freed.
    if (_activations == _activationsAtStarts) return;
    // Recorded before the pass, so an activation made by a Start below raises the counter past it
    // and the next frame runs a pass again.
    _activationsAtStarts = _activations;
    // One pass over the components waiting now; ones made during it start next frame.
    // The lists keep their memory from frame to frame: hundreds of pooled components wait every frame.
    std::vector<Component*> waiting = std::move(_starting);
    _starting = std::move(_startsSpare);
    std::vector<Component*> keep = std::move(_startsKept);
    for (Component* c : waiting) {
        if (c->_tornDown) continue;
        if (!c->isActiveAndEnabled()) {
            keep.push_back(c);
            continue;
        }
        // Components without a Start hook pass through here too, because RunList calls nothing on
        // a component until _started is set.
        c->_started = true;
        if (c->Type().hooks & HookStart) c->Start();
    }
    // Keep the order: still-waiting ones, then anything registered meanwhile.
    for (Component* c : _starting)
        InsertSorted(keep, c);
    waiting.clear();
    _starting.clear();
    // The three buffers rotate: the emptied ones become the spares, and the kept components become
    // the new waiting list. Both spares must be empty here, as the next pass fills them without
    // clearing.
    _startsSpare = std::move(waiting);
    _startsKept = std::move(_starting);
    _starting = std::move(keep);
}

void Engine::RunList(std::vector<Component*>& list, std::vector<Component*>& fresh,
                     void (Component::*hook)()) {
    if (!fresh.empty()) {
        std::sort(fresh.begin(), fresh.end(), RunsBefore);
        size_t mid = list.size();
        list.insert(list.end(), fresh.begin(), fresh.end());
        // Both halves are sorted by now, so a merge is enough to restore the order of the whole
        // list.
        std::inplace_merge(list.begin(), list.begin() + static_cast<long>(mid), list.end(), RunsBefore);
        fresh.clear();
    }
    // Components registered during the loop go to `fresh` and run from the next frame on.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // A component registered after this frame's RunStarts may already be in the list, but
        // _started holds it back until its Start has run. One that is only marked for destruction
        // still gets its hook, since _tornDown is set later, in the destruction pass.
        if (!c->_tornDown && c->_started && c->isActiveAndEnabled()) (c->*hook)();
    }
}

void Engine::RunFixedUpdates() {
    _fixedAccumulator += _frameDelta;
    constexpr double step = Time::kFixedStep;
    int steps = 0;
    // A long frame catches up a few steps at most, so one slow frame cannot snowball.
    while (_fixedAccumulator >= step - 1e-9 && steps < 5) {
        // The remainder carries over: from zero, a delta of 2.5 steps runs two and leaves half a
        // step. The small tolerance keeps rounding error from delaying a step that is due.
        _fixedAccumulator -= step;
        ++steps;
        RunList(_fixed, _fixedNew, &Component::FixedUpdate);
    }
    // Drops the backlog: from zero, a delta of 7 steps runs five and forgets the other two.
    if (steps == 5) _fixedAccumulator = 0;
}

// --- Lifecycle ---------------------------------------------------------------------------------------

void Engine::Register(Component* c) {
    ++_activations;
    // Numbered at first activation, before Awake is called, so components woken from within that
    // Awake sort after this one at equal execution order.
    c->_sequence = g_nextSequence++;
    InsertSorted(_starting, c);
    uint8_t hooks = c->Type().hooks;
    if (hooks & HookUpdate) _updateNew.push_back(c);
    if (hooks & HookLateUpdate) _lateNew.push_back(c);
    if (hooks & HookFixedUpdate) _fixedNew.push_back(c);
}

void Engine::Activate(const std::vector<GameObject*>& roots) {
    ++_activations;
    std::vector<Component*> components = CollectComponents(roots, true);
    // Every Awake first, then every OnEnable: a component's OnEnable may read what any Awake set up.
    for (Component* c : components) {
        // Checked again for each component, because an earlier Awake may have deactivated its
        // object. The enabled state is not asked for: a disabled component on an active object
        // still gets Awake, but no OnEnable.
        if (c->_awake || c->_tornDown || !c->_gameObject->activeInHierarchy()) continue;
        c->_awake = true;
        Register(c);
        c->Awake();
    }
    for (Component* c : components) {
        if (c->_enabledState || c->_tornDown || !c->isActiveAndEnabled()) continue;
        // Set before the hook, so if OnEnable deactivates its own object, Deactivate sees the flag
        // and calls the matching OnDisable.
        c->_enabledState = true;
        c->OnEnable();
    }
}

void Engine::ActivateComponent(Component* c) {
    ++_activations;
    if (c->_tornDown || !c->_gameObject->activeInHierarchy()) return;
    if (!c->_awake) {
        c->_awake = true;
        Register(c);
        c->Awake();
    }
    if (!c->_enabledState && !c->_tornDown && c->isActiveAndEnabled()) {
        c->_enabledState = true;
        c->OnEnable();
    }
}

void Engine::Deactivate(GameObject* root) {
    // Includes inactive objects: the root has already stopped being active, so an active-only walk
    // would miss the components to disable.
    std::vector<Component*> components = CollectComponents({root}, false);
    for (Component* c : components) {
        if (!c->_enabledState || c->_tornDown) continue;
        c->_enabledState = false;
        c->OnDisable();
    }
    // Routines belong to active objects: deactivating an object ends the routines of its components.
    for (Component* c : components)
        if (!c->_gameObject->activeInHierarchy()) _routines.StopAll(c->GetHandle());
}

// --- Destruction -------------------------------------------------------------------------------------

void Destroy(Object* object) {
    // Does nothing when no engine exists, unlike DontDestroyOnLoad below, which aborts through
    // Current().
    if (Engine* engine = Engine::TryCurrent()) engine->Destroy(object);
}

void DontDestroyOnLoad(GameObject* object) {
    Engine::Current().DontDestroyOnLoad(object);
}

void Engine::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->IsTemplate()) {
            Log::Error("Destroy called on template " + go->GetName() + "; templates are never destroyed");
            return;
        }
        if (go->_markedForDestroy) return;
        go->_markedForDestroy = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c) && c->gameObject()->transform() == c) {
            Log::Error("Cannot destroy the transform of " + c->GetName() + "; destroy its object instead");
            return;
        }
        if (c->gameObject() && c->gameObject()->IsTemplate()) {
            Log::Error("Destroy called on a component of template " + c->GetName());
            return;
        }
        if (c->_markedForDestroy) return;
        c->_markedForDestroy = true;
    } else {
        Log::Error("Destroy called on an asset; assets live as long as their content");
        return;
    }
    // A handle, not a pointer: the object may be freed along with its parent before the queue is
    // read.
    _destroyQueue.push_back(object->GetHandle());
}

// Takes a whole tree through three rounds: OnDisable for the enabled components, then OnDestroy
// for those that had Awake, then the objects' own _destroyed flags. Torn-down objects are appended
// to `objects` for FreeTornDown; nothing is freed here.
void Engine::TearDown(GameObject* root, std::vector<GameObject*>& objects) {
    std::vector<GameObject*> tree;
    root->ForEachInTree([&](GameObject* go) {
        if (!go->_tornDown) tree.push_back(go);
    });
    if (tree.empty()) return;
    std::vector<Component*> components;
    for (GameObject* go : tree) {
        go->_tornDown = true;
        go->_markedForDestroy = true;
        objects.push_back(go);
        for (const auto& c : go->Components())
            if (!c->_tornDown) components.push_back(c.get());
    }
    for (Component* c : components) {
        if (!c->_enabledState) continue;
        c->_enabledState = false;
        c->OnDisable();
    }
    for (Component* c : components) {
        bool wasAwake = c->_awake;
        c->_tornDown = true;
        if (wasAwake) c->OnDestroy();
        c->_destroyed = true;
    }
    for (GameObject* go : tree)
        go->_destroyed = true;
}

void Engine::TearDown(Component* c) {
    if (c->_tornDown) return;
    if (c->_enabledState) {
        c->_enabledState = false;
        c->OnDisable();
    }
    c->_tornDown = true;
    if (c->_awake) c->OnDestroy();
    c->_destroyed = true;
    _tornDownComponents.push_back(c);
}

void Engine::DestructionPass() {
    if (_destroyQueue.empty() || _inDestructionPass) return;
    _inDestructionPass = true;
    std::vector<GameObject*> objects;
    // Hooks may mark more objects; those are torn down in this same pass.
    while (!_destroyQueue.empty()) {
        // Moved out first, because hooks called below may append to _destroyQueue while this batch
        // is being walked.
        std::vector<Handle> queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (Handle h : queue) {
            Object* o = Object::Resolve(h);
            // With a parent and its child both queued, tearing down the parent also destroys the
            // child, whose own handle is then skipped here.
            if (!o || o->IsDestroyed()) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                TearDown(go, objects);
            else if (auto* c = dynamic_cast<Component*>(o))
                TearDown(c);
        }
    }
    FreeTornDown(objects);
    _inDestructionPass = false;
}

void Engine::FreeTornDown(std::vector<GameObject*>& objects) {
    // Only now do references empty and memory go: every hook of the pass could still read every object.
    _routines.StopWhere([](Handle h) {
        Object* o = Object::Resolve(h);
        return !o || o->IsDestroyed();
    });
    auto gone = [](Component* c) { return c->_tornDown; };
    for (auto* list : {&_starting, &_update, &_updateNew, &_late, &_lateNew, &_fixed, &_fixedNew})
        std::erase_if(*list, gone);

    std::vector<std::unique_ptr<Component>> deadComponents;
    for (Component* c : _tornDownComponents) {
        GameObject* go = c->_gameObject;
        if (go->_tornDown) continue; // goes with its object
        auto& list = go->_components;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                deadComponents.push_back(std::move(*it));
                list.erase(it);
                break;
            }
    }
    _tornDownComponents.clear();

    std::vector<std::unique_ptr<GameObject>> deadObjects;
    for (GameObject* go : objects) {
        // Only the top of each torn-down tree is detached. If parent and child both went, the
        // child is skipped; if only the child went, it is taken from its living parent.
        if (go->_parent && go->_parent->_tornDown) continue; // goes with its parent
        // Ownership is held until the loop ends, because later entries may be children of this
        // object and are still read.
        if (auto owned = go->DetachFromOwner()) deadObjects.push_back(std::move(owned));
    }
    deadComponents.clear();
    deadObjects.clear();
}

// --- Scenes ------------------------------------------------------------------------------------------

void Engine::AddSceneTemplate(std::unique_ptr<Scene> scene) {
    // The name is copied before the scene is moved into the map. A scene already stored under that
    // name is replaced.
    std::string name = scene->name();
    _sceneTemplates[name] = std::move(scene);
}

// Only remembers the name, so of several calls before the next load the last one wins.
void Engine::LoadScene(const std::string& name) {
    _pendingScene = name;
}

void Engine::UnloadScene(Scene& scene) {
    // Destroy just queues, so the root count does not shrink while the loop walks it.
    for (size_t i = 0; i < scene.rootCount(); ++i)
        Destroy(scene.GetRoot(i));
    bool wasInPass = _inDestructionPass;
    // Lowered so that DestructionPass does its work even when the unload was started from a hook
    // of a running pass; the old value is put back afterwards.
    _inDestructionPass = false;
    DestructionPass();
    _inDestructionPass = wasInPass;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsTemplate() || object->_tornDown) return;
    // Moves the whole tree, starting from its topmost object, even when called on a child.
    GameObject* root = object->transform()->root()->gameObject();
    if (root->scene() == _persistent.get()) return;
    std::unique_ptr<GameObject> owned = root->DetachFromOwner();
    if (owned) GameObject::AttachRoot(*_persistent, std::move(owned));
}

} // namespace ostrel
