// A hand-built hangar scene for the tutorial core: the started services, a data hub holding a
// tutorial data asset, a hangar root with zones, and fake steps registered for every step kind.
// A fake step records its enter and exit, finishes on demand, or at once when its kind is listed in
// finishOnEnter.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/registrations.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "framework/tutorial_data.h"
#include "hangar/hangar.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/json/enum_traits.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "support/temp_dir.h"
#include "support/test_world.h"
#include "tutorial/base_hangar_state.h"
#include "tutorial/hangar_tutorial_controller_new.h"
#include "tutorial/hangar_tutorial_state_creator.h"

namespace game::tutorial_test {

struct StepLog {
    std::vector<std::string> lines;
    std::set<HangarQuestState> finishOnEnter;
    std::vector<class FakeStep*> live;
};

inline StepLog& Log() {
    static StepLog log;
    return log;
}

class FakeStep : public BaseHangarState {
public:
    ~FakeStep() override { std::erase(Log().live, this); }
    void OnStateEnter(StateData* data) override {
        BaseHangarState::OnStateEnter(data);
        Log().live.push_back(this);
        Log().lines.push_back("enter " + engine::EnumName(TutorialState()));
        if (Log().finishOnEnter.count(TutorialState())) Finish();
    }
    void OnStateExit() override {
        Log().lines.push_back("exit " + engine::EnumName(TutorialState()));
        BaseHangarState::OnStateExit();
    }
    void Finish() { RaiseStateFinished(); }
    // A finish report that ignores the at-most-once rule (a late call of a dropped step).
    void FinishAgain() { OnStateFinished.Raise(this); }
};

inline void RegisterFakeSteps() {
    for (HangarQuestState s : engine::EnumValues<HangarQuestState>()) {
        const int v = int(s);
        if (v == 0 || v == 24 || v == 25 || v >= 200) continue;
        HangarTutorialStateCreator::Register<FakeStep>(s);
    }
}

struct TutorialFixture : ::testing::Test {
    testing_support::TestWorld world{0.05f};
    testing_support::TempDir assets;
    TutorialData tutorialData;
    Hangar* hangar = nullptr;
    std::vector<std::string> tutorialEvents;

    void SetUp() override {
        app::RegisterAllComponents();
        RegisterFakeSteps();
        Log() = StepLog{};
        tutorialData.startMoneyAmount = 50;
        tutorialData.tutorialPhrases = {{HangarQuestState::CabinetUnlock, "Open the office"},
                                        {HangarQuestState::CabinetMoneyStashing, "Earn {}for the office"}};
    }
    void TearDown() override {
        if (DataHub* hub = DataHub::instance.Get()) hub->tutorial = nullptr;
        engine::Engine::Reset();
        Log() = StepLog{};
    }

    // Starts over: an empty store and a new world.
    void Rebuild(const std::string& sceneName = "LevelHangar") {
        engine::Engine::Reset();
        engine::PlayerPrefs::DeleteAll();
        tutorialEvents.clear();
        Build(sceneName);
    }

    // The services and an empty hangar scene of that name.
    void Build(const std::string& sceneName = "LevelHangar") {
        std::filesystem::create_directories(assets / "scenes");
        std::ofstream(assets / "scenes" / (sceneName + ".json")) << R"({"objects": []})";
        engine::World& w = engine::World::Get();
        const std::string realRoot = w.assetsRoot;
        w.assetsRoot = assets.path().string();
        ASSERT_TRUE(w.LoadSceneNow(sceneName));
        w.assetsRoot = realRoot;

        engine::Vantro::Configure({});
        ServiceHub::Initialize();
        // The analytics-only steps are done, so they do not run beside the tested tutorial.
        engine::PlayerPrefs::SetString("CompletedAnalyticsStates", "[39,40,41]");
        engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();
        engine::GameObject::Create("DataHub")->AddComponent<DataHub>()->tutorial = &tutorialData;
        hangar = engine::GameObject::Create(sceneName)->AddComponent<Hangar>();
        hangar->SetHangarId(sceneName == "LevelHarbor" ? HangarType::Harbor : HangarType::Hangar);
        ServiceHub::EventsService()->OnTutorialStateChanged.Subscribe(this, [this](bool started, TutorialType t) {
            tutorialEvents.push_back((started ? "start " : "end ") + engine::EnumName(t));
        });
    }

    HangarTutorialControllerNew* AddController() {
        auto* controller = hangar->gameObject()->AddComponent<HangarTutorialControllerNew>();
        controller->Initialize(hangar, nullptr);
        return controller;
    }

    HangarZoneController* Zone(const std::string& name, HangarZoneType type, bool unlocked) {
        engine::GameObject* go = engine::GameObject::Create(name, hangar->transform());
        auto* zone = go->AddComponent<HangarZoneController>();
        zone->itemType = UpgradeItemType::Zone;
        zone->zoneType = type;
        zone->minLevelToUnlcok = 1;
        zone->upgradeInfos.resize(1);
        if (unlocked) zone->upgradeLevel = 1;
        hangar->zones.push_back(zone);
        return zone;
    }

    // The fake step running now (the last one entered and not exited).
    static FakeStep* Current() { return Log().live.empty() ? nullptr : Log().live.back(); }
    static std::vector<std::string> TakeLines() { return std::exchange(Log().lines, {}); }
};

// Every main-tutorial flag set, so that no main tutorial is chosen.
inline void CompleteMainTutorials() {
    for (TutorialType t : {TutorialType::First, TutorialType::Second, TutorialType::Cabinet, TutorialType::Laboratory,
                           TutorialType::SecondVehicleCraft, TutorialType::OilDerrick, TutorialType::OilExchange})
        engine::PlayerPrefs::SetInt(t == TutorialType::First                ? "WasHangarTutorialCompleted"
                                    : t == TutorialType::Second             ? "WasSecondTutorialCompleted"
                                    : t == TutorialType::Cabinet            ? "WasCabinetTutorialCompleted"
                                    : t == TutorialType::Laboratory         ? "WasLaboratoryTutorialCompleted"
                                    : t == TutorialType::SecondVehicleCraft ? "WasVehicleCraftTutorialCompleted"
                                    : t == TutorialType::OilDerrick         ? "WasOilDirreckTutorialCompleted"
                                                                            : "WasOilExchangeTutorialCompleted",
                                    1);
}

// Every event tutorial done, so that the controller creates no listener.
inline void CompleteEventTutorials() {
    for (const char* key :
         {"WasReceptionLimit1TutorialCompleted", "WasReceptionLimit2TutorialCompleted",
          "WasVipCustomerTutorialCompleted", "WasFireTutorialCompleted", "WasVehicleCraftedTutorialCompleted"})
        engine::PlayerPrefs::SetInt(key, 1);
}

}  // namespace game::tutorial_test
