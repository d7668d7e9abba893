// Triangles to a single-tile Detour mesh through the Recast pipeline: rasterise, filter, erode by the
// agent radius, partition into regions, trace contours, and build polygons with height detail.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_world.h"

namespace engine::nav_detail {
namespace {

constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxVertsPerPoly = 6;
// Largest grid side in cells; bigger floors get coarser cells instead of huge buffers.
constexpr int kMaxGridCells = 2048;
constexpr int kQueryNodes = 2048;

class Context final : public rcContext {
public:
    Context() : rcContext(true) {}
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) lastError = msg;
    }
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Floor triangles are walkable when their slope is within the limit, whichever way they wind.
std::vector<unsigned char> FloorAreas(const std::vector<Vector3>& tris, float slopeDegrees) {
    const float minUp = std::cos(std::clamp(slopeDegrees, 0.0f, 90.0f) * Math::Deg2Rad);
    std::vector<unsigned char> areas(tris.size() / 3, RC_NULL_AREA);
    for (size_t t = 0; t < areas.size(); ++t) {
        const Vector3& a = tris[3 * t];
        Vector3 n = glm::cross(tris[3 * t + 1] - a, tris[3 * t + 2] - a);
        float len = glm::length(n);
        if (len > 1e-12f && std::abs(n.y) / len >= minUp - 1e-6f) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

rcConfig MakeConfig(const BuildSettings& s, const Vector3& bmin, const Vector3& bmax) {
    rcConfig cfg{};
    const float radius = std::max(s.agentRadius, 0.05f);
    const float side = std::max(bmax.x - bmin.x, bmax.z - bmin.z);
    // Cells half the agent radius wide: the radius erodes in whole cells, and the grid is small
    // enough that the bake's per-cell passes stay cheap. Heights, the detail mesh's sampling and the
    // smallest islands kept are measured in a finer unit, a third of the radius (a span's top lies
    // within half of it above the floor).
    const float fine = std::max(radius / 3.0f, side / kMaxGridCells);
    cfg.cs = std::max(radius / 2.0f, side / kMaxGridCells);
    cfg.ch = fine * 0.5f;
    const float fineCellsPerCell = (fine * fine) / (cfg.cs * cfg.cs);
    cfg.walkableSlopeAngle = std::clamp(s.agentSlope, 0.0f, 90.0f);
    cfg.walkableHeight = std::max(3, int(std::ceil(std::max(s.agentHeight, 0.01f) / cfg.ch)));
    cfg.walkableClimb = std::max(0, int(std::floor(std::max(s.agentClimb, 0.0f) / cfg.ch)));
    cfg.walkableRadius = int(std::ceil(radius / cfg.cs));
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = int(std::lround(8 * 8 * fineCellsPerCell));
    cfg.mergeRegionArea = int(std::lround(20 * 20 * fineCellsPerCell));
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = fine * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, F(bmin));
    rcVcopy(cfg.bmax, F(bmax));
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// The heightfield: floor first, obstacles after, so an obstacle span merged with the floor under it
// keeps its own (unwalkable) area at its top while a floor laid on top of an obstacle stays walkable.
// Low spans are stepped onto only on the floor (kerbs, stairs): an obstacle lower than the climb is
// still walked round, so obstacles never take the floor's area from a span with a lower top, and
// come in after the step filter. Drops need no ledge filter: erosion takes a cell with no connected
// neighbour on one side as an edge, so the floor ends the agent radius before a drop as before a wall.
bool Rasterize(Context& ctx, const rcConfig& cfg, const std::vector<Vector3>& walkable,
               const std::vector<Vector3>& obstacles, const BuildSettings& s, rcHeightfield& hf) {
    if (!rcCreateHeightfield(&ctx, hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
    std::vector<unsigned char> floorAreas = FloorAreas(walkable, s.agentSlope);
    if (!rcRasterizeTriangles(&ctx, F(walkable[0]), floorAreas.data(), int(floorAreas.size()), hf, cfg.walkableClimb))
        return false;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, hf);
    if (obstacles.size() >= 3) {
        std::vector<unsigned char> none(obstacles.size() / 3, RC_NULL_AREA);
        if (!rcRasterizeTriangles(&ctx, F(obstacles[0]), none.data(), int(none.size()), hf, 0)) return false;
    }
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, hf);
    return true;
}

bool Partition(Context& ctx, const rcConfig& cfg, rcHeightfield& hf, rcCompactHeightfield& chf) {
    return rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, hf, chf) &&
           rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf) && rcBuildDistanceField(&ctx, chf) &&
           rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
}

std::optional<BuiltMesh> ToDetour(const rcConfig& cfg, rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
                                  const BuildSettings& s, std::string& error) {
    for (int i = 0; i < pmesh.npolys; ++i) pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the mesh is too large for one tile";
        return std::nullopt;
    }
    return MeshFromTileData(data, size, error);
}

}  // namespace

std::optional<BuiltMesh> MeshFromTileData(unsigned char* data, int size, std::string& error) {
    BuiltMesh out;
    out.mesh.reset(dtAllocNavMesh());
    if (!out.mesh || dtStatusFailed(out.mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "the mesh data was refused";
        return std::nullopt;
    }
    out.query.reset(dtAllocNavMeshQuery());
    if (!out.query || dtStatusFailed(out.query->init(out.mesh.get(), kQueryNodes))) {
        error = "the mesh query could not be created";
        return std::nullopt;
    }
    // The tile's bounds are the polygon mesh's.
    const dtMeshHeader& header = *static_cast<const dtNavMesh&>(*out.mesh).getTile(0)->header;
    out.boundsMin = Vector3(header.bmin[0], header.bmin[1], header.bmin[2]);
    out.boundsMax = Vector3(header.bmax[0], header.bmax[1], header.bmax[2]);
    return out;
}

std::optional<BuiltMesh> BuildMesh(const std::vector<Vector3>& walkable, const std::vector<Vector3>& obstacles,
                                   const BuildSettings& s, std::string& error) {
    if (walkable.size() < 3) {
        error = "nothing to walk on";
        return std::nullopt;
    }
    // Bounds: the floor sideways; room above it for the agent so obstacles over the floor are seen.
    Vector3 bmin = walkable[0], bmax = walkable[0];
    for (const Vector3& v : walkable) {
        bmin = glm::min(bmin, v);
        bmax = glm::max(bmax, v);
    }
    // A margin sideways keeps the grid at least a cell wide (a vertical wall has no depth).
    const float margin = std::max(s.agentRadius, 0.1f);
    bmin -= Vector3(margin, std::max(s.agentClimb, 0.1f), margin);
    bmax += Vector3(margin, std::max(s.agentHeight, 0.1f) + std::max(s.agentClimb, 0.1f), margin);

    const rcConfig cfg = MakeConfig(s, bmin, bmax);

    Context ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    const bool ok = hf && chf && cset && pmesh && dmesh && Rasterize(ctx, cfg, walkable, obstacles, s, *hf) &&
                    Partition(ctx, cfg, *hf, *chf) &&
                    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
                    rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
                    rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    if (!ok) {
        error = ctx.lastError.empty() ? "the mesh build failed" : ctx.lastError;
        return std::nullopt;
    }
    if (pmesh->npolys == 0) {
        error = "nothing is walkable for the agent size";
        return std::nullopt;
    }
    return ToDetour(cfg, *pmesh, *dmesh, s, error);
}

}  // namespace engine::nav_detail
