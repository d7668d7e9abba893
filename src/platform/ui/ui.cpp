#include "platform/ui/ui.h"

#include <unordered_set>

#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/scene/registry.h"
#include "platform/time/engine.h"

namespace engine {
namespace {

uint64_t Key(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }

struct Visibility {
    std::vector<Ref<Graphic>> visible;
};

Visibility& V() {
    static Visibility v;
    return v;
}

void Notify(Graphic* g, bool visible) {
    GameObject* go = g->gameObject();
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (visible) c->OnBecameVisible();
        else c->OnBecameInvisible();
    }
}

// Graphics overlapping the screen now, compared with the last pass.
void UpdateVisibility() {
    Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    std::vector<Ref<Graphic>> now;
    WalkCanvases([&](const WalkedGraphic& w) {
        const RectTransform* rect = w.graphic->rectTransform();
        if (!rect) return;
        Rect r = rect->WorldRect();
        if (!r.Overlaps(screen) || (w.clipped && !r.Overlaps(w.clip))) return;
        now.push_back(Ref<Graphic>(w.graphic));
    });
    std::unordered_set<uint64_t> before, after;
    for (const Ref<Graphic>& g : V().visible) before.insert(Key(g.Id()));
    for (const Ref<Graphic>& g : now) after.insert(Key(g.Id()));
    std::vector<Ref<Graphic>> previous;
    previous.swap(V().visible);
    V().visible = now;
    for (const Ref<Graphic>& g : previous)
        if (Graphic* live = g.Get(); live && !after.contains(Key(g.Id()))) Notify(live, false);
    for (const Ref<Graphic>& g : now)
        if (Graphic* live = g.Get(); live && !before.contains(Key(g.Id()))) Notify(live, true);
}

}  // namespace

void RunUiLayoutPass() {
    RefreshCanvases();
    LayoutRebuilder::RebuildPending();
    UpdateVisibility();
}

void InstallUiSystems() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallInputSystem();
    Engine::AddSystem(Stage::AfterUpdate, UiEventsOrder, "ui events", [](float) { EventSystem::Process(); });
    Engine::AddSystem(Stage::AfterLate, UiLayoutOrder, "ui layout", [](float) { RunUiLayoutPass(); });
    Engine::AddResetHandler([] {
        EventSystem::Reset();
        V().visible.clear();
    });
}

void RegisterUiComponents() {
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
