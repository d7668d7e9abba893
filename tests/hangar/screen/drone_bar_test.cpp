/*
 * Checks that the drone's progress bar slides in while the drone works, follows the remaining work
 * and slides out afterwards. The fixture supplies the work value through a callback, so changing
 * its progress field changes what the bar reads on the next frame.
 */
#include <gtest/gtest.h>

#include "hangar/drone_progress_bar.h"
#include "screen_fixture.h"

namespace game {
namespace {

struct DroneBarTest : ScreenFixture {
    DroneProgressBar* bar = nullptr;
    float progress = 1;

    void SetUp() override {
        ScreenFixture::SetUp();
        engine::RectTransform* rect = engine::CreateUiObject("DroneBar", UiRoot());
        rect->SetSizeDelta({190, 190});
        rect->SetAnchoredPosition({30, 12});
        engine::RectTransform* ring = engine::CreateUiObject("Ring", rect->transform());
        bar = rect->gameObject()->AddComponent<DroneProgressBar>();
        bar->animationRoot = rect;
        bar->radialBar = ring->gameObject()->AddComponent<engine::Image>();
        bar->appearTime = 0.25f;
        // The bar's fields are assigned after AddComponent, so the first frame runs only once they
        // are set.
        world.Frame();
    }
    engine::Vector2 Position() const { return bar->animationRoot->anchoredPosition(); }
    float Fill() const { return bar->radialBar->fillAmount(); }
};

TEST_F(DroneBarTest, ItSlidesInWhileTheDroneWorksAndShowsTheWorkLeft) {
    // Hidden means shifted left to minus the bar's width, 190, with the height of 12 unchanged.
    EXPECT_EQ(Position(), engine::Vector2(-190, 12));
    EXPECT_TRUE(bar->isButtonHidden);
    Hub().LaunchDrone(true, [this] { return progress; });
    // Twice the appear time of 0.25, so the slide has ended.
    world.Step(0.5f);
    EXPECT_EQ(Position(), engine::Vector2(30, 12));
    EXPECT_FLOAT_EQ(Fill(), 1);
    progress = 0.25f;
    world.Frame();
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    Hub().LaunchDrone(false, [this] { return progress; });
    world.Step(0.5f);
    EXPECT_EQ(Position(), engine::Vector2(-190, 12));
    progress = 0.75f;
    world.Frame();
    EXPECT_FLOAT_EQ(Fill(), 0.25f);  // hidden: no longer updated
}

}  // namespace
}  // namespace game
