/*
 * Turns triangles and settings into a ready NavMesh or an error text. Build checks the input and
 * looks its exact bytes up among the tiles already built; on a miss it runs Recast's steps from
 * voxels through regions and contours to polygons, then packs them into a Detour tile. Hit and
 * miss both end in FromTile, which makes an independent mesh from a tile's bytes. The kept tiles
 * are the only state shared between calls, and a mutex guards them.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace ostrel {

// A built tile, kept for the rest of the process: a ground that does not change between loads of a
// scene is voxelised once, and every later load gets a mesh of the same bytes.
struct NavMeshBuilder::KeptTile {
    // The packed tile. The count and bounds sit beside it because the Recast mesh they come from
    // is gone by the time a later build finds this entry.
    std::vector<unsigned char> data;
    int polygonCount = 0;
    glm::vec3 boundsMin{0}, boundsMax{0};
};

namespace {

// Keeps Recast's first error line, so a failed step can say why.
class BuildContext : public rcContext {
public:
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // Later errors are ignored, since the first lies closest to the cause. The given length is
        // used, so the text need not end in a null.
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(message, length);
    }
};

// Recast objects must go back through their own free functions. One overload for each type lets a
// single deleter serve them all, and every early return in Build then releases what was allocated
// so far.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Must be held for every use of Kept(), including the time a found entry is being read.
std::mutex keptMutex;
std::map<std::string, NavMeshBuilder::KeptTile>& Kept() {
    static std::map<std::string, NavMeshBuilder::KeptTile> kept;
    return kept;
}

// Everything a build reads, as bytes: the same key gives the same tile.
std::string KeyOf(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    std::string key;
    auto add = [&](const void* p, size_t n) { key.append(static_cast<const char*>(p), n); };
    // The counts mark where one array ends and the next begins. Without them 4 vertices with 3
    // indices and 3 vertices with 6 indices would both fill 60 bytes, and could give the same key
    // for different grounds.
    const size_t counts[] = {geometry.vertices.size(), geometry.indices.size(), geometry.areas.size()};
    add(counts, sizeof counts);
    add(geometry.vertices.data(), geometry.vertices.size() * sizeof(glm::vec3));
    add(geometry.indices.data(), geometry.indices.size() * sizeof(int));
    add(geometry.areas.data(), geometry.areas.size());
    // Every setting that shapes the tile has to appear in these two arrays: one left out would let
    // a build with a changed value return the old tile. Plain arrays also keep struct padding,
    // whose bytes are unspecified, out of the key.
    const float lengths[] = {s.cellSize,      s.cellHeight,           s.agentHeight,
                             s.agentRadius,   s.agentMaxClimb,        s.agentMaxSlope,
                             s.regionMinSize, s.regionMergeSize,      s.edgeMaxLength,
                             s.edgeMaxError,  s.detailSampleDistance, s.detailSampleMaxError};
    add(lengths, sizeof lengths);
    // The node count does not alter the tile's bytes; FromTile reads it from the settings of each
    // call.
    const int numbers[] = {s.vertsPerPoly, s.maxQueryNodes};
    add(numbers, sizeof numbers);
    return key;
}

NavMeshBuildResult Failure(std::string error) {
    return NavMeshBuildResult{nullptr, "navmesh: " + error};
}

// Gives texts such as "navmesh: building regions failed", followed by Recast's own first error
// when it logged one.
NavMeshBuildResult StepFailure(const BuildContext& context, const char* step) {
    std::string error = std::string(step) + " failed";
    if (!context.firstError.empty()) error += ": " + context.firstError;
    return Failure(error);
}

// Empty when the input can be built, else what is wrong with it.
std::string CheckInput(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    const int triangles = geometry.TriangleCount();
    const int vertices = static_cast<int>(geometry.vertices.size());
    if (geometry.indices.size() % 3 != 0)
        return std::to_string(geometry.indices.size()) + " indices do not make whole triangles";
    if (triangles == 0) return "the geometry has no triangles";
    // Recast uses the indices as they come, so a bad one has to be caught here. With 4 vertices, a
    // 4 at position 7 reports "triangle 2 refers to vertex 4 of 4"; triangles count from 0.
    for (size_t i = 0; i < geometry.indices.size(); ++i)
        if (geometry.indices[i] < 0 || geometry.indices[i] >= vertices)
            return "triangle " + std::to_string(i / 3) + " refers to vertex " +
                   std::to_string(geometry.indices[i]) + " of " + std::to_string(vertices);
    // An empty list is allowed and puts every triangle in area 0; otherwise there must be exactly
    // one area per triangle.
    if (!geometry.areas.empty() && geometry.areas.size() != static_cast<size_t>(triangles))
        return std::to_string(geometry.areas.size()) + " areas for " + std::to_string(triangles) +
               " triangles";
    for (size_t i = 0; i < geometry.areas.size(); ++i)
        if (geometry.areas[i] >= NavMeshGeometry::AREA_COUNT)
            return "triangle " + std::to_string(i) + " has area " + std::to_string(geometry.areas[i]) +
                   ", the largest is " + std::to_string(NavMeshGeometry::AREA_COUNT - 1);
    // Here too the negated comparisons turn NaN away, before it can reach the divisions in
    // MakeConfig.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "cell size and height must be positive";
    if (!(s.agentHeight > 0.0f) || !(s.agentRadius >= 0.0f) || !(s.agentMaxClimb >= 0.0f))
        return "agent height must be positive, radius and climb not negative";
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) return "the slope must be in [0, 90) degrees";
    // A Detour polygon has a fixed number of vertex slots, which sets the upper limit.
    if (s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON)
        return "vertices per polygon must be in [3, " + std::to_string(DT_VERTS_PER_POLYGON) + "]";
    if (s.maxQueryNodes < 1 || s.maxQueryNodes > 65535) return "query nodes must be in [1, 65535]";
    return {};
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const std::vector<float>& vertices) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Lengths become whole voxels, rounded towards the stricter side: height and radius up, climb
    // down. A radius of 0.35 m in 0.1 m cells becomes 4 cells, and a climb of 0.42 m in 0.05 m
    // cells becomes 8.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    // Stays fractional, since the default of 0.05 m in 0.1 m cells is half a cell and would vanish
    // in an integer.
    cfg.maxSimplificationError = s.edgeMaxError / s.cellSize;
    // Side lengths become areas in cells: 0.8 m in 0.1 m cells is 8 cells a side, so 64 cells.
    cfg.minRegionArea = static_cast<int>(rcSqr(s.regionMinSize / s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(rcSqr(s.regionMergeSize / s.cellSize));
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    // Recast treats a sample distance under one cell as "no samples".
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f * s.cellSize ? 0.0f : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    // The grid size depends only on the x and z extents, so lowering the bottom afterwards leaves
    // width and height valid.
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // A voxel's top lies up to one cell above the surface it holds, and exactly one above a surface on a
    // cell boundary. Starting the grid almost a cell lower puts the lowest surface (the ground, usually)
    // on a cell top, so agents stand on it rather than a few centimetres above it.
    cfg.bmin[1] -= cfg.ch * 0.99f;
    return cfg;
}

// Our area n is Recast area n + 1 (Recast's 0 means "not walkable") and polygon flag bit n.
std::vector<unsigned char> TriangleAreas(BuildContext& context, const NavMeshGeometry& geometry,
                                         const std::vector<float>& vertices, float slope) {
    const int triangles = geometry.TriangleCount();
    std::vector<unsigned char> areas(triangles, RC_NULL_AREA);
    // Marks the triangles whose upward normal is within the slope limit. Steep ones, and those
    // wound to face down, keep the null area and are skipped by the loop that follows, whatever
    // area the geometry gives them.
    rcMarkWalkableTriangles(&context, slope, vertices.data(), static_cast<int>(vertices.size() / 3),
                            geometry.indices.data(), triangles, areas.data());
    for (int i = 0; i < triangles; ++i)
        if (areas[i] != RC_NULL_AREA) areas[i] = (geometry.areas.empty() ? 0 : geometry.areas[i]) + 1;
    return areas;
}

} // namespace

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    if (std::string problem = CheckInput(geometry, s); !problem.empty()) return Failure(problem);
    const std::string key = KeyOf(geometry, s);
    {
        // Held until FromTile has copied the entry, but released before the slow Recast work, so
        // builds of different grounds do not wait for each other.
        std::lock_guard<std::mutex> lock(keptMutex);
        auto it = Kept().find(key);
        if (it != Kept().end()) return FromTile(it->second, s);
    }

    std::vector<float> vertices;
    vertices.reserve(geometry.vertices.size() * 3);
    for (const glm::vec3& v : geometry.vertices)
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
    const rcConfig cfg = MakeConfig(s, vertices);
    // Recast's polygon mesh stores grid coordinates in 16 bits. The limit of 32767 cells is
    // checked before the heightfield is allocated; at 0.1 m cells it allows about 3.2 km a side.
    if (cfg.width > 0xFFFF / 2 || cfg.height > 0xFFFF / 2)
        return Failure("the geometry spans " + std::to_string(cfg.width) + " × " +
                       std::to_string(cfg.height) + " cells; raise the cell size");
    BuildContext context;

    // Voxelise the walkable triangles and drop what an agent cannot stand on.
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return StepFailure(context, "creating the heightfield");
    const std::vector<unsigned char> areas =
        TriangleAreas(context, geometry, vertices, cfg.walkableSlopeAngle);
    if (!rcRasterizeTriangles(&context, vertices.data(), static_cast<int>(geometry.vertices.size()),
                              geometry.indices.data(), areas.data(), geometry.TriangleCount(), *solid,
                              cfg.walkableClimb))
        return StepFailure(context, "rasterising the triangles");
    // The order matters: this filter can make a span walkable again when it lies within a climb
    // step of a walkable one below, so running it after the ledge filter could bring removed
    // ledges back.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    // Keep the agent radius off walls, then partition into regions (watershed: the cleanest polygons).
    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return StepFailure(context, "compacting the heightfield");
    // Later steps read only the compact form, so the voxels are freed early to lower the memory
    // peak.
    solid.reset();
    // Has to come before the distance field and the regions, which are computed from whatever area
    // is still walkable.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact))
        return StepFailure(context, "eroding by the agent radius");
    if (!rcBuildDistanceField(&context, *compact)) return StepFailure(context, "building the distance field");
    // The watershed reads the distance field just built. The border size is 0 because a single
    // tile has no neighbours to join.
    if (!rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return StepFailure(context, "building regions");

    // Outline the regions and turn them into convex polygons with height detail.
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return StepFailure(context, "tracing contours");
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys))
        return StepFailure(context, "building polygons");
    // Recast does not count an empty result as a failure, so it is caught here, where the likely
    // causes can still be named.
    if (polys->npolys == 0)
        return Failure("no walkable surface: check the winding (counter-clockwise from above), the slope, "
                       "and that the ground is wider than twice the agent radius");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return StepFailure(context, "building the detail mesh");
    // Queries match these flags against their area mask. Area 2 is stored as 3 and gets flag 1 <<
    // 2 = 4, which a mask with that bit finds; a polygon with no flag is never matched.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] =
            polys->areas[i] == RC_NULL_AREA ? 0 : static_cast<unsigned short>(1u << (polys->areas[i] - 1));

    // Pack into one Detour tile.
    dtNavMeshCreateParams params{};
    // Only pointers are handed over, so the polygon and detail meshes must live until the tile has
    // been packed.
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these in metres, hence the original settings and not the voxel counts in the
    // config.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    // Vertices are stored as cell offsets from this corner, so it must be the lowered one the grid
    // used; the geometry's own bounds would lift the mesh by almost a cell.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return Failure("packing the Detour tile failed (" + std::to_string(polys->nverts) + " vertices)");

    NavMeshBuilder::KeptTile tile;
    // Detour allocated the buffer, so it is copied and then returned through Detour's own free
    // function.
    tile.data.assign(data, data + dataSize);
    dtFree(data);
    tile.polygonCount = polys->npolys;
    tile.boundsMin = {polys->bmin[0], polys->bmin[1], polys->bmin[2]};
    tile.boundsMax = {polys->bmax[0], polys->bmax[1], polys->bmax[2]};
    // Comes before the tile is moved into the map, since it reads the tile. A tile that yields no
    // mesh is not kept.
    NavMeshBuildResult result = FromTile(tile, s);
    if (result.Ok()) {
        std::lock_guard<std::mutex> lock(keptMutex);
        // If another thread has stored the same key meanwhile, emplace leaves that entry in place;
        // this call's mesh has its own bytes and is unaffected.
        Kept().emplace(key, std::move(tile));
    }
    return result;
}

NavMeshBuildResult NavMeshBuilder::FromTile(const KeptTile& tile, const NavMeshBuildSettings& s) {
    // Detour owns (and frees) the bytes it is given, so each mesh gets its own copy.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
    if (!data) return Failure("out of memory for the Detour tile");
    std::memcpy(data, tile.data.data(), tile.data.size());
    // The constructor is private to NavMesh and its friend, so make_unique could not call it.
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->_mesh.reset(dtAllocNavMesh());
    if (!mesh->_mesh ||
        dtStatusFailed(mesh->_mesh->init(data, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA))) {
        // The flag hands the bytes to Detour only when init succeeds; until then they are still
        // ours to free.
        dtFree(data);
        return Failure("initialising the Detour mesh failed");
    }
    mesh->_query.reset(dtAllocNavMeshQuery());
    // From here on the mesh owns the bytes, so returning early frees them along with it. The query
    // keeps a pointer to the Detour mesh and, being declared after it in NavMesh, is destroyed
    // first.
    if (!mesh->_query || dtStatusFailed(mesh->_query->init(mesh->_mesh.get(), s.maxQueryNodes)))
        return Failure("initialising the mesh query failed");
    mesh->_settings = s;
    mesh->_polygonCount = tile.polygonCount;
    mesh->_boundsMin = tile.boundsMin;
    mesh->_boundsMax = tile.boundsMax;
    return NavMeshBuildResult{std::move(mesh), {}};
}

} // namespace ostrel
