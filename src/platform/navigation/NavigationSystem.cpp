/*
 * Holds the current navmesh and its crowd and keeps them matched with a list of enabled agents.
 * Installing a mesh places the listed agents and dropping it unplaces them, but the list itself
 * survives, so agents and mesh may arrive in either order. A phase handler advances the crowd and
 * then lets the placed agents follow it.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"

namespace ostrel {

NavigationSystem::NavigationSystem(Engine& engine) : _engine(engine) {
    _phaseId = engine.AddPhaseHandler(FramePhase::Navigation, [this] { Step(Time::deltaTime()); });
}

NavigationSystem::~NavigationSystem() {
    // The handler captures `this`, so it must be gone before the members are.
    _engine.RemovePhaseHandler(_phaseId);
    DropCrowd();
}

// --- The mesh ------------------------------------------------------------------------------------------

bool NavigationSystem::Install(NavMeshSurface& surface, std::unique_ptr<NavMesh> mesh,
                               const NavCrowdSettings& settings) {
    if (!mesh) return false;
    // The owning surface passes and replaces its own mesh. Both refusals return before DropCrowd,
    // so the current mesh and crowd stay as they were.
    if (NavMeshSurface* owner = _surface.Get(); owner && owner != &surface) {
        Log::Error("NavMeshSurface on " + surface.GetName() + ": the scene's navmesh already comes from " +
                   owner->GetName() + "; only one surface per scene is used");
        return false;
    }
    DropCrowd();
    _surface = &surface;
    _mesh = std::move(mesh);
    _crowd = std::make_unique<NavCrowd>(*_mesh, settings);
    for (NavMeshAgent* agent : _agents)
        agent->Place(*_crowd);
    return true;
}

void NavigationSystem::Uninstall(const NavMeshSurface& surface) {
    if (_surface.Get() != &surface) return;
    DropCrowd();
}

const NavMeshSurface* NavigationSystem::surface() const {
    return _mesh ? _surface.Get() : nullptr;
}

void NavigationSystem::DropCrowd() {
    // Agents are unplaced while the crowd still exists; the crowd then goes before the mesh it
    // walks on.
    for (NavMeshAgent* agent : _agents)
        agent->Unplace();
    _crowd.reset();
    _mesh.reset();
    _surface.Reset();
}

// --- Agents --------------------------------------------------------------------------------------------

void NavigationSystem::Add(NavMeshAgent* agent) {
    if (std::find(_agents.begin(), _agents.end(), agent) != _agents.end()) return;
    _agents.push_back(agent);
    if (_crowd) agent->Place(*_crowd);
}

// The list holds raw pointers, so an agent has to be removed before it is destroyed.
void NavigationSystem::Remove(NavMeshAgent* agent) {
    auto it = std::find(_agents.begin(), _agents.end(), agent);
    if (it == _agents.end()) return;
    _agents.erase(it);
    agent->Unplace();
}

// --- Stepping ------------------------------------------------------------------------------------------

int NavigationSystem::SubSteps(float deltaTime) {
    // The negated test also returns 0 for NaN.
    if (!(deltaTime > 0.0f)) return 0;
    // A hair of slack so that a step of exactly MAX_STEP stays whole despite rounding.
    return std::max(1, static_cast<int>(std::ceil(deltaTime / MAX_STEP - 1e-4f)));
}

void NavigationSystem::Step(float deltaTime) {
    const int steps = SubSteps(deltaTime);
    if (!_crowd || steps == 0) return;
    const float step = deltaTime / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i)
        _crowd->Update(step);
    // Writing transforms runs no hook, so no agent comes or goes during this loop.
    for (NavMeshAgent* agent : _agents)
        if (agent->isOnNavMesh()) agent->Follow();
}

} // namespace ostrel
