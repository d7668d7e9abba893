/*
 * Checks two tutorial views on their real prefabs: the finger, which sorts itself above the canvas
 * it sits in, and the dialogue bubble, which scales up, waits, scales down and then calls back.
 * Both do their work over time, so most checks follow a Frame or Step.
 */
#include "tutorial/tutorial_views.h"

#include <gtest/gtest.h>

#include "platform/scene/resources.h"
#include "platform/time/time.h"
#include "tutorial_fixture.h"

namespace game::tutorial_test {
namespace {

struct TutorialViewsTest : TutorialFixture {
    void SetUp() override {
        TutorialFixture::SetUp();
        Build();
    }
};

TEST_F(TutorialViewsTest, TheFingerDrawsTwoAboveTheCanvasItIsPlacedIn) {
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    auto* canvas = screen->AddComponent<engine::Canvas>();
    // Set to 5 so the outcomes differ: 5 + 2 = 7 when the canvas is found, 2 when the finger keeps
    // its own order.
    canvas->SetSortingOrder(5);
    engine::GameObject* button = engine::GameObject::Create("Button", screen->transform());
    engine::GameObject* finger =
        engine::Instantiate(engine::Resources::Load("Ui/Tutorial/TutorialFinger"), button->transform());
    ASSERT_NE(finger, nullptr);
    world.Frame();
    auto* own = finger->GetComponent<engine::Canvas>();
    EXPECT_TRUE(own->overrideSorting());
    EXPECT_EQ(own->sortingOrder(), 7);
    EXPECT_EQ(own->sortingLayerName(), canvas->sortingLayerName());
    // Checked before the loose finger is made, since that one logs this very error.
    EXPECT_FALSE(world.LoggedError("Canvas not found"));

    engine::GameObject* loose = engine::Instantiate(engine::Resources::Load("Ui/Tutorial/TutorialFinger"),
                                                    engine::GameObject::Create("NoCanvas")->transform());
    world.Frame();
    EXPECT_TRUE(world.LoggedError("Canvas not found"));
    EXPECT_EQ(loose->GetComponent<engine::Canvas>()->sortingOrder(), 2);  // its own, untouched
}

TEST_F(TutorialViewsTest, TheBubbleGrowsWaitsItsLifeTimeUnscaledShrinksAndThenCallsBack) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefabs/Tutorial/DialoguePopup"));
    ASSERT_NE(go, nullptr);
    auto* bubble = go->GetComponent<DialoguePopup>();
    ASSERT_NE(bubble, nullptr);
    // Set before Initialize starts the growth, and shorter than the 0.4 steps below, so each
    // scaling ends within one step.
    bubble->scaleDuration = 0.3f;
    int done = 0;
    bubble->Initialize("Hello", 1.0f, [&] { ++done; });
    EXPECT_EQ(bubble->text->text(), "Hello");
    EXPECT_EQ(bubble->popupRoot->localScale().x, 0.0f);
    world.Step(0.4f);
    EXPECT_FLOAT_EQ(bubble->popupRoot->localScale().x, 1.0f);
    world.Step(0.8f);  // past the life time
    world.Step(0.4f);
    EXPECT_FLOAT_EQ(bubble->popupRoot->localScale().x, 0.0f);
    EXPECT_EQ(done, 1);
    // Destroyed before its life time ends, it never calls back.
    bubble->Initialize("Again", 1.0f, [&] { ++done; });
    engine::Destroy(go);
    // Longer than growth, life time and shrinking together (0.3 + 1.0 + 0.3 = 1.6), so a surviving
    // timer would have raised the count to 2.
    world.Step(2.0f);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace game::tutorial_test
