/*
 * Checks the bubble that shows how many boxes the player carries, inside a fully booted hangar.
 * Each test reports a count through the events service, and the counter reacts by changing its
 * labels, colour, active root and target scale at once. Scale and position then move toward their
 * goals over the following frames, so tests read those only after running the world.
 */
#include <gtest/gtest.h>

#include <string>

#include "booted_hangar.h"
#include "character/boxes_data.h"
#include "character/boxes_holder.h"
#include "character/character_boxes_counter.h"
#include "framework/event_hubs.h"
#include "framework/money_widgets.h"
#include "framework/ui_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/canvas.h"

namespace game {
namespace {

// The bubble on the screens root of the booted hangar.
struct BoxesCounterTest : BootedHangar {
    CharacterBoxesCounter* counter = nullptr;

    void SetUp() override {
        // The booted level supplies the player and the screens root, both needed before the bubble
        // can be created.
        BootedHangar::SetUp();
        ASSERT_NE(player->Collecting(), nullptr);
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Ui/Counters/CharacterBoxesCounter"),
                                                     UiManager::Instance()->screensRoot.Get());
        counter = go->GetComponent<CharacterBoxesCounter>();
        world.Frame();
    }
    // Sends the count through the event hub and not to the counter, so the counter's own
    // subscription is tested too.
    void Report(CharacterCollectingController* from, int count, BoxType type) {
        ServiceHub::EventsService()->UpdateBoxesCount(from, 0, count, type);
    }
    std::string Shown(size_t i) const { return counter->boxesCount[i]->text(); }
    bool MaxShown() const { return counter->maxRoot->activeSelf(); }
    bool DefaultShown() const { return counter->defaultRoot->activeSelf(); }
    engine::Color Colour() const { return counter->colorIndicator->color(); }
    static engine::Color ColourOf(BoxType type) { return BoxesData::Active()->GetColorForBoxType(type); }
};

TEST_F(BoxesCounterTest, StartsEmptyAndGrowsTowardTheEmptyScale) {
    EXPECT_EQ(Shown(0), "0");
    EXPECT_EQ(counter->currentType, BoxType::None);
    EXPECT_EQ(Colour(), ColourOf(BoxType::None));
    EXPECT_FALSE(MaxShown());
    // The target is set at once, but the visible scale only approaches it; hence the thirty frames
    // and the tolerance below.
    EXPECT_FLOAT_EQ(counter->targetScale, counter->emptyScale);
    for (int i = 0; i < 30; ++i) world.Frame();
    EXPECT_NEAR(counter->scaleRoot->localScale().x, counter->emptyScale, 1e-3f);
}

TEST_F(BoxesCounterTest, FollowsThePlayersCountKindAndCarryingLimit) {
    CharacterCollectingController* collecting = player->Collecting();
    ASSERT_TRUE(collecting->MaxBoxesCount.has_value());
    const int limit = *collecting->MaxBoxesCount;
    // With a limit of 1 the first report would already count as full, and the default look could
    // not be checked.
    ASSERT_GT(limit, 1);

    Report(collecting, 1, BoxType::Blue);
    EXPECT_EQ(Shown(0), "1");
    EXPECT_EQ(Shown(1), "1");
    EXPECT_EQ(Colour(), ColourOf(BoxType::Blue));
    EXPECT_FLOAT_EQ(counter->targetScale, 1);
    EXPECT_EQ(counter->indicatorOffset, player->Roots()->IndicatorOffset());
    EXPECT_TRUE(DefaultShown());
    EXPECT_FALSE(MaxShown());

    // Reaching the limit is enough to swap the two roots; it need not be exceeded.
    Report(collecting, limit, BoxType::Blue);
    EXPECT_FALSE(DefaultShown());
    EXPECT_TRUE(MaxShown());

    Report(collecting, 0, BoxType::None);
    EXPECT_EQ(Shown(0), "0");
    EXPECT_FLOAT_EQ(counter->targetScale, counter->emptyScale);
    EXPECT_EQ(Colour(), ColourOf(BoxType::None));
    EXPECT_TRUE(DefaultShown());
}

TEST_F(BoxesCounterTest, AnotherCarriersCountIsIgnored) {
    engine::GameObject* worker = engine::GameObject::Create("Worker");
    auto* other = worker->AddComponent<CharacterCollectingController>();
    world.Frame();
    // The event carries its sender, and the bubble must react only to the player's own controller.
    // Without that check a worker's 5 would replace the 0.
    Report(other, 5, BoxType::Pink);
    EXPECT_EQ(Shown(0), "0");
    EXPECT_EQ(counter->currentType, BoxType::None);
}

TEST_F(BoxesCounterTest, TheBubbleFollowsThePileAnchorOnTheCanvas) {
    Report(player->Collecting(), 2, BoxType::Blue);
    // Read before any frame has run since the report, so the later difference shows that the
    // bubble moved.
    const engine::Vector3 before = counter->transform()->localPosition();
    for (int i = 0; i < 30; ++i) world.Frame();
    const engine::Vector3 settled = counter->transform()->localPosition();
    EXPECT_NE(before, settled);
    const engine::Vector3 anchor =
        player->Roots()->BoxesCountPileIndicatorRoot()->position() + player->Roots()->IndicatorOffset();
    // The goal is worked out afresh from the anchor: world position to viewport, then viewport to
    // canvas units. Half a unit is allowed because the bubble eases toward it.
    const engine::Vector3 goal = ViewportToCanvasPoint(Level()->GameCamera()->WorldToViewportPoint(anchor),
                                                       UiManager::Instance()->Canvas()->size());
    EXPECT_NEAR(settled.x, goal.x, 0.5f);
    EXPECT_NEAR(settled.y, goal.y, 0.5f);
    EXPECT_NEAR(counter->scaleRoot->localScale().y, 1, 1e-3f);
}

}  // namespace
}  // namespace game
