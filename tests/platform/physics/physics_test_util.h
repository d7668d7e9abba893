// Small scenes for the physics tests.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/game_object.h"
#include "support/test_world.h"

namespace physics_test {

using namespace engine;

// `position` is the centre and `size` the full edge lengths, so a unit box stands on the ground at
// y = 0.5.
inline GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false,
                           int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

// `y` is the height of the top face: the box is 1 thick and its centre lies half of that below.
inline GameObject* MakeGround(float y = 0) { return MakeBox("Ground", {0, y - 0.5f, 0}, {100, 1, 100}); }

inline Rigidbody* MakeBody(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1},
                           float mass = 1) {
    GameObject* go = MakeBox(name, position, size);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
}

// Records trigger and collision callbacks as text lines: "enter A B" (A heard B).
class Recorder : public Component {
public:
    // Neither list is owned, and a null one is skipped. They must stay alive for as long as
    // callbacks can arrive, including those sent while the world is torn down.
    std::vector<std::string>* log = nullptr;
    std::vector<Collision>* collisions = nullptr;
    void OnTriggerEnter(Collider* other) override { Add("enter", other); }
    void OnTriggerExit(Collider* other) override { Add("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Add("hit", c.collider);
        if (collisions) collisions->push_back(c);
    }

private:
    void Add(const char* what, Collider* other) {
        if (log) log->push_back(std::string(what) + " " + gameObject()->name() + " " + other->gameObject()->name());
    }
};

// Connects just the text log; a test that also wants the collision data sets `collisions` on the
// recorder returned.
inline Recorder* Record(GameObject* go, std::vector<std::string>& log) {
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    return r;
}

// Matches whole lines, so "enter Zone Box" does not count "enter Zone Box2".
inline int Count(const std::vector<std::string>& log, const std::string& line) {
    int n = 0;
    for (const auto& l : log) n += l == line;
    return n;
}

}  // namespace physics_test
