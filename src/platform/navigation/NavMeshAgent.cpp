/*
 * Keeps one object's walking settings and orders, and mirrors them into a crowd agent whenever
 * there is one. Setters and orders always start from the component's own copies, so they work with
 * or without a crowd; Place replays those copies when the agent joins one. From then on Follow
 * carries the result back, copying position and facing from the crowd to the transform. A null
 * _crowd is what marks the agent as unplaced, and each method that can run in that state tests it
 * first.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math3D.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationSystem.h"

namespace ostrel {

namespace {

// Below this ground speed (m/s) an agent keeps its facing: the direction of a near-zero velocity is noise.
constexpr float FACING_MIN_SPEED = 0.01f;

const char* ParamsProblem(const NavAgentParams& p) {
    // The comparisons are negated so that NaN fails too: NaN > 0 is false, whereas a plain radius
    // <= 0 test would let it through.
    if (!(p.radius > 0.0f) || !(p.height > 0.0f)) return "must be positive";
    if (!(p.speed >= 0.0f) || !(p.acceleration >= 0.0f) || !(p.stoppingDistance >= 0.0f))
        return "must not be negative";
    return nullptr;
}

} // namespace

void NavMeshAgent::Fields(FieldVisitor& v) {
    v.InRange("speed", _params.speed, 0, 100);
    v.InRange("acceleration", _params.acceleration, 0, 1e4);
    v("angularSpeed", _angularSpeed);
    v.InRange("stoppingDistance", _params.stoppingDistance, 0, 100);
    v.InRange("radius", _params.radius, 0, 100);
    v.InRange("height", _params.height, 0, 100);
    v("updateRotation", _updateRotation);
}

void NavMeshAgent::OnEnable() {
    Engine::Current().GetService<NavigationSystem>().Add(this);
}

void NavMeshAgent::OnDisable() {
    // Without the service the agent was never placed.
    if (auto* system = Engine::Current().FindService<NavigationSystem>()) system->Remove(this);
}

// --- Settings ------------------------------------------------------------------------------------------

bool NavMeshAgent::Apply(const NavAgentParams& params, const char* setting) {
    if (const char* problem = ParamsProblem(params)) {
        Log::Error("NavMeshAgent on " + GetName() + ": " + setting + " " + problem + "; kept as it was");
        return false;
    }
    // Reached only with a full set that passed the check. Setters edit a copy, so a refused value
    // never touches _params; without a crowd the stored set waits for Place to hand it to
    // AddAgent.
    _params = params;
    if (_crowd) _crowd->SetParams(_id, _params);
    return true;
}

void NavMeshAgent::SetSpeed(float speed) {
    NavAgentParams p = _params;
    p.speed = speed;
    Apply(p, "speed");
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    NavAgentParams p = _params;
    p.acceleration = acceleration;
    Apply(p, "acceleration");
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    NavAgentParams p = _params;
    p.stoppingDistance = distance;
    Apply(p, "stoppingDistance");
}

void NavMeshAgent::SetRadius(float radius) {
    NavAgentParams p = _params;
    p.radius = radius;
    Apply(p, "radius");
}

void NavMeshAgent::SetHeight(float height) {
    NavAgentParams p = _params;
    p.height = height;
    Apply(p, "height");
}

// --- Orders --------------------------------------------------------------------------------------------

void NavMeshAgent::SetStopped(bool stopped) {
    _stopped = stopped;
    if (_crowd) _crowd->SetStopped(_id, stopped);
}

glm::vec3 NavMeshAgent::destination() const {
    if (_hasDestination) return _destination;
    if (_crowd) return _crowd->Position(_id);
    return transform()->position();
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    // The crowd is asked before anything is stored, so a refusal leaves the previous destination
    // in force. Off the mesh nothing can be checked yet, and Place makes the same test later.
    if (_crowd && !_crowd->SetDestination(_id, target)) return false;
    _destination = target;
    _hasDestination = true;
    return true;
}

// --- State ---------------------------------------------------------------------------------------------

glm::vec3 NavMeshAgent::velocity() const {
    return _crowd ? _crowd->Velocity(_id) : glm::vec3{0.0f};
}

float NavMeshAgent::remainingDistance() const {
    if (!_crowd || !_hasDestination) return 0.0f;
    const glm::vec3 here = _crowd->Position(_id);
    // Height is left out: from (0, 0, 0) to (3, 2, 4) this gives 5, whatever the step up.
    return std::hypot(_destination.x - here.x, _destination.z - here.z);
}

// --- Crowd membership (NavigationSystem) -----------------------------------------------------------------

void NavMeshAgent::Place(NavCrowd& crowd) {
    if (_crowd) return;
    const NavAgentId id = crowd.AddAgent(transform()->position(), _params);
    if (!id) return; // the crowd said why
    // Set only after AddAgent succeeded, so a failed attempt leaves the agent unplaced and Place
    // can be tried again.
    _crowd = &crowd;
    _id = id;
    if (_stopped) crowd.SetStopped(id, true);
    // A destination stored off the mesh that is now out of reach is dropped, as SetDestination would.
    if (_hasDestination && !crowd.SetDestination(id, _destination)) _hasDestination = false;
    // Moves the object to its place in the crowd at once instead of leaving it at the old position
    // until the next step.
    Follow();
}

void NavMeshAgent::Unplace() {
    if (_crowd) _crowd->RemoveAgent(_id);
    _crowd = nullptr;
    _id = {};
}

// Uses _crowd unchecked, so it may only be called while the agent is placed.
void NavMeshAgent::Follow() {
    Transform* t = transform();
    t->SetPosition(_crowd->Position(_id));
    if (!_updateRotation) return;
    const glm::vec3 v = _crowd->Velocity(_id);
    // Compares squares to save a root: 0.02 m/s gives 0.0004, above the 0.0001 limit, and turns
    // the object; 0.005 m/s does not.
    if (v.x * v.x + v.z * v.z > FACING_MIN_SPEED * FACING_MIN_SPEED)
        t->SetRotation(LookRotation({v.x, 0.0f, v.z}));
}

} // namespace ostrel
