/*
 * Drives the hangar mode's interface mostly by reacting to events: Initialize puts the widgets
 * into their starting state, OnEnable subscribes, and the handlers then switch roots on and off,
 * set texts and start fades. Tutorial steps choose the header phrase and decide whether open
 * popups carry pointing fingers, which Update keeps matched to the popups while there are any. The
 * first touch after enabling swaps the drag hint for the joystick. Authored references are
 * resolved and tested at each use, so a screen without some widget skips that part.
 */
#include "hangar/hangar_screen.h"

#include <algorithm>

#include "character/target_pointing_controller.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "framework/tutorial_data.h"
#include "hangar/drone_progress_bar.h"
#include "hangar/game_notification.h"
#include "hangar/switchable_popup_base.h"
#include "hangar/upgrade_popups_handler.h"
#include "platform/scene/resources.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_tweens.h"

namespace game {

namespace {

constexpr float HintFadeDuration = 0.15f;
constexpr float JoystickFadeDuration = 0.2f;
constexpr float QuestBounceScale = 1.2f;
constexpr float QuestBounceDuration = 0.8f;
constexpr float QuestVfxDelay = 0.2f;

// Null while no data hub exists, so callers must test the result.
TutorialData* Tutorial() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Tutorial() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace

// One table shared by all screens. It is built on first call, so a library can fill it before any
// screen exists. Each entry must be tested before use, because calling an empty std::function is
// an error.
HangarScreen::HooksTable& HangarScreen::Hooks() {
    static HooksTable hooks;
    return hooks;
}

void HangarScreen::Describe(engine::Fields<HangarScreen>& f) {
    f("moneyWidgets", &HangarScreen::moneyWidgets)("handler", &HangarScreen::handler)(
        "onTutorialHideObjects", &HangarScreen::onTutorialHideObjects)(
        "movementFingerTutorial", &HangarScreen::movementFingerTutorial)("joystick", &HangarScreen::joystick)(
        "textRoot", &HangarScreen::textRoot)("headerText", &HangarScreen::headerText)(
        "targetPointing", &HangarScreen::targetPointing)("controller", &HangarScreen::controller)(
        "vehiclesPopupButton", &HangarScreen::vehiclesPopupButton)("droneBar", &HangarScreen::droneBar)(
        "questsRoot", &HangarScreen::questsRoot)("questsText", &HangarScreen::questsText)(
        "questProgress", &HangarScreen::questProgress)("questRewardCounter", &HangarScreen::questRewardCounter)(
        "questMoneyRoot", &HangarScreen::questMoneyRoot)("completeQuestVfx", &HangarScreen::completeQuestVfx)(
        "questLabelBounceCurve", &HangarScreen::questLabelBounceCurve);
}

// Joystick and hint both start invisible; the hint fades in at once, while the joystick waits for
// the first touch. The text and quest panels stay hidden until an event brings them up.
void HangarScreen::Initialize(int, ChargeableItemsHandler* chargeableItems) {
    if (UpgradePopupsHandler* popups = handler.Get()) popups->Initialize();
    if (engine::CanvasGroup* stick = joystick.Get()) stick->SetAlpha(0);
    if (engine::CanvasGroup* hint = movementFingerTutorial.Get()) {
        // The object has to be active again here, because the touch and tutorial handlers switch
        // it off and not just transparent.
        hint->gameObject()->SetActive(true);
        hint->SetAlpha(0);
        engine::Tween::Kill(hint);
        engine::DOFade(hint, 1, HintFadeDuration);
    }
    if (TargetPointingController* pointing = targetPointing.Get()) {
        // The pointing controller is handed an address, so the empty target list is static and
        // outlives this call.
        static const TargetPointingController::LevelTargets noTargets;
        pointing->Initialize(&noTargets, UiPointerType::Arrow);
    }
    SetActive(textRoot, false);
    SetActive(questsRoot, false);
    if (Hooks().setChargeableItems) Hooks().setChargeableItems(vehiclesPopupButton.Get(), chargeableItems);
}

GameNotificationsController* HangarScreen::NotificationsController() const { return controller.Get(); }

ManualMoneyWidget* HangarScreen::GetWidgetByCurrency(Currency currency) const {
    for (const auto& ref : moneyWidgets)
        if (ManualMoneyWidget* widget = ref.Get(); widget && widget->Currency() == currency) return widget;
    return nullptr;
}

engine::Transform* HangarScreen::GetEventButtonRoot(HangarZoneType zone, NotificationType type) const {
    GameNotificationsController* row = controller.Get();
    engine::RectTransform* root = row ? row->GetTutorialFingerRoot(zone, type) : nullptr;
    return root ? root->transform() : nullptr;
}

engine::Transform* HangarScreen::GetEventButtonRoot(NotificationType type) const {
    GameNotificationsController* row = controller.Get();
    engine::RectTransform* root = row ? row->GetTutorialFingerRoot(type) : nullptr;
    return root ? root->transform() : nullptr;
}

// The touch flag is raised on every enable, which is what makes the next touch count as a first
// one again. subscribed_ keeps a second call from registering the handlers twice.
void HangarScreen::OnEnable() {
    listensToTouch_ = true;
    EventsService* events = ServiceHub::EventsService();
    if (!events || subscribed_) return;
    events->OnTutorialStateChanged.Subscribe(this, &HangarScreen::Events_OnTutorialStateChanged);
    events->HangarEvents().OnTutorialStateSwitched.Subscribe(this, &HangarScreen::HangarEvents_OnTutorialStateSwitched);
    events->OnTouchStarted.Subscribe(this, &HangarScreen::Events_OnTouchStarted);
    events->HangarEvents().OnQuestUpdated.Subscribe(this, &HangarScreen::HangarEvents_OnQuestUpdated);
    events->HangarEvents().OnQuestAnimationNeeded.Subscribe(this, &HangarScreen::HangarEvents_OnQuestAnimationNeeded);
    subscribed_ = true;
}

void HangarScreen::OnDisable() {
    EventsService* events = ServiceHub::EventsService();
    if (!events || !subscribed_) return;
    events->OnTutorialStateChanged.Unsubscribe(this, &HangarScreen::Events_OnTutorialStateChanged);
    events->HangarEvents().OnTutorialStateSwitched.Unsubscribe(this,
                                                               &HangarScreen::HangarEvents_OnTutorialStateSwitched);
    // The touch handler removes itself after the first touch, so it is detached here only if no
    // touch has come since enabling.
    if (listensToTouch_) events->OnTouchStarted.Unsubscribe(this, &HangarScreen::Events_OnTouchStarted);
    listensToTouch_ = false;
    events->HangarEvents().OnQuestUpdated.Unsubscribe(this, &HangarScreen::HangarEvents_OnQuestUpdated);
    events->HangarEvents().OnQuestAnimationNeeded.Unsubscribe(this, &HangarScreen::HangarEvents_OnQuestAnimationNeeded);
    subscribed_ = false;
}

// Runs only while at least one finger exists, so outside buy steps it costs a single check. Closed
// popups are pruned first, then popups opened since the last frame get their finger; if pruning
// empties the list, nothing is added.
void HangarScreen::Update() {
    if (fingerByPopup.empty()) return;
    PruneFingers();
    if (!fingerByPopup.empty()) AddFingers();
}

// ---- tutorial ----

void HangarScreen::Events_OnTutorialStateChanged(bool hasStarted, TutorialType type) {
    isTutorialActive = hasStarted;
    // Only the first entry for this tutorial type is used. Its roots are hidden when the tutorial
    // starts and shown again when it ends; a type without an entry changes no roots.
    auto entry = std::find_if(onTutorialHideObjects.begin(), onTutorialHideObjects.end(),
                              [type](const RootsByTutorialType& r) { return r.type == type; });
    if (entry != onTutorialHideObjects.end())
        for (const auto& root : entry->rootsForDisable) SetActive(root, !hasStarted);
    // The end of a tutorial hides the header; at the start it is left for the step handler to set.
    if (!hasStarted) SetActive(textRoot, false);
    if (engine::CanvasGroup* hint = movementFingerTutorial.Get()) {
        // The running fade is stopped before the object is switched off, and this happens both at
        // the start and at the end of a tutorial.
        engine::Tween::Kill(hint);
        hint->gameObject()->SetActive(false);
    }
}

void HangarScreen::HangarEvents_OnTutorialStateSwitched(HangarQuestState state, StateAction action,
                                                        BaseHangarState* step) {
    isTutorialActive = true;
    // Walking to the reception is the one step that brings the drag hint back, after the
    // tutorial's start has switched it off.
    if (action == StateAction::ReachTarget && state == HangarQuestState::ReceptionUnlock) {
        if (engine::CanvasGroup* hint = movementFingerTutorial.Get()) {
            hint->gameObject()->SetActive(true);
            // Stops a fade-out that may still be running, whose completion would switch the hint
            // off again.
            engine::Tween::Kill(hint);
            engine::DOFade(hint, 1, HintFadeDuration);
        }
    }
    ShowHeader(state, step);
    // Repeating a buy step keeps the fingers already placed, since AddFingers skips popups that
    // have one.
    if (action == StateAction::Buy) AddFingers();
    else RemoveFingers();
}

// Looks up the phrase for the state, first match wins, and hides the header when there is none, so
// an earlier step's text does not linger.
void HangarScreen::ShowHeader(HangarQuestState state, BaseHangarState* step) {
    const TutorialData* data = Tutorial();
    const TutorialTypes::TutorialPhraseByState* phrase = nullptr;
    if (data)
        for (const auto& p : data->tutorialPhrases)
            if (p.state == state) {
                phrase = &p;
                break;
            }
    if (!phrase) return SetActive(textRoot, false);
    std::string text = phrase->text;
    // The hook gives null for steps without a money target; the phrase is then shown exactly as
    // authored.
    const std::vector<Cost>* price = Hooks().targetMoneyAmount ? Hooks().targetMoneyAmount(step) : nullptr;
    // Only the first "{}" is replaced, and its two characters make way for the price. In "Earn {}
    // now" the match is at 5, giving "Earn ", the price, then " now". A phrase without the mark is
    // left unchanged.
    if (price)
        if (size_t at = text.find("{}"); at != std::string::npos)
            text.replace(at, 2, ListCostExtends::ToPriceString(*price));
    if (engine::Text* header = headerText.Get()) header->SetText(text);
    SetActive(textRoot, true);
}

// Can be called repeatedly: it gives a finger only to active popups that lack one. Both the buy
// step and Update rely on this.
void HangarScreen::AddFingers() {
    UpgradePopupsHandler* popups = handler.Get();
    const TutorialData* data = Tutorial();
    if (!popups || !data) return;
    const engine::Template finger = engine::Resources::Load(data->tutorialFinger);
    if (!finger) return;
    for (SwitchablePopupBase* popup : popups->ActivePopups()) {
        if (!popup) continue;
        engine::GameObject* owner = popup->gameObject();
        // Entries are matched by the popup's live object. An entry whose popup is gone resolves to
        // null and so cannot match a live owner.
        const bool hasFinger = std::any_of(fingerByPopup.begin(), fingerByPopup.end(),
                                           [owner](const auto& entry) { return entry.first.Get() == owner; });
        if (hasFinger) continue;
        engine::GameObject* made = engine::Instantiate(finger, popup->transform());
        if (!made) continue;
        // The popup itself supplies the place to point at, so the position is set after the finger
        // has been created under it.
        made->transform()->SetPosition(popup->TutorialFingerRootPosition());
        fingerByPopup.emplace_back(owner, made);
    }
}

// Fingers that went away by themselves resolve to null and are skipped; clearing the list also
// stops the work in Update.
void HangarScreen::RemoveFingers() {
    for (const auto& [popup, finger] : fingerByPopup)
        if (engine::GameObject* go = finger.Get()) engine::Destroy(go);
    fingerByPopup.clear();
}

// Forgets pairs but destroys nothing. If a finger vanished while its popup is still open, dropping
// the pair lets AddFingers make a new one, provided other fingers remain.
void HangarScreen::PruneFingers() {
    std::erase_if(fingerByPopup, [](const auto& entry) {
        const engine::GameObject* popup = entry.first.Get();
        const engine::GameObject* finger = entry.second.Get();
        // An object queued for destruction can still be reached through its reference, so the
        // queue flag is tested as well as null.
        return !popup || !finger || popup->IsDestroyQueued() || finger->IsDestroyQueued();
    });
}

// ---- touch and quests ----

void HangarScreen::Events_OnTouchStarted(const engine::Vector2&) {
    // Lets only the first touch through. The flag is cleared before unsubscribing, so a further
    // call has no effect and OnDisable does not detach the handler a second time.
    if (!listensToTouch_) return;
    listensToTouch_ = false;
    if (EventsService* events = ServiceHub::EventsService())
        events->OnTouchStarted.Unsubscribe(this, &HangarScreen::Events_OnTouchStarted);
    if (engine::CanvasGroup* hint = movementFingerTutorial.Get()) {
        engine::Tween::Kill(hint);
        // The fade may outlast the hint, so the callback holds a reference it can test instead of
        // a raw pointer. The object is switched off only at the end, or the fade would not be
        // seen.
        engine::Ref<engine::CanvasGroup> fading = hint;
        engine::DOFade(hint, 0, HintFadeDuration).OnComplete([fading] {
            if (engine::CanvasGroup* g = fading.Get()) g->gameObject()->SetActive(false);
        });
    }
    if (engine::CanvasGroup* stick = joystick.Get()) {
        // Any earlier fade of the joystick is stopped first, so two tweens do not drive the same
        // alpha.
        engine::Tween::Kill(stick);
        engine::DOFade(stick, 1, JoystickFadeDuration);
    }
}

// A quest that has not started hides the panel and leaves its old contents; otherwise the panel is
// shown first and then filled with text, reward and progress.
void HangarScreen::HangarEvents_OnQuestUpdated(const QuestEventInfo& info) {
    if (!info.hasStarted) return SetActive(questsRoot, false);
    SetActive(questsRoot, true);
    if (engine::Text* text = questsText.Get()) text->SetText(info.text);
    if (CustomTextCounter* reward = questRewardCounter.Get()) reward->UpdateValue(info.reward);
    if (Hooks().updateQuestProgress)
        Hooks().updateQuestProgress(questProgress.Get(), info.currentValue, info.targetValue, info.progress);
}

// Plays the bounce and the particle effect independently: without a panel or a parent the bounce
// is skipped, but the effect is still scheduled. The flag passed with the event makes no
// difference.
void HangarScreen::HangarEvents_OnQuestAnimationNeeded(bool) {
    engine::GameObject* panel = questsRoot.Get();
    engine::Transform* parent = panel ? panel->transform()->parent() : nullptr;
    if (parent) {
        // The panel's parent is scaled, not the panel itself, so whatever else sits under that
        // parent bounces too.
        engine::Tween bounce = engine::DOScale(parent, QuestBounceScale, QuestBounceDuration);
        // An empty curve would give the tween no shape to follow, so the default ease is kept in
        // that case.
        if (!questLabelBounceCurve.empty()) bounce.SetEase(questLabelBounceCurve);
        engine::Tween::Restart(parent);
    }
    // The callback captures its own reference to the effect instead of the screen, and tests it
    // when the delay ends.
    engine::Ref<engine::ParticleSystem> vfx = completeQuestVfx;
    engine::Tween::DelayedCall(
        QuestVfxDelay,
        [vfx] {
            if (engine::ParticleSystem* effect = vfx.Get()) {
                // Particles left from an earlier completion are removed, so that each run starts
                // from an empty effect.
                effect->Clear();
                effect->Play();
            }
        },
        true)
        .SetLink(this);
}

}  // namespace game
