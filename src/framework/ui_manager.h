// UiManager: the owner of the one persistent UI canvas, its screens, popups and full-screen overlays.
//
// It lives in the first scene and survives every load; a second UiManager (a later scene's copy)
// destroys its own object at creation and the first keeps its state. Everything reaches it through
// UiManager::Instance().
//
// Screens and popups are made from two registries of templates (the first row of a type wins) under
// screensRoot and popupsRoot, children of the persistent canvas. There is at most one current
// screen, one parked screen (ShowScreen without destroy; RestorePrevScreen brings it back as it was)
// and one popup: a new popup always replaces the open one, whose OnPopupClosed comes first, and ends
// the touch in progress. A closed screen or popup is deactivated at once and destroyed at the end of
// the frame; its closed event runs with the slot already empty and the type still set.
// A parked screen that can never come back is destroyed: when a newer one is parked, when a screen is
// shown with destroy, and when a scene is unloaded (it would hold the old scene's objects).
//
// Overlays: the opaque loader (shown from creation until HideLoader), the scene-load fade, the
// tutorial fade and the touch blocker. Fades are tweens on unscaled time bound to the faded object;
// completion callbacks run once, when the fade ends. A missing overlay reference is logged at
// creation and its fades still time out and call back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/input_manager.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace game {

enum class ScreenType : int {
    None = 0,
    Result = 1,
    Loader = 2,
    Ingame = 3,
    Menu = 4,
    ItemUnlock = 5,
    Comics = 6,
    Shop = 7,
    Hangar = 8,
    Map = 9,
};
ENGINE_ENUM(ScreenType, None, Result, Loader, Ingame, Menu, ItemUnlock, Comics, Shop, Hangar, Map)

enum class PopupType : int {
    None = 0,
    RwPopup = 1,
    VehiclesPopup = 2,
    ReceptionFull = 3,
    MessagePopup = 4,
    VipCustomer = 5,
    FirePopup = 6,
    EmptyCircleFade = 7,
    ExchangePopup = 8,
};
ENGINE_ENUM(PopupType, None, RwPopup, VehiclesPopup, ReceptionFull, MessagePopup, VipCustomer, FirePopup,
            EmptyCircleFade, ExchangePopup)

class UiManager : public engine::Component {
public:
    struct ScreenInfo {
        ScreenType type = ScreenType::None;
        engine::Template screen;
        static void Describe(engine::Fields<ScreenInfo>& f) {
            f("type", &ScreenInfo::type)("screen", &ScreenInfo::screen);
        }
    };
    struct PopupInfo {
        PopupType type = PopupType::None;
        engine::Template popup;
        static void Describe(engine::Fields<PopupInfo>& f) { f("type", &PopupInfo::type)("popup", &PopupInfo::popup); }
    };

    engine::Event<ScreenType> OnScreenClosed;
    engine::Event<PopupType> OnPopupClosed;
    engine::Event<ScreenType> OnScreenShown;
    engine::Event<PopupType> OnPopupShown;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Image> fade;
    engine::Ref<engine::CanvasGroup> tutorialFade;
    engine::Ref<engine::Image> loader;
    engine::Ref<engine::Image> touchBlocker;
    engine::Ref<engine::Transform> screensRoot;
    engine::Ref<engine::Transform> popupsRoot;
    std::vector<ScreenInfo> screens;
    std::vector<PopupInfo> popups;

    static UiManager* Instance() { return instance_.Get(); }

    engine::Camera* UiCamera() const { return uiCamera.Get(); }
    engine::Canvas* Canvas() const { return canvas.Get(); }
    // The full-screen pointer area (ServiceHub.InputManager), made with the manager.
    game::InputManager* InputManager() const { return inputManager.get(); }
    engine::GameObject* ActiveScreen() const { return activeScreen.Get(); }
    ScreenType ActiveScreenType() const { return activeScreenType; }
    engine::GameObject* ActivePopup() const { return activePopup.Get(); }
    PopupType ActivePopupType() const { return activePopupType; }
    // The parked screen (ShowScreen without destroy), or null.
    engine::GameObject* PrevScreen() const { return prevScreen.Get(); }
    ScreenType PrevScreenType() const { return prevScreenType; }
    bool IsUIVisible() const;
    void SetIsUIVisible(bool visible);

    engine::GameObject* ShowScreen(ScreenType type, bool destroyCurrentScreen);
    void HideCurrentScreen();
    void RestorePrevScreen();
    engine::GameObject* ShowPopup(PopupType type);
    void HideCurrentPopup();

    // The loader, the scene-load fade, the touch blocker and the tutorial fade.
    void HideLoader(float duration, std::function<void()> onComplete);
    void ShowFade(float duration, std::function<void()> onComplete);
    void HideFade(float duration, std::function<void()> onComplete = nullptr);
    void SetTouchBlockerState(bool isEnabled);
    void SetTutoialFadeState(bool isEnabled, float time);

    bool IsLoaderShown() const { return LoaderAlpha() > 0; }
    bool IsLoaderFading() const { return loaderTween_.IsActive(); }
    float LoaderAlpha() const;
    float FadeAlpha() const;
    bool IsFadeShown() const;
    bool IsTouchBlockerActive() const;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<UiManager>& f);

private:
    const engine::Template* FindScreen(ScreenType type) const;
    const engine::Template* FindPopup(PopupType type) const;
    void DestroyPrevScreen();
    void OnSceneUnloaded(const std::string& sceneName);
    // A fade of the image's alpha (or, without an image, of a stand-in value) bound to the image.
    engine::Tween FadeImage(engine::Image* image, float& standIn, float to, float duration);

    std::unique_ptr<game::InputManager> inputManager;
    engine::Ref<engine::GameObject> activeScreen;
    engine::Ref<engine::GameObject> prevScreen;
    engine::Ref<engine::GameObject> activePopup;
    ScreenType activeScreenType = ScreenType::None;
    ScreenType prevScreenType = ScreenType::None;
    PopupType activePopupType = PopupType::None;

    engine::Tween loaderTween_;
    engine::Tween fadeTween_;
    engine::Tween tutorialFadeTween_;
    float loaderStandIn_ = 1;
    float fadeStandIn_ = 0;
    bool hooked_ = false;
    static engine::Ref<UiManager> instance_;
};

}  // namespace game
