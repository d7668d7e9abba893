/*
 * Decides which zones show as locked, available or highlighted, and moves the camera when a key
 * card allows another one. Money changes run CheckZones, which filters zones through IsZoneLocked
 * and paints the rest; zone upgrades run only the IsZoneLocked pass. A raised key card advances
 * the stored order index and starts a chain of three delayed steps. Those steps and Deinitialize
 * share one FlyOverState, through which they agree on who gives world input back.
 */
#include "hangar/hangar_zones_unlock_handler.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "character/drop_item.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/input_manager.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/transform.h"

namespace game {

namespace {

using IndicatorState = UpgradableItemVisualHandler::IndicatorState;

// Stored tutorial flags (the hangar tutorial's HangarTutorialDataHolder reads the same keys).
bool WasCabinetTutorialCompleted() { return engine::PlayerPrefs::GetInt("WasCabinetTutorialCompleted", 0) == 1; }
bool WasSecondTutorialCompleted() { return engine::PlayerPrefs::GetInt("WasSecondTutorialCompleted", 0) == 1; }

// The zone must not be null; units without a visual handler are skipped.
void SetIndicators(HangarZoneController* zone, IndicatorState state, bool animate) {
    for (const auto& unit : zone->HandlingUnits())
        if (UpgradableItemVisualHandler* visual = unit.visualHandler.Get()) visual->SetIndicatorState(state, animate);
}

void SetWorldInput(bool enabled) {
    if (InputManager* input = ServiceHub::InputManager()) input->ChangeInputState(enabled);
}

// Null ends the custom target; the last fly-over step and Deinitialize both pass it.
void SetCameraTarget(engine::Transform* target) {
    if (EventsService* events = ServiceHub::EventsService()) events->SetCustomCameraTarget(target);
}

bool Contains(const std::vector<HangarZoneType>& list, HangarZoneType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

// The shared state is created here and never replaced, so flyOver_ can be used without a null
// check.
HangarZonesUnlockHandler::HangarZonesUnlockHandler() : flyOver_(std::make_shared<FlyOverState>()) {
    zoneSpecialUnlockCondition[HangarZoneType::Laboratory] = [] { return WasCabinetTutorialCompleted(); };
}

// Deinitialize drops the money and key card subscriptions; the hangar's is removed here, if the
// hangar still exists.
HangarZonesUnlockHandler::~HangarZonesUnlockHandler() {
    Deinitialize();
    if (Hangar* hangar = hangar_.Get()) hangar->OnItemUpgraded.UnsubscribeAll(this);
}

// A missing preference reads as 0, which holds back every zone the order lists.
int HangarZonesUnlockHandler::NextUnlockZoneIndex() { return engine::PlayerPrefs::GetInt(NextUnlockZoneIndexKey, 0); }

void HangarZonesUnlockHandler::SetNextUnlockZoneIndex(int value) {
    engine::PlayerPrefs::SetInt(NextUnlockZoneIndexKey, value);
}

void HangarZonesUnlockHandler::Initialize(Hangar* hangar, const std::vector<HangarZoneType>& indicateOpen,
                                          const std::vector<HangarZoneController*>& hangarZones) {
    hangar_ = hangar;
    zonesToIndicateOpen = indicateOpen;
    zones.assign(hangarZones.begin(), hangarZones.end());
    const DataHub* hub = DataHub::instance.Get();
    data = hub ? hub->Hangar() : nullptr;
    // Deinitialize clears this on the same state object, so it must be set again for fly-overs to
    // run after a new Initialize.
    flyOver_->alive = true;

    // The flag keeps a repeated Initialize from subscribing twice.
    if (MoneyService* money = ServiceHub::MoneyService(); money && !listensMoney_) {
        money->OnMoneyUpdated.Subscribe(this, &HangarZonesUnlockHandler::MoneyService_OnMoneyUpdated);
        listensMoney_ = true;
    }
    const size_t orderLength = data ? data->ZonesUnlockOrder().size() : 0;
    EventsService* events = ServiceHub::EventsService();
    // Listens only while the order has zones left to allow: with four entries, index 3 subscribes
    // and index 4 does not. A negative stored value is raised to 0 first, since the cast to size_t
    // would turn it into a huge number.
    if (events && !listensKeyCards_ && size_t(std::max(0, NextUnlockZoneIndex())) < orderLength) {
        events->HangarEvents().OnKeyCardRaised.Subscribe(this, &HangarZonesUnlockHandler::Hangar_OnKeyCardRaised);
        listensKeyCards_ = true;
    }
    if (hangar) hangar->OnItemUpgraded.Subscribe(this, &HangarZonesUnlockHandler::Hangar_OnItemUpgraded);

    // The condition lives in this handler, so it may read the handler's zones.
    zoneSpecialUnlockCondition[HangarZoneType::Sixth] = [this] {
        // A hangar without a Fifth zone fails this condition, so its Sixth zone stays locked.
        const HangarZoneController* fifth = ZoneByType(HangarZoneType::Fifth);
        return fifth && fifth->IsOpened();
    };
}

// Each flag is cleared as its subscription is dropped, so a second call, such as the destructor's,
// does nothing more.
void HangarZonesUnlockHandler::Deinitialize() {
    if (listensMoney_) {
        listensMoney_ = false;
        if (MoneyService* money = ServiceHub::MoneyService())
            money->OnMoneyUpdated.Unsubscribe(this, &HangarZonesUnlockHandler::MoneyService_OnMoneyUpdated);
    }
    if (listensKeyCards_) {
        listensKeyCards_ = false;
        if (EventsService* events = ServiceHub::EventsService())
            events->HangarEvents().OnKeyCardRaised.Unsubscribe(this, &HangarZonesUnlockHandler::Hangar_OnKeyCardRaised);
    }
    // A fly-over cut short by the teardown must not leave the world deaf to touches.
    flyOver_->alive = false;
    // Clearing alive stops a fly-over whose first step has not run; clearing inputBlocked turns a
    // pending last step into a no-op, so input is given back once.
    if (flyOver_->inputBlocked) {
        flyOver_->inputBlocked = false;
        SetCameraTarget(nullptr);
        SetWorldInput(true);
    }
}

HangarZoneController* HangarZonesUnlockHandler::ZoneByType(HangarZoneType type) const {
    for (const auto& ref : zones)
        if (HangarZoneController* zone = ref.Get(); zone && zone->ZoneType() == type) return zone;
    return nullptr;
}

// With index 1 and an order of three zones, position 0 is free and positions 1 and 2 are held.
// Null data holds nothing back.
bool HangarZonesUnlockHandler::IsHeldByOrder(const HangarData* data, HangarZoneType type) {
    if (!data) return false;
    const auto& order = data->ZonesUnlockOrder();
    const auto it = std::find(order.begin(), order.end(), type);
    return it != order.end() && int(it - order.begin()) >= NextUnlockZoneIndex();
}

// The order is tested before the special condition, so a zone the order holds shows Locked even
// when its condition is met. True for a null or open zone means there is nothing to paint.
bool HangarZonesUnlockHandler::IsZoneLocked(HangarZoneController* zone) const {
    if (!zone) return true;
    if (zone->IsOpened()) return true;
    if (IsHeldByOrder(data, zone->ZoneType())) {
        SetIndicators(zone, IndicatorState::Locked, false);
        return true;
    }
    const auto condition = zoneSpecialUnlockCondition.find(zone->ZoneType());
    // The second test skips an empty std::function, which would throw when called.
    if (condition != zoneSpecialUnlockCondition.end() && condition->second) {
        const bool holds = condition->second();
        SetIndicators(zone, holds ? IndicatorState::Unlocked : IndicatorState::Locked, false);
        return !holds;
    }
    // Indicators are untouched on this path; CheckZones paints them.
    return false;
}

void HangarZonesUnlockHandler::CheckZones() {
    for (const auto& ref : zones) {
        HangarZoneController* zone = ref.Get();
        if (!zone || IsZoneLocked(zone)) continue;
        if (Contains(zonesToIndicateOpen, zone->ZoneType())) IndicateOpen(zone);
        else SetIndicators(zone, IndicatorState::Unlocked, false);
    }
}

// Purchasable after the second tutorial gives pointer and highlight; not purchasable removes both.
// Purchasable before that tutorial changes nothing, so the unit keeps its earlier look.
void HangarZonesUnlockHandler::IndicateOpen(HangarZoneController* zone) const {
    EventsService* events = ServiceHub::EventsService();
    const bool canBuy = zone->CanUpgrade();
    const bool tutorialDone = WasSecondTutorialCompleted();
    for (const auto& unit : zone->HandlingUnits()) {
        DistanceToCharacterHandler* sensor = unit.distanceHandler.Get();
        engine::Transform* sensorTransform = sensor ? sensor->transform() : nullptr;
        UpgradableItemVisualHandler* visual = unit.visualHandler.Get();
        if (canBuy && tutorialDone) {
            if (events) events->MarkUITargetAppear(sensorTransform, engine::Color{1, 1, 1, 1}, UiPointerType::Alarm);
            if (visual) visual->SetIndicatorState(IndicatorState::Highlighted, false);
        } else if (!canBuy) {
            if (events) events->MarkUITargetHide(sensorTransform);
            if (visual) visual->SetIndicatorState(IndicatorState::Unlocked, false);
        }
    }
}

void HangarZonesUnlockHandler::MoneyService_OnMoneyUpdated(int, Currency) { CheckZones(); }

void HangarZonesUnlockHandler::Hangar_OnItemUpgraded(UpgradableItem* item, bool) {
    if (!item || item->ItemType() != UpgradeItemType::Zone || !item->IsUnlocked()) return;
    // Called for its effect on the indicators, the result being dropped: once the Fifth zone
    // opens, this pass can turn the Sixth from Locked to Unlocked.
    for (const auto& ref : zones) IsZoneLocked(ref.Get());
}

void HangarZonesUnlockHandler::Hangar_OnKeyCardRaised(DropItem* card) { UnlockNewRoom(card); }

void HangarZonesUnlockHandler::UnlockNewRoom(DropItem* card) {
    const int orderLength = data ? int(data->ZonesUnlockOrder().size()) : 0;
    const int index = NextUnlockZoneIndex();
    if (index >= orderLength) {
        engine::Log::Error("HangarZonesUnlockHandler: a key card was raised with every zone of the order allowed");
        return;
    }
    // The zone allowed is the one at the old index: index 2 becomes 3 and order[2] is the target,
    // which IsHeldByOrder then frees because 2 is below 3. A negative index counts as 0.
    const int newIndex = std::max(0, index) + 1;
    // Stored before the target is looked up, so the advance holds even when this hangar has no
    // zone of that type and no fly-over follows.
    SetNextUnlockZoneIndex(newIndex);

    HangarZoneController* target = ZoneByType(data->ZonesUnlockOrder()[size_t(newIndex - 1)]);
    if (!target) return;

    engine::Transform* cameraTarget = nullptr;
    // Starting at infinity lets the first visual win, and the strict comparison keeps the earlier
    // one on a tie. Without a card, distances are measured from the world origin; without visuals
    // the camera target stays null and the fly-over still runs.
    float nearest = std::numeric_limits<float>::infinity();
    const engine::Vector3 from = card ? card->transform()->position() : engine::Vector3{0, 0, 0};
    for (const auto& unit : target->HandlingUnits()) {
        UpgradableItemVisualHandler* visual = unit.visualHandler.Get();
        if (!visual) continue;
        const float distance = engine::Math::Distance(from, visual->transform()->position());
        if (distance < nearest) {
            nearest = distance;
            cameraTarget = visual->transform();
        }
    }
    StartFlyOver(target, cameraTarget);
}

// Each step schedules the next, so the delays add up: input is blocked at 0.6, indicators change
// at 1.4 and control returns at 2.3. The lambdas capture Refs and the shared state, not this, so
// they do not depend on the handler's lifetime.
void HangarZonesUnlockHandler::StartFlyOver(HangarZoneController* target, engine::Transform* cameraTarget) {
    Scheduler* scheduler = Scheduler::Instance();
    if (!scheduler) return;
    std::shared_ptr<FlyOverState> state = flyOver_;
    engine::Ref<HangarZoneController> zone(target);
    engine::Ref<engine::Transform> camera(cameraTarget);
    scheduler->ScheduleMethod(
        target,
        [state, zone, camera] {
            if (!state->alive) return;
            // Set before input is switched off, so that Deinitialize knows there is a block to
            // undo.
            state->inputBlocked = true;
            SetWorldInput(false);
            if (UiManager* ui = UiManager::Instance()) ui->HideCurrentPopup();
            SetCameraTarget(camera.Get());
            Scheduler* next = Scheduler::Instance();
            HangarZoneController* live = zone.Get();
            // Input is already off here, so ending the chain at this point leaves Deinitialize to
            // restore it.
            if (!next || !live) return;
            next->ScheduleMethod(
                live,
                [state, zone] {
                    HangarZoneController* shown = zone.Get();
                    if (!shown) return;
                    // The one animated change; the other indicator updates in this handler pass
                    // false.
                    SetIndicators(shown, IndicatorState::Unlocked, true);
                    if (Scheduler* last = Scheduler::Instance())
                        last->ScheduleMethod(
                            shown,
                            [state] {
                                // If Deinitialize has already restored input, returning here
                                // avoids clearing a camera target that something else may have set
                                // since.
                                if (!state->inputBlocked) return;
                                state->inputBlocked = false;
                                SetCameraTarget(nullptr);
                                SetWorldInput(true);
                            },
                            CameraReturnDelay);
                },
                IndicatorsDelay);
        },
        CameraMoveDelay);
}

}  // namespace game
