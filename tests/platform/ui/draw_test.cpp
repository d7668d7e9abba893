/*
 * Checks what the UI hands to the renderer: the triangles of partly filled images, and the draw
 * list with its order, colours, clips, text glyphs and effect copies. Most tests build a small
 * canvas tree, call the list builder and read the items back, often changing the tree and building
 * again into the same list. Others cover the visibility callbacks and a canvas anchored in the
 * world, whose projection is replaced by a function that the test controls. Expected positions
 * assume a screen of 1080 x 1920.
 */
#include <algorithm>
#include <functional>

#include "platform/scene/resources.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using DrawTest = UiFixture;

// Sums half of the absolute cross product of two edges for each triple of points. Winding
// therefore does not matter, overlapping triangles count twice, and an empty list gives 0.
float Area(const std::vector<Vector2>& tris) {
    float a = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

TEST(ImageFill, TrianglesCoverTheFilledShareOfTheRect) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vector2 inside, outside;  // points (of a 200 x 100 rect centred on 0) that must be in / out
    };
    // Origin 0 starts at the left or bottom and origin 1 at the right or top; for radial fills 0
    // is the bottom and 2 the top. Clockwise from the bottom, a sweep passes left at 0.25, top at
    // 0.5 and right at 0.75, so 0.8 ends a little beyond the right. The full fill is checked just
    // outside the rect, and the empty one must not even hold the centre.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {-90, 0}, {0, 0}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {90, 0}, {0, 0}},
        {Image::FillMethod::Vertical, 0, 0.5f, {0, -25}, {0, 25}},
        {Image::FillMethod::Vertical, 1, 0.1f, {0, 48}, {0, 0}},
        {Image::FillMethod::Radial360, 0, 0.25f, {-50, -25}, {50, -25}},  // from the bottom, clockwise: left
        {Image::FillMethod::Radial360, 2, 0.5f, {50, 0}, {-50, 0}},       // from the top, clockwise: right
        {Image::FillMethod::Radial360, 0, 0.8f, {90, -10}, {20, -45}},    // ends just below the right
        {Image::FillMethod::Radial360, 0, 1.0f, {99, 49}, {101, 0}},
        {Image::FillMethod::Horizontal, 0, 0.0f, {1000, 1000}, {0, 0}},
    };
    Rect rect{-100, -50, 200, 100};
    // The signs of the three edge tests must not be mixed. That works for either winding and
    // counts a point on an edge as inside.
    auto contains = [](const std::vector<Vector2>& t, Vector2 p) {
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            auto side = [](Vector2 a, Vector2 b, Vector2 q) {
                return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            };
            float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p), d3 = side(t[i + 2], t[i], p);
            bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos)) return true;
        }
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(c.method) << " origin " << c.origin << " amount " << c.amount);
        std::vector<Vector2> tris;
        BuildFillTriangles(rect, c.method, c.origin, c.amount, true, tris);
        // A radial sweep's share of the turn need not match its share of a 2:1 rect, so only the
        // straight fills are held to the area: 0.25 gives 5000 of 20000.
        if (c.method != Image::FillMethod::Radial360) {
            EXPECT_NEAR(Area(tris), 20000 * c.amount, 0.5f);
        }
        // The row with amount 0 has no point that could be inside, so its first point is a filler.
        if (c.amount > 0) {
            EXPECT_TRUE(contains(tris, c.inside));
        }
        EXPECT_FALSE(contains(tris, c.outside));
    }
    std::vector<Vector2> half;
    BuildFillTriangles(rect, Image::FillMethod::Radial360, 1, 0.5f, false, half);
    EXPECT_NEAR(Area(half), 10000, 0.5f);  // any half turn through the centre halves the rect
}

TEST_F(DrawTest, ListsGraphicsBackToFrontWithGroupAlphaAndClip) {
    // Made before the graphics of the other canvas, yet expected last: the sorting order decides,
    // not the order of creation.
    Canvas* top = MakeCanvas("Top", 3);
    FullScreen("Overlay", top->transform());
    Image* back = FullScreen("Back", canvas->transform());
    back->SetSprite("panel_round");
    RectTransform* faded = MakeRect("Faded", canvas->transform(), {0, 0}, {500, 500});
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* inner = MakeImage("Inner", faded->transform(), {0, 0}, {100, 100});
    inner->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    inner->SetColor({1, 0, 0, 0.8f});
    Image* own = MakeImage("Own", faded->transform(), {0, 0}, {100, 100});
    CanvasGroup* ignoring = own->gameObject()->AddComponent<CanvasGroup>();
    // Cuts this image off from the 0.5 of the group above it, so its alpha is 0.9 and not 0.45.
    ignoring->SetIgnoreParentGroups(true);
    ignoring->SetAlpha(0.9f);
    faded->gameObject()->AddComponent<RectMask2D>()->SetPadding({10, 0, 0, 0});
    Text* label = MakeRect("Label", canvas->transform(), {0, -600}, {400, 100})->gameObject()->AddComponent<Text>();
    label->SetText("Go");
    MakeImage("Hidden", canvas->transform(), {0, 0}, {10, 10})->gameObject()->SetActive(false);

    UiDrawList list;
    BuildUiDrawList(list);
    std::vector<std::string> names;
    for (const UiDrawItem& item : list.items) names.push_back(item.graphic->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Inner", "Own", "Label", "Overlay"}));
    ASSERT_EQ(list.items.size(), 5u);
    EXPECT_EQ(list.items[0].sprite, "panel_round");
    EXPECT_EQ(list.items[0].corners[2], Vector3(1080, 1920, 0));
    // The image's own 0.8 is multiplied by both nested groups, 0.5 * 0.5, giving 0.2.
    EXPECT_NEAR(list.items[1].color.a, 0.8f * 0.25f, 1e-5f);
    EXPECT_NEAR(list.items[2].color.a, 0.9f, 1e-5f);
    EXPECT_TRUE(list.items[1].clipped);
    // Centred on the screen, the 500 square spans x from 290 to 790 and y from 710 to 1210. The
    // padding takes 10 off the left, leaving x = 300 and a width of 490.
    EXPECT_EQ(list.items[1].clip, (Rect{300, 710, 490, 500}));
    EXPECT_EQ(list.items[3].kind, UiDrawItem::Kind::Text);
    ASSERT_NE(list.items[3].glyphs, nullptr);
    EXPECT_EQ(list.items[3].glyphs->size(), 2u);
    EXPECT_EQ(list.items[4].sortingOrder, 3);
}

// Shadow and Outline, authored in content, list their copies on the item in component order.
TEST_F(DrawTest, EffectsListTheirCopiesOnTheItem) {
    RegisterUiComponents();
    JsonParseResult parsed = ParseJson(R"([
        {"id": 1, "name": "Label", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 80]},
            {"type": "Text", "text": "12", "fontSize": 40},
            {"type": "Shadow", "effectColor": "#00000080", "effectDistance": [0, -6]},
            {"type": "Outline", "effectColor": "#102030", "effectDistance": [3, 2], "useGraphicAlpha": false}]}
    ])");
    ASSERT_TRUE(parsed);
    LoadResult result = LoadObjects(parsed.value, "effects.json", canvas->transform(), SceneManager::GetActiveScene());
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    GameObject* label = canvas->transform()->Find("Label")->gameObject();

    UiDrawList list;
    BuildUiDrawList(list);
    ASSERT_EQ(list.items.size(), 1u);
    const std::vector<UiEffectCopy>& effects = list.items[0].effects;
    // One copy comes from the shadow and eight from the outline, four at the corners and four
    // along the axes.
    ASSERT_EQ(effects.size(), 9u);
    EXPECT_EQ(effects[0].offset, Vector2(0, -6));
    // The authored alpha 80 is hexadecimal: 128 / 255 is about 0.502.
    EXPECT_NEAR(effects[0].color.a, 0.5f, 0.01f);
    EXPECT_TRUE(effects[0].useGraphicAlpha);
    std::vector<Vector2> around;
    for (size_t i = 1; i < effects.size(); ++i) {
        around.push_back(effects[i].offset);
        EXPECT_FALSE(effects[i].useGraphicAlpha);
    }
    // Searches for each offset in turn, so the order of the outline's copies among themselves is
    // left open.
    for (const Vector2 d : {Vector2{3, 2}, {-3, 2}, {3, -2}, {-3, -2}, {3, 0}, {-3, 0}, {0, 2}, {0, -2}})
        EXPECT_NE(std::find(around.begin(), around.end(), d), around.end()) << d.x << "," << d.y;

    label->GetComponent<Outline>()->SetEnabled(false);
    label->GetComponent<Shadow>()->SetEnabled(false);
    BuildUiDrawList(list);
    EXPECT_TRUE(list.items[0].effects.empty()) << "disabled effects draw nothing";
}

TEST_F(DrawTest, ANestedCanvasWithOverrideSortingDrawsInItsOwnOrder) {
    RectTransform* badge = MakeRect("Badge", canvas->transform(), {0, 0}, {100, 100});
    Canvas* nested = badge->gameObject()->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(10);
    badge->gameObject()->AddComponent<Image>();
    // Added after the badge, so plain hierarchy order would draw it on top; the nested canvas's
    // order of 10 reverses that.
    FullScreen("Later", canvas->transform());
    UiDrawList list;
    BuildUiDrawList(list);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].graphic->gameObject()->name(), "Later");
    EXPECT_EQ(list.items[1].graphic->gameObject()->name(), "Badge");
    // Nested: its rect stays where its parent puts it.
    EXPECT_EQ(badge->WorldRect(), (Rect{490, 910, 100, 100}));

    nested->SetOverrideSorting(false);  // now it draws with its parent, in hierarchy order
    BuildUiDrawList(list);
    EXPECT_EQ(list.items[0].graphic->gameObject()->name(), "Badge");

    // A switched-off nested canvas hides what it holds, with or without its own sorting.
    for (bool own : {false, true}) {
        nested->SetOverrideSorting(own);
        nested->SetEnabled(false);
        BuildUiDrawList(list);
        // The list held two items before this build, so a size of 1 also shows that building
        // replaces the old content.
        ASSERT_EQ(list.items.size(), 1u) << own;
        EXPECT_EQ(list.items[0].graphic->gameObject()->name(), "Later") << own;
        // Switched back on so that the next pass starts from a visible canvas.
        nested->SetEnabled(true);
    }
}

struct VisibilityProbe : Component {
    std::vector<std::string>* log = nullptr;
    void OnBecameVisible() override { log->push_back("visible"); }
    void OnBecameInvisible() override { log->push_back("invisible"); }
};

TEST_F(DrawTest, GraphicsReportEnteringAndLeavingTheScreen) {
    Image* image = MakeImage("Icon", canvas->transform(), {0, 0}, {100, 100});
    image->gameObject()->AddComponent<VisibilityProbe>()->log = &log;
    world.Frame();
    RectTransform* rect = image->rectTransform();
    rect->SetAnchoredPosition({2000, 0});
    world.Frame();
    // A second frame off the screen must add no entry, since the callbacks report changes and not
    // the current state.
    world.Frame();
    // The centre moves to 540 + 560 = 1100, so the icon spans 1050 to 1150 and its left 30 units
    // are still on the screen.
    rect->SetAnchoredPosition({560, 0});  // half off the right edge still counts
    world.Frame();
    image->SetEnabled(false);  // no longer drawn, its object still active
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

// A world canvas follows its anchor's screen point under the overlays, at the screen UI's scale, and
// hides while no camera sees the anchor.
TEST_F(DrawTest, AWorldCanvasDrawsOverItsAnchorUnderTheOverlays) {
    // Stands in for the camera: the test sets the screen point to return, or none, and asked
    // records which world point the canvas wanted projected.
    std::optional<Vector2> seen = Vector2(300, 400);
    Vector3 asked{0, 0, 0};
    Canvas::SetWorldToScreen([&](const Vector3& world) {
        asked = world;
        return seen;
    });
    GameObject* holder = GameObject::Create("Customer");
    holder->transform()->SetPosition({5, 0, 2});
    holder->transform()->SetEulerAngles({0, 90, 0});
    RectTransform* bubbleRoot = CreateUiObject("Bubble", holder->transform());
    bubbleRoot->transform()->SetLocalPosition({0, 2, 0});
    Canvas* world = bubbleRoot->gameObject()->AddComponent<Canvas>();
    world->SetRenderMode(Canvas::RenderMode::WorldSpace);
    MakeImage("Order", bubbleRoot->transform(), {0, 0}, {100, 50});
    Image* hud = FullScreen("Hud", canvas->transform());
    // Keeps the full-screen image out of raycasts, so the later null result says something about
    // the world canvas below it.
    hud->SetRaycastTarget(false);

    UiDrawList list;
    BuildUiDrawList(list);
    std::vector<std::string> names;
    for (const UiDrawItem& item : list.items) names.push_back(item.graphic->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Order", "Hud"}));
    // The holder's position plus the canvas's local offset of 2 upwards; the turn about the
    // vertical axis leaves that offset unchanged.
    EXPECT_NEAR(glm::distance(asked, Vector3(5, 2, 2)), 0, 1e-4f);
    ASSERT_FALSE(list.items.empty());
    // 1080 x 1920 is the reference screen: one canvas unit is one pixel, upright despite the turn.
    EXPECT_NEAR(glm::distance(list.items[0].corners[0], Vector3(250, 375, 0)), 0, 1e-3f);
    // The image is 100 x 50 around the projected point (300, 400), so its far corner is at 300 +
    // 50 and 400 + 25.
    EXPECT_NEAR(glm::distance(list.items[0].corners[2], Vector3(350, 425, 0)), 0, 1e-3f);

    holder->transform()->SetPosition({6, 0, 2});
    bubbleRoot->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});  // a pop-in tween, say
    BuildUiDrawList(list);
    EXPECT_NEAR(glm::distance(asked, Vector3(6, 2, 2)), 0, 1e-4f);  // the authored offset, not last frame's
    ASSERT_FALSE(list.items.empty());
    // Half scale halves the extents to 25 and 12.5 around the same screen point, so the game's
    // scale is applied on top of the canvas's placement.
    EXPECT_NEAR(glm::distance(list.items[0].corners[0], Vector3(275, 387.5f, 0)), 0, 1e-3f);
    EXPECT_EQ(bubbleRoot->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));  // the game's own again
    EXPECT_EQ(EventSystem::RaycastTopmost({300, 400}), nullptr);                  // display only

    // The pointer's pass places the canvas, then a tween step writes its scale before the draw.
    RefreshCanvases();
    bubbleRoot->transform()->SetLocalScale({0.25f, 0.25f, 0.25f});
    BuildUiDrawList(list);
    ASSERT_FALSE(list.items.empty());
    // At quarter scale the extents are 12.5 and 6.25. The scale written after the refresh has to
    // win over the one the refresh saw.
    EXPECT_NEAR(glm::distance(list.items[0].corners[0], Vector3(287.5f, 393.75f, 0)), 0, 1e-3f);
    EXPECT_EQ(bubbleRoot->transform()->localScale(), Vector3(0.25f, 0.25f, 0.25f));

    // An empty result means that the anchor is not in view, which drops the whole canvas from the
    // list and leaves the overlay alone.
    seen.reset();
    BuildUiDrawList(list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].graphic->gameObject()->name(), "Hud");
    // The function refers to locals of this test, so it is taken out before they go away.
    Canvas::SetWorldToScreen(nullptr);
}

}  // namespace
}  // namespace ui_test
