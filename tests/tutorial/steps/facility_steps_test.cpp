// The office, laboratory and harbor steps: the clerk desk's forced price, the harbor's balance
// top-up over a zone built in code, and the steps' guard when the hangar lacks what they need.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "facilities/exchange_currency.h"
#include "facilities/oil_derrick.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "steps_world.h"
#include "tutorial/steps/cabinet_unlock_state.h"
#include "tutorial/steps/laboratory_unlock_state.h"
#include "tutorial/steps/oil_derrick_unlock_state.h"

namespace game::steps_test {
namespace {

TEST(OfficeWorkerPrice, TheClerkDeskCostsTheComputedAmountButAtLeastTheWholeBalance) {
    struct Case {
        double factor;
        int reward, balance, price;
    } cases[] = {
        {1.0, 550, 1000, 1000},  // the whole balance when it is larger
        {1.0, 550, 300, 400},    // the computed amount: the player earns the rest
        {1.0, 100, 0, 0},        // a computed amount below 0 costs the whole balance
        {1.0, 100, 500, 500},
        {1.0, 100, -20, 0},             // a negative balance never gives a negative price
        {0.5, 305, 0, 2},               // 2.5 rounds to the even 2
        {0.5, 307, 0, 4},               // 3.5 rounds to the even 4
        {1.0, 550, INT_MAX, INT_MAX},   // no overflow near the int maximum
        {1.0, INT_MAX, 0, 2147483520},  // single precision
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.factor) + " x " + std::to_string(c.reward) + ", " + std::to_string(c.balance));
        EXPECT_EQ(OfficeWorkerForcedPrice(c.factor, c.reward, c.balance), c.price);
    }
}

// A harbor zone built in code: an oil pump, two receptions, two unpackers and an exchanger.
struct HarborTopUpTest : StepsWorld {
    HangarZoneController* zone = nullptr;
    OilDerrick* pump = nullptr;
    ExchangeCurrency* exchanger = nullptr;

    template <typename T>
    T* AddItem(const std::string& name, UpgradeItemType type, std::vector<Cost> price) {
        engine::GameObject* go = engine::GameObject::Create(name, zone->transform());
        T* item = go->AddComponent<T>();
        item->itemType = type;
        item->minLevelToUnlcok = 1;
        ItemUpgradeInfo step;
        step.upgradeCosts = std::move(price);
        item->upgradeInfos.push_back(step);
        zone->upgradableItems.emplace_back(item);
        return item;
    }
    void SetUp() override {
        StepsWorld::SetUp();
        zone = engine::GameObject::Create("Harbor")->AddComponent<HangarZoneController>();
        pump = AddItem<OilDerrick>("Pump", UpgradeItemType::OilDerrick, {{60, Currency::money}});
        AddItem<HangarReception>("Reception_1", UpgradeItemType::Reception,
                                 {{40, Currency::money}, {30, Currency::oil}});
        AddItem<HangarReception>("Reception_2", UpgradeItemType::Reception,
                                 {{10, Currency::money}, {20, Currency::oil}});
        AddItem<HangarTransformator>("Unpacker_1", UpgradeItemType::Transformator,
                                     {{50, Currency::money}, {10, Currency::oil}});
        AddItem<HangarTransformator>("Unpacker_2", UpgradeItemType::Transformator,
                                     {{5, Currency::money}, {10, Currency::oil}});
        exchanger = AddItem<ExchangeCurrency>("Exchanger", UpgradeItemType::CurrencyConverter, {});
        exchanger->exchangeRate = 10;
        exchanger->defaultValue = 25;
    }
    void SetBalances(int money, int oil) {
        Wallet().ChangeMoneyCount(money - Wallet().GetValue(Currency::money), Currency::money);
        Wallet().ChangeMoneyCount(oil - Wallet().GetValue(Currency::oil), Currency::oil);
    }
};

TEST_F(HarborTopUpTest, TheFirstHarborStepRaisesOnlyTheShortBalancesToWhatThePurchasesNeed) {
    // Money: pump 60 + cheapest-in-oil reception 10 + first of the equally cheap unpackers 50 + one
    // exchange 250 = 370. Oil: 0 + 20 + 10 - the 25 one exchange gives = 5.
    struct Case {
        int money, oil, defaultAmount;
        int moneyAfter, oilAfter;
    } cases[] = {
        {0, 0, 25, 370, 5},
        {400, 0, 25, 400, 5},    // a covered currency is left alone
        {100, 10, 25, 370, 10},  // only the shortfall is credited
        {0, 0, 40, 520, 0},      // an oil need the exchange covers adds no oil (and 400 to exchange)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + "/" + std::to_string(c.oil));
        SetBalances(c.money, c.oil);
        exchanger->defaultValue = c.defaultAmount;
        OilDerrickUnlockState step;
        step.CalculateMoney(zone, pump);
        EXPECT_EQ(Wallet().GetValue(Currency::money), c.moneyAfter);
        EXPECT_EQ(Wallet().GetValue(Currency::oil), c.oilAfter);
        // Entered again with the need met, nothing more is credited.
        step.CalculateMoney(zone, pump);
        EXPECT_EQ(Wallet().GetValue(Currency::money), c.moneyAfter);
        EXPECT_EQ(Wallet().GetValue(Currency::oil), c.oilAfter);
    }
}

struct MissingCase {
    const char* name;
    HangarQuestState state;
    std::function<std::unique_ptr<BaseHangarState>()> make;
};

using FacilityStepsTest = StepsWorld;

TEST_F(FacilityStepsTest, StepsWhoseFacilityTheHangarLacksEndAtOnceWithAnError) {
    // A hangar without an office and a laboratory, and without an oil pump or exchanger in its first zone.
    std::erase_if(hangar->zones, [](const HangarZoneController* zone) {
        return zone->zoneType == HangarZoneType::Cabinet || zone->zoneType == HangarZoneType::Laboratory;
    });
    const MissingCase cases[] = {
        {"CabinetMoneyStashing", HangarQuestState::CabinetMoneyStashing,
         [] { return std::make_unique<CabinetMoneyStashingState>(); }},
        {"CabinetUnlock", HangarQuestState::CabinetUnlock, [] { return std::make_unique<CabinetUnlockState>(); }},
        {"CabinetFirstUpgrade", HangarQuestState::CabinetFirstUpgrade,
         [] { return std::make_unique<CabinetFirstUpgradeState>(); }},
        {"CabinetFirstMission", HangarQuestState::CabinetFirstMission,
         [] { return std::make_unique<CabinetFirstMissionState>(); }},
        {"OfficeWorkerUnlock", HangarQuestState::OfficeWorkerUnlock,
         [] { return std::make_unique<OfficeWorkerUnlockState>(); }},
        {"OfficeUpgradeBuy", HangarQuestState::OfficeUpgradeBuy,
         [] { return std::make_unique<OfficeUpgradeBuyState>(); }},
        {"LaboratoryMoneyStashing", HangarQuestState::LaboratoryMoneyStashing,
         [] { return std::make_unique<LaboratoryMoneyStashingState>(); }},
        {"LaboratoryUnlock", HangarQuestState::LaboratoryUnlock,
         [] { return std::make_unique<LaboratoryUnlockState>(); }},
        {"LaboratoryFirstUpgrade", HangarQuestState::LaboratoryFirstUpgrade,
         [] { return std::make_unique<LaboratoryFirstUpgradeState>(); }},
        {"LaboratoryFirstVehicleTryOn", HangarQuestState::LaboratoryFirstVehicleTryOn,
         [] { return std::make_unique<LaboratoryFirstVehicleTryOnState>(); }},
        {"SecondVehicleCraft", HangarQuestState::SecondVehicleCraft,
         [] { return std::make_unique<SecondVehicleCraftState>(); }},
        {"OilDerrickUnlock", HangarQuestState::OilDerrickUnlock,
         [] { return std::make_unique<OilDerrickUnlockState>(); }},
        {"OilExchange", HangarQuestState::OilExchange, [] { return std::make_unique<OilExchangeHarborState>(); }},
    };
    const int moneyBefore = Wallet().GetValue(Currency::money);
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        finished = 0;
        world.ClearLog();
        std::unique_ptr<BaseHangarState> step = c.make();
        step->SetTutorialState(c.state);
        step->OnStateFinished.Subscribe(this, [this](ISequenceState*) { ++finished; });
        Enter(*step);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(world.LoggedError(c.name));
        step->OnStateExit();
    }
    EXPECT_EQ(Wallet().GetValue(Currency::money), moneyBefore);  // no top-up without a pump
}

}  // namespace
}  // namespace game::steps_test
