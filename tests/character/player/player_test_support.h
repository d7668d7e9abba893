// Shared set-up of the player tests: a headless world stepping one physics step per frame, every
// component registered, the services built, and builders for a camera over a ground plane.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/registrations.h"
#include "framework/event_hubs.h"
#include "framework/input_manager.h"
#include "framework/level_controller.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "support/test_world.h"

namespace game::player_tests {

struct PlayerWorld : ::testing::Test {
    // One frame is one physics step.
    testing_support::TestWorld world{0.02f};

    void SetUp() override {
        engine::PlayerPrefs::UseMemory();
        app::RegisterAllComponents();
        engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
        ServiceHub::Initialize();
    }
    void TearDown() override { engine::Engine::Reset(); }

    static EventsService& Events() { return *ServiceHub::EventsService(); }
    static InputManager& Input() { return *ServiceHub::InputManager(); }
    // The root canvas's scale factor, which divides the drag length of full speed.
    static float CanvasScale() {
        const engine::Canvas* canvas = UiManager::Instance() ? UiManager::Instance()->Canvas() : nullptr;
        return canvas ? canvas->scaleFactor() : 1.0f;
    }

    // A ground box on layer "Ground", its top at y = 0, `size` wide in x and z.
    static engine::GameObject* MakeGround(float size = 40) {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(engine::Layers::NameToLayer("Ground"));
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->size = {size, 1, size};
        box->center = {0, -0.5f, 0};
        return ground;
    }
    // A camera 20 units above the origin looking straight down (screen up is world +z).
    static engine::Camera* MakeTopCamera() {
        engine::GameObject* go = engine::GameObject::Create("Game Camera");
        go->transform()->SetPosition({0, 20, 0});
        go->transform()->SetRotation(engine::Math::Euler(90, 0, 0));
        return go->AddComponent<engine::Camera>();
    }
    // Where the ray through a screen point meets the plane y = 0.
    static engine::Vector3 OnPlane(const engine::Camera& camera, const engine::Vector2& screen) {
        const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y, 0});
        const float t = -ray.origin.y / ray.direction.y;
        return ray.GetPoint(t);
    }
    static engine::PointerEventData Pointer(const engine::Vector2& position) {
        engine::PointerEventData data;
        data.position = position;
        return data;
    }
};

// A level root built in code: a character root and a camera; the level controller initialises as
// soon as the root is switched on and spawns the template at `characterPath`.
struct LevelWorld : PlayerWorld {
    LevelController::Subsystems saved = LevelController::subsystems();
    engine::Camera* camera = nullptr;

    void TearDown() override {
        LevelController::subsystems() = saved;
        PlayerWorld::TearDown();
    }
    // `extra` adds the level's other parts before it is switched on.
    LevelController* MakeLevel(const std::string& characterPath,
                               const std::function<void(engine::GameObject* root)>& extra = {}) {
        LevelController::subsystems().characterPath = [characterPath](CharacterType) { return characterPath; };
        LevelController::subsystems().currentCharacterType = [] { return CharacterType::Character; };
        camera = MakeTopCamera();
        engine::GameObject* root = engine::GameObject::Create("Level");
        root->SetActive(false);
        auto* level = root->AddComponent<LevelController>();
        level->gameCamera = camera;
        level->characterRoot = engine::GameObject::Create("Character Root", root->transform())->transform();
        if (extra) extra(root);
        root->SetActive(true);
        return level;
    }
};

}  // namespace game::player_tests
