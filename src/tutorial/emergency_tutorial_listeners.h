// The VIP and fire tutorial listeners: each waits for an unlocked transformator in its zone (Third
// for the VIP, Second for the fire), through Hangar.OnZoneUnlock and the zone's OnChildItemUnlocked,
// and checks the zone once start-up is complete. Both trigger once per scene.
//   VipCustomerTutoriaListener: a launch fails while the emergencies controller is in its Fire state;
//     it stays pending and is retried every frame.
//   FireTutoriaListener: no emergency test and no pending launch; it triggers only when start-up is
//     complete at the moment the transformator unlocks.
#pragma once

#include "framework/shared_types.h"
#include "platform/core/object.h"
#include "tutorial/tutorial_trigger_listener.h"

namespace game {

class HangarZoneController;
class UpgradableItem;

class ZoneTransformatorTutorialListener : public ITutorialTriggerListener {
public:
    ~ZoneTransformatorTutorialListener() override;

    game::TutorialType TutorialType() const override { return tutorialType; }
    void SetTutorialType(game::TutorialType type) override { tutorialType = type; }
    void Initialize(Hangar* hangar, game::TutorialType type, TriggerAction triggerAction) override;
    void Deinitialize() override;
    void Update() override;

    HangarZoneController* TargetZone() const;
    bool WasTutorialChecked() const { return wasTutorialChecked; }

protected:
    explicit ZoneTransformatorTutorialListener(HangarZoneType zoneType) : zoneType_(zoneType) {}
    // A transformator of the zone is unlocked.
    virtual void OnTransformatorUnlocked() = 0;
    void CheckConditions();
    void Trigger();

    engine::Ref<Hangar> hangar;
    TriggerAction triggerAction;
    game::TutorialType tutorialType = game::TutorialType::None;
    engine::Ref<HangarZoneController> targetZone;
    bool wasTutorialChecked = false;

private:
    void WatchZone(HangarZoneController* zone);
    void UnwatchZone();
    void Hangar_OnZoneUnlock(HangarZoneController* zone);
    void Zone_OnChildItemUnlocked(HangarZoneController* zone, UpgradableItem* item);
    static bool HasUnlockedTransformator(HangarZoneController& zone);

    HangarZoneType zoneType_;
    bool zoneUnlockSubscribed_ = false;
    engine::Ref<HangarZoneController> watchedZone_;
};

class VipCustomerTutoriaListener : public ZoneTransformatorTutorialListener {
public:
    VipCustomerTutoriaListener() : ZoneTransformatorTutorialListener(HangarZoneType::Third) {}

    bool isTutorialLaunchPending = false;

    void Update() override;
    void Deinitialize() override;

protected:
    void OnTransformatorUnlocked() override;

private:
    void TryLaunch();
};

class FireTutoriaListener : public ZoneTransformatorTutorialListener {
public:
    FireTutoriaListener() : ZoneTransformatorTutorialListener(HangarZoneType::Second) {}

protected:
    void OnTransformatorUnlocked() override;
};

}  // namespace game
