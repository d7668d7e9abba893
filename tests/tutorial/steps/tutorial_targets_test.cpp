// The buy order the steps pick their targets by, and the tutorial zone.
#include "tutorial/steps/tutorial_targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "steps_world.h"

namespace game::steps_test {
namespace {

using namespace TutorialTargets;
using TargetsTest = StepsWorld;

TEST_F(TargetsTest, TheFirstPayableCandidateInListOrderWinsElseTheFirstCandidate) {
    struct Case {
        std::vector<int> prices;  // money; -1 for a fully upgraded item
        int balance;
        int expected;
    } cases[] = {
        {{500, 100}, 100, 1},    // only the second is payable
        {{500, 600}, 100, 0},    // none payable: list order
        {{50, 60, 10}, 100, 0},  // all payable: list order, not the cheapest
        {{-1, 500, 0}, 100, 2},  // a free step is payable, a complete item is not
        {{900, 20, 30}, 25, 1},  // one payable among several
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.prices) + " with " + std::to_string(c.balance));
        Wallet().ChangeMoneyCount(c.balance - Wallet().GetValue(Currency::money), Currency::money);
        std::vector<UpgradableItem*> items;
        for (int price : c.prices) {
            auto* item = engine::GameObject::Create("Item")->AddComponent<UpgradableItem>();
            item->minLevelToUnlcok = 1;
            ItemUpgradeInfo step;
            step.upgradeCosts = {{std::max(price, 0), Currency::money}};
            item->upgradeInfos.push_back(step);
            if (price < 0) item->upgradeLevel = 1;
            items.push_back(item);
        }
        EXPECT_EQ(FirstInBuyOrder(items), items[size_t(c.expected)]);
        const std::vector<UpgradableItem*> ordered = InBuyOrder(items);
        ASSERT_EQ(ordered.size(), items.size());
        for (size_t i = 1; i < ordered.size(); ++i) EXPECT_LE(CompareBuyOrder(ordered[i - 1], ordered[i]), 0);
    }
    EXPECT_EQ(FirstInBuyOrder(std::vector<UpgradableItem*>{}), nullptr);
}

TEST_F(TargetsTest, TheTutorialZoneIsTheFirstOpenZoneInListOrder) {
    HangarZoneController* first = Zone(HangarZoneType::First);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TutorialZone(hangar), first);
    auto* closed = engine::GameObject::Create("Closed")->AddComponent<HangarZoneController>();
    closed->minLevelToUnlcok = 1;
    hangar->zones.insert(hangar->zones.begin(), closed);
    EXPECT_EQ(TutorialZone(hangar), first);
    closed->upgradeLevel = 1;
    EXPECT_EQ(TutorialZone(hangar), closed);
    EXPECT_EQ(TutorialZone(nullptr), nullptr);
}

}  // namespace
}  // namespace game::steps_test
