/*
 * Drives a ReceptionsFillHandler with the signals it listens for and checks the ones it sends
 * back. The fixture builds the hangar, desks and player, subscribes recorders that turn the
 * outgoing events into plain lists, and only then initialises the handler. Most tests follow one
 * path: Fill makes a desk full, Tap asks for its badge and waits until the popup is up, and a
 * popup button starts the drone that empties the desks and later credits the money. Time moves
 * only when a test steps the world, so the length of each step decides which stage is being
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "character/player_character.h"
#include "framework/data_hub.h"
#include "framework/money.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/money_drone.h"
#include "hangar/reception_full_popup.h"
#include "hangar/receptions_fill_handler.h"
#include "platform/time/time.h"
#include "screen_fixture.h"

namespace game {
namespace {

// A hangar of one zone with three desks, the player standing at the origin, and the handler
// initialised over them. Frames of 1/4 s keep the drone clocks exact.
struct FillHandlerTest : ScreenFixture {
    game::Hangar* hangar = nullptr;
    HangarZoneController* zone = nullptr;
    std::vector<HangarReception*> desks;
    PlayerCharacter* player = nullptr;
    std::unique_ptr<ReceptionsFillHandler> handler;

    std::vector<std::string> badges;    // "+zone" / "-zone"
    std::vector<std::string> pointers;  // "+desk" / "-desk"
    std::vector<std::string> arrows;    // desk name or "none"
    std::vector<float> collections;     // time of each ClearAllReceptions
    std::vector<int> credits;           // amounts tracked with "rw_collect_receptions"
    std::vector<bool> launches;         // LaunchDrone(wasLaunched)
    int popupsShown = 0;

    void SetUp() override {
        ScreenFixture::SetUp();
        // The DataHub prefab has to be instantiated first, because the next line writes through
        // DataHub::instance.
        engine::Instantiate(engine::Resources::Load("DataHub"));
        DataHub::instance->Hangar()->dronePath = "Prefabs/Hangar/Screen/MoneyDrone";
        // Both tutorials done is the ordinary state, in which the popup offers a paid video. Tests
        // that need another state overwrite these prefs before they tap.
        SetTutorials(true, true);

        engine::GameObject* root = engine::GameObject::Create("Hangar");
        hangar = root->AddComponent<game::Hangar>();
        engine::GameObject* zoneObject = engine::GameObject::Create("Zone", root->transform());
        zone = zoneObject->AddComponent<HangarZoneController>();
        // The player is at 0, so the desks are 2, 5 and 9 away and nearness runs Desk1, Desk2,
        // Desk3 without ties. The negative x matters: a choice by lowest coordinate instead of
        // distance would pick Desk3.
        const float xs[] = {2, 5, -9};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* go =
                engine::GameObject::Create("Desk" + std::to_string(i + 1), zoneObject->transform());
            go->transform()->SetPosition({xs[i], 0, 0});
            auto* desk = go->AddComponent<HangarReception>();
            desk->itemType = UpgradeItemType::Reception;
            desk->prefsId = "desk" + std::to_string(i + 1) + "_1";
            zone->upgradableItems.emplace_back(desk);
            desks.push_back(desk);
        }
        hangar->zones = {zone};
        engine::GameObject* playerObject = engine::GameObject::Create("Player");
        player = playerObject->AddComponent<PlayerCharacter>();
        engine::GameObject* model = engine::GameObject::Create("Model", playerObject->transform());
        player->SetRoots(model->AddComponent<CharacterRoots>());
        // The recorders are attached before Initialize, so a signal raised during it would be
        // recorded too.
        Listen();
        handler = std::make_unique<ReceptionsFillHandler>();
        handler->Initialize(hangar, player, hangar->zones);
    }
    void TearDown() override {
        // The handler goes while the hangar, player and desks it was given still exist. Letting it
        // go can still credit money, so the services must be up as well.
        handler.reset();
        ScreenFixture::TearDown();
    }

    static void SetTutorials(bool firstDone, bool secondDone) {
        engine::PlayerPrefs::SetInt("WasReceptionLimit1TutorialCompleted", firstDone ? 1 : 0);
        engine::PlayerPrefs::SetInt("WasReceptionLimit2TutorialCompleted", secondDone ? 1 : 0);
    }
    static std::string NameOf(engine::Transform* t) { return t ? t->gameObject()->name() : "none"; }

    // Turns each signal into a short string or number, so that a test can compare a whole sequence
    // at once and notice an extra or misplaced event as well as a lacking one. The lists keep
    // growing through a test; one that repeats a scenario has to clear them itself.
    void Listen() {
        Hub().OnActionInZoneOccured.Subscribe(this, [this](NotificationType, HangarZoneType z) {
            badges.push_back("+" + std::string(engine::EnumName(z)));
        });
        Hub().OnActionInZoneEnded.Subscribe(this, [this](NotificationType, HangarZoneType z) {
            badges.push_back("-" + std::string(engine::EnumName(z)));
        });
        Events().OnUITargetAppeared.Subscribe(this,
                                              [this](engine::Transform* t, const engine::Color&, UiPointerType k) {
                                                  EXPECT_EQ(k, UiPointerType::Reception);
                                                  pointers.push_back("+" + NameOf(t));
                                              });
        Events().OnUITargetHidden.Subscribe(this,
                                            [this](engine::Transform* t) { pointers.push_back("-" + NameOf(t)); });
        Hub().OnTutorialArrowTargetChanged.Subscribe(this,
                                                     [this](engine::Transform* t) { arrows.push_back(NameOf(t)); });
        Hub().OnAllReceptionsCleared.Subscribe(this, [this] { collections.push_back(engine::Time::time()); });
        Hub().OnDroneLaunched.Subscribe(
            this, [this](bool launched, const std::function<float()>&) { launches.push_back(launched); });
        Events().AnalyticsEvents().OnMoneyWillChange.Subscribe(this,
                                                               [this](int amount, Currency, const std::string& p) {
                                                                   if (p == "rw_collect_receptions")
                                                                       credits.push_back(amount);
                                                               });
        UiManager::Instance()->OnPopupShown.Subscribe(this, [this](PopupType t) {
            if (t == PopupType::ReceptionFull) ++popupsShown;
        });
    }

    // Sets the reward and the full state separately, since a desk can hold money without being
    // full. Calling SetMoneyReward alone gives such a desk.
    void Fill(int desk, int reward) {
        desks[size_t(desk)]->SetMoneyReward(reward);
        desks[size_t(desk)]->ForceSetFilled();
    }
    // Null both when no popup is open and when the open one is of another type, so callers assert
    // on the result before using it.
    ReceptionFullPopup* Popup() const {
        engine::GameObject* go = UiManager::Instance()->ActivePopup();
        return go ? go->GetComponent<ReceptionFullPopup>() : nullptr;
    }
    // Taps the badge and waits out the camera tour.
    ReceptionFullPopup* Tap() {
        // The zone in this fixture was never given a type and reports itself as None, so the tap
        // has to name None too.
        Hub().AskForEventPointer(HangarZoneType::None, NotificationType::ReceptionMoney);
        world.Step(0.75f);
        return Popup();
    }
    // A free collection (the second reception-limit tutorial), then the tour back to the player.
    void CollectFree() {
        SetTutorials(true, false);
        ReceptionFullPopup* popup = Tap();
        ASSERT_NE(popup, nullptr);
        popup->rwButton->OnButtonClick();
        world.Step(0.5f);
    }
    int Balance() const { return ServiceHub::MoneyService()->GetValue(Currency::money); }
};

// The badge belongs to the zone and not to a desk: filling the second desk adds no second badge,
// and emptying the first removes nothing while the second is still full.
TEST_F(FillHandlerTest, AZoneBadgeComesWithItsFirstFullDeskAndGoesWithItsLast) {
    Fill(0, 10);
    Fill(1, 10);
    EXPECT_EQ(badges, std::vector<std::string>{"+None"});
    desks[0]->ForceDestroyMoney();
    EXPECT_EQ(badges, std::vector<std::string>{"+None"});
    desks[1]->ForceDestroyMoney();
    EXPECT_EQ(badges, (std::vector<std::string>{"+None", "-None"}));
}

TEST_F(FillHandlerTest, ThePopupFollowsTheReceptionLimitTutorials) {
    struct Case {
        bool firstDone, secondDone;
        bool video, free, canClose;
    };
    const Case cases[] = {
        {false, false, false, false, true},  // first tutorial: no video
        {true, false, true, true, false},    // second tutorial: free, cannot close
        {true, true, true, false, true},     // none: a paid video
    };
    Fill(0, 10);
    for (const Case& c : cases) {
        SetTutorials(c.firstDone, c.secondDone);
        // One handler serves all three rows, so the mark left by the previous round is cleared by
        // hand to give each tap the same start.
        handler->wasActionButtonClicked = false;
        ReceptionFullPopup* popup = Tap();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->rwButton->gameObject()->activeSelf(), c.video);
        EXPECT_EQ(popup->rwButton->buttonType == CustomizedButton::ButtonType::Free, c.free);
        EXPECT_EQ(popup->closeButton->gameObject()->activeSelf(), c.canClose);
        EXPECT_EQ(popup->inactiveCloseButton->gameObject()->activeSelf(), !c.canClose);
        EXPECT_EQ(popup->rwTransforms[0]->activeSelf(), c.video);
        EXPECT_EQ(popup->notRwTransforms[0]->activeSelf(), !c.video);
        // The popup has to be gone before the next row, or Popup could return the old one with the
        // buttons of the previous tutorial state.
        UiManager::Instance()->HideCurrentPopup();
        world.Frame();
    }
}

// Covers both moments at which a repeated tap can arrive: the second request comes while the
// camera tour is still running, the third when the popup is already open. The count must stay at
// one in both cases.
TEST_F(FillHandlerTest, ASecondTapDuringTheFirstTutorialOpensNoSecondPopup) {
    SetTutorials(false, false);
    Fill(0, 10);
    Hub().AskForEventPointer(HangarZoneType::None, NotificationType::ReceptionMoney);
    Hub().AskForEventPointer(HangarZoneType::None, NotificationType::ReceptionMoney);
    world.Step(0.75f);
    Hub().AskForEventPointer(HangarZoneType::None, NotificationType::ReceptionMoney);
    world.Step(0.75f);
    EXPECT_EQ(popupsShown, 1);
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(FillHandlerTest, ClosingLeavesMarkersThatMoveOnToTheNextNearestFullDesk) {
    // Filled from the farthest to the nearest, so a handler that simply took the first desk filled
    // would choose Desk3 and fail the check for Desk1.
    Fill(2, 10);
    Fill(1, 10);
    Fill(0, 10);
    ReceptionFullPopup* popup = Tap();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(handler->TargetReception(), desks[0]);
    popup->closeButton->onClick.Raise();
    world.Step(0.75f);
    EXPECT_EQ(pointers, std::vector<std::string>{"+Desk1"});
    EXPECT_EQ(arrows, std::vector<std::string>{"Desk1"});

    desks[0]->ForceDestroyMoney();  // emptied by hand
    // The old pointer is hidden before the new one appears, and the arrow passes through "none" in
    // between. Both lists therefore pin the order of events and not just the final target.
    EXPECT_EQ(pointers, (std::vector<std::string>{"+Desk1", "-Desk1", "+Desk2"}));
    EXPECT_EQ(handler->TargetReception(), desks[1]);
    desks[2]->ForceDestroyMoney();  // not the target: the markers stay
    // Desk3 was emptied just before, so no full desk is left to move on to and the target becomes
    // null.
    desks[1]->ForceDestroyMoney();
    EXPECT_EQ(pointers, (std::vector<std::string>{"+Desk1", "-Desk1", "+Desk2", "-Desk2"}));
    EXPECT_EQ(arrows, (std::vector<std::string>{"Desk1", "none", "Desk2", "none"}));
    EXPECT_EQ(handler->TargetReception(), nullptr);
}

TEST_F(FillHandlerTest, ATapThatPicksAnotherDeskTakesTheOldPointerAway) {
    Fill(1, 10);
    ReceptionFullPopup* popup = Tap();
    ASSERT_NE(popup, nullptr);
    popup->closeButton->onClick.Raise();
    world.Step(0.75f);
    ASSERT_EQ(pointers, std::vector<std::string>{"+Desk2"});
    Fill(0, 10);  // nearer to the player
    Tap();
    EXPECT_EQ(handler->TargetReception(), desks[0]);
    // The list ends with the removal because the popup from the second tap is still open; the
    // pointer for Desk1 is not there yet.
    EXPECT_EQ(pointers, (std::vector<std::string>{"+Desk2", "-Desk2"}));
}

TEST_F(FillHandlerTest, EachCollectionCreditsAllStoredRewardsOnceWhenTheMoneyVanishes) {
    Fill(0, 30);
    desks[1]->SetMoneyReward(40);  // not full: collected all the same
    CollectFree();
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(desks[0]->MoneyReward(), 0);
    EXPECT_EQ(desks[1]->MoneyReward(), 0);
    EXPECT_TRUE(credits.empty());  // still on the drone
    MoneyDrone* drone = handler->drone.Get();
    ASSERT_NE(drone, nullptr);
    // The money is credited somewhere within these 1.5 s, as one sum of 30 + 40 = 70. The further
    // step below outlasts the flight and shows that the end of the drone does not pay again.
    world.Step(1.5f);
    EXPECT_EQ(credits, std::vector<int>{70});
    EXPECT_EQ(Balance(), 70);
    world.Step(1.5f);
    EXPECT_FALSE(handler->drone);  // destroyed at the end of its flight
    EXPECT_EQ(credits, std::vector<int>{70});
}

TEST_F(FillHandlerTest, OverlappingDronesEachPayTheirOwnCollection) {
    Fill(0, 30);
    desks[1]->SetMoneyReward(40);
    CollectFree();
    // The first launch has already started its clock with the longer period, so the clock is
    // shortened together with the period.
    handler->droneCollectPeriod = 1;  // the next collection comes before the first drone's money vanishes
    handler->currentDroneCollectTime = 1;
    // Put on the desk after the first collection, so this 25 can belong only to the second drone.
    // Separate entries of 70 and 25, rather than one of 95, show that the sums are not mixed.
    desks[2]->SetMoneyReward(25);
    world.Step(1.0f);
    ASSERT_EQ(collections.size(), 2u);
    world.Step(2.0f);
    EXPECT_EQ(credits, (std::vector<int>{70, 25}));
    EXPECT_EQ(Balance(), 95);
}

TEST_F(FillHandlerTest, MoneyStillOnADroneIsCreditedWhenTheHandlerGoes) {
    Fill(0, 30);
    CollectFree();
    // Deinitialize pays what is still in flight at once, here the 30. Stepping on past the time
    // when the money would have vanished checks that it is not paid a second time.
    handler->Deinitialize();
    EXPECT_EQ(credits, std::vector<int>{30});
    world.Step(3.0f);
    EXPECT_EQ(credits, std::vector<int>{30});
    EXPECT_EQ(Balance(), 30);
}

TEST_F(FillHandlerTest, TheDroneCollectsOnItsScheduleUntilItsWorkEnds) {
    struct Case {
        float workTime;
        std::vector<float> at;  // seconds after the first collection
    };
    // A work time that is a multiple of 15 ends on a regular collection, with no extra one beside
    // it. Otherwise the time left since the last collection decides: with 50 there are 5 s after
    // 45 and a final collection comes at 50, while with 48 there are only 3 s and none comes.
    const Case cases[] = {
        {60, {0, 15, 30, 45, 60}},
        {50, {0, 15, 30, 45, 50}},
        {48, {0, 15, 30, 45}},
    };
    EXPECT_EQ(handler->droneWorkTime, 60);  // the remote defaults
    EXPECT_EQ(handler->droneCollectPeriod, 15);
    for (const Case& c : cases) {
        collections.clear();
        launches.clear();
        handler->droneWorkTime = c.workTime;
        Fill(0, 10);
        CollectFree();
        EXPECT_FLOAT_EQ(handler->DroneCollectProgress(), 1);
        // Five seconds beyond the work time would reveal a collection that came after the end. The
        // size is asserted before the loop so that indexing stays within the list.
        world.Step(c.workTime + 5);
        ASSERT_EQ(collections.size(), c.at.size()) << c.workTime;
        for (size_t i = 0; i < c.at.size(); ++i) EXPECT_FLOAT_EQ(collections[i] - collections[0], c.at[i]);
        EXPECT_EQ(launches, (std::vector<bool>{true, false}));
        // The clock reads -1 when no drone is at work, which is also what lets the next row launch
        // afresh.
        EXPECT_EQ(handler->currentDroneTime, -1);
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(FillHandlerTest, APaidVideoLaunchesTheDroneAndTheTapIsReported) {
    std::vector<std::string> pressed;
    Events().AnalyticsEvents().OnButtonPressed.Subscribe(
        this, [&](const std::string& screen, const std::string& button) { pressed.push_back(screen + " " + button); });
    Fill(0, 20);
    ReceptionFullPopup* popup = Tap();
    ASSERT_NE(popup, nullptr);
    // The screen part is "none" because this fixture shows no screen before the tap.
    EXPECT_EQ(pressed, std::vector<std::string>{"none receptions_fill_button"});
    const auto& log = engine::Vantro::analyticsLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const engine::Json& line) {
        return line.dump().find("ad_rewarded_collect_receptions") != std::string::npos;
    }));
    // A rewarded ad must be available before the click. CompleteAd returning true confirms that
    // the click really started one, and only its completion sends the drone.
    engine::Vantro::Test::SetRewardedAvailable(true);
    popup->rwButton->OnButtonClick();
    ASSERT_TRUE(engine::Vantro::Test::CompleteAd(true));
    world.Step(0.75f);
    EXPECT_EQ(collections.size(), 1u);
    EXPECT_EQ(launches, std::vector<bool>{true});
    EXPECT_EQ(UiManager::Instance()->ActivePopup(), nullptr);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(FillHandlerTest, TheTourBlocksTouchesForHalfASecondEvenWhenTheHandlerGoes) {
    Fill(0, 10);
    Hub().AskForEventPointer(HangarZoneType::None, NotificationType::ReceptionMoney);
    EXPECT_TRUE(UiManager::Instance()->IsTouchBlockerActive());
    // Dropped in the middle of the tour: the touch blocker must still be lifted, or the screen
    // would stay dead to input, while the popup at the end of the tour must not open.
    handler.reset();
    world.Step(0.75f);
    EXPECT_FALSE(UiManager::Instance()->IsTouchBlockerActive());
    EXPECT_EQ(popupsShown, 0);
}

}  // namespace
}  // namespace game
