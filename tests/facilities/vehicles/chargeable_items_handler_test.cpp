/*
 * Checks how the hangar's handler builds its list of charge-limited vehicles and how run-outs and
 * put-ons travel between it, the items and the hub. A test first writes the stored state, then
 * calls Boot to build the services from it, then Visit to create and initialise the handler. From
 * there time moves only through Advance, and a frame lets the handler notice what has run out.
 * Results are read from the items, from the announced log and from the fixture's putOns log.
 */
#include "facilities/chargeable_items_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "vehicle_fixture.h"

namespace game::vehicles_test {
namespace {

using engine::Clock::Advance;
using engine::PlayerPrefs::SetString;

// The handler of a hangar visit, on its own object, with the items it announced.
struct HandlerTest : VehicleFixture {
    ChargeableItemsHandler* handler = nullptr;
    std::vector<CT> announced;

    // Needs Boot first, because the subscription goes to the hub of the current services.
    // Subscribing comes before Initialize since the handler announces the crafted vehicles while
    // it initialises; a later subscriber would miss them.
    void Visit() {
        Hangar().OnNewChargeableItemAppeared.Subscribe(
            this, [this](ChargeableItem* item) { announced.push_back(item->CharacterType()); });
        handler = engine::GameObject::Create("Hangar")->AddComponent<ChargeableItemsHandler>();
        handler->Initialize();
    }
    void TearDown() override {
        // The flag is static and outlives the handler, so a test that leaves it set would change
        // the tests after it.
        ChargeableItemsHandler::SetHasUnlimitedCharge(false);
        if (ServiceHub::IsInitialized()) Hangar().OnNewChargeableItemAppeared.UnsubscribeAll(this);
        VehicleFixture::TearDown();
    }
    std::vector<CT> Types() const {
        std::vector<CT> types;
        for (ChargeableItem* item : handler->ChargeableItems()) types.push_back(item->CharacterType());
        return types;
    }
};

// The list follows the craft orders, not the order of the stored list. In the first case
// BoatHarbor is crafted, yet it belongs only to the second hangar's order and is left out. In the
// second case Jetpack stands in both orders and appears once, at its first place.
TEST_F(HandlerTest, ItemsAreTheCraftedVehiclesOfTheUnlockedHangarsInCraftOrder) {
    struct Case {
        const char* name;
        const char* unlockedHangars;
        std::vector<CT> crafted;
        std::vector<CT> expected;
    };
    const Case cases[] = {
        {"first hangar only", "[1]", {CT::Jetpack, CT::PalletJack, CT::BoatHarbor}, {CT::PalletJack, CT::Jetpack}},
        {"both hangars, shared type once",
         "[1,2]",
         {CT::BoatHarbor, CT::Jetpack, CT::PalletJack},
         {CT::PalletJack, CT::Jetpack, CT::BoatHarbor}},
        {"nothing crafted", "[1,2]", {}, {}},
    };
    for (const Case& c : cases) {
        // The passes share one store, so it is emptied before each case writes its own hangars and
        // crafted list.
        engine::PlayerPrefs::DeleteAll();
        SetString("UnlockedHangars", c.unlockedHangars);
        StoreCrafted(c.crafted);
        Boot();
        announced.clear();
        Visit();
        EXPECT_EQ(Types(), c.expected) << c.name;
        EXPECT_EQ(announced, c.expected) << c.name;
        EXPECT_EQ(handler->GetItemByType(CT::Character), nullptr) << c.name;
        // The handler of this pass goes before the next pass boots new services and makes another
        // one.
        engine::Destroy(handler->gameObject());
        world.Frame();
    }
}

// The jetpack rides 30 s and was put on 40 s ago, so it ran out 10 s before the start. The
// recharge is counted from that moment: 60 - 10 leaves 50 s. The skin returns to Character without
// a put-on event.
TEST_F(HandlerTest, WornVehicleThatRanOutWhileClosedIsTakenOffSilently) {
    StoreCrafted({CT::PalletJack, CT::Jetpack});
    SetString("CurrentPlayerSkin", "Jetpack");
    SetString("PutOnTimeJetpack", Moment(-40));
    SetString("ChargeLeftJetpack", "30");
    Boot();
    Visit();
    EXPECT_EQ(Progress().CurrentSkin(), CT::Character);
    EXPECT_TRUE(putOns.empty());
    ChargeableItem* jetpack = handler->GetItemByType(CT::Jetpack);
    ASSERT_NE(jetpack, nullptr);
    EXPECT_NEAR(jetpack->ChargeTimeLeft().count(), 50, 1e-3);
}

// With 30 s of charge and 10 s already ridden, 20 s remain. After 19 s nothing happens; at 20.5 s
// the next frame raises the put-on of Character, and that same event makes the jetpack store 0 and
// start charging.
TEST_F(HandlerTest, WornVehicleWithRideLeftStaysOnAndRunsOutInPlay) {
    StoreCrafted({CT::PalletJack, CT::Jetpack});
    SetString("CurrentPlayerSkin", "Jetpack");
    SetString("PutOnTimeJetpack", Moment(-10));
    SetString("ChargeLeftJetpack", "30");
    Boot();
    Visit();
    EXPECT_EQ(Progress().CurrentSkin(), CT::Jetpack);
    ChargeableItem* jetpack = handler->GetItemByType(CT::Jetpack);
    EXPECT_TRUE(jetpack->isOn);
    Advance(19);
    world.Frame();
    EXPECT_TRUE(putOns.empty());
    Advance(1.5);
    world.Frame();
    EXPECT_EQ(Progress().CurrentSkin(), CT::Character);
    EXPECT_EQ(putOns, (std::vector<CT>{CT::Character}));
    EXPECT_TRUE(jetpack->IsCharging()) << "the relayed put-on takes the vehicle off";
    EXPECT_EQ(Stored("ChargeLeftJetpack"), "0");
}

TEST_F(HandlerTest, PutOnIsRelayedToEveryItemSoTheOtherVehicleIsTakenOff) {
    StoreCrafted({CT::PalletJack, CT::Jetpack});
    Boot();
    Visit();
    Hangar().PutItemOn(CT::PalletJack);
    // The pallet jack has 60 s, so 47.8 s are left at the take-off, stored as the whole number 48.
    Advance(12.2);
    Hangar().PutItemOn(CT::Jetpack);
    EXPECT_FALSE(handler->GetItemByType(CT::PalletJack)->isOn);
    EXPECT_EQ(Stored("ChargeLeftPalletJack"), "48");
    EXPECT_TRUE(handler->GetItemByType(CT::Jetpack)->isOn);
}

TEST_F(HandlerTest, ZoneForcingATypeKeepsTheModelButTheRunOutStillCounts) {
    StoreCrafted({CT::Jetpack});
    Boot();
    Visit();
    Hangar().PutItemOn(CT::Jetpack);
    Progress().SetCurrentSkin(CT::Jetpack);
    // While this entry is in the list the zone dictates the shown type, but the 30 s charge still
    // ends within the 31 s and Character is put on.
    Progress().SkinChangeBlockers.push_back({this, CT::StackerHangar});
    Advance(31);
    world.Frame();
    EXPECT_EQ(Progress().CurrentSkin(), CT::Character);
    EXPECT_EQ(putOns.back(), CT::Character);
    Progress().SkinChangeBlockers.clear();
}

TEST_F(HandlerTest, UnlimitedChargeStopsTheClocksUntilItIsCleared) {
    StoreCrafted({CT::Jetpack});
    Boot();
    Visit();
    Hangar().PutItemOn(CT::Jetpack);
    // The flag holds off the run-out but gives no ride time back: the 120 s passed are far beyond
    // the 30 s charge, so the first frame after clearing takes the vehicle off.
    ChargeableItemsHandler::SetHasUnlimitedCharge(true);
    Advance(120);
    world.Frames(3);
    EXPECT_TRUE(handler->GetItemByType(CT::Jetpack)->isOn);
    ChargeableItemsHandler::SetHasUnlimitedCharge(false);
    world.Frame();
    EXPECT_FALSE(handler->GetItemByType(CT::Jetpack)->isOn);
    EXPECT_EQ(putOns.back(), CT::Character);
}

TEST_F(HandlerTest, CompletedCraftAddsTheVehicleAndTheLastOneEndsTheCraftWatch) {
    StoreCrafted({CT::PalletJack});
    Boot();
    Visit();
    ASSERT_EQ(handler->nextType, CT::Jetpack);
    Progress().StartCrafting();
    Progress().ForceCompleteCrafting();
    EXPECT_EQ(Types(), (std::vector<CT>{CT::PalletJack, CT::Jetpack}));
    EXPECT_EQ(announced.back(), CT::Jetpack);
    EXPECT_FALSE(handler->GetItemByType(CT::Jetpack)->isOn) << "a new vehicle is not put on";
    ASSERT_EQ(handler->nextType, CT::HoverBoard);
    Progress().StartCrafting();
    Progress().ForceCompleteCrafting();
    // HoverBoard is the last entry of the first hangar's craft order, so no type remains to wait
    // for.
    EXPECT_EQ(handler->nextType, CT::None);
    EXPECT_EQ(Types().size(), 3u);
    // With the watch ended a stray completion adds nothing.
    Hangar().ChangeVehicleCraftState(false);
    EXPECT_EQ(Types().size(), 3u);
}

TEST_F(HandlerTest, DisablingEmptiesTheListAndStopsTheRelay) {
    StoreCrafted({CT::Jetpack});
    Boot();
    Visit();
    // Fetched before the disabling, since the list it comes from is empty afterwards.
    ChargeableItem* jetpack = handler->GetItemByType(CT::Jetpack);
    handler->gameObject()->SetActive(false);
    EXPECT_TRUE(handler->ChargeableItems().empty());
    Hangar().PutItemOn(CT::Jetpack);
    EXPECT_FALSE(jetpack->isOn) << "the item outlives the list but hears nothing";
}

}  // namespace
}  // namespace game::vehicles_test
