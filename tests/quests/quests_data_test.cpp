/*
 * Checks the quest configuration on data filled in by hand, with no world or services: how a
 * reward is scaled, which entry a lookup returns when several match, and how phrases take their
 * arguments.
 */
#include "quests/quests_data.h"

#include <gtest/gtest.h>

#include "quests/base_quest.h"

namespace game {
namespace {

// The share applies to the whole reward, not to the part above the bracket, and a bracket includes
// its own amount: 999 stays whole, 1000 becomes 750. A larger reward can therefore pay less: 3000
// gives 2250, but 4000 gives 2000.
TEST(QuestsDataTest, RewardTakesTheShareOfTheLastBracketReached) {
    QuestsData data;
    data.rewardInfos = {{0, 1}, {1000, 0.75f}, {4000, 0.5f}};
    const struct {
        int reward, expected;
    } cases[] = {{999, 999}, {1000, 750}, {3000, 2250}, {4000, 2000}, {0, 0}, {1, 1}};
    for (const auto& c : cases) EXPECT_EQ(data.GetQuestReward(c.reward), c.expected) << c.reward;
}

TEST(QuestsDataTest, RewardBracketEdges) {
    QuestsData data;
    EXPECT_EQ(data.GetQuestReward(1234), 1234);  // no brackets: unchanged
    data.rewardInfos = {{0, 0.5f}};
    EXPECT_EQ(data.GetQuestReward(0), 0);
    EXPECT_EQ(data.GetQuestReward(3), 1);  // 1.5 floored
    // Out of order: the walk stops at the first larger amount.
    data.rewardInfos = {{0, 1}, {5000, 0.1f}, {100, 0.5f}};
    // 200 reaches the entry at 0 and stops at 5000, so the share stays 1. Had the walk gone on to
    // the entry at 100, the result would be 100.
    EXPECT_EQ(data.GetQuestReward(200), 200);
}

// The hangar is listed twice and the key b occurs twice in its first entry. The key list keeps the
// duplicate, while a search by key returns the first b, with 2 and not 9. The second hangar entry
// is never searched, so c is not found. Keys are case-sensitive, and a kind without a phrase gives
// an empty text.
TEST(QuestsDataTest, LookupsTakeTheFirstMatch) {
    QuestsData data;
    data.quests = {{HangarType::Hangar,
                    {{HangarQuestState::CompleteNOrders, "a", 3, false, 1},
                     {HangarQuestState::UtilizeNItems, "b", 2, true, 1},
                     {HangarQuestState::MakeNUpgrades, "b", 9, false, 1}}},
                   {HangarType::Hangar, {{HangarQuestState::LoadNBoxesInUnpacker, "c", 1, false, 1}}}};
    data.questsPhrases = {{HangarQuestState::CompleteNOrders, "first"}, {HangarQuestState::CompleteNOrders, "second"}};

    EXPECT_EQ(data.GetQuestsForHangar(HangarType::Hangar), (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_TRUE(data.GetQuestsForHangar(HangarType::Harbor).empty());
    ASSERT_NE(data.GetQuestInfo(HangarType::Hangar, "b"), nullptr);
    EXPECT_EQ(data.GetQuestInfo(HangarType::Hangar, "b")->numberValue, 2);
    EXPECT_EQ(data.GetQuestInfo(HangarType::Hangar, "c"), nullptr);
    EXPECT_EQ(data.GetQuestInfo(HangarType::Hangar, "B"), nullptr);
    EXPECT_EQ(data.GetQuestPhrase(HangarQuestState::CompleteNOrders), "first");
    EXPECT_EQ(data.GetQuestPhrase(HangarQuestState::UtilizeNItems), "");
}

// Surplus arguments are ignored, and doubled braces give single ones. Width and format parts are
// accepted without effect, so "a" is not padded to five characters. A phrase with a missing
// argument or an unclosed brace comes back unchanged.
TEST(QuestsDataTest, PhraseFormatting) {
    const struct {
        const char* phrase;
        std::vector<std::string> arguments;
        const char* expected;
    } cases[] = {
        {"Open the {0} zone", {"Third"}, "Open the Third zone"},
        {"Open the zone", {"Third"}, "Open the zone"},
        {"Open the {0} zone", {}, "Open the {0} zone"},
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"{0,5:x}{1}", {"a", "b"}, "ab"},
        {"broken {0", {"a"}, "broken {0"},
    };
    for (const auto& c : cases) EXPECT_EQ(BaseQuest::FormatPhrase(c.phrase, c.arguments), c.expected) << c.phrase;
}

}  // namespace
}  // namespace game
