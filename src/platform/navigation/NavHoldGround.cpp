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
    : _query(dtAllocNavMeshQuery()), _positions(maxAgents), _pushes(maxAgents), _radii(maxAgents) {
    if (_query && dtStatusFailed(_query->init(mesh, QUERY_NODES))) _query.reset();
    _walkers.reserve(maxAgents);
}

NavHoldGround::~NavHoldGround() = default;

void NavHoldGround::Before(dtCrowd& crowd, const std::vector<char>& standing, int slots) {
    for (int i = 0; i < slots; ++i)
        if (standing[i]) std::copy_n(crowd.getAgent(i)->npos, 3, &_positions[i].x);
}

void NavHoldGround::After(dtCrowd& crowd, const std::vector<char>& standing, int slots) {
    // Standing agents start from where they stood, walkers from where Detour put them.
    _walkers.clear();
    for (int i = 0; i < slots; ++i) {
        dtCrowdAgent* agent = crowd.getEditableAgent(i);
        _radii[i] = agent->params.radius;
        if (!standing[i]) std::copy_n(agent->npos, 3, &_positions[i].x);
        if (Walking(agent)) _walkers.push_back({i, agent});
    }

    for (int iteration = 0; iteration < ITERATIONS; ++iteration) {
        for (const Walker& walker : _walkers) {
            const int i = walker.index;
            const dtCrowdAgent* agent = walker.agent;
            glm::vec3& push = _pushes[i];
            push = glm::vec3{0.0f};
            for (int k = 0; k < agent->nneis; ++k) {
                const int j = agent->neis[k].idx;
                if (standing[i] && !standing[j]) continue;
                const float dx = _positions[i].x - _positions[j].x, dz = _positions[i].z - _positions[j].z;
                const float reach = _radii[i] + _radii[j];
                const float distanceSq = dx * dx + dz * dz;
                // Clearly apart (the margin keeps the exact test below the only one that decides).
                if (distanceSq >= reach * reach * 1.01f) continue;
                const float distance = std::sqrt(distanceSq);
                // Agents exactly on top of each other are Detour's to split: it knows their headings.
                if (distance >= reach || distance < 1e-4f) continue;
                const float share = standing[i] == standing[j] ? 0.5f : 1.0f;
                const float scale = (reach - distance) * share * RELAXATION / distance;
                push.x += dx * scale;
                push.z += dz * scale;
            }
        }
        // Only walkers are pushed: everyone else keeps their place.
        for (const Walker& walker : _walkers)
            _positions[walker.index] += _pushes[walker.index];
    }

    for (const Walker& walker : _walkers) {
        dtCrowdAgent* agent = walker.agent;
        const glm::vec3& position = _positions[walker.index];
        if (position.x == agent->npos[0] && position.z == agent->npos[2]) continue;
        agent->corridor.movePosition(&position.x, _query.get(),
                                     crowd.getFilter(agent->params.queryFilterType));
        std::copy_n(agent->corridor.getPos(), 3, agent->npos);
    }
}

} // namespace ostrel
