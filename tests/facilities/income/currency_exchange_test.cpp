/*
 * Follows an exchange of money for oil through the exchanger, its popup and the handler that sets
 * rates by opened zone. ExchangeTest writes balance, flight and analytics signals into one list,
 * so the tests can compare their order as well as their amounts. HandlerTest adds a hangar with
 * four closed zones and raises the hangar's upgrade event itself, which is what makes the handler
 * choose a new rate.
 */
#include <string>
#include <vector>

#include "facilities/currency_exchange_handler.h"
#include "facilities/exchange_currency.h"
#include "facilities/exchange_currency_popup.h"
#include "hangar/hangar.h"
#include "income_fixture.h"

namespace game::income_test {
namespace {

using Z = HangarZoneType;

struct ExchangeTest : IncomeTest {
    // itemEvents counts the exchanger's own event and hangarEvents the one on the shared event
    // hub; one exchange raises both once.
    int itemEvents = 0, hangarEvents = 0;
    // One line per signal in order of arrival. "track" is analytics, "balance" the new total after
    // a change, and "fly" the amount shown moving, negative for a payment.
    std::vector<std::string> money;

    void SetUp() override {
        // The base set-up creates the services that the subscriptions below need.
        IncomeTest::SetUp();
        EventsService* events = ServiceHub::EventsService();
        events->HangarEvents().OnCurrencyExchanged.Subscribe(this, [this] { ++hangarEvents; });
        events->AnalyticsEvents().OnMoneyWillChange.Subscribe(
            this, [this](int amount, Currency currency, const std::string& place) {
                money.push_back("track " + std::to_string(amount) + " " + engine::EnumName(currency) + " " + place);
            });
        ServiceHub::MoneyService()->OnMoneyUpdated.Subscribe(this, [this](int balance, Currency currency) {
            money.push_back("balance " + std::to_string(balance) + " " + engine::EnumName(currency));
        });
        events->OnMoneyCountUpdated.Subscribe(
            this, [this](const engine::Vector3&, int amount, Currency currency, engine::Canvas*) {
                money.push_back("fly " + std::to_string(amount) + " " + engine::EnumName(currency));
            });
    }

    // The defaults are 10 money per oil and an offer of 25 oil, which costs 250 money.
    ExchangeCurrency* MakeExchanger(float rate = 10, int amount = 25) {
        auto* exchanger = engine::GameObject::Create("Exchanger")->AddComponent<ExchangeCurrency>();
        exchanger->exchangeRate = rate;
        exchanger->defaultValue = amount;
        exchanger->OnCurrencyExchanged.Subscribe(this, [this] { ++itemEvents; });
        return exchanger;
    }
};

TEST_F(ExchangeTest, ExchangePaysTheRoundedCostAndReportsAfterBothBalances) {
    ExchangeCurrency* exchanger = MakeExchanger(2.5f);
    SetBalance(100);
    exchanger->OnExchange(3);  // 7.5 rounds to 8
    // 100 - 8 leaves 92, and oil goes from 0 to 3. Both balance lines come before any flight or
    // track line, so a listener to those already finds the final amounts in both currencies.
    EXPECT_EQ(money, (std::vector<std::string>{"balance 92 money", "balance 3 oil", "fly 3 oil", "fly -8 money",
                                               "track 3 oil exchange_currency", "track -8 money exchange_currency"}));
    EXPECT_EQ(itemEvents, 1);
    EXPECT_EQ(hangarEvents, 1);
}

TEST_F(ExchangeTest, PressTheBalanceNoLongerCoversChangesNothingAndCountsNoExchange) {
    ExchangeCurrency* exchanger = MakeExchanger(2.5f);
    // 7 is one short of the rounded cost of 8. The exchange is refused as a whole: no balance
    // moves and neither event is raised.
    SetBalance(7);
    exchanger->OnExchange(3);  // costs 8
    EXPECT_TRUE(money.empty());
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), 7);
    EXPECT_EQ(itemEvents, 0) << "no exchange took place";
    EXPECT_EQ(hangarEvents, 0) << "no exchange took place";
}

TEST_F(ExchangeTest, PopupOffersTheDefaultAndRaisesWhileTheBalanceCovers) {
    ExchangeCurrency* exchanger = MakeExchanger();
    EXPECT_EQ(exchanger->MinAmountForExchange(), 250);
    // 249 and 250 lie on either side of the cost of the default offer; an exact match is enough to
    // buy.
    for (const int balance : {249, 250}) {
        SetBalance(balance);
        EXPECT_EQ(exchanger->BuildPopupData()->canBuy, balance == 250) << balance;
    }

    auto* popup = engine::GameObject::Create("Popup")->AddComponent<ExchangeCurrencyPopup>();
    int asked = 0;
    auto data = exchanger->BuildPopupData();
    // The button only passes the chosen amount to this callback, so the test sees the number
    // without an exchange taking place.
    data->onClickExchange = [&asked](int value) { asked = value; };
    // 275 covers 27 oil at 270 money. Two presses raise the amount from 25 to 27 and the third has
    // no effect.
    SetBalance(275);
    popup->Initialize(data.get());
    EXPECT_EQ(popup->targetValue, 25);
    popup->PlusButton_OnClick();
    popup->PlusButton_OnClick();
    popup->PlusButton_OnClick();
    EXPECT_EQ(popup->targetValue, 27) << "28 would cost 280";
    popup->ExchangeButton_OnClick();
    EXPECT_EQ(asked, 27);
    popup->Initialize(data.get());
    EXPECT_EQ(popup->targetValue, 25) << "a refill starts from the default again";
}

TEST_F(ExchangeTest, PlusTestTruncatesWhileTheExchangeRounds) {
    auto* popup = engine::GameObject::Create("Popup")->AddComponent<ExchangeCurrencyPopup>();
    ExchangePopupData data;
    data.exchangeRate = 2.5f;
    data.defaultValue = 2;
    popup->Initialize(&data);
    // The balance is set after Initialize, so the press has to read the current balance and not
    // one taken when the popup was filled.
    SetBalance(7);
    popup->PlusButton_OnClick();
    EXPECT_EQ(popup->targetValue, 3) << "2.5 x 3 truncates to 7";
}

TEST_F(ExchangeTest, RewardedVideoPaysTheRewardAtOnce) {
    auto* popup = engine::GameObject::Create("Popup")->AddComponent<ExchangeCurrencyPopup>();
    // Amount and currency come with the call, so the popup needs no data here. Unlike in an
    // exchange, the track line comes before the balance changes.
    popup->RwButton_OnClick(25, Currency::oil);
    EXPECT_EQ(money, (std::vector<std::string>{"track 25 oil rw_exchange_popup", "balance 25 oil", "fly 25 oil"}));
}

// Adds a hangar whose second zone holds the exchanger. That zone gets no entry in the rate tables
// below, so a new rate has to reach the exchanger from another zone's entry.
struct HandlerTest : ExchangeTest {
    Hangar* hangar = nullptr;
    std::vector<HangarZoneController*> zones;
    ExchangeCurrency* exchanger = nullptr;

    // The zone stays closed, with automatic upgrades off, until a test calls Open. The order of
    // the calls is the order of the zones list.
    HangarZoneController* AddZone(Z type) {
        engine::GameObject* go = engine::GameObject::Create(engine::EnumName(type), hangar->transform());
        auto* zone = go->AddComponent<HangarZoneController>();
        zone->zoneType = type;
        zone->itemType = UpgradeItemType::Zone;
        zone->minLevelToUnlcok = 1;
        zone->autoUpgradeOnStart = false;
        ItemUpgradeInfo step;
        step.upgradeCosts = {Cost{10, Currency::money}};
        zone->upgradeInfos = {step};
        zones.push_back(zone);
        return zone;
    }
    // The hangar relays every zone step, as Hangar does for its subscribed zones.
    void Open(HangarZoneController* zone, bool force) {
        // The level is set directly, without payment, and before the event is raised, because the
        // handler ignores a zone that is still closed.
        zone->upgradeLevel = 1;
        hangar->OnItemUpgraded.Raise(zone, force);
    }
    void SetUp() override {
        ExchangeTest::SetUp();
        hangar = engine::GameObject::Create("Hangar")->AddComponent<Hangar>();
        for (Z type : {Z::First, Z::Second, Z::Third, Z::Fifth}) AddZone(type);
        exchanger = MakeExchanger();
        exchanger->transform()->SetParent(zones[1]->transform());
        // The exchanger is listed among the zone's items as well as parented to it; Initialized
        // then collects it from the zones.
        zones[1]->upgradableItems.emplace_back(exchanger);
    }
    static CurrencyExchangeHandler::ExchangeData Rate(int rate) {
        // Three different multiples show which field went where: Rate(3) gives a rate of 3, a
        // default of 6 and a reward of 9.
        return {Currency::money, Currency::oil, rate, rate * 2, rate * 3};
    }
};

TEST_F(HandlerTest, LatestOpenedZoneInOrderWithAnEntryApplies) {
    const CurrencyExchangeHandler::ExchangeSettings settings{
        {Z::First, Rate(1)}, {Z::Third, Rate(3)}, {Z::Fifth, Rate(5)}};
    CurrencyExchangeHandler handler;
    handler.Initialized(hangar, zones, &settings);
    ASSERT_EQ(handler.currencyExchangers.size(), 1u);
    EXPECT_FLOAT_EQ(exchanger->exchangeRate, 10) << "nothing is applied before a zone opens";

    const struct {
        const char* name;
        // Index into zones, not a zone type: 0 First, 1 Second, 2 Third, 3 Fifth.
        int zone;
        float rate;
    } steps[] = {
        {"first zone, restored", 0, 1},
        {"third zone", 2, 3},
        {"an earlier zone changes nothing", 0, 3},
        {"second zone has no entry", 1, 3},
        {"the fifth zone is never taken", 3, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // The first step passes force as true, and the rate has to be applied all the same.
        Open(zones[size_t(s.zone)], s.zone == 0);
        EXPECT_FLOAT_EQ(exchanger->exchangeRate, s.rate);
    }
    // 6 and 9 come from Rate(3), so the default and the reward stay with the third zone along with
    // the rate.
    EXPECT_EQ(exchanger->defaultValue, 6);
    EXPECT_EQ(exchanger->rewarded, 9);
    EXPECT_EQ(handler.lastUnlockedZone, Z::Third);
}

TEST_F(HandlerTest, NoTableLeavesTheAuthoredRates) {
    CurrencyExchangeHandler handler;
    // Without a table the handler collects no exchangers, so opening a zone later has nothing to
    // change.
    handler.Initialized(hangar, zones, nullptr);
    Open(zones[0], false);
    EXPECT_TRUE(handler.currencyExchangers.empty());
    EXPECT_FLOAT_EQ(exchanger->exchangeRate, 10);
}

TEST_F(HandlerTest, ClosedOrNonZoneItemsDoNotCount) {
    const CurrencyExchangeHandler::ExchangeSettings settings{{Z::First, Rate(1)}};
    CurrencyExchangeHandler handler;
    handler.Initialized(hangar, zones, &settings);
    hangar->OnItemUpgraded.Raise(zones[0], false);  // still closed
    // The exchanger is an upgradable item too and arrives through the same event, but it is no
    // zone and must not select a rate.
    hangar->OnItemUpgraded.Raise(exchanger, false);
    EXPECT_FLOAT_EQ(exchanger->exchangeRate, 10);
}

}  // namespace
}  // namespace game::income_test
