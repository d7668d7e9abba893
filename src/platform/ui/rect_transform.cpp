/*
 * Places UI rectangles by deriving size from the parent's rectangle and keeping the Transform's
 * local position equal to the anchor reference plus the anchored position. Setters first take in
 * moves made on the Transform, then change a field; those that alter anchors, pivot or size also
 * go through Changed, which outdates cached rectangles and marks layout. Nothing is pushed to
 * children: a child picks up a parent's new size when it is next queried or synced. Screen-point
 * tests build on this by intersecting a ray with the rectangle's plane and comparing in local
 * space.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/ui/layout.h"

namespace engine {
namespace {

ScreenRayFn screenRay = nullptr;
// Bumped whenever a RectTransform is created or destroyed: cached parent lookups check it.
uint64_t rectGeneration = 1;
// Bumped whenever a RectTransform comes, goes, wakes or changes its anchors, pivot or size: cached
// rectangles check it.
uint64_t rectShape = 1;

Vector2 Xy(const Vector3& v) { return {v.x, v.y}; }

// Ray from a screen point: straight into the screen for overlay canvases, else through the camera.
bool ScreenRay(const Camera* camera, Vector2 screenPoint, Vector3& origin, Vector3& direction) {
    if (!camera) {
        origin = {screenPoint.x, screenPoint.y, -1000.0f};
        direction = {0, 0, 1};
        return true;
    }
    // Without an installed bridge, every query that passes a camera fails here.
    return screenRay && screenRay(camera, screenPoint, origin, direction);
}

}  // namespace

void SetScreenRayFunction(ScreenRayFn fn) { screenRay = fn; }

RectTransform::RectTransform() {
    // A null parent lookup is cached too, so adding a RectTransform to a parent must outdate what
    // its children remember.
    ++rectGeneration;
    ++rectShape;
}
RectTransform::~RectTransform() {
    ++rectGeneration;
    ++rectShape;
}

RectTransform* RectTransform::Of(const GameObject* go) {
    if (!go) return nullptr;
    // RectTransform is final, so an exact type match cannot miss a subclass.
    for (const auto& c : go->components())
        // One static binary: type_info objects are unique, so the address identifies the type.
        if (&typeid(*c) == &typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform()->parent();
    // The global counter starts at 1 and the cached one at 0, so the first call looks the parent
    // up.
    if (cachedGeneration_ != rectGeneration || cachedParent_ != p) {
        cachedParent_ = p;
        cachedParentRect_ = p ? Of(p->gameObject()) : nullptr;
        cachedGeneration_ = rectGeneration;
    }
    return cachedParentRect_;
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {0, 0};
    Rect pr = parent->rect();
    // The pivot picks the point between the anchors. With a parent spanning -100 to 100, anchors 0
    // and 1 and pivot 0.25, the reference is -100 + 200 * 0.25 = -50.
    Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * anchor;
}

void RectTransform::Sync() const {
    Transform* t = transform();
    if (!t) return;
    Vector3 local = t->localPosition();
    // A local position other than the last one written means outside code moved the Transform. It
    // is measured against the reference of that write, not today's: written at 60 with reference
    // 50, moved to 75, it reads back as 25, and if the reference is now 70 the element goes to 95.
    // Before the first sync the stored anchoredPosition wins over the Transform.
    if (synced_ && Xy(local) != written_) anchoredPosition_ = Xy(local) - anchorRef_;
    Vector2 ref = AnchorReference();
    Vector2 want = ref + anchoredPosition_;
    if (Xy(local) != want) t->SetLocalPosition({want.x, want.y, local.z});
    anchorRef_ = ref;
    written_ = want;
    synced_ = true;
}

Rect RectTransform::rect() const {
    const uint64_t hierarchy = Transform::hierarchyVersion();
    // The shape counter is shared, so a change to one RectTransform outdates every cached
    // rectangle; that covers ancestors, whose sizes feed this one.
    if (rectShape_ == rectShape && rectHierarchy_ == hierarchy) return rect_;
    const RectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->rect().size() : Vector2(0, 0);
    // With a parent 200 wide, anchors 0 and 1 and sizeDelta -20, the width is 180; pivot 0.5 then
    // puts the left edge at -90.
    Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    size = glm::max(size, Vector2(0, 0));
    Vector2 min = -pivot_ * size;
    rect_ = {min.x, min.y, size.x, size.y};
    rectShape_ = rectShape;
    rectHierarchy_ = hierarchy;
    return rect_;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

Vector3 RectTransform::anchoredPosition3D() const {
    Sync();
    return {anchoredPosition_.x, anchoredPosition_.y, transform()->localPosition().z};
}

void RectTransform::Changed() {
    // Bumped before the layout is marked, so rectangles read from here on are computed from the
    // new values.
    ++rectShape;
    Sync();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    if (v == anchorMin_) return;
    anchorMin_ = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    if (v == anchorMax_) return;
    anchorMax_ = v;
    Changed();
}

// Changes both anchors in one step, so no rectangle or layout mark is based on a half-changed
// pair.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    if (v == pivot_) return;
    pivot_ = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Needed before the assignment: otherwise the closing Sync could find an unread Transform move
    // and overwrite the new value with it.
    Sync();
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    // Sync rather than Changed, because position affects neither the cached rectangle nor the
    // layout.
    Sync();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    SetAnchoredPosition({v.x, v.y});
    // Read again after the call above, which may have written a new x and y.
    Vector3 local = transform()->localPosition();
    if (local.z != v.z) transform()->SetLocalPosition({local.x, local.y, v.z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one. With size 100, pivot 0.5 and
    // position 0, moving offsetMin from -50 to -30 gives size 80 and position 10, so offsetMax
    // stays 50.
    Vector2 offset = v - offsetMin();
    Vector2 size = sizeDelta_ - offset;
    Vector2 pos = anchoredPosition() + offset * (Vector2(1, 1) - pivot_);
    SetSizeDelta(size);
    SetAnchoredPosition(pos);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Vector2 size = sizeDelta_ + offset;
    // The position shifts by the pivot's share of the growth, which keeps offsetMin where it was.
    Vector2 pos = anchoredPosition() + offset * pivot_;
    SetSizeDelta(size);
    SetAnchoredPosition(pos);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Must come before the matrix is read, since it may move the local position.
    Sync();
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4& m = transform()->localToWorldMatrix();
    for (Vector3& c : corners) c = Vector3(m * Vector4(c, 1.0f));
    return corners;
}

Rect RectTransform::WorldRect() const {
    std::array<Vector3, 4> c = GetWorldCorners();
    // Taking the minimum and maximum over the four corners also handles rotated or mirrored
    // elements.
    Vector2 lo = Xy(c[0]), hi = Xy(c[0]);
    for (const Vector3& p : c) {
        lo = glm::min(lo, Xy(p));
        hi = glm::max(hi, Xy(p));
    }
    return Rect::MinMax(lo, hi);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    const RectTransform* parent = parentRect();
    float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    Vector2 delta = sizeDelta_;
    // Subtracts the part the anchors already supply: for size 150 in a parent 200 wide with
    // anchors 0.25 and 0.75, sizeDelta becomes 50.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Sync();
    Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, pos = anchoredPosition_;
    min[axis] = anchor;
    max[axis] = anchor;
    delta[axis] = size;
    // For the right edge with inset 10, size 40 and pivot 0.5 the position is -30, so the element
    // covers -50 to -10 from that edge. The other axis keeps its values.
    pos[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    SetAnchors(min, max);
    SetSizeDelta(delta);
    SetAnchoredPosition(pos);
}

void RectTransform::Awake() {
    ++rectShape;
    Sync();
}

void RectTransform::Describe(Fields<RectTransform>& f) {
    // These bind the fields directly, bypassing the setters; the bump and Sync in Awake account
    // for values filled in before it.
    f("anchorMin", &RectTransform::anchorMin_)("anchorMax", &RectTransform::anchorMax_)(
        "pivot", &RectTransform::pivot_)("anchoredPosition", &RectTransform::anchoredPosition_)(
        "sizeDelta", &RectTransform::sizeDelta_);
}

RectTransform* EnsureRectTransform(GameObject* go) {
    if (!go) return nullptr;
    if (RectTransform* r = RectTransform::Of(go)) return r;
    return go->AddComponent<RectTransform>();
}

RectTransform* CreateUiObject(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    return go->AddComponent<RectTransform>();
}

// ---- RectTransformUtility ----

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!rect) return false;
    // Brings the local position up to date before the matrix is used.
    rect->Refresh();
    Vector3 origin, direction;
    if (!ScreenRay(camera, screenPoint, origin, direction)) return false;
    const Matrix4& m = rect->transform()->localToWorldMatrix();
    // The translation column is the pivot in world space, a point on the plane.
    Vector3 planePoint = Vector3(m[3]);
    Vector3 normal = glm::normalize(Vector3(m * Vector4(0, 0, 1, 0)));
    float denom = glm::dot(normal, direction);
    // The ray runs parallel to the plane, or nearly so, and has no usable intersection.
    if (std::abs(denom) < 1e-6f) return false;
    float t = glm::dot(planePoint - origin, normal) / denom;
    worldPoint = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect->transform()->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // Both the point and the rectangle have their origin at the pivot, so they compare directly.
    return rect->rect().Contains(local);
}

}  // namespace engine
