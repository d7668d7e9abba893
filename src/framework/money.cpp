/*
 * Reads and writes currency balances in the preference store, parses and prints prices, and looks
 * up payouts. ChangeMoneyCount goes through GetValue and SetValue, so the store stays the single
 * source of a balance, and it raises the event last.
 */
#include "framework/money.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/prefs/player_prefs.h"

namespace game {
namespace {

// The enumerator's name is the store key, so renaming one would leave saved balances under the old
// key.
std::string KeyOf(Currency currency) { return engine::EnumName(currency); }

std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool ParseInt(std::string_view text, int& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole trimmed text must be a number: "12x" fails, as does a value too large for int.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<Cost> Cost::FromText(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    int currency = 0;
    Cost cost;
    // Blanks around either number are accepted, so "0: 150" gives 150 money; "0:1:2" fails because
    // "1:2" is not a number.
    if (!ParseInt(text.substr(0, colon), currency) || !ParseInt(text.substr(colon + 1), cost.value))
        return std::nullopt;
    cost.currency = Currency(currency);
    if (!engine::EnumIsDefined(cost.currency)) return std::nullopt;  // would name a stray balance key
    return cost;
}

int MoneyService::GetValue(Currency currency) const { return engine::PlayerPrefs::GetInt(KeyOf(currency), 0); }

// Raises no event; listeners hear only of changes made through ChangeMoneyCount.
void MoneyService::SetValue(Currency currency, int value) { engine::PlayerPrefs::SetInt(KeyOf(currency), value); }

void MoneyService::ChangeMoneyCount(int amount, Currency currency) {
    if (amount == 0) return;
    // Adding in 64 bits avoids int overflow: 2147483600 plus 100 gives 2147483700, which is then
    // clamped to 2147483647.
    const int64_t sum = int64_t(GetValue(currency)) + int64_t(amount);
    const int64_t lo = std::numeric_limits<int32_t>::min();
    const int64_t hi = std::numeric_limits<int32_t>::max();
    SetValue(currency, int(std::clamp(sum, lo, hi)));
    OnMoneyUpdated.Raise(GetValue(currency), currency);
}

BoxType CurrencyExtends::ToBoxType(Currency currency) {
    switch (currency) {
        case Currency::money:
            return BoxType::Dollars;
        case Currency::oil:
            return BoxType::Oil;
    }
    return BoxType::None;
}

std::string ListCostExtends::ToPriceString(const std::vector<Cost>& costs) {
    std::string text;
    for (const Cost& cost : costs)
        text += std::to_string(cost.value) + " " + Upper(engine::EnumName(cost.currency)) + ", ";
    // Removes the comma but not the blank after it: "20 OIL, " has 8 characters, so index 6 goes.
    // The size test keeps an empty list from wrapping the index below zero.
    if (text.size() >= 2) text.erase(text.size() - 2, 1);
    return text;
}

std::pair<int, Currency> MoneyData::GetMoneyBySource(MoneySourceType source, bool isBonus) const {
    // A bonus reward of 0 is returned as 0; it does not fall back to the normal reward.
    for (const MoneySourceData& row : data)
        if (row.sourceType == source) return {isBonus ? row.moneyRewardBonus : row.moneyReward, row.currency};
    return {0, Currency::money};
}

}  // namespace game
