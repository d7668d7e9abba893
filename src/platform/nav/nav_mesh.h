// Navigation: walkable surfaces built at run time and agents that walk on them.
//
// NavMeshSurface builds a navigation mesh from the static solid colliders of the scene that are
// under it or under no other surface: enabled, not triggers, not moved by a Rigidbody or a character
// controller, not part of an agent, and not instantiated in play (boxes, money, customers). Those on layer "Ground" are
// the floor; the rest are obstacles and carve their footprint, widened by the agent radius, out of it. The first build
// happens when the surface is first needed after it is enabled (an agent placement, a query, or the first navigation
// step), so colliders created with it in the same frame are included; BuildNavMesh() rebuilds at
// once. Afterwards a navigation step after such a collider was enabled, disabled or destroyed rebuilds
// the mesh when the geometry it is built from differs (a zone opening, a door); moving a static
// collider alone does not. The mesh is in world space: moving the surface's object does not move it.
// A build from the colliders takes the mesh baked before from the same geometry when one is kept:
// the build bakes the shipped scenes' surfaces, and the data folder keeps the last bakes made in play.
//
// NavMeshAgent walks on the surface nearest to where it stands. An agent that is not close enough
// to any surface (within twice its radius sideways and its height up or down) is not placed: it
// reports no path, SetDestination and Warp return false, and it stays where it is. Surfaces are not
// linked: a destination is always taken to the nearest point of the agent's own surface. Agents
// avoid each other on the way and walk the last stretch (stoppingDistance plus twice their radius)
// straight; with no stopping distance they arrive within 5 cm.
//
// Timing: agents move once per frame in the AfterUpdate stage ("navigation"), after every Update and
// before LateUpdate, by the scaled frame step. A destination set during a frame is planned at the
// next navigation step (pathPending until then). The agent writes its position (and, with
// updateRotation, its rotation) to its Transform; a position written to the Transform by other code
// places the agent there at the next step, keeping its destination.
//
// Ownership: each surface owns its mesh, its queries and one crowd for the agents on it; they die with
// the component. Agents refer to their surface by Ref; a rebuilt, disabled or destroyed surface makes
// its agents find their place again (keeping their destinations). Backend types stay inside this
// folder (nav_world.h and the .cpp files).
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/json/enum_traits.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"

namespace engine {

namespace nav_detail {
struct BuiltMesh;
class Crowd;
struct CrowdAgentParams;
struct MeshPoint;
struct SurfaceState;
class NavWorld;
}  // namespace nav_detail

class NavMeshSurface final : public Component {
public:
    // The agent the walkable area is shaped for: the floor keeps agentRadius away from walls and
    // obstacles, needs agentHeight of clearance, steps of up to agentClimb are walkable, and slopes
    // of up to agentSlope degrees.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.75f;
    float agentSlope = 45.0f;

    NavMeshSurface();
    ~NavMeshSurface() override;

    // Rebuilds from the static colliders of the scene (see the top of this file). False (logged,
    // naming the object) when nothing is walkable; the surface is then empty.
    bool BuildNavMesh();
    // Builds from world-space triangles, 3 vertices each: the floor and the obstacles that carve it.
    // Winding does not matter. False (logged) when nothing is walkable; the surface is then empty.
    bool BuildFromTriangles(const std::vector<Vector3>& walkableTriangles,
                            const std::vector<Vector3>& obstacleTriangles = {});
    // True once a build produced a walkable mesh.
    bool hasNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<NavMeshSurface>& f) {
        f("agentRadius", &NavMeshSurface::agentRadius)("agentHeight", &NavMeshSurface::agentHeight)(
            "agentClimb", &NavMeshSurface::agentClimb)("agentSlope", &NavMeshSurface::agentSlope);
    }

private:
    friend class nav_detail::NavWorld;
    friend class NavMeshAgent;
    friend class NavMesh;

    // Builds on first use after enabling.
    void EnsureBuilt();
    // The static solid colliders of the scene under this surface or under no other: "Ground" ones
    // are the floor, the rest obstacles.
    void CollectGeometry(std::vector<Vector3>& walkable, std::vector<Vector3>& obstacles) const;
    uint64_t GeometryHash(const std::vector<Vector3>& walkable, const std::vector<Vector3>& obstacles) const;
    void RebuildIfGeometryChanged();
    // The scene's geometry with its hash: a mesh baked from the same geometry before when one is
    // kept, else a fresh bake (kept for next time).
    bool BuildFromGeometry(const std::vector<Vector3>& walkable, const std::vector<Vector3>& obstacles, uint64_t hash);
    // Bakes and takes the result; the new mesh, or null (logged) when nothing is walkable.
    const nav_detail::BuiltMesh* Bake(const std::vector<Vector3>& walkable, const std::vector<Vector3>& obstacles);
    // Takes a built mesh (or none, logging `error`) and gives the agents a fresh crowd on it.
    void Adopt(std::optional<nav_detail::BuiltMesh> built, const std::string& error);
    // A fresh crowd of at least `capacity` agents; agents on the old one find their place again.
    void ResetCrowd(int capacity);

    std::unique_ptr<nav_detail::SurfaceState> state_;
};

class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;           // top speed, metres per second
    float angularSpeed = 120.0f;  // turn rate toward the walking direction, degrees per second
    float acceleration = 8.0f;    // metres per second squared
    float stoppingDistance = 0;   // stops when the path's remaining length is within this
    float radius = 0.5f;
    float height = 2.0f;
    bool updateRotation = true;  // turn the Transform toward the velocity

    ~NavMeshAgent() override;

    // Walks to `target`, or to the nearest point of the agent's surface when it is off the mesh. False
    // when the agent is disabled or not placed on a surface.
    bool SetDestination(const Vector3& target);
    // Moves the agent at once to the nearest point of a surface near `position` and clears its path.
    // False (the agent left where it was) when no surface is close enough.
    bool Warp(const Vector3& position);
    // Drops the path; the agent stops where it is.
    void ResetPath();

    // A stopped agent holds its place and keeps its path; clearing the flag walks on.
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);

    // Length of the path still to walk; infinity while there is no path or it is being planned.
    // After arrival the agent keeps its path (hasPath) with a remaining distance within
    // stoppingDistance until ResetPath or a new destination.
    float remainingDistance() const;
    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    Vector3 velocity() const { return velocity_; }
    // The point being walked to: the requested destination moved onto the mesh.
    Vector3 destination() const { return destination_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<NavMeshAgent>& f) {
        f("speed", &NavMeshAgent::speed)("angularSpeed", &NavMeshAgent::angularSpeed)(
            "acceleration", &NavMeshAgent::acceleration)("stoppingDistance", &NavMeshAgent::stoppingDistance)(
            "radius", &NavMeshAgent::radius)("height", &NavMeshAgent::height)("updateRotation",
                                                                              &NavMeshAgent::updateRotation);
    }

private:
    friend class nav_detail::NavWorld;

    bool IsPlaced() const;
    // The crowd the agent is on, or null when it is not placed.
    nav_detail::Crowd* PlacedCrowd() const;
    // Places the agent at the nearest surface point near `position`, keeping its destination.
    bool Place(const Vector3& position);
    bool PlaceAt(const nav_detail::MeshPoint& point);
    nav_detail::CrowdAgentParams CrowdParams() const;
    void Detach();
    void ClearPath();
    // Plans the way to the requested destination on the agent's surface.
    bool RequestMove();
    void Halt();
    // Navigation step, before and after the crowds move.
    void PrepareStep();
    void FinishStep(float dt);
    void UpdatePathState(nav_detail::Crowd& crowd);
    void SetRemaining(float distance);
    void WriteTransform(const Vector3& position);
    void Turn(float dt);

    Ref<NavMeshSurface> surface_;
    int crowdIndex_ = -1;
    uint32_t generation_ = 0;  // the surface's crowd generation the index belongs to
    uint32_t placeStamp_ = 0;  // navigation build stamp of the last failed placement
    bool placeFailed_ = false;
    Vector3 written_{0, 0, 0};   // position last written to the Transform
    uint32_t writtenStamp_ = 0;  // the Transform's change stamp after that
    Vector3 requested_{0, 0, 0};
    Vector3 destination_{0, 0, 0};
    Vector3 pathEnd_{0, 0, 0};  // where the walked path ended (arrival)
    Vector3 velocity_{0, 0, 0};
    float remainingDistance_ = std::numeric_limits<float>::infinity();
    bool hasTarget_ = false;  // a destination is set and not reset
    bool hasPath_ = false;
    bool pathPending_ = false;
    bool arrived_ = false;
    bool stopped_ = false;
};

struct NavMeshHit {
    Vector3 position{std::numeric_limits<float>::infinity()};
    float distance = std::numeric_limits<float>::infinity();
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };
ENGINE_ENUM(NavMeshPathStatus, PathComplete, PathPartial, PathInvalid)

struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

// Queries over every enabled surface.
class NavMesh {
public:
    // The nearest point of any surface within maxDistance of `point`. False when there is none.
    static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& outHit);
    // The corners of a path from `source` (which must be near a surface, as for an agent of radius
    // 0.5 and height 2) to the nearest point of the same surface to `target`. PathPartial when
    // the target cannot be reached and the path ends at the nearest reachable point. False
    // (PathInvalid, no corners) when `source` is not near a surface.
    static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& outPath);
};

// Registers NavMeshSurface and NavMeshAgent for scenes and templates.
void RegisterNavComponents();

}  // namespace engine
