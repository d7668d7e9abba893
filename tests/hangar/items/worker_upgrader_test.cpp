/*
 * Checks how worker steps are hired, paid for and restored through a reception item. The fixture
 * installs a small worker template and binds its type to the zone, so taking the first step
 * creates a real WorkerManager under the item. A subscription counts creations while WorkerObjects
 * counts what exists in the scene; comparing the two shows whether later steps reuse the same
 * worker. Steps are taken by Initialize, from saved text or an empty price list, or by
 * UpdateWorker.
 */
#include "hangar/worker_upgrader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hangar/hangar_shelf.h"
#include "hangar/worker_manager.h"
#include "item_fixture.h"

namespace game::items_test {
namespace {

using Lines = std::vector<std::string>;

// A reception of the zone First whose zone hires Stacker workers from a template of the test's own.
struct WorkerStepsTest : ItemFixture {
    UpgradableItem* item = nullptr;
    int created = 0;

    void SetUp() override {
        ItemFixture::SetUp();
        // Registered in set-up because the template below names its component by type text.
        RegisterWorkerComponents();
        HangarData* data = InstallHangarData();
        auto worker = std::make_shared<engine::TemplateData>();
        worker->path = "Test/Worker";
        worker->objects =
            engine::Json::parse(R"([{"id": 1, "name": "Worker", "components": [{"type": "WorkerManager"}]}])");
        data->savedWorkers[WorkerType::Stacker] = engine::Template(worker);
        // The zone picks the worker type, and the template is looked up under that type, so this
        // must match the key used for savedWorkers.
        zoneInfo.workerType = WorkerType::Stacker;
        ServiceHub::EventsService()->HangarEvents().OnWorkerCreated.Subscribe(this,
                                                                              [this](WorkerManager*) { ++created; });
        item = MakeItem("Reception1", UpgradeItemType::Reception, {Money(10), Money(10)}, 1, "First_A+Reception1");
    }
    void TearDown() override {
        // Removed before the base fixture is torn down, since the callback writes to this object.
        ServiceHub::EventsService()->HangarEvents().OnWorkerCreated.UnsubscribeAll(this);
        ItemFixture::TearDown();
    }

    int WorkerObjects() const {
        int count = 0;
        for (WorkerManager* manager : item->gameObject()->GetComponentsInChildren<WorkerManager>()) {
            // Also checks that every worker found points back to the item that hired it.
            EXPECT_EQ(manager->Item(), item);
            ++count;
        }
        return count;
    }
};

TEST_F(WorkerStepsTest, AnEmptyPricedFirstStepHiresAtSetUpAndIsReportedAsBought) {
    // The first step has an empty price list, so it could be taken at set-up, yet a saved "1" has
    // no worker part and the worker is left out entirely.
    GiveWorker(item, {{}, Money(5), Money(0)});
    item->Initialize({{item->ItemId(), "1"}}, zoneInfo);  // no worker part: nothing is hired
    EXPECT_EQ(created, 0);

    announced.clear();
    unlockReports.clear();
    upgradeReports.clear();
    auto* other = MakeItem("Reception2", UpgradeItemType::Reception, {Money(10)}, 1, "First_A+Reception2");
    GiveWorker(other, {{}, Money(5), Money(0)});
    // The member is switched to the second reception so that WorkerObjects searches under the item
    // that hires.
    item = other;
    item->Initialize({}, zoneInfo);

    EXPECT_EQ(item->WorkerUpgradeLevel(), 1);  // a list of zeros is not free for worker steps
    EXPECT_EQ(created, 1);
    EXPECT_EQ(WorkerObjects(), 1);
    EXPECT_EQ(announced, (Lines{"0+1"}));
    // The area is written differently by the two reports: the underscore of First_A is dropped
    // here, while the upgrade report keeps it and uses lower case.
    EXPECT_EQ(unlockReports, (Lines{"Reception FirstA+Reception2_Worker_1"}));
    EXPECT_EQ(
        upgradeReports,
        (Lines{
            R"(hangar {"area":"first_a","type":"reception","id":2,"workers":1,"storage":0,"upg_type":"worker"} 1)"}));
    EXPECT_TRUE(Shown(item->WorkerUpgrades()[0]));

    // Set-up stopped at the price of 5. This balance covers it exactly and ends at 0, so an equal
    // balance is enough.
    SetBalance(5);
    ASSERT_TRUE(item->WorkerUpgrader()->CanUpgradeWorker());
    money.clear();
    item->UpdateWorker(false, false);
    EXPECT_EQ(money, (Lines{"track -5 money item_upgrade_first_a", "balance 0 money", "fly -5 money origin"}));
    EXPECT_EQ(item->WorkerUpgradeLevel(), 2);
    // The second step changes the existing worker and does not create another; only the visible
    // step object is swapped.
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(Shown(item->WorkerUpgrades()[0]));
    EXPECT_TRUE(Shown(item->WorkerUpgrades()[1]));
}

// Two steps are replayed but the worker is created on the first one only. Nothing is paid or
// reported, and the next price is that of the third step.
TEST_F(WorkerStepsTest, ARestoredLevelCreatesTheWorkerOnceWithForcedSteps) {
    GiveWorker(item, {Money(5), Money(5), Money(5)});
    item->Initialize({{item->ItemId(), "0+2"}}, zoneInfo);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(WorkerObjects(), 1);
    EXPECT_EQ(announced, (Lines{"0+1 force", "0+2 force"}));
    EXPECT_TRUE(upgradeReports.empty());
    EXPECT_TRUE(money.empty());
    EXPECT_EQ(item->NextWorkerUpgradeCost(), Money(5));
}

TEST_F(WorkerStepsTest, PricesInSeveralCurrenciesMustAllBeAffordable) {
    GiveWorker(item, {{Cost{5, Currency::money}, Cost{3, Currency::oil}}});
    item->Initialize({{item->ItemId(), "1+0"}}, zoneInfo);
    // Enough money but one oil short, so the step is refused as a whole. With 3 oil both costs are
    // paid and both balances end at 0.
    SetBalance(5, 2);
    EXPECT_FALSE(item->WorkerUpgrader()->CanUpgradeWorker());
    item->UpdateWorker(false, false);
    EXPECT_EQ(item->WorkerUpgradeLevel(), 0);
    SetBalance(5, 3);
    item->UpdateWorker(false, false);
    EXPECT_EQ(money, (Lines{"track -5 money item_upgrade_first_a", "balance 0 money", "fly -5 money origin",
                            "track -3 oil item_upgrade_first_a", "balance 0 oil", "fly -3 oil origin"}));
    EXPECT_TRUE(item->WorkerUpgrader()->IsFullyUpgraded());
    EXPECT_TRUE(item->WorkerUpgrader()->GetWorkerCosts().empty());
    EXPECT_FALSE(item->WorkerUpgrader()->CanUpgradeWorker());
    item->UpdateWorker(true, false);  // nothing left: logged, no step past the end
    EXPECT_EQ(item->WorkerUpgradeLevel(), 1);
    EXPECT_TRUE(world.LoggedError("no worker step left"));
}

TEST_F(WorkerStepsTest, WithoutAWorkerTemplateTheStepsStillCount) {
    // Both sources of a template are emptied, so there is nothing to create a worker from. The
    // level still rises, and the controller stays null, which callers have to expect.
    hangarData->savedWorkers.clear();
    hangarData->workerTemplatePaths.clear();
    GiveWorker(item, {{}, Money(5)});
    item->Initialize({}, zoneInfo);
    EXPECT_EQ(item->WorkerUpgradeLevel(), 1);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(item->WorkerUpgrader()->Controller(), nullptr);
}

TEST_F(WorkerStepsTest, TheHireUnblocksOnlyTheShelvesAlreadyBought) {
    GiveWorker(item, {Money(5)});
    // The shelves are placed under the object of the first worker step, so they belong to what the
    // hire reveals.
    engine::GameObject* stepObject = item->workerUpgrades[0].upgradeObjects[0].Get();
    auto shelf = [&](const std::string& name, int level) {
        auto* s = engine::GameObject::Create(name, stepObject->transform())->AddComponent<HangarShelf>();
        s->itemType = UpgradeItemType::Shelf;
        s->minLevelToUnlcok = 1;
        // The level is written directly, without Initialize. With a minimum level of 1, the shelf
        // at level 1 counts as bought and the one at level 0 does not.
        s->upgradeLevel = level;
        s->SetItemId("First_A+" + name);
        s->SetIsBlocked(true);
        return s;
    };
    HangarShelf* bought = shelf("Shelf1", 1);
    HangarShelf* locked = shelf("Shelf2", 0);
    // The saved "0+0" sets the worker up without hiring, so the purchase below is the first step.
    item->Initialize({{item->ItemId(), "0+0"}}, zoneInfo);
    SetBalance(5);
    unlockReports.clear();
    item->UpdateWorker(false, false);

    EXPECT_FALSE(bought->IsBlocked());
    EXPECT_TRUE(locked->IsBlocked());
    // The worker's own report goes before the step is applied; the shelf reports its level after the hire.
    EXPECT_EQ(unlockReports, (Lines{"Reception FirstA+Reception1_Worker_1", "storage FirstA+Shelf1_2"}));
}

}  // namespace
}  // namespace game::items_test
