/*
 * Feeds events into the achievements service and checks which of them become achievement updates.
 * Hangar orders and box transfers enter through the events hub, the service adds one to a stored
 * total, and it announces the new total through the same hub, where the fixture records it. The
 * totals live in the player prefs behind static accessors, so they can be read and set without a
 * service object.
 */
#include "quests/achievements.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/prefs/player_prefs.h"
#include "support/test_world.h"

namespace game {
namespace {

struct AchievementsTest : ::testing::Test {
    testing_support::TestWorld world;
    EventsService events;
    // Declared after `events` because it is built from that hub's address: members are constructed
    // in order and destroyed in reverse, so the hub outlives the service.
    CharacterAchievementsService service{&events};
    std::vector<std::pair<AchievementType, int>> announced;

    void SetUp() override {
        events.AchievementsEvents().OnAchievementUpdated.Subscribe(
            this, [this](AchievementType type, int value) { announced.emplace_back(type, value); });
    }
};

TEST_F(AchievementsTest, OnlyTheOrdersThePlayerFinishedCount) {
    events.HangarEvents().FulfillCustomerOrder(false);
    EXPECT_TRUE(announced.empty());
    events.HangarEvents().FulfillCustomerOrder(true);
    events.HangarEvents().FulfillCustomerOrder(true);
    EXPECT_EQ(announced, (std::vector<std::pair<AchievementType, int>>{{AchievementType::Orders, 1},
                                                                       {AchievementType::Orders, 2}}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FilledOrders"), 2);
}

TEST_F(AchievementsTest, BoxesHandedOverByThePlayer) {
    using H = BoxHolderType;
    // Both ends of a transfer matter: the same bin or unpacker that counts for the character
    // counts nothing when a worker delivers.
    const struct {
        H from, to;
        AchievementType counted;
    } cases[] = {
        {H::Character, H::Utilizer, AchievementType::BoxesToBin},
        {H::Character, H::Transformator, AchievementType::BoxesToUnpacker},
        {H::Worker, H::Utilizer, AchievementType::None},
        {H::Worker, H::Transformator, AchievementType::None},
        {H::Character, H::Pile, AchievementType::None},
    };
    for (const auto& c : cases) {
        // Cleared for each row, since the comparison below expects the announcements of one
        // transfer.
        announced.clear();
        events.TransferBox(c.from, c.to);
        if (c.counted == AchievementType::None) EXPECT_TRUE(announced.empty()) << int(c.from) << "->" << int(c.to);
        else EXPECT_EQ(announced, (std::vector<std::pair<AchievementType, int>>{{c.counted, 1}}));
    }
    EXPECT_EQ(CharacterAchievementsService::BoxesLoadedToBin(), 1);
    EXPECT_EQ(CharacterAchievementsService::BoxesLoadedToUnpacker(), 1);
}

TEST_F(AchievementsTest, TotalsGrowFromTheStoredValue) {
    // From a stored 40, ten transfers announce 41 to 50, one by one.
    CharacterAchievementsService::SetBoxesLoadedToUnpacker(40);
    for (int i = 0; i < 10; ++i) events.TransferBox(BoxHolderType::Character, BoxHolderType::Transformator);
    ASSERT_EQ(announced.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(announced[size_t(i)].second, 41 + i);
    EXPECT_EQ(CharacterAchievementsService::BoxesLoadedToUnpacker(), 50);
}

}  // namespace
}  // namespace game
