/*
 * Classifies the map's entries and gives each its state, callbacks and transport progress.
 * OnEnable and a finished collection both go through Initialize, which rebuilds every entry from
 * HangarService, so no state is patched in place. Taps come back through OnSelectLocation and
 * collections through OnRwWatched.
 */
#include "hangar/map_screen.h"

#include <algorithm>

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "hangar/hangar_service.h"
#include "hangar/location_element.h"
#include "platform/sdk/vantro.h"

namespace game {

std::function<float(HangarType)>& MapScreen::TransportProgress() {
    // Created at the first call, so another library can assign the function during its own setup
    // regardless of static initialisation order.
    static std::function<float(HangarType)> progress;
    return progress;
}

void MapScreen::Describe(engine::Fields<MapScreen>& f) {
    f("closeBtn", &MapScreen::closeBtn)("locations", &MapScreen::locations);
}

void MapScreen::Initialize() {
    HangarService* service = ServiceHub::Hangar();
    const HangarType current = service ? service->LastVisitedHangar() : HangarType::None;
    for (const auto& ref : locations) {
        LocationElement* location = ref.Get();
        if (!location) continue;
        const HangarType type = location->HangarType();
        LocationElement::State state = LocationElement::State::Locked;
        // Tested before the comparison with current: that is None too when there is no service,
        // and an entry without a hangar would then count as Current.
        if (type == HangarType::None) {
            state = LocationElement::State::None;
        } else if (type == current) {
            // The current hangar is matched before the unlocked pool is searched, so it stays
            // Current even if the pool lists it.
            state = LocationElement::State::Current;
        } else if (service) {
            const auto& pool = service->UnlockedHangarsPool();
            if (std::find(pool.begin(), pool.end(), type) != pool.end()) state = LocationElement::State::Ready;
        }
        const bool locked = state == LocationElement::State::Locked;
        // The function is tested before the call because it is empty until filled; entries that
        // aren't locked get 0.
        const float progress = locked && TransportProgress() ? TransportProgress()(type) : 0.0f;
        // Only the current and unlocked hangars can be entered from the map.
        std::function<void(HangarType)> onClick;
        if (state == LocationElement::State::Current || state == LocationElement::State::Ready)
            onClick = [this](HangarType t) { OnSelectLocation(t); };
        bool isRwButtonActive = false;
        location->Initialize(
            state, onClick, [this](HangarType t) { OnRwWatched(t); }, isRwButtonActive, progress);
        // An active button on the current hangar's entry doesn't count: the offer is tracked for
        // hangars the player could travel to.
        if (state == LocationElement::State::Ready) isAnyRwButtonActive = isAnyRwButtonActive || isRwButtonActive;
    }
    if (isAnyRwButtonActive) engine::Vantro::trackRewardedOffer(LocationElement::Placement, "");
}

void MapScreen::OnSelectLocation(HangarType type) {
    if (HangarService* service = ServiceHub::Hangar()) service->LoadHangar(type);
}

void MapScreen::OnRwWatched(HangarType type) {
    // Raised before Initialize, so the entries ask for their profit after the collection has been
    // announced.
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().CollectMoneyInHangar(type);
    Initialize();
}

void MapScreen::OnEnable() { Initialize(); }

void MapScreen::Start() {
    // The button is wired once in Start, while the entries are refreshed at each enable;
    // listening_ lets OnDestroy undo just a subscription that was made.
    if (engine::Button* b = closeBtn.Get()) {
        b->onClick.Subscribe(this, &MapScreen::CloseBtn_OnClick);
        listening_ = true;
    }
}

void MapScreen::OnDestroy() {
    if (engine::Button* b = closeBtn.Get(); b && listening_) b->onClick.Unsubscribe(this, &MapScreen::CloseBtn_OnClick);
    listening_ = false;
}

void MapScreen::CloseBtn_OnClick() {
    if (UiManager* ui = UiManager::Instance()) ui->RestorePrevScreen();
}

}  // namespace game
