/*
 * Runs UpgradableItem through set-up, purchases, popups, analytics and its step records, and
 * checks what it announces as well as the state it ends in. Most tests build an item with
 * MakeItem, optionally add a worker or a sensor unit, call Initialize with a progress map, and
 * then call the item directly. The fixture gathers the outcome in shared string lists (announced,
 * money, upgradeReports, unlockReports) and in the world log. These lists keep growing, so a test
 * that loops over cases or compares a later phase has to clear the ones it reads. Balances and
 * locks are likewise set per test, before the step that depends on them.
 */
#include "hangar/upgradable_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hangar/switchable_popup_data.h"
#include "item_fixture.h"
#include "platform/physics/collider.h"

namespace game::items_test {
namespace {

using Lines = std::vector<std::string>;

struct UpgradableItemTest : ItemFixture {};

// Saved text has the form item level, plus sign, worker level. Restoring replays each step as a
// forced announcement, worker steps first. For "2+1" that gives 0+1, then 1+1 and 2+1, with
// "unlocked" directly after the item reaches its minimum level of 1.
TEST_F(UpgradableItemTest, RestoresSavedTextsWorkerFirstThenItemSteps) {
    struct Case {
        const char* saved;  // nullptr: no entry
        int level;
        int workerLevel;
        // Compared with the negation of the worker's IsFullyUpgraded. A worker that was not set up
        // counts as fully upgraded even at level 0, which is why "2" expects false.
        bool workerOffered;
        Lines announced;
        bool logsError;
    };
    // Both levels are capped by three steps each: "5+2" restores 3 and 2, "2+9" restores 2 and 3,
    // and both log an error. Text that does not parse restores nothing at all: "1+" loses its
    // readable item level too, and the worker is still set up at level 0. A missing entry gives
    // the same state but without an error.
    const Case cases[] = {
        {"5+2", 3, 2, true, {"0+1 force", "0+2 force", "1+2 force", "unlocked", "2+2 force", "3+2 force"}, true},
        {"2+1", 2, 1, true, {"0+1 force", "1+1 force", "unlocked", "2+1 force"}, false},
        // Without a worker part the worker is not set up: no worker steps are offered this visit.
        {"2", 2, 0, false, {"1+0 force", "unlocked", "2+0 force"}, false},
        {"2+9", 2, 3, false, {"0+1 force", "0+2 force", "0+3 force", "1+3 force", "unlocked", "2+3 force"}, true},
        {nullptr, 0, 0, true, {}, false},
        {"two", 0, 0, true, {}, true},
        {"1+", 0, 0, true, {}, true},
        {"-1", 0, 0, true, {}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "no entry");
        announced.clear();
        world.ClearLog();
        // A new number per case gives each item its own id, and the progress map is keyed by that
        // id.
        const std::string name = "Reception" + std::to_string(++n);
        auto* item = MakeItem(name, UpgradeItemType::Reception, {Money(10), Money(10), Money(10)}, 1, "First+" + name);
        GiveWorker(item, {Money(5), Money(5), Money(5)});
        UpgradableItem::ProgressMap progress;
        // With no saved text the map stays empty, which is different from holding an entry that
        // cannot be parsed.
        if (c.saved) progress[item->ItemId()] = c.saved;
        item->Initialize(progress, zoneInfo);

        EXPECT_EQ(item->UpgradeLevel(), c.level);
        EXPECT_EQ(item->WorkerUpgradeLevel(), c.workerLevel);
        EXPECT_EQ(!item->WorkerUpgrader()->IsFullyUpgraded(), c.workerOffered);
        EXPECT_EQ(announced, c.announced);
        EXPECT_EQ(world.LoggedError("saved"), c.logsError);
        // Only the object of the highest restored step may be visible: level 3 shows index 2
        // alone. At level 0 the comparison is with -1, so no step may be shown.
        for (int i = 0; i < item->MaxUpgradeLevel(); ++i)
            EXPECT_EQ(Shown(item->UpgradeInfos()[size_t(i)]), i == c.level - 1) << "step " << i;
        // Restored steps pay nothing and send no step report; the unlock report still goes, forced.
        EXPECT_TRUE(money.empty());
        EXPECT_TRUE(upgradeReports.empty());
    }
}

TEST_F(UpgradableItemTest, FreeStepsApplyThemselvesAtSetUpWithoutEffectsOrStepReports) {
    // The prices are an empty list, a zero, 5 and another empty list. Set-up takes the first two
    // and halts at 5, so the free step behind the paid one is not reached.
    auto* item = MakeItem("Shelf2", UpgradeItemType::Shelf, {{}, Money(0), Money(5), {}}, 1);
    item->Initialize({}, zoneInfo);

    EXPECT_EQ(item->UpgradeLevel(), 2);  // stops at the first step with a price
    EXPECT_EQ(announced, (Lines{"1 force", "unlocked", "2 force"}));
    // A list of zeros still passes through the money order; an empty list pays nothing.
    EXPECT_EQ(money, (Lines{"track 0 money item_upgrade_first", "fly 0 money origin"}));
    EXPECT_TRUE(upgradeReports.empty());
    EXPECT_EQ(unlockReports, (Lines{"storage First+Shelf2_1 unlocked", "storage First+Shelf2_2"}));
    // Automatic steps raise the level without counting as upgrade attempts. A paid step does
    // count, as the money order test checks.
    EXPECT_EQ(item->UpgradeAttemptsUsed(), 0);
}

// With the last step also free, set-up runs to the end. The "full auto" announcement comes before
// the one for level 2, because completion is raised ahead of the step that causes it.
TEST_F(UpgradableItemTest, AnAllFreeItemEndsSetUpCompleteWithItsSensorsOff) {
    auto* item = MakeItem("Shelf2", UpgradeItemType::Shelf, {{}, Money(0)}, 1);
    const auto unit = AddUnit(item);
    item->Initialize({}, zoneInfo);

    EXPECT_TRUE(item->IsFullyUpgraded());
    EXPECT_EQ(announced, (Lines{"1 force", "unlocked", "full auto", "2 force"}));
    // The sensor's whole object is switched off, so a finished item no longer reacts to the player
    // coming near.
    EXPECT_FALSE(unit.distanceHandler->gameObject()->activeSelf());
    EXPECT_TRUE(upgradeReports.empty());
    // No point_finished for automatic steps.
    for (const auto& line : engine::Vantro::analyticsLog()) EXPECT_NE(line.value("name", ""), "point_finished");
}

// A price of 0 is more than a balance of -20, so the step cannot be taken although it still counts
// as free. Set-up therefore has to end when a step fails to apply; looping for as long as the next
// cost is free would never finish.
TEST_F(UpgradableItemTest, AZeroPriceWithANegativeBalanceDoesNotHangTheSetUp) {
    SetBalance(-20);
    auto* item = MakeItem("Shelf2", UpgradeItemType::Shelf, {Money(0), Money(0)}, 1);
    item->Initialize({}, zoneInfo);
    EXPECT_EQ(item->UpgradeLevel(), 0);
    EXPECT_TRUE(item->NextUpgradeCostIsFree());
}

TEST_F(UpgradableItemTest, APaidStepGoesThroughTheMoneyOrderCostByCost) {
    SetBalance(100, 50);
    // One step with two costs in different currencies. Both belong to the same purchase, so the
    // level rises by one after both are paid.
    auto* item = MakeItem("Shelf2", UpgradeItemType::Shelf, {{Cost{30, Currency::money}, Cost{20, Currency::oil}}}, 1);
    item->Initialize({}, zoneInfo);
    ASSERT_TRUE(item->CanUpgrade());
    item->Upgrade(false, false);

    // Each cost is handled completely before the next: tracked, taken from the balance, then shown
    // flying. Money goes from 100 to 70 and oil from 50 to 30.
    EXPECT_EQ(money, (Lines{"track -30 money item_upgrade_first", "balance 70 money", "fly -30 money origin",
                            "track -20 oil item_upgrade_first", "balance 30 oil", "fly -20 oil origin"}));
    EXPECT_EQ(
        upgradeReports,
        (Lines{R"(hangar {"area":"first","type":"storage","id":2,"workers":0,"storage":1,"upg_type":"storage"} 1)"}));
    // A paid last step announces "full" first, then its level, then the unlock, since the minimum
    // level is 1.
    EXPECT_EQ(announced, (Lines{"full", "1", "unlocked"}));
    EXPECT_EQ(item->UpgradeAttemptsUsed(), 1);
    // The paid last step reports the finished point.
    int finished = 0;
    for (const auto& line : engine::Vantro::analyticsLog()) {
        // The default value lets log entries that have no name be skipped like any other entry
        // that does not match.
        if (line.value("name", "") != "point_finished") continue;
        ++finished;
        EXPECT_EQ(line.value("text1", ""), "hangar");
        EXPECT_EQ(line.value("text2", ""), R"({"area":"first","type":"storage","id":2})");
    }
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(std::find(world.infos().begin(), world.infos().end(),
                          R"(point_finished, hangar, {"area":"first","type":"storage","id":2})") !=
                world.infos().end());
}

TEST_F(UpgradableItemTest, BoughtStepsOfAnItemWithABuildRootAreAnimatedWithTheEffect) {
    // The effect is taken from the hangar data, so that data must be installed and given a
    // template before the purchase.
    HangarData* data = InstallHangarData();
    auto vfx = std::make_shared<engine::TemplateData>();
    vfx->path = "Test/BuildVfx";
    vfx->objects = engine::Json::parse(R"([{"id": 1, "name": "BuildVfx"}])");
    data->buildVfx = engine::Template(vfx);
    SetBalance(100);
    auto* item = MakeItem("Shelf2", UpgradeItemType::Shelf, {Money(10), Money(10), Money(10)}, 1);
    // The root is attached before Initialize, so the check after the restore shows that a restored
    // step leaves it empty even though it is available.
    item->buildVfxRoot = engine::GameObject::Create("VfxRoot", item->transform())->transform();
    item->Initialize({{item->ItemId(), "1"}}, zoneInfo);  // restored: shown at once, no effect
    const auto& steps = item->UpgradeInfos();
    ASSERT_TRUE(Shown(steps[0]));
    EXPECT_EQ(item->buildVfxRoot->childCount(), 0u);

    item->Upgrade(false, false);
    engine::Transform* grown = steps[1].upgradeObjects[0]->transform();
    EXPECT_TRUE(Shown(steps[0]));  // shrinks first, then hides
    EXPECT_TRUE(Shown(steps[1]));
    EXPECT_EQ(item->buildVfxRoot->childCount(), 1u);
    // Half a second is enough for the swap: the old step has shrunk to a height of 0 and is
    // hidden, and the new one stands at full height.
    world.Step(0.5f);
    EXPECT_FALSE(Shown(steps[0]));
    EXPECT_FLOAT_EQ(steps[0].upgradeObjects[0]->transform()->localScale().y, 0.0f);
    EXPECT_FLOAT_EQ(grown->localScale().y, 1.0f);
    // After 2.5 seconds in all, the effect object is gone from the root, so repeated purchases do
    // not pile up children there.
    world.Step(2.0f);
    EXPECT_EQ(item->buildVfxRoot->childCount(), 0u);
}

TEST_F(UpgradableItemTest, ABuiltObjectPopsInWithoutADegenerateCollider) {
    // The bought step's object grows from next to nothing with its colliders in the physics world: a
    // counter on the object itself and one on a child, bought once (the same object hides and
    // shows again) and over a shown step.
    struct Case {
        const char* name;
        // The level restored before the purchase. At 0 the first step grows with nothing shown
        // before it; at 1 the second step replaces a visible first one.
        int restoredLevel;
        size_t grownStep;
    } cases[] = {{"first step", 0, 0}, {"next step", 1, 1}};
    InstallHangarData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.ClearLog();
        SetBalance(100);
        // The first letter of the case name makes the ids differ, giving Shelff and Shelfn.
        auto* item =
            MakeItem(std::string("Shelf") + c.name[0], UpgradeItemType::Shelf, {Money(10), Money(10), Money(10)}, 1);
        item->buildVfxRoot = engine::GameObject::Create("VfxRoot", item->transform())->transform();
        engine::GameObject* built = item->UpgradeInfos()[c.grownStep].upgradeObjects[0].Get();
        built->AddComponent<engine::BoxCollider>();
        // The child has a scale of its own, and its world size is that scale times the parent's.
        // It shrinks along with the growing object, so its collider is tested at very small sizes
        // as well.
        engine::GameObject* counter = engine::GameObject::Create("Counter", built->transform());
        counter->transform()->SetLocalScale({2.4f, 0.6f, 0.8f});
        counter->AddComponent<engine::BoxCollider>();
        // Level 0 is passed as an empty map, not as a saved "0", so this case runs as a first
        // visit.
        item->Initialize(c.restoredLevel
                             ? UpgradableItem::ProgressMap{{item->ItemId(), std::to_string(c.restoredLevel)}}
                             : UpgradableItem::ProgressMap{},
                         zoneInfo);
        item->Upgrade(false, false);
        ASSERT_EQ(item->UpgradeLevel(), c.restoredLevel + 1);
        // Sampled before any frame runs, so the starting scale is part of the minimum.
        float lowest = built->transform()->localScale().y;
        for (int i = 0; i < 40; ++i) {
            world.Frame();
            lowest = std::min(lowest, built->transform()->localScale().y);
        }
        // The lowest height must lie strictly between 0 and 0.1: small enough to look like popping
        // in, but never exactly zero, which would flatten the colliders.
        EXPECT_GT(lowest, 0.0f);
        EXPECT_LT(lowest, 0.1f) << "pops in from next to nothing";
        EXPECT_FLOAT_EQ(built->transform()->localScale().y, 1.0f);
        EXPECT_FALSE(world.LoggedError("Collider on"));
    }
}

TEST_F(UpgradableItemTest, UnaffordableOrExhaustedStepsChangeNothing) {
    SetBalance(10, 100);
    // Both costs are in money. With a balance of 10 the 5 is affordable and the 20 is not, so the
    // whole step is refused and the 5 is not taken either.
    auto* item = MakeItem("Shelf2", UpgradeItemType::Shelf, {{Cost{5, Currency::money}, Cost{20, Currency::money}}}, 1);
    item->Initialize({}, zoneInfo);
    EXPECT_FALSE(item->CanUpgrade());  // every cost must be affordable on its own
    item->Upgrade(false, false);
    EXPECT_EQ(item->UpgradeLevel(), 0);
    EXPECT_TRUE(money.empty());

    // A balance of 100 covers both costs, and this single step completes the item for the second
    // half of the test.
    SetBalance(100);
    item->Upgrade(false, false);
    ASSERT_TRUE(item->IsFullyUpgraded());
    announced.clear();
    world.ClearLog();
    // Past the last step, neither value of the first flag may raise the level or announce
    // anything. Setting a next price has no effect either, because there is no step left to carry
    // it.
    item->Upgrade(false, false);
    item->Upgrade(true, false);
    item->ForceUpdateNextUpgradeCost(Money(1));
    EXPECT_EQ(item->UpgradeLevel(), 1);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(item->NextUpgradeCost().empty());
    EXPECT_TRUE(world.LoggedError("no step left"));
}

// The unlock follows the announcement of the level that reaches the minimum, and it happens once.
// An item with a minimum level of 0 is unlocked from the start and never announces it.
TEST_F(UpgradableItemTest, TheUnlockStepRaisesUpgradedThenUnlockedOnce) {
    struct Case {
        int minLevel;
        Lines announced;
        // Each entry is the reported storage and the number at the end of the report. Storage
        // counts from the unlock level and does not go below 0: with a minimum of 2, levels 1, 2
        // and 3 give 0, 1 and 2; with a minimum of 0 they give 2, 3 and 4.
        Lines reportsStorage;
    };
    const Case cases[] = {
        {2, {"1", "2", "unlocked", "3"}, {"0 1", "1 2", "2 3"}},
        {0, {"1", "2", "3"}, {"2 1", "3 2", "4 3"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minLevel);
        announced.clear();
        upgradeReports.clear();
        SetBalance(1000);
        // Four prices for three purchases keep the item from completing, so "full" does not appear
        // in the expected lists.
        auto* item = MakeItem("Shelf" + std::to_string(++n), UpgradeItemType::Shelf,
                              {Money(10), Money(10), Money(10), Money(10)}, c.minLevel);
        item->Initialize({}, zoneInfo);
        EXPECT_EQ(item->IsUnlocked(), c.minLevel == 0);
        for (int i = 0; i < 3; ++i) item->Upgrade(false, false);
        EXPECT_EQ(announced, c.announced);
        Lines storageAndNumber;
        for (const std::string& report : upgradeReports) {
            // The searched key, with its quotes and colon, is 10 characters long, so the position
            // lands on the first digit of the value. The text up to the next comma is the storage,
            // and whatever follows the last space is the number.
            const auto at = report.find("\"storage\":") + 10;
            storageAndNumber.push_back(report.substr(at, report.find(',', at) - at) + " " +
                                       report.substr(report.rfind(' ') + 1));
        }
        EXPECT_EQ(storageAndNumber, c.reportsStorage);
    }
}

// Both item and worker have two steps, and the item unlocks at level 1. Before that the state is
// Buy, whatever the worker has left. After it, a side is offered if it has steps left and is not
// locked. With both sides locked the state falls back to Buy. A saved "1" has no worker part, so
// only the item side is offered.
TEST_F(UpgradableItemTest, OfferStateFollowsStepsLeftAndTutorialLocks) {
    struct Case {
        const char* saved;
        bool lockItem;
        bool lockWorker;
        HangarItemUpgradeState expected;
    };
    using S = HangarItemUpgradeState;
    const Case cases[] = {
        {"0+0", false, false, S::Buy},
        {"1+0", false, false, S::BothUpgrade},
        {"1+0", true, false, S::WorkerUpgrade},
        {"1+0", false, true, S::LevelUpgrade},
        {"1+0", true, true, S::Buy},
        {"2+0", false, false, S::WorkerUpgrade},
        {"1+2", false, false, S::LevelUpgrade},
        {"1", false, false, S::LevelUpgrade},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + (c.lockItem ? " item locked" : "") +
                     (c.lockWorker ? " worker locked" : ""));
        const std::string name = "Reception" + std::to_string(++n);
        auto* item = MakeItem(name, UpgradeItemType::Reception, {Money(10), Money(10)}, 1, "First+" + name);
        GiveWorker(item, {Money(5), Money(5)});
        item->Initialize({{item->ItemId(), c.saved}}, zoneInfo);
        // The locks are set after Initialize, and the state read next already reflects them.
        item->SetIsUpgradeLocked(c.lockItem);
        item->SetIsWorkerUpgradeLocked(c.lockWorker);
        EXPECT_EQ(item->GetUpgradeState(), c.expected);
    }
}

// The report is guarded by a stored flag per item. Approaching sets it to 1, walking away and back
// leaves it alone, and a tracked purchase puts it back to 0 so that the next approach reports
// again.
TEST_F(UpgradableItemTest, TheOfferIsReportedOncePerItemUntilItsNextTrackedUpgrade) {
    SetBalance(1000);
    auto* item = MakeItem("Shelf2", UpgradeItemType::Shelf, {Money(10), Money(10), Money(10)}, 1);
    const auto unit = AddUnit(item);
    item->Initialize({}, zoneInfo);
    // Counts over the whole analytics log, which is not cleared in this test, so the expected
    // values are running totals.
    auto levelStarts = [] {
        int count = 0;
        for (const auto& line : engine::Vantro::analyticsLog())
            if (line.value("call", "") == "trackLevelStarted") ++count;
        return count;
    };

    // The callback is called directly with the unit's own handler, so no player has to be moved
    // into range.
    item->DistanceHandler_OnCharacterDistanceChanged(unit.distanceHandler.Get(), true);
    EXPECT_EQ(levelStarts(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UpgradedOffered_First+Shelf2_1"), 1);
    EXPECT_TRUE(
        std::find(world.infos().begin(), world.infos().end(),
                  R"(level_started, hangar, 1, 0, {"area":"first","type":"storage","id":2,"workers":0,"storage":0})") !=
        world.infos().end());

    item->DistanceHandler_OnCharacterDistanceChanged(unit.distanceHandler.Get(), false);
    item->DistanceHandler_OnCharacterDistanceChanged(unit.distanceHandler.Get(), true);
    EXPECT_EQ(levelStarts(), 1);

    item->Upgrade(false, false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UpgradedOffered_First+Shelf2_1"), 0);
    item->DistanceHandler_OnCharacterDistanceChanged(unit.distanceHandler.Get(), true);
    EXPECT_EQ(levelStarts(), 2);
}

TEST_F(UpgradableItemTest, AnOpenPopupFollowsTheBalance) {
    std::vector<std::pair<bool, bool>> popups;  // (shown, canUpgrade)
    // The handler is registered under the test object as its owner and writes to a local list, so
    // it is removed under the same owner before the test ends.
    ServiceHub::EventsService()->HangarEvents().OnUpgradePopupStateUpgraded.Subscribe(
        this, [&](engine::Transform*, bool shown, SwitchablePopupData* data, SwitchablePopupType type) {
            if (type != SwitchablePopupType::Upgrade) return;
            auto* record = dynamic_cast<UpgradePopupItemData*>(data);
            // A failed assertion here only leaves the callback; the test body carries on and then
            // fails on the missing entry.
            ASSERT_NE(record, nullptr);
            popups.emplace_back(shown, record->canUpgrade);
        });
    SetBalance(5);
    auto* item = MakeItem("Shelf2", UpgradeItemType::Shelf, {Money(10), Money(10)}, 1);
    const auto unit = AddUnit(item);
    item->Initialize({}, zoneInfo);
    // Set by hand because the callback is called directly and does not come from the sensor
    // noticing a player.
    unit.distanceHandler->isInRadius = true;
    item->DistanceHandler_OnCharacterDistanceChanged(unit.distanceHandler.Get(), true);
    // The balance goes from 5 to 15, past the price of 10. The open popup is sent again with
    // canUpgrade now true, without a second approach.
    ServiceHub::MoneyService()->ChangeMoneyCount(10, Currency::money);
    EXPECT_EQ(popups, (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}}));

    // The buy button of the record pays and applies the step.
    const auto record = unit.visualHandler->PopupData();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->state, HangarItemUpgradeState::Buy);
    // Buying through the record costs 10 of the 15, which leaves 5.
    record->onBuyAction();
    EXPECT_EQ(item->UpgradeLevel(), 1);
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), 5);

    // Without a sensor every unit opens or closes at once.
    AddUnit(item, "second");
    popups.clear();
    item->ForceUpdatePopupAvailability(false);
    EXPECT_EQ(popups, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}}));

    // A disabled item ignores the player and the balance.
    popups.clear();
    item->SetEnable(false);
    item->DistanceHandler_OnCharacterDistanceChanged(unit.distanceHandler.Get(), true);
    ServiceHub::MoneyService()->ChangeMoneyCount(100, Currency::money);
    EXPECT_TRUE(popups.empty());
    ServiceHub::EventsService()->HangarEvents().OnUpgradePopupStateUpgraded.UnsubscribeAll(this);
}

TEST_F(UpgradableItemTest, WorkerStatRowsBeforeAndAfterTheHire) {
    auto* item = MakeItem("Reception1", UpgradeItemType::Reception, {Money(10)}, 1, "First+Reception1");
    GiveWorker(item, {Money(5), Money(5), Money(5)}, {{3.5f, 2}, {4.0f, 3}, {4.5f, 5}});
    auto rows = [&] {
        Lines out;
        for (const auto& row : item->GetWorkerStats()) out.push_back(row.statName + " " + row.statValue);
        return out;
    };
    // The worker part "+0" matters: without it the worker would not be set up for this visit.
    item->Initialize({{item->ItemId(), "1+0"}}, zoneInfo);
    EXPECT_EQ(rows(), (Lines{"SPEED 3.5", "CARRYING 2"}));
    SetBalance(100);
    item->UpdateWorker(false, false);
    EXPECT_EQ(rows(), (Lines{"SPEED +20%", "CARRYING +1"}));
    item->UpdateWorker(false, false);
    EXPECT_EQ(rows(), (Lines{"SPEED +20%", "CARRYING +2"}));
    item->UpdateWorker(false, false);
    EXPECT_TRUE(rows().empty());
}

TEST(UpgradableItemIds, PlacementAndNumberComeFromTheId) {
    struct Case {
        UpgradeItemType type;
        const char* id;
        const char* placement;
        int number;
    };
    // The number is the run of digits at the end of the id, 0 if there is none, and it is capped
    // at 999999999 so a long run cannot overflow. For shelves and receptions the placement uses
    // the part before the plus sign in lower case; a cabinet item has a fixed text and a vehicle
    // an empty one.
    const Case cases[] = {
        {UpgradeItemType::Shelf, "First+Shelf12", "item_upgrade_first", 12},
        {UpgradeItemType::Reception, "Second+ReceptionDesk", "item_upgrade_second", 0},
        {UpgradeItemType::Zone, "Third", "zone_third", 0},
        {UpgradeItemType::CabinetItem, "Cabinet+Desk_3", "cabinet_item", 3},
        {UpgradeItemType::Vehicle, "First+Car1", "", 1},
        {UpgradeItemType::Shelf, "First+Shelf99999999999999", "item_upgrade_first", 999999999},
    };
    // These cases do not use the item fixture, so they need a world of their own and preferences
    // that stay in memory.
    testing_support::TestWorld world;
    engine::PlayerPrefs::UseMemory();
    ZoneInfo info;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* item = engine::GameObject::Create("item")->AddComponent<UpgradableItem>();
        item->itemType = c.type;
        item->SetItemId(c.id);
        item->Initialize({}, info);
        EXPECT_EQ(item->Placement(), c.placement);
        EXPECT_EQ(item->itemNumberId, c.number);
    }
}

TEST(UpgradableItemSteps, StepRecordsReadByKind) {
    RegisterHangarItemComponents();
    ItemUpgradeInfo step;
    const std::string error = engine::FromJsonText(
        R"({"upgradeCosts":[{"value":5,"currency":1}],"data":{"kind":"WorkerData","speed":2.5,"maxBoxesCount":4}})",
        step, true);
    ASSERT_EQ(error, "");
    ASSERT_NE(step.DataAs<WorkerUpgrader::WorkerData>(), nullptr);
    EXPECT_EQ(step.DataAs<WorkerUpgrader::WorkerData>()->maxBoxesCount, 4);
    EXPECT_EQ(step.DataAs<ReceptionWorkerData>(), nullptr);  // another kind reads as absent
    // Writing uses the type's own field order, not that of the input: data comes before
    // upgradeCosts, and the absent upgradeObjects is written as an empty list.
    EXPECT_EQ(
        engine::ToJsonText(step),
        R"({"upgradeObjects":[],"data":{"kind":"WorkerData","speed":2.5,"maxBoxesCount":4},"upgradeCosts":[{"value":5,"currency":1}]})");

    ItemUpgradeInfo unknown;
    // An unknown kind is an error with a message, and the data pointer stays null instead of
    // holding a half-read record.
    EXPECT_NE(engine::FromJsonText(R"({"data":{"kind":"Nothing"}})", unknown, true), "");
    EXPECT_EQ(unknown.data, nullptr);
}

}  // namespace
}  // namespace game::items_test
