#pragma once
#include <vector>

#include "platform/core/Field.h"
#include "platform/ui/Sprite.h"

namespace ostrel::generated {

/// Sprite lists set in the constants asset.
struct Sprites {
    std::vector<Ref<Sprite>> skinsHelmet; ///< the helmet looks' icons, by look id
    std::vector<Ref<Sprite>> flags;

    void Fields(FieldVisitor& v) {
        v("skinsHelmet", skinsHelmet);
        v("flags", flags);
    }
};

} // namespace ostrel::generated
