// Auto layout: layout groups, size fitters, layout elements and the rebuilder that runs them.
//
// A rebuild of a layout root runs four passes over its subtree: horizontal sizes are gathered
// bottom-up (CalculateLayoutInputHorizontal) and applied top-down (SetLayoutHorizontal), then the
// same for the vertical axis, so a vertical size may depend on the widths just set (wrapped text).
// Groups place their active children (those not ignoring layout) and drive their anchors, size and
// anchored position along each axis; children keep their own size along an axis whose size the
// group does not control.
//
// When: layouts marked dirty rebuild once per frame in the UI layout pass (Stage::AfterLate,
// after LateUpdate, before rendering). A group or fitter is marked when it is enabled, when a
// property of it changes, when its own size or its set of active children changes (checked every
// pass), and when a RectTransform or Text under it changes size or content.
// ForceRebuildLayoutImmediate lays out a subtree at once, for code that reads the result in the
// same frame. Sizes never go negative: a computed or authored negative size is clamped to zero.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/json/json.h"
#include "platform/scene/game_object.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// Supplies sizes to a parent layout group. Negative values mean "not set" (flexible: none).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// Sets sizes and positions: of its children (a group) or of itself (a fitter).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool isSelfController() const { return false; }
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
    static void Describe(Fields<RectOffset>& f) {
        f("left", &RectOffset::left)("right", &RectOffset::right)("top", &RectOffset::top)("bottom",
                                                                                           &RectOffset::bottom);
    }
};

class LayoutUtility {
public:
    // The sizes a layout element asks for along an axis (0 horizontal, 1 vertical): the
    // highest-priority enabled element on the object wins, the largest value among equals.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);  // never below the min size
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    void OnEnable() override;
    void OnDisable() override;

    RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }
    // Marks this group's layout for the next layout pass.
    void SetDirty();

    static void DescribeBase(Fields<LayoutGroup>& f);

protected:
    // Active children that take part in layout, gathered at the start of a rebuild.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    float GetAlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;

private:
    friend class LayoutRebuilder;
    std::vector<RectTransform*> rectChildren_;
    Vector2 totalMin_{0, 0}, totalPreferred_{0, 0}, totalFlexible_{0, 0};
    uint64_t signature_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s);
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    bool childControlWidth() const { return childControlWidth_; }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildForceExpandWidth(bool on);
    void SetChildForceExpandHeight(bool on);
    void SetChildControlWidth(bool on);
    void SetChildControlHeight(bool on);

    static void DescribeBase(Fields<HorizontalOrVerticalLayoutGroup>& f);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float spacing_ = 0;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;

private:
    void GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    static void Describe(Fields<HorizontalLayoutGroup>& f);
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    static void Describe(Fields<VerticalLayoutGroup>& f);
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const Vector2& cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 s);
    const Vector2& spacing() const { return spacing_; }
    void SetSpacing(Vector2 s);
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c);
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    static void Describe(Fields<GridLayoutGroup>& f);

private:
    void SetCellsAlongAxis(int axis);

    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};
ENGINE_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount)

class ContentSizeFitter final : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return horizontalFit_; }
    FitMode verticalFit() const { return verticalFit_; }
    void SetHorizontalFit(FitMode m);
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool isSelfController() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Fields<ContentSizeFitter>& f);

private:
    friend class LayoutRebuilder;
    void Fit(int axis);
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
    uint64_t signature_ = 0;
};
ENGINE_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize)

// Overrides the sizes a child offers its group, or takes it out of layout.
class LayoutElement final : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Fields<LayoutElement>& f);
};

class LayoutRebuilder {
public:
    // Marks the layout that `rect` belongs to (its outermost enclosing group, or itself when it has
    // a controller) for the next layout pass. Does nothing during a rebuild.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays out the subtree of `layoutRoot` now.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // The layout pass: notices changed groups and fitters, then rebuilds every marked root.
    static void RebuildPending();
    static bool IsRebuilding();
    static size_t PendingCount();
};

}  // namespace engine
