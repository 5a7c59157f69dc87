/*
 * Turns a flat rectangle and a list of boxes into a navmesh and hands it to the NavigationSystem.
 * Awake starts the build: the inputs are checked, Geometry makes the triangles, NavMeshBuilder
 * turns them into a mesh, and Install passes on its ownership together with the crowd settings.
 * The surface keeps no mesh itself, so whether it counts as built is asked of the system.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavAvoidanceNames.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationSystem.h"

namespace ostrel {

namespace {

bool ValidArea(int area) {
    return area >= 0 && area < NavMeshGeometry::AREA_COUNT;
}

} // namespace

void NavMeshSurface::Fields(FieldVisitor& v) {
    v("center", center);
    v.NonNegative("size", size);
    v("area", area);
    v("obstacles", obstacles);
    v("cellSize", buildSettings.cellSize);
    v("cellHeight", buildSettings.cellHeight);
    v("agentRadius", buildSettings.agentRadius);
    v("agentHeight", buildSettings.agentHeight);
    v("agentMaxClimb", buildSettings.agentMaxClimb);
    v("agentMaxSlope", buildSettings.agentMaxSlope);
    v("maxAgents", crowdSettings.maxAgents);
    v("avoidance", crowdSettings.avoidance);
}

void NavMeshSurface::Awake() {
    Build();
}

void NavMeshSurface::OnDestroy() {
    if (auto* system = Engine::Current().FindService<NavigationSystem>()) system->Uninstall(*this);
}

NavMeshGeometry NavMeshSurface::Geometry() const {
    const glm::vec3 origin = transform()->position() + center;
    // The second component of size runs along Z: 14 by 32 gives half extents of 7 and 16. Zero
    // height keeps both corners level, as AddRectangle takes its height from the lower one.
    const glm::vec3 half{size.x * 0.5f, 0.0f, size.y * 0.5f};
    NavMeshGeometry geometry;
    geometry.AddRectangle(origin - half, origin + half, static_cast<std::uint8_t>(area));
    // Boxes are offset from the object's position, not from center, so shifting the ground leaves
    // them in place. Rotation and scale of the object play no part.
    for (const NavMeshBox& box : obstacles)
        geometry.AddBox(transform()->position() + box.center, box.size, static_cast<std::uint8_t>(box.area));
    return geometry;
}

bool NavMeshSurface::Build() {
    const std::string who = "NavMeshSurface on " + GetName() + ": ";
    bool boxesValid = true;
    for (const NavMeshBox& box : obstacles)
        boxesValid =
            boxesValid && ValidArea(box.area) && box.size.x > 0.0f && box.size.y > 0.0f && box.size.z > 0.0f;
    // Stricter than the editor fields, which accept a size of zero. The area check also protects
    // the narrowing casts in Geometry, where 256 would wrap to 0.
    if (!(size.x > 0.0f && size.y > 0.0f) || !ValidArea(area) || !boxesValid) {
        Log::Error(who + "the ground and every obstacle need a positive size and an area of 0 to 15; "
                         "no navmesh");
        return false;
    }
    NavMeshBuildResult result = NavMeshBuilder::Build(Geometry(), buildSettings);
    if (!result.Ok()) {
        Log::Error(who + "navmesh build failed: " + result.error);
        return false;
    }
    // One open rectangle: every path is already straight, so the crowd need not straighten them.
    NavCrowdSettings settings = crowdSettings;
    // Set on a copy, overriding any value in crowdSettings without changing the surface's own
    // settings.
    settings.optimizePaths = !obstacles.empty();
    return Engine::Current().GetService<NavigationSystem>().Install(*this, std::move(result.navMesh),
                                                                    settings);
}

bool NavMeshSurface::isBuilt() const {
    const auto* system = Engine::Current().FindService<NavigationSystem>();
    // Turns false once the system holds a different surface, even if this one built successfully
    // before.
    return system && system->surface() == this;
}

} // namespace ostrel
