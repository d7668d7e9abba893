// The peer engine's physics workload, built the same way: a 60 x 60 m arena (static floor, four 8 m
// walls), 500 resting 1 m boxes in a 25 x 20 grid at 2 m pitch, 50 moving 1 m boxes at y = 3 (no
// gravity, y and rotation locked, bounce 1, friction 0, 3-6 m/s), 100 trigger volumes 3 x 2 x 3 m in
// a 10 x 10 grid at 6 m pitch at the moving boxes' height. 250 warm-up ticks (the resting boxes fall
// asleep), then 2500 measured 50 Hz ticks; every 50 ticks the moving boxes get their start speed back.
// The argument tiles the arena n x n times inside one set of walls (n = 1 is the peer's scene).
// Counters: trigger enter and exit events heard by the volumes over the measured ticks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"

namespace {

using namespace engine;

constexpr float kTick = 0.02f;
constexpr int kWarmTicks = 250;
constexpr int kMeasuredTicks = 2500;
constexpr int kRestoreEvery = 50;
constexpr float kArena = 60;

class EventCounter : public Component {
public:
    int* enters = nullptr;
    int* exits = nullptr;
    void OnTriggerEnter(Collider*) override { ++*enters; }
    void OnTriggerExit(Collider*) override { ++*exits; }
};

// The engine has no physics materials: bounce and friction go on the backend objects.
void SetMaterial(Collider* c, float bounce, float friction) {
    PhysicsWorld::Get().Sync();
    btCollisionObject* o = PhysicsWorld::Get().ObjectOf(c);
    o->setRestitution(bounce);
    o->setFriction(friction);
}

BoxCollider* StaticBox(const Vector3& position, const Vector3& size) {
    GameObject* go = GameObject::Create("Static");
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

struct Moving {
    Rigidbody* body;
    Vector3 direction;
    float speed;
};

struct PeerScene {
    std::vector<Moving> moving;
    std::vector<GameObject*> triggers;
    int enters = 0, exits = 0;

    PeerScene(int tiles, bool withTriggers) {
        std::mt19937 rng(20240601);
        std::uniform_real_distribution<float> angle(0, 2 * 3.14159265f), speed(3, 6);
        float half = kArena * float(tiles) * 0.5f;
        StaticBox({0, -0.5f, 0}, {half * 2 + 20, 1, half * 2 + 20});
        const Vector3 walls[4][2] = {{{half + 0.5f, 4, 0}, {1, 8, half * 2 + 2}},
                                     {{-half - 0.5f, 4, 0}, {1, 8, half * 2 + 2}},
                                     {{0, 4, half + 0.5f}, {half * 2 + 2, 8, 1}},
                                     {{0, 4, -half - 0.5f}, {half * 2 + 2, 8, 1}}};
        for (const auto& w : walls) SetMaterial(StaticBox(w[0], w[1]), 1, 0);
        for (int tx = 0; tx < tiles; ++tx)
            for (int tz = 0; tz < tiles; ++tz) {
                Vector3 origin(float(tx) * kArena - half + kArena * 0.5f, 0, float(tz) * kArena - half + kArena * 0.5f);
                for (int ix = 0; ix < 25; ++ix)
                    for (int iz = 0; iz < 20; ++iz)
                        StaticBox(origin + Vector3(-24 + float(ix) * 2, 0.5f, -19 + float(iz) * 2), {1, 1, 1})
                            ->gameObject()
                            ->AddComponent<Rigidbody>();
                for (int i = 0; i < 50; ++i) {
                    BoxCollider* box = StaticBox(
                        origin + Vector3(-24.75f + float(i % 10) * 5.5f, 3, -22 + float(i / 10) * 11), {1, 1, 1});
                    auto* rb = box->gameObject()->AddComponent<Rigidbody>();
                    rb->useGravity = false;
                    rb->angularDrag = 0;
                    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
                    float a = angle(rng);
                    Moving m{rb, Vector3(std::cos(a), 0, std::sin(a)), speed(rng)};
                    rb->SetVelocity(m.direction * m.speed);
                    SetMaterial(box, 1, 0);
                    moving.push_back(m);
                }
                if (!withTriggers) continue;
                for (int ix = 0; ix < 10; ++ix)
                    for (int iz = 0; iz < 10; ++iz) {
                        BoxCollider* box =
                            StaticBox(origin + Vector3(-27 + float(ix) * 6, 3, -27 + float(iz) * 6), {3, 2, 3});
                        box->isTrigger = true;
                        auto* counter = box->gameObject()->AddComponent<EventCounter>();
                        counter->enters = &enters;
                        counter->exits = &exits;
                        triggers.push_back(box->gameObject());
                    }
            }
    }

    void RestoreSpeeds() {
        for (Moving& m : moving) {
            Vector3 v = m.body->velocity();
            float s = glm::length(v);
            m.body->SetVelocity(s > 0.01f ? v * (m.speed / s) : m.direction * m.speed);
        }
    }

    void Tick(int& count) {
        Physics::Simulate(kTick);
        if (++count % kRestoreEvery == 0) RestoreSpeeds();
    }
};

void RunPeerPhysics(benchmark::State& state, bool withTriggers) {
    Log::SetStderr(false);
    Engine::Reset();
    {
        PeerScene scene(int(state.range(0)), withTriggers);
        int count = 0;
        for (int i = 0; i < kWarmTicks; ++i) scene.Tick(count);
        scene.enters = scene.exits = 0;
        for (auto _ : state) scene.Tick(count);
        int asleep = 0;
        for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) asleep += rb->IsSleeping() ? 1 : 0;
        state.counters["enters"] = scene.enters;
        state.counters["exits"] = scene.exits;
        state.counters["asleep"] = asleep;
    }
    Engine::Reset();
}

void BM_PeerPhysicsTick(benchmark::State& state) { RunPeerPhysics(state, true); }
void BM_PeerPhysicsTickNoTriggers(benchmark::State& state) { RunPeerPhysics(state, false); }

BENCHMARK(BM_PeerPhysicsTick)->Arg(1)->Arg(2)->Arg(4)->Iterations(kMeasuredTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerPhysicsTickNoTriggers)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(kMeasuredTicks)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
