/*
 * Checks how FillPrices carries the remote tables of the hangar data over to the upgrade steps of
 * desks and pumps. SetUp builds a small Harbor hangar with one desk and one pump and fills the
 * price, office and oil tables for it. The step data stays empty until a test calls FillPrices, so
 * a test can still change the tables before that. No item is opened; the tests read the steps
 * directly.
 */
#include <string>
#include <vector>

#include "facilities/cabinet_zone.h"
#include "hangar/hangar.h"
#include "income_fixture.h"

namespace game::income_test {
namespace {

// The hangar's FillPrices puts the remote office and oil balance onto the items that have a price entry.
struct ItemBalanceTest : IncomeTest {
    Hangar* hangar = nullptr;
    OfficeWorkplace* desk = nullptr;
    OilDerrick* pump = nullptr;

    void SetUp() override {
        IncomeTest::SetUp();
        hangar = engine::GameObject::Create("LevelHangar")->AddComponent<Hangar>();
        // All three tables are keyed by hangar, so this id has to match the Harbor entries below.
        hangar->SetHangarId(HangarType::Harbor);

        auto* office = engine::GameObject::Create("Cabinet", hangar->transform())->AddComponent<CabinetZone>();
        office->zoneType = HangarZoneType::Cabinet;
        desk = engine::GameObject::Create("CabWorkingTable1", office->transform())->AddComponent<OfficeWorkplace>();
        // Two steps against a single office record show that the record is shared by the steps.
        desk->upgradeInfos.resize(2);
        // The authored factors are all 1, so any other value seen after FillPrices comes from the
        // table.
        desk->rewardFactorByStatus = {{HappyStatusPopup::Status::Sadness, 1},
                                      {HappyStatusPopup::Status::Indifference, 1},
                                      {HappyStatusPopup::Status::Happy, 1}};
        office->upgradableItems.emplace_back(desk);

        auto* zone = engine::GameObject::Create("Second", hangar->transform())->AddComponent<HangarZoneController>();
        zone->zoneType = HangarZoneType::Second;
        pump = engine::GameObject::Create("OilDerrick", zone->transform())->AddComponent<OilDerrick>();
        pump->minLevelToUnlcok = 2;
        // One step more than the oil table has rows, which forces a filler.
        pump->upgradeInfos.resize(3);
        zone->upgradableItems.emplace_back(pump);

        // Both items use this list. The table names are lower case while the objects are called
        // CabWorkingTable1 and OilDerrick, so the match must not depend on case.
        const std::vector<std::vector<Cost>> prices{{Cost{5, Currency::money}}};
        hangarData->hangarRemotePrices = std::map<HangarType, HangarData::ZonePrices>{
            {HangarType::Harbor,
             {{HangarZoneType::Cabinet, {HangarData::ItemInfo{"cabworkingtable1", prices, {}}}},
              {HangarZoneType::Second, {HangarData::ItemInfo{"oilderrick", prices, {}}}}}}};
        HangarData::CabWorkerInfo office1;
        // The first coefficient becomes the desk's IndifferenceValue and the third its factor for
        // Happy.
        office1.coeffs = {0.3f, 0.7f, 1.5f};
        office1.money = 1067;
        office1.rate = 30;
        office1.limit = 2134;
        office1.currency = Currency::oil;
        hangarData->cabWorkersRemoteBalance =
            std::map<HangarType, HangarData::CabWorkersBalance>{{HangarType::Harbor, {{"cabworkingtable1", office1}}}};
        // In each row the first number is the limit and the second the oil rate: 90 and 45, then
        // 288 and 120.
        hangarData->oilRemoteBalance = std::map<HangarType, std::vector<HangarData::OilInfo>>{
            {HangarType::Harbor,
             {HangarData::OilInfo{
                 HangarZoneType::Second, "oilderrick", {{90, 45, Currency::oil, 30}, {288, 120, Currency::oil, 25}}}}}};
    }
};

TEST_F(ItemBalanceTest, DeskStepsShareTheOfficeRecordAndItsCoefficients) {
    hangar->FillPrices();
    // Every step is checked, since a record placed on the first step alone would leave the second
    // one null.
    for (const ItemUpgradeInfo& step : desk->upgradeInfos) {
        const auto* data = step.DataAs<OfficeWorkplace::OfficeWorkerData>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->limit, 2134);
        EXPECT_EQ(data->moneyRate, 1067);
        EXPECT_FLOAT_EQ(data->rate, 30);
        EXPECT_EQ(data->currency, Currency::oil);
    }
    EXPECT_FLOAT_EQ(desk->IndifferenceValue, 0.3f);
    // Index 2 is the entry for Happy.
    EXPECT_FLOAT_EQ(desk->rewardFactorByStatus[2].rewardFactor, 1.5f);
}

TEST_F(ItemBalanceTest, PumpRowsAreFrontFilledWithEmptyLevelsForItsBuySteps) {
    hangar->FillPrices();
    std::vector<int> limits;
    for (const ItemUpgradeInfo& step : pump->upgradeInfos) {
        const auto* data = step.DataAs<OilDerrick::OilDerrickData>();
        ASSERT_NE(data, nullptr);
        limits.push_back(data->limit);
    }
    EXPECT_EQ(limits, (std::vector<int>{0, 90, 288})) << "one filler: 3 steps, 2 rows";
    // The filler keeps the default currency, money, although both rows of the table say oil.
    EXPECT_EQ(pump->upgradeInfos[0].DataAs<OilDerrick::OilDerrickData>()->currency, Currency::money);
    // Fillers go in front, so the last step always gets the last row.
    EXPECT_EQ(pump->upgradeInfos[2].DataAs<OilDerrick::OilDerrickData>()->oilRate, 120);

    // The filler is written into the shared table itself, which grows from 2 rows to 3. The second
    // call then needs 3 - 3 = 0 fillers; without that count the rows would shift with each visit.
    hangar->FillPrices();
    EXPECT_EQ((*hangarData->oilRemoteBalance)[HangarType::Harbor][0].info.size(), 3u)
        << "a second visit finds the row already filled";
}

// Two different gaps: the desk keeps its price entry but loses its office record, which is logged
// as an error. The pump loses its price entry, and its oil rows are then not applied although they
// are still in the table.
TEST_F(ItemBalanceTest, ItemsWithoutAnEntryKeepTheirAuthoredData) {
    (*hangarData->cabWorkersRemoteBalance)[HangarType::Harbor].clear();
    (*hangarData->hangarRemotePrices)[HangarType::Harbor][HangarZoneType::Second].clear();
    hangar->FillPrices();
    EXPECT_EQ(desk->upgradeInfos[0].data, nullptr);
    EXPECT_TRUE(world.LoggedError("no office balance entry"));
    EXPECT_EQ(pump->upgradeInfos[0].data, nullptr);
}

}  // namespace
}  // namespace game::income_test
