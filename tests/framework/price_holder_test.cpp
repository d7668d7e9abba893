/*
 * Checks that PriceHolder::SetStats turns a list of name and value records into rows under the
 * stats root. The fixture builds a holder from a JSON template, and each test calls SetStats,
 * steps a frame and compares what Rows() reads from the children in order.
 */
#include "framework/price_holder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "support/test_world.h"
#include "ui_test_support.h"

namespace game {
namespace {

using Info = UpgradeStatsField::UpgradeStatsInfo;

// A holder whose stats root has one authored inactive placeholder row.
struct PriceHolderTest : ::testing::Test {
    testing_support::TestWorld world;
    PriceHolder* holder = nullptr;
    // Kept apart from the holder, so Rows() can still read the children after a test has cleared
    // holder->statsRoot.
    engine::Transform* stats = nullptr;

    void SetUp() override {
        ui_test::RegisterTypes();
        // Refs and parents are object ids within this template: statsRoot is object 3, and its one
        // child is object 4.
        engine::GameObject* go = engine::Instantiate(ui_test::TemplateOf("Test/PriceHolder", R"([
            {"id": 1, "name": "Holder", "components": [{"type": "RectTransform"}, {"type": "PriceHolder",
                "priceRoot": {"ref": 2}, "statsRoot": {"ref": 3},
                "priceTemplate": "Ui/Price/Price", "statsTemplate": "Ui/Price/UpgradeStatsField"}]},
            {"id": 2, "name": "Prices", "parent": 1, "components": [{"type": "RectTransform"}]},
            {"id": 3, "name": "Stats", "parent": 1, "components": [{"type": "RectTransform"}]},
            {"id": 4, "name": "Placeholder", "parent": 3, "active": false, "components": [{"type": "RectTransform"}]}
        ])"));
        holder = go->GetComponent<PriceHolder>();
        stats = holder->statsRoot.Get();
        world.Frame();
    }

    // The live rows under the stats root as "name=value", inactive ones as "-".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (size_t i = 0; i < stats->childCount(); ++i) {
            engine::GameObject* row = stats->GetChild(i)->gameObject();
            // The mark hangs on the missing component, not on the active flag: the placeholder has
            // just a RectTransform.
            const UpgradeStatsField* field = row->GetComponent<UpgradeStatsField>();
            rows.push_back(field ? field->statName->text() + "=" + field->statValue->text() : "-");
        }
        return rows;
    }
};

TEST_F(PriceHolderTest, StatsRowsReplaceTheActiveRowsAndKeepTheInactiveOnes) {
    const std::vector<Info> first{{"SPEED", "2"}, {"CAPACITY", "10"}};
    holder->SetStats(&first);
    world.Frame();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"-", "SPEED=2", "CAPACITY=10"}));

    const std::vector<Info> second{{"INCOME", "25"}};
    // The second list is shorter, so a row left over from the first would show up in the
    // comparison.
    holder->SetStats(&second);
    world.Frame();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"-", "INCOME=25"}));
}

TEST_F(PriceHolderTest, NoRecordsOrNoStatsRootChangesNothing) {
    const std::vector<Info> rows{{"SPEED", "2"}};
    holder->SetStats(&rows);
    world.Frame();
    // Null means no records were given, which differs from an empty list: the rows already shown
    // stay.
    holder->SetStats(nullptr);
    world.Frame();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"-", "SPEED=2"}));

    holder->statsRoot = nullptr;
    // The same record is passed again, so a row added by mistake would appear as a second SPEED=2.
    holder->SetStats(&rows);
    world.Frame();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"-", "SPEED=2"}));
}

}  // namespace
}  // namespace game
