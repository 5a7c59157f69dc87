/*
 * Runs a group of agents on a navmesh by wrapping a dtCrowd and keeping a record per agent beside
 * it. Both share one index: slot i of the Detour crowd is _agents[i] and _standing[i], and an id
 * resolves to that index through IndexOf. Orders snap the goal to the mesh, store it in the record
 * and pass it to Detour through Walk, or withdraw it through Halt. Update then marks who stands,
 * steps Detour between the two hold-ground passes and halts agents that have arrived. A failed
 * constructor leaves _crowd null, which IndexOf, AddAgent and Update check before touching Detour.
 */
#include "platform/navigation/NavCrowd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include <DetourCrowd.h>
#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/navigation/NavHoldGround.h"
#include "platform/navigation/NavMesh.h"

namespace ostrel {

namespace {

// Agent::targetRef stores a polygon reference as 64 bits so the header needs no Detour types; Walk
// casts it back, which loses nothing only while dtPolyRef is no wider.
static_assert(sizeof(dtPolyRef) <= sizeof(std::uint64_t));

// Below this an agent without a stopping distance counts as arrived; Detour's own slow-down near the end
// of a path only ever approaches the goal.
constexpr float ARRIVAL_EPSILON = 0.05f;
// Paths are shortened by line of sight over this many agent radii.
constexpr float PATH_OPTIMIZATION_RADII = 30.0f;

// Velocity-sampling grids of Detour's adaptive avoidance, cheapest first (divisions, rings, depth).
struct AvoidanceQuality {
    unsigned char divisions, rings, depth;
};
// Row order matters: the constructor writes row i to Detour's avoidance slot i, and DetourParams
// picks a slot by the distance of the setting from AvoidanceLow.
constexpr AvoidanceQuality AVOIDANCE_QUALITIES[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}};

// Height is left out, so a target above or below the agent counts as reached once the two line up
// on the ground plane.
float GroundDistance(const float* a, const glm::vec3& b) {
    const float dx = a[0] - b.x, dz = a[2] - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Returns the reason for a refusal, or null when the settings are usable. The comparisons are
// written negated so that NaN fails them too; a speed of 0 passes because it means frozen.
const char* ParamsProblem(const NavAgentParams& p) {
    if (!(p.radius > 0.0f) || !(p.height > 0.0f)) return "radius and height must be positive";
    if (!(p.speed >= 0.0f) || !(p.acceleration >= 0.0f) || !(p.stoppingDistance >= 0.0f))
        return "speed, acceleration and stopping distance must not be negative";
    return nullptr;
}

// Ranges scale with the agent's own radius: radius 0.3 with neighbourRadii 3 looks for neighbours
// within 0.9 m and optimizes paths over 9 m. Fields not set here stay zero, which includes the
// query filter index, so agents walk with filter 0, the same one Snap searches with.
dtCrowdAgentParams DetourParams(const NavAgentParams& params, const NavCrowdSettings& settings) {
    dtCrowdAgentParams detour{};
    detour.radius = params.radius;
    detour.height = params.height;
    detour.maxAcceleration = params.acceleration;
    detour.maxSpeed = params.speed;
    detour.collisionQueryRange = params.radius * settings.neighbourRadii;
    detour.pathOptimizationRange = params.radius * PATH_OPTIMIZATION_RADII;
    detour.separationWeight = settings.separationWeight;
    detour.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION;
    if (settings.optimizePaths) detour.updateFlags |= DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (settings.avoidance != NavAvoidance::Separation) {
        detour.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // AvoidanceLow, AvoidanceMedium and AvoidanceHigh become 0, 1 and 2, so new values must
        // keep the enum contiguous and in step with AVOIDANCE_QUALITIES.
        detour.obstacleAvoidanceType = static_cast<unsigned char>(
            static_cast<int>(settings.avoidance) - static_cast<int>(NavAvoidance::AvoidanceLow));
    }
    return detour;
}

std::string Describe(const glm::vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

} // namespace

// Lives here because the header only forward-declares dtCrowd, and Detour's objects must be
// released by its own free function.
void NavCrowd::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavCrowd::NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings) : _settings(settings) {
    if (settings.maxAgents < 1 || settings.maxAgents > 0xFFFF || !(settings.gridAgentRadius > 0.0f) ||
        !(settings.neighbourRadii > 0.0f) || !(settings.snapDistance >= 0.0f)) {
        Log::Error("navigation: crowd settings need 1-65535 agents, positive radii and a snap distance");
        return;
    }
    _crowd.reset(dtAllocCrowd());
    if (!_crowd || !_crowd->init(settings.maxAgents, settings.gridAgentRadius, mesh.Detour())) {
        // A crowd whose init failed must not stay behind, since Valid() and the other methods take
        // a non-null _crowd as ready for use.
        _crowd.reset();
        Log::Error("navigation: could not create a crowd of " + std::to_string(settings.maxAgents) +
                   " agents");
        return;
    }
    for (int i = 0; i < static_cast<int>(std::size(AVOIDANCE_QUALITIES)); ++i) {
        // Starts from the values Detour already holds in the slot, so the weights not overwritten
        // below keep their defaults.
        dtObstacleAvoidanceParams params = *_crowd->getObstacleAvoidanceParams(i);
        params.velBias = 0.5f;
        params.adaptiveDivs = AVOIDANCE_QUALITIES[i].divisions;
        params.adaptiveRings = AVOIDANCE_QUALITIES[i].rings;
        params.adaptiveDepth = AVOIDANCE_QUALITIES[i].depth;
        _crowd->setObstacleAvoidanceParams(i, &params);
    }
    _holdGround = std::make_unique<NavHoldGround>(mesh.Detour(), settings.maxAgents);
    if (!_holdGround->Valid()) {
        _crowd.reset();
        Log::Error("navigation: could not create the crowd's mesh query");
        return;
    }
    // Sized once for the full capacity, so any index Detour hands out fits and Agent references
    // stay valid while the crowd lives.
    _agents.resize(settings.maxAgents);
    _standing.resize(settings.maxAgents);
}

// Defined here, where NavHoldGround is a complete type, as unique_ptr needs that to delete it.
NavCrowd::~NavCrowd() = default;

// --- Agents -----------------------------------------------------------------------------------------

NavAgentId NavCrowd::AddAgent(const glm::vec3& position, const NavAgentParams& params) {
    if (!_crowd) return {};
    if (const char* problem = ParamsProblem(params)) {
        Log::Error(std::string("navigation: agent refused: ") + problem);
        return {};
    }
    glm::vec3 placed;
    if (!Snap(position, placed)) {
        Log::Error("navigation: no navmesh near " + Describe(position) + "; agent not placed");
        return {};
    }
    const dtCrowdAgentParams detour = DetourParams(params, _settings);
    const int index = _crowd->addAgent(&placed.x, &detour);
    if (index < 0) {
        Log::Error("navigation: the crowd is full (" + std::to_string(_settings.maxAgents) + " agents)");
        return {};
    }
    if (_crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        // Detour keeps an agent it could not place, frozen; we would rather refuse it.
        _crowd->removeAgent(index);
        Log::Error("navigation: Detour could not place an agent at " + Describe(placed));
        return {};
    }
    // A high-water mark that removals do not lower; Update scans up to it and skips freed slots by
    // their used flag.
    _slotsUsed = std::max(_slotsUsed, index + 1);
    Agent& agent = _agents[index];
    // The generation has to survive the reset of the record: raising it on each reuse of a slot is
    // what keeps ids of earlier occupants from matching.
    const std::uint32_t generation = agent.generation + 1;
    agent = Agent{};
    agent.generation = generation;
    agent.used = true;
    agent.params = params;
    if (_holdGround) _holdGround->Forget(index);
    ++_agentCount;
    // The high half is the generation, the low half the index plus one, so no valid id is 0. Index
    // 4 in its second use gives (2 << 32) | 5.
    return NavAgentId{(static_cast<std::uint64_t>(generation) << 32) | static_cast<std::uint64_t>(index + 1)};
}

void NavCrowd::RemoveAgent(NavAgentId id) {
    const int index = IndexOf(id);
    if (index < 0) return;
    _crowd->removeAgent(index);
    // The generation stays as it is; the cleared flag already kills the id, and the next AddAgent
    // in this slot moves the generation on.
    _agents[index].used = false;
    --_agentCount;
}

bool NavCrowd::Contains(NavAgentId id) const {
    return IndexOf(id) >= 0;
}

// Undoes the packing of AddAgent and returns -1 for the empty id, a slot out of range, a freed
// slot or an older generation. After a failed constructor it also returns -1, so callers may use
// _crowd unchecked once they hold an index.
int NavCrowd::IndexOf(NavAgentId id) const {
    const std::uint64_t slot = id.value & 0xFFFFFFFFu;
    if (!_crowd || slot == 0 || slot > _agents.size()) return -1;
    const Agent& agent = _agents[slot - 1];
    return agent.used && agent.generation == (id.value >> 32) ? static_cast<int>(slot - 1) : -1;
}

NavCrowd::Agent* NavCrowd::Find(NavAgentId id) {
    const int index = IndexOf(id);
    return index < 0 ? nullptr : &_agents[index];
}

const NavCrowd::Agent* NavCrowd::Find(NavAgentId id) const {
    const int index = IndexOf(id);
    return index < 0 ? nullptr : &_agents[index];
}

// Returns the polygon found, or 0 when none lies in a box reaching snapDistance along each axis.
// The result is preset to the input because Detour leaves it untouched when it finds nothing.
std::uint64_t NavCrowd::Snap(const glm::vec3& point, glm::vec3& snapped) const {
    const float d = _settings.snapDistance;
    const float halfExtents[3] = {d, d, d};
    dtPolyRef ref = 0;
    snapped = point;
    _crowd->getNavMeshQuery()->findNearestPoly(&point.x, halfExtents, _crowd->getFilter(0), &ref, &snapped.x);
    return ref;
}

// --- Orders -----------------------------------------------------------------------------------------

bool NavCrowd::SetDestination(NavAgentId id, const glm::vec3& destination) {
    const int index = IndexOf(id);
    if (index < 0) return false;
    Agent& agent = _agents[index];
    glm::vec3 target;
    // Snapping comes before any write to the record, so a failure keeps the old destination and
    // the current walk.
    const std::uint64_t ref = Snap(destination, target);
    if (!ref) return false;
    agent.hasDestination = true;
    // Both points are kept: Destination() answers with the one asked for, while walking and
    // arrival use the snapped one.
    agent.destination = destination;
    agent.target = target;
    agent.targetRef = ref;
    if (!agent.stopped) Walk(index, agent);
    return true;
}

void NavCrowd::SetStopped(NavAgentId id, bool stopped) {
    const int index = IndexOf(id);
    if (index < 0) return;
    Agent& agent = _agents[index];
    // Repeating the current state does nothing, so a caller may set it every frame without
    // triggering a new path request.
    if (agent.stopped == stopped) return;
    agent.stopped = stopped;
    if (stopped) {
        Halt(index, agent);
        // Halt alone would let the agent brake over some distance; zeroing the velocities stops it
        // on the spot.
        ClampVelocity(index, 0.0f);
    } else if (agent.hasDestination) {
        Walk(index, agent);
    }
}

void NavCrowd::SetSpeed(NavAgentId id, float speed) {
    const Agent* agent = Find(id);
    if (!agent) return;
    NavAgentParams params = agent->params;
    params.speed = speed;
    // Going through SetParams gives the new speed the same checks, so a negative or NaN value is
    // refused and the old one stays.
    SetParams(id, params);
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
    const int index = IndexOf(id);
    if (index < 0) return;
    if (const char* problem = ParamsProblem(params)) {
        Log::Error(std::string("navigation: agent settings refused: ") + problem);
        return;
    }
    ApplyParams(index, params);
    // Only a lower limit changes anything here; after a raise the agent speeds up by its
    // acceleration. A changed stopping distance is picked up by the next arrival check in Update.
    ClampVelocity(index, params.speed);
}

// Starts or renews the walk towards the agent's target, unless it is already close enough.
void NavCrowd::Walk(int index, Agent& agent) {
    if (GroundDistance(_crowd->getAgent(index)->npos, agent.target) <=
        std::max(agent.params.stoppingDistance, ARRIVAL_EPSILON)) {
        Halt(index, agent);
        return;
    }
    // This only files the request; Detour searches the path during later crowd updates.
    _crowd->requestMoveTarget(index, static_cast<dtPolyRef>(agent.targetRef), &agent.target.x);
    agent.walking = true;
}

// Drops the move request; Detour then brakes the agent with its acceleration. Detour keeps the last
// desired speed of an agent without a target, which would let avoidance sidestep it: clear it.
void NavCrowd::Halt(int index, Agent& agent) {
    if (agent.walking) _crowd->resetMoveTarget(index);
    _crowd->getEditableAgent(index)->desiredSpeed = 0.0f;
    agent.walking = false;
}

void NavCrowd::ClampVelocity(int index, float speed) {
    dtCrowdAgent* detour = _crowd->getEditableAgent(index);
    // Actual, avoidance-adjusted and desired velocity are all cut, so no faster leftover feeds the
    // next step. With speed 2.5, (3, 0, 4) has length 5 and becomes (1.5, 0, 2).
    for (float* v : {detour->vel, detour->nvel, detour->dvel}) {
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (length <= speed) continue;
        const float scale = speed > 0.0f ? speed / length : 0.0f;
        for (int k = 0; k < 3; ++k)
            v[k] *= scale;
    }
}

void NavCrowd::ApplyParams(int index, const NavAgentParams& params) {
    // The record and Detour's copy must change together: Params(), Standing and the arrival checks
    // read the record, steering reads Detour's.
    _agents[index].params = params;
    const dtCrowdAgentParams detour = DetourParams(params, _settings);
    _crowd->updateAgentParameters(index, &detour);
}

// --- State ------------------------------------------------------------------------------------------

glm::vec3 NavCrowd::Position(NavAgentId id) const {
    const int index = IndexOf(id);
    if (index < 0) return glm::vec3{0.0f};
    const float* p = _crowd->getAgent(index)->npos;
    return {p[0], p[1], p[2]};
}

glm::vec3 NavCrowd::Velocity(NavAgentId id) const {
    const int index = IndexOf(id);
    if (index < 0) return glm::vec3{0.0f};
    const float* v = _crowd->getAgent(index)->vel;
    return {v[0], v[1], v[2]};
}

glm::vec3 NavCrowd::Destination(NavAgentId id) const {
    const Agent* agent = Find(id);
    if (!agent) return glm::vec3{0.0f};
    return agent->hasDestination ? agent->destination : Position(id);
}

bool NavCrowd::IsStopped(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->stopped;
}

NavAgentParams NavCrowd::Params(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent ? agent->params : NavAgentParams{};
}

// --- Stepping ---------------------------------------------------------------------------------------

void NavCrowd::Update(float dt) {
    // The negated test also turns away a NaN step.
    if (!_crowd || !(dt > 0.0f)) return;
    const int count = _slotsUsed;
    const bool hold = _settings.standingHoldGround;
    if (hold) {
        // Flags are taken before the step and reused after it, so both hold-ground passes agree on
        // who stood even if velocities change in between.
        for (int i = 0; i < count; ++i)
            _standing[i] = _agents[i].used && Standing(i);
        _holdGround->Before(*_crowd, _standing, count);
    }
    _crowd->update(dt, nullptr);
    if (hold) _holdGround->After(*_crowd, _standing, count, dt);
    // Arrival is tested on the positions after the step. Halting keeps hasDestination, so a later
    // stop and release walks the agent back if it was pushed away.
    for (int i = 0; i < count; ++i) {
        Agent& agent = _agents[i];
        if (agent.used && agent.walking &&
            GroundDistance(_crowd->getAgent(i)->npos, agent.target) <=
                std::max(agent.params.stoppingDistance, ARRIVAL_EPSILON))
            Halt(i, agent);
    }
}

// Standing: stopped, frozen, or arrived and braked to rest.
bool NavCrowd::Standing(int index) const {
    const Agent& agent = _agents[index];
    const float* v = _crowd->getAgent(index)->vel;
    // The exact zero test keeps an agent that has arrived but is still braking among the walkers
    // until it is at rest.
    return agent.stopped || agent.params.speed <= 0.0f || (!agent.walking && v[0] == 0.0f && v[2] == 0.0f);
}

} // namespace ostrel
