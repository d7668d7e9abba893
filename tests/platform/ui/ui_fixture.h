// Shared set-up for the UI tests: a headless world, the 1080 x 1920 screen and one root canvas.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui.h"
#include "support/test_world.h"

namespace ui_test {

using namespace engine;

// Records the pointer events its object receives, as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // Not owned. While it is null, events are dropped without an error.
    std::vector<std::string>* log = nullptr;
    // Add applies this to every event kind, so click, begin, end, enter and exit lines get the
    // position as well.
    bool positions = false;  // append the position to down, drag and up

    void OnPointerDown(PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(PointerEventData& d) override { Add("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Add("begin", d); }
    void OnDrag(PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Add("end", d); }
    void OnPointerEnter(PointerEventData& d) override { Add("enter", d); }
    void OnPointerExit(PointerEventData& d) override { Add("exit", d); }

private:
    // A press on an object named Icon at (540.7, 900.2) gives "Icon:down", or "Icon:down@540,900"
    // with positions on, since the cast drops the fraction.
    void Add(const char* what, const PointerEventData& d) {
        std::string line = gameObject()->name() + ":" + what;
        if (positions) line += "@" + std::to_string(int(d.position.x)) + "," + std::to_string(int(d.position.y));
        if (log) log->push_back(line);
    }
};

// Base of the UI tests. The members are built before the constructor body runs, so the world
// exists when the systems are installed and the first canvas is made.
struct UiFixture : ::testing::Test {
    testing_support::TestWorld world;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;

    // The screen is reset first so that the canvas does not start from a size an earlier test left
    // behind.
    UiFixture() {
        Screen::Reset();
        InstallUiSystems();
        canvas = MakeCanvas("Canvas", 0);
    }
    // Runs while the world still exists, because members are destroyed after this body.
    ~UiFixture() override { Screen::Reset(); }

    // The null parent makes the canvas a root object; a test can add more and rank them by order.
    Canvas* MakeCanvas(const std::string& name, int order) {
        RectTransform* rect = CreateUiObject(name, nullptr);
        Canvas* c = rect->gameObject()->AddComponent<Canvas>();
        c->SetSortingOrder(order);
        return c;
    }

    // A child rect centred at `center` (canvas units from the parent's centre) of `size`.
    RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
        RectTransform* rect = CreateUiObject(name, parent);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(center);
        return rect;
    }

    Image* MakeImage(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
        return MakeRect(name, parent, center, size)->gameObject()->AddComponent<Image>();
    }

    // Recorders made here share the fixture's log, so the events of several objects stand in it in
    // the order they arrived.
    Recorder* Record(GameObject* go, bool positions = false) {
        Recorder* r = go->AddComponent<Recorder>();
        r->log = &log;
        r->positions = positions;
        return r;
    }

    // A full-screen image under `parent` (stretched anchors).
    Image* FullScreen(const std::string& name, Transform* parent) {
        RectTransform* rect = CreateUiObject(name, parent);
        // With the anchors on opposite corners, sizeDelta is the difference from the parent's
        // size, so zero fills the parent exactly.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        return rect->gameObject()->AddComponent<Image>();
    }
};

}  // namespace ui_test
