/*
 * Checks how remote fields become a VantroGameConfig and how the game reads its flags.
 * FromRemoteFields starts from the built-in defaults and replaces a field when it is present with
 * a usable type. The tests go from an empty object through the default tables, single overrides
 * and wrong types to the rules derived from the integer flags. The balance tables are held as JSON
 * text, so they are parsed before their rows are compared.
 */
#include "framework/remote_config.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace game {
namespace {

using engine::Json;

TEST(RemoteConfig, EveryDefault) {
    const VantroGameConfig c = VantroGameConfig::FromRemoteFields(Json::object());
    EXPECT_EQ(c.isShopEnabled, 0);
    EXPECT_EQ(c.itemUnlockType, "onLevelFind");
    EXPECT_EQ(c.minLevelForAds, 1);
    EXPECT_EQ(c.minLevelForRateUs, 3);
    EXPECT_EQ(c.InactivityTimer, 30);
    EXPECT_EQ(c.areTimeoutItemsInterstitialsEnabled, 0);
    EXPECT_FLOAT_EQ(c.jobRewardFactor, 1);
    EXPECT_EQ(c.atmMissionDelay, 1);
    EXPECT_EQ(c.receptionsLimit, 1);
    EXPECT_FLOAT_EQ(c.vipClientRewardFactor, 0.25f);
    EXPECT_EQ(c.atmInterstitialEnabled, 0);
    EXPECT_EQ(c.droneWorkTime, 60);
    EXPECT_EQ(c.droneCollectMoneyPeriod, 15);
    EXPECT_FLOAT_EQ(c.timeoutInterRewardFactor, 0.3f);
    EXPECT_EQ(c.isTimeoutInterEnabled, 0);
    EXPECT_FLOAT_EQ(c.atmRewardFactor, 1);
    EXPECT_EQ(c.canFire, 1);
    EXPECT_EQ(c.isVipEnabled, 1);
    EXPECT_EQ(c.vipClientComingPeriod, 150);
    EXPECT_EQ(c.vipClientWaitTime, 110);
    EXPECT_EQ(c.firePeriod, 180);
}

TEST(RemoteConfig, DefaultTablesParseWithTheirRows) {
    const VantroGameConfig c;
    auto levels = engine::ParseJson(c.levels);  // trailing commas included
    ASSERT_TRUE(levels) << levels.error;
    // Stops the test on a wrong size, because the loop below indexes perGroup, which has ten
    // entries.
    ASSERT_EQ(levels.value.size(), 10u);
    size_t count = 0;
    // Rows per group, which add up to the 85 checked after the loop.
    const size_t perGroup[] = {3, 8, 11, 9, 12, 6, 11, 8, 9, 8};
    int group = 0;
    for (auto it = levels.value.begin(); it != levels.value.end(); ++it, ++group) {
        // The groups must come in numeric order, with "10" after "9". A container sorted by text
        // would put "10" right after "1".
        EXPECT_EQ(it.key(), std::to_string(group + 1));
        EXPECT_EQ(it.value().size(), perGroup[group]);
        count += it.value().size();
    }
    EXPECT_EQ(count, 85u);
    EXPECT_EQ(levels.value["1"]["LevelPilesOrnament"], "Beach");
    EXPECT_EQ(levels.value["10"]["LevelTripleLoading"], "None");

    // From here a few deep cells are checked in each table, so a lost or shifted row shows up
    // without repeating the whole table.
    const Json rewards = engine::ParseJson(c.rwRewardsBalance).value;
    EXPECT_EQ(rewards[0]["zoneType"], "first");
    EXPECT_EQ(rewards[0]["settings"][4]["reward"], 13460);
    const Json cab = engine::ParseJson(c.cabWorkersBalance).value;
    EXPECT_EQ(cab["2"]["cabworkingtable4"]["limit"], 488545756);
    EXPECT_EQ(cab["1"]["cabworkingtable2"]["coeffs"][1], 0.75);
    const Json oil = engine::ParseJson(c.passiveIncomeBalance).value;
    EXPECT_EQ(oil["2"][1]["info"][2]["limit"], 4395);
    const Json exchange = engine::ParseJson(c.exchangeBalance).value;
    EXPECT_EQ(exchange["2"]["third"]["rwAmount"], 30000);
    const Json profit = engine::ParseJson(c.hangarsProfit).value;
    ASSERT_EQ(profit.size(), 10u);
    EXPECT_EQ(profit[9]["profit"], 8930735);
}

TEST(RemoteConfig, APresentFieldOverridesOnlyItself) {
    const VantroGameConfig c = VantroGameConfig::FromRemoteFields(
        Json{{"receptionsLimit", 0},
             {"jobRewardFactor", "1.5"},
             {"itemUnlockType", "rewarded"},
             {"hangarsProfit", Json::array({{{"hangar", "1"}, {"zone", "first"}, {"profit", 5}}})}});
    // The default is 1, so this shows that a zero counts as a present value and not as a missing
    // one.
    EXPECT_EQ(c.receptionsLimit, 0);
    // A number sent as text is accepted for a float field.
    EXPECT_FLOAT_EQ(c.jobRewardFactor, 1.5f);
    EXPECT_EQ(c.itemUnlockType, "rewarded");
    // A table sent as real JSON is stored as its compact text, with the keys in the order they
    // were given.
    EXPECT_EQ(c.hangarsProfit, R"([{"hangar":"1","zone":"first","profit":5}])");
    const VantroGameConfig d;
    EXPECT_EQ(c.firePeriod, d.firePeriod);
    EXPECT_EQ(c.levels, d.levels);
    EXPECT_EQ(c.cabWorkersBalance, d.cabWorkersBalance);
}

TEST(RemoteConfig, AWrongTypeKeepsTheDefaultAndIsLogged) {
    testing_support::TestWorld world;
    // Three fields cannot be used: a word for a number, a fraction for a whole number and a number
    // for a table. The fourth is valid and must still be applied, so one bad field does not spoil
    // its neighbours.
    const VantroGameConfig c = VantroGameConfig::FromRemoteFields(
        Json{{"firePeriod", "soon"}, {"canFire", 1.5}, {"levels", 12}, {"vipClientWaitTime", 90}});
    EXPECT_EQ(c.firePeriod, 180);
    EXPECT_EQ(c.canFire, 1);
    EXPECT_EQ(c.levels, VantroGameConfig::DefaultLevels());
    EXPECT_EQ(c.vipClientWaitTime, 90);
    EXPECT_TRUE(world.LoggedError("'firePeriod'"));
    EXPECT_TRUE(world.LoggedError("'canFire'"));
    EXPECT_TRUE(world.LoggedError("'levels'"));
    // Counted before the next call, which logs an error of its own.
    EXPECT_EQ(world.errors().size(), 3u);

    // With a root that is no object there are no fields to read, so the defaults stand.
    const VantroGameConfig all = VantroGameConfig::FromRemoteFields(Json::array({1, 2}));
    EXPECT_EQ(all.minLevelForRateUs, 3);
    EXPECT_TRUE(world.LoggedError("expected an object"));
}

TEST(RemoteConfig, FlagRuleAndItsTwoExceptions) {
    struct Case {
        int value;
        bool on, atmStandAds, booth;
    };
    // The values 2 and -1 are where the rules part: IsOn and the telephone booth accept only 1 in
    // these rows, while the ATM stand shows its ads for everything but 0.
    for (const Case& c : {Case{0, false, false, false}, Case{1, true, true, true}, Case{2, false, true, false},
                          Case{-1, false, true, false}}) {
        VantroGameConfig config;
        config.atmInterstitialEnabled = c.value;
        config.receptionsLimit = c.value;
        EXPECT_EQ(VantroGameConfig::IsOn(config.receptionsLimit), c.on) << c.value;
        EXPECT_EQ(config.AtmStandShowsInterstitials(), c.atmStandAds) << c.value;
        EXPECT_EQ(config.TelephoneBoothExists(), c.booth) << c.value;
    }
    struct Shop {
        int isShopEnabled;
        const char* unlockType;
        bool screenShop, closeGrants;
    };
    // The screen shop needs exactly 1. Closing the screen grants the item when the shop value is 0
    // or the unlock type is not "rewarded", so with 2 and "rewarded" neither holds.
    for (const Shop& s : {Shop{0, "rewarded", false, true}, Shop{1, "rewarded", true, false},
                          Shop{2, "rewarded", false, false}, Shop{2, "onLevelFind", false, true}}) {
        VantroGameConfig config;
        config.isShopEnabled = s.isShopEnabled;
        config.itemUnlockType = s.unlockType;
        EXPECT_EQ(config.ItemUnlockScreenShopEnabled(), s.screenShop) << s.isShopEnabled << s.unlockType;
        EXPECT_EQ(config.ItemUnlockCloseGrantsItem(), s.closeGrants) << s.isShopEnabled << s.unlockType;
    }
}

TEST(RemoteConfig, PlacementNames) {
    EXPECT_STREQ(VantroApp::AD_INTERSTITIAL_LEVEL_START, "ad_interstitial_levelStart");
    EXPECT_STREQ(VantroApp::AD_REWARDED_HANGAR_MONEY_COLLECT, "ad_rewarded_hangar_money_collect");
    VantroConfig config;
    EXPECT_EQ(config.overrideSystemLanguage, engine::VantroLanguage::English);
    // The number is pinned beside the name, so reordering the enum would fail here.
    EXPECT_EQ(int(config.overrideSystemLanguage), 10);
    EXPECT_EQ(config.overrideAnalyticSegment, -1);
}

}  // namespace
}  // namespace game
