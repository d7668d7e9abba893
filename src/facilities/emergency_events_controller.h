// EmergencyEventsController: the timed emergencies of a hangar scene, one at a time: a VIP customer
// who comes with a large order and waits a limited time, and a fire that disables one box
// transformator until the player has stood in it long enough (FireZone).
//
// The hangar calls Initialize while it sets up (before the zones load); the controller is the one under
// the hangar's root when the hangar's reference to it is not set. Each emergency runs only once
// its event tutorial is complete and while its remote switch (isVipEnabled, canFire) is exactly 1; the
// tutorial steps may start either at once (VipIsComing, Fire). A running emergency shows a HUD badge;
// a tap on it moves the camera to the emergency and opens its popup, whose rewarded video sends a
// drone (VipDrone brings the order, FireDrone puts the fire out). A served VIP drops money items.
//
// Timing: both clocks add the scaled frame time in every state, so a clock that passed its period
// during the other emergency starts its event at the first Wait frame after it (the VIP first). The
// camera moves take 0.5 s of unscaled time. Nothing is saved: a new scene starts with both clocks at
// 0. The controller owns the live VIP, drones and fire zone (scene objects it creates). Main thread
// only.
#pragma once

#include <functional>

#include "facilities/vip_customer.h"
#include "framework/shared_types.h"
#include "hangar/hangar_customer.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class Hangar;
class HangarCustomersService;
class UpgradableItem;
class VipDrone;
class FireDrone;
class FireZone;
class MoneyItem;

class EmergencyEventsController : public engine::Component {
public:
    enum class State : int { None = 0, Wait = 1, VipWaitOrder = 2, Fire = 3 };

    static constexpr const char* VipMoneyPlaceFormat = "{0}_vip";

    float cominVipPeriod = 10;
    float timeoutVip = 120;
    float firePeriod = 120;
    int maxVipOrderItems = 4;
    engine::Ref<engine::Transform> spawnVipPoint;
    engine::Ref<engine::Transform> targetVipPosition;
    engine::Template moneyTemplate;  // a MoneyItem template
    int moneyTemplateCount = 5;
    Hangar* hangar = nullptr;
    HangarCustomersService* service = nullptr;
    float timeForVip = 0;
    float timeForFire = 0;
    engine::Ref<VipCustomer> customer;
    engine::Ref<UpgradableItem> fireTarget;
    State currentState = State::None;
    float timeLastCollectMoney = 0;
    int moneyAmountOnCollectStart = -1;
    int totalMoneyCollect = 0;
    float delaySendAnalitics = 1;
    bool isVipEnable = false;
    bool isFireEnable = false;
    engine::Ref<VipDrone> vipdrone;
    engine::Ref<FireDrone> firedrone;
    engine::Ref<FireZone> fireZone;
    std::function<void()> dronCompleteFlightAction;

    void Initialize(Hangar* hangar, HangarCustomersService* customerServices);

    // Start an emergency at once.
    void VipIsComing();
    void Fire();

    // Seconds before the next event, truncated toward zero; negative once the clock has passed.
    int TimeBeforeVip() const { return int(cominVipPeriod - timeForVip); }
    int TimeBeforeFire() const { return int(firePeriod - timeForFire); }
    State CurrentState() const { return currentState; }
    VipCustomer* Customer() const { return customer.Get(); }

    // Moves the camera to the target (none: back to the player) with world input blocked for 0.5 s of
    // unscaled time, then runs onComplete.
    void TweenCameraToTarget(engine::Transform* target, std::function<void()> onComplete);

    // The popups' close actions: true after the rewarded video (send the drone).
    void OnVipPopupClosed(bool shouldAutoCollect);
    void OnFirePopupClosed(bool shouldAutoCollect);

    void Update() override;
    void OnDisable() override;

    static void Describe(engine::Fields<EmergencyEventsController>& f) {
        f("cominVipPeriod", &EmergencyEventsController::cominVipPeriod)(
            "timeoutVip", &EmergencyEventsController::timeoutVip)("firePeriod", &EmergencyEventsController::firePeriod)(
            "maxVipOrderItems", &EmergencyEventsController::maxVipOrderItems)(
            "spawnVipPoint", &EmergencyEventsController::spawnVipPoint)("targetVipPosition",
                                                                        &EmergencyEventsController::targetVipPosition)(
            "moneyTemplate", &EmergencyEventsController::moneyTemplate)("moneyTemplateCount",
                                                                        &EmergencyEventsController::moneyTemplateCount)(
            "delaySendAnalitics", &EmergencyEventsController::delaySendAnalitics);
    }

private:
    void SendMoneyAnalytics();
    void UpdateVipWait();
    void VipGivesUp();
    void OpenVipPopup();
    void OpenFirePopup();
    void RunDroneCompleteAction();
    // Blocks world input until the drone's flight gives the camera back.
    void BeginDroneFlight();
    void DropVipMoney(HangarCustomer* served);
    void CollectVipMoney(MoneyItem* item, int count, game::Currency currency);

    void EventsService_OnTutorialStateChanged(bool isStarted, TutorialType type);
    void HangarEvents_OnEventPointerAsked(HangarZoneType zone, NotificationType type);
    void Customer_OnCustomerOrderFullfilled(HangarCustomer* customer);
    void Customer_OnReachedTarget(HangarCustomer* customer, HangarCustomer::BehaviourState state);
    void FireZone_OnFireComplete(FireZone* zone);
    void VipDrone_OnFlightEnded();
    void FireDrone_OnMoneyDisapeared();
    void FireDrone_OnFlightEnded();

    void ListenPointer(bool listen);
    void ListenTutorials(bool listen);

    bool listensPointer_ = false;
    bool listensTutorials_ = false;
    // The current VIP got its order (its drone's camera return is the served steps').
    bool vipServed_ = false;
};

ENGINE_ENUM(EmergencyEventsController::State, None, Wait, VipWaitOrder, Fire)

}  // namespace game
