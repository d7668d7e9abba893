/*
 * Runs a row of comic sheets as a small state machine driven by Update and button taps. ShowSheet
 * activates one sheet and loads its delay into currentShowDelay, Update counts that down, and
 * FadeInCurrent then fades the sheet in and wires its button. The tap unwires the button and calls
 * ShowSheet with the next index; an index past the end runs the completion action instead.
 */
#include "levels/comics_screen.h"

#include "platform/time/time.h"
#include "platform/ui/ui_tweens.h"

namespace game {

// The true argument lets the search reach inactive objects: Awake looks up groups on sheets that
// ShowSheet(0) has just deactivated.
engine::CanvasGroup* SheetGroup(engine::GameObject* root) {
    return root ? root->GetComponentInChildren<engine::CanvasGroup>(true) : nullptr;
}

engine::Button* SheetButton(engine::GameObject* root) {
    return root ? root->GetComponentInChildren<engine::Button>(true) : nullptr;
}

void ComicsScreen::ScreenInfo::Describe(engine::Fields<ScreenInfo>& f) {
    f("screenRoot", &ScreenInfo::screenRoot)("buttonShowDelay", &ScreenInfo::buttonShowDelay);
}

void ComicsScreen::Describe(engine::Fields<ComicsScreen>& f) { f("sheetsSequence", &ComicsScreen::sheetsSequence); }

void ComicsScreen::Initialize(std::function<void()> onComplete) { onCompleteAction = std::move(onComplete); }

// With an empty sequence ShowSheet(0) goes straight to the completion action, so that action has
// to be set through Initialize before Awake to be run in this case.
void ComicsScreen::Awake() {
    currentSheetIndex = 0;
    ShowSheet(0);
    for (const ScreenInfo& sheet : sheetsSequence) {
        if (engine::Button* button = SheetButton(sheet.screenRoot.Get())) button->SetInteractable(false);
        if (engine::CanvasGroup* group = SheetGroup(sheet.screenRoot.Get())) group->SetAlpha(0);
    }
}

void ComicsScreen::ShowSheet(int index) {
    if (index < 0 || size_t(index) >= sheetsSequence.size()) {
        if (onCompleteAction) onCompleteAction();
        return;
    }
    for (size_t i = 0; i < sheetsSequence.size(); ++i)
        if (engine::GameObject* root = sheetsSequence[i].screenRoot.Get()) root->SetActive(int(i) == index);
    const ScreenInfo& sheet = sheetsSequence[size_t(index)];
    currentShowDelay = sheet.buttonShowDelay;
    engine::GameObject* root = sheet.screenRoot.Get();
    currentRoot = root ? root->transform() : nullptr;
}

// A negative currentShowDelay means that no sheet is waiting. An authored delay of 0 still passes
// the first check and fades in on the next Update; setting -1 afterwards makes the fade start once
// per sheet.
void ComicsScreen::Update() {
    if (currentShowDelay < 0) return;
    currentShowDelay -= engine::Time::deltaTime();
    if (currentShowDelay > 0) return;
    currentShowDelay = -1;
    FadeInCurrent();
}

void ComicsScreen::FadeInCurrent() {
    engine::Transform* root = currentRoot.Get();
    engine::GameObject* sheet = root ? root->gameObject() : nullptr;
    const engine::Ref<engine::Button> button = SheetButton(sheet);
    // Taps are accepted only once the fade is complete, or at once when the sheet has no canvas
    // group. The button is held as a Ref because it may be gone by the time the fade ends.
    const auto takeTaps = [this, button] {
        engine::Button* b = button.Get();
        if (!b) return;
        b->SetInteractable(true);
        b->onClick.Subscribe(this, &ComicsScreen::SheetButton_OnClick);
        wiredButton_ = button;
    };
    if (engine::CanvasGroup* group = SheetGroup(sheet))
        engine::DOFade(group, 1, SheetFadeDuration).OnComplete(takeTaps);
    else takeTaps();
}

void ComicsScreen::SheetButton_OnClick() {
    if (engine::Button* b = wiredButton_.Get()) {
        b->SetInteractable(false);
        b->onClick.Unsubscribe(this, &ComicsScreen::SheetButton_OnClick);
    }
    // All button state is cleared before ShowSheet, because after the last sheet that call runs
    // the completion action, which is outside code.
    wiredButton_.Reset();
    ++currentSheetIndex;
    ShowSheet(currentSheetIndex);
}

}  // namespace game
