// Canvas, CanvasScaler and CanvasGroup: the roots of the UI, their size and their draw order.
//
// A root canvas (no canvas above it) covers the screen in overlay mode: its object is placed at the
// screen centre and scaled by the scale factor, so its children are laid out in canvas units and
// their world coordinates are screen pixels (origin bottom-left). A CanvasScaler beside it picks the
// scale: ScaleWithScreenSize blends the width and height ratios to the reference resolution
// (1080 x 1920) in log space by `matchWidthOrHeight` (0 width, 1 height); ConstantPixelSize uses its
// `scaleFactor`. The canvas size is the screen size divided by the scale factor. Canvases follow the
// screen at the start of the UI passes (and when first enabled).
//
// Draw and pointer order: canvases sort by sorting layer, then `sortingOrder`, later-enabled last;
// within a canvas, hierarchy order (a later sibling is on top). A nested canvas with
// `overrideSorting` sorts on its own; one without draws with its parent.
//
// A WorldSpace root canvas hangs below a scene object and draws over the 3D view, before the overlay
// canvases: for the draw walk it is placed at the screen point of its authored local position under
// its parent (through the projector the renderer installs), upright, at the screen UI's scale times
// its own `scaleFactor` times the local scale the game gives it; after the walk its local scale is
// the game's again, so tweens on it see their own values. While the point is behind the camera, or no
// projector or camera exists, it does not draw. World canvases are for display: the pointer passes
// through them. Scene code moves its parent, not the canvas.
//
// CanvasGroup: alpha multiplies down the tree; interactable off disables Buttons below; blocksRaycasts
// off lets the pointer through every graphic below. `ignoreParentGroups` starts afresh at that group.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    // Where a world point falls on the screen (pixels, origin bottom-left), or nothing when no camera
    // sees it. The renderer installs one; without it world canvases stay hidden.
    using WorldToScreen = std::function<std::optional<Vector2>(const Vector3&)>;
    static void SetWorldToScreen(WorldToScreen projector);

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // False while a world canvas has no place on the screen (it is skipped by drawing and pointer).
    bool isOnScreen() const { return onScreen_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    // Position of the sorting layer in SortingLayers (0 for an unknown name).
    int sortingLayerValue() const;
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }

    // Both are cached until a parent changes or a canvas comes or goes anywhere.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Scale factor of the root canvas (from its scaler, else its own setting).
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    // Canvas size in canvas units (the root canvas rectangle).
    Vector2 size() const;

    RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }

    // Places a root canvas for the current screen and scale, a world canvas over its anchor (the UI
    // passes call it every frame).
    void FollowScreen();
    // Gives every world canvas its game-side local scale back (the end of the draw walk).
    static void ReleaseWorldCanvases();

    Canvas();
    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields<Canvas>& f);

    // Enabled canvases in the order they were enabled (the sort is the draw walk's business).
    static const std::vector<Ref<Canvas>>& Enabled();

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    bool onScreen_ = true;
    // The authored position under the parent, taken when the canvas wakes: a world canvas's anchor.
    Vector3 worldAnchor_{0, 0, 0};
    // The local scale the game set on a world canvas, while the draw walk has it scaled.
    Vector3 gameScale_{1, 1, 1};
    Vector3 drawScale_{1, 1, 1};  // what the placement wrote
    bool scaledForDraw_ = false;
    // isRootCanvas() and rootCanvas() as of a hierarchy version and a canvas version.
    mutable bool isRoot_ = true;
    mutable Canvas* root_ = nullptr;
    mutable uint64_t rootHierarchy_ = 0;
    mutable uint64_t rootCanvases_ = 0;

    void FollowAnchor();
    void FindRoot() const;
};
ENGINE_ENUM(Canvas::RenderMode, ScreenSpaceOverlay, WorldSpace)

// Sorting layer names in draw order (default: just "Default").
class SortingLayers {
public:
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    // Index of the name; 0 (logged once per name) when unknown.
    static int ValueOf(const std::string& name);
};

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    // The scale for a screen of this size.
    float ComputeScale(Vector2 screen) const;

    static void Describe(Fields<CanvasScaler>& f);
};
ENGINE_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
ENGINE_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight)

class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Math::Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    static void Describe(Fields<CanvasGroup>& f);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// What the canvas groups above (and on) an object allow.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* go);
// Folds one object's enabled groups into the state of its parent.
GroupState ApplyGroups(GroupState parent, const GameObject* go);

}  // namespace engine
