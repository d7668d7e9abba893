/*
 * Builds small trees of rects under the fixture's canvas and checks where the layout components
 * put them. A typical test makes a group, adds a layout component, fills it through Children, runs
 * a frame for the layout pass and reads the result with Placement. Later changes need another
 * frame, or a forced rebuild, before they show in the rects. Expected values are offsets from the
 * group's top-left corner, so they do not depend on where the group sits on the screen.
 */
#include "ui_fixture.h"

namespace ui_test {
namespace {

struct LayoutTest : UiFixture {
    // Child position relative to the group's top-left corner: (x right, y down), and size.
    static Vector4 Placement(const RectTransform* group, const RectTransform* child) {
        Rect g = group->WorldRect(), c = child->WorldRect();
        return {c.xMin() - g.xMin(), g.yMax() - c.yMax(), c.width, c.height};
    }

    // The children start stacked at {0, 0}, so any spread between them comes from the layout.
    // Creation order is the order in which the group places them.
    std::vector<RectTransform*> Children(RectTransform* parent, int n, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(MakeRect("Child" + std::to_string(i), parent->transform(), {0, 0}, size));
        return out;
    }
};

// z and w carry width and height. The tolerance absorbs rounding in values such as a third of the
// free width.
void ExpectPlacement(const Vector4& got, const Vector4& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.z, want.z, 0.01f);
    EXPECT_NEAR(got.w, want.w, 0.01f);
}

TEST_F(LayoutTest, HorizontalGroupPlacesThreeChildrenWithPaddingSpacingAndAlignment) {
    // Group 600 x 200, padding left 10 right 20 top 30 bottom 40, spacing 5, children 100 x 50.
    struct Case {
        TextAnchor alignment;
        bool controlWidth, expandWidth;
        std::vector<Vector4> expected;
    };
    // 30 is the left and right padding together and 10 the two gaps of 5, which leaves 560 for
    // three children, about 186.67 each.
    const float w = (600 - 30 - 10) / 3.0f;  // expanded child width
    // Unexpanded children and gaps take 310 of the 570 inside the padding, leaving 260 free.
    // Centring adds half of it to the left padding, 10 + 130 = 140, and right alignment all of it,
    // 270. Vertically 80 of 130 is free, so the tops are at 30, 70 and 110.
    const Case cases[] = {
        {TextAnchor::UpperLeft, false, false, {{10, 30, 100, 50}, {115, 30, 100, 50}, {220, 30, 100, 50}}},
        {TextAnchor::MiddleCenter, false, false, {{140, 70, 100, 50}, {245, 70, 100, 50}, {350, 70, 100, 50}}},
        {TextAnchor::LowerRight, false, false, {{270, 110, 100, 50}, {375, 110, 100, 50}, {480, 110, 100, 50}}},
        {TextAnchor::UpperLeft, true, true, {{10, 30, w, 50}, {15 + w, 30, w, 50}, {20 + 2 * w, 30, w, 50}}},
        // Expanding without controlling the size spreads the cells; children keep their width.
        {TextAnchor::UpperLeft,
         false,
         true,
         {{10, 30, 100, 50}, {10 + (w + 5), 30, 100, 50}, {10 + 2 * (w + 5), 30, 100, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(c.alignment) << " control " << c.controlWidth << " expand "
                                        << c.expandWidth);
        RectTransform* group = MakeRect("Group", canvas->transform(), {0, 0}, {600, 200});
        auto* layout = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
        layout->SetPadding({10, 20, 30, 40});
        layout->SetSpacing(5);
        layout->SetChildAlignment(c.alignment);
        layout->SetChildControlWidth(c.controlWidth);
        layout->SetChildForceExpandWidth(c.expandWidth);
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandHeight(false);
        auto children = Children(group, 3, {100, 50});
        world.Frame();
        // Each expected list must have one entry per child, since the index is not checked.
        for (size_t i = 0; i < children.size(); ++i) ExpectPlacement(Placement(group, children[i]), c.expected[i]);
        // The canvas is shared by all cases, so each one removes its group before the next is
        // made.
        DestroyImmediate(group->gameObject());
    }
}

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopAndSkipsInactiveAndIgnoredChildren) {
    RectTransform* group = MakeRect("Group", canvas->transform(), {0, 0}, {300, 500});
    auto* layout = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    // Each child is 40 high with a gap of 10, so the second starts at 50 and the third at 100.
    auto children = Children(group, 3, {100, 40});
    world.Frame();
    // Width controlled and expanded: the full width.
    ExpectPlacement(Placement(group, children[1]), {0, 50, 300, 40});
    ExpectPlacement(Placement(group, children[2]), {0, 100, 300, 40});

    children[0]->gameObject()->SetActive(false);
    // The first child is inactive and the second is ignored, so neither may leave its height or
    // its gap behind: the third moves from 100 to 0.
    children[1]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    world.Frame();
    ExpectPlacement(Placement(group, children[2]), {0, 0, 300, 40});
}

TEST_F(LayoutTest, GridWrapsIntoRowsAndAFitterSizesItsHeight) {
    // A 350-wide grid of 100 x 100 cells with 10 spacing: three fit in a row.
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        Vector2 fifth;  // top-left of the fifth cell
        float height;
    };
    // The fifth cell has index 4. With three columns it is column 1 of row 1, and two rows need 2
    // * 100 + 10 = 210. With two columns it opens the third row at 220, and the height is 320.
    // Three fixed rows for five cells also come to two columns, hence the same numbers.
    const Case cases[] = {
        {GridLayoutGroup::Constraint::Flexible, 3, {110, 110}, 210},
        {GridLayoutGroup::Constraint::FixedColumnCount, 2, {0, 220}, 320},
        {GridLayoutGroup::Constraint::FixedRowCount, 3, {0, 220}, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.constraint));
        RectTransform* group = MakeRect("Grid", canvas->transform(), {0, 0}, {350, 50});
        auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 100});
        grid->SetSpacing({10, 10});
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(c.count);
        // Only the height is fitted. The width stays 350, which is what limits the flexible case
        // to three columns, as four would need 430. The starting height of 50 matches no case, so
        // the fitter has to change it.
        group->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        // The 30 x 30 size differs from the cell size, so the checks also show that the grid sets
        // the size of its children.
        auto children = Children(group, 5, {30, 30});
        world.Frame();
        EXPECT_NEAR(group->rect().height, c.height, 0.01f);
        ExpectPlacement(Placement(group, children[0]), {0, 0, 100, 100});
        ExpectPlacement(Placement(group, children[1]), {110, 0, 100, 100});
        ExpectPlacement(Placement(group, children[4]), {c.fifth.x, c.fifth.y, 100, 100});
        DestroyImmediate(group->gameObject());
    }
}

TEST_F(LayoutTest, RebuildsWhenChildrenChangeAndImmediatelyOnRequest) {
    RectTransform* group = MakeRect("Group", canvas->transform(), {0, 0}, {600, 100});
    auto* layout = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetChildControlWidth(false);
    layout->SetChildForceExpandWidth(false);
    auto children = Children(group, 2, {100, 100});
    world.Frame();
    RectTransform* late = MakeRect("Late", group->transform(), {0, 0}, {100, 100});
    // Late still sits at the centre of the 600-wide group, which puts its left edge at 250.
    EXPECT_NE(Placement(group, late).x, 200);  // not laid out before the layout pass
    world.Frame();
    // Two children of 100 come before it, with no spacing or padding.
    EXPECT_NEAR(Placement(group, late).x, 200, 0.01f);

    children[0]->SetSizeDelta({50, 100});  // a child's size change relayouts its group
    world.Frame();
    EXPECT_NEAR(Placement(group, late).x, 150, 0.01f);

    layout->SetPadding({25, 0, 0, 0});
    // No frame runs after the padding change, so the move from 150 to 175 has to come from this
    // call alone.
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_NEAR(Placement(group, late).x, 175, 0.01f);
}

// Negative numbers go in at each level: the group, its padding and spacing, the children and the
// grid cells.
TEST_F(LayoutTest, NegativeSizesClampToZero) {
    RectTransform* group = MakeRect("Group", canvas->transform(), {0, 0}, {-300, 100});
    auto* layout = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding({-10, -10, 0, 0});
    layout->SetSpacing(-50);
    layout->SetChildControlWidth(false);
    auto children = Children(group, 2, {-40, -40});
    RectTransform* gridRect = MakeRect("Grid", canvas->transform(), {0, 0}, {200, 200});
    auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({-10, -20});
    auto cells = Children(gridRect, 3, {10, 10});
    world.Frame();
    EXPECT_EQ(group->rect().width, 0);
    for (RectTransform* r : children) {
        EXPECT_GE(r->rect().width, 0);
        EXPECT_GE(r->rect().height, 0);
        EXPECT_FALSE(std::isnan(r->WorldRect().x));
    }
    // The grid gives its cells the clamped cell size, not the 10 x 10 they were made with.
    for (RectTransform* r : cells) EXPECT_EQ(r->rect().size(), Vector2(0, 0));
    // Even with children of zero width, the padding of -20 and the gap of -50 would add up to -70
    // without a clamp.
    EXPECT_GE(layout->preferredWidth(), 0);
}

TEST_F(LayoutTest, FitterTakesTheTextsPreferredSize) {
    RectTransform* label = MakeRect("Label", canvas->transform(), {0, 0}, {10, 10});
    Text* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    // Lets the line run past the 10-wide starting rect instead of wrapping, so more text makes the
    // label wider.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    text->SetText("MONEY");
    world.Frame();
    // Kept by value, because the label is resized when the text changes.
    float one = label->rect().width;
    EXPECT_GT(one, 100);
    EXPECT_GT(label->rect().height, 40);
    text->SetText("MONEY MONEY");
    world.Frame();
    // Two words and the space between them are wider than twice one word.
    EXPECT_GT(label->rect().width, 2 * one);
}

}  // namespace
}  // namespace ui_test
