/*
 * Tests a single vehicle's stand: how it binds to its item, what offer it builds, how putting on
 * and taking off are reported, and how its body appears and disappears. The usual order is
 * BootWith, MakeStand, one frame in which the stand initialises, then StartHandler, whose
 * announcements give the stand its item. Offers are read from the popup log, since the stand sends
 * them through the hub. Sensors are not driven by a moving player; tests force the popup, set
 * isInRadius or raise the sensor's event themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "laboratory_fixture.h"
#include "platform/clock/clock.h"

namespace game::vehicles_test {
namespace {

using engine::Clock::Advance;

struct StandTest : LaboratoryFixture {
    std::vector<std::string> unlockReports;

    // The crafted list must be stored before the boot that reads it, and the report subscription
    // made after it, on the new services.
    void BootWith(const std::vector<CT>& crafted) {
        StoreCrafted(crafted);
        BootLaboratory();
        ServiceHub::EventsService()->AnalyticsEvents().OnHangarItemUpgraded.Subscribe(
            this, [this](const std::string& type, const std::string& tag, bool, bool, bool force) {
                unlockReports.push_back(type + " " + tag + (force ? " force" : ""));
            });
    }
    void TearDown() override {
        if (ServiceHub::IsInitialized())
            ServiceHub::EventsService()->AnalyticsEvents().OnHangarItemUpgraded.UnsubscribeAll(this);
        LaboratoryFixture::TearDown();
    }
    // Valid only when the latest request came from a stand; with an empty log or a request without
    // a stand record there is nothing to dereference.
    const VehicleBuyPopupData& LastStandPopup() const { return *popups.back().stand; }
};

// Only the stand whose type was announced gets an item; PalletJack is not crafted, so its stand
// stays unbound. The expected 30, 7 and 4.5 come from the jetpack's entry in the fixture's
// characters data.
TEST_F(StandTest, BindsItsVehiclesClockAndBuildsTheOfferFromIt) {
    BootWith({CT::Jetpack});
    LaboratoryStand* stand = MakeStand(CT::Jetpack);
    LaboratoryStand* other = MakeStand(CT::PalletJack);
    world.Frame();
    StartHandler();
    EXPECT_EQ(stand->chargeableItem, handler->GetItemByType(CT::Jetpack));
    EXPECT_EQ(other->chargeableItem, nullptr);

    stand->ForceUpdatePopupAvailability(true);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(popups[0].shown);
    EXPECT_EQ(popups[0].type, SwitchablePopupType::Laboratory);
    const VehicleBuyPopupData& data = LastStandPopup();
    EXPECT_EQ(data.cost, 0);
    EXPECT_FALSE(data.canBuy);
    EXPECT_TRUE(data.isUnlocked);
    EXPECT_FALSE(data.isOn);
    EXPECT_FALSE(data.isRwPutOn);
    EXPECT_FALSE(data.isCharging);
    EXPECT_EQ(data.charge, 30);
    EXPECT_EQ(data.currentBoxes, 7);
    EXPECT_FLOAT_EQ(data.currentSpeed, 4.5f);
}

// HoverBoard is the fixture's rental vehicle, so its put-on is normally the rewarded one. The
// grant is used up by the build that reads it, which gives rewarded, plain, rewarded.
TEST_F(StandTest, FreeGrantOffersThePlainPutOnForExactlyOneBuild) {
    BootWith({CT::HoverBoard});
    LaboratoryStand* stand = MakeStand(CT::HoverBoard);
    world.Frame();
    StartHandler();
    std::vector<bool> rewarded;
    for (bool grant : {false, true, false}) {
        if (grant) stand->SetForceFreeGet();
        stand->ForceUpdatePopupAvailability(true);
        rewarded.push_back(LastStandPopup().isRwPutOn);
    }
    EXPECT_EQ(rewarded, (std::vector<bool>{true, false, true}));
}

TEST_F(StandTest, PutOnRaisesTheStandsEventThenThePutOnAndTakeOffOnlyThePutOn) {
    BootWith({CT::Jetpack, CT::PalletJack});
    LaboratoryStand* stand = MakeStand(CT::Jetpack);
    world.Frame();
    StartHandler();
    std::vector<std::string> order;
    stand->OnItemPutOn.Subscribe(this, [&] { order.push_back("stand"); });
    Hangar().OnItemPutOn.Subscribe(this, [&](CT type) { order.push_back("hub " + engine::EnumName(type)); });

    // Starting from another vehicle shows that the take-off below goes to Character and not back
    // to the vehicle worn before.
    Progress().SetCurrentSkin(CT::PalletJack);
    stand->TryOpenItem();
    EXPECT_EQ(Progress().CurrentSkin(), CT::Jetpack);
    EXPECT_EQ(order, (std::vector<std::string>{"stand", "hub Jetpack"}));
    // The same call takes the vehicle off when it is already worn; then the stand's own event
    // stays silent and only the hub hears of it.
    stand->TryOpenItem();
    EXPECT_EQ(Progress().CurrentSkin(), CT::Character);
    EXPECT_EQ(order, (std::vector<std::string>{"stand", "hub Jetpack", "hub Character"}));
    EXPECT_EQ(TagEvents(), (std::vector<std::string>{"vehicle_equip|hangar|jetpack|laboratory",
                                                     "vehicle_unequip|hangar|jetpack|laboratory"}));
}

TEST_F(StandTest, StandOfAVehicleNotCraftedPutsNothingOn) {
    BootWith({});
    LaboratoryStand* stand = MakeStand(CT::Jetpack);
    world.Frame();
    StartHandler();
    stand->TryOpenItem();
    EXPECT_TRUE(putOns.empty());
    EXPECT_EQ(Progress().CurrentSkin(), CT::Character);
}

TEST_F(StandTest, ShownPopupFollowsTheRechargeWhileAHiddenOneIsNotRebuilt) {
    BootWith({CT::Jetpack});
    LaboratoryStand* stand = MakeStand(CT::Jetpack);
    world.Frame();
    StartHandler();
    Hangar().PutItemOn(CT::Jetpack);
    EXPECT_TRUE(popups.empty()) << "nothing is rebuilt while the popup is hidden";

    stand->visualItems.distanceHandler->isInRadius = true;  // the player stands at the stand
    stand->ForceUpdatePopupAvailability(true);
    // The jetpack holds 30 s, so 32 s overshoot by 2 and the popup shows a charge of -2. The
    // recharge starts in the frame that notices the run-out, hence the full 60 s left and a
    // progress of 0.
    Advance(32);
    world.Frame();  // runs out; the relayed take-off starts the recharge
    ASSERT_FALSE(popups.empty());
    // This reference survives the growth of popups because the record lives on the heap behind a
    // shared pointer. Clearing the log would end it.
    const VehicleBuyPopupData& charging = LastStandPopup();
    EXPECT_TRUE(charging.isCharging);
    EXPECT_EQ(charging.charge, -2);
    EXPECT_NEAR(charging.getTimeFunc().count(), 60, 1e-3);
    EXPECT_NEAR(charging.getProgress(), 0, 1e-3);

    charging.speedUpAction();
    EXPECT_FALSE(LastStandPopup().isCharging) << "the rewarded recharge rebuilds the popup";
    EXPECT_EQ(LastStandPopup().charge, 30);
}

// The second argument chooses between growing and appearing at once. Only the stand shown at once
// reports its vehicle, with the force flag set.
TEST_F(StandTest, OnlyAStandShownAtOnceRegistersItsVehicleAsOwned) {
    BootWith({CT::Jetpack, CT::PalletJack});
    LaboratoryStand* snapped = MakeStand(CT::Jetpack);
    LaboratoryStand* grown = MakeStand(CT::PalletJack);
    world.Frame();
    snapped->UpdateRootVisibility(true, false);
    grown->UpdateRootVisibility(true, true);
    EXPECT_EQ(unlockReports, (std::vector<std::string>{"Vehicle LaboratoryStand_Jetpack_1 force"}));
    EXPECT_TRUE(snapped->rootForDisable->gameObject()->activeSelf());
    EXPECT_TRUE(snapped->HandlingUnit().distanceHandler->gameObject()->activeSelf());

    engine::Transform* body = grown->rootForDisable.Get();
    EXPECT_TRUE(body->gameObject()->activeSelf());
    // The growing body is already active but has no height yet, so activeSelf alone does not tell
    // that a stand is fully visible.
    EXPECT_FLOAT_EQ(body->localScale().y, 0);
    world.Step(0.7f);
    EXPECT_FLOAT_EQ(body->localScale().y, 1);

    grown->UpdateRootVisibility(false, true);
    // On an animated hide the body stays active until the shrinking ends; switched off earlier,
    // the animation would not be seen.
    EXPECT_TRUE(body->gameObject()->activeSelf());
    world.Step(0.7f);
    EXPECT_FALSE(body->gameObject()->activeSelf());
    EXPECT_FALSE(grown->HandlingUnit().distanceHandler->gameObject()->activeSelf());
}

TEST_F(StandTest, TutorialRevealHidesAtOnceAndGrowsOverTheGivenTime) {
    BootWith({CT::Jetpack});
    LaboratoryStand* stand = MakeStand(CT::Jetpack);
    world.Frame();
    stand->UpdateRootVisibility(true, false);
    stand->ForceHideRoot();
    engine::Transform* body = stand->rootForDisable.Get();
    EXPECT_FALSE(body->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(body->localScale().y, 0);
    stand->ForceShowRoot(2);
    world.Step(1);
    EXPECT_TRUE(body->gameObject()->activeSelf());
    // The limit lies above 1, so a growth that overshoots its final height on the way still
    // passes; the exact height is checked after the 2 s are over.
    EXPECT_LT(body->localScale().y, 1.2f);
    world.Step(1.1f);
    EXPECT_FLOAT_EQ(body->localScale().y, 1);
}

}  // namespace
}  // namespace game::vehicles_test

namespace game::vehicles_test {
namespace {

TEST_F(StandTest, RepeatedInitializeLeavesOneSensorSubscription) {
    BootWith({CT::Jetpack});
    LaboratoryStand* stand = MakeStand(CT::Jetpack);
    world.Frame();        // the stand initialises itself
    stand->Initialize();  // and the tutorial once more
    StartHandler();
    DistanceToCharacterHandler* sensor = stand->visualItems.distanceHandler.Get();
    // One raise must give one popup request. A second subscription left by the repeated Initialize
    // would log two.
    sensor->OnCharacterDistanceChanged.Raise(sensor, true);
    EXPECT_EQ(popups.size(), 1u);
}

}  // namespace
}  // namespace game::vehicles_test
