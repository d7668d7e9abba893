/*
 * Checks the wallet, the text forms of a cost and the payout table. MoneyService keeps each
 * balance in PlayerPrefs under the currency's name and raises OnMoneyUpdated after a change. Most
 * wallet tests use an in-memory store, while the restart test opens a real file to show that
 * balances persist. The cost and payout tests need no store.
 */
#include "framework/money.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/prefs/player_prefs.h"
#include "support/temp_dir.h"

namespace game {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct WalletTest : ::testing::Test {
    MoneyService wallet;
    std::vector<std::pair<int, Currency>> updates;
    void SetUp() override {
        engine::PlayerPrefs::UseMemory();
        wallet.OnMoneyUpdated.Subscribe(this, [this](int value, Currency c) {
            // The store holds the new value when listeners run.
            EXPECT_EQ(wallet.GetValue(c), value);
            // The listener reads the balance back while the event is running, so the store has to
            // be written before the event is raised.
            updates.emplace_back(value, c);
        });
    }
};

TEST_F(WalletTest, ChangesAreSavedAndSaturateAtBothEnds) {
    struct Case {
        int start, amount, expected;
    };
    // Balances may go below zero: 100 - 150 gives -50. Sums outside the int range stop at its
    // ends, so kMax - 100 + 1000 gives kMax, while -10 + kMax fits and stays exact.
    const Case cases[] = {
        {0, 150, 150},      {100, -150, -50},      {-50, 10, -40},     {kMax - 100, 1000, kMax},
        {kMax, kMax, kMax}, {kMin + 5, -10, kMin}, {kMin, kMin, kMin}, {-10, kMax, kMax - 10},
    };
    for (const Case& c : cases) {
        // Sets the balance behind the wallet's back. The wallet must start from the stored value,
        // not from one it remembers.
        engine::PlayerPrefs::SetInt("money", c.start);
        updates.clear();
        wallet.ChangeMoneyCount(c.amount, Currency::money);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("money"), c.expected) << c.start << " + " << c.amount;
        // One event is expected even for kMax + kMax, where the balance doesn't move.
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0], std::make_pair(c.expected, Currency::money));
    }
}

TEST_F(WalletTest, ZeroDoesNothingAndCurrenciesAreApart) {
    wallet.ChangeMoneyCount(0, Currency::money);
    EXPECT_TRUE(updates.empty());
    // A change of 0 must not even create the key.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("money"));

    wallet.ChangeMoneyCount(40, Currency::oil);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("oil"), 40);
    EXPECT_EQ(wallet.GetValue(Currency::money), 0);
    EXPECT_EQ(updates.back(), std::make_pair(40, Currency::oil));
}

TEST(WalletStore, BalancesSurviveARestart) {
    testing_support::TempDir temp;
    const auto file = temp / "wallet.sqlite3";
    engine::PlayerPrefs::Open(file);
    {
        MoneyService wallet;
        wallet.ChangeMoneyCount(1500, Currency::money);
        wallet.ChangeMoneyCount(-20, Currency::oil);
    }
    engine::PlayerPrefs::Close();
    // The file is closed and opened again, and the new wallet finds both balances without any load
    // call. The negative one survives too.
    engine::PlayerPrefs::Open(file);
    MoneyService wallet;
    EXPECT_EQ(wallet.GetValue(Currency::money), 1500);
    EXPECT_EQ(wallet.GetValue(Currency::oil), -20);
    // Leaves the file before it is deleted, and gives later tests an in-memory store.
    engine::PlayerPrefs::UseMemory();
    std::filesystem::remove(file);
}

TEST(Cost, RemoteTextForm) {
    EXPECT_EQ(Cost::FromText("0:150"), (Cost{150, Currency::money}));
    EXPECT_EQ(Cost::FromText("1:40"), (Cost{40, Currency::oil}));
    // The form is a currency number, a colon and an amount, all of it used up: "0:1x" fails on its
    // tail. 99999999999 doesn't fit an int, and 7 and -1 name no currency.
    for (const char* bad : {"", "150", "0:", ":5", "a:5", "0:1x", "0:99999999999", "7:100", "-1:5"})
        EXPECT_FALSE(Cost::FromText(bad).has_value()) << bad;
}

TEST(Cost, PriceStringEndsInABlank) {
    using V = std::vector<Cost>;
    // Entries are joined by a comma and a blank, and one more blank follows the last entry. An
    // empty list gets no blank.
    EXPECT_EQ(ListCostExtends::ToPriceString(V{{150, Currency::money}, {20, Currency::oil}}), "150 MONEY, 20 OIL ");
    EXPECT_EQ(ListCostExtends::ToPriceString(V{{1, Currency::money}, {2, Currency::oil}}), "1 MONEY, 2 OIL ");
    EXPECT_EQ(ListCostExtends::ToPriceString(V{{150, Currency::money}}), "150 MONEY ");
    EXPECT_EQ(ListCostExtends::ToPriceString(V{}), "");
}

TEST(Cost, CurrencyBoxTypes) {
    EXPECT_EQ(CurrencyExtends::ToBoxType(Currency::money), BoxType::Dollars);
    EXPECT_EQ(CurrencyExtends::ToBoxType(Currency::oil), BoxType::Oil);
    // A value outside the enum maps to None.
    EXPECT_EQ(CurrencyExtends::ToBoxType(Currency(7)), BoxType::None);
}

TEST(MoneyDataTest, FirstRowOfTheSourcePays) {
    MoneyData data;
    data.data = {{MoneySourceType::CarFill, Currency::oil, 50, 120},
                 {MoneySourceType::CarFill, Currency::money, 1, 2},
                 {MoneySourceType::BoxCarDrop, Currency::money, 5, 9}};
    // Both CarFill rows match, but the first one, in oil, decides. The flag picks between that
    // row's two amounts, 50 and 120.
    EXPECT_EQ(data.GetMoneyBySource(MoneySourceType::CarFill, false), std::make_pair(50, Currency::oil));
    EXPECT_EQ(data.GetMoneyBySource(MoneySourceType::CarFill, true), std::make_pair(120, Currency::oil));
    // A source without a row pays 0 in money, even with the flag set.
    EXPECT_EQ(data.GetMoneyBySource(MoneySourceType::BoxUtilizerDrop, true), std::make_pair(0, Currency::money));
}

}  // namespace
}  // namespace game
