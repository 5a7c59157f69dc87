#include "platform/core/Random.h"

#include <glm/geometric.hpp>

namespace ostrel {

void Random::InitState(uint32_t seed) {
    // Spread the seed over the four words with the usual multiplicative step, so that nearby seeds
    // start far apart and the state is never all zero.
    s_x = seed;
    s_y = s_x * 1812433253u + 1u;
    s_z = s_y * 1812433253u + 1u;
    s_w = s_z * 1812433253u + 1u;
    if ((s_x | s_y | s_z | s_w) == 0) s_w = 1;
}

uint32_t Random::NextUInt() {
    if ((s_x | s_y | s_z | s_w) == 0) InitState(0);
    uint32_t t = s_x ^ (s_x << 11);
    s_x = s_y;
    s_y = s_z;
    s_z = s_w;
    s_w = s_w ^ (s_w >> 19) ^ (t ^ (t >> 8));
    return s_w;
}

int Random::Range(int min, int max) {
    uint32_t draw = NextUInt();
    if (min == max) return min;
    if (min < max) {
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + draw % span);
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(static_cast<int64_t>(min) - draw % span);
}

float Random::value() {
    // 23 bits give every float step of [0, 1]; dividing by 2^23 - 1 makes both ends reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

} // namespace ostrel
