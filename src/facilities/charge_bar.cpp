/*
 * Shows a bar while a vehicle is worn and sizes its fill from the ride that vehicle has left.
 * Initialize must run first, as it measures the two slide positions. From then on Update compares
 * the held target with the current skin every frame and starts the slides, while put-on events
 * only replace the target. The target is a plain pointer to an item of the handler, so it is
 * dropped once the handler reference no longer resolves.
 */
#include "facilities/charge_bar.h"

#include <cmath>

#include "character/character_services.h"
#include "facilities/chargeable_items_handler.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_tweens.h"

namespace game {

namespace {

HangarEvents* Hub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

CharacterType CurrentSkin() {
    CharacterProgressService* progress = ServiceHub::Progress();
    return progress ? progress->CurrentSkin() : CharacterType::Character;
}

}  // namespace

void ChargeBar::Initialize(ChargeableItemsHandler* handler) {
    chargeableitemsHandler = handler;
    if (engine::RectTransform* f = fill.Get()) craftBarHeight = std::fabs(f->rect().height);
    engine::RectTransform* root = animationRoot.Get();
    if (!root) return;
    shownPosition = root->anchoredPosition();
    // Mirrors x and adds the root's width: shown at x = -20 with a width of 100, the bar hides at
    // x = 120. The y stays the same.
    hiddenPosition = {-shownPosition.x + root->sizeDelta().x, shownPosition.y};
    root->SetAnchoredPosition(hiddenPosition);
    isBarShown = false;
    if (CurrentSkin() != CharacterType::Character) {
        root->SetAnchoredPosition(shownPosition);
        isBarShown = true;
        SelectTarget(CurrentSkin());
    }
}

void ChargeBar::SelectTarget(CharacterType type) {
    ChargeableItemsHandler* handler = chargeableitemsHandler.Get();
    if (!handler) return;
    for (ChargeableItem* item : handler->ChargeableItems())
        if (item->CharacterType() == type) target = item;
}

void ChargeBar::OnEnable() {
    if (subscribed_) return;
    if (HangarEvents* hub = Hub()) {
        hub->OnItemPutOn.Subscribe(this, &ChargeBar::HangarEvents_OnItemPutOn);
        subscribed_ = true;
    }
}

void ChargeBar::OnDisable() {
    if (subscribed_)
        if (HangarEvents* hub = Hub()) hub->OnItemPutOn.Unsubscribe(this, &ChargeBar::HangarEvents_OnItemPutOn);
    subscribed_ = false;
}

void ChargeBar::HangarEvents_OnItemPutOn(CharacterType type) {
    if (!chargeableitemsHandler.Get()) return;
    // Cleared first because SelectTarget leaves the old target in place when no item matches.
    target = nullptr;
    if (type != CharacterType::Character) SelectTarget(type);
}

void ChargeBar::Slide(const engine::Vector2& to) {
    engine::RectTransform* root = animationRoot.Get();
    if (!root) return;
    // Ends a slide still under way, so that two tweens do not pull the same position towards
    // different ends.
    engine::Tween::Kill(root);
    engine::DOAnchorPos(root, to, SlideDuration).SetLink(gameObject());
}

void ChargeBar::Update() {
    // The items go with the handler.
    if (!chargeableitemsHandler.Get()) target = nullptr;
    if (target && target->CharacterType() == CurrentSkin()) {
        if (!isBarShown) {
            Slide(shownPosition);
            isBarShown = true;
        }
        // The lower offset follows the ride left: with a height of 200, a quarter of the ride
        // gives 50.
        if (engine::RectTransform* f = fill.Get())
            f->SetOffsetMin({f->offsetMin().x, craftBarHeight * target->ChargePercent()});
        return;
    }
    // The target no longer matches the skin, so it is looked up anew and the bar stays put for
    // this frame. It slides out only when a later Update finds no target, so a direct change to
    // another vehicle that has an item does not hide it in between.
    if (target) {
        target = nullptr;
        if (CurrentSkin() != CharacterType::Character) SelectTarget(CurrentSkin());
        return;
    }
    if (isBarShown) {
        Slide(hiddenPosition);
        isBarShown = false;
    }
}

}  // namespace game
