/*
 * Exercises HangarRwRewardHandler, which keeps an upgrade count for one zone of record. Initialize
 * settles the zone and count from the live hangar and the stored values, and from then on the
 * handler follows the hangar's OnItemUpgraded. Tests read the outcome from PlayerPrefs and from
 * the counts raised on OnZoneUpgradesCountChanged. Raising an event changes no level, so tests set
 * levels by hand where they matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hangar/hangar.h"
#include "hangar/hangar_rw_reward_handler.h"
#include "item_fixture.h"

namespace game::items_test {
namespace {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::GetString;

// A live hangar with the zones First, Second and Cabinet; First is bought.
struct RwRewardTest : ItemFixture {
    Hangar* hangar = nullptr;
    // Holds the zones of the hangar made last, in the order First, Second, Cabinet; MakeHangar
    // replaces the list.
    std::vector<HangarZoneController*> zones;
    std::vector<int> raised;
    HangarRwRewardHandler handler;

    // Listening starts before a test initializes the handler, so the count raised during
    // Initialize is recorded too.
    void SetUp() override {
        ItemFixture::SetUp();
        ServiceHub::EventsService()->HangarEvents().OnZoneUpgradesCountChanged.Subscribe(
            this, [this](int count) { raised.push_back(count); });
        hangar = MakeHangar(HangarType::Hangar);
    }
    // The handler lets go first, while the hangar and the services are still there. One test has
    // already deinitialized it by then, so a repeated call must do no harm.
    void TearDown() override {
        handler.Deinitialize();
        ServiceHub::EventsService()->HangarEvents().OnZoneUpgradesCountChanged.UnsubscribeAll(this);
        ItemFixture::TearDown();
    }

    Hangar* MakeHangar(HangarType type) {
        auto* live = engine::GameObject::Create("Hangar")->AddComponent<Hangar>();
        live->SetHangarId(type);
        zones.clear();
        for (HangarZoneType zoneType : {HangarZoneType::First, HangarZoneType::Second, HangarZoneType::Cabinet}) {
            const std::string name = engine::EnumName(zoneType);
            auto* zone = MakeItem<HangarZoneController>(name, UpgradeItemType::Zone, {Money(100)}, 1, name);
            zone->zoneType = zoneType;
            zones.push_back(zone);
            live->zones.push_back(zone);
        }
        zones[0]->upgradeLevel = 1;
        zones[2]->upgradeLevel = 1;
        return live;
    }

    // A child of `zone` at `level`, whose first step is free; with a worker at `workerLevel` when >= 0.
    UpgradableItem* Child(HangarZoneController* zone, const std::string& name, int level, int workerLevel = -1) {
        // The empty first cost list is the free step, so an item at level 3 has two paid ones.
        auto* item = MakeItem(name, UpgradeItemType::Shelf, {{}, Money(10), Money(10), Money(10)}, 1,
                              engine::EnumName(zone->zoneType) + "+" + name);
        item->upgradeLevel = level;
        if (workerLevel >= 0) {
            GiveWorker(item, {Money(5), Money(5), Money(5)});
            // The upgrader points at the item's own list of worker steps and starts at the given
            // level without any upgrade being played through.
            item->workerUpgrader = std::make_unique<WorkerUpgrader>();
            item->workerUpgrader->workerUpgrades = &item->workerUpgrades;
            item->workerUpgrader->currentUpgradeLevel = workerLevel;
        }
        zone->upgradableItems.push_back(item);
        return item;
    }
};

TEST_F(RwRewardTest, ANewPlayerCountsTheFirstZonesPaidStepsAndFollowsItsUpgrades) {
    auto* shelf = Child(zones[0], "Shelf1", 3);   // one free step, two paid
    Child(zones[0], "Reception1", 2, 2);          // one paid step, worker level 2
    auto* locked = Child(zones[0], "Shelf2", 0);  // not bought: not counted
    auto* office = Child(zones[2], "Desk1", 4);
    handler.Initialize(hangar);

    // Shelf1 gives 3 - 1 = 2, Reception1 gives 2 - 1 = 1 plus its worker level 2, and the locked
    // shelf and the office give nothing: 2 + 1 + 2 = 5.
    EXPECT_EQ(handler.UpgradesCount(), 5);
    EXPECT_EQ(GetString("LastUpgradedZone"), "First");
    EXPECT_EQ(GetInt("UpgradesCountSaved"), 5);
    EXPECT_EQ(raised, (std::vector<int>{5}));

    // The shelf's level stays 3, so a recount would still give 5. The expected 6 shows that an
    // event adds one to the count.
    hangar->OnItemUpgraded.Raise(shelf, false);
    hangar->OnItemUpgraded.Raise(shelf, true);    // forced: restored steps never count
    hangar->OnItemUpgraded.Raise(locked, false);  // still locked
    hangar->OnItemUpgraded.Raise(office, false);  // the office is never the zone of record
    EXPECT_EQ(GetInt("UpgradesCountSaved"), 6);
    EXPECT_EQ(raised, (std::vector<int>{5, 6}));

    // Buying the second zone makes it the zone of record, from 0.
    zones[1]->upgradeLevel = 1;
    hangar->OnItemUpgraded.Raise(zones[1], false);
    EXPECT_EQ(GetString("LastUpgradedZone"), "Second");
    EXPECT_EQ(GetInt("UpgradesCountSaved"), 0);
    // First is no longer the zone of record, so its shelf leaves the new count at 0.
    hangar->OnItemUpgraded.Raise(shelf, false);
    EXPECT_EQ(GetInt("UpgradesCountSaved"), 0);
    EXPECT_EQ(raised, (std::vector<int>{5, 6, 0}));
}

TEST_F(RwRewardTest, TheSecondHangarTakesOverAndTheFirstNoLongerRecounts) {
    // The stored state of a player who had reached the second zone of the first hangar with 7
    // upgrades; starting in Harbor must replace all three values.
    engine::PlayerPrefs::SetString("LastUpgradedHangar", "Hangar");
    engine::PlayerPrefs::SetString("LastUpgradedZone", "Second");
    engine::PlayerPrefs::SetInt("UpgradesCountSaved", 7);

    Hangar* harbor = MakeHangar(HangarType::Harbor);
    Child(zones[0], "Shelf1", 2);
    handler.Initialize(harbor);
    EXPECT_EQ(GetString("LastUpgradedHangar"), "Harbor");
    EXPECT_EQ(GetString("LastUpgradedZone"), "First");
    // Shelf1 at level 2 has one paid step, so the count starts at 1 and the old 7 is gone.
    EXPECT_EQ(GetInt("UpgradesCountSaved"), 1);
    handler.Deinitialize();

    // Back in the first hangar: 0 is raised and the Harbor's count stays stored.
    raised.clear();
    auto* shelf = Child(zones[0], "Shelf3", 2);
    // A second handler stands for the return visit; the first was deinitialized above, so just one
    // is listening.
    HangarRwRewardHandler back;
    back.Initialize(hangar);
    EXPECT_EQ(raised, (std::vector<int>{0}));
    EXPECT_EQ(GetInt("UpgradesCountSaved"), 1);
    hangar->OnItemUpgraded.Raise(shelf, false);
    zones[1]->upgradeLevel = 1;
    hangar->OnItemUpgraded.Raise(zones[1], false);  // a zone of an earlier hangar changes nothing
    EXPECT_EQ(GetString("LastUpgradedHangar"), "Harbor");
    EXPECT_EQ(GetInt("UpgradesCountSaved"), 1);
    back.Deinitialize();
}

TEST_F(RwRewardTest, WithNoCountedZoneOpenTheStoredZoneStays) {
    // Cabinet is still bought, but it does not count, so no zone is left to take over the record.
    zones[0]->upgradeLevel = 0;
    engine::PlayerPrefs::SetString("LastUpgradedZone", "garbage");
    handler.Initialize(hangar);
    EXPECT_EQ(raised, (std::vector<int>{0}));
    EXPECT_EQ(GetString("LastUpgradedZone"), "garbage");
    // The 0 is raised for listeners but not stored, and the unreadable zone name is logged and
    // left in place.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UpgradesCountSaved"));
    EXPECT_TRUE(world.LoggedError("LastUpgradedZone"));
}

}  // namespace
}  // namespace game::items_test
