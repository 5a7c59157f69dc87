/*
 * Derives world poses from local ones on demand and moves objects within the hierarchy. A changed
 * local pose marks the object and its descendants stale; a world getter then recomputes its value
 * through the parent, clears its own bit in _stale and returns the kept copy until the next
 * change. World setters convert into the parent's space and go through the local setters. Parents,
 * children and sibling order are read from the game objects, and SetParent moves ownership between
 * those before it restores the pose and updates activation.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math3D.h"

namespace ostrel {

void Transform::Fields(FieldVisitor& v) {
    v("localPosition", _localPosition);
    v("localRotation", _localRotation);
    v("localScale", _localScale);
    MarkWorldStale(); // the visitor may have written the pose
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

void Transform::MarkWorldStale() {
    // A kept value needs its parent's kept, so below an object with nothing kept nothing is kept either.
    if (_stale == ALL) return;
    // ALL includes SEEN, so the same walk that drops the kept values also reports the change to
    // the watcher.
    _stale = ALL;
    if (GameObject* go = gameObject())
        for (size_t i = 0; i < go->childCount(); ++i)
            if (GameObject* child = go->GetChild(i)) child->transform()->MarkWorldStale();
}

void Transform::MarkWorldPoseSeen() const {
    // A change marks the descendants only below an object with something kept: keep the parent's matrix.
    if (Transform* p = parent()) p->localToWorldMatrix();
    // With this bit clear _stale is no longer ALL, so the next MarkWorldStale does not return
    // early here and sets SEEN again.
    _stale &= ~SEEN;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (_stale & MATRIX) {
        // Applied right to left: scale, rotation, then translation. With scale 2, no rotation and
        // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0) in the parent's space.
        glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1), _localScale);
        Transform* p = parent();
        _world = p ? p->localToWorldMatrix() * local : local;
        _stale &= ~MATRIX;
    }
    return _world;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    if (_stale & INVERSE) {
        _worldInverse = glm::inverse(localToWorldMatrix());
        _stale &= ~INVERSE;
    }
    return _worldInverse;
}

glm::vec3 Transform::position() const {
    if (_stale & POSITION) {
        Transform* p = parent();
        // Going through the parent's matrix also keeps that matrix, which MarkWorldStale relies on
        // to reach this object from above.
        _worldPosition = p ? p->TransformPoint(_localPosition) : _localPosition;
        _stale &= ~POSITION;
    }
    return _worldPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    Transform* p = parent();
    // Under an unrotated, unscaled parent at (10, 0, 0), the world position (12, 0, 0) is stored
    // as local (2, 0, 0).
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
    if (_stale & ROTATION) {
        Transform* p = parent();
        _worldRotation = p ? p->rotation() * _localRotation : _localRotation;
        _stale &= ~ROTATION;
    }
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    Transform* p = parent();
    // Normalizing keeps rounding in the product from pulling the stored rotation away from unit
    // length.
    SetLocalRotation(p ? glm::normalize(glm::inverse(p->rotation()) * rotation) : rotation);
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    // Not kept like the other world values: each call walks up to the root.
    return p ? p->lossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::forward() const {
    return rotation() * kForward;
}
glm::vec3 Transform::up() const {
    return rotation() * kUp;
}
glm::vec3 Transform::right() const {
    return rotation() * kRight;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return const_cast<Transform*>(t);
}

size_t Transform::childCount() const {
    return gameObject()->childCount();
}

Transform* Transform::GetChild(size_t index) const {
    GameObject* child = gameObject()->GetChild(index);
    return child ? child->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    auto* list = gameObject()->OwnerList();
    // An object that is in no list reports 0, the same as a first sibling.
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = gameObject()->OwnerList();
    if (!list || list->empty()) return;
    int current = GetSiblingIndex();
    int last = static_cast<int>(list->size()) - 1;
    int target = index < 0 ? 0 : (index > last ? last : index);
    if (target == current) return;
    // Ownership is taken out before the erase, which would otherwise destroy the object. The
    // target needs no correction for the removed slot: moving A to 2 in A B C D leaves B C D, and
    // inserting at 2 gives B C A D.
    std::unique_ptr<GameObject> moving = std::move((*list)[current]);
    list->erase(list->begin() + current);
    list->insert(list->begin() + target, std::move(moving));
}

void Transform::SetAsLastSibling() {
    auto* list = gameObject()->OwnerList();
    if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

// Takes one name per round: "a/b" looks for a, then for b below it. The first child with a
// matching name is followed without trying later siblings of the same name. An empty path gives
// this transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (size_t i = 0; i < t->childCount(); ++i) {
            Transform* c = t->GetChild(i);
            if (c->gameObject()->GetName() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this object, so it counts as its own child; SetParent relies on that to refuse an
    // object as its own parent.
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    // Having no parent is not enough to stop here: an object that is in no scene either must still
    // be attached as a root.
    if (target == go->parent() && (target || go->scene())) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot make " + go->GetName() + " a child of itself or of its own descendant");
        return;
    }
    // Applies only when both are in a scene; an object outside any scene may join either kind.
    if (target && go->scene() && target->scene() && target->IsTemplate() != go->IsTemplate()) {
        Log::Error("Cannot move " + go->GetName() + " between a template and a live scene");
        return;
    }
    // Read before the move, because afterwards these getters would follow the new parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = go->activeInHierarchy();

    Scene* scene = go->scene();
    bool moved = false;
    ChangeParent([&] {
        std::unique_ptr<GameObject> owned = go->DetachFromOwner();
        // Without ownership nothing can be attached, and moved stays false so that the pose and
        // activation below are left alone.
        if (!owned) return;
        moved = true;
        if (target) {
            target->AttachChild(std::move(owned));
        } else {
            Scene* home = scene ? scene : &Engine::Current().activeScene();
            GameObject::AttachRoot(*home, std::move(owned));
        }
    });
    if (!moved) return;
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1);
        // Divides out the new parent's scale per axis: world 6 under a parent of 2 gives local 3.
        // An axis where the parent is 0 gets 0 instead of a division by zero.
        _localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        // The scale was written directly, not through SetLocalScale, so the kept values must be
        // dropped here.
        MarkWorldStale();
    }
    bool nowActive = go->activeInHierarchy();
    // Runs last, so activation code sees the final parent and pose. An active object moved under
    // an inactive parent is deactivated here.
    if (wasActive != nowActive && !go->_tornDown) {
        if (nowActive)
            Engine::Current().Activate({go});
        else
            Engine::Current().Deactivate(go);
    }
}

} // namespace ostrel
