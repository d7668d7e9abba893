/*
 * Drives the emergency events controller through simulated seconds and checks the VIP visit and
 * the machine fire from start to end. The fixture builds a hangar with one zone and records what
 * the hub reports when an event begins or ends. A test first picks remote values, tutorial flags
 * and machines, then calls Start, then steps the world or calls the controller directly. Popup
 * answers, drone stages and collider contacts are given by hand, so each stage can be checked
 * without waiting for the one before it. Tables of cases destroy their controller after each row,
 * so the next row starts from a new one.
 */
#include <string>
#include <vector>

#include "character/player_character.h"
#include "emergencies_fixture.h"
#include "facilities/emergency_events_controller.h"
#include "facilities/fire_zone.h"
#include "facilities/money_item.h"
#include "facilities/vip_customer.h"
#include "facilities/vip_drone.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/input_manager.h"
#include "hangar/hangar.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/upgradable_item.h"
#include "hangar/worker_upgrader.h"
#include "platform/physics/collider.h"
#include "platform/scene/layers.h"
#include "platform/ui/graphic.h"

namespace game::emergencies_test {
namespace {

using State = EmergencyEventsController::State;

struct ControllerTest : EmergenciesTest {
    EmergencyEventsController* controller = nullptr;
    Hangar* hangar = nullptr;
    HangarZoneController* zone = nullptr;
    // Reports in the order they came: an event's begin goes to the first list and its end to the
    // second. Tests read the last entry, or check that the list is empty when nothing should have
    // been announced.
    std::vector<std::pair<NotificationType, HangarZoneType>> registered, unregistered;

    void SetUp() override {
        EmergenciesTest::SetUp();
        // Both tutorials count as done by default, so the two clocks run from Start. Tests about
        // the tutorials set these flags back before they call Start.
        HangarTutorialDataHolder::SetWasVipCustomerTutorialCompleted(true);
        HangarTutorialDataHolder::SetWasFireTutorialCompleted(true);
        hangar = engine::GameObject::Create("Hangar")->AddComponent<Hangar>();
        zone = engine::GameObject::Create("First", hangar->transform())->AddComponent<HangarZoneController>();
        hangar->zones.push_back(zone);
        Hub().OnActionInZoneOccured.Subscribe(
            this, [this](NotificationType t, HangarZoneType z) { registered.emplace_back(t, z); });
        Hub().OnActionInZoneEnded.Subscribe(
            this, [this](NotificationType t, HangarZoneType z) { unregistered.emplace_back(t, z); });
    }
    // Kept out of SetUp because the clocks and periods are expected to be right as soon as
    // Initialize returns. Remote values and tutorial flags therefore have to be in place before
    // this call.
    void Start() {
        controller = Spawn<EmergencyEventsController>("EmergencyEventsController", "Emergencies");
        controller->Initialize(hangar, nullptr);
    }
    // A transformator of the zone: `upgrades` steps past its opening step, worker level `worker`.
    UpgradableItem* Transformator(int upgrades, int worker, UpgradeItemType type = UpgradeItemType::Transformator) {
        engine::GameObject* go = engine::GameObject::Create("Machine", zone->transform());
        auto* item = go->AddComponent<UpgradableItem>();
        item->itemType = type;
        item->minLevelToUnlcok = 1;
        item->upgradeInfos.resize(4);
        // The opening step is level 1, the same as the unlock level above, so 0 upgrades gives a
        // machine that is open but not improved, and 2 upgrades gives level 3 of 4.
        item->upgradeLevel = 1 + upgrades;
        // Level 0 means no worker at all: the flag stays off and no upgrader object exists, rather
        // than an upgrader standing at level 0.
        if (worker > 0) {
            item->hasWorker = true;
            item->workerUpgrades.resize(3);
            item->workerUpgrader = std::make_unique<WorkerUpgrader>();
            item->workerUpgrader->currentUpgradeLevel = worker;
        }
        zone->upgradableItems.emplace_back(item);
        return item;
    }
    // The input area's raycast target is the switch read here: while it is off, the area takes no
    // touches.
    static bool InputOn() { return ServiceHub::InputManager()->Area()->raycastTarget(); }
    // Builds a player whose collider sits on a child in the Character layer, below the object with
    // the character component. Tests pass this collider to the trigger methods themselves.
    static engine::Collider* PlayerCollider() {
        engine::GameObject* character = engine::GameObject::Create("Player");
        character->transform()->SetPosition({100, 0, 100});  // away from every trigger: contacts are given by hand
        character->AddComponent<PlayerCharacter>();
        engine::GameObject* model = engine::GameObject::Create("Model", character->transform());
        model->SetLayer(engine::Layers::NameToLayer("Character"));
        return model->AddComponent<engine::CapsuleCollider>();
    }
};

// An empty remote string keeps the defaults, and the three timing values are the same in every
// row. The state is Wait as soon as one clock runs, so the row with VIP switch 2 still waits, for
// the fire alone; None means that neither clock runs.
TEST_F(ControllerTest, ClocksRunOnlyOnceTheirTutorialIsCompleteAndTheirSwitchIsExactlyOne) {
    struct Case {
        const char* name;
        const char* remote;
        bool vipTutorial, fireTutorial;
        bool vipClock, fireClock;
        State state;
    };
    const Case cases[] = {
        {"both on", "", true, true, true, true, State::Wait},
        {"VIP switch 2", "\"isVipEnabled\": 2", true, true, false, true, State::Wait},
        {"both switches off", "\"isVipEnabled\": 0, \"canFire\": 0", true, true, false, false, State::None},
        {"tutorials not done", "", false, false, false, false, State::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRemote(c.remote);
        // The flags are set in every row because the previous row's values would otherwise carry
        // over.
        HangarTutorialDataHolder::SetWasVipCustomerTutorialCompleted(c.vipTutorial);
        HangarTutorialDataHolder::SetWasFireTutorialCompleted(c.fireTutorial);
        Start();
        EXPECT_EQ(controller->isVipEnable, c.vipClock);
        EXPECT_EQ(controller->isFireEnable, c.fireClock);
        EXPECT_EQ(controller->CurrentState(), c.state);
        EXPECT_EQ(controller->cominVipPeriod, 150);
        EXPECT_EQ(controller->timeoutVip, 110);
        EXPECT_EQ(controller->firePeriod, 180);
        engine::DestroyImmediate(controller->gameObject());
    }
}

// A VIP brought in by the tutorial must not time out, and finishing that tutorial must start the
// clock without disturbing the visit in progress.
TEST_F(ControllerTest, CompletedTutorialSwitchesItsClockOnAndKeepsARunningEvent) {
    HangarTutorialDataHolder::SetWasVipCustomerTutorialCompleted(false);
    HangarTutorialDataHolder::SetWasFireTutorialCompleted(false);
    Start();
    controller->VipIsComing();  // the VIP tutorial's step
    ASSERT_EQ(controller->CurrentState(), State::VipWaitOrder);
    // 200 s is well past the 110 s a VIP normally waits, so a running clock would have ended the
    // visit here.
    world.Step(200);
    EXPECT_EQ(controller->CurrentState(), State::VipWaitOrder) << "no give-up while the clock is off";
    EXPECT_EQ(controller->timeForVip, 0);

    // The stored flag is set before the event is raised, because the clock is expected to be on
    // directly after the event, with no frame in between.
    HangarTutorialDataHolder::SetWasVipCustomerTutorialCompleted(true);
    Events().SetTutorialState(false, TutorialType::VipCustomer);
    EXPECT_TRUE(controller->isVipEnable);
    EXPECT_FALSE(controller->isFireEnable);
    EXPECT_EQ(controller->CurrentState(), State::VipWaitOrder);
    HangarTutorialDataHolder::SetWasFireTutorialCompleted(true);
    Events().SetTutorialState(false, TutorialType::Fire);
    EXPECT_TRUE(controller->isFireEnable);
    // The fire clock begins at zero: the 200 s that passed while it was off are not counted.
    EXPECT_EQ(controller->timeForFire, 0);
}

TEST_F(ControllerTest, VipComesAfterItsPeriodWaitsAndGivesUp) {
    Start();
    world.Step(149.5f);
    EXPECT_EQ(controller->CurrentState(), State::Wait);
    // 149.5 + 1 = 150.5 s, just past the 150 s period, so the visit begins inside this step.
    world.Step(1);
    ASSERT_EQ(controller->CurrentState(), State::VipWaitOrder);
    VipCustomer* vip = controller->Customer();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->CurrentState(), HangarCustomer::BehaviourState::Enter);
    EXPECT_EQ(registered.back(), std::make_pair(NotificationType::Vip, HangarZoneType::Cabinet));
    float lastProgress = -1;
    Hub().OnZoneActionProgressUpdated.Subscribe(
        this, [&](NotificationType, HangarZoneType, float progress) { lastProgress = progress; });
    // About 55 of the 110 s of waiting are gone, which gives a progress of 0.5. The tolerance
    // covers the fraction of a second already spent since the arrival.
    world.Step(55);
    EXPECT_NEAR(lastProgress, 0.5f, 0.02f);

    bool leftTheHangar = false;
    vip->OnReachedTarget.Subscribe(this, [&](HangarCustomer*, HangarCustomer::BehaviourState state) {
        leftTheHangar |= state == HangarCustomer::BehaviourState::Exit;
    });
    // A Ref reads as null once its object is destroyed, so it can be checked after the customer is
    // gone, when the raw pointer can no longer be used.
    const engine::Ref<VipCustomer> vipRef(vip);
    // 55 + 55.5 = 110.5 s of waiting crosses the 110 s limit, so the give-up falls inside this
    // step.
    world.Step(55.5f);
    EXPECT_EQ(controller->CurrentState(), State::Wait);
    EXPECT_TRUE(leftTheHangar) << "sent back to its spawn point";
    EXPECT_EQ(unregistered.back(), std::make_pair(NotificationType::Vip, HangarZoneType::Cabinet));
    // The clock restarts when the visit ends, so only the rest of the last step is on it and the
    // next VIP is a whole period away.
    EXPECT_LT(controller->timeForVip, 1);
    world.Step(1.5f);
    EXPECT_EQ(vipRef.Get(), nullptr) << "destroyed 1.4 s after reaching its exit";
}

TEST_F(ControllerTest, BothDueInOneFrameTheVipGoesFirstAndTheFireFollowsTheVisit) {
    UseRemote("\"vipClientComingPeriod\": 10, \"firePeriod\": 10, \"vipClientWaitTime\": 5");
    // Without a machine that can burn, the fire would be dropped and the state would go back to
    // Wait.
    Transformator(1, 0);
    Start();
    // Both 10 s periods have run out at 10.05 s. Only one event can be active, and the VIP takes
    // the turn.
    world.Step(10.05f);
    EXPECT_EQ(controller->CurrentState(), State::VipWaitOrder);
    // The VIP's 5 s wait ends in this step. The fire is still due, so it starts without a further
    // period of 10 s.
    world.Step(5);
    EXPECT_EQ(controller->CurrentState(), State::Fire);
}

// With the 180 s period, 180 - 170.6 = 9.4 gives 9, 180 - 180.4 = -0.4 gives 0 and 180 - 181.5 =
// -1.5 gives -1. Rounding down would turn the last two into -1 and -2. The VIP clock follows the
// same rule: 150 - 149.9 = 0.1 gives 0.
TEST_F(ControllerTest, SecondsBeforeTheNextEventAreTruncatedTowardZero) {
    Start();
    for (const auto& [clock, expected] : {std::pair{170.6f, 9}, {180.4f, 0}, {181.5f, -1}}) {
        controller->timeForFire = clock;
        EXPECT_EQ(controller->TimeBeforeFire(), expected) << clock;
    }
    controller->timeForVip = 149.9f;
    EXPECT_EQ(controller->TimeBeforeVip(), 0);
}

// Each row puts a single machine in the zone, so the random or ordered choice between several
// machines plays no part: either this one burns or nothing does.
TEST_F(ControllerTest, FirePicksOnlyOpenTransformatorsPastTheirOpeningOrWithAWorker) {
    struct Case {
        const char* name;
        int upgrades, worker;
        UpgradeItemType type;
        bool zoneOpen, burns;
    };
    const Case cases[] = {
        {"upgraded transformator", 1, 0, UpgradeItemType::Transformator, true, true},
        {"transformator with a worker", 0, 1, UpgradeItemType::Transformator, true, true},
        {"at its opening step, no worker", 0, 0, UpgradeItemType::Transformator, true, false},
        {"not a transformator", 2, 0, UpgradeItemType::Reception, true, false},
        {"in a closed zone", 1, 1, UpgradeItemType::Transformator, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The zone's own level is not raised in this test, so an unlock level of 0 leaves it open
        // and 1 keeps it closed.
        zone->minLevelToUnlcok = c.zoneOpen ? 0 : 1;
        UpgradableItem* item = Transformator(c.upgrades, c.worker, c.type);
        Start();
        controller->Fire();
        if (c.burns) {
            EXPECT_EQ(controller->CurrentState(), State::Fire);
            EXPECT_EQ(controller->fireTarget.Get(), item);
            // A burning machine is out of use until the fire is put out.
            EXPECT_FALSE(item->isEnable);
            ASSERT_NE(controller->fireZone.Get(), nullptr);
            // The fire zone hangs below the machine, so destroying the machine at the end of the
            // row takes the fire zone with it.
            EXPECT_EQ(controller->fireZone->transform()->parent(), item->transform());
            // A fire is reported with zone None, even though the machine belongs to a zone. Code
            // that looks up the fire badge has to use the same pair.
            EXPECT_EQ(registered.back(), std::make_pair(NotificationType::Fire, HangarZoneType::None));
        } else {
            // Nothing can burn: no fire, no badge, the clock starts a new period.
            EXPECT_EQ(controller->CurrentState(), State::Wait);
            EXPECT_EQ(controller->timeForFire, 0);
            EXPECT_TRUE(item->isEnable);
            EXPECT_TRUE(registered.empty());
        }
        // The empty-list check of a later row relies on this reset, since the subscription lives
        // as long as the fixture.
        registered.clear();
        engine::DestroyImmediate(controller->gameObject());
        engine::DestroyImmediate(item->gameObject());
        // The zone's list still has an entry for the destroyed machine; it is emptied so that the
        // next row offers its own machine alone.
        zone->upgradableItems.clear();
    }
}

// The drone ends the fire in two stages. DestroyMoney puts the flames out and frees the machine,
// while EndFlight releases the controller for the next event. Between the two the state stays Fire
// although no machine is burning.
TEST_F(ControllerTest, FireDroneDousesTheFireAndTheNextEventWaitsForItsFlight) {
    UpgradableItem* item = Transformator(1, 0);
    Start();
    controller->Fire();
    FireZone* fire = controller->fireZone.Get();
    ASSERT_NE(fire, nullptr);

    // Closing the popup with true sends the drone, and input is blocked from then on.
    controller->OnFirePopupClosed(true);
    FireDrone* drone = controller->firedrone.Get();
    ASSERT_NE(drone, nullptr);
    EXPECT_FALSE(InputOn());
    EXPECT_NEAR(drone->transform()->position().y, item->transform()->position().y + 2, 1e-4);

    drone->DestroyMoney();
    EXPECT_TRUE(item->isEnable);
    EXPECT_EQ(unregistered.back(), std::make_pair(NotificationType::Fire, HangarZoneType::None));
    EXPECT_EQ(controller->CurrentState(), State::Fire) << "the drone is still in the air";
    // The target is already cleared here, so code that runs during the rest of the flight cannot
    // rely on it even though the state is still Fire.
    EXPECT_EQ(controller->fireTarget.Get(), nullptr);

    drone->EndFlight();
    EXPECT_EQ(controller->CurrentState(), State::Wait);
    world.Step(0.6f);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(controller->firedrone.Get(), nullptr);
    EXPECT_NE(controller->fireZone.Get(), nullptr);
    // The fire went out before the 0.6 s step, so the zone is still there at 0.6 s and gone at 2.6
    // s.
    world.Step(2);
    EXPECT_EQ(controller->fireZone.Get(), nullptr) << "the fire zone goes 2 s after the fire";
}

TEST_F(ControllerTest, VipWhoGivesUpWhileItsDroneFliesGivesTheInputBack) {
    // The VIP gives up before the drone's flight has ended.
    UseRemote("\"vipClientWaitTime\": 1");
    Start();
    controller->VipIsComing();
    engine::Transform* cameraTarget = nullptr;
    Events().OnCustomCameraTargetSet.Subscribe(this, [&](engine::Transform* t) { cameraTarget = t; });
    controller->TweenCameraToTarget(controller->Customer()->transform(), nullptr);
    // The 0.6 s let the camera move finish before the popup is closed, so the blocked input
    // checked below belongs to the drone.
    world.Step(0.6f);
    controller->OnVipPopupClosed(true);
    // A copy of the controller's Ref, so the drone can still be followed if the controller lets go
    // of its own.
    const engine::Ref<VipDrone> drone = controller->vipdrone;
    ASSERT_NE(drone.Get(), nullptr);
    EXPECT_FALSE(InputOn());

    // 0.6 + 1.5 = 2.1 s is past the 1 s wait, so the VIP leaves while the drone is still in the
    // air. Input has to come back now, not at the end of the flight.
    world.Step(1.5f);
    EXPECT_EQ(controller->CurrentState(), State::Wait);
    EXPECT_EQ(cameraTarget, nullptr);
    EXPECT_TRUE(InputOn());
    ASSERT_NE(drone.Get(), nullptr);
    // Ending the flight after the visit is over must remove the drone and leave the input as it
    // is.
    drone->EndFlight();
    world.Frame();
    EXPECT_EQ(controller->vipdrone.Get(), nullptr);
    EXPECT_TRUE(InputOn());
}

// The reward is a quarter of the video reward, split over 5 money items: 0.25 x 100 / 5 = 5 each.
TEST_F(ControllerTest, ServedVipDropsItsRewardAndOnePickUpReportFollows) {
    struct Case {
        int amount, each;
    };
    for (const Case c : {Case{100, 5}, Case{50, 2}}) {  // 0.25 x 50 / 5 = 2.5 rounds to 2
        SCOPED_TRACE(c.amount);
        SetVideoReward(c.amount);
        // Brings the balance to exactly 7 in both rows. The second row begins with 7 + 25 = 32, so
        // it changes by -25. This happens before the subscription below, so it adds no report.
        ServiceHub::MoneyService()->ChangeMoneyCount(7 - Money(), Currency::money);
        Start();
        controller->VipIsComing();
        VipCustomer* vip = controller->Customer();
        vip->OnCustomerOrderFullfilled.Raise(vip);
        EXPECT_EQ(controller->CurrentState(), State::Wait);
        EXPECT_EQ(unregistered.back(), std::make_pair(NotificationType::Vip, HangarZoneType::Cabinet));

        std::vector<MoneyItem*> items;
        // The money items are siblings of the VIP, not children, so they are searched for under
        // its parent.
        for (engine::Transform* child : vip->transform()->parent()->children())
            if (auto* item = child->gameObject()->GetComponent<MoneyItem>()) items.push_back(item);
        ASSERT_EQ(items.size(), 5u);
        for (MoneyItem* item : items) EXPECT_EQ(item->Count(), c.each);

        std::vector<std::tuple<int, int, std::string>> reports;
        Events().AnalyticsEvents().OnMoneyChanged.Subscribe(
            this, [&](int before, int amount, Currency, const std::string& place) {
                reports.emplace_back(before, amount, place);
            });
        engine::Collider* player = PlayerCollider();
        for (MoneyItem* item : items) {
            item->TriggerEnterActions(player);
            // The pickups are 0.1 s apart. Money is added at each one, but the report is held back
            // until the pickups stop, so none may have arrived after the fifth.
            world.Step(0.1f);
        }
        EXPECT_EQ(Money(), 7 + 5 * c.each);
        EXPECT_TRUE(reports.empty());
        world.Step(1.1f);
        ASSERT_EQ(reports.size(), 1u);
        // One report covers the whole series, with the balance before the first pickup: 7 and 25
        // in the first row, 7 and 10 in the second.
        EXPECT_EQ(reports[0], std::make_tuple(7, 5 * c.each, std::string("Cabinet_vip")));
        // The handler refers to the list declared inside this loop body, so it has to be removed
        // before the row ends and the list goes away.
        Events().AnalyticsEvents().OnMoneyChanged.UnsubscribeAll(this);
        engine::DestroyImmediate(controller->gameObject());
    }
}

// The fire needs 10 s of presence in total: 6 + 3.9 = 9.9 s is not enough, and 0.2 s more is. The
// 5 s outside neither count nor reset the sum; if they counted, the fire would be out before the
// second entry.
TEST_F(ControllerTest, FireZoneAddsUpTheStaysOfThePlayer) {
    UpgradableItem* item = Transformator(1, 0);
    Start();
    controller->Fire();
    FireZone* fire = controller->fireZone.Get();
    engine::Collider* player = PlayerCollider();
    fire->OnTriggerEnter(player);
    world.Step(6);
    fire->OnTriggerExit(player);
    world.Step(5);
    EXPECT_EQ(controller->CurrentState(), State::Fire);
    fire->OnTriggerEnter(player);
    world.Step(3.9f);
    EXPECT_EQ(controller->CurrentState(), State::Fire);
    world.Step(0.2f);
    EXPECT_EQ(controller->CurrentState(), State::Wait);
    EXPECT_TRUE(item->isEnable);
    // The zone object outlives the fire for a moment, so its collider is switched off to end
    // further contacts.
    EXPECT_FALSE(fire->col->enabled());
}

TEST_F(ControllerTest, BadgeTapShowsTheEmergencyAndOpensItsPopup) {
    UpgradableItem* item = Transformator(1, 0);
    Start();
    std::vector<engine::Transform*> cameraTargets;
    Events().OnCustomCameraTargetSet.Subscribe(this, [&](engine::Transform* t) { cameraTargets.push_back(t); });

    // The hub carries the badge tap as a request. With no matching event under way it must change
    // nothing, so the camera stays where it is.
    Hub().OnEventPointerAsked.Raise(HangarZoneType::Cabinet, NotificationType::Vip);
    EXPECT_TRUE(cameraTargets.empty()) << "no VIP: nothing to show";

    controller->Fire();
    Hub().OnEventPointerAsked.Raise(HangarZoneType::None, NotificationType::Fire);
    ASSERT_EQ(cameraTargets, std::vector<engine::Transform*>{item->transform()});
    EXPECT_FALSE(InputOn());
    // The popup opens only after the camera move, somewhere between 0.4 and 0.6 s. Input is
    // blocked during the move and returns with the popup.
    world.Step(0.4f);
    EXPECT_EQ(UiManager::Instance()->ActivePopupType(), PopupType::None);
    world.Step(0.2f);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(UiManager::Instance()->ActivePopupType(), PopupType::FirePopup);

    // The player puts the fire out while the popup is open: it closes and the camera comes back.
    controller->fireZone->Finish();
    EXPECT_EQ(UiManager::Instance()->ActivePopupType(), PopupType::None);
    EXPECT_EQ(cameraTargets.back(), nullptr);
    EXPECT_EQ(controller->CurrentState(), State::Wait);
}

}  // namespace
}  // namespace game::emergencies_test
