/*
 * Exercises Hangar::FillPrices, which puts remote prices and reception limits onto the steps of a
 * zone and its children. Tests author steps with recognisable values, mostly -1, add remote
 * records through Remote, run the fill and read the steps back through Prices. Whatever still
 * shows the authored value was not touched. Items have to be in the zone and tables in the hangar
 * data before FillPrices runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/analytics_keys.h"
#include "hangar/hangar.h"
#include "item_fixture.h"

namespace game::items_test {
namespace {

using PriceLists = std::vector<Costs>;

// One zone "First" of the live hangar, its children, and the remote tables of hangar 1.
struct FillPricesTest : ItemFixture {
    Hangar* hangar = nullptr;
    HangarZoneController* zone = nullptr;
    HangarData* data = nullptr;

    // The base SetUp comes first because InstallHangarData and MakeItem add components, whose
    // types it registers.
    void SetUp() override {
        ItemFixture::SetUp();
        data = InstallHangarData();
        hangar = engine::GameObject::Create("Hangar")->AddComponent<Hangar>();
        hangar->SetHangarId(HangarType::Hangar);
        zone = MakeItem<HangarZoneController>("First", UpgradeItemType::Zone, {Money(1), Money(2)}, 1, "First");
        zone->zoneType = HangarZoneType::First;
        hangar->zones = {zone};
    }

    // The new item has `steps` steps priced -1 and joins the zone's children, where the fill finds
    // it. Its id carries the zone name, as in "First+Shelf1", whereas the remote record is filed
    // under "shelf1".
    UpgradableItem* Child(const std::string& name, int minLevel, int steps,
                          UpgradeItemType type = UpgradeItemType::Shelf) {
        auto* item = MakeItem(name, type, PriceLists(size_t(steps), Money(-1)), minLevel, "First+" + name);
        zone->upgradableItems.push_back(item);
        return item;
    }

    // The price table is created on the first call, so a test that makes none leaves it absent.
    // Later calls append to the same zone's list.
    void Remote(const std::string& id, const PriceLists& upgrades, const PriceLists& workers = {}) {
        if (!data->hangarRemotePrices) data->hangarRemotePrices.emplace();
        (*data->hangarRemotePrices)[HangarType::Hangar][HangarZoneType::First].push_back({id, upgrades, workers});
    }

    // Reduces each step to the sum of its costs. A step with no cost entry gives -100, which keeps
    // it apart from a step that costs 0.
    static std::vector<int> Prices(const std::vector<ItemUpgradeInfo>& steps) {
        std::vector<int> out;
        for (const ItemUpgradeInfo& step : steps) {
            int total = 0;
            for (const Cost& cost : step.upgradeCosts) total += cost.value;
            out.push_back(step.upgradeCosts.empty() ? -100 : total);
        }
        return out;
    }
};

TEST_F(FillPricesTest, RemoteListsShortOfTheBuyStepsAreFilledWithFreeStepsInFront) {
    struct Case {
        const char* name;
        int minLevel;
        int steps;
        PriceLists remote;
        std::vector<int> expected;  // -1: authored
    };
    // The expected lists fit one rule: the free steps in front number the smaller of minLevel and
    // the steps lacking a remote price. Shelf1 lacks 4 - 2 = 2 with minLevel 2, so two zeros lead.
    // Shelf3 lacks 2 but has minLevel 1, so one zero leads and the last step stays -1. Shelf4
    // lacks none, and its surplus price 9 is dropped.
    const Case cases[] = {
        {"Shelf1", 2, 4, {Money(7), Money(8)}, {0, 0, 7, 8}},
        {"Shelf2", 0, 3, {Money(7), Money(8)}, {7, 8, -1}},
        {"Shelf3", 1, 3, {Money(7)}, {0, 7, -1}},
        {"Shelf4", 1, 2, {Money(7), Money(8), Money(9)}, {7, 8}},
        {"Shelf5", 3, 4, {Money(7), Money(8), Money(9)}, {0, 7, 8, 9}},
    };
    std::vector<UpgradableItem*> items;
    for (const Case& c : cases) {
        items.push_back(Child(c.name, c.minLevel, c.steps));
        Remote(analytics::LowerCase(c.name), c.remote);
    }
    UpgradableItem* untouched = Child("Shelf9", 1, 2);
    // This record prices the zone itself, whose id is "First". With two steps, one price and
    // minLevel 1 it becomes {0, 100}.
    Remote("first", {Money(100)});

    for (int visit = 0; visit < 2; ++visit) {  // a second entry into the hangar prices the same way
        SCOPED_TRACE(visit);
        hangar->FillPrices();
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(Prices(items[i]->UpgradeInfos()), cases[i].expected) << cases[i].name;
        EXPECT_EQ(Prices(untouched->UpgradeInfos()), (std::vector<int>{-1, -1}));
        EXPECT_EQ(Prices(zone->UpgradeInfos()), (std::vector<int>{0, 100}));
        // The fill leaves the parsed tables as they were.
        EXPECT_EQ((*data->hangarRemotePrices)[HangarType::Hangar][HangarZoneType::First][0].upgradePrices.size(), 2u);
    }
    // The filled step is an ordinary free step with a money cost of 0.
    EXPECT_EQ(items[0]->UpgradeInfos()[0].upgradeCosts, (Costs{Cost{0, Currency::money}}));
}

TEST_F(FillPricesTest, WorkerPricesAndReceptionLimitsGoOntoTheWorkerSteps) {
    auto* reception = Child("Reception1", 1, 2, UpgradeItemType::Reception);
    GiveWorker(reception, {Money(-1), Money(-1), Money(-1)});
    for (size_t i = 0; i < 2; ++i) {
        // Each step needs a record of its own, because a shared one could hold just one of the two
        // limits checked below.
        auto record = std::make_shared<ReceptionWorkerData>();
        record->receptionLimit = -5;
        reception->workerUpgrades[i].data = record;
    }
    // The third step carries another kind: it keeps its data, and the gap is logged.
    reception->workerUpgrades[2].data = std::make_shared<WorkerUpgrader::WorkerData>();
    Remote("reception1", {Money(7)}, {Money(5), Money(6)});
    // Four limits meet three worker steps: 100 and 200 land, 300 falls on the step with the other
    // data kind, and 400 has no step.
    data->remoteReceptionsLimit.emplace();
    (*data->remoteReceptionsLimit)[HangarType::Hangar][HangarZoneType::First]["reception1"] = {100, 200, 300, 400};

    hangar->FillPrices();
    EXPECT_EQ(Prices(reception->UpgradeInfos()), (std::vector<int>{0, 7}));
    EXPECT_EQ(Prices(reception->WorkerUpgrades()), (std::vector<int>{5, 6, -1}));  // no front fill
    EXPECT_EQ(reception->workerUpgrades[0].DataAs<ReceptionWorkerData>()->receptionLimit, 100);
    EXPECT_EQ(reception->workerUpgrades[1].DataAs<ReceptionWorkerData>()->receptionLimit, 200);
    EXPECT_EQ(reception->workerUpgrades[2].DataAs<ReceptionWorkerData>(), nullptr);
    EXPECT_TRUE(world.LoggedError("has no ReceptionWorkerData"));
}

TEST_F(FillPricesTest, MissingTablesLeaveTheAuthoredValues) {
    auto* reception = Child("Reception1", 1, 2, UpgradeItemType::Reception);
    GiveWorker(reception, {Money(-1)});
    auto record = std::make_shared<ReceptionWorkerData>();
    record->receptionLimit = -5;
    reception->workerUpgrades[0].data = record;
    data->remoteReceptionsLimit.emplace();
    (*data->remoteReceptionsLimit)[HangarType::Hangar][HangarZoneType::First]["reception1"] = {100};

    // No remote prices for this hangar: not even the limits change.
    data->hangarRemotePrices.emplace();
    (*data->hangarRemotePrices)[HangarType::Harbor][HangarZoneType::First].push_back({"reception1", {Money(7)}, {}});
    // The one price record belongs to Harbor while the live hangar is Hangar, so the fill stops
    // before the limits, though a limit of 100 is there for this reception.
    hangar->FillPrices();
    EXPECT_EQ(Prices(reception->UpgradeInfos()), (std::vector<int>{-1, -1}));
    EXPECT_EQ(record->receptionLimit, -5);

    // Prices but no limits for the zone: prices change, limits stay.
    Remote("reception1", {Money(7), Money(8)});
    // Clearing empties the table but leaves the optional set, so this covers a missing hangar
    // entry and not a missing table.
    data->remoteReceptionsLimit->clear();
    hangar->FillPrices();
    // Two prices for two steps leave nothing lacking, so no free step goes in front despite
    // minLevel 1.
    EXPECT_EQ(Prices(reception->UpgradeInfos()), (std::vector<int>{7, 8}));
    EXPECT_EQ(record->receptionLimit, -5);
}

}  // namespace
}  // namespace game::items_test
