/*
 * Feeds small JSON tables to HangarData::FillRemoteBalance and checks what the lookups return
 * afterwards. Most tests start from EmptyConfig, set the tables they are about, fill, and then
 * read through the getters or look at the settings assets that the fill rewrites in place. The
 * fill reports a failed step as an info line and goes on with the next one, so the log is checked
 * along with the data. The last tests set fields directly, without a fill, and cover the video
 * reward, the fallbacks and the cached templates.
 */
#include "hangar/hangar_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/registrations.h"
#include "framework/remote_config.h"
#include "hangar/hangar_customer.h"
#include "hangar/reception_price_settings.h"
#include "hangar/worker_type.h"
#include "hangar/zone_items_drop_settings.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/registry.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace game {
namespace {

using PriceLine = ReceptionPriceSettings::ItemPrice;
using DropLine = ZoneItemsDropSettings::ItemDropWeight;

// Remote tables that parse to nothing, so that each test sets only the ones it is about.
VantroGameConfig EmptyConfig() {
    // A default config already carries built-in tables, so all eight texts have to be replaced, or
    // a test would see rows it did not write.
    VantroGameConfig config;
    config.itemsCost = config.pricesBalance = config.receptionsLimitBalance = config.dropPossibility = "null";
    config.cabWorkersBalance = config.passiveIncomeBalance = config.exchangeBalance = config.hangarsProfit = "null";
    return config;
}

class HangarDataTest : public ::testing::Test {
protected:
    HangarDataTest() {
        app::RegisterAllComponents();
        // The fixture is built anew for each test, so a type is registered only when the registry
        // does not know it yet. The asset bodies below refer to both types by name.
        if (!engine::DataAssetRegistry::Find("ReceptionPriceSettings"))
            engine::DataAssetRegistry::Register<ReceptionPriceSettings>("ReceptionPriceSettings");
        if (!engine::DataAssetRegistry::Find("ZoneItemsDropSettings"))
            engine::DataAssetRegistry::Register<ZoneItemsDropSettings>("ZoneItemsDropSettings");
    }

    // A named asset read from a file, as the game loads it.
    template <typename T>
    T* Asset(const std::string& name, const std::string& body) {
        // The file and the asset share the name, and the name matters: the price step picks its
        // table key from it.
        const std::filesystem::path file = dir / (name + ".json");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is read.
        std::ofstream(file) << body;
        std::vector<std::string> errors;
        // The vector owns the asset and the caller gets a plain pointer. Later additions may move
        // the owners but not the assets, so earlier pointers stay valid until the fixture goes.
        assets.push_back(engine::DataAssets::ReadFile(file.string(), name, errors));
        EXPECT_TRUE(errors.empty()) << errors.front();
        // Gives null when the body names a different type than the caller asks for.
        return dynamic_cast<T*>(assets.back().get());
    }
    // Level 9 is a marker that none of the test tables contain. An asset that still shows it after
    // a fill was not touched.
    ReceptionPriceSettings* PriceAsset(const std::string& name) {
        return Asset<ReceptionPriceSettings>(
            name, R"({"type": "ReceptionPriceSettings", "prices": [{"workerLevel": 9, "itemsPrices": []}]})");
    }
    // The single row of type 1, which reads as BoxType::Default, is the marker for an untouched
    // drop asset.
    ZoneItemsDropSettings* DropAsset(const std::string& name) {
        return Asset<ZoneItemsDropSettings>(
            name, R"({"type": "ZoneItemsDropSettings", "itemsDropWeight": [{"type": 1, "count": 1, "weight": 1}]})");
    }
    // Compares whole lines, so a message with anything added to it does not count.
    bool LoggedInfo(const std::string& line) const {
        return std::find(world.infos().begin(), world.infos().end(), line) != world.infos().end();
    }

    // Members are destroyed from the last to the first: data goes before the assets its lists
    // refer to, and the world outlasts them all.
    testing_support::TestWorld world;
    testing_support::TempDir dir;
    std::vector<std::unique_ptr<engine::DataAsset>> assets;
    HangarData data;
};

TEST_F(HangarDataTest, PriceTextsBecomeCostsInTheirCurrency) {
    VantroGameConfig config = EmptyConfig();
    // A price text is currency, colon, amount: "1:40" is 40 oil. The outer list goes by upgrade
    // step and the inner one holds what that step costs together, so the second step takes 150
    // money and 40 oil. Hangars may be given by number or name, and zones in either case.
    config.pricesBalance = R"({"1": {"first": [
        {"itemId": "first", "upgradePrices": [["0:150"], ["0:150", "1:40"]]},
        {"itemId": "receptiondefault", "upgradePrices": [["0:10"]], "workersPrices": [["1:5"]]}]},
        "harbor": {"Second": []}})";
    data.FillRemoteBalance(config);

    HangarData::ZonePrices* prices = data.GetHangarRemotePrices(HangarType::Hangar);
    ASSERT_NE(prices, nullptr);
    const std::vector<HangarData::ItemInfo>& items = (*prices)[HangarZoneType::First];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].itemId, "first");
    EXPECT_EQ(items[0].upgradePrices, (std::vector<std::vector<Cost>>{{{150, Currency::money}},
                                                                      {{150, Currency::money}, {40, Currency::oil}}}));
    // A price list left out of the table becomes an empty list, not an error.
    EXPECT_TRUE(items[0].workersPrices.empty());
    EXPECT_EQ(items[1].workersPrices, (std::vector<std::vector<Cost>>{{{5, Currency::oil}}}));
    ASSERT_NE(data.GetHangarRemotePrices(HangarType::Harbor), nullptr);
    // A zone listed with no items keeps its row, whereas a hangar that is not in the table gives
    // null.
    EXPECT_TRUE(data.GetHangarRemotePrices(HangarType::Harbor)->at(HangarZoneType::Second).empty());
    EXPECT_EQ(data.GetHangarRemotePrices(HangarType::None), nullptr);
}

TEST_F(HangarDataTest, BadPriceTextKeepsWhatWasConvertedAndLaterStepsRun) {
    VantroGameConfig config = EmptyConfig();
    // "0150" has no colon and ends the conversion there. Item a is complete, b keeps the step
    // before the bad one, and the "0:3" step and item c are not reached.
    config.pricesBalance = R"({"1": {"first": [
        {"itemId": "a", "upgradePrices": [["0:1"]]},
        {"itemId": "b", "upgradePrices": [["0:2"], ["0150"], ["0:3"]]},
        {"itemId": "c", "upgradePrices": [["0:4"]]}]}})";
    config.hangarsProfit = R"([{"hangar": "1", "zone": "first", "profit": 7}])";
    data.FillRemoteBalance(config);

    EXPECT_TRUE(LoggedInfo("error deserializing balance"));
    const std::vector<HangarData::ItemInfo>& items =
        data.GetHangarRemotePrices(HangarType::Hangar)->at(HangarZoneType::First);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].itemId, "b");
    EXPECT_EQ(items[1].upgradePrices, (std::vector<std::vector<Cost>>{{{2, Currency::money}}}));
    // Profit is read in a step of its own, so the failed price step does not hold it back.
    ASSERT_EQ(data.Profit().size(), 1u);
    EXPECT_EQ(data.Profit()[0].profit, 7);
}

TEST_F(HangarDataTest, TablesThatDoNotParseKeepOrClearTheirTargetsAsEachStepSays) {
    VantroGameConfig config = EmptyConfig();
    config.pricesBalance = R"({"1": {"first": [{"itemId": "first", "upgradePrices": [["0:9"]]}]}})";
    config.receptionsLimitBalance = R"({"1": {"first": {"receptiondefault": [3, 6]}}})";
    config.cabWorkersBalance = R"({"1": {"cabworkingtable1": {"coeffs": [0.3, 0.7, 1], "money": 5, "currency": "0"}}})";
    config.passiveIncomeBalance = R"({"2": [{"zone": "first", "name": "oilderrick", "info": [{"limit": 90}]}]})";
    config.exchangeBalance = R"({"2": {"first": {"start": "0", "target": "1", "exchangeRate": 15000}}})";
    config.hangarsProfit = R"([{"hangar": "1", "zone": "first", "profit": 7}])";
    // This first fill has to succeed: the checks after the broken one mean something only if every
    // target held data before.
    data.FillRemoteBalance(config);
    ASSERT_NE(data.GetCabWorkersBalance(HangarType::Hangar), nullptr);
    EXPECT_EQ(data.GetCabWorkersBalance(HangarType::Hangar)->at("cabworkingtable1").money, 5);
    ASSERT_NE(data.GetHangarExchangeBalance(HangarType::Harbor), nullptr);
    EXPECT_EQ(data.GetHangarExchangeBalance(HangarType::Harbor)->at(HangarZoneType::First).target, Currency::oil);

    // One text breaks off inside an object and the other inside a list, so steps that expect
    // either shape get one that starts right and fails later.
    for (const char* broken : {"{\"1\": ", "[1, 2"}) {
        SCOPED_TRACE(broken);
        // Without this the second pass would find the error lines of the first.
        world.ClearLog();
        VantroGameConfig bad = EmptyConfig();
        // Item costs and drop weights stay "null", which is why six error lines are expected and
        // not eight.
        bad.pricesBalance = bad.receptionsLimitBalance = bad.cabWorkersBalance = bad.passiveIncomeBalance =
            bad.exchangeBalance = bad.hangarsProfit = broken;
        data.FillRemoteBalance(bad);
        for (const char* line :
             {"error deserializing balance", "error deserializing limits", "error deserializing cab workers balance",
              "error deserializing oil balance", "error deserializing profit", "error deserializing exchange balance"})
            EXPECT_TRUE(LoggedInfo(line)) << line;
        // Kept: prices, limits, profit. Cleared: office, oil, exchange.
        ASSERT_NE(data.GetHangarRemotePrices(HangarType::Hangar), nullptr);
        EXPECT_EQ(data.GetHangarRemotePrices(HangarType::Hangar)->at(HangarZoneType::First)[0].itemId, "first");
        ASSERT_NE(data.GetRemoteReceptionLimits(HangarType::Hangar), nullptr);
        EXPECT_EQ(data.GetRemoteReceptionLimits(HangarType::Hangar)->at(HangarZoneType::First).at("receptiondefault"),
                  (std::vector<int>{3, 6}));
        ASSERT_EQ(data.Profit().size(), 1u);
        EXPECT_EQ(data.GetCabWorkersBalance(HangarType::Hangar), nullptr);
        EXPECT_FALSE(data.GetOilBalance(HangarType::Harbor, HangarZoneType::First));
        EXPECT_EQ(data.GetHangarExchangeBalance(HangarType::Harbor), nullptr);
    }
}

TEST_F(HangarDataTest, TablesThatParseToNothingLeaveTheAuthoredData) {
    data.profit = {{HangarType::Hangar, HangarZoneType::First, 11}};
    ReceptionPriceSettings* prices = PriceAsset("ReceptionDefault_PriceSettings");
    data.receptionInfos = {{HangarType::Hangar, HangarZoneType::First, {prices}}};
    // These texts mean that there is no table. Unlike broken ones, they are not logged as errors
    // and do not replace anything.
    for (const char* nothing : {"null", "", "  "}) {
        SCOPED_TRACE(nothing);
        world.ClearLog();
        VantroGameConfig config;
        config.itemsCost = config.pricesBalance = config.receptionsLimitBalance = config.dropPossibility = nothing;
        config.cabWorkersBalance = config.passiveIncomeBalance = config.exchangeBalance = config.hangarsProfit =
            nothing;
        data.FillRemoteBalance(config);
        // The one line is the elapsed time, so no step reported an error.
        ASSERT_EQ(world.infos().size(), 1u) << world.infos().front();
        // The run-time tables stay unset instead of becoming empty ones.
        EXPECT_FALSE(data.hangarRemotePrices);
        EXPECT_FALSE(data.remoteReceptionsLimit);
        EXPECT_FALSE(data.cabWorkersRemoteBalance);
        EXPECT_FALSE(data.oilRemoteBalance);
        EXPECT_FALSE(data.exchangeBalance);
        ASSERT_EQ(data.Profit().size(), 1u);
        EXPECT_EQ(data.Profit()[0].profit, 11);
        ASSERT_EQ(prices->prices.size(), 1u);
        EXPECT_EQ(prices->prices[0].workerLevel, 9);
    }
}

TEST_F(HangarDataTest, ElapsedMillisecondsAreLoggedLastAsABareNumber) {
    // The untouched default config brings its built-in tables, so this also checks that they
    // parse.
    data.FillRemoteBalance(VantroGameConfig{});
    ASSERT_FALSE(world.infos().empty());
    const std::string& last = world.infos().back();
    // The digit check below would also pass on an empty line, so that is ruled out first.
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.find_first_not_of("0123456789"), std::string::npos) << last;
    // The built-in tables all parse.
    for (const std::string& line : world.infos())
        EXPECT_EQ(line.find("error deserializing"), std::string::npos) << line;
    EXPECT_NE(data.GetCabWorkersBalance(HangarType::Harbor), nullptr);
    EXPECT_TRUE(data.GetOilBalance(HangarType::Harbor, HangarZoneType::Second));
    EXPECT_NE(data.GetHangarExchangeBalance(HangarType::Harbor), nullptr);
    EXPECT_EQ(data.Profit().size(), 10u);
}

TEST_F(HangarDataTest, ReceptionPriceAssetsFindTheirKeyByNamePart) {
    // The part of the name after "Reception" and before "_PriceSettings" is searched for inside
    // the table's keys, with case mattering. This one gives "UnpackingYellow_1", the next falls
    // back to cutting eight characters, "Baggage" is in no key, and the last asset belongs to a
    // zone the table does not list.
    ReceptionPriceSettings* upper = PriceAsset("ReceptionUnpackingYellow_1_PriceSettings");
    ReceptionPriceSettings* lower = PriceAsset("receptionunpackingyellow_1_PriceSettings");
    ReceptionPriceSettings* unmatched = PriceAsset("ReceptionBaggage_PriceSettings");
    ReceptionPriceSettings* otherZone = PriceAsset("ReceptionDefault_PriceSettings");
    data.receptionInfos = {{HangarType::Hangar, HangarZoneType::First, {upper, lower, unmatched}},
                           {HangarType::Hangar, HangarZoneType::Second, {otherZone}}};
    VantroGameConfig config = EmptyConfig();
    // The two keys differ only in the case of one letter, so each asset can match just one of
    // them. Box types are given both as text and as numbers, and both forms have to be read.
    config.itemsCost = R"({"1": {"first": {
        "receptionunpackingyellow_1": {"1": [{"boxType": "22", "count": 2, "reward": 30}],
                                       "0": [{"boxType": "23", "count": 1, "reward": 10, "currency": "1"}]},
        "receptionUnpackingYellow_1": {"2": [{"boxType": 24, "count": 3, "reward": 50}]}}}})";
    data.FillRemoteBalance(config);

    // "UnpackingYellow_1" is only in the second key.
    ASSERT_EQ(upper->prices.size(), 1u);
    EXPECT_EQ(upper->prices[0].workerLevel, 2);
    ASSERT_EQ(upper->prices[0].itemsPrices.size(), 1u);
    EXPECT_EQ(upper->prices[0].itemsPrices[0].boxType, BoxType::WoodenCrateYellow);
    // No upper-case "Reception": the first eight characters go, "nunpackingyellow_1" is in the first key.
    ASSERT_EQ(lower->prices.size(), 2u);
    // Rows keep the order of the table's text, level 1 before level 0, and are not sorted by
    // level.
    EXPECT_EQ(lower->prices[0].workerLevel, 1);
    EXPECT_EQ(lower->prices[0].itemsPrices[0].boxType, BoxType::UnpackJar);
    // A row without a currency is priced in money.
    EXPECT_EQ(lower->prices[0].itemsPrices[0].currency, Currency::money);
    EXPECT_EQ(lower->prices[1].workerLevel, 0);
    EXPECT_EQ(lower->prices[1].itemsPrices[0].currency, Currency::oil);
    EXPECT_EQ(lower->prices[1].itemsPrices[0].reward, 10);
    for (ReceptionPriceSettings* untouched : {unmatched, otherZone}) {
        ASSERT_EQ(untouched->prices.size(), 1u);
        EXPECT_EQ(untouched->prices[0].workerLevel, 9);
    }
}

TEST_F(HangarDataTest, ShortPriceAssetNameStopsThePriceStepAfterTheAssetsBeforeIt) {
    // There is no "Reception" in these names, so the first eight characters are cut: this one
    // leaves "desk" and the third leaves "desk2". Both would match the key "desk2".
    ReceptionPriceSettings* first = PriceAsset("xxxxxxxxdesk_PriceSettings");
    // Three characters are too few to cut eight from, which ends the price step at this asset.
    ReceptionPriceSettings* shortName = PriceAsset("abc");
    ReceptionPriceSettings* after = PriceAsset("xxxxxxxxdesk2_PriceSettings");
    data.receptionInfos = {{HangarType::Hangar, HangarZoneType::First, {first, shortName, after}}};
    VantroGameConfig config = EmptyConfig();
    config.itemsCost = R"({"1": {"first": {"desk2": {"1": [{"boxType": 1, "count": 1, "reward": 5}]}}}})";
    config.hangarsProfit = R"([{"hangar": 2, "zone": "first", "profit": 3}])";
    data.FillRemoteBalance(config);

    EXPECT_TRUE(LoggedInfo("error deserializing prices"));
    EXPECT_EQ(first->prices.size(), 1u);  // "desk" is in "desk2"
    EXPECT_EQ(first->prices[0].workerLevel, 1);
    // This asset would match the key exactly, but it comes after the short name and keeps its
    // marker.
    EXPECT_EQ(after->prices[0].workerLevel, 9);
    // The profit step still runs after the price step has stopped. Its hangar is given here as a
    // bare number.
    ASSERT_EQ(data.Profit().size(), 1u);
    EXPECT_EQ(data.Profit()[0].hangar, HangarType::Harbor);
}

TEST_F(HangarDataTest, DropWeightsReplaceTheRowsOfTheZonesInTheTable) {
    ZoneItemsDropSettings* first = DropAsset("DropFirst");
    ZoneItemsDropSettings* second = DropAsset("DropSecond");
    ZoneItemsDropSettings* harbor = DropAsset("DropHarbor");
    data.zonesInfos = {{HangarType::Hangar, HangarZoneType::First, first},
                       {HangarType::Hangar, HangarZoneType::Second, second},
                       {HangarType::Harbor, HangarZoneType::First, harbor}};
    VantroGameConfig config = EmptyConfig();
    // The "third" zone has no asset in zonesInfos and is passed over without an error line. The
    // second row leaves out its weight, which then reads as 0.
    config.dropPossibility = R"({"1": {"first": [{"type": "22", "count": 2, "weight": 5}, {"type": 23, "count": 1}],
                                       "third": [{"type": 24, "count": 1, "weight": 1}]}})";
    data.FillRemoteBalance(config);

    // Two rows and not three: the authored row is replaced, not added to.
    ASSERT_EQ(first->itemsDropWeight.size(), 2u);
    EXPECT_EQ(first->itemsDropWeight[0].type, BoxType::UnpackJar);
    EXPECT_EQ(first->itemsDropWeight[0].weight, 5);
    EXPECT_EQ(first->itemsDropWeight[1].type, BoxType::UnpackKettle);
    EXPECT_EQ(first->itemsDropWeight[1].weight, 0);
    // The second zone is not in the table, and harbor shares the zone but not the hangar. A row
    // has to match on both.
    for (ZoneItemsDropSettings* untouched : {second, harbor}) {
        ASSERT_EQ(untouched->itemsDropWeight.size(), 1u);
        EXPECT_EQ(untouched->itemsDropWeight[0].type, BoxType::Default);
    }
    EXPECT_FALSE(LoggedInfo("error deserializing drop settings"));
}

TEST_F(HangarDataTest, OilBalanceListsTheZonesPumpsOrNone) {
    VantroGameConfig config = EmptyConfig();
    config.passiveIncomeBalance = R"({"2": [
        {"zone": "first", "name": "oilderrick", "info": [{"limit": 90, "oilRate": 45, "currency": "1", "rate": 30}]},
        {"zone": "second", "name": "oilderrick", "info": []},
        {"zone": "FIRST", "name": "oilderrick2", "info": []}]})";
    data.FillRemoteBalance(config);

    auto first = data.GetOilBalance(HangarType::Harbor, HangarZoneType::First);
    ASSERT_TRUE(first);
    // "first" and "FIRST" are the same zone, so both pumps are listed, in the order of the table.
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ((*first)[0]->name, "oilderrick");
    EXPECT_EQ((*first)[0]->info[0].currency, Currency::oil);
    EXPECT_FLOAT_EQ((*first)[0]->info[0].rate, 30);
    EXPECT_EQ((*first)[1]->name, "oilderrick2");
    // The rows are the run-time table's own: a change made through them stays for the next read.
    (*first)[0]->info.insert((*first)[0]->info.begin(), OilDerrickData{});
    // One row came from the table and one was inserted through the earlier result. If the getter
    // handed out copies, this fresh read would still show one.
    EXPECT_EQ(data.GetOilBalance(HangarType::Harbor, HangarZoneType::First)->front()->info.size(), 2u);
    // A zone or hangar without pumps gives no result at all, so callers have to test for it before
    // using the list.
    EXPECT_FALSE(data.GetOilBalance(HangarType::Harbor, HangarZoneType::Third));
    EXPECT_FALSE(data.GetOilBalance(HangarType::Hangar, HangarZoneType::First));
}

TEST_F(HangarDataTest, VideoRewardIsTheLastLevelTheUpgradeCountReached) {
    // Each pair is an upgrade count and the reward from that count on. With steps at 0, 6 and 13,
    // a count of 5 still gives 100, 6 gives 200 and 40 stays at 300. The second zone starts at 2,
    // so a count of 1 gives 0, as does a zone without a row.
    data.rwRewardsByUpgradesCount = {
        {HangarType::Hangar, HangarZoneType::First, {{0, 100}, {6, 200}, {13, 300}}},
        {HangarType::Hangar, HangarZoneType::Second, {{2, 50}}},
        {HangarType::Harbor, HangarZoneType::First, {{0, 900}}},
    };
    struct Case {
        const char* zone;
        const char* hangar;
        int count;
        int reward;
    } cases[] = {
        {nullptr, nullptr, 0, 100},  // the defaults "First" and "Hangar"
        {"First", "Hangar", 5, 100}, {"First", "Hangar", 6, 200}, {"First", "Hangar", 40, 300},
        {"Second", "Hangar", 1, 0},  {"Second", "Harbor", 10, 0}, {"First", "Harbor", 3, 900},
        {"Bogus", "Harbor", 3, 900},  // a damaged zone text reads as "First"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone ? c.zone : "-") + " " + (c.hangar ? c.hangar : "-") + " " +
                     std::to_string(c.count));
        // Prefs left by the case before would hide the defaults that the null entries are there to
        // test.
        engine::PlayerPrefs::DeleteAll();
        if (c.zone) engine::PlayerPrefs::SetString("LastUpgradedZone", c.zone);
        if (c.hangar) engine::PlayerPrefs::SetString("LastUpgradedHangar", c.hangar);
        engine::PlayerPrefs::SetInt("UpgradesCountSaved", c.count);
        // The currency is money even when no row was found and the amount is 0.
        EXPECT_EQ(data.GetCurrentRwReward(), std::make_pair(c.reward, Currency::money));
    }
}

TEST_F(HangarDataTest, LookupsWithoutARowGiveTheirFallbacks) {
    data.zonesColors = {{HangarZoneType::Second, engine::Color(1, 0, 0, 1)}};
    EXPECT_EQ(data.GetZoneColor(HangarZoneType::Second), engine::Color(1, 0, 0, 1));
    // A zone without a colour row is white, so callers need no check of their own.
    EXPECT_EQ(data.GetZoneColor(HangarZoneType::First), engine::Color(1, 1, 1, 1));
    // No template rows are set up here, so these lookups must give an empty result and not fail.
    EXPECT_FALSE(data.GetPopupByType(SwitchablePopupType::ATM));
    EXPECT_FALSE(data.GetCustomerByType(CustomerType::VIP));
    EXPECT_FALSE(data.GetWorkerByType(WorkerType::Boat));
    EXPECT_EQ(HangarData::GetHangarName(HangarType::Harbor), "LevelHarbor");
}

TEST_F(HangarDataTest, ForgetTemplatesDropsTheSceneTemplatesOnly) {
    const std::string path = "Prefabs/SoundWrapper";
    // One prefab serves all the paths, because the test is about which results are kept and not
    // about what is loaded.
    data.FilledReceptionObjectPath = data.FilledOilDerrickObjectPath = data.workerPopupPath =
        data.workerHappyStatusPopupPath = path;
    data.workerTemplatePaths = {{WorkerType::Simple, path}};
    // Each getter loads its template and keeps it in a field. All five have to be filled before
    // the reset, or the checks for dropped templates would pass without proving anything.
    ASSERT_TRUE(data.GetReceptionFilledTemplate());
    ASSERT_TRUE(data.GetOilFilledTemplate());
    ASSERT_TRUE(data.GetWorkerPopup());
    ASSERT_TRUE(data.GetWorkerHappyStatusPopup());
    ASSERT_TRUE(data.GetWorkerByType(WorkerType::Simple));

    data.ForgetTemplates();
    EXPECT_FALSE(data.filledReceptionObject);
    EXPECT_FALSE(data.workerPopupTemplate);
    // The oil derrick and happy-status templates survive the reset, while the reception, the
    // worker popup and the saved workers are dropped.
    EXPECT_TRUE(data.filledOilDerrickObject);
    EXPECT_TRUE(data.workerHappyStatusPopupTemplate);
    EXPECT_TRUE(data.savedWorkers.empty());
    // The path is still set, so a dropped template is loaded again on the next request.
    EXPECT_TRUE(data.GetReceptionFilledTemplate());
}

}  // namespace
}  // namespace game
