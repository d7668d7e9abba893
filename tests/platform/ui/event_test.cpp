/*
 * Feeds pointer input into the event system and checks which objects hear about it and in what
 * order. Recorders attached with Record append lines such as "Area:down" to log, and the tests
 * compare that log, or click counters, with the expected result. Press, Move and Release each run
 * one frame after feeding the mouse, so a sequence of calls is also a sequence of frames.
 * Positions are screen pixels with y pointing up, and MakeImage offsets count from the middle of
 * the parent.
 */
#include "ui_fixture.h"

namespace ui_test {
namespace {

struct EventTest : UiFixture {
    // Input and event state live outside the test object, so a button or press left over from
    // another test could otherwise leak into this one.
    EventTest() {
        Input::Reset();
        EventSystem::Reset();
    }
    // Motion is fed before the button, so the pointer is already at p when the press is handled;
    // both belong to the same frame.
    void Press(Vector2 p) {
        Input::FeedMouseMotion(p.x, p.y);
        Input::FeedMouseButton(0, true, p.x, p.y);
        world.Frame();
    }
    void Move(Vector2 p) {
        Input::FeedMouseMotion(p.x, p.y);
        world.Frame();
    }
    // Feeds no motion of its own, so a test that releases somewhere else calls Move first.
    void Release(Vector2 p) {
        Input::FeedMouseButton(0, false, p.x, p.y);
        world.Frame();
    }
    // Takes two frames, so the press has been handled before the button comes up.
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    // Keeps the log lines that end in a colon and the event name. Only("down") finds "Area:down"
    // but not "Area:down@100,100", so it suits objects recorded without positions.
    std::vector<std::string> Only(const std::string& event) const {
        std::vector<std::string> out;
        for (const std::string& l : log)
            if (l.ends_with(":" + event)) out.push_back(l);
        return out;
    }
};

const Vector2 kCentre{540, 960};

TEST_F(EventTest, TheTopmostPointerTargetTakesThePress) {
    struct Case {
        const char* name;
        // A plain function pointer: the lambdas below capture nothing and get the fixture as their
        // argument instead.
        void (*build)(EventTest&);
        std::string expected;  // object receiving "down"
    };
    const Case cases[] = {
        {"higher canvas over lower",
         [](EventTest& f) {
             Canvas* top = f.MakeCanvas("Top", 5);
             f.Record(f.FullScreen("High", top->transform())->gameObject());
             f.Record(f.FullScreen("Low", f.canvas->transform())->gameObject());
         },
         "High"},
        {"sort order wins over creation order",
         [](EventTest& f) {
             Canvas* below = f.MakeCanvas("Below", -1);
             f.Record(f.FullScreen("Low", below->transform())->gameObject());
             f.Record(f.FullScreen("Base", f.canvas->transform())->gameObject());
         },
         "Base"},
        {"later sibling is on top",
         [](EventTest& f) {
             f.Record(f.FullScreen("First", f.canvas->transform())->gameObject());
             f.Record(f.FullScreen("Second", f.canvas->transform())->gameObject());
         },
         "Second"},
        {"a non-target image lets the pointer through",
         [](EventTest& f) {
             Canvas* top = f.MakeCanvas("Top", 5);
             Image* glass = f.FullScreen("Glass", top->transform());
             glass->SetRaycastTarget(false);
             // Glass is recorded as well, so a press that stopped at it would show up in the log.
             f.Record(glass->gameObject());
             f.Record(f.FullScreen("Low", f.canvas->transform())->gameObject());
         },
         "Low"},
        {"a group that blocks no raycasts lets the pointer through",
         [](EventTest& f) {
             Canvas* top = f.MakeCanvas("Top", 5);
             top->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             f.Record(f.FullScreen("High", top->transform())->gameObject());
             f.Record(f.FullScreen("Low", f.canvas->transform())->gameObject());
         },
         "Low"},
        {"a handler on the parent takes a child's hit",
         [](EventTest& f) {
             Image* panel = f.FullScreen("Panel", f.canvas->transform());
             f.Record(panel->gameObject());
             // Icon covers the tap point but has no handler of its own, so the press has to climb
             // to Panel.
             f.MakeImage("Icon", panel->transform(), {0, 0}, {100, 100});
         },
         "Panel"},
        {"an inactive object takes nothing",
         [](EventTest& f) {
             f.Record(f.FullScreen("Low", f.canvas->transform())->gameObject());
             // Hidden is the later sibling and would lie over Low if it were active.
             Image* hidden = f.FullScreen("Hidden", f.canvas->transform());
             f.Record(hidden->gameObject());
             hidden->gameObject()->SetActive(false);
         },
         "Low"},
        {"clipped away by a mask",
         [](EventTest& f) {
             f.Record(f.FullScreen("Low", f.canvas->transform())->gameObject());
             // View spans x 440 to 640 and y 1160 to 1360. Item is shifted back down by 300 to the
             // screen centre, so its own rect contains the tap but lies wholly outside View, and
             // the mask alone keeps the press from it.
             RectTransform* view = f.MakeRect("View", f.canvas->transform(), {0, 300}, {200, 200});
             view->gameObject()->AddComponent<RectMask2D>();
             f.Record(f.MakeImage("Item", view->transform(), {0, -300}, {100, 100})->gameObject());
         },
         "Low"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test, so each starts from reset state and an empty log. The canvas
        // is made after the reset and before build, because the builders parent their objects
        // under f.canvas.
        Engine::Reset();
        EventSystem::Reset();
        log.clear();
        canvas = MakeCanvas("Canvas", 0);
        c.build(*this);
        Tap(kCentre);
        // Comparing the whole list also catches a second receiver, which would add a second entry.
        EXPECT_EQ(Only("down"), std::vector<std::string>{c.expected + ":down"});
    }
}

TEST_F(EventTest, AClickNeedsDownAndUpOnTheSameButton) {
    struct Case {
        const char* name;
        Vector2 up;
        bool interactable, groupInteractable;
        int clicks;
    };
    // A spans y 910 to 1010 and B, 340 higher, spans 1250 to 1350. Point a is the middle of A, b
    // the middle of B, and {100, 100} is in neither.
    const Vector2 a{540, 960}, b{540, 1300};
    const Case cases[] = {
        {"down and up on the button", a, true, true, 1},
        {"released over another button", b, true, true, 0},
        {"released off every button", {100, 100}, true, true, 0},
        {"button not interactable", a, false, true, 0},
        {"group not interactable", a, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        EventSystem::Reset();
        canvas = MakeCanvas("Canvas", 0);
        Image* imageA = MakeImage("A", canvas->transform(), {0, 0}, {200, 100});
        Image* imageB = MakeImage("B", canvas->transform(), {0, 340}, {200, 100});
        Button* buttonA = imageA->gameObject()->AddComponent<Button>();
        Button* buttonB = imageB->gameObject()->AddComponent<Button>();
        buttonA->SetInteractable(c.interactable);
        // The group sits on the canvas above both buttons, so its setting has to reach A through
        // an ancestor while A itself stays interactable.
        if (!c.groupInteractable) canvas->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
        int clicksA = 0, clicksB = 0;
        // The handlers hold references to counters that live for one pass of the loop; the next
        // pass resets the engine before it feeds more input.
        buttonA->onClick.Subscribe(nullptr, [&clicksA] { ++clicksA; });
        buttonB->onClick.Subscribe(nullptr, [&clicksB] { ++clicksB; });
        Press(a);
        // Goes nowhere when the release is on A; otherwise it brings the pointer to the release
        // point a frame before the button comes up.
        Move(c.up);
        Release(c.up);
        EXPECT_EQ(clicksA, c.clicks);
        EXPECT_EQ(clicksB, 0);
    }
}

TEST_F(EventTest, DragStartsPastTheThresholdAndEndsAtRelease) {
    Image* area = FullScreen("Area", canvas->transform());
    // The flag adds the pointer position to each line, which shows at which step an event fired.
    Record(area->gameObject(), true);
    Press({100, 100});
    Move({105, 100});  // under 10 px: no drag yet
    // 120 is 20 px from the press, past the threshold, so begin and the first drag come in this
    // same frame. The release adds no drag, since the pointer stays at 140.
    Move({120, 100});
    Move({140, 100});
    Release({140, 100});
    // The press comes before the hover of the frame the mouse arrived in; a drag on the pressed
    // object itself still ends in a click.
    EXPECT_EQ(log, (std::vector<std::string>{"Area:down@100,100", "Area:enter@100,100", "Area:begin@120,100",
                                             "Area:drag@120,100", "Area:drag@140,100", "Area:up@140,100",
                                             "Area:click@140,100", "Area:end@140,100"}));
}

TEST_F(EventTest, ReleaseAndDragFollowThePressEvenWhenHitTestingIsSwitchedOff) {
    // The game's full-screen touch area: switching its hit-testing off mid-press keeps the press.
    Image* area = FullScreen("Area", canvas->transform());
    Record(area->gameObject());
    Press({100, 100});
    // Area already holds the press, so the 100 px move must still give it a drag and the release
    // an up, although hit tests now pass it by.
    area->SetRaycastTarget(false);
    Move({200, 100});
    Release({200, 100});
    EXPECT_EQ(Only("down").size(), 1u);
    EXPECT_EQ(Only("drag").size(), 1u);
    EXPECT_EQ(Only("up").size(), 1u);
    EXPECT_TRUE(Only("click").empty());  // released with the area no longer under the pointer
    log.clear();
    Tap({100, 100});
    EXPECT_TRUE(Only("down").empty());  // off: the next press does not reach it
    area->SetRaycastTarget(true);
    Tap({100, 100});
    EXPECT_EQ(Only("down").size(), 1u);
}

TEST_F(EventTest, MouseHoverEntersAndExitsUpToTheCommonParent) {
    // Panel spans x 340 to 740, Left 390 to 490 and Right 590 to 690, so the first two moves land
    // on the children and {0, 0} lies outside them all.
    Image* panel = MakeImage("Panel", canvas->transform(), {0, 0}, {400, 400});
    Record(panel->gameObject());
    Record(MakeImage("Left", panel->transform(), {-100, 0}, {100, 100})->gameObject());
    Record(MakeImage("Right", panel->transform(), {100, 0}, {100, 100})->gameObject());
    Move({440, 960});
    // Panel is the parent of both children, so it stays hovered here and gets neither an exit nor
    // a second enter.
    Move({640, 960});
    Move({0, 0});
    // Leaving everything exits what is hovered in the order it was entered.
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Panel:enter", "Left:exit", "Right:enter", "Panel:exit",
                                             "Right:exit"}));
}

TEST_F(EventTest, TouchesArePointersThatHoverOnlyWhileDown) {
    Image* area = FullScreen("Area", canvas->transform());
    Record(area->gameObject(), true);
    // The id 4 ties the three phases to one pointer. A new touch logs its enter before its down,
    // the reverse of the mouse, and its exit comes last because it stops hovering once it ends.
    Input::FeedTouch(4, TouchPhase::Began, 300, 300);
    world.Frame();
    Input::FeedTouch(4, TouchPhase::Moved, 300, 340);
    world.Frame();
    Input::FeedTouch(4, TouchPhase::Ended, 300, 340);
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Area:enter@300,300", "Area:down@300,300", "Area:begin@300,340",
                                             "Area:drag@300,340", "Area:up@300,340", "Area:click@300,340",
                                             "Area:end@300,340", "Area:exit@300,340"}));
}

TEST_F(EventTest, ScriptedDriverGivesTheSamePointerEventsAsTheFeedPath) {
    // Called once per run, so both logs come from the same scene. Button spans x 390 to 690 and y
    // 1385 to 1535, so the drag from {200, 200} misses it and goes to Area.
    auto build = [this] {
        Image* area = FullScreen("Area", canvas->transform());
        Record(area->gameObject(), true);
        Image* buttonImage = MakeImage("Button", canvas->transform(), {0, 500}, {300, 150});
        Record(buttonImage->gameObject(), true);
        buttonImage->gameObject()->AddComponent<Button>();
    };
    build();
    ScriptedInput::Press({540, 1460});
    ScriptedInput::Release();
    ScriptedInput::Press({200, 200});
    // The path is 400 px long, so four steps of 100 px give {200, 300}, {200, 400}, {300, 400} and
    // {400, 400}, the same points the hand-fed loop below moves through.
    ScriptedInput::DragAlong({{200, 200}, {200, 400}, {400, 400}}, 4);
    ScriptedInput::Release();
    world.Frames(10);
    std::vector<std::string> scripted = log;
    // Two empty logs would compare equal, so the scripted one must hold something before it can
    // serve as the reference.
    ASSERT_FALSE(scripted.empty());

    Engine::Reset();
    EventSystem::Reset();
    log.clear();
    canvas = MakeCanvas("Canvas", 0);
    build();
    Press({540, 1460});
    Release({540, 1460});
    Press({200, 200});
    for (Vector2 p : {Vector2(200, 300), Vector2(200, 400), Vector2(300, 400), Vector2(400, 400)}) Move(p);
    Release({400, 400});
    world.Frames(2);
    EXPECT_EQ(log, scripted);
    EXPECT_NE(std::find(log.begin(), log.end(), "Button:click@540,1460"), log.end());
}

TEST_F(EventTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    struct Thrower : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    Image* area = FullScreen("Area", canvas->transform());
    area->gameObject()->AddComponent<Thrower>();
    // The recorder shares its object with the thrower, so its single down shows that the exception
    // did not cut the delivery short, and its up shows that the press survived too.
    Record(area->gameObject());
    Tap(kCentre);
    EXPECT_TRUE(world.LoggedError("boom"));
    EXPECT_EQ(Only("down").size(), 1u);
    EXPECT_EQ(Only("up").size(), 1u);
}

}  // namespace
}  // namespace ui_test
