#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace ostrel {

/// Position, rotation and scale of a game object, relative to its parent; every object has exactly
/// one. Children keep their order (sibling order), which lookups, layout and drawing follow.
///
/// The world matrix, its inverse, the world rotation and position are kept once computed, until the object's
/// local pose, its parent or anything above it changes (a change marks the object and its
/// descendants stale). The kept values are the ones the same computation would give again.
class Transform : public Component {
public:
    void Fields(FieldVisitor& v) override;

    // --- Local pose ----------------------------------------------------------------------------------
    const glm::vec3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        if (Same(_localPosition, p)) return;
        _localPosition = p;
        MarkWorldStale();
    }
    const glm::quat& localRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& r) {
        if (Same(_localRotation, r)) return;
        _localRotation = r;
        MarkWorldStale();
    }
    /// Local rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) {
        if (Same(_localScale, s)) return;
        _localScale = s;
        MarkWorldStale();
    }

    // --- World pose ----------------------------------------------------------------------------------
    glm::vec3 position() const;
    /// Moves the object so that its world position is `p`, whatever its parents.
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& r);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    /// Scale in the world (products of the local scales; exact without skew).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;
    /// Turns the object so that its forward points at `target`.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    /// Moves the object by `delta` in world space.
    void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }

    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    // --- Hierarchy -----------------------------------------------------------------------------------
    Transform* parent() const;
    /// Re-parents the object (null: to the scene root). With `worldPositionStays` the world pose is
    /// kept, otherwise the local one. Activation hooks run when the move changes the object's
    /// activeInHierarchy. A live object cannot be put under a template, nor the reverse.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// The descendant at a "/"-separated path of child names, or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    /// Forgets the kept world values of this object and its descendants (their pose or parent changed).
    void MarkWorldStale();

    // --- Change watch (one watcher per object: the physics world) ----------------------------------------
    /// True when the world pose may have changed (the object's local pose, its parent or anything above)
    /// since the last MarkWorldPoseSeen.
    bool WorldPoseChangedSinceSeen() const { return _stale & SEEN; }
    /// Remembers the current world pose as seen; the next change here or above makes
    /// WorldPoseChangedSinceSeen true again.
    void MarkWorldPoseSeen() const;

protected:
    /// Runs `change` (the move to another parent); a subclass whose children are placed against its
    /// own size keeps them where they were meant to be across the move.
    virtual void ChangeParent(const std::function<void()>& change) { change(); }

private:
    // SEEN is the watcher's: clear while the world pose it saw still holds.
    enum Kept : uint8_t {
        MATRIX = 1,
        INVERSE = 2,
        ROTATION = 4,
        POSITION = 8,
        SEEN = 16,
        ALL = MATRIX | INVERSE | ROTATION | POSITION | SEEN
    };
    // Setting the value a pose already holds, to the bit, leaves the kept values as they are (a health bar
    // turned to the camera every frame, a unit told its own position).
    template <class V> static bool Same(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }

    glm::vec3 _localPosition{0, 0, 0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1, 1, 1};
    mutable glm::mat4 _world{1};
    mutable glm::mat4 _worldInverse{1};
    mutable glm::quat _worldRotation{1, 0, 0, 0};
    mutable glm::vec3 _worldPosition{0, 0, 0};
    mutable uint8_t _stale = ALL; // the Kept values not computed since the last change
};

} // namespace ostrel
