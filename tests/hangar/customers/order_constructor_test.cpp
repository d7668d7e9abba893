/*
 * Draws many random customer orders from small hand-made zones and checks the limits that hold for
 * each draw as well as the spread over all of them. A zone is a list of drop rows, a pool of kinds
 * it may order and a line limit; a kind becomes a candidate when it is in both the rows and the
 * pool. The ordinary order takes one zone, while the VIP order merges the candidates of several. A
 * fixed seed is set before each fixture test, so the statistical checks see the same sequence on
 * every run. The last test covers the JSON form of a single order line.
 */
#include "hangar/order_constructor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "hangar/customers_random.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/zone_items_drop_settings.h"
#include "support/test_world.h"

namespace game {
namespace {

using Row = ZoneItemsDropSettings::ItemDropWeight;
using Order = HangarCustomer::Order;

constexpr BoxType A = BoxType::UnpackJar;
constexpr BoxType B = BoxType::UnpackKettle;
constexpr BoxType C = BoxType::UnpackChair;
constexpr BoxType D = BoxType::UnpackClock;

struct OrderConstructorTest : ::testing::Test {
    testing_support::TestWorld world;
    // ZoneInfo keeps a plain pointer to its drop settings, so the fixture owns them. Holding them
    // by unique_ptr keeps those pointers valid when the vector grows.
    std::vector<std::unique_ptr<ZoneItemsDropSettings>> settings;

    void SetUp() override { SeedCustomersRandom(7); }

    // A row reads kind, count, weight, whereas an order line reads count, kind. Rows of {A, 2, 1}
    // and {A, 5, 3} thus mean two of A with weight 1 or five of A with weight 3.
    ZoneInfo Zone(std::vector<Row> rows, std::vector<BoxType> pool, int maxItems) {
        settings.push_back(std::make_unique<ZoneItemsDropSettings>());
        settings.back()->SetItemsDropWeight(std::move(rows));
        ZoneInfo info;
        info.dropSettings = settings.back().get();
        info.possibleOrdersPool = std::move(pool);
        info.maxItemsCountInOrder = maxItems;
        return info;
    }

    // A set drops repeats, so comparing its size with the order's shows whether a kind was ordered
    // twice.
    static std::set<BoxType> Types(const Order& order) {
        std::set<BoxType> types;
        for (const auto& line : order) types.insert(line.itemType);
        return types;
    }
};

TEST_F(OrderConstructorTest, OrdersOnlyPoolKindsOnceEachWithinTheLineLimit) {
    // The third case allows 10 lines, but only A, B and C are both in the rows and in the pool, so
    // an order stops at 3.
    const struct {
        const char* name;
        int maxItems;
        size_t expectedMost;
    } cases[] = {
        {"single line zone", 1, 1},
        {"two lines at most", 2, 2},
        {"limit above the candidates", 10, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // D has rows but is not made in the zone; A has two rows.
        const ZoneInfo info = Zone({{A, 1, 1}, {B, 2, 1}, {A, 3, 1}, {C, 1, 1}, {D, 1, 5}}, {A, B, C}, c.maxItems);
        // Collects the line counts seen over all draws. If the largest is 3, the set must end up
        // as {1, 2, 3}, which a constructor that always filled the order would fail.
        std::set<size_t> sizes;
        for (int i = 0; i < 300; ++i) {
            const Order order = OrderConstructor::CreateOrder(info);
            ASSERT_GE(order.size(), 1u);
            ASSERT_LE(order.size(), c.expectedMost);
            EXPECT_EQ(Types(order).size(), order.size()) << "a kind ordered twice";
            EXPECT_FALSE(Types(order).count(D));
            sizes.insert(order.size());
        }
        EXPECT_EQ(sizes.size(), c.expectedMost) << "every line count from 1 up is drawn";
    }
}

TEST_F(OrderConstructorTest, CountIsDrawnByRowWeight) {
    // With a single kind in the pool the order has one line even though three are allowed, so
    // order[0] is the line whose count was drawn.
    const ZoneInfo info = Zone({{A, 2, 1}, {A, 5, 3}}, {A}, 3);
    int twos = 0, fives = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        const Order order = OrderConstructor::CreateOrder(info);
        ASSERT_EQ(order.size(), 1u);
        (order[0].count == 2 ? twos : fives) += 1;
        EXPECT_TRUE(order[0].count == 2 || order[0].count == 5);
    }
    // The weights 1 and 3 give shares of 1/4 and 3/4. Over 4000 draws the standard deviation of a
    // share is about 0.007, so the margin of 0.03 is more than four of them wide.
    EXPECT_NEAR(double(twos) / draws, 0.25, 0.03);
    EXPECT_NEAR(double(fives) / draws, 0.75, 0.03);
}

TEST_F(OrderConstructorTest, RunsOutOfCandidatesWithoutFailing) {
    const struct {
        const char* name;
        std::vector<Row> rows;
        std::vector<BoxType> pool;
        size_t most;
    } cases[] = {
        {"no row of the pool", {{D, 1, 1}}, {A}, 0},
        {"no drop rows", {}, {A}, 0},
        {"rows that weigh nothing add no line", {{A, 1, 0}, {B, 1, 1}}, {A, B}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case logged, so the error found below belongs to this case.
        world.ClearLog();
        const ZoneInfo info = Zone(c.rows, c.pool, 2);
        for (int i = 0; i < 50; ++i) {
            const Order order = OrderConstructor::CreateOrder(info);
            // An upper bound only: in the third case the limit is 2, but the A row weighs nothing,
            // so at most the B line remains.
            EXPECT_LE(order.size(), c.most);
            for (const auto& line : order) {
                // The first two cases give no lines at all, so this check bears on the third,
                // where A must stay out.
                EXPECT_EQ(line.itemType, B);
            }
        }
        if (c.most == 0) {
            EXPECT_TRUE(world.LoggedError("Customer order is empty"));
        }
    }
    // Here the drop settings are not set at all, unlike the case with an empty row list. The
    // result must still be an empty order.
    ZoneInfo noSettings;
    noSettings.possibleOrdersPool = {A};
    noSettings.maxItemsCountInOrder = 2;
    EXPECT_TRUE(OrderConstructor::CreateOrder(noSettings).empty());
}

TEST_F(OrderConstructorTest, VipOrderSpansZonesWithTwoLinesWhenItCan) {
    // Both zones have a line limit of 1, yet the VIP order may reach 3 lines: its limit is the
    // argument, not the zone's own.
    const ZoneInfo first = Zone({{A, 1, 1}, {B, 2, 1}}, {A, B}, 1);
    // B is already a candidate of the first zone; C is only in the second one's pool.
    const ZoneInfo second = Zone({{B, 9, 1}, {C, 4, 1}, {D, 1, 1}}, {B, C}, 1);
    // The merged candidates of both zones are A, B and C. A VIP order starts at two lines when the
    // kinds and the limit allow it, and falls to one or none when they do not.
    const struct {
        const char* name;
        std::vector<ZoneInfo> infos;
        int maxItems;
        size_t least, most;
    } cases[] = {
        {"three kinds", {first, second}, 5, 2, 3},
        {"one kind", {Zone({{A, 1, 1}}, {A}, 1)}, 5, 1, 1},
        {"no kinds", {Zone({{A, 1, 1}}, {}, 1)}, 5, 0, 0},
        {"limit below two", {first, second}, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<size_t> sizes;
        for (int i = 0; i < 200; ++i) {
            const Order order = OrderConstructor::CreateVipOrder(c.infos, c.maxItems);
            ASSERT_GE(order.size(), c.least);
            ASSERT_LE(order.size(), c.most);
            EXPECT_EQ(Types(order).size(), order.size());
            EXPECT_FALSE(Types(order).count(D));
            for (const auto& line : order) {
                if (line.itemType == B) {
                    // Both zones have a row for B, with count 2 in the first and 9 in the second.
                    // The zone listed first wins, so a 9 would mean that the second zone's row was
                    // used.
                    EXPECT_EQ(line.count, 2) << "B is drawn from the zone that owns it";
                }
            }
            sizes.insert(order.size());
        }
        // All sizes in the range must turn up: 2 and 3 give 3 - 2 + 1 = 2 sizes, and a fixed size
        // gives one.
        EXPECT_EQ(sizes.size(), c.most - c.least + 1);
    }
}

TEST(CustomerOrderJson, LineIsCountAndTypeNumber) {
    const HangarCustomer::CustomerOrder line{3, BoxType::UnpackJar};
    const engine::Json j = engine::ToJson(line);
    // The whole object is compared, so a renamed key, an extra field or a kind written by name
    // would fail here.
    EXPECT_EQ(j, (engine::Json{{"count", 3}, {"itemType", int(BoxType::UnpackJar)}}));
    HangarCustomer::CustomerOrder read;
    EXPECT_EQ(engine::FromJson(j, read), "");
    EXPECT_EQ(read, line);
}

}  // namespace
}  // namespace game
