#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/navigation/NavAgentParams.h"
#include "platform/navigation/NavCrowd.h"

namespace ostrel {

/// Walks its object over the scene's navmesh as one agent of the NavigationSystem's crowd. Enabling it
/// places it on the mesh nearest its transform's world position (at once, or when a mesh appears);
/// disabling takes it off. While placed, every navigation step writes the object's world position,
/// whatever its parents, so a unit stays a child of its squad.
///
/// Every call is harmless on a disabled agent or one that is not on a mesh: orders and settings are
/// kept and applied when it is placed. Settings outside their range are refused with one error line.
class NavMeshAgent : public Component {
public:
    // --- Settings (content fields of the same names) -------------------------------------------------
    /// Top speed in m/s ("speed"); 0 freezes the agent in place, keeping its destination.
    float speed() const { return _params.speed; }
    void SetSpeed(float speed);
    /// How quickly the agent changes velocity, in m/s² ("acceleration").
    float acceleration() const { return _params.acceleration; }
    void SetAcceleration(float acceleration);
    /// Turning speed in degrees per second ("angularSpeed"); kept for content, facing turns at once.
    float angularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    /// The agent stops this close to its destination, measured on the ground ("stoppingDistance").
    float stoppingDistance() const { return _params.stoppingDistance; }
    void SetStoppingDistance(float distance);
    /// Body radius that keeps agents apart ("radius"); must be positive.
    float radius() const { return _params.radius; }
    void SetRadius(float radius);
    /// Body height ("height"); must be positive.
    float height() const { return _params.height; }
    void SetHeight(float height);
    /// Turn the object to face where it walks ("updateRotation").
    bool updateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    // --- Orders --------------------------------------------------------------------------------------
    /// Stopped: the agent stands where it is and keeps its destination; released, it walks on to it.
    bool isStopped() const { return _stopped; }
    void SetStopped(bool stopped);
    /// The last destination accepted; where the agent stands when none was.
    glm::vec3 destination() const;
    /// Walks to `target`, replanning from where the agent stands; false, keeping the old destination,
    /// when the target is beyond snapping distance of the mesh. Off the mesh it is stored (true).
    bool SetDestination(const glm::vec3& target);

    // --- State ---------------------------------------------------------------------------------------
    /// True while the agent stands on a navmesh (enabled and placed).
    bool isOnNavMesh() const { return static_cast<bool>(_id); }
    /// Current velocity in m/s; zero off the mesh.
    glm::vec3 velocity() const;
    /// Straight-line ground distance to the destination; 0 off the mesh or without a destination.
    float remainingDistance() const;

    /// Editor fields: the settings above.
    void Fields(FieldVisitor& v) override;
    /// Joins the NavigationSystem, which places the agent when there is a mesh.
    void OnEnable() override;
    /// Leaves the crowd and the NavigationSystem; orders and settings are kept.
    void OnDisable() override;

private:
    friend class NavigationSystem;

    /// Adds the agent to `crowd` where its object stands and applies its orders (NavigationSystem).
    void Place(NavCrowd& crowd);
    /// Takes the agent out of its crowd, if it is in one (NavigationSystem).
    void Unplace();
    /// Writes the crowd's position (and facing) onto the transform (NavigationSystem).
    void Follow();
    /// Applies the settings to the crowd when placed; false after one error line when out of range.
    bool Apply(const NavAgentParams& params, const char* setting);

    NavAgentParams _params;
    float _angularSpeed = 120.0f;
    bool _updateRotation = true;
    bool _stopped = false;
    bool _hasDestination = false;
    glm::vec3 _destination{0.0f};
    NavCrowd* _crowd = nullptr; // set together with _id by the NavigationSystem
    NavAgentId _id;
};

} // namespace ostrel
