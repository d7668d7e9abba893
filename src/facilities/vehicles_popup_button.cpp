/*
 * Drives the vehicles button from the stored pending type, the hangar events and a per-frame
 * reading of the craft and the worn item. Awake sets the idle look, Start switches to a craft or
 * ride that is already running, and the event handlers change the look afterwards while Update
 * refreshes fills and numbers. Craft and ride share one timer label, so the order of the two parts
 * of Update decides which number is seen. The pending type lives in PlayerPrefs and so outlasts
 * the session, while isCrafting and currentItem are rebuilt in Start.
 */
#include "facilities/vehicles_popup_button.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "character/character_services.h"
#include "facilities/chargeable_items_handler.h"
#include "facilities/chargeable_items_popup.h"
#include "framework/analytics_keys.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/service_hub.h"
#include "framework/stored_enum.h"
#include "framework/ui_manager.h"
#include "platform/json/enum_traits.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_tweens.h"

namespace game {

namespace {

// Null when there is no events service; the callers then leave the hub alone.
HangarEvents* Hub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

}  // namespace

CharacterType VehiclesPopupButton::PendingType() { return ReadStoredEnum(PendingTypeKey, CharacterType::None); }

void VehiclesPopupButton::SetPendingType(CharacterType type) {
    // Stored by name, so the saved value does not depend on the order of the enum.
    engine::PlayerPrefs::SetString(PendingTypeKey, engine::EnumName(type));
}

int VehiclesPopupButton::CraftTimerValue(double secondsLeft) {
    // The span's hour, minute and second components; whole days are not shown.
    const auto total = int64_t(secondsLeft);
    // 605.9 s truncates to 605 and shows 605; 1 h 5 min makes 3900 and shows the cap of 999; a
    // negative time left shows 0.
    const int64_t value = ((total / 3600) % 24) * 3600 + ((total / 60) % 60) * 60 + total % 60;
    return int(std::clamp<int64_t>(value, 0, TimerMaxValue));
}

int VehiclesPopupButton::RideTimerValue(float rideLeft) {
    // With the default rounding mode 2.5 shows 2 and 3.5 shows 4, so the label can read 0 while up
    // to half a second of ride is left.
    return std::clamp(int(std::nearbyint(rideLeft)), 0, TimerMaxValue);
}

void VehiclesPopupButton::SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

void VehiclesPopupButton::SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void VehiclesPopupButton::Awake() {
    CharacterProgressService* progress = ServiceHub::Progress();
    const CharacterType pending = PendingType();
    // A pending type still being crafted gets no mark. One whose craft has ended does, which
    // covers a craft that ran out while the game was closed.
    SetActive(markIcon.Get(), pending != CharacterType::None && !(progress && progress->IsInProgress(pending)));
    for (engine::Image* bar : {radialBar.Get(), radialBarCharge.Get()}) {
        if (!bar) continue;
        bar->SetFillAmount(1);
        SetActive(bar, false);
    }
    SetActive(timer.Get(), false);
    SetActive(centralImage.Get(), true);
    if (engine::RectTransform* root = animationRoot.Get()) {
        // The authored position is the shown one, so it is read before the root is moved. Shown at
        // x = -20 with a width of 150, the button hides at x = 130, one width to the right.
        shownButtonPosition = root->anchoredPosition();
        hiddenButtonPosition = {shownButtonPosition.x + std::fabs(root->rect().width), shownButtonPosition.y};
        const bool shown = HangarTutorialDataHolder::WasLaboratoryTutorialCompleted();
        root->SetAnchoredPosition(shown ? shownButtonPosition : hiddenButtonPosition);
        isButtonHidden = !shown;
    }
}

void VehiclesPopupButton::Start() {
    CharacterProgressService* progress = ServiceHub::Progress();
    if (!progress) return;
    const CharacterType pending = PendingType();
    if (pending != CharacterType::None && progress->IsInProgress(pending)) {
        isCrafting = true;
        SetActive(radialBar.Get(), true);
        SetActive(timer.Get(), true);
        SetActive(centralImage.Get(), false);
    }
    // Placed after the craft block so that a ride overrides it: the craft bar switched on above
    // goes off again and the ride bar takes its place. The item lookup needs the handler to have
    // been handed over by now.
    if (progress->CurrentSkin() != CharacterType::Character) {
        ChargeableItemsHandler* handler = chargeableItemsHandler.Get();
        currentItem = handler ? handler->GetItemByType(progress->CurrentSkin()) : nullptr;
        SetActive(radialBarCharge.Get(), true);
        SetActive(timer.Get(), true);
        SetActive(radialBar.Get(), false);
        SetActive(centralImage.Get(), false);
    }
}

void VehiclesPopupButton::OnEnable() {
    if (engine::Button* b = button.Get()) b->onClick.Subscribe(this, &VehiclesPopupButton::OnButtonClick);
    // The flag covers the hub subscriptions alone. It is set only when a hub was found, so a later
    // enable tries again and none is made twice.
    if (subscribed_) return;
    if (HangarEvents* hub = Hub()) {
        hub->OnVehicleCraftStateChanged.Subscribe(this, &VehiclesPopupButton::HangarEvents_OnVehicleCraftStateChanged);
        hub->OnItemPutOn.Subscribe(this, &VehiclesPopupButton::HangarEvents_OnItemPutOn);
        subscribed_ = true;
    }
}

void VehiclesPopupButton::OnDisable() {
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(this, &VehiclesPopupButton::OnButtonClick);
    if (!subscribed_) return;
    if (HangarEvents* hub = Hub()) {
        hub->OnVehicleCraftStateChanged.Unsubscribe(this,
                                                    &VehiclesPopupButton::HangarEvents_OnVehicleCraftStateChanged);
        hub->OnItemPutOn.Unsubscribe(this, &VehiclesPopupButton::HangarEvents_OnItemPutOn);
    }
    // Cleared even when the hub is gone, so the next enable subscribes afresh.
    subscribed_ = false;
}

void VehiclesPopupButton::ShowTimer(int value) {
    if (engine::Text* text = timer.Get()) text->SetText(std::to_string(value));
}

void VehiclesPopupButton::Update() {
    CharacterProgressService* progress = ServiceHub::Progress();
    // Runs during a ride as well, which keeps the hidden craft bar at the right fill.
    if (isCrafting && progress) {
        if (engine::Image* bar = radialBar.Get()) bar->SetFillAmount(progress->ItemProgress());
        ShowTimer(CraftTimerValue(progress->NextItemTimeLeft().count()));
    }
    // The items go with the handler.
    if (!chargeableItemsHandler.Get()) currentItem = nullptr;
    // currentItem is a plain pointer to an item of the handler, hence the reset above before it is
    // used here.
    if (!currentItem) return;
    if (engine::Image* bar = radialBarCharge.Get()) bar->SetFillAmount(currentItem->ChargePercent());
    // Overwrites the craft number written earlier in the same frame, which is how the ride wins
    // the label.
    ShowTimer(RideTimerValue(currentItem->ActiveChargeLeft()));
    // The ride is over on the frame its charge reaches 0. The label gives way to the central image
    // only when no craft still needs it.
    if (currentItem->ChargePercent() > 0) return;
    SetActive(radialBarCharge.Get(), false);
    currentItem = nullptr;
    if (!isCrafting) {
        SetActive(timer.Get(), false);
        SetActive(centralImage.Get(), true);
    }
}

void VehiclesPopupButton::HangarEvents_OnVehicleCraftStateChanged(bool crafting) {
    isCrafting = crafting;
    if (crafting) {
        // The type is stored when the craft starts, so the mark can be restored after a restart
        // without asking which vehicle was made.
        if (CharacterProgressService* progress = ServiceHub::Progress()) SetPendingType(progress->NextSkin());
        if (!currentItem) SetActive(radialBar.Get(), true);
        return;
    }
    SetActive(markIcon.Get(), true);
    // The bar goes back to full before it is hidden, the same resting state Awake gives it; Update
    // writes the real fill during the next craft.
    if (engine::Image* bar = radialBar.Get()) {
        bar->SetFillAmount(1);
        SetActive(bar, false);
    }
    // During a ride the label and the central image belong to the ride, so the end of a craft
    // leaves them alone.
    if (!currentItem) {
        SetActive(timer.Get(), false);
        SetActive(centralImage.Get(), true);
    }
}

void VehiclesPopupButton::HangarEvents_OnItemPutOn(CharacterType type) {
    // Putting on another vehicle, or the plain Character, keeps the mark: only the pending vehicle
    // itself clears it.
    if (type == PendingType()) {
        SetPendingType(CharacterType::None);
        SetActive(markIcon.Get(), false);
    }
    if (isButtonHidden) {
        // Cleared before the slide starts, so a second put-on during the animation does not start
        // another one.
        isButtonHidden = false;
        if (engine::RectTransform* root = animationRoot.Get())
            engine::DOAnchorPos(root, shownButtonPosition, buttonShowDuration)
                .SetEase(showButtonCurve)
                .SetLink(gameObject());
    }
    // Taking a vehicle off arrives as putting on Character: the ride bar goes, and the craft's bar
    // and label return if one is running, else the central image.
    if (type == CharacterType::Character) {
        SetActive(radialBarCharge.Get(), false);
        SetActive(radialBar.Get(), isCrafting);
        SetActive(timer.Get(), isCrafting);
        SetActive(centralImage.Get(), !isCrafting);
        return;
    }
    CharacterProgressService* progress = ServiceHub::Progress();
    ChargeableItemsHandler* handler = chargeableItemsHandler.Get();
    // The item is found through CurrentSkin, not through the type received, so the progress
    // service must hold the new skin before this event is raised.
    currentItem = handler && progress ? handler->GetItemByType(progress->CurrentSkin()) : nullptr;
    SetActive(radialBarCharge.Get(), true);
    SetActive(timer.Get(), true);
    SetActive(radialBar.Get(), false);
    SetActive(centralImage.Get(), false);
}

void VehiclesPopupButton::OnButtonClick() {
    UiManager* ui = UiManager::Instance();
    // Sent before the popup is requested, so the event names the screen that was active at the
    // tap.
    if (EventsService* events = ServiceHub::EventsService())
        events->AnalyticsEvents().TrackButtonPressed(
            analytics::LowerCase(engine::EnumName(ui ? ui->ActiveScreenType() : ScreenType::None)), ButtonName);
    if (ui) {
        engine::GameObject* shown = ui->ShowPopup(PopupType::VehiclesPopup);
        ChargeableItemsPopup* popup = shown ? shown->GetComponent<ChargeableItemsPopup>() : nullptr;
        // The popup gets its items only after ShowPopup has returned its object; without a handler
        // it opens but is not initialised here.
        if (ChargeableItemsHandler* handler = chargeableItemsHandler.Get(); popup && handler)
            popup->Initialize(handler->ChargeableItems());
    }
    CharacterProgressService* progress = ServiceHub::Progress();
    const CharacterType pending = PendingType();
    // A tap during the craft keeps the pending type, because the mark is still to come when that
    // craft ends.
    if (pending != CharacterType::None && !(progress && progress->IsInProgress(pending))) {
        SetPendingType(CharacterType::None);
        SetActive(markIcon.Get(), false);
    }
}

void VehiclesPopupButton::Describe(engine::Fields<VehiclesPopupButton>& f) {
    // Lists the authored fields only. The handler is missing on purpose of this list's scope: it
    // arrives through Initialize, and the remaining state is set at run time.
    f("radialBar", &VehiclesPopupButton::radialBar)("radialBarCharge", &VehiclesPopupButton::radialBarCharge)(
        "markIcon", &VehiclesPopupButton::markIcon)("button", &VehiclesPopupButton::button)(
        "animationRoot", &VehiclesPopupButton::animationRoot)("showButtonCurve", &VehiclesPopupButton::showButtonCurve)(
        "buttonShowDuration", &VehiclesPopupButton::buttonShowDuration)("timer", &VehiclesPopupButton::timer)(
        "centralImage", &VehiclesPopupButton::centralImage);
}

}  // namespace game
