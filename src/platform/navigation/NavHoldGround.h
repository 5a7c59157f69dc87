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
///
/// A walker that standing agents have held in place for YIELD_SECONDS (boxed into a pocket of them, where
/// every push sends it straight back) is let through: the standing agents touching it take Detour's shove
/// until it stops walking. The wait is longer than any shipped battle's longest hold, so only a walker
/// that would otherwise be held for ever pushes. Without that, a ranged unit behind a ring of healers never
/// came within range.
class NavHoldGround {
public:
    /// Prepares for a crowd of `maxAgents` on `mesh`; `Valid()` tells whether that worked.
    NavHoldGround(const dtNavMesh* mesh, int maxAgents);
    ~NavHoldGround();
    NavHoldGround(const NavHoldGround&) = delete;
    NavHoldGround& operator=(const NavHoldGround&) = delete;

    /// True when the pass could be set up.
    bool Valid() const { return _query != nullptr; }
    /// Seconds a walker may be held without moving before the standing agents around it give way.
    static constexpr float YIELD_SECONDS = 60.0f;

    /// Remembers where the agents stand before the step (`standing` has one flag per crowd slot). Only
    /// the first `slots` crowd slots are looked at: every agent in the crowd is in one of them.
    void Before(dtCrowd& crowd, const std::vector<char>& standing, int slots);
    /// Puts the standing agents back and resolves overlaps after a step of `dt` seconds, keeping everyone
    /// on the mesh.
    void After(dtCrowd& crowd, const std::vector<char>& standing, int slots, float dt);
    /// A new agent in crowd slot `slot`: nothing held over from the last one.
    void Forget(int slot) { _heldFor[static_cast<size_t>(slot)] = 0.0f; }

private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _start; // every agent's place before the step
    std::vector<float> _heldFor;   // how long each walker has been held in place
    std::vector<char> _giveWay;    // standing agents that let a long-held walker through this step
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
