/*
 * Checks a transport that is upgraded by delivering boxes instead of paying. Each delivered box is
 * added to totals saved in the player prefs and lowers what the current step still needs; once the
 * order is empty and the target reports it fulfilled, the next step is taken. On load the
 * transport works out the open order again from those totals. The last step unlocks the next
 * hangar and turns the transport into a way to open the map.
 */
#include "facilities/between_zones_transport.h"

#include <string>
#include <vector>

#include "character/box_targets.h"
#include "framework/ui_manager.h"
#include "framework/ui_test_support.h"
#include "hangar/hangar_service.h"
#include "income_fixture.h"

namespace game::income_test {
namespace {

using Order = std::vector<HangarCustomer::CustomerOrder>;
constexpr BoxType A = BoxType::UnpackJar;
constexpr BoxType B = BoxType::UnpackKettle;
constexpr const char* kKey = "CollectedItems_First+Transport_1";

// A transport "First+Transport" of three steps: 10 A, then 25 A and 5 B in total, then the last step.
struct TransportTest : IncomeTest {
    BetweenZonesTransport* transport = nullptr;
    CustomerBoxesTarget* target = nullptr;

    void SetUp() override {
        IncomeTest::SetUp();
        // Harbor has to be in the unlock order, since the transport names it as the hangar to open
        // when it is complete.
        hangarData->hangarsUnlockOrder = {HangarType::Hangar, HangarType::Harbor};
    }

    BetweenZonesTransport* Make() {
        engine::GameObject* go = engine::GameObject::Create("Transport");
        transport = go->AddComponent<BetweenZonesTransport>();
        transport->SetItemId("First+Transport");
        transport->SetHangarId(HangarType::Hangar);
        transport->nextHangar = HangarType::Harbor;
        transport->analyticsKey = "boat";
        transport->minLevelToUnlcok = 1;
        // The amounts are totals since the first delivery, not extra boxes per step. The last step
        // has an empty order and gets no data, so there is nothing left to deliver once it is
        // reached.
        for (const Order& order : {Order{{10, A}}, Order{{25, A}, {5, B}}, Order{}}) {
            ItemUpgradeInfo step;
            if (!order.empty()) {
                auto data = std::make_shared<BetweenZonesTransport::ZonesTransportData>();
                data->order = order;
                step.data = data;
            }
            transport->upgradeInfos.push_back(step);
        }
        // The target is only made a child and is not handed to the transport here, so it must
        // exist before Initialize runs.
        engine::GameObject* targetObject = engine::GameObject::Create("Target", go->transform());
        target = targetObject->AddComponent<CustomerBoxesTarget>();
        engine::GameObject* unit = engine::GameObject::Create("Unit", go->transform());
        UpgradableItem::DistanceHandlingUnit handling;
        handling.distanceHandler = unit->AddComponent<DistanceToCharacterHandler>();
        handling.visualHandler = unit->AddComponent<UpgradableItemVisualHandler>();
        transport->handlingUnits.push_back(handling);
        return transport;
    }
    // Level 0 leaves the progress map empty, which stands for a transport that was not reached
    // before. Higher levels are passed as text, like saved progress.
    void Load(int level) {
        Make();
        UpgradableItem::ProgressMap progress;
        if (level > 0) progress["First+Transport"] = std::to_string(level);
        transport->Initialize(progress, ZoneInfo{});
    }
    // Reports boxes one by one but does not report the order as fulfilled. Tests raise that event
    // themselves to separate a box being accepted from its landing.
    void Deliver(BoxType type, int count) {
        for (int i = 0; i < count; ++i) target->OnBoxAdded.Raise(type);
    }
    static HangarService* Hangars() { return ServiceHub::Hangar(); }
};

TEST_F(TransportTest, FreshTransportStoresAnEmptyListAndTakesItsFirstStep) {
    hangarData->upgradeIndicator = engine::Resources::Load("Prefabs/Hangar/Items/UpgradeIndicator");
    Load(0);
    const UpgradableItemVisualHandler* visual = transport->handlingUnits.front().visualHandler.Get();
    EXPECT_TRUE(!visual->indicator || !visual->indicator->gameObject()->activeSelf()) << "never bought by popup";
    // The fallback text differs from an empty list, so this proves that the list was really
    // written.
    EXPECT_EQ(engine::PlayerPrefs::GetString(kKey, "x"), "[]");
    // Level 0 goes to 1 within the load, without any delivery, and that already counts as one of
    // three steps.
    EXPECT_EQ(transport->UpgradeLevel(), 1);
    EXPECT_EQ(transport->currentOrder, (Order{{10, A}}));
    EXPECT_EQ(target->BoxesCountByType, (std::vector<BoxType>{A}));
    EXPECT_TRUE(target->ShouldDestroyBoxes);
    EXPECT_EQ(Tracked("transport_unlocked"), (std::vector<std::string>{"hangar boat"}));
    EXPECT_EQ(Tracked("transport_upgrade"), (std::vector<std::string>{"0 0 hangar boat"}));
    EXPECT_FLOAT_EQ(transport->Progress(), 1.0f / 3);
}

TEST_F(TransportTest, LastBoxOfATypeClosesItAndTheStepWaitsForTheLanding) {
    Load(0);
    Deliver(A, 9);
    EXPECT_EQ(transport->currentOrder, (Order{{1, A}}));
    // The tenth box empties the order and closes the type, yet the level stays at 1 until the
    // target reports the landing.
    Deliver(A, 1);
    EXPECT_TRUE(transport->currentOrder.empty());
    EXPECT_TRUE(target->BoxesCountByType.empty()) << "the target refuses the type";
    EXPECT_EQ(transport->UpgradeLevel(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(kKey, ""), R"([{"count":10,"itemType":)" + std::to_string(int(A)) + "}]");

    target->OnOrderFullfilled.Raise();
    EXPECT_EQ(transport->UpgradeLevel(), 2);
    // The 10 boxes of the first step are taken off the second: 25 - 10 = 15, while the other type
    // still needs its full 5.
    EXPECT_EQ(transport->currentOrder, (Order{{15, A}, {5, B}})) << "deliveries count towards every later step";
    EXPECT_EQ(Tracked("transport_upgrade").back(), "1 0 hangar boat");
}

TEST_F(TransportTest, ReopeningRecomputesTheOrderFromAllDeliveries) {
    Load(0);
    Deliver(A, 10);
    target->OnOrderFullfilled.Raise();
    Deliver(A, 4);
    Deliver(B, 2);
    // This destruction takes effect with the frame that follows, so the old transport is gone
    // before the next one loads the same stored list.
    engine::Destroy(transport->gameObject());
    world.Frame();

    const size_t tracked = Tracked("transport_upgrade").size();
    Load(2);
    // 14 of the first type and 2 of the second were delivered in total, so 25 - 14 = 11 and 5 - 2
    // = 3 remain.
    EXPECT_EQ(transport->currentOrder, (Order{{11, A}, {3, B}}));
    EXPECT_EQ(target->BoxesCountByType, (std::vector<BoxType>{A, B}));
    EXPECT_EQ(Tracked("transport_upgrade").size(), tracked) << "a restored step sends no analytics";
}

TEST_F(TransportTest, OrderAlreadyCoveredIsTakenAtTheNextLoad) {
    engine::PlayerPrefs::SetString(kKey, R"([{"count":30,"itemType":)" + std::to_string(int(A)) +
                                             R"(},{"count":5,"itemType":)" + std::to_string(int(B)) + "}]");
    // The stored 30 and 5 boxes cover both orders, but a load moves only one step ahead. The
    // second order is left empty and waits for the next load.
    Load(1);
    EXPECT_EQ(transport->UpgradeLevel(), 2) << "the restored step's order was covered: the next one is taken";
    EXPECT_TRUE(transport->currentOrder.empty()) << "and that one is covered too";
    EXPECT_TRUE(target->BoxesCountByType.empty());
    engine::Destroy(transport->gameObject());
    world.Frame();

    // The level reached before is passed in again. This load takes the last step, so the target is
    // switched off, the finish is reported and Harbor is unlocked.
    Load(2);
    EXPECT_TRUE(transport->IsFullyUpgraded());
    EXPECT_FALSE(target->gameObject()->activeSelf());
    EXPECT_EQ(Tracked("transport_finished"), (std::vector<std::string>{"hangar boat"}));
    const auto& pool = Hangars()->UnlockedHangarsPool();
    EXPECT_NE(std::find(pool.begin(), pool.end(), HangarType::Harbor), pool.end());
}

TEST_F(TransportTest, DamagedDeliveriesAreLoggedAndStartFromNone) {
    // Three kinds of damage: text that is not JSON, an object where a list is expected, and an
    // entry whose count is not a number. Each is replaced by an empty list, so the full 10 boxes
    // are due again.
    for (const char* text : {"{not json", R"({"count":3})", R"([{"count":"x"}])"}) {
        SCOPED_TRACE(text);
        engine::PlayerPrefs::SetString(kKey, text);
        // Clears the error of the previous row, so the check below can only be met by this load.
        world.ClearLog();
        Load(1);
        EXPECT_TRUE(world.LoggedError("stored deliveries"));
        EXPECT_EQ(engine::PlayerPrefs::GetString(kKey, ""), "[]");
        EXPECT_EQ(transport->currentOrder, (Order{{10, A}}));
        engine::Destroy(transport->gameObject());
        world.Frame();
    }
}

TEST_F(TransportTest, CompleteTransportOpensTheMapAndSendsNothingWhenRestored) {
    // Reaching the complete transport opens a screen, which needs a UI manager to be there.
    ui_test::CreateUiManager();
    Load(3);
    EXPECT_TRUE(Tracked("transport_finished").empty());
    EXPECT_TRUE(Tracked("transport_upgrade").empty());
    EXPECT_FLOAT_EQ(transport->Progress(), 1);
    const auto& pool = Hangars()->UnlockedHangarsPool();
    EXPECT_NE(std::find(pool.begin(), pool.end(), HangarType::Harbor), pool.end()) << "unlocked at load if missing";

    DistanceToCharacterHandler* sensor = transport->handlingUnits.front().distanceHandler.Get();
    // Leaving the sensor's range must not open the map; only coming into it does.
    transport->DistanceHandler_OnCharacterDistanceChanged(sensor, false);
    EXPECT_NE(UiManager::Instance()->ActiveScreenType(), ScreenType::Map);
    transport->DistanceHandler_OnCharacterDistanceChanged(sensor, true);
    EXPECT_EQ(UiManager::Instance()->ActiveScreenType(), ScreenType::Map);
}

TEST_F(TransportTest, DebugCompletionTakesEveryStepAsAPurchase) {
    Load(0);
    // Goes from the first step to the last in one call. The finish is reported once and the
    // balance stays at 0.
    transport->ForceFullUpgrade();
    EXPECT_TRUE(transport->IsFullyUpgraded());
    EXPECT_EQ(Tracked("transport_finished").size(), 1u);
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), 0);
}

}  // namespace
}  // namespace game::income_test
