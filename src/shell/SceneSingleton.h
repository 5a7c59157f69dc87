#pragma once
#include "platform/core/Engine.h"

namespace ostrel {

/// Base of a scene-wide manager of which one instance exists. The first one created becomes
/// `Instance()`; a later one destroys its whole object when created (its subclass's own set-up, run
/// after the base's Awake, still runs once). `Instance()` is never cleared: once its object is
/// destroyed it reads as absent, until the next one is created.
template <class T> class SceneSingleton : public Component {
public:
    /// The live instance, or null.
    static T* Instance() { return s_instance.Get(); }
    /// A second one on the object would destroy the whole object at its Awake.
    static constexpr bool ONE_PER_OBJECT = true;

    /// Subclasses that override Awake call this first, then do their own set-up.
    void Awake() override {
        if (s_instance) {
            Destroy(gameObject());
            return;
        }
        s_instance = static_cast<T*>(this);
    }

private:
    static inline Ref<T> s_instance;
};

} // namespace ostrel
