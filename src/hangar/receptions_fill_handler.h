// ReceptionsFillHandler: the hangar-wide view of full reception desks and the money drone.
//
// A plain object owned by the hangar (created and initialised by Hangar::Initialize, taken down by
// Deinitialize when the scene goes). It tracks every desk of every zone, locked ones included, and
// desks unlocked later. A zone's first full desk raises the zone's ReceptionMoney badge
// (HangarEvents.RegisterZoneAction); its last emptied desk ends it. A badge tap tours the camera to
// the nearest full desk (0.5 s unscaled, input off) and opens the ReceptionFull popup; a collect by
// video launches the drone, which empties every desk at once and again every droneCollectPeriod
// seconds while it works (droneWorkTime). Closing the popup leaves a screen-edge pointer and the
// floor arrow on the nearest full desk; they move on to the next one when that desk is emptied.
//
// Each collection's amount travels with its own drone and is credited when that drone's money
// vanishes; a drone still carrying money when the handler goes credits it then, without a flight.
// Main thread only; the tour's completion runs from a delayed call bound to the player.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/shared_types.h"
#include "platform/core/object.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class Hangar;
class HangarReception;
class HangarZoneController;
class MoneyDrone;
class PlayerCharacter;
class UpgradableItem;

class ReceptionsFillHandler {
public:
    // Least seconds since the last collection for a last collection when the drone's work ends.
    static constexpr float MinTimeDeltaToCollect = 5;

    std::vector<engine::Ref<HangarReception>> receptions;
    std::map<HangarZoneType, std::vector<engine::Ref<HangarReception>>> filledReceptionsByZone;
    engine::Ref<PlayerCharacter> player;
    engine::Ref<game::Hangar> hangar;
    engine::Ref<HangarReception> targetReception;
    engine::Ref<MoneyDrone> drone;
    int rewardAmount = 0;
    bool wasActionButtonClicked = false;
    float droneWorkTime = 60;
    float droneCollectPeriod = 15;
    float currentDroneTime = -1;
    float currentDroneCollectTime = -1;

    ReceptionsFillHandler() = default;
    ~ReceptionsFillHandler();
    ReceptionsFillHandler(const ReceptionsFillHandler&) = delete;
    ReceptionsFillHandler& operator=(const ReceptionsFillHandler&) = delete;

    // The full desk the player is being led to, or null (read by the tutorial).
    HangarReception* TargetReception() const;
    // Drone work left: 1 at launch, falling to 0.
    float DroneCollectProgress() const;

    void Initialize(game::Hangar* hangar, PlayerCharacter* player, const std::vector<HangarZoneController*>& allZones);
    void Deinitialize();

    // The per-frame tick of TimeService (public for the tick list).
    void OnUpdate(float delta);

private:
    // A drone in flight with the amount it carries; credited once, when its money vanishes.
    struct Flight {
        engine::Ref<MoneyDrone> drone;
        int amount = 0;
        bool credited = false;
    };

    void Track(HangarReception* reception);
    bool IsTracked(const HangarReception* reception) const;
    void Reception_OnFilledStateChanged(HangarReception* reception, bool isFilled);
    void Hangar_OnItemUpgraded(UpgradableItem* item, bool isForce);
    void HangarEvents_OnEventPointerAsked(HangarZoneType zone, NotificationType type);
    void ChooseNewReception(bool withMarkers);
    void SetMarkersOnReception(bool visible);
    void TweenCameraToTarget(engine::Transform* target, std::function<void()> onComplete);
    void ShowPopup();
    void OnPopupClosed(bool collect);
    void LaunchDrone();
    void Drone_OnMoneyDisappeared(MoneyDrone* drone);
    void Drone_OnFlightEnded(MoneyDrone* drone);
    void Credit(Flight& flight, bool withFlight);
    engine::Vector3 DronePosition() const;

    std::vector<Flight> flights_;
    std::vector<engine::Ref<HangarReception>> subscribed_;
    // Delayed calls and drone listeners hold a weak copy: they do nothing once the handler is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    bool initialized_ = false;
    bool markersShown_ = false;
};

}  // namespace game
