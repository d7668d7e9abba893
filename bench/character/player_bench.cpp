// The player's per-step traffic at hangar scale: one physics step of the walking character while
// many animated workers hear its speed report, and one drag sample cast onto the ground.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "character/animation_controller.h"
#include "character/boxes_holder.h"
#include "character/character_movement_controller.h"
#include "character/character_physics_simulator.h"
#include "character/movement_infinity.h"
#include "character/player_character.h"
#include "framework/service_hub.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/time/engine.h"

namespace {

using engine::Vector3;

// Builds a floor, a player and, on request, animated workers, then times either a whole engine
// step while the player walks or a pair of ground casts from a camera. PlayerWorld wires the
// player in its constructor, and AddWorkers reuses the same animator controller for the crowd.
// Both benchmarks run one step after building their scene, so first-step work of new objects stays
// out of the timing.
constexpr float kStep = 0.02f;

struct PlayerWorld {
    // Lent as a raw pointer to the player's and the workers' animators, so it must live until the
    // engine has been reset.
    std::unique_ptr<engine::AnimatorController> controller = std::make_unique<engine::AnimatorController>();
    // Belongs to its game object, not to this struct; valid from the end of the constructor until
    // the engine is reset.
    game::CharacterMovementController* movement = nullptr;

    PlayerWorld() {
        engine::Engine::Reset();
        engine::PlayerPrefs::UseMemory();
        game::ServiceHub::Initialize();
        for (const char* name : {"Blend", "HasBoxes", "NeedHelp"}) {
            engine::AnimatorControllerParameter p;
            p.name = name;
            // The string_view makes this a comparison of text; == on two const char pointers would
            // compare addresses.
            p.type = std::string_view(name) == "Blend" ? engine::AnimatorControllerParameterType::Float
                                                       : engine::AnimatorControllerParameterType::Bool;
            controller->parameters.push_back(p);
        }
        engine::AnimatorState idle;
        idle.name = "Idle";
        controller->states = {idle};

        engine::GameObject* ground = engine::GameObject::Create("Ground");
        // The drag benchmark casts onto this layer, so the floor must carry it for the rays to
        // land.
        ground->SetLayer(engine::Layers::NameToLayer("Ground"));
        auto* floor = ground->AddComponent<engine::BoxCollider>();
        floor->size = {60, 1, 60};
        // Half of the 1 m thickness below zero puts the top of the floor at y = 0, where the
        // characters stand.
        floor->center = {0, -0.5f, 0};

        engine::GameObject* root = engine::GameObject::Create("Player");
        auto* player = root->AddComponent<game::PlayerCharacter>();
        engine::GameObject* model = engine::GameObject::Create("Model", root->transform());
        model->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
        model->AddComponent<game::CharacterPhysicsSimulator>();
        movement = model->AddComponent<game::CharacterMovementController>();
        model->AddComponent<game::CharacterRoots>();
        model->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller.get());
        // Runs after all the model's components are added, and before the movement controller is
        // given the player, so neither call meets a half-built character.
        player->Init();
        movement->Initialize(nullptr, nullptr, player, engine::Vec3::Zero);
    }
    // Resetting here, before the members are freed, keeps the controller alive for as long as
    // animators point to it.
    ~PlayerWorld() { engine::Engine::Reset(); }

    // Workers with their own carrier and animator, each driven by an AnimationController.
    void AddWorkers(int count) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject* worker = engine::GameObject::Create("Worker");
            // Rows of twenty at 2 m spacing: worker 45 stands at x = 10, z = 4.
            worker->transform()->SetPosition({float(i % 20) * 2, 0, float(i / 20) * 2});
            auto* carrier = worker->AddComponent<game::CharacterCollectingController>();
            auto* animator = worker->AddComponent<engine::Animator>();
            animator->SetRuntimeAnimatorController(controller.get());
            // The carrier and the animator are passed in, so both have to be added before this
            // component is initialised.
            worker->AddComponent<game::AnimationController>()->Initialize({animator}, carrier, false);
        }
    }
};

// One frame (one physics step) of the walking player with N workers hearing its speed report.
void BM_WalkingStepWithWorkers(benchmark::State& state) {
    PlayerWorld world;
    world.AddWorkers(int(state.range(0)));
    engine::Engine::Step(kStep);
    // One report sets the player walking; the loop sends another only to turn it round.
    world.movement->MovementBehaviour_OnMovementOccured({0, 0, 2});
    // A turn every 200 steps means every 4 s of simulated time at 0.02 s a step.
    int steps = 0;
    for (auto _ : state) {
        engine::Engine::Step(kStep);
        // Turn round now and then so the walk stays on the ground.
        if (++steps % 200 == 0)
            world.movement->MovementBehaviour_OnMovementOccured(-world.movement->newMovementDirection * 2.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
// Zero workers gives the cost of the player alone, to subtract from the larger crowds.
BENCHMARK(BM_WalkingStepWithWorkers)->Arg(0)->Arg(20)->Arg(100)->Arg(500);

// One drag sample: two rays from the camera onto the ground layer, through a scene of N obstacles.
void BM_DragSampleOntoTheGround(benchmark::State& state) {
    PlayerWorld world;
    for (int i = 0; i < int(state.range(0)); ++i) {
        engine::GameObject* crate = engine::GameObject::Create("Crate");
        // Thirty crates to a row at 1 m pitch: with 300 crates, x runs from -15 to 14 and z from
        // -15 to -6.
        crate->transform()->SetPosition({float(i % 30) - 15, 0.5f, float(i / 30) - 15});
        // No layer is set here, unlike on the floor, so the crates are scenery that a ground cast
        // has to get past.
        crate->AddComponent<engine::BoxCollider>();
    }
    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->transform()->SetPosition({0, 17, -13.5f});
    // From 17 m up, a 52 degree pitch meets the floor about 13.3 m ahead, so with z at -13.5 the
    // view centres near the origin.
    go->transform()->SetRotation(engine::Math::Euler(52, 0, 0));
    auto* camera = go->AddComponent<engine::Camera>();
    engine::Engine::Step(kStep);
    game::MovementInfinity drag;
    drag.Initialize(nullptr, camera, engine::Vec3::Zero);
    for (auto _ : state) {
        // The difference of two ground points is the drag in world space; each point needs its own
        // cast.
        Vector3 d = drag.GroundPoint({700, 1100}) - drag.GroundPoint({540, 900});
        benchmark::DoNotOptimize(d);
    }
    // One item is a full drag sample, so two casts.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DragSampleOntoTheGround)->Arg(0)->Arg(300);

}  // namespace
