// The tutorial step tests' world: the game booted into the hangar scene with every tutorial marked
// done (so no tutorial controller runs), the real player and hangar, a tutorial data record of the
// tests' own, and helpers that enter, tick and exit one step the way the controller does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/registrations.h"
#include "character/player_character.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/money.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/start_up.h"
#include "framework/tutorial_data.h"
#include "hangar/hangar.h"
#include "hangar/hangar_customers_service.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"
#include "tutorial/base_hangar_state.h"
#include "tutorial/hangar_tutorial_controller_new.h"
#include "tutorial/hangar_tutorial_state_data.h"
#include "tutorial/tutorial_steps_controller.h"

namespace game::steps_test {

struct StepsWorld : ::testing::Test {
    testing_support::TestWorld world;
    PlayerCharacter* player = nullptr;
    Hangar* hangar = nullptr;
    TutorialData data;
    HangarTutorialControllerNew* controller = nullptr;
    std::vector<std::pair<HangarQuestState, StateAction>> announced;
    int finished = 0;

    void SetUp() override {
        app::RegisterAllComponents();
        engine::VantroOptions options;
        options.initFrames = 0;
        engine::Vantro::Configure(options);
        VantroApp::init();
        CompleteEveryTutorial();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Loading"));
        for (int i = 0; i < 300 && !Level(); ++i) world.Frame();
        ASSERT_NE(Level(), nullptr);
        player = Level()->PlayerCharacter();
        hangar = Level()->gameObject()->GetComponent<Hangar>();
        ASSERT_NE(hangar, nullptr);
        Hub().OnTutorialStateSwitched.Subscribe(
            this, [this](HangarQuestState s, StateAction a, BaseHangarState*) { announced.emplace_back(s, a); });
        data.ingameDialoguePopup = "Prefabs/Tutorial/DialoguePopup";
        // An idle controller (every tutorial is done) for the steps that reach its customers service.
        controller = engine::GameObject::Create("Tutorial")->AddComponent<HangarTutorialControllerNew>();
        controller->Initialize(hangar, hangar->customersService.get());
        ASSERT_FALSE(controller->IsTutorialActive());
        world.ClearLog();
    }
    void TearDown() override {
        if (EventsService* events = ServiceHub::EventsService())
            events->HangarEvents().OnTutorialStateSwitched.UnsubscribeAll(this);
        engine::Engine::Reset();
    }

    static void CompleteEveryTutorial() {
        HangarTutorialDataHolder::CompleteAllTutorials();
        HangarTutorialDataHolder::SetWasOilDerrickTutorialCompleted(true);
        HangarTutorialDataHolder::SetWasOilExchangeTutorialCompleted(true);
        HangarTutorialDataHolder::SetWasVehicleCraftedTutorialCompleted(true);
    }
    static LevelController* Level() {
        const game::LevelService* levels = ServiceHub::LevelService();
        LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
        return level && level->IsInitialized() && level->PlayerCharacter() ? level : nullptr;
    }
    static HangarEvents& Hub() { return ServiceHub::EventsService()->HangarEvents(); }
    static MoneyService& Wallet() { return *ServiceHub::MoneyService(); }

    HangarZoneController* Zone(HangarZoneType type) const { return hangar->GetZoneByType(type); }

    template <typename T>
    std::unique_ptr<T> Make(HangarQuestState state) {
        auto step = std::make_unique<T>();
        step->SetTutorialState(state);
        step->OnStateFinished.Subscribe(this, [this](ISequenceState*) { ++finished; });
        return step;
    }
    void Enter(BaseHangarState& step) {
        HangarTutorialStateData record;
        record.hangar = hangar;
        record.data = &data;
        record.controller = controller;
        step.OnStateEnter(&record);
    }
    // One frame of the world, then the step's own per-frame call (as the controller makes it).
    void Tick(BaseHangarState& step, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Frame();
            if (!step.IsExited()) step.Update();
        }
    }
    void TickFor(BaseHangarState& step, float seconds) { Tick(step, int(seconds / world.frameLength() + 0.5f)); }
    // Puts the player's roots `offset` metres (along x) from the transform, at another height.
    void PlaceNear(const engine::Transform* target, float offset = 0) {
        engine::Transform* roots = player->Roots()->transform();
        engine::Vector3 goal = target->position() + engine::Vector3(offset, 3, 0);
        player->transform()->SetPosition(player->transform()->position() + (goal - roots->position()));
    }
    StateAction LastAction() const { return announced.empty() ? StateAction::None : announced.back().second; }
};

}  // namespace game::steps_test
