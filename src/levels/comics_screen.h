// ComicsScreen (ScreenType Comics): the introduction comics before the first level. Sheets show one
// at a time: each waits its buttonShowDelay, fades in over 0.2 s (bound to its canvas group) and then
// takes a tap on its button, which moves on to the next sheet; after the last sheet the completion
// action runs.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace game {

class ComicsScreen : public engine::Component {
public:
    static constexpr float SheetFadeDuration = 0.2f;

    struct ScreenInfo {
        engine::Ref<engine::GameObject> screenRoot;
        float buttonShowDelay = 0;
        static void Describe(engine::Fields<ScreenInfo>& f);
    };

    std::vector<ScreenInfo> sheetsSequence;
    std::function<void()> onCompleteAction;
    float currentShowDelay = -1;
    int currentSheetIndex = 0;
    engine::Ref<engine::Transform> currentRoot;

    void Initialize(std::function<void()> onComplete);

    void Awake() override;
    void Update() override;

    static void Describe(engine::Fields<ComicsScreen>& f);

private:
    void ShowSheet(int index);
    void FadeInCurrent();
    void SheetButton_OnClick();
    engine::Ref<engine::Button> wiredButton_;
};

// The canvas group and button of a comics sheet's root (null when absent).
engine::CanvasGroup* SheetGroup(engine::GameObject* root);
engine::Button* SheetButton(engine::GameObject* root);

}  // namespace game
