#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

class dtCrowd;
struct dtCrowdAgent;
class dtNavMesh;
class dtNavMeshQuery;

namespace ostrel {

/// The second overlap pass of a `NavCrowd` step. Detour shoves every agent it separates, so an attacker
/// would slide about under the units pressing behind it; this pass resolves overlaps again with standing
/// agents immovable: walkers are pushed out of them, standing agents only make room for each other, and
/// walkers share the push among themselves.
class NavHoldGround {
public:
    /// Prepares for a crowd of `maxAgents` on `mesh`; `Valid()` tells whether that worked.
    NavHoldGround(const dtNavMesh* mesh, int maxAgents);
    ~NavHoldGround();
    NavHoldGround(const NavHoldGround&) = delete;
    NavHoldGround& operator=(const NavHoldGround&) = delete;

    /// True when the pass could be set up.
    bool Valid() const { return _query != nullptr; }
    /// Remembers where the agents flagged in `standing` (one flag per crowd slot) stand before the step.
    /// Only the first `slots` crowd slots are looked at: every agent in the crowd is in one of them.
    void Before(dtCrowd& crowd, const std::vector<char>& standing, int slots);
    /// Puts the standing agents back and resolves overlaps after the step, keeping everyone on the mesh.
    void After(dtCrowd& crowd, const std::vector<char>& standing, int slots);

private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _pushes;
    std::vector<float> _radii;
    // The agents Detour moved this step: the only ones the pass pushes.
    struct Walker {
        int index;
        dtCrowdAgent* agent;
        size_t firstContact, endContact; // its neighbours in _contacts
    };
    // A neighbour that may push a walker: its slot, the distance at which the two touch, the squared
    // distance beyond which they are clearly apart, and the walker's share of the push.
    struct Contact {
        int other = 0;
        float reach = 0, clear = 0, share = 0;
    };
    std::vector<Walker> _walkers;
    std::vector<Contact> _contacts;
};

} // namespace ostrel
