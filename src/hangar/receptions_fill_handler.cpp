/*
 * The handler gathers the money of all tracked desks by a drone. Desk events maintain
 * filledReceptionsByZone, and a press on the notification picks the nearest filled desk, moves the
 * camera there and shows the popup; its answer either brings back the pointer or starts the
 * drone's working time, during which OnUpdate launches again at intervals. A launch turns the
 * desks' money into a Flight, whose credited flag makes sure it is paid once. Delayed callbacks
 * hold a weak pointer to life_ and leave the handler alone once Deinitialize has replaced it.
 */
#include "hangar/receptions_fill_handler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "character/player_character.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/money_widgets.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/time_service.h"
#include "framework/ui_manager.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/money_drone.h"
#include "hangar/reception_full_popup.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/resources.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

constexpr float TourDuration = 0.5f;
constexpr const char* CollectPlace = "rw_collect_receptions";
const engine::Vector3 DroneOffset{0.9f, 0, 0};

// The stored tutorial flags (preference ints, true only at 1).
bool TutorialFlag(const char* key) { return engine::PlayerPrefs::GetInt(key, 0) == 1; }
// The two flags give three phases: the first tutorial until its flag is set, the second until the
// other is, then neither.
bool FirstLimitTutorialRuns() { return !TutorialFlag("WasReceptionLimit1TutorialCompleted"); }
bool SecondLimitTutorialRuns() {
    return TutorialFlag("WasReceptionLimit1TutorialCompleted") && !TutorialFlag("WasReceptionLimit2TutorialCompleted");
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

HangarData* Data() { return DataHub::instance ? DataHub::instance->Hangar() : nullptr; }

}  // namespace

ReceptionsFillHandler::~ReceptionsFillHandler() { Deinitialize(); }

HangarReception* ReceptionsFillHandler::TargetReception() const { return targetReception.Get(); }

// currentDroneTime counts down, so this is the share left: with a work time of 60 and 15 remaining
// it gives 0.25. A work time of 0 gives 0 instead of a division by zero.
float ReceptionsFillHandler::DroneCollectProgress() const {
    return droneWorkTime > 0 ? currentDroneTime / droneWorkTime : 0.0f;
}

// Desks already listed by the zones are tracked at once, later ones through OnItemUpgraded. The
// hub, hangar and time subscriptions are made without asking initialized_, so call this once.
void ReceptionsFillHandler::Initialize(game::Hangar* owner, PlayerCharacter* character,
                                       const std::vector<HangarZoneController*>& allZones) {
    player = character;
    hangar = owner;
    const VantroGameConfig& config = VantroGameConfig::Delivered();
    droneWorkTime = float(config.droneWorkTime);
    droneCollectPeriod = float(config.droneCollectMoneyPeriod);
    for (HangarZoneController* zone : allZones) {
        if (!zone) continue;
        for (const auto& reception : zone->Receptions()) Track(reception.Get());
    }
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnEventPointerAsked.Subscribe(this,
                                                             &ReceptionsFillHandler::HangarEvents_OnEventPointerAsked);
    if (owner) owner->OnItemUpgraded.Subscribe(this, &ReceptionsFillHandler::Hangar_OnItemUpgraded);
    if (TimeService* time = ServiceHub::Time())
        time->SubscribeOnUpdate(this, &ReceptionsFillHandler::OnUpdate, TimeService::UpdateType::Default);
    initialized_ = true;
}

void ReceptionsFillHandler::Deinitialize() {
    // The guard makes a second call, such as the destructor's after an explicit one, do nothing.
    if (!initialized_) return;
    initialized_ = false;
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnEventPointerAsked.Unsubscribe(
            this, &ReceptionsFillHandler::HangarEvents_OnEventPointerAsked);
    if (game::Hangar* owner = hangar.Get())
        owner->OnItemUpgraded.Unsubscribe(this, &ReceptionsFillHandler::Hangar_OnItemUpgraded);
    if (TimeService* time = ServiceHub::Time())
        time->UnsubscribeFromUpdate(this, &ReceptionsFillHandler::OnUpdate, TimeService::UpdateType::Default);
    for (const auto& ref : subscribed_)
        if (HangarReception* reception = ref.Get())
            reception->OnFilledStateChanged.Unsubscribe(this, &ReceptionsFillHandler::Reception_OnFilledStateChanged);
    subscribed_.clear();
    // Money a drone still carries is the player's: it is credited now, without a flight.
    for (Flight& flight : flights_) {
        // This has to come before the list is cleared, since the desks gave up this money when the
        // drone was launched.
        if (!flight.credited) Credit(flight, false);
        if (MoneyDrone* d = flight.drone.Get()) {
            d->OnMoneyDisapearedEvent.UnsubscribeAll(this);
            d->OnFlightEnded.UnsubscribeAll(this);
        }
    }
    flights_.clear();
    // Replacing the object expires the weak pointers held by pending tweens, popup callbacks and
    // drone events, which then skip their work on this handler.
    life_ = std::make_shared<int>(0);
}

bool ReceptionsFillHandler::IsTracked(const HangarReception* reception) const {
    return std::any_of(receptions.begin(), receptions.end(),
                       [reception](const engine::Ref<HangarReception>& r) { return r.Get() == reception; });
}

void ReceptionsFillHandler::Track(HangarReception* reception) {
    // The check keeps a desk from being subscribed twice when it is upgraded again.
    if (!reception || IsTracked(reception)) return;
    receptions.push_back(reception);
    subscribed_.push_back(reception);
    reception->OnFilledStateChanged.Subscribe(this, &ReceptionsFillHandler::Reception_OnFilledStateChanged);
}

void ReceptionsFillHandler::Hangar_OnItemUpgraded(UpgradableItem* item, bool) {
    auto* reception = dynamic_cast<HangarReception*>(item);
    if (reception && reception->IsUnlocked()) Track(reception);
}

void ReceptionsFillHandler::Reception_OnFilledStateChanged(HangarReception* reception, bool isFilled) {
    game::Hangar* owner = hangar.Get();
    const HangarZoneType zone = owner ? owner->GetItemZone(reception) : HangarZoneType::None;
    EventsService* events = ServiceHub::EventsService();
    if (isFilled) {
        // A zone has an entry just while it has filled desks: the first desk registers the zone's
        // notification, a second one joins the list, and the last to empty unregisters it.
        auto [it, created] = filledReceptionsByZone.try_emplace(zone);
        if (std::none_of(it->second.begin(), it->second.end(),
                         [reception](const engine::Ref<HangarReception>& r) { return r.Get() == reception; }))
            it->second.push_back(reception);
        if (created && events) events->HangarEvents().RegisterZoneAction(NotificationType::ReceptionMoney, zone);
        return;
    }
    if (auto it = filledReceptionsByZone.find(zone); it != filledReceptionsByZone.end()) {
        // References to desks that no longer exist are dropped too, or they would keep the zone's
        // entry alive.
        std::erase_if(it->second,
                      [reception](const engine::Ref<HangarReception>& r) { return !r || r.Get() == reception; });
        if (it->second.empty()) {
            filledReceptionsByZone.erase(it);
            if (events) events->HangarEvents().UnregisterZoneAction(NotificationType::ReceptionMoney, zone);
        }
    }
    // When the target desk is emptied, the nearest desk still filled takes over with markers, and
    // the notification button works again in a tutorial.
    if (targetReception.Get() == reception) {
        wasActionButtonClicked = false;
        ChooseNewReception(true);
    }
}

void ReceptionsFillHandler::ChooseNewReception(bool withMarkers) {
    // Hiding has to come first because it works on the old target and resets it.
    if (withMarkers) SetMarkersOnReception(false);
    PlayerCharacter* character = player.Get();
    CharacterRoots* roots = character ? character->Roots() : nullptr;
    const engine::Vector3 from = roots ? roots->transform()->position() : engine::Vector3(0);
    HangarReception* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& [zone, list] : filledReceptionsByZone) {
        for (const auto& ref : list) {
            HangarReception* reception = ref.Get();
            if (!reception) continue;
            const engine::Vector3 at = reception->transform()->position();
            // Just x and z count, so a desk 3 and 4 away along them is 5 away at whatever height.
            const float distance = std::hypot(at.x - from.x, at.z - from.z);
            if (distance < best) {
                best = distance;
                nearest = reception;
            }
        }
    }
    targetReception = nearest;
    if (withMarkers) SetMarkersOnReception(true);
}

void ReceptionsFillHandler::SetMarkersOnReception(bool visible) {
    HangarReception* target = targetReception.Get();
    EventsService* events = ServiceHub::EventsService();
    if (!target || !events) return;
    if (visible) {
        game::Hangar* owner = hangar.Get();
        const HangarZoneType zone = owner ? owner->GetItemZone(target) : HangarZoneType::None;
        HangarData* data = Data();
        events->MarkUITargetAppear(target->transform(), data ? data->GetZoneColor(zone) : engine::Color::White(),
                                   UiPointerType::Reception);
        events->HangarEvents().SetPlayerTutorialArrowTarget(target->transform());
        markersShown_ = true;
        return;
    }
    events->MarkUITargetHide(target->transform());
    events->HangarEvents().SetPlayerTutorialArrowTarget(nullptr);
    // Hiding also forgets the target; a caller that still needs it has to keep its own reference.
    targetReception.Reset();
    markersShown_ = false;
}

void ReceptionsFillHandler::HangarEvents_OnEventPointerAsked(HangarZoneType, NotificationType type) {
    if (type != NotificationType::ReceptionMoney) return;
    if (EventsService* events = ServiceHub::EventsService()) {
        UiManager* ui = UiManager::Instance();
        const ScreenType screen = ui ? ui->ActiveScreenType() : ScreenType::None;
        events->AnalyticsEvents().TrackButtonPressed(Lower(std::string(engine::EnumName(screen))),
                                                     "receptions_fill_button");
    }
    // In a tutorial a second press is counted by analytics but does nothing until LaunchDrone or
    // the emptying of the target desk clears the flag.
    if ((FirstLimitTutorialRuns() || SecondLimitTutorialRuns()) && wasActionButtonClicked) return;
    wasActionButtonClicked = true;
    // A pointer left on an earlier target goes before the tour picks the nearest desk.
    HangarReception* previous = markersShown_ ? targetReception.Get() : nullptr;
    ChooseNewReception(false);
    if (previous && previous != targetReception.Get()) {
        engine::Ref<HangarReception> chosen = targetReception;
        // SetMarkersOnReception works on targetReception and resets it when hiding, so the old
        // target is swapped in for the call and the chosen one put back.
        targetReception = previous;
        SetMarkersOnReception(false);
        targetReception = chosen;
    }
    HangarReception* target = targetReception.Get();
    TweenCameraToTarget(target ? target->transform() : nullptr, [this] { ShowPopup(); });
}

// Input and touches are blocked for TourDuration, so the player does not act while the camera
// moves; onComplete runs after both are given back.
void ReceptionsFillHandler::TweenCameraToTarget(engine::Transform* target, std::function<void()> onComplete) {
    UiManager* ui = UiManager::Instance();
    if (ui) ui->HideCurrentPopup();
    if (EventsService* events = ServiceHub::EventsService()) events->SetCustomCameraTarget(target);
    if (InputManager* input = ServiceHub::InputManager()) input->ChangeInputState(false);
    if (ui) ui->SetTouchBlockerState(true);
    std::weak_ptr<int> alive = life_;
    engine::Tween::DelayedCall(
        TourDuration,
        [alive, onComplete = std::move(onComplete)] {
            // Input comes back even when the hangar went during the tour.
            if (InputManager* input = ServiceHub::InputManager()) input->ChangeInputState(true);
            if (UiManager* manager = UiManager::Instance()) manager->SetTouchBlockerState(false);
            if (!alive.expired() && onComplete) onComplete();
        },
        true);
}

void ReceptionsFillHandler::ShowPopup() {
    UiManager* ui = UiManager::Instance();
    engine::GameObject* go = ui ? ui->ShowPopup(PopupType::ReceptionFull) : nullptr;
    ReceptionFullPopup* popup = go ? go->GetComponent<ReceptionFullPopup>() : nullptr;
    if (!popup) return;
    const bool second = SecondLimitTutorialRuns();
    std::weak_ptr<int> alive = life_;
    // During the first tutorial the popup can just be closed; during the second it is free and
    // cannot be closed; afterwards it offers both the video and closing.
    popup->Initialize(second, !second, !FirstLimitTutorialRuns(), [this, alive](bool collect) {
        if (!alive.expired()) OnPopupClosed(collect);
    });
}

void ReceptionsFillHandler::OnPopupClosed(bool collect) {
    std::weak_ptr<int> alive = life_;
    TweenCameraToTarget(nullptr, [this, alive, collect] {
        if (alive.expired()) return;
        // Declining puts the pointer on the current target, normally the desk the tour visited.
        if (!collect) return SetMarkersOnReception(true);
        LaunchDrone();
        if (EventsService* events = ServiceHub::EventsService())
            events->HangarEvents().LaunchDrone(
                true, [this, alive] { return alive.expired() ? 0.0f : DroneCollectProgress(); });
        // Values from 0 up make OnUpdate count. The first collection has already been launched
        // above, so the collect timer starts at a full period.
        currentDroneTime = droneWorkTime;
        currentDroneCollectTime = droneCollectPeriod;
    });
}

engine::Vector3 ReceptionsFillHandler::DronePosition() const {
    PlayerCharacter* character = player.Get();
    CharacterRoots* roots = character ? character->Roots() : nullptr;
    return (roots ? roots->transform()->position() : engine::Vector3(0)) + DroneOffset;
}

void ReceptionsFillHandler::LaunchDrone() {
    int amount = 0;
    // The rewards are summed over all tracked desks, filled or not, and before ForceDestroyMoney
    // runs, since the amount has to be known before the desks give up their money.
    for (const auto& ref : receptions)
        if (HangarReception* reception = ref.Get()) amount += reception->MoneyReward();
    rewardAmount = amount;
    for (const auto& ref : receptions)
        if (HangarReception* reception = ref.Get()) reception->ForceDestroyMoney();
    wasActionButtonClicked = false;

    const LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    HangarData* data = Data();
    engine::GameObject* go = data ? engine::Instantiate(data->Drone(), DronePosition(), engine::Quaternion(1, 0, 0, 0),
                                                        level ? level->transform() : nullptr)
                                  : nullptr;
    MoneyDrone* launched = go ? go->GetComponent<MoneyDrone>() : nullptr;
    Flight flight{launched, amount, false};
    if (launched) {
        drone = launched;
        std::weak_ptr<int> alive = life_;
        // The handlers get the drone through a reference that reads null once the drone is gone,
        // and they return on null.
        engine::Ref<MoneyDrone> ref = launched;
        launched->OnMoneyDisapearedEvent.Subscribe(this, [this, alive, ref] {
            if (!alive.expired()) Drone_OnMoneyDisappeared(ref.Get());
        });
        launched->OnFlightEnded.Subscribe(this, [this, alive, ref] {
            if (!alive.expired()) Drone_OnFlightEnded(ref.Get());
        });
        flights_.push_back(flight);
    } else {
        // Without a drone the money is still the player's.
        if (go) engine::Destroy(go);
        Credit(flight, false);
    }
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().ClearAllReceptions();
}

void ReceptionsFillHandler::Drone_OnMoneyDisappeared(MoneyDrone* source) {
    if (!source) return;
    // Paying at this event lets the banknotes fly from the drone; the credited flag stops
    // Drone_OnFlightEnded from paying again.
    source->OnMoneyDisapearedEvent.UnsubscribeAll(this);
    for (Flight& flight : flights_)
        if (flight.drone.Get() == source && !flight.credited) Credit(flight, true);
}

void ReceptionsFillHandler::Drone_OnFlightEnded(MoneyDrone* source) {
    if (!source) return;
    source->OnFlightEnded.UnsubscribeAll(this);
    // Pays here if the money event never came. It must precede the erase and the Destroy, because
    // Credit looks the drone up for the starting point.
    for (Flight& flight : flights_)
        if (flight.drone.Get() == source && !flight.credited) Credit(flight, true);
    std::erase_if(flights_, [source](const Flight& f) { return f.drone.Get() == source; });
    engine::Destroy(source->gameObject());
}

void ReceptionsFillHandler::Credit(Flight& flight, bool withFlight) {
    // Set before the hub and the wallet are called, so that nothing they set off can pay this
    // flight again.
    flight.credited = true;
    EventsService* events = ServiceHub::EventsService();
    if (events) events->AnalyticsEvents().TrackMoneyChange(flight.amount, Currency::money, CollectPlace);
    if (MoneyService* money = ServiceHub::MoneyService()) money->ChangeMoneyCount(flight.amount, Currency::money);
    // The wallet has been credited by now; what follows just reports the change with a starting
    // point for the banknotes.
    if (!events || !withFlight) return;
    MoneyDrone* source = flight.drone.Get();
    engine::Transform* root = source ? source->ItemRoot() : nullptr;
    if (!root && source) root = source->transform();
    const LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    UiManager* ui = UiManager::Instance();
    engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    engine::Vector3 point{0, 0, 0};
    if (root && canvas)
        point = ViewportToCanvasPoint(ToViewportPoint(root->position(), level ? level->GameCamera() : nullptr),
                                      canvas->size());
    events->UpdateMoneyAmount(point, flight.amount, Currency::money, nullptr);
}

void ReceptionsFillHandler::OnUpdate(float delta) {
    // A value of -1 marks the timers as stopped. With a work time of 50 and a period of 20,
    // launches come at about 20 and 40; at 50 the last one was 10 ago, so a final launch follows
    // if MinTimeDeltaToCollect is at most 10.
    if (currentDroneTime >= 0) {
        currentDroneTime -= delta;
        currentDroneCollectTime -= delta;
        if (currentDroneTime <= 0) {
            if (droneCollectPeriod - currentDroneCollectTime >= MinTimeDeltaToCollect) LaunchDrone();
            currentDroneTime = -1;
            currentDroneCollectTime = -1;
            std::weak_ptr<int> alive = life_;
            if (EventsService* events = ServiceHub::EventsService())
                events->HangarEvents().LaunchDrone(
                    false, [this, alive] { return alive.expired() ? 0.0f : DroneCollectProgress(); });
        } else if (currentDroneCollectTime <= 0) {
            LaunchDrone();
            currentDroneCollectTime = droneCollectPeriod;
        }
    }
    // A drone gone without its animation events still pays what it carried.
    for (Flight& flight : flights_)
        if (!flight.drone && !flight.credited) Credit(flight, false);
    // Erased after the loop above has paid them, as an erased flight could no longer be credited.
    std::erase_if(flights_, [](const Flight& f) { return !f.drone; });
    // Drones in flight follow the player at DroneOffset, also when the working time is over.
    const engine::Vector3 at = DronePosition();
    for (const Flight& flight : flights_)
        if (MoneyDrone* d = flight.drone.Get()) d->transform()->SetPosition(at);
}

}  // namespace game
