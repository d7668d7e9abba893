/*
 * Checks how anchors, pivot, size and position become a rect on the screen, and how screen points
 * and canvas scale map back. The expected rects are in screen pixels with the origin at the bottom
 * left, on a 1080 x 1920 canvas unless a test sets another resolution. Rects are read straight
 * after the setters, without a frame, whereas the canvas scaler test runs a frame before it reads
 * the scale.
 */
#include "ui_fixture.h"

namespace ui_test {
namespace {

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, PlacesTheRectFromAnchorsPivotSizeAndPosition) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expected;  // screen pixels
    };
    // Size is the anchor span plus sizeDelta, cut off at 0: stretched with margins gives 1080 - 40
    // = 1040, and 1080 - 2000 gives 0. The pivot then lands at the anchor point plus
    // anchoredPosition. For the top-left case that is (20, 1890), and with the pivot on the top
    // edge the rect starts 100 lower, at y = 1790.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {490, 935, 100, 50}},
        {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20}, {500, 915, 100, 50}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {20, -30}, {20, 1790, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 0}, {20, 50, 1040, 1820}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 300}, {0, 0}, {0, 0, 1080, 300}},
        {"negative size clamps to empty",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-100, -5},
         {0, 0},
         {540, 960, 0, 0}},
        {"stretch narrower than margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-2000, 0}, {0, 0}, {540, 0, 0, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rect = CreateUiObject(c.name, canvas->transform());
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchoredPosition);
        Rect r = rect->WorldRect();
        EXPECT_NEAR(r.x, c.expected.x, 0.01f);
        EXPECT_NEAR(r.y, c.expected.y, 0.01f);
        EXPECT_NEAR(r.width, c.expected.width, 0.01f);
        EXPECT_NEAR(r.height, c.expected.height, 0.01f);
        // The local rect has to be clamped as well, not just the world rect.
        EXPECT_GE(rect->rect().width, 0);
    }
}

TEST_F(RectTransformTest, TransformMovesReadBackAndParentResizesKeepTheAnchoredPosition) {
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {400, 400});
    RectTransform* corner = CreateUiObject("Corner", panel->transform());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetSizeDelta({20, 20});
    corner->SetAnchoredPosition({-10, -10});
    // The panel's top-right corner is at (740, 1160), so the centre of the 20 x 20 rect is at
    // (730, 1150). Widening the panel to 600 moves that corner, and the rect with it, 100 to the
    // right.
    EXPECT_EQ(corner->WorldRect(), (Rect{720, 1140, 20, 20}));

    panel->SetSizeDelta({600, 400});  // the corner follows its anchor
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(corner->WorldRect(), (Rect{820, 1140, 20, 20}));

    Vector3 local = corner->transform()->localPosition();
    corner->transform()->SetLocalPosition(local + Vector3(-50, 0, 0));  // a move made on the Transform
    // The move on the Transform has to be carried into the anchored position: -10 - 50 = -60.
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-60, -10));
    EXPECT_EQ(corner->WorldRect(), (Rect{770, 1140, 20, 20}));
}

TEST_F(RectTransformTest, ScreenPointConversionsFollowScaleAndRotation) {
    RectTransform* rect = MakeRect("Box", canvas->transform(), {100, 0}, {200, 100});
    rect->transform()->SetLocalScale({2, 2, 1});
    Vector2 local;
    // The centre of the box is at (640, 960) and its scale is 2, so 40 and 20 screen pixels are 20
    // and 10 local units. The assertion ends the test if the conversion fails, before local is
    // read.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {640 + 40, 960 + 20}, nullptr, local));
    EXPECT_NEAR(local.x, 20, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
    // The scaled box reaches 200 px to each side of its centre, and the edge itself counts as
    // inside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {640 + 199, 960}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {640 + 200, 960}));  // edge
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {640 + 201, 960}));

    // At scale 2 the turned box would reach 100 px sideways, and the point 90 px to the right
    // would be inside.
    rect->transform()->SetLocalScale({1, 1, 1});
    rect->transform()->SetLocalEulerAngles({0, 0, 90});  // now 100 wide, 200 tall on screen
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {640, 960 + 90}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {640 + 90, 960}));
}

TEST_F(RectTransformTest, CanvasScalerMatchesWidthOrHeightInLogSpace) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // With a 1080 x 1920 reference, the scale is the width ratio to the power 1 - match times the
    // height ratio to the power match. For 1080 x 2400 at 0.5 that is the square root of 1.25,
    // about 1.118, where a linear mix would give 1.125.
    const Case cases[] = {
        {{1080, 1920}, 0, 1.0f},  {{540, 960}, 0, 0.5f},           {{1080, 2400}, 0, 1.0f},
        {{1080, 2400}, 1, 1.25f}, {{1080, 2400}, 0.5f, 1.118034f}, {{2160, 1920}, 0.5f, 1.4142135f},
    };
    CanvasScaler* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Screen::SetResolution(int(c.screen.x), int(c.screen.y));
        scaler->matchWidthOrHeight = c.match;
        // The new resolution and match value are taken up during the frame, so the canvas is read
        // after it.
        world.Frame();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas size is in its own units: 1080 x 2400 at scale 1.25 is 864 x 1920.
        EXPECT_NEAR(canvas->size().x, c.screen.x / c.scale, 0.01f);
        EXPECT_NEAR(canvas->size().y, c.screen.y / c.scale, 0.01f);
        // The canvas covers the screen exactly.
        Rect r = canvas->rectTransform()->WorldRect();
        EXPECT_NEAR(r.x, 0, 0.01f);
        EXPECT_NEAR(r.xMax(), c.screen.x, 0.01f);
        EXPECT_NEAR(r.yMax(), c.screen.y, 0.01f);
    }
}

}  // namespace
}  // namespace ui_test
