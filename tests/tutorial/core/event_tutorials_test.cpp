/*
 * Runs event tutorials, their trigger listeners and their steps inside a booted game. One test
 * uses fake steps to follow a main tutorial being interrupted and resumed. The listener tests call
 * Initialize(), change the hangar or raise its events, and then call Update() by hand, counting
 * triggers without starting a tutorial. The step tests enter real steps with a record built by the
 * fixture and move time on with world.Step(), checking that an exit gives back what the step took
 * over.
 */
#include <gtest/gtest.h>

#include "booted_tutorial.h"
#include "character/character_services.h"
#include "facilities/emergency_events_controller.h"
#include "facilities/laboratory_stand.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/input_manager.h"
#include "framework/ui_manager.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/time/time.h"
#include "tutorial/emergency_tutorial_listeners.h"
#include "tutorial/event_tutorial_states.h"
#include "tutorial/reception_tutorial_listeners.h"
#include "tutorial/second_vehicle_crafted_tutorial_listener.h"

namespace game::tutorial_test {
namespace {

using S = HangarQuestState;
using T = TutorialType;
using Lines = std::vector<std::string>;

void SetFlags(std::initializer_list<const char*> keys) {
    for (const char* key : keys) engine::PlayerPrefs::SetInt(key, 1);
}

// Flags that leave only the office tutorial and the vehicle reveal (pending at once: two types).
void OfficeWithRevealPending() {
    SetFlags({"WasHangarTutorialCompleted", "WasSecondTutorialCompleted", "WasVehicleCraftTutorialCompleted",
              "WasReceptionLimit1TutorialCompleted", "WasReceptionLimit2TutorialCompleted",
              "WasVipCustomerTutorialCompleted", "WasFireTutorialCompleted"});
    engine::PlayerPrefs::SetString("CompletedAnalyticsStates", "[39,40,41]");
    engine::PlayerPrefs::SetString("UnlockedSkinsPool", "[25,16]");
}

TEST_F(BootedTutorial, AnEventTutorialInterruptsTheMainOneAndHandsBackToItsStepEnteredAnew) {
    // The flags are passed as a callback because Boot() has to write them after the store is empty
    // and before the Loading scene reads them.
    Boot(OfficeWithRevealPending, true);
    Hangar* hangar = ActiveHangar();
    HangarTutorialControllerNew* controller = hangar->Tutorial();
    ASSERT_NE(controller, nullptr);
    world.Frames(3);
    // The stack grows towards the back: Cabinet stays underneath while SecondVehicleCrafted, the
    // last entry, runs.
    EXPECT_EQ(controller->TutorialsStack(), (std::vector<T>{T::Cabinet, T::SecondVehicleCrafted}));
    // The interrupted step gets a regular exit, so a step must clean up there even though it has
    // not finished, and must bear being entered again.
    EXPECT_EQ(Log().lines,
              (Lines{"enter CabinetMoneyStashing", "exit CabinetMoneyStashing", "enter SecondVehicleUnlock"}));
    EXPECT_TRUE(controller->TutorialListeners().empty());

    Log().lines.clear();
    ASSERT_FALSE(Log().live.empty());
    // The step entered last is at the back of the live list, here SecondVehicleUnlock.
    Log().live.back()->Finish();
    EXPECT_EQ(Log().lines, (Lines{"exit SecondVehicleUnlock", "enter CabinetMoneyStashing"}));
    EXPECT_EQ(controller->CurrentTutorialType(), T::Cabinet);
    EXPECT_TRUE(HangarTutorialDataHolder::WasVehicleCraftedTutorialCompleted());
    // Cabinet is announced as started twice and never as ended, so subscribers cannot pair each
    // start with an end.
    EXPECT_EQ(tutorialEvents,
              (Lines{"start Cabinet", "start SecondVehicleCrafted", "end SecondVehicleCrafted", "start Cabinet"}));
    // The event tutorial keeps the first step it stored.
    EXPECT_EQ(HangarTutorialDataHolder::VehicleCraftedTutorialState(), S::SecondVehicleUnlock);
}

// Boots with the real steps. CompleteAllTutorials() leaves the oil and reveal tutorials open, so a
// test that depends on other flags sets them itself. `triggers` is shared by the listeners that
// get a Count() callback, which makes it a running total.
struct ListenerTest : BootedTutorial {
    Hangar* hangar = nullptr;
    int triggers = 0;
    ITutorialTriggerListener::TriggerAction Count() {
        return [this](ITutorialTriggerListener*) { ++triggers; };
    }
    void SetUp() override {
        Boot([] { HangarTutorialDataHolder::CompleteAllTutorials(); }, false);
        hangar = ActiveHangar();
    }
    // A zone of a hand-made hangar, opened or not, with a transformator bought or not.
    struct Made {
        Hangar* hangar;
        HangarZoneController* zone;
        UpgradableItem* transformator;
    };
    // Builds a hangar next to the booted one, holding one zone with one transformator, so a test
    // controls both levels exactly. Each call adds another set of objects; they stay until
    // TearDown() resets the engine.
    Made MakeHangar(HangarZoneType type, bool zoneOpen, bool transformatorBought) {
        auto* h = engine::GameObject::Create("OtherHangar")->AddComponent<Hangar>();
        auto* zone = engine::GameObject::Create("Zone", h->transform())->AddComponent<HangarZoneController>();
        zone->itemType = UpgradeItemType::Zone;
        zone->zoneType = type;
        zone->minLevelToUnlcok = 1;
        // With an unlock level of 1, an upgrade level of 1 makes the zone open and 0 leaves it
        // closed. The transformator below follows the same scheme.
        zone->upgradeLevel = zoneOpen ? 1 : 0;
        auto* item = engine::GameObject::Create("Unpacker", zone->transform())->AddComponent<UpgradableItem>();
        item->itemType = UpgradeItemType::Transformator;
        item->minLevelToUnlcok = 1;
        item->upgradeLevel = transformatorBought ? 1 : 0;
        zone->upgradableItems.emplace_back(item);
        h->zones.push_back(zone);
        return {h, zone, item};
    }
};

TEST_F(ListenerTest, TheVipListenerWaitsOutAFireAndTriggersOnce) {
    // Zone open and transformator bought: the condition holds from the start, so Initialize()
    // alone makes the launch pending and just the fire holds it back.
    Made made = MakeHangar(HangarZoneType::Third, true, true);
    auto* emergencies = made.hangar->gameObject()->AddComponent<EmergencyEventsController>();
    made.hangar->emergencyEventsController = emergencies;
    emergencies->currentState = EmergencyEventsController::State::Fire;
    VipCustomerTutoriaListener vip;
    vip.Initialize(made.hangar, T::VipCustomer, Count());
    EXPECT_TRUE(vip.isTutorialLaunchPending);
    vip.Update();
    vip.Update();
    EXPECT_EQ(triggers, 0);
    emergencies->currentState = EmergencyEventsController::State::None;
    // The first update after the fire triggers and clears the pending mark, so the second one adds
    // nothing.
    vip.Update();
    vip.Update();
    EXPECT_EQ(triggers, 1);
    EXPECT_FALSE(vip.isTutorialLaunchPending);
}

TEST_F(ListenerTest, ZoneListenersTriggerWhenTheirZonesFirstTransformatorIsBought) {
    struct Case {
        const char* name;
        HangarZoneType zone;
        bool zoneOpen;
        bool vip;
    } cases[] = {{"vip, open zone", HangarZoneType::Third, true, true},
                 {"vip, zone opens later", HangarZoneType::Third, false, true},
                 {"fire, open zone", HangarZoneType::Second, true, false},
                 {"fire, zone opens later", HangarZoneType::Second, false, false}};
    // VIP watches the Third zone and fire the Second. Each is tried with the zone open from the
    // start and with the zone opening later, when the listener first has to hear of the zone and
    // then of the purchase.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        triggers = 0;
        Made made = MakeHangar(c.zone, c.zoneOpen, false);
        std::unique_ptr<ZoneTransformatorTutorialListener> listener;
        if (c.vip) listener = std::make_unique<VipCustomerTutoriaListener>();
        else listener = std::make_unique<FireTutoriaListener>();
        listener->Initialize(made.hangar, c.vip ? T::VipCustomer : T::Fire, Count());
        // Nothing has been bought yet, so this update must not trigger.
        listener->Update();
        EXPECT_EQ(triggers, 0);
        if (!c.zoneOpen) {
            // The level is raised before the event, so that a handler looking at the zone already
            // finds it open. The purchase below keeps the same order.
            made.zone->upgradeLevel = 1;
            made.hangar->OnZoneUnlock.Raise(made.zone);
        }
        made.transformator->upgradeLevel = 1;
        made.zone->OnChildItemUnlocked.Raise(made.zone, made.transformator);
        listener->Update();
        listener->Update();
        EXPECT_EQ(triggers, 1);
        // A second transformator is not heard any more.
        made.zone->OnChildItemUnlocked.Raise(made.zone, made.transformator);
        EXPECT_EQ(triggers, 1);
        // Dropped at the end of the round, before the listener object is destroyed, while the
        // hangar it was initialized with still exists.
        listener->Deinitialize();
    }
}

TEST_F(ListenerTest, TheRevealListenerWaitsForTheCraftTutorialThenACraftStopAndHearsNothingOnceDropped) {
    // The boot marked the craft tutorial as completed. It is reopened here, and the pool gets a
    // single type, so that the listener neither listens nor is pending at once.
    HangarTutorialDataHolder::SetWasVehicleCraftTutorialCompleted(false);
    engine::PlayerPrefs::SetString("UnlockedSkinsPool", "[25]");
    SecondVehicleCraftedTutorialListener reveal;
    reveal.Initialize(hangar, T::SecondVehicleCrafted, Count());
    HangarEvents& hub = ServiceHub::EventsService()->HangarEvents();
    hub.ChangeVehicleCraftState(false);  // not listening yet: the craft tutorial still runs
    reveal.Update();
    EXPECT_EQ(triggers, 0);
    // The end of another tutorial must not start the listening; only the end of SecondVehicleCraft
    // on the next line does.
    ServiceHub::EventsService()->SetTutorialState(false, T::Cabinet);
    ServiceHub::EventsService()->SetTutorialState(false, T::SecondVehicleCraft);
    // A craft that starts is not enough. The later change to false, the stop, makes the tutorial
    // pending.
    hub.ChangeVehicleCraftState(true);
    reveal.Update();
    EXPECT_EQ(triggers, 0);
    hub.ChangeVehicleCraftState(false);
    reveal.Update();
    reveal.Update();
    EXPECT_EQ(triggers, 2);  // every frame while pending
    // Dropping the listener clears the pending mark and the subscription, so neither the next
    // craft stop nor the next update raises the count above 2.
    reveal.Deinitialize();
    hub.ChangeVehicleCraftState(false);
    reveal.Update();
    EXPECT_EQ(triggers, 2);
    EXPECT_FALSE(reveal.isTutorialPending);
}

TEST_F(ListenerTest, ReceptionListenersTriggerOnlyWhileNoPopupIsOpen) {
    HangarZoneController* first = hangar->GetZoneByType(HangarZoneType::First);
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->Receptions().empty());
    HangarReception* reception = first->Receptions().front().Get();
    // A reception that is still locked is unlocked first, as the listeners are expected to find
    // one reception.
    if (!reception->IsUnlocked()) reception->Upgrade(true, false);
    // The two listeners look for different things: ReceptionSecondTutorialListener reacts to a
    // filled reception, ReceptionFirstTutorialListener to one with a receptionist and money.
    ReceptionSecondTutorialListener full;
    full.Initialize(hangar, T::ReceptionLimit_2, Count());
    ReceptionFirstTutorialListener staffed;
    staffed.Initialize(hangar, T::ReceptionLimit_1, Count());
    EXPECT_EQ(full.receptions.size(), 1u);
    EXPECT_TRUE(staffed.receptionsWithWorkers.empty());  // no receptionist yet
    // The money is there already, so the missing receptionist is what still holds `staffed` back;
    // once one is hired, the next update triggers.
    reception->SetMoneyCount(3);
    staffed.Update();
    EXPECT_EQ(triggers, 0);

    reception->ForceSetFilled();
    // The reception is full at this point, so the open popup is the only thing that stops the
    // trigger. After it is hidden, the same state triggers on both updates.
    UiManager::Instance()->ShowPopup(PopupType::MessagePopup);
    full.Update();
    EXPECT_EQ(triggers, 0);
    UiManager::Instance()->HideCurrentPopup();
    full.Update();
    full.Update();
    EXPECT_EQ(triggers, 2);  // it keeps triggering while the condition holds

    // A receptionist hired later is heard through the hangar.
    reception->UpdateWorker(true, false);
    EXPECT_EQ(staffed.receptionsWithWorkers.size(), 1u);
    staffed.Update();
    EXPECT_EQ(triggers, 3);
    full.Deinitialize();
    staffed.Deinitialize();
}

// Enters single steps without a tutorial controller: record.controller is null, so what a step
// does here comes from the hangar and the tutorial data. The base SetUp() has to run first because
// it boots the game and sets `hangar`.
struct EventStepTest : ListenerTest {
    HangarTutorialStateData record;
    Lines blocks;
    void SetUp() override {
        ListenerTest::SetUp();
        record.hangar = hangar;
        record.data = DataHub::instance->Tutorial<TutorialData>();
        record.controller = nullptr;
    }
};

TEST_F(EventStepTest, TheEventButtonStepStopsTimeUntilTheTapAndRestoresItOnAnyExit) {
    ServiceHub::EventsService()->HangarEvents().OnTimeOutInterBlocked.Subscribe(
        this, [this](engine::ObjectId, bool block) { blocks.push_back(block ? "block" : "unblock"); });
    // The step is left once after the tap and once without it; both ways must end with normal
    // time, no finger and exactly one block and one unblock.
    for (bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "tapped" : "left early");
        blocks.clear();
        EventButtonClickState step;
        step.SetTutorialState(S::EventButtonClick);
        int finished = 0;
        step.OnStateFinished.Subscribe(this, [&](ISequenceState*) { ++finished; });
        step.OnStateEnter(&record);
        world.Step(0.5f);
        ASSERT_TRUE(step.IsWaitingForTap());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        if (tap) {
            // A tap on a Fire badge is ignored while the step waits; only ReceptionMoney is
            // accepted, and that one sets the time scale back to 1 within the call.
            ServiceHub::EventsService()->HangarEvents().AskForEventPointer(HangarZoneType::First,
                                                                           NotificationType::Fire);
            EXPECT_TRUE(step.IsWaitingForTap());  // another badge
            ServiceHub::EventsService()->HangarEvents().AskForEventPointer(HangarZoneType::First,
                                                                           NotificationType::ReceptionMoney);
            EXPECT_EQ(engine::Time::timeScale(), 1.0f);
            world.Step(0.5f);
            EXPECT_EQ(finished, 1);
        }
        // In the tapped round the exit comes after the step has already restored time, so it must
        // not send a second unblock.
        step.OnStateExit();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(step.finger.Get(), nullptr);
        EXPECT_EQ(blocks, (Lines{"block", "unblock"}));
        EXPECT_EQ(finished, tap ? 1 : 0);
        // Leaves time for a delayed finish to show up; the count must stay at 1 after a tap and at
        // 0 without one.
        world.Step(0.5f);  // nothing pending fires after the exit
        EXPECT_EQ(finished, tap ? 1 : 0);
    }
}

// Walks through the order of choice: a reception that is already full, then one with 1 in its id,
// then the first in the list. With no reception the step finishes while it is being entered and
// logs an error.
TEST_F(EventStepTest, TheReceptionStepFillsAFullOrTheFirstZonesReceptionAndSkipsWithoutOne) {
    struct Case {
        const char* name;
        std::vector<std::string> receptions;  // in the First zone
        int full;                             // index of an already full one, or -1
        int filled;                           // index expected full afterwards, or -1 (skipped)
    } cases[] = {
        {"a full one is taken", {"ReceptionA", "Reception1"}, 0, 0},
        {"the one with 1 in its id", {"ReceptionA", "Reception1"}, -1, 1},
        {"else the first one", {"ReceptionA", "ReceptionB"}, -1, 0},
        {"none at all", {}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // LoggedError() searches the lines kept so far, so the log is emptied to judge each row by
        // its own messages.
        world.ClearLog();
        Made made = MakeHangar(HangarZoneType::First, true, false);
        std::vector<HangarReception*> receptions;
        for (const std::string& name : c.receptions) {
            auto* r = engine::GameObject::Create(name, made.zone->transform())->AddComponent<HangarReception>();
            r->itemType = UpgradeItemType::Reception;
            // The prefix holds no digit, so "First+Reception1" matches the search for 1 and
            // "First+ReceptionA" does not.
            r->SetItemId("First+" + name);
            made.zone->upgradableItems.emplace_back(r);
            receptions.push_back(r);
        }
        if (c.full >= 0) receptions[c.full]->ForceSetFilled();
        record.hangar = made.hangar;
        EventButtonClickState step;
        int finished = 0;
        step.OnStateFinished.Subscribe(this, [&finished](ISequenceState*) { ++finished; });
        step.OnStateEnter(&record);
        // Checks the others too: exactly the expected reception is full, and the rest are left
        // alone.
        for (size_t i = 0; i < receptions.size(); ++i)
            EXPECT_EQ(receptions[i]->IsMaxCapacityReached(), int(i) == c.filled) << i;
        EXPECT_EQ(finished, c.filled < 0 ? 1 : 0);
        EXPECT_EQ(world.LoggedError("no reception to fill"), c.filled < 0);
        step.OnStateExit();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(EventStepTest, AShownRevealFinishesAtOnceAndAMissingStandSkipsIt) {
    // With the flag set, the step finishes inside OnStateEnter() and no frame is needed.
    SecondVehicleUnlockState::SetWasVehicleUnlockShown(true);
    SecondVehicleUnlockState shown;
    int finished = 0;
    shown.OnStateFinished.Subscribe(this, [&](ISequenceState*) { ++finished; });
    shown.OnStateEnter(&record);
    EXPECT_EQ(finished, 1);
    shown.OnStateExit();

    SecondVehicleUnlockState::SetWasVehicleUnlockShown(false);
    engine::PlayerPrefs::SetString("UnlockedSkinsPool", "[25,16]");
    Made made = MakeHangar(HangarZoneType::Laboratory, true, false);
    record.hangar = made.hangar;  // a laboratory without stands
    SecondVehicleUnlockState missing;
    missing.OnStateFinished.Subscribe(this, [&](ISequenceState*) { ++finished; });
    missing.OnStateEnter(&record);
    // The counter is shared by both steps, so 2 means that each finished once.
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(world.LoggedError("no laboratory stand"));
    missing.OnStateExit();
    // A skipped reveal leaves no touch blocker behind and is not stored as shown.
    EXPECT_FALSE(UiManager::Instance()->IsTouchBlockerActive());
    EXPECT_FALSE(SecondVehicleUnlockState::WasVehicleUnlockShown());
}

TEST_F(EventStepTest, TheRevealRunsItsTimedSequenceAndAnEarlyExitGivesTheWorldBack) {
    engine::PlayerPrefs::SetString("UnlockedSkinsPool", "[25,16]");
    std::vector<engine::Transform*> cameraTargets;
    ServiceHub::EventsService()->OnCustomCameraTargetSet.Subscribe(
        this, [&cameraTargets](engine::Transform* t) { cameraTargets.push_back(t); });
    engine::Image* inputArea = ServiceHub::InputManager()->Area();
    ASSERT_NE(inputArea, nullptr);

    for (bool leaveEarly : {false, true}) {
        SCOPED_TRACE(leaveEarly ? "left early" : "played through");
        // The round that plays through stores the flag; without this reset the second round would
        // finish on entry and test nothing.
        SecondVehicleUnlockState::SetWasVehicleUnlockShown(false);
        cameraTargets.clear();
        Made made = MakeHangar(HangarZoneType::Laboratory, true, false);
        auto* stand = engine::GameObject::Create("Stand", made.zone->transform())->AddComponent<LaboratoryStand>();
        // The stand gets the type unlocked last, the one to be revealed, and its camera root is
        // where the step sends the camera.
        stand->type = ServiceHub::Progress()->LastUnlockedSkin();
        stand->cameraRoot = engine::GameObject::Create("CameraRoot", stand->transform())->transform();
        record.hangar = made.hangar;

        SecondVehicleUnlockState step;
        int finished = 0;
        step.OnStateFinished.Subscribe(this, [&finished](ISequenceState*) { ++finished; });
        step.OnStateEnter(&record);
        EXPECT_EQ(cameraTargets, (std::vector<engine::Transform*>{stand->cameraRoot.Get()}));
        EXPECT_FALSE(inputArea->raycastTarget());
        EXPECT_TRUE(UiManager::Instance()->IsTouchBlockerActive());
        EXPECT_EQ(UiManager::Instance()->ActivePopupType(), PopupType::EmptyCircleFade);

        if (leaveEarly) {
            world.Step(0.5f);
            step.OnStateExit();
            // Three seconds exceed the whole sequence of 1.2 + 1.0 + 0.3 = 2.5 s, so a timer that
            // survived the exit would show as a finish or a stored flag.
            world.Step(3.0f);
            EXPECT_EQ(finished, 0);
            EXPECT_FALSE(SecondVehicleUnlockState::WasVehicleUnlockShown());
        } else {
            // The first two stages end at 1.2 s and 2.2 s. At 2.0 s the camera is still on the
            // stand, at 2.4 s it is back but the finish at 2.5 s is still to come, and at 2.8 s
            // the step has finished.
            world.Step(2.0f);  // 1.2 s, then the stand grows; the camera stays
            EXPECT_EQ(cameraTargets.size(), 1u);
            world.Step(0.4f);  // 1.0 s later: camera back, flag stored, popup closed
            EXPECT_EQ(cameraTargets.back(), nullptr);
            EXPECT_TRUE(SecondVehicleUnlockState::WasVehicleUnlockShown());
            EXPECT_EQ(UiManager::Instance()->ActivePopupType(), PopupType::None);
            EXPECT_EQ(finished, 0);
            world.Step(0.4f);  // 0.3 s later: input back and finish
            EXPECT_EQ(finished, 1);
            step.OnStateExit();
        }
        EXPECT_TRUE(inputArea->raycastTarget());
        EXPECT_FALSE(UiManager::Instance()->IsTouchBlockerActive());
        EXPECT_EQ(cameraTargets.back(), nullptr);
        // The camera is released exactly once. In the round played through, the sequence has done
        // it already, so OnStateExit() must not send a second null.
        EXPECT_EQ(std::count(cameraTargets.begin(), cameraTargets.end(), nullptr), 1);
    }
    // The handler holds a reference to the local cameraTargets, so it must be removed before the
    // vector goes out of scope and TearDown() resets the engine.
    ServiceHub::EventsService()->OnCustomCameraTargetSet.UnsubscribeAll(this);
}

}  // namespace
}  // namespace game::tutorial_test
