#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsShape.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SweepBroadPhase.h"

namespace ostrel {

class Collider;

/// The engine's physics: the colliders that are enabled on active objects, trigger contacts and
/// queries. It steps in the frame's physics phase (after Start, before Update).
///
/// Contacts. Each step every collider takes its transform's world pose; a pair of colliders on two
/// different objects, at least one of them a trigger, whose volumes overlap (touching counts) and did
/// not overlap at the previous step begins a contact. A contact calls OnTriggerEnter(other collider)
/// on every component of each collider's own object (disabled ones too, so a handler can switch its
/// component on), in component order. Pairs are delivered in creation order of their colliders
/// (the pair whose older collider is oldest first, then by the younger one), and within a pair the
/// older collider's object hears first. Before each call the contact is checked again: nothing is
/// called once either collider has left the world (disabled, or its object deactivated) or on an
/// object marked for destruction, so an arrow that destroys itself on its first hit hits only one of
/// the enemies it touches in a step. A pair then stays in contact until it separates, or until one of
/// its colliders leaves the world.
///
/// Queries read every collider's pose from its transform at the time of the call, see triggers and
/// solid colliders alike, and ignore disabled colliders and inactive objects. Objects marked for
/// destruction are still found until the end of the frame, like every other use of them.
class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current engine's physics world (made on first use).
    static PhysicsWorld& Current();

    /// One physics step: poses, contact detection, then OnTriggerEnter for the contacts that began
    /// (the engine calls it in the physics phase; calling it from a contact handler does nothing).
    void Step();

    // --- Queries ----------------------------------------------------------------------------------------
    /// Colliders on `layerMask` that overlap the sphere, nearest first by the distance from `center` to
    /// the collider's own centre (ties: older collider first), at most `maxResults` of them.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         uint32_t layerMask = LayerMask::kEverything,
                                         size_t maxResults = std::numeric_limits<size_t>::max()) const;
    /// The nearest collider on `layerMask` that the ray enters within `maxDistance` (ties: older
    /// collider first). A collider that contains the ray's origin is not hit.
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = LayerMask::kEverything) const;
    /// The collider on `layerMask` under the world point (x, y) seen along the z axis; when several are,
    /// the one whose centre has the lowest z (nearest a camera looking along +z), then the older.
    Collider* OverlapPoint2D(const glm::vec2& point, uint32_t layerMask = LayerMask::kEverything) const;

    // --- State ------------------------------------------------------------------------------------------
    /// Colliders taking part (enabled, on active objects).
    size_t ColliderCount() const { return _entries.size(); }
    /// Pairs in contact as of the last step.
    size_t ContactCount() const { return _contacts.OverlappingCount(); }

private:
    friend class Collider;
    /// Adds a collider (from its OnEnable); harmless when it is already in.
    void Register(Collider& collider);
    /// Removes a collider (from its OnDisable) and, with it, its contacts.
    void Unregister(Collider& collider);

    struct Entry {
        Collider* collider;
        uint32_t registration;
    };
    // A contact to deliver, held by handle so that a handler freeing objects cannot leave it dangling.
    struct Delivery {
        Handle handle[2];
        uint32_t registration[2];
        uint64_t sequence[2];
    };

    static Collider* Live(Handle handle, uint32_t registration);
    void TakePoses();
    void FindContacts(std::vector<ContactTracker::Pair>& began);
    void Deliver(const Delivery& d, int receiver);
    template <class F> void ForEachCandidate(uint32_t layerMask, F&& visit) const;

    Engine& _engine;
    int _phaseHandler = 0;
    std::vector<Entry> _entries;
    uint32_t _nextRegistration = 1;
    bool _stepping = false;

    // Reused every step.
    std::vector<PhysicsShape> _shapes;
    std::vector<Aabb> _bounds;
    std::vector<std::pair<uint32_t, uint32_t>> _candidates;
    std::vector<ContactTracker::Pair> _overlapping, _began;
    std::vector<Delivery> _deliveries;
    SweepBroadPhase _broadPhase;
    ContactTracker _contacts;
};

} // namespace ostrel
