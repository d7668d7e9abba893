/*
 * Drives a shelf through the shared machines fixture, from a hand-built object tree up to
 * purchases and box transfers. MakeShelf wires an inactive shelf whose steps carry capacity, price
 * and a box place. The tests then activate it, buy steps with Buy, and read back what the shelf
 * and its boxes holder accept. Unlock reports from the analytics event are collected as strings,
 * so a test can assert both that a report was sent and that none was.
 */
#include <gtest/gtest.h>

#include "machines_fixture.h"

namespace game::machines_test {
namespace {

struct Shelf : MachinesWorld {
    std::vector<std::string> unlockReports;

    void SetUp() override {
        MachinesWorld::SetUp();
        // Keyed by this because the lambda captures the fixture. TearDown removes it under the
        // same key before the base fixture goes down, so no event can reach a destroyed fixture.
        ServiceHub::EventsService()->AnalyticsEvents().OnHangarItemUpgraded.Subscribe(
            this, [this](const std::string&, const std::string& tag, bool, bool wasUnlocked, bool force) {
                // Both flags become suffixes of the tag, so comparing one string also checks that
                // neither flag was set when no suffix is expected.
                unlockReports.push_back(tag + (wasUnlocked ? " unlocked" : "") + (force ? " force" : ""));
            });
    }
    void TearDown() override {
        ServiceHub::EventsService()->AnalyticsEvents().OnHangarItemUpgraded.UnsubscribeAll(this);
        MachinesWorld::TearDown();
    }

    // Steps of these capacities (0 for a step without shelf data), each showing one more box place.
    HangarShelf* MakeShelf(const std::vector<int>& capacities, const std::vector<int>& prices, int minLevel) {
        engine::GameObject* go = engine::GameObject::Create("Shelf2");
        // Inactive while it is wired, so the components wake only after their fields, steps and
        // ids are set.
        go->SetActive(false);
        engine::GameObject* holderGo = engine::GameObject::Create("Holder", go->transform());
        auto* holder = holderGo->AddComponent<ShelfBoxesTarget>();
        holder->boxesFlightRoot = holderGo->transform();
        holder->typeLimiter = BoxType::Blue;
        holder->holderType = BoxHolderType::Shelf;
        auto* shelf = go->AddComponent<HangarShelf>();
        shelf->itemType = UpgradeItemType::Shelf;
        shelf->boxesHolder = holder;
        shelf->minLevelToUnlcok = minLevel;
        for (size_t i = 0; i < capacities.size(); ++i) {
            ItemUpgradeInfo step;
            // A capacity of 0 leaves step.data null, which is the case behind the "No shelf data"
            // error.
            if (capacities[i] > 0) {
                auto record = std::make_shared<HangarShelf::ShelfData>();
                record->capacity = capacities[i];
                step.data = record;
            }
            // A price of 0 leaves the cost list empty, and a shelf whose first step is free starts
            // out bought. Prices are read by the same index as capacities, so that list must be at
            // least as long.
            if (prices[i] > 0) step.upgradeCosts = {Cost{prices[i], Currency::money}};
            engine::GameObject* place = engine::GameObject::Create("Place" + std::to_string(i), go->transform());
            // The same place is both a holder point and the step's upgrade object, so moving to
            // another step also changes which point is active.
            holder->points.emplace_back(place->transform());
            step.upgradeObjects.emplace_back(place);
            shelf->upgradeInfos.push_back(std::move(step));
        }
        shelf->SetItemId("First+Shelf2");
        shelf->SetHangarId(HangarType::Hangar);
        return shelf;
    }

    // Pays in the price first so that the upgrade can be afforded. The price passed must cover the
    // cost of the step being bought.
    void Buy(HangarShelf* shelf, int price) {
        ServiceHub::MoneyService()->ChangeMoneyCount(price, Currency::money);
        shelf->Upgrade(false, false);
    }
};

TEST_F(Shelf, TakesItsOwnTypeUpToItsCapacityWhileActive) {
    auto* shelf = Start(MakeShelf({2, 3}, {0, 40}, 1));
    ASSERT_TRUE(shelf->data);
    BoxesHolderBase* holder = shelf->boxesHolder.Get();
    EXPECT_EQ(shelf->TypeLimiter(), BoxType::Blue);
    EXPECT_EQ(shelf->TargetBoxesCount(), 2);
    EXPECT_TRUE(holder->AddBoxCondition(BoxType::Blue));
    EXPECT_FALSE(holder->AddBoxCondition(BoxType::Pink));
    EXPECT_EQ(shelf->boxesHolder->activePoints.size(), 1u);

    holder->TryAddBoxes(nullptr, {engine::Ref<Box>(NewBox(BoxType::Blue)), engine::Ref<Box>(NewBox(BoxType::Blue))},
                        false, true);
    EXPECT_EQ(shelf->CurrentBoxes(), 2);
    // This query was true for the same type before the two boxes arrived, so the refusal comes
    // from the count of 2 out of 2 and not from the type.
    EXPECT_FALSE(holder->AddBoxCondition(BoxType::Blue));
    EXPECT_FALSE(shelf->CanAddBoxes());

    Buy(shelf, 40);
    EXPECT_EQ(shelf->TargetBoxesCount(), 3);
    EXPECT_TRUE(shelf->CanAddBoxes());
    EXPECT_EQ(shelf->boxesHolder->activePoints.size(), 1u);  // the step's place replaces the first
    EXPECT_EQ(shelf->boxesHolder->activePoints[0]->gameObject()->name(), "Place1");
    // One of the 3 places is still free here, so only the inactive object can explain the refusal
    // that follows.
    shelf->gameObject()->SetActive(false);
    EXPECT_FALSE(shelf->CanAddBoxes());
}

TEST_F(Shelf, AStepWithoutShelfDataTakesNoBoxes) {
    // The step is free as well, so the missing data is what refuses the boxes, not a missing
    // purchase.
    auto* shelf = Start(MakeShelf({0}, {0}, 1));
    EXPECT_FALSE(shelf->data);
    EXPECT_TRUE(world.LoggedError("No shelf data"));
    EXPECT_FALSE(shelf->boxesHolder->AddBoxCondition(BoxType::Blue));
    EXPECT_FALSE(shelf->CanAddBoxes());
}

TEST_F(Shelf, ABlockedShelfSendsNoUnlockReportUntilTheWorkerClearsTheBlock) {
    auto* shelf = MakeShelf({2, 3}, {30, 40}, 1);
    Start(shelf);
    EXPECT_TRUE(shelf->IsBlocked());
    Buy(shelf, 30);
    EXPECT_TRUE(shelf->IsUnlocked());
    EXPECT_TRUE(unlockReports.empty());

    // The worker's first step clears the block and reports with level 1.
    shelf->SetIsBlocked(false);
    // Passing level 1 gives a tag ending in _2, and the bare tag shows that both flags reached the
    // event as false.
    shelf->TrackUnlockAnalytics(1, true, true, false);
    ASSERT_EQ(unlockReports.size(), 1u);
    EXPECT_EQ(unlockReports[0], "First+Shelf2_2");

    // Later steps never send the report themselves.
    Buy(shelf, 40);
    EXPECT_EQ(unlockReports.size(), 1u);
}

TEST_F(Shelf, OnlyAShelfBoughtInOneStepStartsBlocked) {
    const struct {
        int minLevel;
        bool blocked;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    // Only a minimum level of exactly 1 blocks; the values on either side of it, 0 and 2, do not.
    // All three shelves share one item id, which works because none of them is bought.
    for (const auto& c : cases) {
        auto* shelf = MakeShelf({2, 3}, {30, 40}, c.minLevel);
        shelf->gameObject()->SetActive(true);
        EXPECT_EQ(shelf->IsBlocked(), c.blocked) << c.minLevel;
    }
}

// An indicator template whose root object carries the given name.
engine::Template Indicator(const std::string& name) {
    auto templ = std::make_shared<engine::TemplateData>();
    templ->path = "Tests/" + name;
    templ->file = templ->path + ".json";
    // The name is pasted into the JSON text unescaped, so it must not contain quotes or
    // backslashes.
    templ->objects =
        engine::Json::parse(R"([{"id": 1, "name": ")" + name + R"(", "components": [{"type": "UpgradeIndicator"}]}])");
    return engine::Template(templ);
}

TEST_F(Shelf, KeepsTheBuyIndicatorWhenBought) {
    // The two templates differ in their root name, which is how the test later tells which one was
    // instantiated.
    hangarData->buyIndicator = Indicator("BuyIndicator");
    hangarData->upgradeIndicator = Indicator("UpgradeIndicator");
    auto* shelf = MakeShelf({2, 3}, {30, 40}, 1);
    engine::GameObject* point = engine::GameObject::Create("UpgradePoint", shelf->transform());
    engine::GameObject* popupRoot = engine::GameObject::Create("PopupRoot", point->transform());
    auto* sensor = point->AddComponent<DistanceToCharacterHandler>();
    auto* visual = point->AddComponent<UpgradableItemVisualHandler>();
    visual->popupRoot = popupRoot->transform();
    // The sensor and visual pair has to be registered before Start, since the indicator is
    // expected right after it.
    shelf->handlingUnits.push_back({sensor, visual});
    Start(shelf);
    ASSERT_TRUE(visual->indicator);
    EXPECT_EQ(visual->indicator->gameObject()->name(), "BuyIndicator");
    Buy(shelf, 30);
    ASSERT_TRUE(shelf->IsUnlocked());
    ASSERT_TRUE(visual->indicator);
    // A second step is still for sale at this point, yet the indicator is not exchanged for the
    // upgrade one.
    EXPECT_EQ(visual->indicator->gameObject()->name(), "BuyIndicator");
}

TEST_F(Shelf, StatsNameTheNextCapacityOnlyWhileUpgradable) {
    auto* shelf = Start(MakeShelf({2, 5}, {30, 40}, 1));
    EXPECT_TRUE(shelf->GetUpgradeStats().empty());  // locked
    Buy(shelf, 30);
    const auto stats = shelf->GetUpgradeStats();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].statName, "STORAGE");
    // The value is the gain and not the new total: the next capacity 5 less the current 2.
    EXPECT_EQ(stats[0].statValue, "+3");
    Buy(shelf, 40);
    EXPECT_TRUE(shelf->GetUpgradeStats().empty());  // fully upgraded
}

}  // namespace
}  // namespace game::machines_test
