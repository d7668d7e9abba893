/*
 * Drives scripted touches through the UI and checks which events come out and in what order. A
 * touch reaches the InputManager, which raises its pointer events, and the EventsService raises a
 * matching touch event right after. The fixture writes both sets into one log, so their
 * interleaving can be compared as plain text. The last test stands apart: it checks when a UI
 * element or a world point counts as being on screen.
 */
#include <gtest/gtest.h>

#include "framework/event_hubs.h"
#include "framework/input_manager.h"
#include "framework/register.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui.h"
#include "support/test_world.h"

namespace game {
namespace {

using engine::ScriptedInput;
using engine::Vector2;

// A UiManager with its input manager, the services, and a log of every touch event.
struct InputTest : ::testing::Test {
    testing_support::TestWorld world;
    InputManager* input = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        RegisterFrameworkComponents();
        engine::RegisterUiComponents();
        // The UiManager object is created before the hub is initialised, and the hub must then be
        // able to hand out an input manager.
        engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
        ServiceHub::Initialize();
        input = ServiceHub::InputManager();
        ASSERT_NE(input, nullptr);
        // Builds a listener that writes its word and the position cut to whole numbers, such as
        // "down 540,400". The word is captured by value because the listener outlives this call.
        auto note = [this](const char* what) {
            return [this, what](const Vector2& p) {
                log.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
            };
        };
        input->OnPointerDownEvent.Subscribe(this, note("down"));
        input->OnDragEvent.Subscribe(this, note("drag"));
        input->OnPointerUpEvent.Subscribe(this, note("up"));
        EventsService* events = ServiceHub::EventsService();
        events->OnTouchStarted.Subscribe(this, note("start"));
        events->OnDrag.Subscribe(this, note("move"));
        events->OnTouchEnded.Subscribe(this, note("end"));
        ScriptedInput::UseTouch(true);
    }
    // Plays the script to its end, then runs one more frame so that effects of the last step can
    // still arrive. A script without a Release leaves the finger down afterwards.
    void RunScript() {
        while (!ScriptedInput::Idle()) world.Frame();
        world.Frame();
    }
    // rfind with start position 0 can match only at the beginning, so this counts the entries that
    // start with the prefix.
    size_t Count(const std::string& prefix) const {
        return size_t(
            std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(InputTest, ScriptedTouchesBecomePointerAndTouchEvents) {
    ScriptedInput::Press({540, 400});
    ScriptedInput::DragAlong({{540, 400}, {540, 900}}, 10);
    ScriptedInput::Release();
    RunScript();
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], "down 540,400");
    EXPECT_EQ(log[1], "start 540,400");
    EXPECT_EQ(log[log.size() - 2], "up 540,900");
    EXPECT_EQ(log.back(), "end 540,900");
    // Ten steps are scripted, but the path begins at the pressed point, so the test asks for at
    // least 8 drags and not for an exact number.
    EXPECT_GE(Count("drag"), 8u);
    EXPECT_EQ(Count("drag"), Count("move"));
    // Each drag carries the position, not a difference, and is mirrored at once.
    const auto lastDrag = std::find(log.rbegin(), log.rend(), "drag 540,900");
    ASSERT_NE(lastDrag, log.rend());
    // lastDrag is a reverse iterator, so subtracting 1 moves to the entry logged just after it.
    // That entry exists because the log ends with "end".
    EXPECT_EQ(*(lastDrag - 1), "move 540,900");
    EXPECT_FALSE(input->IsPointerDown());
    // The data of the last touch stays readable after the release and holds the release position.
    ASSERT_TRUE(input->lastData());
    EXPECT_EQ(input->lastData()->position, Vector2(540, 900));
}

TEST_F(InputTest, SwitchedOffTheAreaHearsNothingUntilSwitchedOn) {
    input->ChangeInputState(false);
    ScriptedInput::Press({300, 300});
    ScriptedInput::DragAlong({{300, 300}, {300, 700}}, 5);
    ScriptedInput::Release();
    RunScript();
    EXPECT_TRUE(log.empty());
    input->ChangeInputState(true);
    ScriptedInput::Tap({300, 300});
    RunScript();
    // The whole list is compared, so nothing from the gesture made while switched off may turn up
    // late.
    EXPECT_EQ(log, (std::vector<std::string>{"down 300,300", "start 300,300", "up 300,300", "end 300,300"}));
}

TEST_F(InputTest, StopTouchEndsThePressOnceAndTheRestOfTheFingerIsIgnored) {
    input->StopTouch();  // no touch yet
    EXPECT_TRUE(log.empty());
    ScriptedInput::Press({200, 200});
    ScriptedInput::DragAlong({{200, 200}, {200, 500}}, 4);
    RunScript();
    // The script had no Release, so the finger is still down when StopTouch is called.
    ASSERT_TRUE(input->IsPointerDown());
    log.clear();
    input->StopTouch();
    // StopTouch raises the closing pair itself, at the last dragged position, without waiting for
    // the finger to lift.
    EXPECT_EQ(log, (std::vector<std::string>{"up 200,500", "end 200,500"}));
    input->StopTouch();
    ScriptedInput::DragAlong({{200, 500}, {200, 800}}, 4);
    ScriptedInput::Release();
    RunScript();
    // The second StopTouch, the further drags and the real release add nothing, so listeners get
    // one ending per press.
    EXPECT_EQ(log.size(), 2u);
    // The next press is a new touch.
    ScriptedInput::Press({100, 100});
    RunScript();
    EXPECT_EQ(log.back(), "start 100,100");
}

TEST_F(InputTest, AReleaseOrDragWithoutAPressRaisesNothing) {
    engine::PointerEventData data;
    data.position = {10, 10};
    // The handlers are called directly here, as the script would always send a press first.
    input->OnDrag(data);
    input->OnPointerUp(data);
    EXPECT_TRUE(log.empty());
    input->OnPointerDown(data);
    input->OnPointerDown(data);  // a new press while pressed raises again
    EXPECT_EQ(Count("down"), 2u);
}

TEST(UIBecameVisibleListenerTest, AnyCornerOnScreenCountsEdgesIncluded) {
    testing_support::TestWorld world;
    engine::RegisterUiComponents();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* element = engine::GameObject::Create("Label", canvas->transform());
    auto* rect = element->AddComponent<engine::RectTransform>();
    // With anchors and pivot at zero, the anchored position is the element's lower left corner,
    // measured from the canvas's lower left corner. At -150 the 100-unit square spans -150 to -50;
    // at -100 it spans -100 to 0 and touches the screen at one point.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 100});
    std::vector<bool> calls;
    auto* listener = Tools::UI::UIBecameVisibleListener::Add(
        element, nullptr, [&](Tools::UI::UIBecameVisibleListener*, bool first) { calls.push_back(first); });
    rect->SetAnchoredPosition({-150, -150});  // wholly off screen
    world.Frame();
    EXPECT_TRUE(calls.empty());
    rect->SetAnchoredPosition({-100, -100});  // one corner on the screen's corner
    world.Frames(2);
    // The callback runs on both visible frames, and its flag is true only on the first.
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(listener->IsVisible());

    engine::GameObject* cam = engine::GameObject::Create("Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    EXPECT_TRUE(Tools::UI::UIBecameVisibleListener::IsVisible({0, 0, 0}, camera));
    EXPECT_TRUE(Tools::UI::UIBecameVisibleListener::IsVisible({0, 0, -20}, camera));  // depth not tested
    EXPECT_FALSE(Tools::UI::UIBecameVisibleListener::IsVisible({50, 0, 0}, camera));
    // Without a camera the point counts as not visible, and the call must not fail.
    EXPECT_FALSE(Tools::UI::UIBecameVisibleListener::IsVisible({0, 0, 0}, nullptr));
}

}  // namespace
}  // namespace game
