// The peer engine's navigation level: a 60 x 60 m floor (top at y = 0) with 8 box obstacles 1.5 m
// high, baked for an agent of radius 0.6 m, height 2 m and climb 0.9 m.
#pragma once

#include <random>
#include <vector>

#include "platform/nav/nav_mesh.h"
#include "platform/physics/shape.h"
#include "platform/scene/game_object.h"

namespace peer_level {

using engine::Vector3;

inline constexpr float kFloorSize = 60.0f;
inline constexpr float kObstacleHeight = 1.5f;

struct Obstacle {
    float x, z, sizeX, sizeZ;
};
inline constexpr Obstacle kObstacles[] = {
    {-15, -15, 8, 4}, {10, -12, 4, 12}, {0, 0, 10, 10},  {-12, 14, 14, 3},
    {16, 16, 6, 6},   {-22, 0, 3, 16},  {22, -2, 3, 10}, {4, 20, 3, 8},
};

struct Geometry {
    std::vector<Vector3> floor;
    std::vector<Vector3> obstacles;
};

inline Geometry Triangles() {
    Geometry g;
    engine::physics_detail::AppendBoxTriangles({0, -0.5f, 0}, {kFloorSize / 2, 0.5f, kFloorSize / 2}, g.floor);
    for (const Obstacle& o : kObstacles)
        engine::physics_detail::AppendBoxTriangles({o.x, kObstacleHeight / 2, o.z},
                                                   {o.sizeX / 2, kObstacleHeight / 2, o.sizeZ / 2}, g.obstacles);
    return g;
}

// A surface with the level's agent settings, not yet built.
inline engine::NavMeshSurface* Surface() {
    engine::NavMeshSurface* surface = engine::GameObject::Create("Level")->AddComponent<engine::NavMeshSurface>();
    surface->agentRadius = 0.6f;
    surface->agentHeight = 2.0f;
    surface->agentClimb = 0.9f;
    surface->agentSlope = 45.0f;
    return surface;
}

inline engine::NavMeshSurface* BuiltSurface() {
    engine::NavMeshSurface* surface = Surface();
    const Geometry g = Triangles();
    surface->BuildFromTriangles(g.floor, g.obstacles);
    return surface;
}

// A uniform floor point that lies on the walkable mesh (not inside an obstacle or its margin).
inline Vector3 RandomPoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> d(-29.0f, 29.0f);
    for (int i = 0; i < 64; ++i) {
        const Vector3 p(d(rng), 0, d(rng));
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(p, 1.0f, hit) &&
            glm::length(glm::vec2(hit.position.x - p.x, hit.position.z - p.z)) < 0.01f)
            return hit.position;
    }
    return {-28, 0, -28};
}

}  // namespace peer_level
