#pragma once
#include <memory>
#include <string>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace ostrel {

/// Outcome of a navmesh build: a mesh, or the reason there is none.
struct NavMeshBuildResult {
    /// The built mesh; null when the build failed.
    std::unique_ptr<NavMesh> navMesh;
    /// What went wrong, one line; empty on success.
    std::string error;

    /// True when a mesh was built.
    bool Ok() const { return navMesh != nullptr; }
};

/// Builds a single-tile Detour navmesh from triangle soup with Recast (voxelise, erode by the agent radius,
/// watershed regions, polygons with height detail). Never throws; every failure comes back as text.
/// A tile once built is kept for the rest of the process, so building the same geometry with the same
/// settings again (the unchanged ground of a scene loaded again) copies it instead of voxelising.
class NavMeshBuilder {
public:
    /// Builds the walkable surface of `geometry`; a build that yields no walkable polygon fails.
    static NavMeshBuildResult Build(const NavMeshGeometry& geometry,
                                    const NavMeshBuildSettings& settings = {});

    /// A built tile's bytes, polygon count and bounds, as kept between builds.
    struct KeptTile;

private:
    static NavMeshBuildResult FromTile(const KeptTile& tile, const NavMeshBuildSettings& settings);
};

} // namespace ostrel
