#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/navigation/NavAgentParams.h"
#include "platform/navigation/NavCrowdSettings.h"

class dtCrowd;

namespace ostrel {

class NavHoldGround;
class NavMesh;

/// Names one agent of a `NavCrowd`. Valid until that agent is removed; never reused afterwards.
struct NavAgentId {
    std::uint64_t value = 0;

    /// False for the empty id that a refused `AddAgent` returns.
    explicit operator bool() const { return value != 0; }
    /// Ids are equal when they name the same agent.
    bool operator==(const NavAgentId&) const = default;
};

/// Agents walking on one navmesh, steered by DetourCrowd: path following, separation, optional
/// avoidance, stopping distance. An agent that has arrived stands until its next destination or release.
/// Every call naming an unknown or removed agent is a harmless no-op (getters then answer zero or false).
/// The mesh must outlive the crowd.
class NavCrowd {
public:
    /// Creates an empty crowd on `mesh`; on failure it logs one error and refuses every agent.
    explicit NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// True when the crowd could be created.
    bool Valid() const { return _crowd != nullptr; }
    /// The settings the crowd was made with.
    const NavCrowdSettings& Settings() const { return _settings; }

    // --- Agents -------------------------------------------------------------------------------------

    /// Places a standing agent on the mesh point nearest to `position`. Returns the empty id (and logs
    /// one error) when the parameters are invalid, the crowd is full or the mesh is beyond snapping.
    NavAgentId AddAgent(const glm::vec3& position, const NavAgentParams& params = {});
    /// Takes the agent out of the crowd; its id stays dead for good.
    void RemoveAgent(NavAgentId id);
    /// True while `id` names an agent of this crowd.
    bool Contains(NavAgentId id) const;
    /// Number of agents in the crowd.
    int AgentCount() const { return _agentCount; }

    // --- Orders -------------------------------------------------------------------------------------

    /// Walks the agent to `destination` (replanned from where it stands; cheap enough to call for every
    /// agent twice a second). False, with the old destination kept, when the mesh is beyond snapping.
    /// A stopped agent only remembers the destination until it is released.
    bool SetDestination(NavAgentId id, const glm::vec3& destination);
    /// Stopped: the agent stands with zero velocity and keeps its destination. Released: it walks on to
    /// its last destination.
    void SetStopped(NavAgentId id, bool stopped);
    /// Changes the top speed; a slower limit takes effect at once (0 freezes the agent in place).
    void SetSpeed(NavAgentId id, float speed);
    /// Replaces every movement setting; invalid parameters are refused with one error line.
    void SetParams(NavAgentId id, const NavAgentParams& params);

    // --- State --------------------------------------------------------------------------------------

    /// Current position on the mesh.
    glm::vec3 Position(NavAgentId id) const;
    /// Current velocity in m/s.
    glm::vec3 Velocity(NavAgentId id) const;
    /// Last destination set, or the current position when none was.
    glm::vec3 Destination(NavAgentId id) const;
    /// True while the agent is stopped.
    bool IsStopped(NavAgentId id) const;
    /// The agent's movement settings (defaults for an unknown agent).
    NavAgentParams Params(NavAgentId id) const;

    // --- Stepping -----------------------------------------------------------------------------------

    /// Advances every agent by `dt` seconds of game time (no-op when not positive). Steering is one
    /// explicit step, so a caller with a long step (fast-forward) splits it into frame-sized steps.
    void Update(float dt);

private:
    struct Agent {
        std::uint32_t generation = 0;
        bool used = false;
        bool stopped = false;
        bool walking = false;
        bool hasDestination = false;
        glm::vec3 destination{0.0f};
        glm::vec3 target{0.0f};
        std::uint64_t targetRef = 0;
        NavAgentParams params;
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };

    Agent* Find(NavAgentId id);
    const Agent* Find(NavAgentId id) const;
    int IndexOf(NavAgentId id) const;
    std::uint64_t Snap(const glm::vec3& point, glm::vec3& snapped) const;
    void Walk(int index, Agent& agent);
    void Halt(int index, Agent& agent);
    void ClampVelocity(int index, float speed);
    void ApplyParams(int index, const NavAgentParams& params);
    bool Standing(int index) const;

    NavCrowdSettings _settings;
    std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
    std::unique_ptr<NavHoldGround> _holdGround;
    std::vector<char> _standing;
    std::vector<Agent> _agents;
    int _agentCount = 0;
    // Every agent is in one of the first this many slots (Detour fills the lowest free slot).
    int _slotsUsed = 0;
};

} // namespace ostrel
