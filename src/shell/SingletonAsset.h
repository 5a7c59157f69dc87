#pragma once
#include "platform/core/Engine.h"

namespace ostrel {

/// Base of a shared data asset of which one exists. `Instance()` looks every loaded asset of class T
/// up on first use (assets need not be placed in any scene), keeps the first, and returns it; null
/// when none is loaded.
template <class T> class SingletonAsset : public Asset {
public:
    static T* Instance() {
        if (!s_instance) {
            std::vector<T*> all = Resources::FindObjectsOfTypeAll<T>();
            s_instance = all.empty() ? nullptr : all.front();
        }
        return s_instance.Get();
    }

private:
    static inline Ref<T> s_instance;
};

} // namespace ostrel
