#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace ostrel::navtest {

// The battlefield ground: 14 × 32 m, centred on the origin, at y = 0.
constexpr float FIELD_HALF_X = 7.0f;
constexpr float FIELD_HALF_Z = 16.0f;

// What lies on the field.
enum class Field {
    Flat,
    Hole, // a 4 × 4 m pit cut out of the middle
    Wall, // a 6 m wide, 2 m high, 0.5 m deep wall across the middle
};

inline NavMeshGeometry FieldGeometry(Field field) {
    NavMeshGeometry g;
    const glm::vec3 lo{-FIELD_HALF_X, 0.0f, -FIELD_HALF_Z}, hi{FIELD_HALF_X, 0.0f, FIELD_HALF_Z};
    if (field == Field::Hole) {
        // Four strips around the square [-2, 2] × [-2, 2].
        g.AddRectangle(lo, {hi.x, 0.0f, -2.0f});
        g.AddRectangle({lo.x, 0.0f, 2.0f}, hi);
        g.AddRectangle({lo.x, 0.0f, -2.0f}, {-2.0f, 0.0f, 2.0f});
        g.AddRectangle({2.0f, 0.0f, -2.0f}, {hi.x, 0.0f, 2.0f});
    } else {
        g.AddRectangle(lo, hi);
    }
    if (field == Field::Wall) g.AddBox({0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 0.5f});
    return g;
}

inline std::unique_ptr<NavMesh> BuildField(Field field, const NavMeshBuildSettings& settings = {}) {
    NavMeshBuildResult result = NavMeshBuilder::Build(FieldGeometry(field), settings);
    EXPECT_TRUE(result.Ok()) << result.error;
    return std::move(result.navMesh);
}

// Collects the error lines logged while it lives.
class LogCapture {
public:
    LogCapture() {
        Log::SetEnabled(true);
        Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~LogCapture() {
        Log::SetSink({});
        Log::SetEnabled(false);
    }
    std::vector<std::string> errors;
};

} // namespace ostrel::navtest
