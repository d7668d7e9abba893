/*
 * Holds the enabled surfaces and agents and drives them once per frame. Step brings meshes and
 * crowds up to date, lets agents prepare, moves the crowds and then has the agents read the
 * results. Nearest is the shared lookup behind placement and queries, and builds surfaces on
 * demand.
 */
#include "platform/nav/nav_world.h"

#include <algorithm>

#include "platform/time/engine.h"

namespace engine::nav_detail {
namespace {

// After tweens and animators in the AfterUpdate stage.
constexpr int kNavigationOrder = 300;
constexpr int kMinCrowdCapacity = 32;

}  // namespace

std::optional<MeshPoint> NearestOnSurface(NavMeshSurface* surface, SurfaceState& state, const Vector3& point,
                                          const Vector3& halfExtents) {
    if (!state.HasMesh()) return std::nullopt;
    dtPolyRef ref = 0;
    Vector3 nearest{0, 0, 0};
    // Detour reports success with a zero reference when no polygon lies in the box, so both are
    // checked.
    if (dtStatusFailed(state.built.query->findNearestPoly(F(point), F(halfExtents), &state.filter, &ref, F(nearest))) ||
        ref == 0)
        return std::nullopt;
    return MeshPoint{surface, ref, nearest, Math::Distance(point, nearest)};
}

Vector3 WholeMeshExtents(const SurfaceState& state, const Vector3& point) {
    const Vector3 center = (state.built.boundsMin + state.built.boundsMax) * 0.5f;
    const Vector3 half = (state.built.boundsMax - state.built.boundsMin) * 0.5f;
    // For bounds from 0 to 10 on one axis and a point at 20, this gives 15 + 5 + 1 = 21, which
    // reaches from -1 to 41. The extra metre also gives a flat mesh a box with some height.
    return glm::abs(point - center) + half + Vector3(1.0f);
}

int CrowdCapacityFor(size_t agents) {
    int capacity = kMinCrowdCapacity;
    while (size_t(capacity) < agents) capacity *= 2;
    return capacity;
}

NavWorld& NavWorld::Get() {
    static NavWorld world;
    return world;
}

// Runs on the first call of Get, so the step is registered once, when navigation is first used.
NavWorld::NavWorld() {
    // Systems outlive Engine::Reset; the lists below empty as their components go.
    Engine::AddSystem(Stage::AfterUpdate, kNavigationOrder, "navigation", [](float dt) { Get().Step(dt); });
}

void NavWorld::Add(NavMeshSurface* surface) {
    // Appending keeps the order of enabling, and the search prevents a surface from being listed
    // twice.
    if (std::find(surfaces_.begin(), surfaces_.end(), Ref<NavMeshSurface>(surface)) == surfaces_.end())
        surfaces_.emplace_back(surface);
}

void NavWorld::Remove(NavMeshSurface* surface) { std::erase(surfaces_, Ref<NavMeshSurface>(surface)); }

void NavWorld::Add(NavMeshAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), Ref<NavMeshAgent>(agent)) == agents_.end())
        agents_.emplace_back(agent);
}

void NavWorld::Remove(NavMeshAgent* agent) { std::erase(agents_, Ref<NavMeshAgent>(agent)); }

std::optional<MeshPoint> NavWorld::Nearest(const Vector3& point, const Vector3& halfExtents) {
    RemoveDead(surfaces_);
    std::optional<MeshPoint> best;
    for (size_t i = 0; i < surfaces_.size(); ++i) {
        NavMeshSurface* surface = surfaces_[i].Get();
        if (!surface) continue;
        surface->EnsureBuilt();
        std::optional<MeshPoint> hit = NearestOnSurface(surface, *surface->state_, point, halfExtents);
        // The strict comparison keeps the earlier surface when distances are equal.
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

void NavWorld::Step(float dt) {
    RemoveDead(surfaces_);
    RemoveDead(agents_);
    const int capacity = CrowdCapacityFor(agents_.size());
    for (size_t i = 0; i < surfaces_.size(); ++i) {
        NavMeshSurface* surface = surfaces_[i].Get();
        surface->EnsureBuilt();
        surface->RebuildIfGeometryChanged();
        // Each crowd gets room for all enabled agents, as they may all stand on one surface. It
        // must happen before PrepareStep, which gives the agents of a replaced crowd a new slot in
        // this same step.
        if (surface->state_->HasMesh() && surface->state_->crowdCapacity < capacity) surface->ResetCrowd(capacity);
    }
    for (size_t i = 0; i < agents_.size(); ++i)
        if (NavMeshAgent* agent = agents_[i].Get()) agent->PrepareStep();
    // With no time passing, agents are still placed and follow foreign Transform writes, but the
    // crowds neither plan nor move.
    if (dt > 0) {
        for (size_t i = 0; i < surfaces_.size(); ++i)
            if (NavMeshSurface* surface = surfaces_[i].Get(); surface && surface->state_->crowd)
                surface->state_->crowd->Update(dt);
    }
    // A separate pass, so that agents read positions only after every crowd has moved.
    for (size_t i = 0; i < agents_.size(); ++i)
        if (NavMeshAgent* agent = agents_[i].Get()) agent->FinishStep(dt);
}

}  // namespace engine::nav_detail
