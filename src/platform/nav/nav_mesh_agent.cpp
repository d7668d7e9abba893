/*
 * Keeps each agent tied to a slot in its surface's crowd and copies what the crowd computes back
 * to the Transform. SetDestination and Warp change the agent at once, while planning and walking
 * wait for the navigation step: PrepareStep places the agent and hands over its parameters, the
 * crowds move, and FinishStep reads state, velocity and position back. A slot counts only while
 * generation_ equals the surface's, so PlacedCrowd is asked before crowdIndex_ is used.
 */
#include "platform/core/log.h"
#include "platform/nav/nav_world.h"
#include "platform/scene/game_object.h"

namespace engine {

using nav_detail::NavWorld;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Arrival when no stopping distance is set: the crowd slows down toward the end of a path and
// would otherwise only approach it.
constexpr float kArrivalDistance = 0.05f;
// Farther than this from the position last written, the Transform was moved by other code.
constexpr float kMovedTolerance = 1e-3f;

}  // namespace

NavMeshAgent::~NavMeshAgent() { Detach(); }

void NavMeshAgent::OnEnable() {
    // Lets the next step try a placement even when no surface has changed since the last failure.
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
    // An agent enabled in this same frame has had no navigation step yet, so it is placed here.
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
    // Done only after a surface was found, so a failed warp changes nothing. It must precede
    // PlaceAt, which would otherwise plan the old destination again.
    ClearPath();
    velocity_ = Vec3::Zero;
    return PlaceAt(*hit);
}

void NavMeshAgent::ResetPath() {
    // Clears hasTarget_ first, because Halt drops the crowd's move target only when no destination
    // is left.
    ClearPath();
    Halt();
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    stopped_ = stopped;
    // The destination stays set, so Halt only zeroes the velocity. The zero top speed reaches the
    // crowd through CrowdParams in the next PrepareStep, and walking on works the same way.
    if (stopped) Halt();
}

bool NavMeshAgent::IsPlaced() const { return PlacedCrowd() != nullptr; }

nav_detail::Crowd* NavMeshAgent::PlacedCrowd() const {
    const NavMeshSurface* surface = surface_.Get();
    // After the crowd was replaced the old index may belong to another agent, so a differing
    // generation means not placed.
    if (!surface || crowdIndex_ < 0 || surface->state_->generation != generation_) return nullptr;
    return surface->state_->crowd.get();
}

bool NavMeshAgent::Place(const Vector3& position) {
    Detach();
    const auto hit = NavWorld::Get().Nearest(position, nav_detail::PlacementExtents(radius, height));
    if (hit && PlaceAt(*hit)) return true;
    placeFailed_ = true;
    // Read after Nearest, which may build a surface and bump the stamp itself. hasTarget_ is kept,
    // so a later placement still walks to the destination.
    placeStamp_ = NavWorld::Get().buildStamp();
    hasPath_ = pathPending_ = false;
    SetRemaining(kInfinity);
    velocity_ = Vec3::Zero;
    Log::Error("NavMeshAgent '" + GetName() + "': not close enough to a navigation surface");
    return false;
}

nav_detail::CrowdAgentParams NavMeshAgent::CrowdParams() const {
    nav_detail::CrowdAgentParams params;
    params.radius = std::max(radius, 0.01f);
    params.height = std::max(height, 0.01f);
    params.maxAcceleration = std::max(acceleration, 0.0f);
    // A stopped agent keeps its path but has no speed.
    params.maxSpeed = stopped_ ? 0.0f : std::max(speed, 0.0f);
    return params;
}

bool NavMeshAgent::PlaceAt(const nav_detail::MeshPoint& point) {
    Detach();
    NavMeshSurface* surface = point.surface;
    nav_detail::SurfaceState& state = *surface->state_;
    int index = state.crowd ? state.crowd->AddAgent(point.ref, point.position, CrowdParams()) : -1;
    if (index < 0 && state.crowd) {
        // Full: a crowd twice the size; the agents already on it find their place again next step.
        surface->ResetCrowd(state.crowdCapacity * 2);
        index = state.crowd ? state.crowd->AddAgent(point.ref, point.position, CrowdParams()) : -1;
    }
    if (index < 0) return false;
    surface_ = surface;
    crowdIndex_ = index;
    // Read after a possible ResetCrowd above, which raises the generation. With a full crowd of
    // 32, the new one holds 64, this agent gets its slot at once and the others hold stale
    // indices.
    generation_ = state.generation;
    placeFailed_ = false;
    // Found again after a rebuild or a bigger crowd: walk on at the same velocity.
    state.crowd->SetVelocity(index, velocity_);
    WriteTransform(point.position);
    // The crowd slot is new and has no target, so an unfinished walk is planned again. An agent
    // that has arrived stays where it is placed.
    if (hasTarget_ && !arrived_ && !RequestMove()) ClearPath();
    return true;
}

void NavMeshAgent::Detach() {
    // The check keeps a stale index from removing whichever agent holds that slot in a newer
    // crowd.
    if (IsPlaced()) surface_->state_->crowd->RemoveAgent(crowdIndex_);
    surface_.Reset();
    crowdIndex_ = -1;
}

// Changes the agent's own state only; a move target held by the crowd has to be dropped
// separately.
void NavMeshAgent::ClearPath() {
    hasTarget_ = hasPath_ = pathPending_ = arrived_ = false;
    SetRemaining(kInfinity);
}

// The agent must be placed. requested_ stays as the caller gave it, so that after a rebuild it is
// projected again onto the new mesh, while destination_ holds the projected point.
bool NavMeshAgent::RequestMove() {
    nav_detail::SurfaceState& state = *surface_->state_;
    const auto hit = nav_detail::NearestOnSurface(surface_.Get(), state, requested_,
                                                  nav_detail::WholeMeshExtents(state, requested_));
    if (!hit) return false;
    state.crowd->RequestMoveTarget(crowdIndex_, hit->ref, hit->position);
    destination_ = hit->position;
    pathPending_ = true;
    hasPath_ = arrived_ = false;
    SetRemaining(kInfinity);
    return true;
}

void NavMeshAgent::Halt() {
    velocity_ = Vec3::Zero;
    if (!IsPlaced()) return;
    nav_detail::Crowd& crowd = *surface_->state_->crowd;
    if (!hasTarget_) crowd.ResetMoveTarget(crowdIndex_);
    crowd.SetVelocity(crowdIndex_, Vec3::Zero);
}

void NavMeshAgent::PrepareStep() {
    nav_detail::Crowd* crowd = PlacedCrowd();
    // A Transform written since the agent wrote it may have been moved by other code.
    if (transform()->changeStamp() != writtenStamp_) {
        const Vector3 position = transform()->position();
        // The stamp also changes for writes that leave the position alone, so the distance
        // decides. From a written x of 2, a move to 2.5 places the agent again, but one to 2.0005
        // does not.
        if (crowd && Math::Distance(position, written_) > kMovedTolerance) {
            Place(position);
            crowd = PlacedCrowd();
        }
        writtenStamp_ = transform()->changeStamp();
    }
    // A failed placement is tried again here only after the build stamp has changed, so an agent
    // far from any surface does not search and log an error every step.
    if (!crowd && (!placeFailed_ || placeStamp_ != NavWorld::Get().buildStamp())) {
        Place(transform()->position());
        crowd = PlacedCrowd();
    }
    if (!crowd) return;
    nav_detail::CrowdAgentParams params = CrowdParams();
    // Avoidance only on the way, not on the last stretch (stoppingDistance plus twice the radius),
    // which is walked straight so that the agent reaches a destination beside others or a wall.
    const float stretch = stoppingDistance + 2 * params.radius;
    // Uses the remaining distance from the previous step. With stoppingDistance 1 and radius 0.5
    // the stretch is 2 m, so avoidance ends at 2 m before the path's end.
    params.avoid = hasTarget_ && !arrived_ && !stopped_ && !(hasPath_ && remainingDistance_ <= stretch);
    crowd->SetParams(crowdIndex_, params);
}

void NavMeshAgent::FinishStep(float dt) {
    nav_detail::Crowd* crowd = PlacedCrowd();
    if (!crowd) {
        velocity_ = Vec3::Zero;
        return;
    }
    // Comes before the velocity is read, so that an arrival, which zeroes the crowd's velocity,
    // shows in the same frame.
    UpdatePathState(*crowd);
    velocity_ = crowd->velocity(crowdIndex_);
    if (crowd->moved(crowdIndex_)) WriteTransform(crowd->position(crowdIndex_));
    if (velocity_ == Vec3::Zero) return;
    Turn(dt);
    // Turning may change the stamp too; taking it again keeps PrepareStep from treating the
    // agent's own rotation as a foreign write.
    writtenStamp_ = transform()->changeStamp();
}

void NavMeshAgent::UpdatePathState(nav_detail::Crowd& crowd) {
    switch (crowd.target(crowdIndex_)) {
        case nav_detail::CrowdTarget::Requesting:
            pathPending_ = true;
            return;
        case nav_detail::CrowdTarget::Failed:
            ClearPath();
            crowd.ResetMoveTarget(crowdIndex_);
            return;
        case nav_detail::CrowdTarget::Valid:
            pathPending_ = false;
            hasPath_ = true;
            SetRemaining(crowd.RemainingLength(crowdIndex_));
            // A stoppingDistance of 0 gives a limit of 0.05 m, and one of 2 gives 2 m.
            if (remainingDistance_ > std::max(stoppingDistance, kArrivalDistance)) return;
            arrived_ = true;
            pathEnd_ = crowd.pathEnd(crowdIndex_);
            // The crowd lets go of the target, but hasPath_ and hasTarget_ stay true. Later steps
            // then reach the default case, which measures from pathEnd_.
            crowd.ResetMoveTarget(crowdIndex_);
            crowd.SetVelocity(crowdIndex_, Vec3::Zero);
            return;
        default:
            // Follows an agent that is displaced after arriving, without sending it back.
            if (arrived_) SetRemaining(Math::Distance(crowd.position(crowdIndex_), pathEnd_));
            return;
    }
}

void NavMeshAgent::SetRemaining(float distance) { remainingDistance_ = distance; }

float NavMeshAgent::remainingDistance() const { return remainingDistance_; }

void NavMeshAgent::WriteTransform(const Vector3& position) {
    Transform* t = transform();
    if (t->position() != position) t->SetPosition(position);
    // Read back from the Transform, so that PrepareStep compares against the value it will get
    // from there.
    written_ = t->position();
    writtenStamp_ = t->changeStamp();
}

void NavMeshAgent::Turn(float dt) {
    const Vector3 flat(velocity_.x, 0, velocity_.z);
    // The limit is on the squared speed, so below 1 mm/s there is no dependable direction to face.
    // Vertical motion is ignored and the agent stays upright on slopes.
    if (!updateRotation || Math::SqrMagnitude(flat) < 1e-6f || dt <= 0) return;
    Transform* t = transform();
    // At 120 degrees per second and a step of 0.02 s, the turn is at most 2.4 degrees.
    t->SetRotation(Math::RotateTowards(t->rotation(), Math::LookRotation(flat), angularSpeed * dt));
}

}  // namespace engine
