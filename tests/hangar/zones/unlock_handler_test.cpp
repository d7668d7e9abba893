/*
 * Checks how HangarZonesUnlockHandler locks and unlocks zones, points at affordable ones and flies
 * the camera to a zone after a key card pick-up. The saved NextUnlockZoneIndex says how many zones
 * of hangarData.zonesUnlockOrder are allowed so far. Tests write saved values and zone levels
 * first and then call Start(), which builds the handler over the fixture's zones. Results are read
 * from the zones' indicators, from pointer and camera events and from the state of the input area.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "character/drop_item.h"
#include "framework/input_manager.h"
#include "framework/ui_manager.h"
#include "hangar/hangar_zones_unlock_handler.h"
#include "hangar/key_card_item.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/graphic.h"
#include "zones_test_support.h"

namespace game::zones_test {
namespace {

using Z = HangarZoneType;
using IndicatorState = UpgradableItemVisualHandler::IndicatorState;

// A hangar's zones, one handling unit each, with the unlock order First, Second, Third.
struct UnlockTest : ZonesWorld {
    // Plain pointers to zones in the scene. A test that destroys a zone and then calls Start() has
    // to erase its entry first, because Start() passes on every zone listed here.
    std::map<Z, HangarZoneController*> zones;
    std::unique_ptr<HangarZonesUnlockHandler> handler;
    // Camera targets in the order they were announced; a null entry sends the camera back to the
    // character.
    std::vector<engine::Transform*> cameraTargets;

    void SetUp() override {
        ZonesWorld::SetUp();
        hangarData.zonesUnlockOrder = {Z::First, Z::Second, Z::Third};
        // First, Second and Third are in the unlock order; the other four are not and are judged
        // by other conditions. Seventh is left out, and a fly-over test uses it as a zone this
        // hangar lacks.
        for (Z type : {Z::First, Z::Second, Z::Third, Z::Laboratory, Z::Fourth, Z::Fifth, Z::Sixth}) {
            HangarZoneController* zone = MakeZone(engine::EnumName(type), type);
            AddUnit(zone, {0, 0, 0});
            zones[type] = zone;
        }
        events().OnCustomCameraTargetSet.Subscribe(this, [this](engine::Transform* t) { cameraTargets.push_back(t); });
    }
    // The handler goes first, while the zones and services it was initialised with still exist.
    void TearDown() override {
        handler.reset();
        ZonesWorld::TearDown();
    }

    // Kept out of SetUp so that tests can prepare saved values and zones beforehand. Loops reset
    // the handler before calling this again, because the assignment would otherwise build the new
    // one before destroying the old. indicateOpen names the zones that get a pointer when
    // affordable.
    void Start(std::vector<Z> indicateOpen = {}) {
        std::vector<HangarZoneController*> list;
        for (auto& [type, zone] : zones) list.push_back(zone);
        handler = std::make_unique<HangarZonesUnlockHandler>();
        handler->Initialize(nullptr, indicateOpen, list);
    }
    // Looks at the zone's first handling unit, which SetUp adds to every zone.
    IndicatorState State(Z type) { return zones[type]->HandlingUnits()[0].visualHandler->IndicationState(); }
    void SetIndicator(Z type, IndicatorState state) {
        zones[type]->HandlingUnits()[0].visualHandler->SetIndicatorState(state, false);
    }
};

// A zone in the order is unlocked when its position is below the saved index: with index 1, First
// at position 0 is open to purchase and Second at position 1 is locked. Fourth has no condition,
// Sixth waits for Fifth to be opened, and Laboratory stays locked until the case that sets the
// saved tutorial flag.
TEST_F(UnlockTest, LockedCheckFollowsTheOrderAndTheSpecialConditions) {
    struct Case {
        const char* what;
        int nextIndex;
        bool cabinetTutorial;
        bool fifthOpen;
        std::map<Z, IndicatorState> expected;
    };
    const Case cases[] = {
        {"new game",
         0,
         false,
         false,
         {{Z::First, IndicatorState::Locked},
          {Z::Second, IndicatorState::Locked},
          {Z::Laboratory, IndicatorState::Locked},
          {Z::Fourth, IndicatorState::Unlocked},
          {Z::Sixth, IndicatorState::Locked}}},
        {"first card picked up",
         1,
         false,
         false,
         {{Z::First, IndicatorState::Unlocked},
          {Z::Second, IndicatorState::Locked},
          {Z::Third, IndicatorState::Locked}}},
        {"office tutorial done, fifth open",
         3,
         true,
         true,
         {{Z::Third, IndicatorState::Unlocked},
          {Z::Laboratory, IndicatorState::Unlocked},
          {Z::Sixth, IndicatorState::Unlocked}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::SetInt("NextUnlockZoneIndex", c.nextIndex);
        engine::PlayerPrefs::SetInt("WasCabinetTutorialCompleted", c.cabinetTutorial ? 1 : 0);
        // The level has to be set before CustomUpgradeActions, which opens the zone according to
        // it. The zones are shared by all cases, so the case with an open fifth zone comes last.
        zones[Z::Fifth]->upgradeLevel = c.fifthOpen ? 1 : 0;
        zones[Z::Fifth]->CustomUpgradeActions(true, false);
        // Highlighted is not an expected result for any zone that gets checked, so Locked or
        // Unlocked must have been written by the handler, and a remaining Highlighted proves a
        // zone was not touched.
        for (auto& [type, zone] : zones) SetIndicator(type, IndicatorState::Highlighted);
        Start();
        handler->CheckZones();
        for (const auto& [type, state] : c.expected) EXPECT_EQ(State(type), state) << engine::EnumName(type);
        EXPECT_EQ(State(Z::Fifth), c.fifthOpen ? IndicatorState::Highlighted : IndicatorState::Unlocked)
            << "an open zone is left alone";
        handler.reset();
    }
}

TEST_F(UnlockTest, SixthZoneWithoutAFifthInTheHangarStaysLocked) {
    engine::Destroy(zones[Z::Fifth]->gameObject());
    zones.erase(Z::Fifth);
    // Lets the destruction finish before the handler is built from the remaining zones.
    world.Frame();
    Start();
    EXPECT_TRUE(handler->IsZoneLocked(zones[Z::Sixth]));
    EXPECT_EQ(State(Z::Sixth), IndicatorState::Locked);
}

TEST_F(UnlockTest, OpeningTheFifthZoneReleasesTheSixthAtOnce) {
    Start();
    handler->CheckZones();
    ASSERT_EQ(State(Z::Sixth), IndicatorState::Locked);
    zones[Z::Fifth]->upgradeLevel = 1;
    zones[Z::Fifth]->CustomUpgradeActions(false, false);
    // CheckZones is not called again, so this notification is enough to release the sixth zone.
    handler->Hangar_OnItemUpgraded(zones[Z::Fifth], false);
    EXPECT_EQ(State(Z::Sixth), IndicatorState::Unlocked);
}

TEST_F(UnlockTest, AffordableZoneIsPointedAtOnlyAfterTheSecondTutorial) {
    // Index 1 allows First, which is a precondition for pointing at it; a locked zone would not do
    // for this test.
    engine::PlayerPrefs::SetInt("NextUnlockZoneIndex", 1);
    std::vector<std::string> pointers;
    // The pointer is attached to the unit's distance sensor, not to the zone object itself.
    engine::Transform* sensor = zones[Z::First]->HandlingUnits()[0].distanceHandler->transform();
    events().OnUITargetAppeared.Subscribe(this, [&](engine::Transform* t, const engine::Color& c, UiPointerType type) {
        EXPECT_EQ(t, sensor);
        EXPECT_EQ(c, engine::Color(1, 1, 1, 1));
        pointers.push_back(std::string("appear ") + engine::EnumName(type));
    });
    events().OnUITargetHidden.Subscribe(this, [&](engine::Transform* t) {
        EXPECT_EQ(t, sensor);
        pointers.push_back("hide");
    });
    Start({Z::First});

    wallet().ChangeMoneyCount(20, Currency::money);
    EXPECT_TRUE(pointers.empty()) << "affordable, but the second tutorial is not done";
    EXPECT_EQ(State(Z::First), IndicatorState::Unlocked);

    engine::PlayerPrefs::SetInt("WasSecondTutorialCompleted", 1);
    // Changing oil leaves the money balance as it was, so the new pointer comes from the stored
    // tutorial flag and a fresh check.
    wallet().ChangeMoneyCount(1, Currency::oil);
    EXPECT_EQ(pointers, std::vector<std::string>{"appear Alarm"}) << "any currency's change checks";
    EXPECT_EQ(State(Z::First), IndicatorState::Highlighted);

    // Of the 20 added earlier 5 are left, too little for the zone, so pointer and highlight are
    // both taken back.
    wallet().ChangeMoneyCount(-15, Currency::money);
    EXPECT_EQ(pointers.back(), "hide");
    EXPECT_EQ(State(Z::First), IndicatorState::Unlocked);

    handler->Deinitialize();
    // The zone is affordable again, yet the record stays at one appearance and one hiding.
    wallet().ChangeMoneyCount(20, Currency::money);
    EXPECT_EQ(pointers.size(), 2u) << "no checks after Deinitialize";
}

// The fly-over blocks player input while the camera is away, so these tests need the UI with its
// input area.
struct FlyOverTest : UnlockTest {
    bool WantsUi() const override { return true; }

    // Input counts as on when the input area catches raycasts. A null manager or area also gives
    // false, so the fly-over test first asserts that input is on.
    bool InputOn() {
        InputManager* input = ServiceHub::InputManager();
        return input && input->Area() && input->Area()->raycastTarget();
    }
    // The card belongs to no zone; its position matters for choosing the nearest unit.
    KeyCardItem* Card(const engine::Vector3& at) {
        auto* card = engine::GameObject::Create("Card")->AddComponent<KeyCardItem>();
        card->transform()->SetPosition(at);
        return card;
    }
};

// The checks bracket each step of the sequence. The camera leaves between 0.5 and 0.7 s, the
// indicators change between 1.35 and 1.55 s, and camera and input return between 2.3 and 2.5 s.
TEST_F(FlyOverTest, PickedUpCardAllowsTheNextZoneAndShowsIt) {
    ASSERT_TRUE(InputOn());
    HangarZoneController* second = zones[Z::Second];
    // The far unit is first in the list and 9 units from the card at z = 1; the near one is added
    // second and is 2 units away. Picking simply the first unit would therefore fail the test.
    auto farUnit = second->HandlingUnits()[0];
    farUnit.visualHandler->transform()->SetPosition({0, 0, 10});
    auto nearUnit = AddUnit(second, {0, 0, 3});
    engine::PlayerPrefs::SetInt("NextUnlockZoneIndex", 1);
    Start();
    handler->CheckZones();
    ASSERT_EQ(State(Z::Second), IndicatorState::Locked);

    hangarEvents().RaiseKeyCard(Card({0, 0, 1}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NextUnlockZoneIndex"), 2) << "saved at once";

    world.Step(0.5f);
    EXPECT_TRUE(cameraTargets.empty());
    EXPECT_TRUE(InputOn());
    world.Step(0.2f);
    ASSERT_EQ(cameraTargets.size(), 1u);
    EXPECT_EQ(cameraTargets[0], nearUnit.visualHandler->transform()) << "the handler nearest to the card";
    EXPECT_FALSE(InputOn());

    world.Step(0.65f);
    EXPECT_EQ(nearUnit.visualHandler->IndicationState(), IndicatorState::Locked);
    world.Step(0.2f);
    // Only one unit is visited by the camera, but both units of the zone are unlocked.
    EXPECT_EQ(nearUnit.visualHandler->IndicationState(), IndicatorState::Unlocked);
    EXPECT_EQ(farUnit.visualHandler->IndicationState(), IndicatorState::Unlocked);

    world.Step(0.75f);
    EXPECT_EQ(cameraTargets.size(), 1u);
    world.Step(0.2f);
    ASSERT_EQ(cameraTargets.size(), 2u);
    EXPECT_EQ(cameraTargets[1], nullptr) << "the camera goes back to the character";
    EXPECT_TRUE(InputOn());
}

TEST_F(FlyOverTest, CardWithoutAZoneToAllowChangesNothingVisible) {
    struct Case {
        const char* what;
        std::vector<Z> order;
        int index;
        int indexAfter;
    };
    // With the order used up the index stays at 2. In the second case it still moves from 1 to 2,
    // although there is no Seventh zone to show.
    const Case cases[] = {
        {"every zone of the order already allowed", {Z::First, Z::Second}, 2, 2},
        {"the next zone of the order is not in this hangar", {Z::First, Z::Seventh}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hangarData.zonesUnlockOrder = c.order;
        engine::PlayerPrefs::SetInt("NextUnlockZoneIndex", c.index);
        Start();
        handler->UnlockNewRoom(Card({0, 0, 0}));
        // Longer than the whole fly-over, which is over within 2.5 s, so a late start would be
        // noticed.
        world.Step(3.0f);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("NextUnlockZoneIndex"), c.indexAfter);
        EXPECT_TRUE(cameraTargets.empty());
        EXPECT_TRUE(InputOn());
        handler.reset();
    }
}

TEST_F(FlyOverTest, TeardownDuringTheFlyOverGivesInputAndCameraBack) {
    engine::PlayerPrefs::SetInt("NextUnlockZoneIndex", 1);
    Start();
    handler->UnlockNewRoom(Card({0, 0, 0}));
    // Stops after the camera has left and before it returns, when input is off and one target has
    // been announced.
    world.Step(0.7f);
    ASSERT_FALSE(InputOn());

    // Deinitialize has to undo both effects at once, without waiting for the steps that are left.
    handler->Deinitialize();
    EXPECT_TRUE(InputOn());
    ASSERT_EQ(cameraTargets.size(), 2u);
    EXPECT_EQ(cameraTargets.back(), nullptr);

    // Destroying the zone and waiting past the end of the sequence shows that no leftover step
    // sends a third target or touches the input.
    engine::Destroy(zones[Z::Second]->gameObject());
    world.Step(3.0f);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(cameraTargets.size(), 2u) << "the remaining steps died with the zone";
}

}  // namespace
}  // namespace game::zones_test
