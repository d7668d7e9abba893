/*
 * Keeps the list of enabled canvases, finds the root canvas of a hierarchy and places root
 * canvases on the screen. FollowScreen is the hub: waking, enabling and changes of mode or scale
 * factor lead to it, and it either fits an overlay canvas to the screen or hands a world canvas to
 * FollowAnchor. FollowAnchor swaps the game's local scale for a drawing scale, which
 * ReleaseWorldCanvases or OnDisable swaps back. Root lookups are cached against two version
 * counters, so code that adds or removes a canvas has to bump canvasVersion.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/ui/ui.h"

namespace engine {
namespace {

// In enable order. Entries can go dead, so readers either prune the list first or test Get() for
// null.
std::vector<Ref<Canvas>>& EnabledList() {
    static std::vector<Ref<Canvas>> list;
    return list;
}

Canvas::WorldToScreen& Projector() {
    static Canvas::WorldToScreen projector;
    return projector;
}

// Bumped whenever a canvas comes or goes: cached roots check it.
uint64_t canvasVersion = 1;

std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

}  // namespace

// ---- SortingLayers ----

void SortingLayers::Set(std::vector<std::string> names) {
    // Keeps the list non-empty, so that index 0, the fallback of ValueOf, names a real layer.
    if (names.empty()) names.push_back("Default");
    LayerNames() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

int SortingLayers::ValueOf(const std::string& name) {
    const auto& names = LayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return int(it - names.begin());
    // Sorting asks for the layer of each drawn canvas on every walk; the set keeps one bad name
    // from flooding the log. Set() does not clear it.
    static std::set<std::string> reported;
    if (reported.insert(name).second) Log::Error("Unknown sorting layer \"" + name + "\": drawn in the first layer");
    return 0;
}

// ---- Canvas ----

void Canvas::SetWorldToScreen(WorldToScreen projector) { Projector() = std::move(projector); }

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == renderMode_) return;
    renderMode_ = mode;
    // Only FollowAnchor works this flag out, and an overlay canvas does not get there; a false
    // left over from world mode would keep the canvas hidden.
    onScreen_ = true;
    FollowScreen();
}

const std::vector<Ref<Canvas>>& Canvas::Enabled() {
    // The caller gets the live list, not a copy: enabling or disabling a canvas while looping over
    // it changes the list under the loop.
    RemoveDead(EnabledList());
    return EnabledList();
}

int Canvas::sortingLayerValue() const { return SortingLayers::ValueOf(sortingLayerName_); }

Canvas::Canvas() { ++canvasVersion; }
Canvas::~Canvas() { ++canvasVersion; }

// Climbs to the top and lets the last canvas found win: for A > B > C asked on C, root_ goes C, B,
// A. The cached version starts at 0 and canvasVersion at 1, so the first call always does the
// climb.
void Canvas::FindRoot() const {
    const uint64_t hierarchy = Transform::hierarchyVersion();
    if (rootHierarchy_ == hierarchy && rootCanvases_ == canvasVersion) return;
    Transform* p = transform()->parent();
    isRoot_ = !p || !p->gameObject()->GetComponentInParent<Canvas>(true);
    root_ = const_cast<Canvas*>(this);
    for (Transform* t = p; t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root_ = c;
    rootHierarchy_ = hierarchy;
    rootCanvases_ = canvasVersion;
}

bool Canvas::isRootCanvas() const {
    FindRoot();
    return isRoot_;
}

Canvas* Canvas::rootCanvas() {
    FindRoot();
    return root_;
}

// A nested canvas answers with its root's factor; its own setting is not read here.
float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    return root->scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // The floor keeps the division by the scale in FollowScreen finite. On an overlay root, an
    // enabled CanvasScaler overwrites the value straight away.
    scaleFactor_ = std::max(0.0001f, factor);
    FollowScreen();
}

Vector2 Canvas::size() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    RectTransform* rect = root->rectTransform();
    return rect ? rect->rect().size() : Vector2(0, 0);
}

// Does nothing for a nested canvas. Example for an overlay: a 540 x 960 screen with the default
// scaler gives scale 0.5, a size of 1080 x 1920 units and a centre at (270, 480).
void Canvas::FollowScreen() {
    if (!isRootCanvas()) return;
    if (renderMode_ == RenderMode::WorldSpace) {
        FollowAnchor();
        return;
    }
    RectTransform* rect = EnsureRectTransform(gameObject());
    Vector2 screen(float(Screen::width()), float(Screen::height()));
    if (const CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        scaleFactor_ = scaler->ComputeScale(screen);
    float s = scaleFactor_;
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(screen / s);
    rect->SetAnchoredPosition(screen * 0.5f);
    // Scale and rotation are written only when they differ, so an unchanged screen leaves them
    // alone.
    if (transform()->localScale() != Vector3(s, s, s)) transform()->SetLocalScale({s, s, s});
    if (transform()->localRotation() != Math::Identity()) transform()->SetLocalRotation(Math::Identity());
}

void Canvas::FollowAnchor() {
    const Transform* parent = transform()->parent();
    // Starts from the remembered anchor, not the current position, because the placement below
    // overwrites that position with a screen point.
    const Vector3 anchor = parent ? parent->TransformPoint(worldAnchor_) : worldAnchor_;
    const std::optional<Vector2> point = Projector() ? Projector()(anchor) : std::nullopt;
    // Stored before the early return: the draw walk reads it to skip the canvas, whose transform
    // then stays as it was.
    onScreen_ = point.has_value();
    if (!point) return;
    const Vector2 screen(float(Screen::width()), float(Screen::height()));
    const CanvasScaler* own = gameObject()->GetComponent<CanvasScaler>();
    // Without an enabled scaler of its own, the canvas takes the scale a default CanvasScaler
    // would give.
    const float uiScale = own && own->enabled() ? own->ComputeScale(screen) : CanvasScaler{}.ComputeScale(screen);
    const float s = uiScale * scaleFactor_;
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1, 1, 1);
    // Cancels the parent's scale, which the hierarchy multiplies in again. With s = 0.5, game
    // scale 2 and parent scale 4 the local scale is 0.25, so the canvas ends up at 1 = 0.5 * 2. A
    // parent scale near zero is left out of the division.
    auto divided = [s](float game, float by) { return std::abs(by) > 1e-6f ? s * game / by : s * game; };
    // A scale the game wrote since the last placement (a tween between passes) is the game's.
    if (!scaledForDraw_ || transform()->localScale() != drawScale_) gameScale_ = transform()->localScale();
    scaledForDraw_ = true;
    drawScale_ = {divided(gameScale_.x, parentScale.x), divided(gameScale_.y, parentScale.y),
                  divided(gameScale_.z, parentScale.z)};
    transform()->SetPositionAndRotation({point->x, point->y, 0}, Math::Identity());
    transform()->SetLocalScale(drawScale_);
}

void Canvas::ReleaseWorldCanvases() {
    for (const Ref<Canvas>& ref : EnabledList()) {
        Canvas* c = ref.Get();
        if (!c || !c->scaledForDraw_) continue;
        c->scaledForDraw_ = false;
        // If the scale is no longer the one the placement wrote, someone set it since, and that
        // newer value is kept.
        if (c->transform()->localScale() == c->drawScale_) c->transform()->SetLocalScale(c->gameScale_);
    }
}

void Canvas::Awake() {
    InstallUiSystems();
    EnsureRectTransform(gameObject());
    // Has to be read before FollowScreen, which moves a world canvas to its screen point.
    worldAnchor_ = transform()->localPosition();
    FollowScreen();
}

void Canvas::OnEnable() {
    EnabledList().push_back(Ref<Canvas>(this));
    FollowScreen();
}

// Other canvases cache raw root pointers; the bump makes them search again from here on, and the
// destructor does the same.
void Canvas::OnDestroy() { ++canvasVersion; }

void Canvas::OnDisable() {
    // Once off the list, the canvas is out of reach of ReleaseWorldCanvases, so it takes back the
    // game's scale here.
    if (scaledForDraw_) {
        scaledForDraw_ = false;
        if (transform()->localScale() == drawScale_) transform()->SetLocalScale(gameScale_);
    }
    auto& list = EnabledList();
    std::erase_if(list, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

void Canvas::Describe(Fields<Canvas>& f) {
    f("renderMode", &Canvas::renderMode_)("sortingLayerName", &Canvas::sortingLayerName_)(
        "sortingOrder", &Canvas::sortingOrder_)("overrideSorting", &Canvas::overrideSorting_)("scaleFactor",
                                                                                              &Canvas::scaleFactor_);
}

// ---- CanvasScaler ----

float CanvasScaler::ComputeScale(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(0.0001f, scaleFactor);
    // The logarithms below need positive ratios; a missing size gives a neutral scale.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending logarithms makes doubling and halving cancel out. A 2160 x 1920 screen against 1080
    // x 1920 gives 1 and 0; a match of 0.5 yields 2^0.5, about 1.41.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float t = Math::Clamp01(matchWidthOrHeight);
    return std::pow(2.0f, logWidth + (logHeight - logWidth) * t);
}

void CanvasScaler::Describe(Fields<CanvasScaler>& f) {
    f("uiScaleMode", &CanvasScaler::uiScaleMode)("referenceResolution", &CanvasScaler::referenceResolution)(
        "screenMatchMode", &CanvasScaler::screenMatchMode)("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)(
        "scaleFactor", &CanvasScaler::scaleFactor);
}

// ---- CanvasGroup ----

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f("alpha", &CanvasGroup::alpha_)("interactable", &CanvasGroup::interactable_)(
        "blocksRaycasts", &CanvasGroup::blocksRaycasts_)("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

GroupState ApplyGroups(GroupState state, const GameObject* go) {
    go->ForEachComponent<CanvasGroup>([&state](const CanvasGroup* g) {
        if (!g->enabled()) return;
        // Resets before folding, so the group's own values still count: parent alpha 0.5 and group
        // alpha 0.8 give 0.8 here, 0.4 without the flag.
        if (g->ignoreParentGroups()) state = GroupState{};
        state.alpha *= g->alpha();
        state.interactable = state.interactable && g->interactable();
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
    });
    return state;
}

// Climbs from the object itself, where ApplyGroups is folded from the top down; use it for a
// single object outside a walk.
GroupState GroupStateOf(const GameObject* go) {
    GroupState state;
    for (Transform* t = go->transform(); t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        bool stop = false;
        o->ForEachComponent<CanvasGroup>([&](const CanvasGroup* g) {
            if (!g->enabled()) return;
            state.alpha *= g->alpha();
            state.interactable = state.interactable && g->interactable();
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
            // Only a flag, so that further groups on the same object are still folded in before
            // the climb ends.
            stop = stop || g->ignoreParentGroups();
        });
        if (stop) break;
    }
    return state;
}

}  // namespace engine
