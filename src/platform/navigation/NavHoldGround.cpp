#include "platform/navigation/NavHoldGround.h"

#include <algorithm>
#include <cmath>

#include <DetourCrowd.h>

namespace ostrel {

namespace {

// Like Detour's own pass: a few relaxed iterations rather than an exact solve.
constexpr int ITERATIONS = 4;
constexpr float RELAXATION = 0.7f;
// Moving an agent along the surface needs only a handful of nodes.
constexpr int QUERY_NODES = 128;

bool Walking(const dtCrowdAgent* agent) {
    return agent->active && agent->state == DT_CROWDAGENT_STATE_WALKING;
}

} // namespace

void NavHoldGround::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavHoldGround::NavHoldGround(const dtNavMesh* mesh, int maxAgents)
    : _query(dtAllocNavMeshQuery()), _positions(maxAgents), _pushes(maxAgents) {
    if (_query && dtStatusFailed(_query->init(mesh, QUERY_NODES))) _query.reset();
}

NavHoldGround::~NavHoldGround() = default;

void NavHoldGround::Before(dtCrowd& crowd, const std::vector<char>& standing) {
    for (int i = 0; i < static_cast<int>(_positions.size()); ++i)
        if (standing[i]) std::copy_n(crowd.getAgent(i)->npos, 3, &_positions[i].x);
}

void NavHoldGround::After(dtCrowd& crowd, const std::vector<char>& standing) {
    const int count = static_cast<int>(_positions.size());
    // Standing agents start from where they stood, walkers from where Detour put them.
    for (int i = 0; i < count; ++i)
        if (!standing[i]) std::copy_n(crowd.getAgent(i)->npos, 3, &_positions[i].x);

    for (int iteration = 0; iteration < ITERATIONS; ++iteration) {
        for (int i = 0; i < count; ++i) {
            _pushes[i] = glm::vec3{0.0f};
            const dtCrowdAgent* agent = crowd.getAgent(i);
            if (!Walking(agent)) continue;
            for (int k = 0; k < agent->nneis; ++k) {
                const int j = agent->neis[k].idx;
                if (standing[i] && !standing[j]) continue;
                const float share = standing[i] == standing[j] ? 0.5f : 1.0f;
                const float dx = _positions[i].x - _positions[j].x, dz = _positions[i].z - _positions[j].z;
                const float reach = agent->params.radius + crowd.getAgent(j)->params.radius;
                const float distance = std::sqrt(dx * dx + dz * dz);
                // Agents exactly on top of each other are Detour's to split: it knows their headings.
                if (distance >= reach || distance < 1e-4f) continue;
                const float scale = (reach - distance) * share * RELAXATION / distance;
                _pushes[i].x += dx * scale;
                _pushes[i].z += dz * scale;
            }
        }
        for (int i = 0; i < count; ++i)
            _positions[i] += _pushes[i];
    }

    for (int i = 0; i < count; ++i) {
        dtCrowdAgent* agent = crowd.getEditableAgent(i);
        if (!Walking(agent) || (_positions[i].x == agent->npos[0] && _positions[i].z == agent->npos[2]))
            continue;
        agent->corridor.movePosition(&_positions[i].x, _query.get(),
                                     crowd.getFilter(agent->params.queryFilterType));
        std::copy_n(agent->corridor.getPos(), 3, agent->npos);
    }
}

} // namespace ostrel
