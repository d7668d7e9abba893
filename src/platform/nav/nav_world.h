// Internal to the nav folder: the Detour state of a surface, the mesh build, and the registry of
// enabled surfaces and agents that runs the navigation step. Game code includes nav_mesh.h only.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh.h"

namespace engine::nav_detail {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 is passed to Detour as float[3]");
inline const float* F(const Vector3& v) { return &v.x; }
inline float* F(Vector3& v) { return &v.x; }

struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

struct BuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.75f;
    float agentSlope = 45.0f;
};

// A built single-tile mesh with its query object and bounds.
struct BuiltMesh {
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    Vector3 boundsMin{0, 0, 0};
    Vector3 boundsMax{0, 0, 0};
};

// Builds a mesh from world-space triangles. Null with `error` set when nothing is walkable or the
// backend fails.
std::optional<BuiltMesh> BuildMesh(const std::vector<Vector3>& walkable, const std::vector<Vector3>& obstacles,
                                   const BuildSettings& settings, std::string& error);
// The mesh and its query around one tile's data as dtCreateNavMeshData makes it (dtAlloc'd; the mesh
// owns it from here, and frees it on failure). Null with `error` set when Detour refuses it.
std::optional<BuiltMesh> MeshFromTileData(unsigned char* data, int size, std::string& error);

// 64-bit FNV-1a over `size` bytes, continuing from `hash`.
inline uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}
inline constexpr uint64_t kFnvBasis = 14695981039346656037ull;

// Baked meshes on disk, one file per geometry hash (nav_cache.cpp). Loading looks in the folder the
// build bakes the shipped scenes into, then in "navmesh" under the data folder; a fresh bake is
// stored in the latter. A file that does not parse or belongs to other geometry is logged (naming
// `owner`) and ignored.
std::optional<BuiltMesh> LoadBakedMesh(uint64_t geometryHash, const std::string& owner);
void StoreBakedMesh(uint64_t geometryHash, const BuiltMesh& mesh);

struct SurfaceState {
    BuiltMesh built;
    std::unique_ptr<Crowd> crowd;
    int crowdCapacity = 0;
    uint32_t generation = 1;  // bumped whenever the crowd is replaced: agent indices go stale
    bool needsBuild = true;   // no build since the surface was created
    // Built from the scene's colliders: rebuilt when they change (checked when any collider is
    // enabled, disabled or destroyed, by the hash of the geometry they give).
    bool watchesColliders = false;
    uint32_t collidersVersion = 0;
    uint64_t geometryHash = 0;
    dtQueryFilter filter;

    bool HasMesh() const { return built.mesh != nullptr; }
};

// A point on a surface's mesh.
struct MeshPoint {
    NavMeshSurface* surface = nullptr;
    dtPolyRef ref = 0;
    Vector3 position{0, 0, 0};
    float distance = 0;
};

// Nearest point of one surface's mesh within a box of half extents around `point`.
std::optional<MeshPoint> NearestOnSurface(NavMeshSurface* surface, SurfaceState& state, const Vector3& point,
                                          const Vector3& halfExtents);
// Half extents that reach every point of the surface's mesh from `point`.
Vector3 WholeMeshExtents(const SurfaceState& state, const Vector3& point);
// Half extents within which an agent of this size counts as standing on a mesh.
inline Vector3 PlacementExtents(float radius, float height) { return {2 * radius, height, 2 * radius}; }

class NavWorld {
public:
    static NavWorld& Get();

    void Add(NavMeshSurface* surface);
    void Remove(NavMeshSurface* surface);
    void Add(NavMeshAgent* agent);
    void Remove(NavMeshAgent* agent);

    // Nearest point of any enabled surface (built on demand) within the half extents; ties go to the
    // surface enabled first.
    std::optional<MeshPoint> Nearest(const Vector3& point, const Vector3& halfExtents);

    // Bumped when a surface is built, enabled or disabled: unplaced agents try again.
    uint32_t buildStamp() const { return buildStamp_; }
    void BumpBuildStamp() { ++buildStamp_; }
    size_t agentCount() const { return agents_.size(); }

    void Step(float dt);

private:
    NavWorld();

    std::vector<Ref<NavMeshSurface>> surfaces_;
    std::vector<Ref<NavMeshAgent>> agents_;
    uint32_t buildStamp_ = 1;
};

// Crowd capacity that fits `agents` agents, in steps of doubling.
int CrowdCapacityFor(size_t agents);

}  // namespace engine::nav_detail
