// RectTransform: the rectangle of a UI element, a component beside the object's Transform.
//
// Placement follows the usual anchor model. The parent's rectangle and the anchors give a
// reference area; the element's size is the anchored span of the parent plus `sizeDelta`, and its
// pivot sits at the anchor reference point plus `anchoredPosition`. The Transform's local position
// is kept equal to that point: RectTransform writes it whenever the anchors, pivot, position or the
// parent's rectangle change, and a move made on the Transform directly (a tween, game code) is
// read back into `anchoredPosition` at the next query. Rotation and scale stay on the Transform.
// Sizes never go below zero: a negative span or sizeDelta yields an empty rectangle.
//
// Under an overlay canvas the world space is the screen: world x and y are pixels from the
// bottom-left corner, so world corners are screen points.
#pragma once

#include <array>
#include <string>

#include "platform/core/math.h"
#include "platform/json/json.h"
#include "platform/scene/game_object.h"

namespace engine {

class Camera;  // from the render layer; only passed through to the camera bridge below

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges included.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const { return o.x <= xMax() && o.xMax() >= x && o.y <= yMax() && o.yMax() >= y; }
    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (origin at the pivot).
    Rect rect() const;
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the world corners (screen pixels under an overlay canvas).
    Rect WorldRect() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's RectTransform, or null at a root.
    RectTransform* parentRect() const;
    // The RectTransform of an object, or null (a quicker GetComponent<RectTransform>).
    static RectTransform* Of(const GameObject* go);

    RectTransform();
    ~RectTransform() override;

    // Brings the Transform's local position in line with the anchors now (queries do it themselves).
    void Refresh() const { Sync(); }

    void Awake() override;

    static void Describe(Fields<RectTransform>& f);

private:
    // Brings the Transform's local position and anchoredPosition in line (see the header comment).
    void Sync() const;
    Vector2 AnchorReference() const;
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 written_{0, 0};    // local position xy last written
    mutable Vector2 anchorRef_{0, 0};  // anchor reference point at that write
    mutable bool synced_ = false;
    // parentRect() cache, valid while the parent and the set of RectTransforms are unchanged.
    mutable const Transform* cachedParent_ = nullptr;
    mutable RectTransform* cachedParentRect_ = nullptr;
    mutable uint64_t cachedGeneration_ = 0;
    // rect() as of a shape version and a hierarchy version (any RectTransform's sizes, any parent).
    mutable Rect rect_;
    mutable uint64_t rectShape_ = 0;
    mutable uint64_t rectHierarchy_ = 0;
};

ENGINE_ENUM(RectTransform::Edge, Left, Right, Top, Bottom)
ENGINE_ENUM(RectTransform::Axis, Horizontal, Vertical)

// The RectTransform of an object, added when it has none.
RectTransform* EnsureRectTransform(GameObject* go);
// A new active object with a RectTransform under `parent` (tests, code-built screens).
RectTransform* CreateUiObject(const std::string& name, Transform* parent);

// Maps screen points to rays for canvases drawn through a camera. The render layer installs it;
// a null camera (overlay canvases) needs no bridge: the ray runs straight into the screen.
using ScreenRayFn = bool (*)(const Camera* camera, Vector2 screenPoint, Vector3& origin, Vector3& direction);
void SetScreenRayFunction(ScreenRayFn fn);

class RectTransformUtility {
public:
    // The point where the screen point's ray meets the rectangle's plane, in its local space.
    // False when the ray misses the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    // Edges included.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
};

}  // namespace engine
