/*
 * Keeps one UI owner alive across scene loads and moves screens and popups through a few slots.
 * Awake claims the instance and subscribes to scene unloads; the show calls close or park the
 * slot's occupant, look a template up by type, instantiate it and then raise the shown event.
 * Closing empties a slot before its event runs, so a handler sees it free. Overlay fades share
 * FadeImage, which animates either a real image or a float member, so the alpha queries and
 * completion callbacks work with both.
 */
#include "framework/ui_manager.h"

#include "framework/scene_loader.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"

namespace game {

engine::Ref<UiManager> UiManager::instance_;

namespace {

// The member pointer lets one search serve both registries. The first row of the type decides
// alone: if its template is empty the result is null, even when a later row of that type has one.
// The pointer leads into the vector, so it holds only while the rows stay unchanged.
template <typename Row, typename Type>
const engine::Template* FindRow(const std::vector<Row>& rows, Type type, engine::Template Row::*field) {
    for (const Row& row : rows)
        if (row.type == type) return (row.*field) ? &(row.*field) : nullptr;
    return nullptr;
}

}  // namespace

void UiManager::Describe(engine::Fields<UiManager>& f) {
    f("canvas", &UiManager::canvas)("canvasGroup", &UiManager::canvasGroup)("uiCamera", &UiManager::uiCamera)(
        "fade", &UiManager::fade)("tutorialFade", &UiManager::tutorialFade)("loader", &UiManager::loader)(
        "touchBlocker", &UiManager::touchBlocker)("screensRoot", &UiManager::screensRoot)(
        "popupsRoot", &UiManager::popupsRoot)("screens", &UiManager::screens)("popups", &UiManager::popups);
}

void UiManager::Awake() {
    // A duplicate leaves before anything is set up: it has no input manager, and hooked_ stays
    // false, so its OnDestroy does not unsubscribe.
    if (UiManager* existing = instance_.Get(); existing && existing != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    inputManager = std::make_unique<game::InputManager>();
    if (engine::Image* image = fade.Get()) {
        image->SetAlpha(0);
        image->gameObject()->SetActive(false);
    }
    engine::DontDestroyOnLoad(gameObject());
    if (engine::Image* image = loader.Get()) {
        image->gameObject()->SetActive(true);
        image->SetAlpha(1);
    }
    if (!canvas || !fade || !loader || !touchBlocker || !tutorialFade || !screensRoot || !popupsRoot)
        engine::Log::Info("UiManager: some canvas references are not set; screens and popups go under its object");
    SceneLoader::OnSceneUnloaded.Subscribe(this, &UiManager::OnSceneUnloaded);
    hooked_ = true;
}

void UiManager::OnDestroy() {
    if (hooked_) SceneLoader::OnSceneUnloaded.Unsubscribe(this, &UiManager::OnSceneUnloaded);
    hooked_ = false;
}

// ---------------------------------------------------------------- screens

const engine::Template* UiManager::FindScreen(ScreenType type) const {
    return FindRow(screens, type, &ScreenInfo::screen);
}

const engine::Template* UiManager::FindPopup(PopupType type) const { return FindRow(popups, type, &PopupInfo::popup); }

// Parking a screen raises no closed event, while the destroy path does. With no live current
// screen and no destroy, an already parked screen stays parked.
engine::GameObject* UiManager::ShowScreen(ScreenType type, bool destroyCurrentScreen) {
    if (destroyCurrentScreen) {
        HideCurrentScreen();
        // Nothing can bring a parked screen back once a scene root replaces the screen.
        DestroyPrevScreen();
    } else if (engine::GameObject* current = activeScreen.Get()) {
        // The slot holds one parked screen, so the older one must go before its reference is
        // overwritten.
        DestroyPrevScreen();
        prevScreen = current;
        prevScreenType = activeScreenType;
        current->SetActive(false);
        activeScreen.Reset();
        activeScreenType = ScreenType::None;
    }
    // The lookup comes after the old screen was closed or parked, so an unknown type still takes
    // that screen away.
    const engine::Template* screen = FindScreen(type);
    if (!screen) {
        engine::Log::Error("UiManager: no screen template for " + std::string(engine::EnumName(type)));
        return nullptr;
    }
    engine::GameObject* created = engine::Instantiate(*screen, screensRoot ? screensRoot.Get() : transform());
    if (!created) return nullptr;
    activeScreen = created;
    activeScreenType = type;
    OnScreenShown.Raise(type);
    // Read from the slot again, because a shown handler may have closed or replaced the new
    // screen.
    return activeScreen.Get();
}

void UiManager::HideCurrentScreen() {
    engine::GameObject* screen = activeScreen.Get();
    // An empty slot raises no event; the type is cleared too, so that slot and type agree.
    if (!screen) {
        activeScreen.Reset();
        activeScreenType = ScreenType::None;
        return;
    }
    screen->SetActive(false);
    engine::Destroy(screen);
    activeScreen.Reset();
    const ScreenType closed = activeScreenType;
    OnScreenClosed.Raise(closed);
    // A closed handler may already have shown another screen; its type must then survive, so None
    // is written only while the slot is still empty.
    if (!activeScreen) activeScreenType = ScreenType::None;
}

// Does nothing without a parked screen, so the current one stays. Otherwise the current screen
// closes with its event first; the return of the parked one raises no shown event.
void UiManager::RestorePrevScreen() {
    engine::GameObject* parked = prevScreen.Get();
    if (!parked) return;
    HideCurrentScreen();
    activeScreen = parked;
    activeScreenType = prevScreenType;
    prevScreen.Reset();
    prevScreenType = ScreenType::None;
    parked->SetActive(true);
}

// Raises no closed event, and needs no SetActive because parking already deactivated the screen.
void UiManager::DestroyPrevScreen() {
    if (engine::GameObject* parked = prevScreen.Get()) engine::Destroy(parked);
    prevScreen.Reset();
    prevScreenType = ScreenType::None;
}

void UiManager::OnSceneUnloaded(const std::string&) { DestroyPrevScreen(); }

// ---------------------------------------------------------------- popups

engine::GameObject* UiManager::ShowPopup(PopupType type) {
    // Runs before the lookup, so a type without a template still closes the open popup.
    HideCurrentPopup();
    const engine::Template* popup = FindPopup(type);
    if (!popup) {
        engine::Log::Error("UiManager: no popup template for " + std::string(engine::EnumName(type)));
        return nullptr;
    }
    engine::GameObject* created = engine::Instantiate(*popup, popupsRoot ? popupsRoot.Get() : transform());
    if (!created) return nullptr;
    activePopup = created;
    activePopupType = type;
    OnPopupShown.Raise(type);
    // The shown handlers have run by this point, and the touch ends after them.
    if (game::InputManager* input = InputManager()) input->StopTouch();
    return activePopup.Get();
}

void UiManager::HideCurrentPopup() {
    engine::GameObject* popup = activePopup.Get();
    if (!popup) {
        activePopup.Reset();
        activePopupType = PopupType::None;
        return;
    }
    popup->SetActive(false);
    engine::Destroy(popup);
    activePopup.Reset();
    const PopupType closed = activePopupType;
    OnPopupClosed.Raise(closed);
    // As with screens, a popup opened by a closed handler keeps its own type.
    if (!activePopup) activePopupType = PopupType::None;
}

// ---------------------------------------------------------------- overlays

bool UiManager::IsUIVisible() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    // Without a group the UI counts as visible, which matches SetIsUIVisible having nothing to
    // hide then.
    return !group || group->alpha() > 0;
}

void UiManager::SetIsUIVisible(bool visible) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(visible ? 1.0f : 0.0f);
}

// SetUpdate(true) puts both kinds of fade on unscaled time, so a paused game still finishes them.
engine::Tween UiManager::FadeImage(engine::Image* image, float& standIn, float to, float duration) {
    if (image) return engine::DOFade(image, to, duration).SetUpdate(true);
    // The lambdas outlive this call and write through the pointer, so standIn must be a member of
    // this object, which the tween is bound to, and not a caller's local.
    float* value = &standIn;
    return engine::Tween::To(
               this, [value] { return *value; }, [value](float a) { *value = a; }, to, duration)
        .SetUpdate(true);
}

float UiManager::LoaderAlpha() const {
    if (const engine::Image* image = loader.Get())
        return image->gameObject()->activeInHierarchy() ? image->color().a : 0.0f;
    return loaderStandIn_;
}

float UiManager::FadeAlpha() const {
    if (const engine::Image* image = fade.Get())
        return image->gameObject()->activeInHierarchy() ? image->color().a : 0.0f;
    return fadeStandIn_;
}

bool UiManager::IsFadeShown() const { return FadeAlpha() > 0; }

bool UiManager::IsTouchBlockerActive() const {
    const engine::Image* blocker = touchBlocker.Get();
    return blocker && blocker->gameObject()->activeSelf();
}

void UiManager::HideLoader(float duration, std::function<void()> onComplete) {
    engine::Ref<engine::Image> image = loader;
    loaderTween_ = FadeImage(loader.Get(), loaderStandIn_, 0, duration);
    loaderTween_.OnComplete([image, done = std::move(onComplete)] {
        // Deactivated before done runs, so the callback already finds IsLoaderShown false. The
        // captured Ref is checked again because the image may be gone when the fade ends.
        if (engine::Image* i = image.Get()) i->gameObject()->SetActive(false);
        if (done) done();
    });
}

void UiManager::ShowFade(float duration, std::function<void()> onComplete) {
    // HideFade leaves the object inactive, and FadeAlpha would read 0 for the whole fade if it
    // were not switched on first.
    if (engine::Image* image = fade.Get()) image->gameObject()->SetActive(true);
    fadeTween_ = FadeImage(fade.Get(), fadeStandIn_, 1, duration);
    fadeTween_.OnComplete([done = std::move(onComplete)] {
        if (done) done();
    });
}

void UiManager::HideFade(float duration, std::function<void()> onComplete) {
    engine::Ref<engine::Image> image = fade;
    fadeTween_ = FadeImage(fade.Get(), fadeStandIn_, 0, duration);
    fadeTween_.OnComplete([image, done = std::move(onComplete)] {
        if (engine::Image* i = image.Get()) i->gameObject()->SetActive(false);
        if (done) done();
    });
}

void UiManager::SetTouchBlockerState(bool isEnabled) {
    if (engine::Image* blocker = touchBlocker.Get()) blocker->gameObject()->SetActive(isEnabled);
}

void UiManager::SetTutoialFadeState(bool isEnabled, float time) {
    engine::CanvasGroup* group = tutorialFade.Get();
    if (!group) return;
    if (isEnabled) {
        group->gameObject()->SetActive(true);
        // Showing restarts from transparent, while hiding below starts from whatever alpha the
        // group has reached.
        group->SetAlpha(0);
        tutorialFadeTween_ = engine::DOFade(group, 1, time).SetUpdate(true);
        return;
    }
    engine::Ref<engine::CanvasGroup> ref = group;
    tutorialFadeTween_ = engine::DOFade(group, 0, time).SetUpdate(true).OnComplete([ref] {
        if (engine::CanvasGroup* g = ref.Get()) g->gameObject()->SetActive(false);
    });
}

}  // namespace game
