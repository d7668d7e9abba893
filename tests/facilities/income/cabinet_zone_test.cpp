/*
 * Builds an office zone in code, restores it from saved progress and checks what it derives from
 * its items: the status of its open desks, the analytics lines of purchases and the cheapest item
 * still closed. AddDesk and AddDecor fill both the zone's item list and the progress map, so they
 * have to run before Load, which hands both to the zone. Later purchases go through Upgrade and
 * need a balance set first.
 */
#include "facilities/cabinet_zone.h"

#include <cmath>
#include <string>
#include <vector>

#include "income_fixture.h"
#include "platform/sdk/vantro.h"

namespace game::income_test {
namespace {

using S = HappyStatusPopup::Status;

// An office zone "Cabinet" with desks and decor items of one buy step each.
struct OfficeTest : IncomeTest {
    CabinetZone* zone = nullptr;
    std::vector<OfficeWorkplace*> desks;
    std::vector<UpgradableItem*> decor;
    // Saved levels by item id. An item with no entry is restored as closed.
    UpgradableItem::ProgressMap progress;

    void SetUp() override {
        IncomeTest::SetUp();
        hangarData->workerHappyStatusPopupPath = "Prefabs/Facilities/Income/HappyStatusPopup";
        MakeZone();
    }

    // Starts over with a new zone, empty lists and empty progress, so a test can call it once per
    // case. Names then count from Desk0 and Plant0 again.
    void MakeZone() {
        desks.clear();
        decor.clear();
        progress.clear();
        engine::GameObject* go = engine::GameObject::Create("Cabinet");
        zone = go->AddComponent<CabinetZone>();
        zone->zoneType = HangarZoneType::Cabinet;
        zone->SetItemId("Cabinet");
        zone->SetHangarId(HangarType::Hangar);
        zone->minLevelToUnlcok = 1;
        ItemUpgradeInfo step;
        step.upgradeCosts = {Cost{0, Currency::money}};
        zone->upgradeInfos = {step};
        // The zone itself is restored as bought; its items are opened one by one through Add.
        progress["Cabinet"] = "1";
    }

    OfficeWorkplace* AddDesk(int price, bool open) {
        const std::string name = "Desk" + std::to_string(desks.size());
        OfficeWorkplace* desk = MakeDesk({0, 10, 5, Currency::money}, HangarType::Hangar, name);
        desk->transform()->SetParent(zone->transform());
        // Replaces the cost of 10 that MakeDesk gives each desk.
        desk->upgradeInfos[0].upgradeCosts = {Cost{price, Currency::money}};
        Add(desk, open);
        desks.push_back(desk);
        return desk;
    }
    UpgradableItem* AddDecor(int price, bool open) {
        engine::GameObject* go = engine::GameObject::Create("Plant" + std::to_string(decor.size()), zone->transform());
        auto* item = go->AddComponent<UpgradableItem>();
        item->itemType = UpgradeItemType::CabinetItem;
        item->minLevelToUnlcok = 1;
        item->autoUpgradeOnStart = false;
        ItemUpgradeInfo step;
        // Decor costs 5 oil besides its price in money, so a test that buys decor has to set both
        // balances.
        step.upgradeCosts = {Cost{price, Currency::money}, Cost{5, Currency::oil}};
        item->upgradeInfos = {step};
        Add(item, open);
        decor.push_back(item);
        return item;
    }
    void Add(UpgradableItem* item, bool open) {
        item->autoUpgradeOnStart = false;
        zone->upgradableItems.emplace_back(item);
        // The key is the zone id, a plus sign and the object name, such as "Cabinet+Plant2". It
        // must match the item's id or the item would be restored as closed.
        if (open) progress["Cabinet+" + item->GetName()] = "1";
    }
    void Load() { zone->Initialize(progress, ZoneInfo{}); }
};

TEST_F(OfficeTest, HappinessIsTheShareOfOpenDecor) {
    const struct {
        const char* name;
        int decorCount;
        int decorOpen;
        S status;
    } cases[] = {
        {"3 of 4 (0.75) is sad with the default thresholds", 4, 3, S::Sadness},
        {"4 of 4 is happy", 4, 4, S::Happy},
        {"an office without decor is happy", 0, 0, S::Happy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeZone();
        OfficeWorkplace* open = AddDesk(10, true);
        OfficeWorkplace* closed = AddDesk(10, false);
        // Opens the first decorOpen items: with 4 and 3, Plant0 to Plant2 are open and Plant3
        // stays closed.
        for (int i = 0; i < c.decorCount; ++i) AddDecor(10, i < c.decorOpen);
        Load();
        EXPECT_EQ(zone->workplaces.size(), 2u);
        // Only decor is counted; the two desks are not part of the share.
        EXPECT_EQ(zone->itemsToCount.size(), size_t(c.decorCount));
        EXPECT_EQ(open->status, c.status);
        ASSERT_TRUE(open->statusPopup);
        // The sprite list is indexed by the numeric value of the status, so its order has to
        // follow the enum.
        EXPECT_EQ(open->statusPopup->image->sprite(), open->statusPopup->sprites[size_t(c.status)]);
        EXPECT_EQ(closed->status, S::Sadness) << "a closed desk takes no status";
        EXPECT_FALSE(closed->statusPopup);
        // The next case builds a zone with the same name and ids, so this one is removed first.
        engine::Destroy(zone->gameObject());
    }
}

TEST_F(OfficeTest, BuyingDecorRaisesEveryOpenClerk) {
    OfficeWorkplace* desk = AddDesk(10, true);
    for (int i = 0; i < 4; ++i) AddDecor(10, i < 3);
    Load();
    ASSERT_EQ(desk->status, S::Sadness);
    SetBalance(100, 100);
    // The purchase moves the share from 3/4 to 4/4, and the open desk has to follow without
    // another Load.
    decor[3]->Upgrade(false, false);
    EXPECT_EQ(desk->status, S::Happy);
    EXPECT_FLOAT_EQ(zone->Happiness(), 1.0f);
}

TEST_F(OfficeTest, EveryStepOfAnOpenItemIsReported) {
    AddDesk(10, true);
    AddDesk(10, false);
    AddDesk(10, false);
    AddDecor(10, false);
    Load();
    SetBalance(100, 100);
    desks[1]->Upgrade(false, false);
    decor[0]->Upgrade(false, false);
    // Desk0 was restored as open and leaves no line; only the two purchases do. The 3 and the 1
    // match the number of desks and of decor items.
    EXPECT_EQ(Tracked("office_upgrade"),
              (std::vector<std::string>{"hangar 1 3 clerk desk1", "hangar 0 1 decor plant0"}));
}

TEST_F(OfficeTest, CheapestClosedItemWithTheFirstWinningATie) {
    AddDesk(50, true);
    AddDesk(80, false);
    AddDesk(60, false);
    AddDesk(60, false);
    AddDecor(5, true);
    AddDecor(30, false);
    AddDecor(30, false);
    Load();
    // Desk0 at 50 is cheaper but already open, so the tie at 60 between Desk2 and Desk3 decides.
    // The open decor at 5 is passed over in the same way.
    EXPECT_EQ(zone->GetCheapestWorkplace(), desks[2]);
    EXPECT_EQ(zone->GetCheapestUpgrade(), decor[1]);

    // The three closed desks cost 80 + 60 + 60 = 200, so the balance covers them all and none is
    // left to offer.
    SetBalance(1000);
    for (OfficeWorkplace* desk : desks)
        if (!desk->IsUnlocked()) desk->Upgrade(false, false);
    EXPECT_EQ(zone->GetCheapestWorkplace(), nullptr);
}

}  // namespace
}  // namespace game::income_test
