/*
 * Checks that mouse, key and touch events fed between frames turn into polled state at the next
 * frame, and that a scripted drag polls the same as events fed by hand. Most tests follow one
 * cycle: feed events, run world.Frame(), then poll. Input and ScriptedInput hold static state, so
 * the fixture clears both before and after each test. The screen test at the end stands apart and
 * restores the default size itself.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/screen.h"
#include "platform/input/scripted_input.h"
#include "support/test_world.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::ScriptedInput;
using engine::TouchPhase;

struct InputFixture : ::testing::Test {
    // Declared as a member, so it exists before the constructor body installs the input system and
    // is still there while the destructor body clears the static state.
    testing_support::TestWorld world;
    InputFixture() {
        Input::Reset();
        ScriptedInput::Clear();
        engine::InstallInputSystem();
    }
    ~InputFixture() override {
        Input::Reset();
        ScriptedInput::Clear();
    }
};

struct MouseState {
    bool held, down, up;
    bool operator==(const MouseState&) const = default;
};
MouseState Mouse0() { return {Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)}; }

TEST_F(InputFixture, MouseButtonStatePerFrameFollowsTheFedEvents) {
    struct Case {
        const char* name;
        std::vector<bool> events;  // button 0 transitions fed before the frame
        MouseState expected;
    };
    // A press and release within one frame reports both edges although the button ends up not
    // held, so a quick click is not lost. A release with no press before it reports nothing.
    const Case cases[] = {
        {"press", {true}, {true, true, false}},
        {"press and release in one frame", {true, false}, {false, true, true}},
        {"release without press", {false}, {false, false, false}},
        {"repeated press counts once", {true, true}, {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The press rows leave the button held, which would make the next row's press look like a
        // repeat.
        Input::Reset();
        for (bool down : c.events) Input::FeedMouseButton(0, down, 10, 20);
        world.Frame();
        EXPECT_EQ(Mouse0(), c.expected);
        // A frame with no new events clears both edges but keeps the held state.
        world.Frame();
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_FALSE(Input::GetMouseButtonUp(0));
        EXPECT_EQ(Input::GetMouseButton(0), c.expected.held);
    }
}

TEST_F(InputFixture, FedEventsTakeEffectOnlyAtTheNextFrameAndPositionIsBottomLeftPixels) {
    world.Frame();
    Input::FeedMouseMotion(100, 50);
    Input::FeedMouseButton(1, true, 120, 60);
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(0, 0, 0));
    world.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(120, 60, 0));
    // The press position replaces the earlier motion to (100, 50). The delta covers the whole
    // frame, from (0, 0) to (120, 60), and not just the last step of (20, 10).
    EXPECT_EQ(Input::mouseDelta(), engine::Vector2(120, 60));
    EXPECT_FALSE(Input::GetMouseButton(7));  // out of range reads as up
}

TEST_F(InputFixture, KeysReportDownHeldAndUp) {
    Input::FeedKey(KeyCode::H, true);
    world.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::H));
    EXPECT_TRUE(Input::GetKey(KeyCode::H));
    // No further event is fed here: a key stays held until its release arrives, and only the down
    // edge expires.
    world.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::H));
    EXPECT_TRUE(Input::GetKey(KeyCode::H));
    Input::FeedKey(KeyCode::H, false);
    world.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::H));
    EXPECT_FALSE(Input::GetKey(KeyCode::H));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST_F(InputFixture, TouchesBeginMoveEndAndLeaveTheFrameAfter) {
    Input::FeedTouch(3, TouchPhase::Began, 10, 10);
    world.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::FeedTouch(3, TouchPhase::Moved, 30, 10);
    world.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The touch went from x 10 to x 30, so the delta is 20.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vector2(20, 0));
    // A frame without an event for the finger turns Moved into Stationary.
    world.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::FeedTouch(3, TouchPhase::Ended, 30, 10);
    world.Frame();
    // An ended touch stays listed for one frame so that pollers can see the Ended phase; it is
    // gone in the frame after.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputFixture, WithoutMultiTouchASecondFingerIsIgnoredUntilTheFirstLifts) {
    Input::SetMultiTouchEnabled(false);
    Input::FeedTouch(0, TouchPhase::Began, 10, 10);
    Input::FeedTouch(1, TouchPhase::Began, 50, 50);
    world.Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    Input::FeedTouch(1, TouchPhase::Ended, 50, 50);
    Input::FeedTouch(0, TouchPhase::Ended, 10, 10);
    // Two frames are needed: the first reports finger 0 as Ended, the second drops it. After that
    // a new touch by finger 1 is accepted.
    world.Frame();
    world.Frame();
    Input::FeedTouch(1, TouchPhase::Began, 50, 50);
    world.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    Input::SetMultiTouchEnabled(true);
    Input::FeedTouch(2, TouchPhase::Began, 70, 70);
    world.Frame();
    // Finger 1 is still down from before the switch, so finger 2 makes two.
    EXPECT_EQ(Input::touchCount(), 2);
}

// The per-frame polled state of a script and of the same events fed by hand match.
TEST_F(InputFixture, ScriptedDriverPollsLikeTheFeedPath) {
    // Writes one line per frame: the position cut to whole pixels, then the held, down and up
    // flags as digits. The press frame reads "100,100 110".
    auto record = [&](int frames) {
        std::vector<std::string> log;
        for (int i = 0; i < frames; ++i) {
            world.Frame();
            engine::Vector3 p = Input::mousePosition();
            log.push_back(std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " " +
                          std::to_string(Input::GetMouseButton(0)) + std::to_string(Input::GetMouseButtonDown(0)) +
                          std::to_string(Input::GetMouseButtonUp(0)));
        }
        return log;
    };
    ScriptedInput::Press({100, 100});
    // The path is 200 pixels long, so four steps move 50 pixels each: (100, 150), (100, 200),
    // (150, 200), (200, 200). With one frame for the press, one for the release and one idle, that
    // makes the seven frames recorded below.
    ScriptedInput::DragAlong({{100, 100}, {100, 200}, {200, 200}}, 4);
    ScriptedInput::Release();
    std::vector<std::string> scripted = record(7);
    EXPECT_TRUE(ScriptedInput::Idle());

    // Puts the pointer and button state back, so the hand-fed run starts from the same state as
    // the scripted one.
    Input::Reset();
    std::vector<std::function<void()>> fed = {
        [] {
            Input::FeedMouseMotion(100, 100);
            Input::FeedMouseButton(0, true, 100, 100);
        },
        [] { Input::FeedMouseMotion(100, 150); },
        [] { Input::FeedMouseMotion(100, 200); },
        [] { Input::FeedMouseMotion(150, 200); },
        [] { Input::FeedMouseMotion(200, 200); },
        [] { Input::FeedMouseButton(0, false, 200, 200); },
        [] {},
    };
    std::vector<std::string> byHand;
    for (auto& f : fed) {
        // Feeds first and records after, because record runs the frame that makes the events
        // visible.
        f();
        auto one = record(1);
        byHand.push_back(one[0]);
    }
    EXPECT_EQ(scripted, byHand);
}

TEST(ScreenTest, DefaultsToPortraitPhoneAndClampsToOnePixel) {
    engine::Screen::Reset();
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    uint32_t stamp = engine::Screen::changeStamp();
    // Zero and negative sizes both become 1, which keeps divisions by width or height defined.
    engine::Screen::SetResolution(0, -5);
    EXPECT_EQ(engine::Screen::width(), 1);
    EXPECT_EQ(engine::Screen::height(), 1);
    EXPECT_NE(engine::Screen::changeStamp(), stamp);
    // This test has no fixture to clean up after it, and the screen size is static, so a 1 by 1
    // screen would carry over to later tests.
    engine::Screen::Reset();
}

}  // namespace
