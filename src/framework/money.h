// The wallet: money and oil balances in the preference store, prices as lists of Cost, and the
// levels-mode payout table.
//
// MoneyService keeps no balance in memory: every read goes to the store ("money", "oil", default 0).
// ChangeMoneyCount is the only way game code changes a balance; it computes in 64 bits, saturates at
// both ends of the 32-bit range (negative balances are allowed), writes the store and then raises
// OnMoneyUpdated with the value read back. Main thread only; listeners run inside the call.
//
// A visible credit or debit goes: AnalyticsEvents.TrackMoneyChange, then ChangeMoneyCount, then
// EventsService.UpdateMoneyAmount (the analytics read the balance before the change).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/shared_types.h"
#include "platform/core/event.h"
#include "platform/scene/resources.h"

namespace game {

// The lower-case names are the preference keys of the balances.
enum class Currency : int { money = 0, oil = 1 };
ENGINE_ENUM(Currency, money, oil)

// An amount in one currency. Remote tables write it as "<currency number>:<amount>" ("0:150").
struct Cost {
    int value = 0;
    Currency currency = Currency::money;

    // Parses the remote text form; nullopt when it is not "<currency>:<amount>".
    static std::optional<Cost> FromText(std::string_view text);

    bool operator==(const Cost&) const = default;
    static void Describe(engine::Fields<Cost>& f) { f("value", &Cost::value)("currency", &Cost::currency); }
};

class MoneyService {
public:
    MoneyService() = default;
    MoneyService(const MoneyService&) = delete;
    MoneyService& operator=(const MoneyService&) = delete;

    // (new balance, currency), after the store has been written.
    engine::Event<int, Currency> OnMoneyUpdated;

    int GetValue(Currency currency) const;
    void SetValue(Currency currency, int value);
    // Adds a signed amount; 0 does nothing.
    void ChangeMoneyCount(int amount, Currency currency);
};

namespace CurrencyExtends {
// money -> Dollars, oil -> Oil, anything else -> None.
BoxType ToBoxType(Currency currency);
}  // namespace CurrencyExtends

namespace ListCostExtends {
// "150 MONEY, 20 OIL " (the last comma dropped, a final blank kept); empty text for an empty list.
std::string ToPriceString(const std::vector<Cost>& costs);
}  // namespace ListCostExtends

enum class MoneySourceType : int { None = 0, CarFill = 1, BoxUtilizerDrop = 2, BoxCarDrop = 3, LevelComplete = 4 };
ENGINE_ENUM(MoneySourceType, None, CarFill, BoxUtilizerDrop, BoxCarDrop, LevelComplete)

// The levels mode's payouts per source (DataHub.instance.money).
class MoneyData : public engine::DataAsset {
public:
    struct MoneySourceData {
        MoneySourceType sourceType = MoneySourceType::None;
        Currency currency = Currency::money;
        int moneyReward = 0;
        int moneyRewardBonus = 0;  // paid instead on bonus levels

        static void Describe(engine::Fields<MoneySourceData>& f) {
            f("sourceType", &MoneySourceData::sourceType)("currency", &MoneySourceData::currency)(
                "moneyReward", &MoneySourceData::moneyReward)("moneyRewardBonus", &MoneySourceData::moneyRewardBonus);
        }
    };

    std::vector<MoneySourceData> data;

    // The first row of the source; (0, money) without one.
    std::pair<int, Currency> GetMoneyBySource(MoneySourceType source, bool isBonus) const;

    static void Describe(engine::Fields<MoneyData>& f) { f("data", &MoneyData::data); }
};

}  // namespace game
