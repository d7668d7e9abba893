/*
 * Runs scroll views, templates, layout and tweens through simulated frames of the headless world
 * and checks the values they leave on the components. The scroll tests queue pointer moves in
 * ScriptedInput, and nothing happens to them until the world advances, so each check follows a
 * Frames or Step call. Frames counts frames, while Step takes seconds. Input, the event system and
 * the script are static state, which the fixture clears before each test.
 */
#include "platform/scene/resources.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// The base constructor runs first, so the world and the UI systems are in place before input,
// events and script are cleared.
struct WidgetsTest : UiFixture {
    WidgetsTest() {
        Input::Reset();
        EventSystem::Reset();
        ScriptedInput::Clear();
    }
};

struct Scroller {
    ScrollRect* scroll;
    RectTransform* content;
};

Scroller MakeScroller(WidgetsTest& f, ScrollRect::MovementType type) {
    // A 400 x 400 viewport in the screen centre over a 400 x 1200 column pinned to its top.
    Image* view = f.MakeImage("View", f.canvas->transform(), {0, 0}, {400, 400});
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = CreateUiObject("Content", view->transform());
    // Anchored along the top edge, so the width is the viewport's 400 plus a sizeDelta of 0, and
    // 1200 is the height itself.
    content->SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge too, anchoredPosition.y is the scroll offset: 0 at the top
    // and 1200 - 400 = 800 at the end.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = Ref<RectTransform>(content);
    scroll->horizontal = false;
    scroll->movementType = type;
    return {scroll, content};
}

TEST_F(WidgetsTest, ScrollRectFollowsTheDragThenCoastsAndStopsAtTheEnd) {
    Scroller s = MakeScroller(*this, ScrollRect::MovementType::Clamped);
    // The viewport covers y 760 to 1160 of the 1920 high screen, so a press at 900 lands on it.
    ScriptedInput::Press({540, 900});
    // Four steps of 50: 950, 1000, 1050, 1100. The drag begins at 950, so the content moves 1100 -
    // 950 = 150 and not the full 200.
    ScriptedInput::DragAlong({{540, 900}, {540, 1100}}, 4);
    world.Frames(5);
    // Content follows the pointer from where the drag began (the first 50 px step passed the threshold).
    EXPECT_NEAR(s.content->anchoredPosition().y, 150, 0.5f);
    EXPECT_EQ(s.content->anchoredPosition().x, 0);
    ScriptedInput::Release();
    world.Frames(2);
    // Read after the release has been handled, so any further movement comes from the velocity and
    // not from the pointer.
    float released = s.content->anchoredPosition().y;
    world.Frames(10);
    EXPECT_GT(s.content->anchoredPosition().y, released);  // inertia
    world.Step(5);
    // An exact comparison: the velocity has to be set to zero, not just fade toward it.
    EXPECT_EQ(s.scroll->velocity(), Vector2(0, 0));

    // Dragging far past the end: clamped at the content's bottom edge.
    ScriptedInput::Press({540, 800});
    ScriptedInput::DragAlong({{540, 800}, {540, 1900}}, 6);
    ScriptedInput::Release();
    world.Step(3);
    // The drag covers 1100 px, more than the whole range, so the offset ends at its limit of 1200
    // - 400 = 800.
    EXPECT_NEAR(s.content->anchoredPosition().y, 800, 0.5f);
}

TEST_F(WidgetsTest, ElasticScrollRectSpringsBackInside) {
    Scroller s = MakeScroller(*this, ScrollRect::MovementType::Elastic);
    ScriptedInput::Press({540, 900});
    ScriptedInput::DragAlong({{540, 900}, {540, 600}}, 3);  // pulls the top edge down into the view
    world.Frames(4);
    // Offset 0 is the top limit, so a negative value means the content was pulled past it.
    float pulled = s.content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -290);  // rubber band: less than the pointer moved
    ScriptedInput::Release();
    world.Step(2);
    EXPECT_NEAR(s.content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(WidgetsTest, TemplatesAuthorScreensThroughTheRegisteredFields) {
    // Comes before the load, which looks components up by the type names in the template.
    RegisterUiComponents();
    // Objects are linked by id, through parent and ref. The List refers to id 5, which stands
    // after it in the array, so the loader has to resolve references once the later objects exist.
    const char* text = R"([
        {"id": 1, "name": "Screen", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Canvas", "sortingOrder": 4},
            {"type": "CanvasScaler", "matchWidthOrHeight": 1},
            {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}]},
        {"id": 2, "name": "Panel", "parent": 1, "components": [
            {"type": "RectTransform", "sizeDelta": [600, 300], "anchoredPosition": [0, 100]},
            {"type": "Image", "color": "#FF0000", "sprite": "panel_round", "imageType": "Filled",
             "fillMethod": "Horizontal", "fillAmount": 0.5, "raycastTarget": false},
            {"type": "HorizontalLayoutGroup", "padding": {"left": 10, "top": 4}, "spacing": 8,
             "childAlignment": "MiddleCenter", "childControlWidth": false}]},
        {"id": 3, "name": "Label", "parent": 2, "components": [
            {"type": "RectTransform", "sizeDelta": [200, 80]},
            {"type": "Text", "text": "<b>GO</b>", "fontSize": 48, "alignment": "MiddleCenter", "color": "#FFFFFF"},
            {"type": "Button", "interactable": false},
            {"type": "LayoutElement", "preferredWidth": 120}]},
        {"id": 4, "name": "List", "parent": 1, "components": [
            {"type": "RectTransform"}, {"type": "RectMask2D", "padding": [1, 2, 3, 4]},
            {"type": "ScrollRect", "content": {"ref": 5, "component": "RectTransform"}, "movementType": "Clamped"},
            {"type": "GridLayoutGroup", "cellSize": [50, 60], "constraint": "FixedColumnCount", "constraintCount": 3},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]},
        {"id": 5, "name": "Items", "parent": 4, "components": [{"type": "RectTransform"}]}
    ])";
    JsonParseResult parsed = ParseJson(text);
    ASSERT_TRUE(parsed);
    LoadResult result = LoadObjects(parsed.value, "test.json", nullptr, SceneManager::GetActiveScene());
    EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? "" : result.errors.front());
    // Four of the five objects name a parent, which leaves Screen as the single root. The assert
    // guards the index below.
    ASSERT_EQ(result.roots.size(), 1u);
    GameObject* screen = result.roots[0];
    EXPECT_EQ(screen->GetComponent<Canvas>()->sortingOrder(), 4);
    EXPECT_EQ(screen->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);
    GameObject* panel = screen->transform()->Find("Panel")->gameObject();
    Image* image = panel->GetComponent<Image>();
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image->sprite(), "panel_round");
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_EQ(image->fillMethod(), Image::FillMethod::Horizontal);
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_EQ(panel->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, 100));
    // Left is the first value and top the third; the sides the template leaves out stay 0.
    EXPECT_EQ(panel->GetComponent<HorizontalLayoutGroup>()->padding(), (RectOffset{10, 0, 4, 0}));
    GameObject* label = panel->transform()->Find("Label")->gameObject();
    EXPECT_EQ(label->GetComponent<Text>()->text(), "<b>GO</b>");
    EXPECT_FALSE(label->GetComponent<Button>()->IsInteractable());
    GameObject* list = screen->transform()->Find("List")->gameObject();
    EXPECT_EQ(list->GetComponent<ScrollRect>()->content.Get(),
              list->transform()->Find("Items")->gameObject()->GetComponent<RectTransform>());
    EXPECT_EQ(list->GetComponent<RectMask2D>()->padding(), Vector4(1, 2, 3, 4));
    world.Frame();
    // The layout ran: the label keeps its width (not controlled), centred within the padding.
    EXPECT_NEAR(label->GetComponent<RectTransform>()->rect().width, 200, 0.01f);
    // The panel is 600 wide around x 540, so it spans 240 to 840. The left padding of 10 moves the
    // start to 250, and the middle of 250 to 840 is 545.
    EXPECT_NEAR(label->GetComponent<RectTransform>()->WorldRect().center().x, 545, 0.5f);
}

TEST_F(WidgetsTest, TweenShortcutsMoveUiValuesAndDieWithTheElement) {
    CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    Image* image = MakeImage("Icon", canvas->transform(), {0, 0}, {100, 100});
    Text* label = MakeRect("Label", canvas->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Text>();
    RectTransform* rect = image->rectTransform();
    DOFade(group, 0.0f, 0.5f);
    DOFade(label, 0.25f, 0.5f);
    DOColor(image, Color{0, 0, 1, 1}, 0.5f);
    DOAnchorPos(rect, {300, -200}, 0.5f);
    // The four tweens run side by side for 0.5 s, so 0.6 s takes them past their end and the
    // values must rest on the targets.
    world.Step(0.6f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-4f);
    EXPECT_NEAR(label->color().a, 0.25f, 1e-4f);
    EXPECT_EQ(image->color(), (Color{0, 0, 1, 1}));
    EXPECT_NEAR(rect->anchoredPosition().x, 300, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, -200, 1e-3f);

    Tween moving = DOAnchorPos(rect, {0, 0}, 1.0f);
    world.Frame();
    // The tween has most of its second left here. It must end with its target, or it would go on
    // writing to a destroyed rect; the handle can still be asked afterwards.
    Destroy(image->gameObject());
    world.Frames(2);
    EXPECT_FALSE(moving.IsActive());
    // The cast picks the overload, as a bare nullptr would fit both the group and the graphic
    // version. A null target gives an inactive tween.
    EXPECT_FALSE(DOFade(static_cast<Graphic*>(nullptr), 1.0f, 1.0f).IsActive());
}

}  // namespace
}  // namespace ui_test
