#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavCrowdSettings.h"

namespace ostrel {

class NavCrowd;
class NavMesh;
class NavMeshAgent;
class NavMeshSurface;

/// The scene's navmesh and the crowd walking on it, and the enabled NavMeshAgents. In the navigation
/// phase (after Update and timed routines) it advances the crowd by the frame's game time step, split
/// into equal sub-steps of at most MAX_STEP so a long real frame never feeds steering a larger step,
/// then writes every placed agent's world position (and facing, when asked).
class NavigationSystem : public EngineService {
public:
    /// Longest single crowd step, in seconds of game time.
    static constexpr float MAX_STEP = 1.0f / 30.0f;

    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;

    // --- The mesh -----------------------------------------------------------------------------------

    /// Makes `mesh` the current navmesh, owned by `surface`, with a new crowd of `settings`, and places
    /// every enabled agent on it. Replaces the surface's own previous mesh; refused (false, one error
    /// line) while another live surface owns the current one.
    bool Install(NavMeshSurface& surface, std::unique_ptr<NavMesh> mesh, const NavCrowdSettings& settings);
    /// Drops the mesh and crowd if `surface` owns them; agents stay enabled, off the mesh.
    void Uninstall(const NavMeshSurface& surface);
    /// The current navmesh, or null.
    const NavMesh* navMesh() const { return _mesh.get(); }
    /// The crowd on the current navmesh, or null.
    NavCrowd* crowd() const { return _crowd.get(); }
    /// The surface that owns the current navmesh, or null.
    const NavMeshSurface* surface() const;

    // --- Agents -------------------------------------------------------------------------------------

    /// Takes in an enabled agent (its OnEnable) and places it when there is a mesh; twice is harmless.
    void Add(NavMeshAgent* agent);
    /// Lets go of an agent (its OnDisable), taking it out of the crowd; harmless when unknown.
    void Remove(NavMeshAgent* agent);
    /// Enabled agents, placed or not.
    size_t agentCount() const { return _agents.size(); }

    /// How many equal crowd steps a frame of `deltaTime` seconds is split into (0 when not positive).
    static int SubSteps(float deltaTime);

private:
    void Step(float deltaTime);
    void DropCrowd();

    Engine& _engine;
    int _phaseId = 0;
    Ref<NavMeshSurface> _surface;
    // The crowd goes before the mesh it walks on.
    std::unique_ptr<NavMesh> _mesh;
    std::unique_ptr<NavCrowd> _crowd;
    std::vector<NavMeshAgent*> _agents;
};

} // namespace ostrel
