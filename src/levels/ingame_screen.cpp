/*
 * Sets up the in-level screen for a level and reacts to its first touch and its two buttons.
 * Initialize decides from the level number, mode, services and remote config which elements show,
 * starts the entry animations and hands the targets to the pointing controller. OnEnable and
 * OnDisable pair the event subscriptions, with one flag for touch and one for the buttons. The
 * first touch swaps the hints for the joystick, fades out the shop button and then drops its own
 * subscription.
 */
#include "levels/ingame_screen.h"

#include <string>

#include "character/boxes_data.h"
#include "character/boxes_target.h"
#include "character/character_items_data.h"
#include "character/character_services.h"
#include "character/target_pointing_controller.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "levels/curve_ease.h"
#include "levels/mode_ui_controller.h"
#include "levels/shop_screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace game {

// Takes the panel's present position as the end of the slide, so call it while the panel is at
// rest. A panel 200 wide at x = -20 jumps to x = 180 and slides back to -20.
void SlideInFromRight(engine::RectTransform* panel, float duration, const engine::AnimationCurve& curve) {
    if (!panel) return;
    const engine::Vector2 start = panel->anchoredPosition();
    panel->SetAnchoredPosition({start.x + panel->rect().width, start.y});
    engine::Tween slide = engine::DOAnchorPos(panel, start, duration);
    SetCurveEase(slide, curve);
}

void IngameScreen::Describe(engine::Fields<IngameScreen>& f) {
    f("levelText", &IngameScreen::levelText)("tutorial", &IngameScreen::tutorial)("joystick", &IngameScreen::joystick)(
        "boxesCounter", &IngameScreen::boxesCounter)("resetButton", &IngameScreen::resetButton)(
        "targetPointing", &IngameScreen::targetPointing)("shopButton", &IngameScreen::shopButton)(
        "shopButtonShowDuration", &IngameScreen::shopButtonShowDuration)(
        "shopButtonShowCurve", &IngameScreen::shopButtonShowCurve)("shopButtonGroup", &IngameScreen::shopButtonGroup)(
        "buttonHideDelay", &IngameScreen::buttonHideDelay)("modeController", &IngameScreen::modeController)(
        "bonusAnnouncerRoot", &IngameScreen::bonusAnnouncerRoot);
}

void IngameScreen::Initialize(int levelNumber, const std::vector<BoxesTarget*>& targets, LevelModeType mode,
                              bool canUseReset) {
    CharacterSkinService* skin = ServiceHub::CharacterSkin();
    // Both the shop button and the bonus banner are limited to this mode.
    const bool carry = mode == LevelModeType::FixedTargetsAmount;
    engine::Button* shop = shopButton.Get();
    // The button shows only when the skin service exists, the unlock-items screen has been shown,
    // the delivered config has the shop on and the mode fits. One failed condition is enough to
    // hide it.
    if (shop)
        shop->gameObject()->SetActive(skin && skin->WasUnlockItemsScreenShown() &&
                                      VantroGameConfig::IsOn(VantroGameConfig::Delivered().isShopEnabled) && carry);

    LevelService* levels = ServiceHub::LevelService();
    // The level type comes from the active level controller, so that controller must be in place
    // before Initialize for the bonus banner to appear.
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    if (engine::GameObject* banner = bonusAnnouncerRoot.Get())
        banner->SetActive(carry && level && level->LevelSettings().levelType == LevelType::Bonus);

    if (shop) {
        // It is the button's parent that slides, so anything else on that panel comes in with it.
        engine::Transform* panel = shop->transform()->parent();
        SlideInFromRight(panel ? engine::RectTransform::Of(panel->gameObject()) : nullptr, shopButtonShowDuration,
                         shopButtonShowCurve);
    }
    if (ModeUiController* modes = modeController.Get()) modes->Initialize(mode);
    for (const auto& hintRef : tutorial)
        if (engine::CanvasGroup* hint = hintRef.Get()) {
            hint->SetAlpha(0);
            engine::DOFade(hint, 1, HintsShowDuration);
        }
    // The joystick stays invisible until the first touch fades it in.
    if (engine::CanvasGroup* stick = joystick.Get()) stick->SetAlpha(0);
    if (engine::Text* text = levelText.Get()) text->SetText("LEVEL " + std::to_string(levelNumber));
    if (engine::CanvasGroup* group = shopButtonGroup.Get()) group->SetAlpha(1);
    // Level 1 shows neither the counter nor the level number. Level 2 in Basketball shows the
    // number but still no counter.
    if (engine::GameObject* counter = boxesCounter.Get())
        counter->SetActive(mode != LevelModeType::Basketball && levelNumber > 1);
    if (engine::Text* text = levelText.Get())
        if (engine::Transform* panel = text->transform()->parent()) panel->gameObject()->SetActive(levelNumber > 1);
    if (engine::Button* reset = resetButton.Get()) reset->gameObject()->SetActive(canUseReset);

    TargetPointingController::LevelTargets pointed;
    DataHub* hub = DataHub::instance.Get();
    BoxesData* boxes = hub ? hub->BoxesData() : nullptr;
    // Null targets are skipped. Each pointer takes the colour of the box type its target is
    // limited to, or white when the box data is not available.
    for (BoxesTarget* target : targets)
        if (target)
            pointed.emplace_back(target,
                                 boxes ? boxes->GetColorForBoxType(target->TypeLimiter()) : engine::Color::White());
    // The list is a local of this method, so the pointer passed here is valid only during the
    // call.
    if (TargetPointingController* pointing = targetPointing.Get()) pointing->Initialize(&pointed, UiPointerType::Arrow);
}

// Runs once per subscription, because it unsubscribes at its end; enabling the screen again makes
// the next touch run it anew.
void IngameScreen::Events_OnTouchStarted(const engine::Vector2&) {
    for (const auto& hintRef : tutorial)
        if (engine::CanvasGroup* hint = hintRef.Get())
            engine::DOFade(hint, 0, HintsHideDuration).OnComplete([hintRef] {
                if (engine::CanvasGroup* h = hintRef.Get()) h->gameObject()->SetActive(false);
            });
    if (engine::CanvasGroup* stick = joystick.Get()) engine::DOFade(stick, 1, JoystickShowDuration);
    if (engine::CanvasGroup* group = shopButtonGroup.Get()) {
        const engine::Ref<engine::Button> shop = shopButton;
        // The button can still be tapped during buttonHideDelay and the fade itself; it stops
        // taking taps when the fade completes.
        engine::DOFade(group, 0, ShopButtonHideDuration).SetDelay(buttonHideDelay).OnComplete([shop] {
            if (engine::Button* b = shop.Get()) b->SetInteractable(false);
        });
    }
    UnsubscribeTouch();
}

// Only passes the request to EventsService; the respawn is left to whoever listens there.
void IngameScreen::ResetButton_OnClick() {
    if (EventsService* events = ServiceHub::EventsService()) events->AskForReset();
}

void IngameScreen::ShopButton_OnClick() {
    UiManager* ui = UiManager::Instance();
    if (!ui) return;
    const auto& itemsSource = CharacterSkinService::ItemsDataSource();
    // The data source may be unset or give null; the shop then opens with an empty list of hats.
    CharacterItemsData* items = itemsSource ? itemsSource() : nullptr;
    std::vector<CharacterItemInfo*> hats =
        items ? items->ItemsInfosByType(CharacterItemType::Hat) : std::vector<CharacterItemInfo*>{};
    // Stays empty when there is no skin service or no hat is worn.
    std::string worn;
    if (CharacterSkinService* skin = ServiceHub::CharacterSkin()) {
        const auto& current = skin->CurrentItems();
        if (auto it = current.find(CharacterItemType::Hat); it != current.end()) worn = it->second;
    }
    engine::GameObject* screen = ui->ShowScreen(ScreenType::Shop, true);
    if (ShopScreen* shop = screen ? screen->GetComponent<ShopScreen>() : nullptr)
        shop->Initialize(hats, worn, [] {
            if (LevelService* levels = ServiceHub::LevelService()) levels->ReloadLevel();
        });
}

// Shared by the first touch and OnDisable. The flag makes the second call harmless, and it is
// cleared even when the service is already gone.
void IngameScreen::UnsubscribeTouch() {
    if (EventsService* events = ServiceHub::EventsService(); events && touchSubscribed_)
        events->OnTouchStarted.Unsubscribe(this, &IngameScreen::Events_OnTouchStarted);
    touchSubscribed_ = false;
}

void IngameScreen::OnEnable() {
    // If the service does not exist yet, the flag stays false and the next OnEnable tries again.
    if (EventsService* events = ServiceHub::EventsService(); events && !touchSubscribed_) {
        events->OnTouchStarted.Subscribe(this, &IngameScreen::Events_OnTouchStarted);
        touchSubscribed_ = true;
    }
    // The buttons have a flag of their own because the first touch ends the touch subscription
    // while the buttons must stay wired. It prevents a second subscription, which would handle one
    // tap twice.
    if (buttonsWired_) return;
    if (engine::Button* b = resetButton.Get()) b->onClick.Subscribe(this, &IngameScreen::ResetButton_OnClick);
    if (engine::Button* b = shopButton.Get()) b->onClick.Subscribe(this, &IngameScreen::ShopButton_OnClick);
    buttonsWired_ = true;
}

// Undoes everything OnEnable set up, so that a disabled screen reacts to neither touches nor taps
// and can be enabled again.
void IngameScreen::OnDisable() {
    UnsubscribeTouch();
    if (!buttonsWired_) return;
    if (engine::Button* b = resetButton.Get()) b->onClick.Unsubscribe(this, &IngameScreen::ResetButton_OnClick);
    if (engine::Button* b = shopButton.Get()) b->onClick.Unsubscribe(this, &IngameScreen::ShopButton_OnClick);
    buttonsWired_ = false;
}

}  // namespace game
