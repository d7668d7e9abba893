/*
 * Flattens the enabled canvases into one back-to-front sequence of graphics. SortedBatches picks
 * and orders the canvases that sort on their own, WalkCanvases starts a walk at each, and Visit
 * recurses through the children, passing group state and clip down by value so that siblings do
 * not affect each other. BuildUiDrawList is one user of that walk: it places the canvases, copies
 * each graphic's geometry into an item, and only then gives world canvases their own scale back.
 * Other callers pass their own visitor to WalkCanvases.
 */
#include "platform/ui/draw_list.h"

#include <algorithm>

#include "platform/ui/effects.h"
#include "platform/ui/scroll_rect.h"

namespace engine {
namespace {

struct Batch {
    Canvas* canvas;
    bool overlay;
    int layer;
    int order;
};

// A nested canvas without overrideSorting starts no batch; Visit reaches it as part of its
// parent's tree.
bool StartsBatch(const Canvas* c) { return c->isRootCanvas() || c->overrideSorting(); }

// Canvases that draw on their own, in draw order: world canvases under the overlays, then by layer and
// order (stable: enable order breaks ties).
std::vector<Batch> SortedBatches() {
    std::vector<Batch> batches;
    for (const Ref<Canvas>& ref : Canvas::Enabled()) {
        Canvas* c = ref.Get();
        if (!c || !c->isActiveAndEnabled() || !StartsBatch(c)) continue;
        const Canvas* root = c->rootCanvas();
        // The root is asked, because placement only updates the flag on root canvases.
        if (!root->isOnScreen()) continue;
        const bool overlay = root->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
        batches.push_back({c, overlay, c->sortingLayerValue(), c->sortingOrder()});
    }
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        // When the kinds differ, a goes first exactly if b is the overlay. Within a kind the layer
        // outranks the order: layer 0, order 5 is drawn before layer 1, order 0.
        if (a.overlay != b.overlay) return b.overlay;
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    return batches;
}

Rect Intersect(const Rect& a, const Rect& b) {
    Vector2 lo = glm::max(a.min(), b.min());
    // The outer max turns disjoint rectangles into an empty one instead of an inverted one: 0..10
    // and 20..30 give lo = 20 and hi = 20.
    Vector2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return Rect::MinMax(lo, hi);
}

// The clip means something only while clipped is true.
struct WalkState {
    GroupState groups;
    bool clipped = false;
    Rect clip;
};

WalkState ApplyMasks(WalkState s, const GameObject* go) {
    go->ForEachComponent<RectMask2D>([&s](const RectMask2D* m) {
        if (!m->enabled()) return;
        Rect r = m->ScreenClip();
        // The first mask sets the clip and later ones can only narrow it.
        s.clip = s.clipped ? Intersect(s.clip, r) : r;
        s.clipped = true;
    });
    return s;
}

// The state a nested canvas inherits from the objects above it.
WalkState StateAbove(const GameObject* go) {
    std::vector<const GameObject*> chain;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) chain.push_back(t->gameObject());
    WalkState s;
    // The chain was collected upwards but is applied from the top down, since a group that ignores
    // its parents must discard what came before it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        s.groups = ApplyGroups(s.groups, *it);
        s = ApplyMasks(s, *it);
    }
    return s;
}

void AddEffects(const GameObject* go, UiDrawItem& item) {
    std::vector<Vector2> offsets;
    go->ForEachComponent<Shadow>([&](const Shadow* effect) {
        if (!effect->enabled()) return;
        // CopyOffsets appends, so the offsets of the previous effect have to go first.
        offsets.clear();
        effect->CopyOffsets(offsets);
        for (const Vector2& offset : offsets)
            item.effects.push_back({offset, effect->effectColor, effect->useGraphicAlpha});
    });
}

void Visit(GameObject* go, const Batch& batch, WalkState state,
           const std::function<void(const WalkedGraphic&)>& visit) {
    if (!go->activeInHierarchy()) return;
    if (go != batch.canvas->gameObject()) {
        // A switched-off canvas hides what it holds; one that sorts on its own draws as its own batch.
        bool elsewhere = false;
        go->ForEachComponent<Canvas>(
            [&](const Canvas* c) { elsewhere = elsewhere || !c->enabled() || c->overrideSorting(); });
        if (elsewhere) return;
    }
    // Applied before the object's own graphics are visited, so a group or mask on an object also
    // affects the graphics beside it.
    state.groups = ApplyGroups(state.groups, go);
    state = ApplyMasks(state, go);
    for (const auto& c : go->components()) {
        auto* g = FastCast<Graphic>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        visit({g, batch.canvas, batch.layer, batch.order, state.groups, state.clipped, state.clip});
    }
    // A copy, on a stack shared by the walk's levels: a visitor that re-parents an object must not
    // invalidate the walk.
    static std::vector<Transform*> pending;
    // Each level owns the range from..to; deeper levels push beyond it and trim back to their own
    // start. Elements are reached by index because those pushes may reallocate the vector.
    const size_t from = pending.size();
    const std::vector<Transform*>& children = go->transform()->children();
    pending.insert(pending.end(), children.begin(), children.end());
    const size_t to = pending.size();
    for (size_t i = from; i < to; ++i) Visit(pending[i]->gameObject(), batch, state, visit);
    pending.resize(from);
}

}  // namespace

void RefreshCanvases() {
    for (const Ref<Canvas>& ref : Canvas::Enabled())
        if (Canvas* c = ref.Get(); c && c->isRootCanvas()) c->FollowScreen();
}

void WalkCanvases(const std::function<void(const WalkedGraphic&)>& visit) {
    for (const Batch& batch : SortedBatches()) {
        GameObject* root = batch.canvas->gameObject();
        // A nested canvas with its own sorting is entered in the middle of the tree, so the groups
        // and masks above it are gathered first; a root starts fresh.
        WalkState state = batch.canvas->isRootCanvas() ? WalkState{} : StateAbove(root);
        Visit(root, batch, state, visit);
    }
}

void BuildUiDrawList(UiDrawList& out) {
    out.items.clear();
    RefreshCanvases();
    WalkCanvases([&out](const WalkedGraphic& w) {
        const RectTransform* rect = w.graphic->rectTransform();
        if (!rect) return;
        UiDrawItem item;
        item.graphic = w.graphic;
        item.canvas = w.canvas;
        item.sortingLayer = w.sortingLayer;
        item.sortingOrder = w.sortingOrder;
        item.corners = rect->GetWorldCorners();
        item.localToScreen = rect->transform()->localToWorldMatrix();
        item.localRect = rect->rect();
        item.groupAlpha = w.groups.alpha;
        item.color = w.graphic->color();
        item.color.a *= w.groups.alpha;
        item.clipped = w.clipped;
        item.clip = w.clip;
        if (auto* image = FastCast<Image>(static_cast<const Graphic*>(w.graphic))) {
            item.kind = UiDrawItem::Kind::Image;
            item.sprite = image->sprite();
            item.imageType = image->type();
            item.fillMethod = image->fillMethod();
            item.fillOrigin = image->fillOrigin();
            item.fillAmount = Math::Clamp01(image->fillAmount());
            item.fillClockwise = image->fillClockwise();
        } else if (auto* text = FastCast<Text>(w.graphic)) {
            item.kind = UiDrawItem::Kind::Text;
            item.glyphs = &text->GetLayout().quads;
        }
        AddEffects(w.graphic->gameObject(), item);
        out.items.push_back(std::move(item));
    });
    // Comes after the walk, since the corners and matrices copied into the items depend on the
    // drawing scale.
    Canvas::ReleaseWorldCanvases();
}

}  // namespace engine
