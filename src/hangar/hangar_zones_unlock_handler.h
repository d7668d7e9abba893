// HangarZonesUnlockHandler: which zones of a hangar may be bought, and the camera fly-over to the
// zone a key card allows.
//
// Zones open in the order of HangarData.zonesUnlockOrder: "NextUnlockZoneIndex" (one value for all
// hangars) counts the zones of that order the picked-up key cards have allowed. A zone at or after
// that index shows Locked; a zone with a special condition (Laboratory: the office tutorial done;
// Sixth: this hangar's Fifth zone open) shows Locked or Unlocked by the condition. On every money
// change the allowed zones listed in zonesToIndicateOpen show Highlighted with an alarm pointer while
// they can be bought (after the second tutorial), Unlocked otherwise.
//
// A plain object owned by the hangar (Initialize / Deinitialize). The fly-over's steps are scheduled
// on the target zone and die with it; world input blocked by a fly-over that cannot finish is given
// back when the handler is deinitialised. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/money.h"
#include "framework/shared_types.h"
#include "platform/core/object.h"

namespace engine {
class Transform;
}

namespace game {

class DropItem;
class Hangar;
class HangarData;
class HangarZoneController;
class UpgradableItem;

class HangarZonesUnlockHandler {
public:
    static constexpr const char* NextUnlockZoneIndexKey = "NextUnlockZoneIndex";
    // Fly-over timing: input off and camera over after the first, indicators animate after the
    // second, camera and input back after the third.
    static constexpr float CameraMoveDelay = 0.6f;
    static constexpr float IndicatorsDelay = 0.8f;
    static constexpr float CameraReturnDelay = 0.9f;

    std::vector<HangarZoneType> zonesToIndicateOpen;
    std::vector<engine::Ref<HangarZoneController>> zones;
    HangarData* data = nullptr;
    std::map<HangarZoneType, std::function<bool()>> zoneSpecialUnlockCondition;

    HangarZonesUnlockHandler();
    ~HangarZonesUnlockHandler();
    HangarZonesUnlockHandler(const HangarZonesUnlockHandler&) = delete;
    HangarZonesUnlockHandler& operator=(const HangarZonesUnlockHandler&) = delete;

    static int NextUnlockZoneIndex();
    static void SetNextUnlockZoneIndex(int value);
    // Whether the unlock order still holds the zone type back: it stands at or after
    // "NextUnlockZoneIndex" in data's zonesUnlockOrder (a type the order does not list never is).
    static bool IsHeldByOrder(const HangarData* data, HangarZoneType type);

    void Initialize(Hangar* hangar, const std::vector<HangarZoneType>& zonesToIndicateOpen,
                    const std::vector<HangarZoneController*>& zones);
    void CheckZones();
    void Deinitialize();

    // Whether the zone is to be left alone by CheckZones (open, locked by the order, or held by its
    // special condition); sets the indicators of locked and conditional zones.
    bool IsZoneLocked(HangarZoneController* zone) const;
    // A key card was picked up: allow the next zone of the order and fly the camera over to it.
    void UnlockNewRoom(DropItem* card);

    void MoneyService_OnMoneyUpdated(int amount, Currency currency);
    void Hangar_OnItemUpgraded(UpgradableItem* item, bool isForce);
    void Hangar_OnKeyCardRaised(DropItem* card);

private:
    HangarZoneController* ZoneByType(HangarZoneType type) const;
    void IndicateOpen(HangarZoneController* zone) const;
    void StartFlyOver(HangarZoneController* target, engine::Transform* cameraTarget);

    engine::Ref<Hangar> hangar_;
    bool listensMoney_ = false;
    bool listensKeyCards_ = false;
    // Shared with the fly-over's scheduled steps, which may outlive the handler.
    struct FlyOverState {
        bool alive = true;
        bool inputBlocked = false;
    };
    std::shared_ptr<FlyOverState> flyOver_;
};

}  // namespace game
