/*
 * Sizes and places UI rectangles from the needs of their contents. Changes queue the topmost
 * affected rectangle as a rebuild root, and RebuildPending() also finds size and child changes by
 * comparing signatures of the enabled groups and fitters. A rebuild then makes four passes over
 * the root's tree: measure widths, set widths, measure heights, set heights. Measuring runs from
 * the children up and setting from the parent down, so each group works with finished input. The
 * queue, the lists and the per-object cache live in one shared state, whose counter makes marks
 * ignored while a rebuild runs.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine {
namespace {

// The layout interfaces of one object, gathered once per rebuild (casts to them are costly).
struct LayoutInfo {
    // Plain pointers to components that were active and enabled when gathered; they own nothing,
    // and the cache holding them is emptied when the outermost rebuild ends.
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;  // self controllers first
    bool hasGroup = false;
};

struct LayoutState {
    std::unordered_map<const GameObject*, LayoutInfo> info;  // during a rebuild only
    // Roots waiting for RebuildPending(), each listed once by MarkRoot().
    std::vector<Ref<RectTransform>> pending;
    std::vector<Ref<LayoutGroup>> groups;
    std::vector<Ref<ContentSizeFitter>> fitters;
    // A depth counter rather than a flag, so a nested forced rebuild does not clear the cache its
    // caller is still using.
    int rebuilding = 0;
};

LayoutState& L() {
    static LayoutState s;
    return s;
}

// One active LayoutElement with ignoreLayout set is enough; a disabled one has no say.
bool IgnoresLayout(const GameObject* go) {
    bool ignores = false;
    go->ForEachComponent<LayoutElement>(
        [&ignores](const LayoutElement* e) { ignores = ignores || (e->isActiveAndEnabled() && e->ignoreLayout); });
    return ignores;
}

template <typename T>
bool HasActive(const GameObject* go) {
    for (const auto& c : go->components())
        if (FastCast<T>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The mix depends on order, so reordering siblings changes a signature even though the set of
// children is the same.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Copies the bit pattern, so even the smallest change in a size alters the signature.
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// What a group's or fitter's layout depends on beyond property setters: its own size and the set
// of active children.
uint64_t Signature(const GameObject* go) {
    uint64_t h = 1469598103934665603ull;
    if (const RectTransform* rect = RectTransform::Of(go)) {
        Rect r = rect->rect();
        h = Mix(Mix(h, Bits(r.width)), Bits(r.height));
    }
    for (const Transform* child : go->transform()->children()) {
        const GameObject* c = child->gameObject();
        ObjectId id = c->GetId();
        // Packs both halves of the id into one value: generation 2 with index 5 becomes (2 << 32)
        // | 5. A new object that reuses an index under another generation therefore counts as a
        // different child.
        h = Mix(h, (uint64_t(id.generation) << 32) | id.index);
        // Inactive children are hashed too, with a different mark, so switching one on or off is
        // noticed without any event from it.
        h = Mix(h, c->activeInHierarchy() ? 1 : 2);
    }
    return h;
}

template <typename T>
void Unlist(std::vector<Ref<T>>& list, const T* item) {
    // Dead references are dropped along with the item itself.
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}

// Counts the transform itself, so a top-level object has depth 1 and null has depth 0.
size_t Depth(const Transform* t) {
    size_t d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

bool ValidController(const RectTransform* rect) { return HasActive<ILayoutController>(rect->gameObject()); }

void MarkRoot(RectTransform* root) {
    auto& pending = L().pending;
    // Marking is repeated often, so a root already queued is not added again and is rebuilt once
    // per pass.
    for (const Ref<RectTransform>& r : pending)
        if (r.Get() == root) return;
    pending.push_back(Ref<RectTransform>(root));
}

LayoutInfo Gather(const GameObject* go) {
    LayoutInfo info;
    std::vector<ILayoutController*> groups;
    for (const auto& c : go->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* e = FastCast<ILayoutElement>(c.get())) info.elements.push_back(e);
        // Self controllers go straight into the result and the rest are held back, then appended
        // after the loop. This gives the order that PerformLayoutControl() relies on.
        if (auto* ctl = FastCast<ILayoutController>(c.get()))
            (ctl->isSelfController() ? info.controllers : groups).push_back(ctl);
        info.hasGroup = info.hasGroup || FastCast<LayoutGroup>(c.get());
    }
    info.controllers.insert(info.controllers.end(), groups.begin(), groups.end());
    return info;
}

// Cached while a rebuild runs; gathered afresh otherwise.
const LayoutInfo& InfoOf(const GameObject* go) {
    // While rebuilding, references stay good as more objects are added, because unordered_map does
    // not move its elements. Components added or disabled midway are not noticed until the cache
    // is cleared.
    if (L().rebuilding) {
        auto it = L().info.find(go);
        if (it == L().info.end()) it = L().info.emplace(go, Gather(go)).first;
        return it->second;
    }
    // Outside a rebuild one shared buffer is refilled on each call, so the returned reference
    // holds only until the next InfoOf() call.
    static LayoutInfo scratch;
    scratch = Gather(go);
    return scratch;
}

template <typename Fn>
void PerformLayoutCalculation(RectTransform* rect, Fn&& action) {
    GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy()) return;
    const LayoutInfo& info = InfoOf(go);
    // An object with no layout elements and no group ends the descent, so nothing below it is
    // measured in this pass.
    if (info.elements.empty() && !info.hasGroup) return;
    // Children are measured before the action runs on this object, because a group's totals are
    // summed from its children's results.
    for (Transform* child : go->transform()->children())
        if (RectTransform* r = RectTransform::Of(child->gameObject())) PerformLayoutCalculation(r, action);
    for (ILayoutElement* e : InfoOf(go).elements) action(e);
}

template <typename Fn>
void PerformLayoutControl(RectTransform* rect, Fn&& action) {
    GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy()) return;
    // Self controllers come first, so a group sees its own final size.
    std::vector<ILayoutController*> controllers = InfoOf(go).controllers;
    // An object without controllers ends the descent: rectangles below it are not touched by this
    // root.
    if (controllers.empty()) return;
    // The parent acts before its children, the reverse of the measuring pass, because a child can
    // only divide its space once its own size has been set.
    for (ILayoutController* c : controllers) action(c);
    for (Transform* child : go->transform()->children())
        if (RectTransform* r = RectTransform::Of(child->gameObject())) PerformLayoutControl(r, action);
}

enum class Prop { Min, Preferred, Flexible };

float GetLayoutProperty(const RectTransform* rect, int axis, Prop prop) {
    if (!rect) return 0;
    float best = 0;
    int maxPriority = INT_MIN;
    // The highest priority that gives a value wins, and equal priorities take the larger value.
    // With 30 and 50 at priority 0 the result is 50; adding a priority 1 element that gives 20
    // makes it 20.
    for (const ILayoutElement* e : InfoOf(rect->gameObject()).elements) {
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float v = prop == Prop::Min         ? (axis == 0 ? e->minWidth() : e->minHeight())
                  : prop == Prop::Preferred ? (axis == 0 ? e->preferredWidth() : e->preferredHeight())
                                            : (axis == 0 ? e->flexibleWidth() : e->flexibleHeight());
        // A negative value means not set. It is skipped before the priority is raised, so an
        // element that sets only its width does not hide lower-priority heights.
        if (v < 0) continue;
        if (priority > maxPriority) {
            best = v;
            maxPriority = priority;
        } else if (v > best) {
            best = v;
        }
    }
    return best;
}

}  // namespace

// ---- LayoutUtility ----

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return GetLayoutProperty(rect, axis, Prop::Min);
}
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // Preferred is never reported below minimum: a minimum of 40 with a preferred size of 30 gives
    // 40.
    return std::max(GetLayoutProperty(rect, axis, Prop::Min), GetLayoutProperty(rect, axis, Prop::Preferred));
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return GetLayoutProperty(rect, axis, Prop::Flexible);
}

// ---- LayoutGroup ----

void LayoutGroup::SetDirty() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void LayoutGroup::SetPadding(const RectOffset& p) {
    if (p == padding_) return;
    padding_ = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    if (a == childAlignment_) return;
    childAlignment_ = a;
    SetDirty();
}

void LayoutGroup::OnEnable() {
    // The rectangle must exist before SetDirty(), which does nothing without one. The zeroed
    // signature makes the next comparison in RebuildPending() come out as changed.
    EnsureRectTransform(gameObject());
    L().groups.push_back(Ref<LayoutGroup>(this));
    signature_ = 0;
    SetDirty();
}

void LayoutGroup::OnDisable() {
    Unlist(L().groups, this);
    // The parent layout loses an element.
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The child list is built only here, in the first pass, and reused by the other three. Each
    // derived group therefore calls this before measuring. Inactive children and those that ignore
    // layout get no space and are not moved.
    rectChildren_.clear();
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeInHierarchy() || IgnoresLayout(go)) continue;
        if (RectTransform* r = RectTransform::Of(go)) rectChildren_.push_back(r);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    // Minimum and preferred are floored at zero, but flexible is stored as given, since the grid
    // passes -1.
    totalMin_[axis] = std::max(0.0f, min);
    totalPreferred_[axis] = std::max(0.0f, preferred);
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Relies on the anchors being numbered in rows of three, left to right and top to bottom.
    // Value 5 gives 5 % 3 = 2, so 1.0 across (right), and 5 / 3 = 1, so 0.5 down (middle).
    int a = int(childAlignment_);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = rectTransform()->rect().size()[axis];
    // With 200 available, padding of 10 on both sides, 100 required and centre alignment, the
    // surplus is 80 and the start is 10 + 40 = 50. If the content is too large the surplus is
    // negative, and centred or end-aligned content runs out over the start edge.
    float surplus = available - required;
    return float(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) const {
    SetChildAlongAxis(rect, axis, pos, rect->sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const {
    if (!rect) return;
    // Positions are insets from the left or top edge, so they grow rightwards and downwards. The
    // size is floored at zero.
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        std::max(0.0f, size));
}

void LayoutGroup::DescribeBase(Fields<LayoutGroup>& f) {
    f("padding", &LayoutGroup::padding_)("childAlignment", &LayoutGroup::childAlignment_);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    if (s == spacing_) return;
    spacing_ = s;
    SetDirty();
}

// Defines a setter that marks the layout dirty only when the flag really changes; used for the
// four flags below and then undefined.
#define HANGAR_LAYOUT_SETTER(Name, member)                \
    void HorizontalOrVerticalLayoutGroup::Name(bool on) { \
        if (on == member) return;                         \
        member = on;                                      \
        SetDirty();                                       \
    }
HANGAR_LAYOUT_SETTER(SetChildForceExpandWidth, childForceExpandWidth_)
HANGAR_LAYOUT_SETTER(SetChildForceExpandHeight, childForceExpandHeight_)
HANGAR_LAYOUT_SETTER(SetChildControlWidth, childControlWidth_)
HANGAR_LAYOUT_SETTER(SetChildControlHeight, childControlHeight_)
#undef HANGAR_LAYOUT_SETTER

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so a tight group cannot squeeze its slot.
    if (!controlSize) {
        min = std::max(0.0f, child->sizeDelta()[axis]);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Force expand raises flexible to at least 1, so every child shares the spare room; a child
    // that asks for 3 still gets three shares.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when measuring across the stacking direction, as with widths in a vertical group.
    // Across, the largest child decides; along, the children add up.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !rectChildren().empty()) {
        // The loop adds one spacing per child, one more than there are gaps. Three children of 20
        // with spacing 5 and total padding 10 give 10 + 75 - 5 = 80. An empty group has no spacing
        // to take back.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred at or above minimum, so the interpolation in SetChildrenAlongAxis() never
    // divides by a negative range.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    // Uses the group's own size, already set by its parent or self controller, and the totals from
    // the measuring pass on the same axis, which must have run first.
    float size = rectTransform()->rect().size()[axis];
    bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float innerSize = size - float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    if (alongOtherAxis) {
        for (RectTransform* child : rectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // Across the stack each child is fitted on its own. With size 100, padding 20, minimum
            // 20 and preferred 50, a child gets 50 when flexible is 0 and the full inner 80 when
            // it is above 0. Taking the maximum with min keeps the upper bound of clamp from
            // falling below the lower one, which would be undefined.
            float required = std::clamp(innerSize, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // An uncontrolled child keeps its size and is aligned within its slot: 50 wide in
                // a slot of 80, centred, it moves in by 15.
                float offsetInCell = (required - std::max(0.0f, child->sizeDelta()[axis])) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = float(axis == 0 ? padding_.left : padding_.top);
    float itemFlexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // Spare room goes to flexible children if there are any; otherwise the block moves as a
        // whole by the alignment. The padding is subtracted because GetStartOffset() adds it
        // again.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) - float(axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0) itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // The test avoids dividing by zero when minimum and preferred totals match. With size 150
    // between totals of 100 and 200 the factor is 0.5, so a child with minimum 40 and preferred 80
    // gets 60.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Math::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Growth starts from the preferred size, since the factor is clamped to 1 once the group
        // is larger than its preferred total. A surplus of 60 over a flexible total of 3 gives 20
        // a share, so a child with flexible 2 grows by 40.
        float childSize = Math::LerpUnclamped(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - std::max(0.0f, child->sizeDelta()[axis])) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child smaller than
        // its slot does not pull the next one closer.
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::DescribeBase(Fields<HorizontalOrVerticalLayoutGroup>& f) {
    auto base = f.Base<LayoutGroup>();
    LayoutGroup::DescribeBase(base);
    f("spacing", &HorizontalOrVerticalLayoutGroup::spacing_)("childForceExpandWidth",
                                                             &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_)(
        "childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_)(
        "childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_)(
        "childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_);
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call refills the child list that CalcAlongAxis() reads, so it has to come first.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }
void HorizontalLayoutGroup::Describe(Fields<HorizontalLayoutGroup>& f) {
    auto base = f.Base<HorizontalOrVerticalLayoutGroup>();
    HorizontalOrVerticalLayoutGroup::DescribeBase(base);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // Passing true makes width the cross axis here, so the widest child sets the group's width.
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }
void VerticalLayoutGroup::Describe(Fields<VerticalLayoutGroup>& f) {
    auto base = f.Base<HorizontalOrVerticalLayoutGroup>();
    HorizontalOrVerticalLayoutGroup::DescribeBase(base);
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::SetCellSize(Vector2 s) {
    if (s == cellSize_) return;
    cellSize_ = s;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 s) {
    if (s == spacing_) return;
    spacing_ = s;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    if (c == constraint_) return;
    constraint_ = c;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
    // At least 1, since the grid passes divide by this count. They apply the same floor again when
    // reading the field, which Describe() also exposes.
    n = std::max(1, n);
    if (n == constraintCount_) return;
    constraintCount_ = n;
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = int(rectChildren().size());
    int minColumns, preferredColumns;
    int n = std::max(1, constraintCount_);
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = n;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need 3 columns. The small subtraction stops a float
        // error on an exact quotient from adding a column.
        minColumns = preferredColumns = int(std::ceil(float(count) / float(n) - 0.001f));
    } else {
        // Without a constraint the grid can shrink to one column but prefers a near square: 10
        // children give a square root of about 3.16, so 4 columns.
        minColumns = 1;
        preferredColumns = int(std::ceil(std::sqrt(float(count))));
    }
    Vector2 cell = glm::max(cellSize_, Vector2(0, 0));
    float pad = float(padding_.horizontal());
    // Each column carries one spacing and the last is taken off: 3 columns of 100 with spacing 10
    // and no padding need 330 - 10 = 320.
    SetLayoutInputForAxis(pad + (cell.x + spacing_.x) * float(minColumns) - spacing_.x,
                          pad + (cell.x + spacing_.x) * float(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = int(rectChildren().size());
    int n = std::max(1, constraintCount_);
    Vector2 cell = glm::max(cellSize_, Vector2(0, 0));
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = int(std::ceil(float(count) / float(n) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = n;
    } else {
        // The number of rows depends on how many columns fit the actual width, so the horizontal
        // control pass must have set that width already.
        float width = rectTransform()->rect().width;
        // A zero or negative step would break the division, so all children then count as one row.
        // Otherwise one spacing is added to the width because the last column needs none: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 guards against a
        // quotient just under a whole number.
        int cellCountX = cell.x + spacing_.x <= 0
                             ? std::max(1, count)
                             : std::max(1, int(std::floor((width - float(padding_.horizontal()) + spacing_.x + 0.001f) /
                                                          (cell.x + spacing_.x))));
        minRows = int(std::ceil(float(count) / float(cellCountX)));
    }
    float minSpace = float(padding_.vertical()) + (cell.y + spacing_.y) * float(minRows) - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    Vector2 cell = glm::max(cellSize_, Vector2(0, 0));
    if (axis == 0) {
        // Sizes only; positions need the vertical pass's final height.
        for (RectTransform* child : children) {
            // Both anchors sit at the parent's upper-left corner, so sizeDelta is the cell's
            // actual size and does not stretch with the parent.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cell);
        }
        return;
    }
    int count = int(children.size());
    // Besides saving work, this keeps the clamps to count below valid, as their upper bound must
    // be at least 1.
    if (count == 0) return;
    Rect r = rectTransform()->rect();
    int n = std::max(1, constraintCount_);
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = n;
        // Whole-number division rounded up: 7 children in 3 columns take 2 full rows and 1 more
        // for the remainder.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = n;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // The same column count as in the vertical measuring pass, so the children wrap where the
        // measured height assumed.
        cellCountX = cell.x + spacing_.x <= 0
                         ? count
                         : std::max(1, int(std::floor((r.width - float(padding_.horizontal()) + spacing_.x + 0.001f) /
                                                      (cell.x + spacing_.x))));
        cellCountY = cell.y + spacing_.y <= 0
                         ? count
                         : std::max(1, int(std::floor((r.height - float(padding_.vertical()) + spacing_.y + 0.001f) /
                                                      (cell.y + spacing_.y))));
    }
    // Rows fill first, left to right from the upper-left corner.
    int cellsPerRow = cellCountX;
    // Only occupied cells count towards alignment. Two children in a grid with room for 5 columns
    // are centred as a block of two, not as a row of five.
    int actualX = std::clamp(cellCountX, 1, count);
    int actualY = std::clamp(cellCountY, 1, int(std::ceil(float(count) / float(cellsPerRow))));
    Vector2 required(float(actualX) * cell.x + float(actualX - 1) * spacing_.x,
                     float(actualY) * cell.y + float(actualY - 1) * spacing_.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        // With 3 cells per row, child 4 lands in column 1 of row 1, counting from zero.
        int x = i % cellsPerRow;
        int y = i / cellsPerRow;
        // Both axes are placed in this vertical pass, the horizontal one having set sizes only.
        SetChildAlongAxis(children[size_t(i)], 0, start.x + (cell.x + spacing_.x) * float(x), cell.x);
        SetChildAlongAxis(children[size_t(i)], 1, start.y + (cell.y + spacing_.y) * float(y), cell.y);
    }
}

void GridLayoutGroup::Describe(Fields<GridLayoutGroup>& f) {
    auto base = f.Base<LayoutGroup>();
    LayoutGroup::DescribeBase(base);
    f("cellSize", &GridLayoutGroup::cellSize_)("spacing", &GridLayoutGroup::spacing_)(
        "constraint", &GridLayoutGroup::constraint_)("constraintCount", &GridLayoutGroup::constraintCount_);
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (m == horizontalFit_) return;
    horizontalFit_ = m;
    if (auto* r = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(r);
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (m == verticalFit_) return;
    verticalFit_ = m;
    if (auto* r = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(r);
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    RectTransform* rect = RectTransform::Of(gameObject());
    // An unconstrained axis is left alone, so its size may still be set by hand or by a parent
    // group.
    if (mode == FitMode::Unconstrained || !rect) return;
    // The size comes from the layout elements on this same object, so the measuring pass for the
    // axis must have run before.
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                    std::max(0.0f, size));
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

void ContentSizeFitter::OnEnable() {
    RectTransform* rect = EnsureRectTransform(gameObject());
    L().fitters.push_back(Ref<ContentSizeFitter>(this));
    signature_ = 0;
    LayoutRebuilder::MarkLayoutForRebuild(rect);
}

// Only stops the watching: no rebuild is queued, and the rectangle keeps the size it was last
// given.
void ContentSizeFitter::OnDisable() { Unlist(L().fitters, this); }

void ContentSizeFitter::Describe(Fields<ContentSizeFitter>& f) {
    f("horizontalFit", &ContentSizeFitter::horizontalFit_)("verticalFit", &ContentSizeFitter::verticalFit_);
}

// ---- LayoutElement ----

void LayoutElement::OnEnable() {
    // Turning the element on or off changes what the object reports, so the groups above have to
    // measure again.
    if (auto* r = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(r);
}
void LayoutElement::OnDisable() {
    if (auto* r = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(r);
}

void LayoutElement::Describe(Fields<LayoutElement>& f) {
    f("ignoreLayout", &LayoutElement::ignoreLayout)("minWidth", &LayoutElement::minWidthValue)(
        "minHeight", &LayoutElement::minHeightValue)("preferredWidth", &LayoutElement::preferredWidthValue)(
        "preferredHeight", &LayoutElement::preferredHeightValue)("flexibleWidth", &LayoutElement::flexibleWidthValue)(
        "flexibleHeight", &LayoutElement::flexibleHeightValue)("layoutPriority", &LayoutElement::priority);
}

// ---- LayoutRebuilder ----

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    // Setters called by the layout passes themselves end up here too. Ignoring them during a
    // rebuild keeps a layout from queuing itself again without end.
    if (!rect || L().rebuilding) return;
    RectTransform* root = rect;
    // Climbs while each parent holds an active group, because a child's change may resize all of
    // them. A text in a row inside a column queues the column; the first parent without a group
    // ends the climb.
    for (RectTransform* parent = rect->parentRect(); parent; parent = parent->parentRect()) {
        if (!HasActive<LayoutGroup>(parent->gameObject())) break;
        root = parent;
    }
    // With no group above and no active controller on the object itself, a rebuild would have
    // nothing to set.
    if (root == rect && !ValidController(root)) return;
    MarkRoot(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    // Only the outermost call clears the cache; a nested one shares what has been gathered so far.
    if (L().rebuilding == 0) L().info.clear();
    ++L().rebuilding;
    // The order is fixed. Heights are measured only after widths are set, since wrapped text
    // reports its height for its current width; swapping the axes would use widths from before
    // this rebuild.
    PerformLayoutCalculation(root, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(root, [](ILayoutController* c) { c->SetLayoutHorizontal(); });
    PerformLayoutCalculation(root, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
    PerformLayoutControl(root, [](ILayoutController* c) { c->SetLayoutVertical(); });
    if (--L().rebuilding == 0) L().info.clear();
}

void LayoutRebuilder::RebuildPending() {
    LayoutState& s = L();
    // Dead references go first, because the loops below use the entries without checking them.
    RemoveDead(s.groups);
    RemoveDead(s.fitters);
    for (const Ref<LayoutGroup>& g : s.groups) {
        uint64_t sig = Signature(g->gameObject());
        // Catches changes that no setter reported, such as a resized rectangle or an added,
        // removed or reordered child. The new value is stored at once, so the same change is not
        // reported twice.
        if (sig != g->signature_) {
            g->signature_ = sig;
            g->SetDirty();
        }
    }
    for (const Ref<ContentSizeFitter>& f : s.fitters) {
        uint64_t sig = Signature(f->gameObject());
        if (sig != f->signature_) {
            f->signature_ = sig;
            MarkLayoutForRebuild(RectTransform::Of(f->gameObject()));
        }
    }
    std::vector<Ref<RectTransform>> roots;
    // Takes the queue over whole, so the loop works on a list of its own and later marks go into
    // an empty one.
    roots.swap(s.pending);
    RemoveDead(roots);
    // Shallow roots go first, since an outer layout may resize a rectangle that is itself a root
    // further down. Equal depths keep the order in which they were marked.
    std::stable_sort(roots.begin(), roots.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
        return Depth(a->transform()) < Depth(b->transform());
    });
    // A root that is inactive by now is dropped rather than kept for a later call.
    for (const Ref<RectTransform>& r : roots)
        if (RectTransform* rect = r.Get(); rect && rect->gameObject()->activeInHierarchy())
            ForceRebuildLayoutImmediate(rect);
    // A rebuild changes sizes its groups depend on; take those as the new baseline.
    for (const Ref<LayoutGroup>& g : s.groups) g->signature_ = Signature(g->gameObject());
    // Fitters need the same new baseline: the size a fitter has just set is part of its own
    // signature and would otherwise cause another rebuild next time.
    for (const Ref<ContentSizeFitter>& f : s.fitters) f->signature_ = Signature(f->gameObject());
}

bool LayoutRebuilder::IsRebuilding() { return L().rebuilding > 0; }
size_t LayoutRebuilder::PendingCount() { return L().pending.size(); }

}  // namespace engine
