// Shared set-up of the levels-mode scenario tests: the services, a data hub with a levels data
// asset of the test's own (scenario timings and one level's settings), the game's boxes data, and
// level roots built in code whose LevelController initialises when the root is first activated.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/registrations.h"
#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_target.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/input_manager.h"
#include "framework/level_controller.h"
#include "framework/levels_data.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/json/json.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"
#include "support/test_world.h"

namespace game::scenario_test {

// A template from an inline object list.
inline engine::Template MakeTemplate(const std::string& path, const std::string& objects) {
    auto templ = std::make_shared<engine::TemplateData>();
    templ->path = path;
    templ->file = path + ".json";
    templ->objects = engine::Json::parse(objects);
    return engine::Template(templ);
}

struct ScenarioTest : ::testing::Test {
    testing_support::TestWorld world{0.02f};
    std::unique_ptr<LevelsData> levels = std::make_unique<LevelsData>();
    DataHub* hub = nullptr;
    // Raised scenario events, in order.
    std::vector<std::string> events;
    std::vector<float> times;
    int completed = 0;
    int hangarLoads = 0;
    ServiceHub::Factories savedFactories = ServiceHub::factories();

    void SetUp() override {
        engine::PlayerPrefs::UseMemory();
        app::RegisterAllComponents();
        // The pointer input comes with the interface manager.
        engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
        ServiceHub::Initialize();
        // A finished level with no result scene goes back to the hangar: counted, not loaded.
        ServiceHub::factories().loadLastVisitedHangar = [this](HangarService*) { ++hangarLoads; };
        hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        hub->boxes = engine::DataAssets::Get<BoxesData>("BoxesData");
        hub->levels = levels.get();
        EventsService& hubEvents = *ServiceHub::EventsService();
        hubEvents.OnScenarioTriggered.Subscribe(
            this, [this](LevelModeType mode) { events.push_back("triggered " + engine::EnumName(mode)); });
        hubEvents.OnScenarioEnded.Subscribe(this, [this] { events.push_back("ended"); });
        hubEvents.OnScenarioTimeUpdated.Subscribe(this, [this](float t) { times.push_back(t); });
        hubEvents.OnLevelCompleted.Subscribe(this, [this](int) {
            events.push_back("completed");
            ++completed;
        });
    }
    void TearDown() override {
        engine::Engine::Reset();
        ServiceHub::Reset();
        ServiceHub::factories() = savedFactories;
    }

    void SetTimings(LevelModeType mode, float startDelay, float endDelay) {
        levels->scenariosInfo.push_back({mode, startDelay, endDelay});
    }
    void SetMode(LevelModeType mode) {
        LevelsData::LevelSettingsWithName entry;
        // The level service names an unnamed load by the active scene.
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        entry.levelName = scene ? scene->name() : std::string();
        entry.settings.modeType = mode;
        levels->settingsByLevelName = {entry};
    }

    // A level root built inactive by `build`, then activated: its controller initialises at once.
    LevelController* Level(const std::function<void(engine::GameObject* root, LevelController* controller)>& build) {
        engine::GameObject* root = engine::GameObject::Create("Level");
        root->SetActive(false);
        LevelController* controller = root->AddComponent<LevelController>();
        if (build) build(root, controller);
        root->SetActive(true);
        return controller;
    }

    // A car below `parent`: a root object holding the BoxesTarget, asking for `required` boxes.
    static BoxesTarget* AddCar(engine::Transform* parent, BoxType type, int required, const std::string& name = "Car") {
        engine::GameObject* carRoot = engine::GameObject::Create(name + "Root", parent);
        engine::GameObject* go = engine::GameObject::Create(name, carRoot->transform());
        engine::GameObject* flightRoot = engine::GameObject::Create("FlightRoot", go->transform());
        BoxesTarget* target = go->AddComponent<BoxesTarget>();
        target->boxesFlightRoot = flightRoot->transform();
        target->typeLimiter = type;
        target->requiredBoxesCount = required;
        target->SetBoxHolderType(BoxHolderType::Car);
        return target;
    }

    static void Reach(BoxesTarget* target) { ServiceHub::EventsService()->OnTargetReached.Raise(target); }
};

}  // namespace game::scenario_test
