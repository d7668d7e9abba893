// Small navigation scenes built in code: floors and obstacles as box colliders under a surface.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "support/test_world.h"

namespace nav_test {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshSurface;
using engine::Transform;
using engine::Vector3;

// A box collider centred at `center` on the named layer.
inline GameObject* Box(const std::string& name, Transform* parent, Vector3 center, Vector3 size,
                       const char* layer = "Ground") {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(center);
    go->SetLayer(engine::Layers::NameToLayer(layer));
    go->AddComponent<engine::BoxCollider>()->size = size;
    return go;
}

// A floor whose top is at y = 0, spanning [x0, x1] x [z0, z1].
inline GameObject* Floor(const std::string& name, Transform* parent, float x0, float x1, float z0, float z1) {
    return Box(name, parent, {(x0 + x1) / 2, -0.5f, (z0 + z1) / 2}, {x1 - x0, 1, z1 - z0});
}

// An obstacle standing on the floor, 2 m tall.
inline GameObject* Obstacle(const std::string& name, Transform* parent, float x0, float x1, float z0, float z1) {
    return Box(name, parent, {(x0 + x1) / 2, 1.0f, (z0 + z1) / 2}, {x1 - x0, 2, z1 - z0}, "Default");
}

inline NavMeshSurface* Surface(const std::string& name = "Navigation") {
    return GameObject::Create(name)->AddComponent<NavMeshSurface>();
}

inline NavMeshAgent* Agent(Vector3 at, float stoppingDistance = 0, const std::string& name = "Walker") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    NavMeshAgent* agent = go->AddComponent<NavMeshAgent>();
    agent->stoppingDistance = stoppingDistance;
    return agent;
}

inline float Flat(const Vector3& a, const Vector3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Steps frames until the agent has arrived (path planned, remaining within its stopping distance and
// standing still) or `seconds` pass. True on arrival.
inline bool WalkUntilArrived(testing_support::TestWorld& world, const NavMeshAgent& agent, float seconds) {
    const int frames = int(seconds / world.frameLength());
    for (int i = 0; i < frames; ++i) {
        world.Frame();
        if (!agent.pathPending() && agent.hasPath() &&
            agent.remainingDistance() <= std::max(agent.stoppingDistance, 0.05f) &&
            glm::length(agent.velocity()) == 0.0f)
            return true;
    }
    return false;
}

}  // namespace nav_test
