#include "framework/ui_manager.h"

#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace game {

engine::Ref<UiManager> UiManager::instance_;

void UiManager::Awake() {
    if (UiManager* existing = instance_.Get(); existing && existing != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    inputManager_ = std::make_unique<game::InputManager>();
    engine::DontDestroyOnLoad(gameObject());
}

void UiManager::HideLoader(float duration, std::function<void()> onComplete) {
    Start(loaderFade_, loaderAlpha_, 0, duration, std::move(onComplete));
}

void UiManager::ShowFade(float duration, std::function<void()> onComplete) {
    Start(coverFade_, fadeAlpha_, 1, duration, std::move(onComplete));
}

void UiManager::HideFade(float duration, std::function<void()> onComplete) {
    Start(coverFade_, fadeAlpha_, 0, duration, std::move(onComplete));
}

void UiManager::Start(Fade& fade, float from, float to, float duration, std::function<void()> onComplete) {
    fade = Fade{true, from, to, duration, 0, std::move(onComplete)};
}

void UiManager::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    Advance(loaderFade_, loaderAlpha_, dt);
    Advance(coverFade_, fadeAlpha_, dt);
}

void UiManager::Advance(Fade& fade, float& alpha, float dt) {
    if (!fade.active) return;
    fade.elapsed += dt;
    const float t = fade.duration > 0 ? engine::Math::Clamp01(fade.elapsed / fade.duration) : 1.0f;
    alpha = engine::Math::LerpUnclamped(fade.from, fade.to, t);
    if (t < 1) return;
    fade.active = false;
    std::function<void()> done = std::move(fade.onComplete);
    fade.onComplete = nullptr;
    if (done) done();
}

}  // namespace game
