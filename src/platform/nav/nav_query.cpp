/*
 * Answers point and path queries directly from the meshes, without using a crowd or waiting for a
 * navigation step. Both go through NavWorld::Nearest, so a query may build a surface that has not
 * been built yet.
 */
#include "platform/nav/nav_world.h"

namespace engine {

using nav_detail::F;
using nav_detail::NavWorld;

namespace {
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
}  // namespace

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& outHit) {
    outHit = NavMeshHit{};
    // Written this way round so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return false;
    const auto best = NavWorld::Get().Nearest(point, Vector3(maxDistance));
    // The search covers a box, whose corners lie farther away than maxDistance. With a limit of 1,
    // a point offset by 0.9 in both x and z is inside the box but about 1.27 away, so it is
    // refused.
    if (!best || best->distance > maxDistance) return false;
    outHit.position = best->position;
    outHit.distance = best->distance;
    outHit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& outPath) {
    outPath = NavMeshPath{};
    const auto start = NavWorld::Get().Nearest(source, nav_detail::PlacementExtents(0.5f, 2.0f));
    if (!start) return false;
    nav_detail::SurfaceState& state = *start->surface->state_;
    const auto end =
        nav_detail::NearestOnSurface(start->surface, state, target, nav_detail::WholeMeshExtents(state, target));
    if (!end) return false;

    const dtNavMeshQuery& query = *state.built.query;
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus status = query.findPath(start->ref, end->ref, F(start->position), F(end->position), &state.filter,
                                           polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    // A path that stops short ends at the point of its last polygon nearest to the target.
    Vector3 endPoint = end->position;
    // Detour also succeeds when it cannot reach the end polygon, returning the way to the nearest
    // one it found. A way longer than kMaxPathPolys is cut off and counts as partial too.
    const bool partial = polys[polyCount - 1] != end->ref;
    if (partial) query.closestPointOnPoly(polys[polyCount - 1], F(end->position), F(endPoint), nullptr);

    float corners[3 * kMaxCorners];
    int cornerCount = 0;
    query.findStraightPath(F(start->position), F(endPoint), polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                           kMaxCorners);
    // Each corner takes three consecutive floats.
    for (int i = 0; i < cornerCount; ++i)
        outPath.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    outPath.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace engine
