// Internal to the nav folder: the agents of one surface and their step.
//
// Each agent keeps a Detour path corridor from step to step and the corners of the straight path
// along it, with the length left from each corner to the end: the corners are found again only for
// a new path, or once the agent has strayed off the straight line (avoidance, a push, an early
// turn) for a few steps and entered another polygon, or for longer. A step that stays on the same
// level polygon does not query the mesh. Neighbours come from a uniform grid that an agent changes
// cell in only when it moves; each walker looks for them, and samples avoidance velocities when one
// is on a course to meet it, every fourth step. An agent standing still costs nothing until a
// walker pushes it.
#pragma once

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace engine::nav_detail {

struct CrowdAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 0;  // zero holds the agent in place, keeping its path
    float maxAcceleration = 0;
    bool avoid = false;  // may sample avoidance velocities this step
};

enum class CrowdTarget : uint8_t { None, Requesting, Valid, Failed };

class Crowd {
public:
    // Room for `capacity` agents on the mesh within the bounds, most of them `agentRadius` wide.
    Crowd(int capacity, float agentRadius, dtNavMeshQuery& query, const dtQueryFilter& filter, const Vector3& boundsMin,
          const Vector3& boundsMax);
    ~Crowd();

    int capacity() const { return int(bodies_.size()); }
    // An agent at `position` on polygon `ref`; -1 when the crowd is full.
    int AddAgent(dtPolyRef ref, const Vector3& position, const CrowdAgentParams& params);
    void RemoveAgent(int index);
    void SetParams(int index, const CrowdAgentParams& params) { bodies_[size_t(index)].params = params; }
    void SetVelocity(int index, const Vector3& velocity);

    // The way to `position` on polygon `ref` is planned at the next step.
    void RequestMoveTarget(int index, dtPolyRef ref, const Vector3& position);
    // Drops the target; the agent stands where it is.
    void ResetMoveTarget(int index);

    CrowdTarget target(int index) const { return bodies_[size_t(index)].target; }
    Vector3 position(int index) const { return bodies_[size_t(index)].position; }
    Vector3 velocity(int index) const { return bodies_[size_t(index)].velocity; }
    // The end of the planned path (the target, or the nearest reachable point to it).
    Vector3 pathEnd(int index) const;
    // Length of the straight path left to walk.
    float RemainingLength(int index);
    // Whether the last step moved the agent.
    bool moved(int index) const { return bodies_[size_t(index)].moved; }

    void Update(float dt);

private:
    static constexpr int kMaxNeighbours = 6;
    static constexpr int kMaxCorners = 32;

    struct Body {
        Vector3 position{0, 0, 0};
        Vector3 velocity{0, 0, 0};
        Vector3 desired{0, 0, 0};  // the steering velocity before avoidance
        Vector3 next{0, 0, 0};     // the position this step moves to
        Vector3 push{0, 0, 0};     // separation from overlapping agents, summed
        CrowdAgentParams params;
        float pushWeight = 0;
        int cell = -1;
        int prevInCell = -1;
        int nextInCell = -1;
        CrowdTarget target = CrowdTarget::None;
        bool active = false;
        bool walking = false;  // moves this step along its path
        bool moved = false;
        bool avoiding = false;  // turns the wanted velocity by the angle below and slows it by its size
        float avoidCos = 1;
        float avoidSin = 0;
        uint32_t neighboursStep = 0;  // the step the neighbours were looked for at
        float clearance = 0;          // the room between the agent and its nearest neighbour then
        int neighbourCount = 0;
        int neighbours[kMaxNeighbours];
    };
    struct Route {
        dtPathCorridor corridor;
        dtPolyRef targetRef = 0;
        Vector3 targetPosition{0, 0, 0};
        Vector3 corners[kMaxCorners];
        float rest[kMaxCorners];  // path length from each corner to the end
        int cornerCount = 0;
        int corner = 0;  // the corner being walked to
        bool cornersStale = true;
        bool positionStale = false;  // the corridor's position lags the agent's within its first polygon
        bool strayed = false;        // off the straight line since the corners were found
        dtPolyRef strayedFrom = 0;
        uint8_t staleFrames = 0;
    };

    // Whether `p` lies on polygon `ref` and the polygon is level (so moving on it keeps the height).
    bool OnLevelPolygon(dtPolyRef ref, const Vector3& p);
    void SyncCorridor(int index);
    void Plan(int index);
    void FindCorners(int index);
    void FindNeighbours(int index);
    int NeighboursOnCourse(const Body& self, int* onCourse) const;
    // The soonest time within the horizon at which a velocity meets one of the obstacles.
    float Soonest(const Body& body, float cx, float cz, const int* obstacles, int count) const;
    void Avoid(Body& body, const int* obstacles, int count);
    // `mostStep` is the longest step any walker takes.
    void Push(int index, float mostStep);
    void Move(int index);
    int CellOf(const Vector3& p) const;
    void Link(int index, int cell);
    void Unlink(int index);

    dtNavMeshQuery& query_;
    const dtQueryFilter& filter_;
    std::vector<Body> bodies_;
    std::vector<std::unique_ptr<Route>> routes_;
    Vector3 gridMin_;
    float cellSize_;
    int columns_;
    int rows_;
    std::vector<int> cellHead_;
    uint32_t step_ = 1;
    std::vector<dtPolyRef> pathScratch_;
    std::vector<int8_t> level_;  // per polygon of the mesh's tile: -1 not yet known, 0 sloped, 1 level
};

}  // namespace engine::nav_detail
