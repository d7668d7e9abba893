#include "platform/nav/nav_crowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

namespace engine::nav_detail {
namespace {

constexpr int kMaxPathPolys = 256;
// Neighbours are looked for this many radii around an agent; the grid's cells are as wide.
constexpr float kQueryRangeRadii = 8.0f;
// The corridor is cut short by sight up to this many radii ahead.
constexpr float kShortcutRangeRadii = 30.0f;
// A corner nearer than this is passed.
constexpr float kCornerReached = 0.01f;
// An agent off its straight line finds its corners again on entering another polygon once it has
// been off it for the first number of steps, or after the second.
constexpr int kStrayedStepsInPolygon = 8;
constexpr int kStrayedSteps = 25;
constexpr int kMaxGridSide = 256;

inline const float* F(const Vector3& v) { return &v.x; }
inline float* F(Vector3& v) { return &v.x; }
inline float Flat2(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Avoidance looks this far ahead.
constexpr float kHorizon = 2.5f;
// An agent looks for its neighbours and chooses its avoidance every this many steps (each agent at
// its own step of the cycle); in between it keeps the turn it chose from its wanted velocity.
constexpr uint32_t kAvoidCycle = 4;
// Agents keep this much more than their radii apart when they pass.
constexpr float kPassingRoom = 1.1f;
// What a candidate velocity costs: straying from the wanted velocity, changing the current one,
// meeting an obstacle soon, and turning left (so that two agents meeting head on both turn right).
constexpr float kWantedWeight = 2.0f;
constexpr float kCurrentWeight = 0.75f;
constexpr float kSoonWeight = 2.5f;
constexpr float kLeftWeight = 0.1f;

struct Turn {
    float cos, sin;
};
// Candidate directions, turned from the wanted one: 25, 50, 80 and 115 degrees either way.
constexpr Turn kTurns[] = {{1, 0},
                           {0.9063f, 0.4226f},
                           {0.9063f, -0.4226f},
                           {0.6428f, 0.7660f},
                           {0.6428f, -0.7660f},
                           {0.1736f, 0.9848f},
                           {0.1736f, -0.9848f},
                           {-0.4226f, 0.9063f},
                           {-0.4226f, -0.9063f}};

// When a point at `p` moving at `w` first comes within `reach` of the origin; kHorizon if not within it.
float TimeToMeet(float px, float pz, float wx, float wz, float reach) {
    const float c = px * px + pz * pz - reach * reach;
    const float b = -(px * wx + pz * wz);  // closing speed times distance
    if (c < 0) return b > 0 ? 0.0f : kHorizon;
    const float a = wx * wx + wz * wz;
    if (b <= 0 || a < 1e-8f) return kHorizon;
    const float disc = b * b - a * c;
    if (disc < 0) return kHorizon;
    return std::min((b - std::sqrt(disc)) / a, kHorizon);
}

}  // namespace

Crowd::Crowd(int capacity, float agentRadius, dtNavMeshQuery& query, const dtQueryFilter& filter,
             const Vector3& boundsMin, const Vector3& boundsMax)
    : query_(query),
      filter_(filter),
      bodies_(size_t(std::max(capacity, 0))),
      gridMin_(boundsMin),
      pathScratch_(kMaxPathPolys) {
    routes_.reserve(bodies_.size());
    for (size_t i = 0; i < bodies_.size(); ++i) {
        routes_.push_back(std::make_unique<Route>());
        routes_.back()->corridor.init(kMaxPathPolys);
    }
    const float width = std::max(boundsMax.x - boundsMin.x, 1.0f);
    const float depth = std::max(boundsMax.z - boundsMin.z, 1.0f);
    cellSize_ = std::max({agentRadius * kQueryRangeRadii, width / kMaxGridSide, depth / kMaxGridSide, 0.5f});
    columns_ = int(width / cellSize_) + 1;
    rows_ = int(depth / cellSize_) + 1;
    cellHead_.assign(size_t(columns_ * rows_), -1);
}

Crowd::~Crowd() = default;

int Crowd::AddAgent(dtPolyRef ref, const Vector3& position, const CrowdAgentParams& params) {
    const auto free = std::find_if(bodies_.begin(), bodies_.end(), [](const Body& b) { return !b.active; });
    if (free == bodies_.end()) return -1;
    const int index = int(free - bodies_.begin());
    *free = Body{};
    free->active = true;
    free->position = position;
    free->params = params;
    Route& route = *routes_[size_t(index)];
    route.corridor.reset(ref, F(position));
    route.positionStale = false;
    route.cornerCount = 0;
    route.cornersStale = true;
    Link(index, CellOf(position));
    return index;
}

void Crowd::RemoveAgent(int index) {
    Body& body = bodies_[size_t(index)];
    if (!body.active) return;
    Unlink(index);
    body.active = false;
    body.target = CrowdTarget::None;
}

void Crowd::SetVelocity(int index, const Vector3& velocity) { bodies_[size_t(index)].velocity = velocity; }

void Crowd::RequestMoveTarget(int index, dtPolyRef ref, const Vector3& position) {
    Route& route = *routes_[size_t(index)];
    route.targetRef = ref;
    route.targetPosition = position;
    bodies_[size_t(index)].target = CrowdTarget::Requesting;
}

void Crowd::ResetMoveTarget(int index) {
    Body& body = bodies_[size_t(index)];
    Route& route = *routes_[size_t(index)];
    body.target = CrowdTarget::None;
    body.desired = Vec3::Zero;
    route.corridor.reset(route.corridor.getFirstPoly(), F(body.position));
    route.positionStale = false;
    route.cornerCount = 0;
    route.cornersStale = true;
}

Vector3 Crowd::pathEnd(int index) const {
    const float* end = routes_[size_t(index)]->corridor.getTarget();
    return {end[0], end[1], end[2]};
}

bool Crowd::OnLevelPolygon(dtPolyRef ref, const Vector3& p) {
    const dtNavMesh& mesh = *query_.getAttachedNavMesh();
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly)) || poly->getType() != DT_POLYTYPE_GROUND)
        return false;
    const size_t at = size_t(poly - tile->polys);
    if (level_.size() < size_t(tile->header->polyCount)) level_.resize(size_t(tile->header->polyCount), -1);
    float verts[3 * DT_VERTS_PER_POLYGON];
    for (int i = 0; i < poly->vertCount; ++i) {
        const float* v = &tile->verts[3 * poly->verts[i]];
        verts[3 * i] = v[0];
        verts[3 * i + 1] = v[1];
        verts[3 * i + 2] = v[2];
    }
    if (level_[at] < 0) {
        // Level when every vertex of the polygon and of its detail mesh has the same height.
        bool level = true;
        for (int i = 1; i < poly->vertCount; ++i) level &= std::abs(verts[3 * i + 1] - verts[1]) < 1e-4f;
        const dtPolyDetail& detail = tile->detailMeshes[at];
        for (int i = 0; i < int(detail.vertCount); ++i)
            level &= std::abs(tile->detailVerts[3 * (detail.vertBase + unsigned(i)) + 1] - verts[1]) < 1e-4f;
        level_[at] = level ? 1 : 0;
    }
    return level_[at] == 1 && dtPointInPolygon(F(p), verts, poly->vertCount);
}

void Crowd::SyncCorridor(int index) {
    Route& route = *routes_[size_t(index)];
    if (!route.positionStale) return;
    Body& body = bodies_[size_t(index)];
    route.corridor.movePosition(F(body.position), &query_, &filter_);
    const float* p = route.corridor.getPos();
    body.position = {p[0], p[1], p[2]};
    route.positionStale = false;
}

float Crowd::RemainingLength(int index) {
    const Body& body = bodies_[size_t(index)];
    Route& route = *routes_[size_t(index)];
    if (route.cornersStale) FindCorners(index);
    if (route.cornerCount == 0) return Math::Distance(body.position, pathEnd(index));
    return Math::Distance(body.position, route.corners[route.corner]) + route.rest[route.corner];
}

void Crowd::Plan(int index) {
    Body& body = bodies_[size_t(index)];
    Route& route = *routes_[size_t(index)];
    int count = 0;
    const dtStatus status =
        query_.findPath(route.corridor.getFirstPoly(), route.targetRef, F(body.position), F(route.targetPosition),
                        &filter_, pathScratch_.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) {
        body.target = CrowdTarget::Failed;
        return;
    }
    // A path that stops short ends at the point of its last polygon nearest to the target.
    Vector3 end = route.targetPosition;
    if (pathScratch_[size_t(count - 1)] != route.targetRef &&
        dtStatusFailed(
            query_.closestPointOnPoly(pathScratch_[size_t(count - 1)], F(route.targetPosition), F(end), nullptr))) {
        body.target = CrowdTarget::Failed;
        return;
    }
    route.corridor.setCorridor(F(end), pathScratch_.data(), count);
    route.cornersStale = true;
    body.target = CrowdTarget::Valid;
}

void Crowd::FindCorners(int index) {
    SyncCorridor(index);
    const Body& body = bodies_[size_t(index)];
    Route& route = *routes_[size_t(index)];
    float verts[3 * kMaxCorners];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int count = route.corridor.findCorners(verts, flags, polys, kMaxCorners, &query_, &filter_);
    // Cut the corridor short when the corner after next is in sight.
    if (count > 1 && body.target == CrowdTarget::Valid) {
        const int before = route.corridor.getPathCount();
        route.corridor.optimizePathVisibility(&verts[3], body.params.radius * kShortcutRangeRadii, &query_, &filter_);
        if (route.corridor.getPathCount() != before)
            count = route.corridor.findCorners(verts, flags, polys, kMaxCorners, &query_, &filter_);
    }
    for (int i = 0; i < count; ++i) route.corners[i] = {verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]};
    if (count > 0) {
        // Beyond the last corner found, only the straight line to the end is counted.
        const bool complete = count < kMaxCorners || (flags[count - 1] & DT_STRAIGHTPATH_END);
        route.rest[count - 1] = complete ? 0.0f : Math::Distance(route.corners[count - 1], pathEnd(index));
        for (int i = count - 2; i >= 0; --i)
            route.rest[i] = route.rest[i + 1] + Math::Distance(route.corners[i], route.corners[i + 1]);
    }
    route.cornerCount = count;
    route.corner = 0;
    route.cornersStale = false;
    route.strayed = false;
}

void Crowd::FindNeighbours(int index) {
    Body& self = bodies_[size_t(index)];
    self.neighbourCount = 0;
    self.neighboursStep = step_;
    self.clearance = std::numeric_limits<float>::infinity();
    const float range = self.params.radius * kQueryRangeRadii;
    const int x0 = std::clamp(int((self.position.x - range - gridMin_.x) / cellSize_), 0, columns_ - 1);
    const int x1 = std::clamp(int((self.position.x + range - gridMin_.x) / cellSize_), 0, columns_ - 1);
    const int z0 = std::clamp(int((self.position.z - range - gridMin_.z) / cellSize_), 0, rows_ - 1);
    const int z1 = std::clamp(int((self.position.z + range - gridMin_.z) / cellSize_), 0, rows_ - 1);
    float nearest[kMaxNeighbours];
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            for (int j = cellHead_[size_t(z * columns_ + x)]; j >= 0; j = bodies_[size_t(j)].nextInCell) {
                if (j == index) continue;
                const Body& other = bodies_[size_t(j)];
                if (std::abs(other.position.y - self.position.y) >= self.params.height) continue;
                const float d2 = Flat2(self.position, other.position);
                if (d2 >= range * range) continue;
                // Kept sorted, nearest first.
                int at = self.neighbourCount;
                if (at == kMaxNeighbours && d2 >= nearest[at - 1]) continue;
                if (at == kMaxNeighbours) --at;
                else ++self.neighbourCount;
                for (; at > 0 && nearest[at - 1] > d2; --at) {
                    nearest[at] = nearest[at - 1];
                    self.neighbours[at] = self.neighbours[at - 1];
                }
                nearest[at] = d2;
                self.neighbours[at] = j;
            }
        }
    }
    for (int i = 0; i < self.neighbourCount; ++i)
        self.clearance = std::min(self.clearance, std::sqrt(nearest[i]) - self.params.radius -
                                                      bodies_[size_t(self.neighbours[i])].params.radius);
}

// Neighbours that come within reach of the agent inside the avoidance horizon, the agent keeping
// the velocity it wants and the neighbour its own, are the obstacles avoidance samples against;
// without one it would only pick the sample nearest the wanted velocity. Their number.
int Crowd::NeighboursOnCourse(const Body& self, int* onCourse) const {
    const float horizon = kHorizon;
    int count = 0;
    for (int i = 0; i < self.neighbourCount; ++i) {
        const Body& other = bodies_[size_t(self.neighbours[i])];
        if (!other.active) continue;
        // Twice the radii: a margin for the turns the wanted velocity takes within the horizon.
        const float reach = 2 * (self.params.radius + other.params.radius);
        const float px = other.position.x - self.position.x, pz = other.position.z - self.position.z;
        const float vx = self.desired.x - other.velocity.x, vz = self.desired.z - other.velocity.z;
        const float vv = vx * vx + vz * vz;
        const float t = vv > 1e-6f ? std::clamp((px * vx + pz * vz) / vv, 0.0f, horizon) : 0.0f;
        const float dx = px - vx * t, dz = pz - vz * t;
        if (dx * dx + dz * dz < reach * reach) onCourse[count++] = self.neighbours[i];
    }
    return count;
}

float Crowd::Soonest(const Body& body, float cx, float cz, const int* obstacles, int count) const {
    float soonest = kHorizon;
    for (int i = 0; i < count && soonest > 0; ++i) {
        const Body& other = bodies_[size_t(obstacles[i])];
        const float px = body.position.x - other.position.x, pz = body.position.z - other.position.z;
        const float wx = other.walking ? 2 * cx - body.velocity.x - other.velocity.x : cx;
        const float wz = other.walking ? 2 * cz - body.velocity.z - other.velocity.z : cz;
        const float reach = (body.params.radius + other.params.radius) * kPassingRoom;
        soonest = std::min(soonest, TimeToMeet(px, pz, wx, wz, reach));
    }
    return soonest;
}

// Samples velocities around the wanted one against the obstacles: a turn and a slowing of the wanted
// velocity, or none when nothing is met on it. A walking obstacle is taken to avoid as well and to
// take half the turn; one standing still takes none.
void Crowd::Avoid(Body& body, const int* obstacles, int count) {
    body.avoiding = false;
    const Vector3 want = body.desired;
    const float wantSpeed = std::sqrt(want.x * want.x + want.z * want.z);
    if (wantSpeed < 1e-4f || Soonest(body, want.x, want.z, obstacles, count) >= kHorizon) return;
    const float dirX = want.x / wantSpeed, dirZ = want.z / wantSpeed;
    const float scale = 1.0f / std::max(body.params.maxSpeed, 1e-3f);
    float bestPenalty = std::numeric_limits<float>::infinity();
    float bestCos = 1, bestSin = 0;
    // How far each candidate strays from the wanted velocity, per unit of wanted speed: the turns come
    // in growing order, so within one speed the first that cannot beat the best ends the search.
    static const auto strays = [] {
        std::array<float, 2 * std::size(kTurns)> away{};
        for (size_t k = 0; k < away.size(); ++k) {
            const float slowing = k < std::size(kTurns) ? 1.0f : 0.5f;
            const Turn& turn = kTurns[k % std::size(kTurns)];
            away[k] = std::hypot(slowing * turn.cos - 1, slowing * turn.sin);
        }
        return away;
    }();
    for (size_t k = 0; k < strays.size(); ++k) {
        const float slowing = k < std::size(kTurns) ? 1.0f : 0.5f;
        const Turn& turn = kTurns[k % std::size(kTurns)];
        const float wanted = kWantedWeight * strays[k] * wantSpeed * scale;
        // Neither this turn nor a wider one at this speed beats the best so far, even meeting nobody:
        // on to the slower turns, or done.
        if (wanted + kSoonWeight / 1.1f >= bestPenalty) {
            if (slowing < 1) break;
            k = std::size(kTurns) - 1;
            continue;
        }
        const float cx = (dirX * turn.cos - dirZ * turn.sin) * wantSpeed * slowing;
        const float cz = (dirX * turn.sin + dirZ * turn.cos) * wantSpeed * slowing;
        const float ux = cx - body.velocity.x, uz = cz - body.velocity.z;
        const float straying =
            wanted + kCurrentWeight * std::sqrt(ux * ux + uz * uz) * scale + (turn.sin > 0 ? kLeftWeight : 0.0f);
        if (straying + kSoonWeight / 1.1f >= bestPenalty) continue;
        const float soonest = Soonest(body, cx, cz, obstacles, count);
        const float penalty = straying + kSoonWeight / (0.1f + soonest / kHorizon);
        if (penalty < bestPenalty) {
            bestPenalty = penalty;
            bestCos = turn.cos * slowing;
            bestSin = turn.sin * slowing;
        }
    }
    // Standing still when every way meets someone at once.
    if (kSoonWeight / 0.1f + kCurrentWeight * Math::Magnitude(body.velocity) * scale +
            kWantedWeight * wantSpeed * scale <
        bestPenalty)
        bestCos = bestSin = 0;
    body.avoiding = true;
    body.avoidCos = bestCos;
    body.avoidSin = bestSin;
}

// Overlapping agents part: each walker takes its half of the overlap, and a standing agent it
// walks into takes the other half.
void Crowd::Push(int index, float mostStep) {
    Body& self = bodies_[size_t(index)];
    // Nobody was near enough at the last look to have come within reach since.
    if (self.clearance > 2 * mostStep * float(step_ - self.neighboursStep + 1)) return;
    for (int i = 0; i < self.neighbourCount; ++i) {
        const int j = self.neighbours[i];
        Body& other = bodies_[size_t(j)];
        if (!other.active) continue;
        const Vector3& at = other.walking ? other.next : other.position;
        const float dx = self.next.x - at.x, dz = self.next.z - at.z;
        const float reach = self.params.radius + other.params.radius;
        const float d2 = dx * dx + dz * dz;
        if (d2 > reach * reach) continue;
        Vector3 push;
        if (d2 < 1e-8f) {
            // On top of each other: part sideways to the walking direction, each its own way.
            const float side = index > j ? -1.0f : 1.0f;
            push = Vector3(self.desired.z * side, 0, -self.desired.x * side) * 0.01f;
        } else {
            const float d = std::sqrt(d2);
            push = Vector3(dx, 0, dz) * ((reach - d) * 0.5f / d);
        }
        self.push += push;
        self.pushWeight += 1;
        if (!other.walking) {
            other.push -= push;
            other.pushWeight += 1;
        }
    }
}

void Crowd::Move(int index) {
    Body& body = bodies_[size_t(index)];
    Route& route = *routes_[size_t(index)];
    Vector3 goal = body.walking ? body.next : body.position;
    const bool pushed = body.pushWeight > 0;
    if (pushed) goal += body.push / body.pushWeight;
    body.push = Vec3::Zero;
    body.pushWeight = 0;
    if (Flat2(goal, body.position) < 1e-12f && goal.y == body.position.y) return;
    const dtPolyRef from = route.corridor.getFirstPoly();
    if (OnLevelPolygon(from, goal)) {
        body.position = Vector3(goal.x, body.position.y, goal.z);
        route.positionStale = true;
    } else {
        route.corridor.movePosition(F(goal), &query_, &filter_);
        const float* p = route.corridor.getPos();
        body.position = {p[0], p[1], p[2]};
        route.positionStale = false;
    }
    body.moved = true;
    if (const int cell = CellOf(body.position); cell != body.cell) {
        Unlink(index);
        Link(index, cell);
    }
    if (!body.walking || route.cornersStale || route.cornerCount == 0) return;

    bool straight = !pushed;
    if (straight) {
        // Walking the straight line to the corner keeps the corners found; a sideways velocity does not.
        const Vector3& corner = route.corners[route.corner];
        const float tx = corner.x - body.position.x, tz = corner.z - body.position.z;
        const float cross = tx * body.velocity.z - tz * body.velocity.x;
        const float dot = tx * body.velocity.x + tz * body.velocity.z;
        straight = dot > 0 && cross * cross < 1e-4f * dot * dot;
    }
    if (!straight && !route.strayed) {
        route.strayed = true;
        route.strayedFrom = from;
        route.staleFrames = 0;
    }
}

void Crowd::Update(float dt) {
    ++step_;
    const size_t count = bodies_.size();
    for (size_t i = 0; i < count; ++i)
        if (bodies_[i].active && bodies_[i].target == CrowdTarget::Requesting) Plan(int(i));

    // Steering toward the corner being walked to, slowing down within two radii of the end.
    for (size_t i = 0; i < count; ++i) {
        Body& body = bodies_[i];
        body.moved = false;
        body.walking = body.active && body.target == CrowdTarget::Valid && body.params.maxSpeed > 0;
        if (!body.walking) continue;
        Route& route = *routes_[i];
        if (route.strayed) {
            ++route.staleFrames;
            if (route.staleFrames >= kStrayedSteps ||
                (route.staleFrames >= kStrayedStepsInPolygon && route.corridor.getFirstPoly() != route.strayedFrom))
                route.cornersStale = true;
        }
        if (route.cornersStale) FindCorners(int(i));
        body.desired = Vec3::Zero;
        if (route.cornerCount == 0) continue;
        // On to the next corner within a step of this one, or earlier for a turn: as early as it takes to
        // turn at the acceleration allowed (hugging the corner, which the mesh keeps it off).
        const float speedNow = Math::Magnitude(body.velocity);
        const float step = speedNow * dt + kCornerReached;
        while (route.corner + 1 < route.cornerCount) {
            const Vector3& here = route.corners[route.corner];
            const Vector3& after = route.corners[route.corner + 1];
            const float d = std::sqrt(Flat2(body.position, here));
            const float onward = std::sqrt(Flat2(after, here));
            float lead = step;
            if (d > 1e-4f && onward > 1e-4f) {
                const float turnCos = ((here.x - body.position.x) * (after.x - here.x) +
                                       (here.z - body.position.z) * (after.z - here.z)) /
                                      (d * onward);
                const float halfSin = std::sqrt(std::max(0.0f, (1 - turnCos) * 0.5f));
                lead = std::max(lead, speedNow * speedNow * halfSin / std::max(body.params.maxAcceleration, 0.1f));
            }
            if (d >= lead) break;
            ++route.corner;
            if (!route.strayed) {
                route.strayed = true;
                route.strayedFrom = route.corridor.getFirstPoly();
                route.staleFrames = 0;
            }
        }
        const Vector3& corner = route.corners[route.corner];
        Vector3 to(corner.x - body.position.x, 0, corner.z - body.position.z);
        const float length = Math::Magnitude(to);
        if (length < 1e-4f) continue;
        const float slowDown = 2 * body.params.radius;
        const float left = length + route.rest[route.corner];
        const float speed = body.params.maxSpeed * std::min(1.0f, left / slowDown);
        body.desired = to * (speed / length);
    }

    // Avoidance, with the velocities every agent had at the end of the last step.
    for (size_t i = 0; i < count; ++i) {
        Body& body = bodies_[i];
        if (!body.walking) continue;
        if ((step_ + uint32_t(i)) % kAvoidCycle == 0 || step_ - body.neighboursStep >= kAvoidCycle) {
            FindNeighbours(int(i));
            int onCourse[kMaxNeighbours];
            const int obstacles = body.params.avoid ? NeighboursOnCourse(body, onCourse) : 0;
            if (obstacles > 0) Avoid(body, onCourse, obstacles);
            else body.avoiding = false;
        }
        body.next = body.desired;
        if (body.avoiding) {
            // The chosen turn and slowing, applied to the wanted velocity of this step.
            const Vector3& w = body.desired;
            body.next =
                Vector3(w.x * body.avoidCos - w.z * body.avoidSin, 0, w.x * body.avoidSin + w.z * body.avoidCos);
        }
    }

    // Velocity toward the chosen one within the acceleration, then the position it leads to.
    for (size_t i = 0; i < count; ++i) {
        Body& body = bodies_[i];
        if (!body.walking) continue;
        Vector3 change = body.next - body.velocity;
        const float most = body.params.maxAcceleration * dt;
        if (const float size = Math::Magnitude(change); size > most) change *= most / size;
        body.velocity += change;
        if (Math::Magnitude(body.velocity) <= 1e-4f) body.velocity = Vec3::Zero;
        body.next = body.position + body.velocity * dt;
    }

    float mostStep = 0;
    for (size_t i = 0; i < count; ++i)
        if (bodies_[i].walking) mostStep = std::max(mostStep, Math::Magnitude(bodies_[i].velocity) * dt);
    for (size_t i = 0; i < count; ++i)
        if (bodies_[i].walking) Push(int(i), mostStep);
    for (size_t i = 0; i < count; ++i)
        if (bodies_[i].walking || bodies_[i].pushWeight > 0) Move(int(i));
}

int Crowd::CellOf(const Vector3& p) const {
    const int x = std::clamp(int((p.x - gridMin_.x) / cellSize_), 0, columns_ - 1);
    const int z = std::clamp(int((p.z - gridMin_.z) / cellSize_), 0, rows_ - 1);
    return z * columns_ + x;
}

void Crowd::Link(int index, int cell) {
    Body& body = bodies_[size_t(index)];
    body.cell = cell;
    body.prevInCell = -1;
    body.nextInCell = cellHead_[size_t(cell)];
    if (body.nextInCell >= 0) bodies_[size_t(body.nextInCell)].prevInCell = index;
    cellHead_[size_t(cell)] = index;
}

void Crowd::Unlink(int index) {
    Body& body = bodies_[size_t(index)];
    if (body.cell < 0) return;
    if (body.prevInCell >= 0) bodies_[size_t(body.prevInCell)].nextInCell = body.nextInCell;
    else cellHead_[size_t(body.cell)] = body.nextInCell;
    if (body.nextInCell >= 0) bodies_[size_t(body.nextInCell)].prevInCell = body.prevInCell;
    body.cell = body.prevInCell = body.nextInCell = -1;
}

}  // namespace engine::nav_detail
