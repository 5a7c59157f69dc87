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
    : _query(dtAllocNavMeshQuery()), _positions(maxAgents), _start(maxAgents), _heldFor(maxAgents, 0.0f),
      _giveWay(maxAgents, 0), _pushes(maxAgents), _radii(maxAgents) {
    if (_query && dtStatusFailed(_query->init(mesh, QUERY_NODES))) _query.reset();
    _walkers.reserve(maxAgents);
}

NavHoldGround::~NavHoldGround() = default;

void NavHoldGround::Before(dtCrowd& crowd, const std::vector<char>& standing, int slots) {
    for (int i = 0; i < slots; ++i) {
        std::copy_n(crowd.getAgent(i)->npos, 3, &_start[i].x);
        if (standing[i]) _positions[i] = _start[i];
    }
}

void NavHoldGround::After(dtCrowd& crowd, const std::vector<char>& standing, int slots, float dt) {
    // The standing neighbours of a walker held in place too long give way to it this step.
    std::fill_n(_giveWay.begin(), slots, 0);
    for (int i = 0; i < slots; ++i) {
        const dtCrowdAgent* agent = crowd.getAgent(i);
        if (standing[i] || !Walking(agent) || _heldFor[i] < YIELD_SECONDS) continue;
        for (int k = 0; k < agent->nneis; ++k)
            if (standing[agent->neis[k].idx]) _giveWay[agent->neis[k].idx] = 1;
    }
    // Standing agents start from where they stood, walkers (and those giving way) from where Detour put
    // them.
    _walkers.clear();
    for (int i = 0; i < slots; ++i) {
        dtCrowdAgent* agent = crowd.getEditableAgent(i);
        _radii[i] = agent->params.radius;
        if (!standing[i] || _giveWay[i]) std::copy_n(agent->npos, 3, &_positions[i].x);
        if (Walking(agent)) _walkers.push_back({i, agent, 0, 0});
    }

    // The neighbours each walker answers to, with what stays the same over the iterations.
    _contacts.clear();
    for (Walker& walker : _walkers) {
        const int i = walker.index;
        walker.firstContact = _contacts.size();
        for (int k = 0; k < walker.agent->nneis; ++k) {
            const int j = walker.agent->neis[k].idx;
            if (standing[i] && !standing[j]) continue;
            const float reach = _radii[i] + _radii[j];
            // Clearly apart beyond this (the margin keeps the exact test below the only one that decides).
            const float clear = reach * reach * 1.01f;
            _contacts.push_back({j, reach, clear, standing[i] == standing[j] ? 0.5f : 1.0f});
        }
        walker.endContact = _contacts.size();
    }

    for (int iteration = 0; iteration < ITERATIONS; ++iteration) {
        for (const Walker& walker : _walkers) {
            const int i = walker.index;
            const glm::vec3 own = _positions[i];
            glm::vec3 push{0.0f};
            for (size_t c = walker.firstContact; c < walker.endContact; ++c) {
                const Contact& contact = _contacts[c];
                const float dx = own.x - _positions[contact.other].x,
                            dz = own.z - _positions[contact.other].z;
                const float distanceSq = dx * dx + dz * dz;
                if (distanceSq >= contact.clear) continue;
                const float distance = std::sqrt(distanceSq);
                // Agents exactly on top of each other are Detour's to split: it knows their headings.
                if (distance >= contact.reach || distance < 1e-4f) continue;
                const float scale = (contact.reach - distance) * contact.share * RELAXATION / distance;
                push.x += dx * scale;
                push.z += dz * scale;
            }
            _pushes[i] = push;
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

    // A walker that wants to go somewhere and moved less than a tenth of its speed this step is held; one
    // held long enough goes on pushing through until it stops walking.
    for (int i = 0; i < slots; ++i) {
        const dtCrowdAgent* agent = crowd.getAgent(i);
        const bool wantsToMove = !standing[i] && Walking(agent) &&
                                 agent->targetState != DT_CROWDAGENT_TARGET_NONE &&
                                 agent->params.maxSpeed > 0.0f;
        const float dx = agent->npos[0] - _start[i].x, dz = agent->npos[2] - _start[i].z;
        const float least = 0.1f * agent->params.maxSpeed * dt;
        if (!wantsToMove)
            _heldFor[i] = 0.0f;
        else if (_heldFor[i] >= YIELD_SECONDS)
            continue;
        else if (dx * dx + dz * dz < least * least)
            _heldFor[i] += dt;
        else
            _heldFor[i] = 0.0f;
    }
}

} // namespace ostrel
