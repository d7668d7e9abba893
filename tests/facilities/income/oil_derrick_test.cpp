/*
 * Checks the oil pump's income under its own storage keys and the texts of its upgrade rows. A
 * pump is built by hand with one record per upgrade step, then initialised from a saved level,
 * which decides the record it earns by and the next one it is compared with.
 */
#include <string>
#include <vector>

#include "income_fixture.h"

namespace game::income_test {
namespace {

using Data = OilDerrick::OilDerrickData;

struct PumpTest : IncomeTest {
    OilDerrick* pump = nullptr;

    // A pump "Second+Pump" whose steps carry the records; the first `closedSteps` buy it.
    OilDerrick* MakePump(const std::vector<Data>& steps, int minLevel = 1) {
        engine::GameObject* go = engine::GameObject::Create("Pump");
        pump = go->AddComponent<OilDerrick>();
        pump->SetItemId("Second+Pump");
        pump->SetHangarId(HangarType::Harbor);
        pump->minLevelToUnlcok = minLevel;
        for (const Data& data : steps) {
            ItemUpgradeInfo step;
            step.upgradeCosts = {Cost{10, Currency::money}};
            // The pump's record has another field order than the desk's: limit, amount per payout,
            // currency, seconds between payouts.
            step.data = std::make_shared<Data>(data);
            pump->upgradeInfos.push_back(step);
        }
        pump->moneyStack = MakeStack(go);
        return pump;
    }
    // The saved state maps the item id to its level as text; level 0 leaves the pump closed and
    // level 1 means the first step is bought.
    void Restore(int level) { pump->Initialize({{"Second+Pump", std::to_string(level)}}, ZoneInfo{}); }
};

TEST_F(PumpTest, PaysItsOilRateUnderItsOwnKeysUntilFull) {
    MakePump({{25, 10, Currency::oil, 1}});
    Restore(1);
    world.Step(3.5f);
    EXPECT_EQ(Stored("RewardOnOilDerrick_Second+Pump_2"), 30);
    EXPECT_EQ(Stored("OilDerrickSecond+Pump_2"), 3) << "no \"_\" after OilDerrick";
    // The total of 30 is already over the limit of 25 here, yet the sign is missing because
    // fullness is noticed when the next payout falls due.
    EXPECT_FALSE(pump->filledObject);
    world.Step(3);
    EXPECT_EQ(Stored("RewardOnOilDerrick_Second+Pump_2"), 30);
    EXPECT_TRUE(pump->filledObject) << "30 reached the limit of 25: the next period shows the sign";
    EXPECT_EQ(pump->EnrollCurrentMoney(), (std::pair<int, Currency>{30, Currency::oil}));
    EXPECT_EQ(pump->moneyStack->Placement(), "second_oilderrick");

    pump->moneyStack->OnMoneyEnrolled.Raise();
    EXPECT_EQ(Stored("RewardOnOilDerrick_Second+Pump_2"), 0);
    EXPECT_FALSE(pump->filledObject);
    EXPECT_EQ(collected, (std::vector<std::pair<UpgradeItemType, bool>>{{UpgradeItemType::OilDerrick, true}}));
}

// Rises that are exact tens stay as they are, such as 100 to 150 giving 50%, while 33% becomes 40%
// and 25% becomes 30%. Storage and profit need both a current and a next step, so they are missing
// at level 0 and at the last level. The speed row does not come from the period, which is 5 in all
// three records.
TEST_F(PumpTest, UpgradeRowsRoundTheRiseUpToTens) {
    const struct {
        const char* name;
        int level;
        std::vector<std::string> rows;
    } cases[] = {
        {"closed: speed only", 0, {"SPEED +20%"}},
        {"limit 100 to 150, rate 10 to 12", 1, {"SPEED +20%", "STORAGE +50%", "PROFIT +20%"}},
        {"limit 150 to 200 (33%), rate 12 to 15 (25%)", 2, {"SPEED +20%", "STORAGE +40%", "PROFIT +30%"}},
        {"complete: speed only", 3, {"SPEED +20%"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakePump({{100, 10, Currency::oil, 5}, {150, 12, Currency::oil, 5}, {200, 15, Currency::oil, 5}});
        Restore(c.level);
        std::vector<std::string> rows;
        for (const auto& row : pump->GetUpgradeStats()) rows.push_back(row.statName + " " + row.statValue);
        EXPECT_EQ(rows, c.rows);
        engine::Destroy(pump->gameObject());
        world.Frame();
    }
}

}  // namespace
}  // namespace game::income_test
