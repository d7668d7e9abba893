/*
 * Joins the UI to the frame loop, tells components when their graphic enters or leaves the screen,
 * and registers the UI component types. The layout system runs RunUiLayoutPass, whose last step
 * compares the graphics on screen with the list kept from the previous pass. That list lives in
 * one static Visibility, which the engine's reset handler empties.
 */
#include "platform/ui/ui.h"

#include <algorithm>
#include <utility>

#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/scene/registry.h"
#include "platform/time/engine.h"

namespace engine {
namespace {

// Packs the generation above the index, so an index reused under a new generation gets a different
// key: generation 1, index 5 gives 0x100000005.
uint64_t Key(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }

struct Visibility {
    std::vector<Ref<Graphic>> visible;
    std::vector<Ref<Graphic>> now;        // this pass's list, kept for its capacity
    std::vector<uint64_t> before, after;  // sorted keys of the last pass's list and of this one
};

Visibility& V() {
    static Visibility v;
    return v;
}

void Notify(Graphic* g, bool visible) {
    GameObject* go = g->gameObject();
    // Indexed, with the size read each turn, because a handler may add components and an iterator
    // would not survive that.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (visible) c->OnBecameVisible();
        else c->OnBecameInvisible();
    }
}

// Graphics overlapping the screen now, compared with the last pass.
void UpdateVisibility() {
    Visibility& v = V();
    Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    std::vector<Ref<Graphic>>& now = v.now;
    now.clear();
    WalkCanvases([&](const WalkedGraphic& w) {
        const RectTransform* rect = w.graphic->rectTransform();
        if (!rect) return;
        Rect r = rect->WorldRect();
        // A clipped graphic must overlap both the screen and its clip; one scrolled out of a mask
        // counts as invisible.
        if (!r.Overlaps(screen) || (w.clipped && !r.Overlaps(w.clip))) return;
        now.push_back(Ref<Graphic>(w.graphic));
    });
    auto keys = [](const std::vector<Ref<Graphic>>& list, std::vector<uint64_t>& out) {
        out.clear();
        for (const Ref<Graphic>& g : list) out.push_back(Key(g.Id()));
        // Sorting makes the comparison independent of the walk order, so reordered graphics cause
        // no notices, and allows the binary search below.
        std::sort(out.begin(), out.end());
    };
    auto contains = [](const std::vector<uint64_t>& sorted, const Ref<Graphic>& g) {
        return std::binary_search(sorted.begin(), sorted.end(), Key(g.Id()));
    };
    keys(v.visible, v.before);
    keys(now, v.after);
    if (v.before == v.after) {  // the same graphics: nothing to tell
        v.visible.swap(now);
        return;
    }
    // The notices run game code: they work on lists of their own.
    const std::vector<Ref<Graphic>> previous = std::exchange(v.visible, now), shown = now;
    // Copied because a handler that runs another pass would overwrite the shared key lists.
    // v.visible already holds the new list, so such a pass compares against the current state.
    const std::vector<uint64_t> before = v.before, after = v.after;
    // With A and B before and B and C now, A is told it left, then C that it appeared, and B hears
    // nothing. Graphics destroyed meanwhile are skipped.
    for (const Ref<Graphic>& g : previous)
        if (Graphic* live = g.Get(); live && !contains(after, g)) Notify(live, false);
    for (const Ref<Graphic>& g : shown)
        if (Graphic* live = g.Get(); live && !contains(before, g)) Notify(live, true);
}

}  // namespace

// The order matters: layouts rebuild against refreshed canvases, and visibility reads the
// rectangles that result.
void RunUiLayoutPass() {
    RefreshCanvases();
    LayoutRebuilder::RebuildPending();
    UpdateVisibility();
}

void InstallUiSystems() {
    static bool installed = false;
    if (installed) return;
    // Set before the calls below, so a nested call returns at once.
    installed = true;
    InstallInputSystem();
    Engine::AddSystem(Stage::AfterUpdate, UiEventsOrder, "ui events", [](float) { EventSystem::Process(); });
    Engine::AddSystem(Stage::AfterLate, UiLayoutOrder, "ui layout", [](float) { RunUiLayoutPass(); });
    Engine::AddResetHandler([] {
        EventSystem::Reset();
        // After a reset each graphic on screen counts as newly visible. The installed flag stays
        // set, so the systems are not added twice.
        V().visible.clear();
    });
}

void RegisterUiComponents() {
    // The names are plain strings: renaming a class does not change the name it is registered
    // under.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Shadow>("Shadow");
    ComponentRegistry::Register<Outline>("Outline");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
}

}  // namespace engine
