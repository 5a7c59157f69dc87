#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/navigation/NavMeshBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace ostrel {

/// Where a navmesh query landed.
struct NavHit {
    /// The navigable point found.
    glm::vec3 position{0.0f};
    /// Straight-line distance from the queried point to `position`.
    float distance = 0.0f;
    /// Navigation area (0..15) of the polygon under `position`.
    int area = 0;
};

/// A built navigation mesh (one Detour tile) with its own point queries. Made by `NavMeshBuilder`;
/// it must outlive every `NavCrowd` walking on it.
class NavMesh {
public:
    /// Area mask that selects every navigation area.
    static constexpr std::uint32_t ALL_AREAS = 0xFFFF;

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Nearest navigable point within `maxDistance` of `point` on a polygon whose area bit is in
    /// `areaMask`; empty when there is none.
    std::optional<NavHit> SamplePosition(const glm::vec3& point, float maxDistance,
                                         std::uint32_t areaMask = ALL_AREAS) const;
    /// True when `point` lies over or under a polygon of `areaMask` (to 1 cm), at most one climb step from
    /// it.
    bool IsOnMesh(const glm::vec3& point, std::uint32_t areaMask = ALL_AREAS) const;

    /// Number of walkable polygons.
    int PolygonCount() const { return _polygonCount; }
    /// Lower corner of the mesh's bounding box.
    const glm::vec3& BoundsMin() const { return _boundsMin; }
    /// Upper corner of the mesh's bounding box.
    const glm::vec3& BoundsMax() const { return _boundsMax; }
    /// The settings the mesh was built with.
    const NavMeshBuildSettings& Settings() const { return _settings; }
    /// The Detour mesh, for the crowd that walks on it.
    dtNavMesh* Detour() const { return _mesh.get(); }

private:
    friend class NavMeshBuilder;
    struct DetourDeleter {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };

    NavMesh() = default;

    std::unique_ptr<dtNavMesh, DetourDeleter> _mesh;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> _query;
    NavMeshBuildSettings _settings;
    int _polygonCount = 0;
    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
};

} // namespace ostrel
