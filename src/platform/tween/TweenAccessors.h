#pragma once
#include <functional>
#include <utility>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Transform.h"

namespace ostrel::tween_access {

// The values a ValueDriver can tween. Transform tweens always have their transform as the target;
// the tween checks that it exists before each call, so these may cast it straight.

inline Transform* AsTransform(Object* o) {
    return static_cast<Transform*>(o);
}

/// One component of the world position; the other two are left to whatever else moves the object.
struct PositionAxis {
    int axis;
    float Get(Object* o) const { return AsTransform(o)->position()[axis]; }
    void Set(Object* o, float v) const {
        glm::vec3 p = AsTransform(o)->position();
        p[axis] = v;
        AsTransform(o)->SetPosition(p);
    }
};

/// One component of the local position.
struct LocalPositionAxis {
    int axis;
    float Get(Object* o) const { return AsTransform(o)->localPosition()[axis]; }
    void Set(Object* o, float v) const {
        glm::vec3 p = AsTransform(o)->localPosition();
        p[axis] = v;
        AsTransform(o)->SetLocalPosition(p);
    }
};

struct Position {
    glm::vec3 Get(Object* o) const { return AsTransform(o)->position(); }
    void Set(Object* o, const glm::vec3& v) const { AsTransform(o)->SetPosition(v); }
};

struct LocalPosition {
    glm::vec3 Get(Object* o) const { return AsTransform(o)->localPosition(); }
    void Set(Object* o, const glm::vec3& v) const { AsTransform(o)->SetLocalPosition(v); }
};

struct LocalScale {
    glm::vec3 Get(Object* o) const { return AsTransform(o)->localScale(); }
    void Set(Object* o, const glm::vec3& v) const { AsTransform(o)->SetLocalScale(v); }
};

/// One component of the local scale.
struct LocalScaleAxis {
    int axis;
    float Get(Object* o) const { return AsTransform(o)->localScale()[axis]; }
    void Set(Object* o, float v) const {
        glm::vec3 s = AsTransform(o)->localScale();
        s[axis] = v;
        AsTransform(o)->SetLocalScale(s);
    }
};

/// The local Euler angles, interpolated as plain numbers (no wrapping at 360).
struct LocalEuler {
    glm::vec3 Get(Object* o) const { return AsTransform(o)->localEulerAngles(); }
    void Set(Object* o, const glm::vec3& v) const { AsTransform(o)->SetLocalEulerAngles(v); }
};

/// Any value through a getter and a setter.
template <class T> struct Functions {
    std::function<T()> get;
    std::function<void(T)> set;
    T Get(Object*) const { return get(); }
    void Set(Object*, const T& v) const { set(v); }
};

/// A colour through a getter and a setter, interpolated as four channels.
struct ColorFunctions {
    std::function<Color()> get;
    std::function<void(Color)> set;
    glm::vec4 Get(Object*) const {
        Color c = get();
        return {c.r, c.g, c.b, c.a};
    }
    void Set(Object*, const glm::vec4& v) const { set(Color{v.r, v.g, v.b, v.a}); }
};

} // namespace ostrel::tween_access
