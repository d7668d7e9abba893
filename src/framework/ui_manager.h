// UiManager: the persistent canvas owner of the first scene, with the input manager and the opaque
// loading cover. A second UiManager destroys its own object; the first keeps itself across scene loads.
//
// This holds what start-up needs (the instance, the input manager, the loader and the scene-change
// cover with completion callbacks); screens and popups join with the screen manager. Fades run on
// unscaled time in the UiManager's own per-frame step and call their completion once, when they end.
#pragma once

#include <functional>
#include <memory>

#include "framework/input_manager.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace game {

class UiManager : public engine::Component {
public:
    static UiManager* Instance() { return instance_.Get(); }

    game::InputManager* InputManager() const { return inputManager_.get(); }

    // The loader is shown (opaque) from creation until HideLoader has faded it out.
    void HideLoader(float duration, std::function<void()> onComplete);
    bool IsLoaderShown() const { return loaderAlpha_ > 0; }
    bool IsLoaderFading() const { return loaderFade_.active; }
    float LoaderAlpha() const { return loaderAlpha_; }

    // The scene-change cover.
    void ShowFade(float duration, std::function<void()> onComplete);
    void HideFade(float duration, std::function<void()> onComplete = nullptr);
    float FadeAlpha() const { return fadeAlpha_; }

    void Awake() override;
    void Update() override;

private:
    struct Fade {
        bool active = false;
        float from = 0, to = 0, duration = 0, elapsed = 0;
        std::function<void()> onComplete;
    };
    static void Start(Fade& fade, float from, float to, float duration, std::function<void()> onComplete);
    static void Advance(Fade& fade, float& alpha, float dt);

    std::unique_ptr<game::InputManager> inputManager_;
    float loaderAlpha_ = 1;
    float fadeAlpha_ = 0;
    Fade loaderFade_;
    Fade coverFade_;
    static engine::Ref<UiManager> instance_;
};

}  // namespace game
