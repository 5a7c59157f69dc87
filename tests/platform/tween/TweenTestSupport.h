#pragma once
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"
#include "support/TestWorld.h"

namespace ostrel::test {

inline bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

#define EXPECT_VEC3_NEAR(a, b, tolerance)                                                                    \
    do {                                                                                                     \
        glm::vec3 _a = (a), _b = (b);                                                                        \
        EXPECT_NEAR(_a.x, _b.x, tolerance);                                                                  \
        EXPECT_NEAR(_a.y, _b.y, tolerance);                                                                  \
        EXPECT_NEAR(_a.z, _b.z, tolerance);                                                                  \
    } while (0)

/// A world with the tween service made and the library default set to Linear, so that expected
/// values are plain fractions; tests of eases set their own.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { Tween::Service().SetDefaultEase(Ease::Linear); }

    static Transform* NewTransform(const char* name = "Target") {
        return GameObject::Create(name)->transform();
    }
    /// Frames of the fixed 1/60 s step in `seconds`.
    static int Frames(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }
    void StepSeconds(double seconds) { world.StepFrames(Frames(seconds)); }
    /// A callback that writes `name` to the call log.
    std::function<void()> Note(std::string name) {
        return [this, name] { calls.push_back(name); };
    }

    TestWorld world;
    std::vector<std::string> calls;
};

} // namespace ostrel::test
