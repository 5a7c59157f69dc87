/*
 * Keeps the list of registered colliders and, once per physics phase, tells both objects of each
 * pair that has begun to overlap. A step refreshes the world shapes, narrows the pairs by bounds
 * and then by exact test, lets the contact tracker pick the new ones, and delivers them in
 * sequence order. Handlers may change the collider list, so delivery works from handles and
 * registration numbers. Queries build their shapes from the current transforms instead of the
 * step's kept ones.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/LayerNames.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/ShapeRaycast.h"

namespace ostrel {

namespace {

// Translation × rotation × scale, built directly rather than by multiplying three matrices.
glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat3 r = glm::mat3_cast(t.localRotation());
    const glm::vec3& s = t.localScale();
    return glm::mat4(glm::vec4(r[0] * s.x, 0), glm::vec4(r[1] * s.y, 0), glm::vec4(r[2] * s.z, 0),
                     glm::vec4(t.localPosition(), 1));
}

// Units share their squad's parent chain, and the collider list mostly keeps siblings together:
// remembering the last parent's matrix saves walking the same chain for every unit.
struct ParentCache {
    // Good for one pass over the colliders only: nothing checks whether the parent moved after its
    // matrix was taken, so each pass makes its own cache.
    const Transform* parent = nullptr;
    glm::mat4 matrix{1};
};

// Compares bytes, not values: a NaN with unchanged bits counts as the same and does not force a
// rebuild at each step, while 0 and -0 differ and cost one extra rebuild.
template <class V> bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}

glm::mat4 WorldMatrix(const Transform& t, ParentCache& cache) {
    const Transform* parent = t.parent();
    if (!parent) return LocalMatrix(t);
    // Only the last parent is remembered: colliders under parents A, A, B, A take three walks up a
    // chain.
    if (parent != cache.parent) {
        cache.parent = parent;
        cache.matrix = parent->localToWorldMatrix();
    }
    return cache.matrix * LocalMatrix(t);
}

} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {
    // The handler captures this, so the world must stay at its address and take the handler out in
    // its destructor.
    _phaseHandler = engine.AddPhaseHandler(FramePhase::Physics, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    _engine.RemovePhaseHandler(_phaseHandler);
}

Collider* PhysicsWorld::Live(Handle handle, uint32_t registration) {
    // The handle is generation-checked, so a freed collider never resolves; the number tells a
    // collider that left the world (and perhaps came back) from the one the contact was found for.
    auto* collider = static_cast<Collider*>(Object::Resolve(handle));
    return collider && collider->_registration == registration ? collider : nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Current().GetService<PhysicsWorld>();
}

// --- Registration ----------------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider._registration != 0) return;
    collider._registration = _nextRegistration++;
    collider._kept.valid = false; // the object may have moved while the collider was out
    collider._slot = static_cast<uint32_t>(_entries.size());
    _entries.push_back({&collider, collider._registration});
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider._registration == 0) return;
    uint32_t slot = collider._slot;
    if (slot < _entries.size() && _entries[slot].collider == &collider) {
        // The last entry fills the hole, so no other entry shifts: with four entries, leaving slot
        // 1 puts slot 3's collider there. List order can thus change at any removal, which is why
        // deliveries and query results are ordered by Sequence.
        _entries[slot] = _entries.back();
        _entries[slot].collider->_slot = slot;
        _entries.pop_back();
    }
    // The tracker forgets the old number's pairs at the next step: they are no longer found.
    collider._registration = 0;
}

// --- Step ------------------------------------------------------------------------------------------------

void PhysicsWorld::Step() {
    if (_stepping) {
        Log::Error("PhysicsWorld::Step called during a physics step; ignored");
        return;
    }
    _stepping = true;
    TakePoses();
    FindContacts(_began);

    // The pairs carry list indices, which go stale once a handler unregisters a collider, so all
    // of them are turned into handles and numbers before the first handler runs.
    _deliveries.clear();
    for (const ContactTracker::Pair& pair : _began) {
        Collider* a = _entries[pair.first].collider;
        Collider* b = _entries[pair.second].collider;
        // The lower sequence goes first, so which side is told first does not hang on list slots.
        if (b->Sequence() < a->Sequence()) std::swap(a, b);
        _deliveries.push_back({{a->GetHandle(), b->GetHandle()},
                               {a->_registration, b->_registration},
                               {a->Sequence(), b->Sequence()}});
    }
    std::sort(_deliveries.begin(), _deliveries.end(), [](const Delivery& x, const Delivery& y) {
        return x.sequence[0] != y.sequence[0] ? x.sequence[0] < y.sequence[0] : x.sequence[1] < y.sequence[1];
    });
    for (const Delivery& d : _deliveries) {
        // Each side looks up both colliders anew: if the first side's handler disables either one,
        // the second side hears nothing.
        Deliver(d, 0);
        Deliver(d, 1);
    }
    _stepping = false;
}

// Fills _shapes and _bounds in step with _entries, so one index names the same collider in all
// three and in the broad phase's pairs.
void PhysicsWorld::TakePoses() {
    const size_t n = _entries.size();
    _shapes.resize(n);
    _bounds.resize(n);
    ParentCache cache;
    for (size_t i = 0; i < n; ++i) {
        Collider* c = _entries[i].collider;
        const Transform& t = *c->transform();
        Collider::KeptShape& kept = c->_kept;
        const glm::vec4 settings = c->ShapeSettings();
        // A collider that did not move and whose settings stayed has the volume of the last step.
        if (!kept.valid || t.WorldPoseChangedSinceSeen() || !SameBits(kept.center, c->center) ||
            !SameBits(kept.settings, settings)) {
            kept.shape = c->ShapeFromMatrix(WorldMatrix(t, cache));
            kept.bounds = kept.shape.Bounds();
            kept.center = c->center;
            kept.settings = settings;
            kept.valid = true;
        }
        _shapes[i] = kept.shape;
        _bounds[i] = kept.bounds;
    }
    // Only now: colliders sharing an object each looked at its change.
    for (const Entry& e : _entries)
        e.collider->transform()->MarkWorldPoseSeen();
}

void PhysicsWorld::FindContacts(std::vector<ContactTracker::Pair>& began) {
    _broadPhase.FindPairs(_bounds, _candidates);
    _overlapping.clear();
    for (auto [i, j] : _candidates) {
        const Collider* a = _entries[i].collider;
        const Collider* b = _entries[j].collider;
        if (!a->isTrigger && !b->isTrigger) continue;
        if (a->gameObject() == b->gameObject()) continue;
        if (LayerNames::TriggersIgnored(a->gameObject()->layer, b->gameObject()->layer)) continue;
        if (!ShapesOverlap(_shapes[i], _shapes[j])) continue;
        _overlapping.push_back(
            {ContactTracker::Key(_entries[i].registration, _entries[j].registration), i, j});
    }
    // Runs even when nothing overlaps, since a pair's absence from the list is how the tracker
    // learns that it separated.
    _contacts.Update(_overlapping, began);
}

void PhysicsWorld::Deliver(const Delivery& d, int receiver) {
    const int other = 1 - receiver;
    // Handlers may destroy objects, switch colliders off or add components: look again before each call.
    for (size_t k = 0;; ++k) {
        Collider* self = Live(d.handle[receiver], d.registration[receiver]);
        Collider* partner = Live(d.handle[other], d.registration[other]);
        if (!self || !partner) return;
        GameObject* go = self->gameObject();
        if (go->IsMarkedForDestroy() || !go->activeInHierarchy()) return;
        const auto& components = go->Components();
        // The size is read again on each turn because a handler may have changed the list; a
        // component appended meanwhile is called too.
        if (k >= components.size()) return;
        Component* c = components[k].get();
        if (c->IsDestroyed() || c->IsBeingDestroyed()) continue;
        c->OnTriggerEnter(*partner);
    }
}

// --- Queries ---------------------------------------------------------------------------------------------

template <class F> void PhysicsWorld::ForEachCandidate(uint32_t layerMask, F&& visit) const {
    // Leaves the kept volumes and the seen marks alone, so a query sees moves made since the last
    // step without hiding them from the next one. The visitor must not register or unregister
    // colliders, as the loop walks the list itself.
    ParentCache cache;
    for (const Entry& e : _entries) {
        Collider* c = e.collider;
        if (!LayerMask::Contains(layerMask, c->gameObject()->layer)) continue;
        visit(c, c->ShapeFromMatrix(WorldMatrix(*c->transform(), cache)));
    }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   size_t maxResults) const {
    struct Found {
        float distanceSq;
        uint64_t sequence;
        Collider* collider;
    };
    std::vector<Found> found;
    std::vector<Collider*> result;
    if (maxResults == 0 || !std::isfinite(radius)) return result;
    const PhysicsShape sphere = PhysicsShape::Sphere(center, radius);
    const Aabb reach = sphere.Bounds();
    ForEachCandidate(layerMask, [&](Collider* c, const PhysicsShape& shape) {
        if (!reach.Overlaps(shape.Bounds()) || !ShapesOverlap(sphere, shape)) return;
        // Measured to the shape's middle, not its surface: a long wall that reaches the centre can
        // rank behind a small ball beside it.
        glm::vec3 gap = shape.center - center;
        found.push_back({glm::dot(gap, gap), c->Sequence(), c});
    });
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        return x.distanceSq != y.distanceSq ? x.distanceSq < y.distanceSq : x.sequence < y.sequence;
    });
    // Cutting only after the sort keeps the nearest ones.
    if (found.size() > maxResults) found.resize(maxResults);
    result.reserve(found.size());
    for (const Found& f : found)
        result.push_back(f.collider);
    return result;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const {
    float length = glm::length(ray.direction);
    // Written as negations so that a NaN fails too; a zero direction gives no hit, while an
    // infinite maxDistance passes.
    if (!(length > 0) || !(maxDistance >= 0)) return std::nullopt;
    // With a unit direction, distances are world lengths: direction (0, 0, 2) with maxDistance 5
    // reaches 5 units, not 10.
    const glm::vec3 dir = ray.direction / length;
    std::optional<RaycastHit> best;
    uint64_t bestSequence = 0;
    ForEachCandidate(layerMask, [&](Collider* c, const PhysicsShape& shape) {
        float limit = best ? best->distance : maxDistance;
        auto hit = RaycastShape(shape, ray.origin, dir, limit);
        if (!hit) return;
        // At equal distance the lower sequence wins, whatever the list order.
        if (best && (hit->distance > best->distance ||
                     (hit->distance == best->distance && c->Sequence() > bestSequence)))
            return;
        best = RaycastHit{c, ray.origin + dir * hit->distance, hit->normal, hit->distance};
        bestSequence = c->Sequence();
    });
    return best;
}

Collider* PhysicsWorld::OverlapPoint2D(const glm::vec2& point, uint32_t layerMask) const {
    Collider* best = nullptr;
    float bestZ = 0;
    ForEachCandidate(layerMask, [&](Collider* c, const PhysicsShape& shape) {
        if (!ShapeCoversPointXY(shape, point)) return;
        // The lowest centre z wins, then the lower sequence: of centres at z 2, -1 and -1, one of
        // the last two is returned.
        if (best && (shape.center.z > bestZ || (shape.center.z == bestZ && c->Sequence() > best->Sequence())))
            return;
        best = c;
        bestZ = shape.center.z;
    });
    return best;
}

} // namespace ostrel
