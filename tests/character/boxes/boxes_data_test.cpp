/*
 * Checks the authored BoxesData asset and the code that reads it through the data hub. The fixture
 * first builds the small box world, then puts the asset in place of that world's in-memory data,
 * so hub lookups and direct calls must agree. The asset outlives a single test, so its template
 * caches are emptied before each one.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/registrations.h"
#include "boxes_fixture.h"
#include "framework/level_controller.h"
#include "framework/price_holder.h"
#include "platform/json/enum_traits.h"
#include "platform/scene/resources.h"

namespace game::boxes_test {
namespace {

struct BoxesDataAsset : BoxesWorld {
    BoxesData* authored = nullptr;

    void SetUp() override {
        app::RegisterAllComponents();
        BoxesWorld::SetUp();
        authored = engine::DataAssets::Get<BoxesData>("BoxesData");
        ASSERT_NE(authored, nullptr);
        authored->ForgetTemplates();  // the asset lives for the run
        DataHub::instance->boxes = authored;
    }
};

TEST_F(BoxesDataAsset, EveryKindHasASceneBoxOfItsOwnKindWithAColourAndAnInterfaceTemplate) {
    // The loop needs the enumerators to run without a gap from 1 to Oil; a kind added after Oil
    // would go unchecked.
    for (int i = 1; i <= int(BoxType::Oil); ++i) {
        const BoxType kind = BoxType(i);
        SCOPED_TRACE(engine::EnumName(kind));
        Box* box = engine::InstantiateAs<Box>(authored->GetBoxByType(kind));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->BoxType(), kind);
        EXPECT_GT(box->BoxSize().y, 0.0f);
        // A kind without a colour entry reads as {0, 0, 0, 0}, so a non-zero alpha shows that one
        // was authored.
        EXPECT_NE(authored->GetColorForBoxType(kind).a, 0.0f);
        EXPECT_TRUE(authored->GetUIBoxByType(kind));
    }
    for (const BoxesData::BoxInfo& info : authored->physicalBoxes) {
        Box* box = engine::InstantiateAs<Box>(authored->GetPhysicalBoxByType(info.type));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->BoxType(), info.type);
    }
    EXPECT_FALSE(authored->FlightYCurve().empty());
    EXPECT_GT(authored->BoxFlightDuration(), 0.0f);
}

TEST_F(BoxesDataAsset, TemplatesAreCachedPerKindUntilForgotten) {
    EXPECT_FALSE(authored->GetBoxByType(BoxType::None)) << "a kind without an entry";
    EXPECT_FALSE(authored->GetPhysicalBoxByType(BoxType::UnpackPiano));
    const engine::Template blue = authored->GetBoxByType(BoxType::Blue);
    // A count of one also shows that the failed lookup of None left no entry behind.
    EXPECT_EQ(authored->boxTemplateByType.size(), 1u);
    EXPECT_TRUE(authored->GetBoxByType(BoxType::Blue) == blue);
    EXPECT_TRUE(authored->uiBoxTemplateByType.empty());

    DataHub::ClearSavedData();
    EXPECT_TRUE(authored->boxTemplateByType.empty());
}

TEST_F(BoxesDataAsset, ColoursComeFromTheFirstEntryOfAKindAndAreClearWithoutOne) {
    BoxesData local;
    // Blue is listed twice, first blue and then red, and the lookup must return the blue.
    local.colorIndicationInfos = {{BoxType::Blue, {0, 0, 1, 1}}, {BoxType::Blue, {1, 0, 0, 1}}};
    EXPECT_EQ(local.GetColorForBoxType(BoxType::Blue), (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(local.GetColorForBoxType(BoxType::Pink), (engine::Color{0, 0, 0, 0}));

    // The level controller's colour lookup reads the hub's asset.
    EXPECT_EQ(LevelController::subsystems().colorForBoxType(BoxType::Dollars),
              authored->GetColorForBoxType(BoxType::Dollars));
}

TEST_F(BoxesDataAsset, PriceRowsShowTheDataInterfaceBoxesOfTheCurrencies) {
    for (BoxType kind : {BoxType::Dollars, BoxType::Oil}) {
        SCOPED_TRACE(engine::EnumName(kind));
        // Two empty templates could also compare equal, so the next check requires a real one.
        EXPECT_TRUE(Price::UiBoxTemplate()(kind) == authored->GetUIBoxByType(kind));
        EXPECT_TRUE(Price::UiBoxTemplate()(kind));
    }
}

}  // namespace
}  // namespace game::boxes_test
