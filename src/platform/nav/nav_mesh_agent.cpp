#include <DetourCommon.h>

#include "platform/core/log.h"
#include "platform/nav/nav_world.h"
#include "platform/scene/game_object.h"

namespace engine {

using nav_detail::F;
using nav_detail::NavWorld;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Arrival when no stopping distance is set: the crowd slows down toward the end of a path and
// would otherwise only approach it.
constexpr float kArrivalDistance = 0.05f;
// Farther than this from the position last written, the Transform was moved by other code.
constexpr float kMovedTolerance = 1e-3f;
constexpr int kMaxCorners = 32;
// Neighbours (and walls) are looked for this many radii around an agent.
constexpr float kQueryRangeRadii = 8.0f;

Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }

// Length of the straight path from the agent to the end of its corridor.
float CorridorLength(const dtNavMeshQuery& query, const dtCrowdAgent& agent) {
    const dtPathCorridor& corridor = agent.corridor;
    float corners[3 * kMaxCorners];
    int count = 0;
    query.findStraightPath(agent.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), corners,
                           nullptr, nullptr, &count, kMaxCorners);
    Vector3 last = V(agent.npos);
    float length = 0;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = V(&corners[3 * i]);
        length += Math::Distance(last, corner);
        last = corner;
    }
    if (count == kMaxCorners) length += Math::Distance(last, V(corridor.getTarget()));
    return length;
}

// Whether a neighbour found at the last step comes within reach of the agent inside the avoidance
// horizon, the agent keeping the velocity it wanted then and the neighbour its own. Without one,
// avoidance would only pick the sample nearest the wanted velocity.
bool NeighbourOnCourse(dtCrowd& crowd, const dtCrowdAgent& self, float horizon) {
    for (int i = 0; i < self.nneis; ++i) {
        const dtCrowdAgent* other = crowd.getAgent(self.neis[i].idx);
        if (!other || !other->active) continue;
        // Twice the radii: a margin for the turns the wanted velocity takes within the horizon.
        const float reach = 2 * (self.params.radius + other->params.radius);
        const float px = other->npos[0] - self.npos[0], pz = other->npos[2] - self.npos[2];
        const float vx = self.dvel[0] - other->vel[0], vz = self.dvel[2] - other->vel[2];
        const float vv = vx * vx + vz * vz;
        const float t = vv > 1e-6f ? std::clamp((px * vx + pz * vz) / vv, 0.0f, horizon) : 0.0f;
        const float dx = px - vx * t, dz = pz - vz * t;
        if (dx * dx + dz * dz < reach * reach) return true;
    }
    return false;
}

void ZeroVelocity(dtCrowdAgent& agent) {
    dtVset(agent.vel, 0, 0, 0);
    dtVset(agent.dvel, 0, 0, 0);
    dtVset(agent.nvel, 0, 0, 0);
}

}  // namespace

NavMeshAgent::~NavMeshAgent() { Detach(); }

void NavMeshAgent::OnEnable() {
    placeFailed_ = false;
    NavWorld::Get().Add(this);
}

void NavMeshAgent::OnDisable() {
    Detach();
    ClearPath();
    velocity_ = Vec3::Zero;
    NavWorld::Get().Remove(this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) return false;
    if (!IsPlaced() && !Place(transform()->position())) return false;
    requested_ = target;
    hasTarget_ = true;
    if (RequestMove()) return true;
    ClearPath();
    return false;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!isActiveAndEnabled()) return false;
    const auto hit = NavWorld::Get().Nearest(position, nav_detail::PlacementExtents(radius, height));
    if (!hit) {
        Log::Error("NavMeshAgent '" + GetName() + "': no navigation surface near the warp point");
        return false;
    }
    ClearPath();
    velocity_ = Vec3::Zero;
    return PlaceAt(hit->surface, hit->position);
}

void NavMeshAgent::ResetPath() {
    ClearPath();
    Halt();
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    stopped_ = stopped;
    if (stopped) Halt();
}

bool NavMeshAgent::IsPlaced() const {
    const NavMeshSurface* surface = surface_.Get();
    return surface && crowdIndex_ >= 0 && surface->state_->crowd && surface->state_->generation == generation_;
}

bool NavMeshAgent::Place(const Vector3& position) {
    Detach();
    const auto hit = NavWorld::Get().Nearest(position, nav_detail::PlacementExtents(radius, height));
    if (hit && PlaceAt(hit->surface, hit->position)) return true;
    placeFailed_ = true;
    placeStamp_ = NavWorld::Get().buildStamp();
    hasPath_ = pathPending_ = false;
    SetRemaining(kInfinity);
    velocity_ = Vec3::Zero;
    Log::Error("NavMeshAgent '" + GetName() + "': not close enough to a navigation surface");
    return false;
}

bool NavMeshAgent::PlaceAt(NavMeshSurface* surface, const Vector3& point) {
    Detach();
    nav_detail::SurfaceState& state = *surface->state_;
    dtCrowdAgentParams params{};
    params.radius = std::max(radius, 0.01f);
    params.height = std::max(height, 0.01f);
    int index = state.crowd ? state.crowd->addAgent(F(point), &params) : -1;
    if (index < 0 && state.crowd) {
        // Full: a crowd twice the size; the agents already on it find their place again next step.
        surface->ResetCrowd(state.crowdCapacity * 2);
        index = state.crowd ? state.crowd->addAgent(F(point), &params) : -1;
    }
    if (index < 0) return false;
    surface_ = surface;
    crowdIndex_ = index;
    generation_ = state.generation;
    placeFailed_ = false;
    // Found again after a rebuild or a bigger crowd: walk on at the same velocity.
    dtVcopy(state.crowd->getEditableAgent(index)->vel, F(velocity_));
    WriteTransform(point);
    if (hasTarget_ && !arrived_ && !RequestMove()) ClearPath();
    return true;
}

void NavMeshAgent::Detach() {
    if (IsPlaced()) surface_->state_->crowd->removeAgent(crowdIndex_);
    surface_.Reset();
    crowdIndex_ = -1;
}

void NavMeshAgent::ClearPath() {
    hasTarget_ = hasPath_ = pathPending_ = arrived_ = false;
    SetRemaining(kInfinity);
}

bool NavMeshAgent::RequestMove() {
    nav_detail::SurfaceState& state = *surface_->state_;
    const auto hit = nav_detail::NearestOnSurface(surface_.Get(), state, requested_,
                                                  nav_detail::WholeMeshExtents(state, requested_));
    if (!hit || !state.crowd->requestMoveTarget(crowdIndex_, hit->ref, F(hit->position))) return false;
    destination_ = hit->position;
    pathPending_ = true;
    hasPath_ = arrived_ = false;
    SetRemaining(kInfinity);
    return true;
}

void NavMeshAgent::Halt() {
    velocity_ = Vec3::Zero;
    if (!IsPlaced()) return;
    dtCrowd& crowd = *surface_->state_->crowd;
    if (!hasTarget_) crowd.resetMoveTarget(crowdIndex_);
    ZeroVelocity(*crowd.getEditableAgent(crowdIndex_));
}

void NavMeshAgent::PrepareStep() {
    const Vector3 position = transform()->position();
    if (IsPlaced()) {
        if (Math::Distance(position, written_) > kMovedTolerance) Place(position);
    } else if (!placeFailed_ || placeStamp_ != NavWorld::Get().buildStamp()) {
        Place(position);
    }
    if (!IsPlaced()) return;
    dtCrowdAgentParams params{};
    params.radius = std::max(radius, 0.01f);
    params.height = std::max(height, 0.01f);
    params.maxAcceleration = std::max(acceleration, 0.0f);
    // A stopped agent keeps its path but has no speed (and nothing to avoid with).
    params.maxSpeed = stopped_ ? 0.0f : std::max(speed, 0.0f);
    params.collisionQueryRange = params.radius * kQueryRangeRadii;
    params.pathOptimizationRange = params.radius * 30.0f;
    // No separation steering: it pushes from everyone within the query range and stalls agents that
    // stop near others; avoidance and the crowd's overlap resolution keep them apart. Avoidance also
    // keeps a radius from the mesh's edges, which are already a radius from the walls, so an agent
    // would never reach a destination on an edge: it walks the last stretch straight.
    const float stretch = stoppingDistance + 2 * params.radius;
    const bool finalStretch = hasPath_ && remainingDistance_ <= stretch && remainingDistance() <= stretch;
    // Avoidance samples only while walking a path with another agent on a course to meet it.
    dtCrowd& crowd = *surface_->state_->crowd;
    const bool walking = hasTarget_ && !arrived_ && !stopped_ && !finalStretch;
    const bool crowded = walking && NeighbourOnCourse(crowd, *crowd.getAgent(crowdIndex_),
                                                      crowd.getObstacleAvoidanceParams(0)->horizTime);
    // The corridor is shortened by sight every fourth step: a raycast each, and the walked path
    // rarely opens up faster than that.
    const bool shortcut = (++optimizeTick_ & 3u) == 0;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | (shortcut ? DT_CROWD_OPTIMIZE_VIS : 0) |
                         (walking && crowded ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    crowd.updateAgentParameters(crowdIndex_, &params);
}

void NavMeshAgent::FinishStep(float dt) {
    if (!IsPlaced()) {
        velocity_ = Vec3::Zero;
        return;
    }
    UpdatePathState();
    const dtCrowdAgent& agent = *surface_->state_->crowd->getAgent(crowdIndex_);
    velocity_ = V(agent.vel);
    WriteTransform(V(agent.npos));
    Turn(dt);
}

void NavMeshAgent::UpdatePathState() {
    nav_detail::SurfaceState& state = *surface_->state_;
    dtCrowdAgent& agent = *state.crowd->getEditableAgent(crowdIndex_);
    switch (agent.targetState) {
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            pathPending_ = true;
            return;
        case DT_CROWDAGENT_TARGET_FAILED:
            ClearPath();
            state.crowd->resetMoveTarget(crowdIndex_);
            return;
        case DT_CROWDAGENT_TARGET_VALID:
            pathPending_ = false;
            hasPath_ = true;
            // Every decision below and in the next step only asks whether the rest of the path is
            // short; measure it only when the straight line to its end is.
            if (const float line = Math::Distance(V(agent.npos), V(agent.corridor.getTarget()));
                line > std::max(stoppingDistance, kArrivalDistance) &&
                line > stoppingDistance + 2 * std::max(radius, 0.01f)) {
                remainingDistance_ = line;
                remainingIsBound_ = true;
                return;
            }
            SetRemaining(CorridorLength(*state.built.query, agent));
            if (remainingDistance_ > std::max(stoppingDistance, kArrivalDistance)) return;
            arrived_ = true;
            pathEnd_ = V(agent.corridor.getTarget());
            state.crowd->resetMoveTarget(crowdIndex_);
            ZeroVelocity(agent);
            return;
        default:
            if (arrived_) SetRemaining(Math::Distance(V(agent.npos), pathEnd_));
            return;
    }
}

void NavMeshAgent::SetRemaining(float distance) {
    remainingDistance_ = distance;
    remainingIsBound_ = false;
}

float NavMeshAgent::remainingDistance() const {
    if (remainingIsBound_ && IsPlaced()) {
        const nav_detail::SurfaceState& state = *surface_->state_;
        remainingDistance_ = CorridorLength(*state.built.query, *state.crowd->getAgent(crowdIndex_));
    }
    remainingIsBound_ = false;
    return remainingDistance_;
}

void NavMeshAgent::WriteTransform(const Vector3& position) {
    Transform* t = transform();
    if (t->position() != position) t->SetPosition(position);
    written_ = t->position();
}

void NavMeshAgent::Turn(float dt) {
    const Vector3 flat(velocity_.x, 0, velocity_.z);
    if (!updateRotation || Math::SqrMagnitude(flat) < 1e-6f || dt <= 0) return;
    Transform* t = transform();
    t->SetRotation(Math::RotateTowards(t->rotation(), Math::LookRotation(flat), angularSpeed * dt));
}

}  // namespace engine
