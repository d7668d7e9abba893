/*
 * Turns collider triangles into a surface's mesh and keeps its crowd in step with that mesh. Scene
 * builds gather the geometry, hash it, and then take a stored mesh with that hash or bake one;
 * triangles given by a caller go straight to Bake. Both routes end in Adopt, which swaps the mesh,
 * replaces the crowd and bumps the build stamp so that unplaced agents try again. ResetCrowd
 * raises the generation each time, which is how agents learn that their index is stale.
 */
#include "platform/core/log.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/colliders_version.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"

namespace engine {

using nav_detail::Fnv;
using nav_detail::NavWorld;

NavMeshSurface::NavMeshSurface() : state_(std::make_unique<nav_detail::SurfaceState>()) {}

NavMeshSurface::~NavMeshSurface() = default;

bool NavMeshSurface::hasNavMesh() const { return state_->HasMesh(); }

void NavMeshSurface::OnEnable() {
    NavWorld& world = NavWorld::Get();
    world.Add(this);
    // A surface enabled again still has its mesh and needs only a crowd. One never built waits for
    // EnsureBuilt, when the other colliders of the frame exist.
    if (state_->HasMesh()) ResetCrowd(nav_detail::CrowdCapacityFor(world.agentCount()));
    world.BumpBuildStamp();
}

void NavMeshSurface::OnDisable() {
    NavWorld& world = NavWorld::Get();
    world.Remove(this);
    // Drops the crowd but keeps the mesh. The raised generation makes the agents on it count as
    // not placed.
    ResetCrowd(0);
    world.BumpBuildStamp();
}

void NavMeshSurface::EnsureBuilt() {
    // Adopt clears needsBuild even when a build fails, so a surface with nothing walkable is not
    // baked again on every query.
    if (state_->needsBuild) BuildNavMesh();
}

namespace {

// Solid geometry that stays where it is: part of the scene rather than instantiated in play, no
// trigger, no body or character controller moving it, and not part of an agent.
bool IsStaticSolid(const Collider& collider) {
    return collider.isActiveAndEnabled() && !collider.isTrigger && CountsForNavigation(collider) &&
           collider.kind() != Collider::Kind::Controller && !collider.attachedRigidbody() &&
           !collider.gameObject()->GetComponentInParent<NavMeshAgent>();
}

}  // namespace

void NavMeshSurface::CollectGeometry(std::vector<Vector3>& walkable, std::vector<Vector3>& obstacles) const {
    const int ground = Layers::NameToLayer("Ground");
    for (Collider* collider : FindObjectsOfType<Collider>()) {
        if (!IsStaticSolid(*collider)) continue;
        const NavMeshSurface* owner = collider->gameObject()->GetComponentInParent<NavMeshSurface>();
        // A collider under no surface is gathered by each surface, while one under another surface
        // is left to that one.
        if (owner && owner != this) continue;
        collider->CollectTriangles(collider->gameObject()->layer() == ground ? walkable : obstacles);
    }
}

uint64_t NavMeshSurface::GeometryHash(const std::vector<Vector3>& walkable,
                                      const std::vector<Vector3>& obstacles) const {
    // The settings are part of the key, so a mesh shaped for another agent size is not reused.
    // Changing them alone starts no rebuild, since the hash is only compared after the colliders
    // version has changed.
    const float settings[] = {agentRadius, agentHeight, agentClimb, agentSlope};
    uint64_t hash = Fnv(nav_detail::kFnvBasis, settings, sizeof settings);
    // Marks where the floor ends. Without it, 6 floor and 3 obstacle vertices would hash the same
    // as 3 and 6 with the same coordinates in sequence.
    const size_t split = walkable.size();
    hash = Fnv(hash, &split, sizeof split);
    hash = Fnv(hash, walkable.data(), walkable.size() * sizeof(Vector3));
    return Fnv(hash, obstacles.data(), obstacles.size() * sizeof(Vector3));
}

bool NavMeshSurface::BuildNavMesh() {
    std::vector<Vector3> walkable;
    std::vector<Vector3> obstacles;
    CollectGeometry(walkable, obstacles);
    const uint64_t hash = GeometryHash(walkable, obstacles);
    const bool built = BuildFromGeometry(walkable, obstacles, hash);
    // Set after the build, because BuildFromGeometry clears the flag. It is set after a failure
    // too, so a floor that appears later still gives the surface a mesh.
    state_->watchesColliders = true;
    state_->collidersVersion = CollidersVersion();
    state_->geometryHash = hash;
    return built;
}

void NavMeshSurface::RebuildIfGeometryChanged() {
    nav_detail::SurfaceState& s = *state_;
    // The version is a cheap test made every step; triangles are gathered and hashed only when it
    // differs.
    if (!s.watchesColliders || s.collidersVersion == CollidersVersion()) return;
    s.collidersVersion = CollidersVersion();
    std::vector<Vector3> walkable;
    std::vector<Vector3> obstacles;
    CollectGeometry(walkable, obstacles);
    const uint64_t hash = GeometryHash(walkable, obstacles);
    if (hash == s.geometryHash) return;
    // Stored whatever the build returns, so geometry that gave no mesh is not baked again until it
    // differs.
    s.geometryHash = hash;
    BuildFromGeometry(walkable, obstacles, hash);
    s.watchesColliders = true;
}

bool NavMeshSurface::BuildFromTriangles(const std::vector<Vector3>& walkableTriangles,
                                        const std::vector<Vector3>& obstacleTriangles) {
    // The caller's mesh must not be replaced when scene colliders change. Adopt clears needsBuild
    // as well, so the first use does not build over it either.
    state_->watchesColliders = false;
    return Bake(walkableTriangles, obstacleTriangles) != nullptr;
}

bool NavMeshSurface::BuildFromGeometry(const std::vector<Vector3>& walkable, const std::vector<Vector3>& obstacles,
                                       uint64_t hash) {
    state_->watchesColliders = false;
    if (std::optional<nav_detail::BuiltMesh> baked = nav_detail::LoadBakedMesh(hash, GetName())) {
        Adopt(std::move(baked), {});
        return true;
    }
    const nav_detail::BuiltMesh* built = Bake(walkable, obstacles);
    // Only a successful bake is kept; a failure leaves nothing to load next time.
    if (built) nav_detail::StoreBakedMesh(hash, *built);
    return built != nullptr;
}

const nav_detail::BuiltMesh* NavMeshSurface::Bake(const std::vector<Vector3>& walkable,
                                                  const std::vector<Vector3>& obstacles) {
    const nav_detail::BuildSettings settings{agentRadius, agentHeight, agentClimb, agentSlope};
    std::string error;
    std::optional<nav_detail::BuiltMesh> built = nav_detail::BuildMesh(walkable, obstacles, settings, error);
    Adopt(std::move(built), error);
    // The pointer leads into state_, so it describes this mesh only until the next Adopt.
    return state_->HasMesh() ? &state_->built : nullptr;
}

void NavMeshSurface::Adopt(std::optional<nav_detail::BuiltMesh> built, const std::string& error) {
    state_->needsBuild = false;
    // The crowd points at the old mesh: drop it first.
    ResetCrowd(0);
    const bool ok = built.has_value();
    state_->built = ok ? std::move(*built) : nav_detail::BuiltMesh{};
    NavWorld& world = NavWorld::Get();
    if (!ok) Log::Error("NavMeshSurface '" + GetName() + "': " + error);
    else ResetCrowd(nav_detail::CrowdCapacityFor(world.agentCount()));
    // Comes last, when mesh and crowd are both in place or both gone.
    world.BumpBuildStamp();
}

void NavMeshSurface::ResetCrowd(int capacity) {
    nav_detail::SurfaceState& s = *state_;
    s.crowd.reset();
    s.crowdCapacity = 0;
    // Raised even when no new crowd follows, since the old indices are void either way. The mesh
    // is untouched, so polygon references found before the call stay valid.
    ++s.generation;
    if (capacity <= 0 || !s.HasMesh() || !isActiveAndEnabled()) return;
    s.crowd = std::make_unique<nav_detail::Crowd>(capacity, std::max(agentRadius, 0.1f), *s.built.query, s.filter,
                                                  s.built.boundsMin, s.built.boundsMax);
    s.crowdCapacity = capacity;
}

void RegisterNavComponents() {
    ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface");
    ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace engine
