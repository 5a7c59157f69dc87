#include "platform/navigation/NavMesh.h"

#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

namespace ostrel {

namespace {

dtQueryFilter AreaFilter(std::uint32_t areaMask) {
    // Each polygon's flags hold the bit of its area, so an area mask is an include-flags filter.
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & NavMesh::ALL_AREAS));
    filter.setExcludeFlags(0);
    return filter;
}

// Points that Detour itself puts on a polygon edge (a snapped agent) may stray from it by rounding.
constexpr float ON_MESH_TOLERANCE = 0.01f;

} // namespace

void NavMesh::DetourDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::DetourDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMesh::~NavMesh() = default;

std::optional<NavHit> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance,
                                              std::uint32_t areaMask) const {
    if (!(maxDistance >= 0.0f) || (areaMask & ALL_AREAS) == 0) return std::nullopt;
    const dtQueryFilter filter = AreaFilter(areaMask);
    const float halfExtents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    glm::vec3 nearest{0.0f};
    if (dtStatusFailed(_query->findNearestPoly(&point.x, halfExtents, &filter, &ref, &nearest.x)) || !ref)
        return std::nullopt;
    // The search box reaches further than the sphere in its corners.
    const float distance = glm::distance(point, nearest);
    if (distance > maxDistance) return std::nullopt;
    unsigned char area = 0;
    _mesh->getPolyArea(ref, &area);
    return NavHit{nearest, distance, area > 0 ? area - 1 : 0};
}

bool NavMesh::IsOnMesh(const glm::vec3& point, std::uint32_t areaMask) const {
    if ((areaMask & ALL_AREAS) == 0) return false;
    const dtQueryFilter filter = AreaFilter(areaMask);
    const float climb = _settings.agentMaxClimb;
    const float halfExtents[3] = {ON_MESH_TOLERANCE, climb, ON_MESH_TOLERANCE};
    dtPolyRef ref = 0;
    glm::vec3 nearest{0.0f};
    if (dtStatusFailed(_query->findNearestPoly(&point.x, halfExtents, &filter, &ref, &nearest.x)) || !ref)
        return false;
    const float dx = nearest.x - point.x, dz = nearest.z - point.z;
    return dx * dx + dz * dz <= ON_MESH_TOLERANCE * ON_MESH_TOLERANCE &&
           std::fabs(nearest.y - point.y) <= climb;
}

} // namespace ostrel
