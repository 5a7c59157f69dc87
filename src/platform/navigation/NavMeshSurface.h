#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/navigation/NavCrowdSettings.h"
#include "platform/navigation/NavMeshBox.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace ostrel {

/// The walkable ground of a scene: a flat rectangle plus boxes on it, all placed relative to this
/// object's world position (its rotation and scale are ignored: Recast works on axis-aligned ground).
/// It builds its navmesh in Awake and hands it, with a fresh crowd, to the NavigationSystem; the mesh
/// goes when the surface is destroyed. One surface per scene: a second one while the first stands is
/// refused with one error line.
class NavMeshSurface : public Component {
public:
    /// Middle of the ground rectangle's top ("center").
    glm::vec3 center{0.0f};
    /// Extent of the ground rectangle along x and z ("size"); both must be positive.
    glm::vec2 size{10.0f, 10.0f};
    /// Navigation area (0..15) of the ground rectangle ("area").
    int32_t area = 0;
    /// Rocks, walls and platforms on the ground ("obstacles").
    std::vector<NavMeshBox> obstacles;
    /// Voxel and agent settings of the build ("cellSize", "cellHeight", "agentRadius", "agentHeight",
    /// "agentMaxClimb", "agentMaxSlope").
    NavMeshBuildSettings buildSettings;
    /// Capacity and avoidance of the crowd made with the mesh ("maxAgents", "avoidance").
    NavCrowdSettings crowdSettings;

    /// The editor fields listed on each member above.
    void Fields(FieldVisitor& v) override;
    /// Builds the navmesh (see Build).
    void Awake() override;
    /// Drops this surface's mesh and crowd; the agents standing on them wait for the next mesh.
    void OnDestroy() override;

    /// Builds the navmesh from the current fields and makes it the scene's, replacing this surface's
    /// previous mesh (enabled agents are placed again where they stand). False, after one error line,
    /// when the ground is invalid, the build fails, or another surface owns the scene's mesh.
    bool Build();
    /// True while the scene's current navmesh is this surface's.
    bool isBuilt() const;
    /// The triangles the navmesh is built from, in world space.
    NavMeshGeometry Geometry() const;
};

} // namespace ostrel
