/*
 * Runs two timed hangar events, a VIP visit and a fire, from shared clocks and one currentState.
 * In Wait, Update starts whichever is due; the event then registers a zone action and listens for
 * the pointer request, which pans the camera and opens a popup. Accepting there sends a drone.
 * During its flight world input is off, and dronCompleteFlightAction holds the step that gives
 * camera and input back, so an ending that skipped it would leave the input off. VIP money is
 * summed separately and reported after a pause in collecting.
 */
#include "facilities/emergency_events_controller.h"

#include <cmath>
#include <vector>

#include "facilities/fire_zone.h"
#include "facilities/money_item.h"
#include "facilities/vip_customer.h"
#include "facilities/vip_drone.h"
#include "facilities/vipcustomer_popup.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/input_manager.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/money.h"
#include "framework/money_widgets.h"
#include "framework/remote_config.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "framework/sound_service.h"
#include "framework/ui_manager.h"
#include "hangar/customers_random.h"
#include "hangar/hangar.h"
#include "hangar/hangar_customers_service.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/order_constructor.h"
#include "hangar/transformator_worker.h"
#include "hangar/upgradable_item.h"
#include "hangar/worker_upgrader.h"
#include "platform/core/log.h"
#include "platform/json/enum_traits.h"
#include "platform/nav/nav_mesh.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"

namespace game {

namespace {

constexpr float CameraMoveSeconds = 0.5f;
constexpr float ServedCameraSeconds = 0.8f;
constexpr float VipDestroyDelay = 1.4f;
constexpr float FireZoneDestroyDelay = 2.0f;
constexpr float VipDroneOffsetX = 0.9f;
constexpr float FireDroneOffsetY = 2.0f;

// Rounds to the nearest integer, with halves going to the even one in the default rounding mode:
// 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float value) { return int(std::nearbyint(value)); }

HangarData* ActiveHangarData() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Hangar() : nullptr;
}

LevelController* ActiveLevel() {
    LevelService* levels = ServiceHub::LevelService();
    return levels ? levels->ActiveLevelController() : nullptr;
}

void SetWorldInput(bool on) {
    if (InputManager* input = ServiceHub::InputManager()) input->ChangeInputState(on);
}

// Null for an item without an upgrader or whose controller is of another type; callers then skip
// the worker's part.
TransformatorWorker* HiredWorker(const UpgradableItem* item) {
    const WorkerUpgrader* upgrader = item ? item->WorkerUpgrader() : nullptr;
    return upgrader ? dynamic_cast<TransformatorWorker*>(upgrader->Controller()) : nullptr;
}

// The item must have been raised above its unlock level or have a worker. Unlocked at level 2, it
// cannot burn at level 2 without a worker, but it can at level 3, or at level 2 with worker level
// 1.
bool CanBurn(const UpgradableItem& item) {
    return item.IsUnlocked() && item.ItemType() == UpgradeItemType::Transformator &&
           (item.UpgradeLevel() - item.MinLevelToUnlcok() > 0 || item.WorkerUpgradeLevel() > 0);
}

// A drone of the template under the level root; null when the template, the drone's target or the
// drone component is missing (an object without the component is destroyed).
template <typename Drone>
Drone* SpawnDrone(const engine::Template& droneTemplate, bool hasTarget, LevelController* level) {
    if (!hasTarget || !droneTemplate) return nullptr;
    engine::GameObject* go = engine::Instantiate(droneTemplate, level ? level->transform() : nullptr);
    Drone* drone = go ? go->GetComponent<Drone>() : nullptr;
    if (go && !drone) engine::Destroy(go);
    return drone;
}

}  // namespace

// ---- set-up ----

void EmergencyEventsController::Initialize(Hangar* hangarRoot, HangarCustomersService* customerServices) {
    hangar = hangarRoot;
    service = customerServices;
    // The periods are copied here and stay fixed until the next Initialize, while the on and off
    // switches are read again at each tutorial event.
    const VantroGameConfig& config = VantroGameConfig::Delivered();
    cominVipPeriod = float(config.vipClientComingPeriod);
    timeoutVip = float(config.vipClientWaitTime);
    firePeriod = float(config.firePeriod);

    const bool vipSwitch = config.isVipEnabled == 1;
    const bool fireSwitch = config.canFire == 1;
    // The switch and the finished tutorial are both needed. Until then the enable flag is not set
    // and Update does not advance the clock, so the first period counts from the end of the
    // tutorial.
    if (vipSwitch && HangarTutorialDataHolder::WasVipCustomerTutorialCompleted()) {
        isVipEnable = true;
        currentState = State::Wait;
        timeForVip = 0;
    }
    if (fireSwitch && HangarTutorialDataHolder::WasFireTutorialCompleted()) {
        isFireEnable = true;
        currentState = State::Wait;
        timeForFire = 0;
    }
    // Listens only when a switched-on emergency still waits for its tutorial; one that is switched
    // off gives no reason to.
    if ((vipSwitch && !isVipEnable) || (fireSwitch && !isFireEnable)) ListenTutorials(true);
}

// The arguments are ignored and the saved completion flags are read afresh, so it does not matter
// which tutorial raised the event.
void EmergencyEventsController::EventsService_OnTutorialStateChanged(bool, TutorialType) {
    const VantroGameConfig& config = VantroGameConfig::Delivered();
    const bool vipDone = HangarTutorialDataHolder::WasVipCustomerTutorialCompleted();
    const bool fireDone = HangarTutorialDataHolder::WasFireTutorialCompleted();
    // Testing isVipEnable makes this run once. Otherwise each later tutorial event would set the
    // VIP clock back to zero.
    if (vipDone && config.isVipEnabled == 1 && !isVipEnable) {
        isVipEnable = true;
        timeForVip = 0;
        if (currentState != State::VipWaitOrder) currentState = State::Wait;
    }
    if (fireDone && config.canFire == 1 && !isFireEnable) {
        isFireEnable = true;
        timeForFire = 0;
        if (currentState != State::Fire) currentState = State::Wait;
    }
    if (vipDone && fireDone) ListenTutorials(false);
}

// A repeated call with the same value does nothing. The flag changes only after the service was
// found, so a call made without one can be repeated later.
void EmergencyEventsController::ListenTutorials(bool listen) {
    if (listen == listensTutorials_) return;
    EventsService* events = ServiceHub::EventsService();
    if (!events) return;
    if (listen)
        events->OnTutorialStateChanged.Subscribe(this,
                                                 &EmergencyEventsController::EventsService_OnTutorialStateChanged);
    else
        events->OnTutorialStateChanged.Unsubscribe(this,
                                                   &EmergencyEventsController::EventsService_OnTutorialStateChanged);
    listensTutorials_ = listen;
}

// Switched on when a VIP visit or a fire starts and off when it ends, so pointer requests arrive
// while there is something to show.
void EmergencyEventsController::ListenPointer(bool listen) {
    if (listen == listensPointer_) return;
    EventsService* events = ServiceHub::EventsService();
    if (!events) return;
    if (listen)
        events->HangarEvents().OnEventPointerAsked.Subscribe(
            this, &EmergencyEventsController::HangarEvents_OnEventPointerAsked);
    else
        events->HangarEvents().OnEventPointerAsked.Unsubscribe(
            this, &EmergencyEventsController::HangarEvents_OnEventPointerAsked);
    listensPointer_ = listen;
}

// The customer, the fire zone and the drones are separate objects that may outlast this component,
// so its handlers are removed from those still alive. The objects themselves are left in place.
void EmergencyEventsController::OnDisable() {
    ListenTutorials(false);
    ListenPointer(false);
    if (VipCustomer* vip = customer.Get()) {
        vip->OnCustomerOrderFullfilled.UnsubscribeAll(this);
        vip->OnReachedTarget.UnsubscribeAll(this);
    }
    if (FireZone* zone = fireZone.Get()) zone->OnFireComplete.UnsubscribeAll(this);
    if (VipDrone* drone = vipdrone.Get()) {
        drone->OnFlightEnded.UnsubscribeAll(this);
        drone->OnMoneyDisapearedEvent.UnsubscribeAll(this);
    }
    if (FireDrone* drone = firedrone.Get()) {
        drone->OnFlightEnded.UnsubscribeAll(this);
        drone->OnMoneyDisapearedEvent.UnsubscribeAll(this);
    }
}

// ---- per frame ----

void EmergencyEventsController::Update() {
    // Runs in every state, because the money can still be picked up after the VIP has been served
    // and the state is Wait again.
    SendMoneyAnalytics();
    const float step = engine::Time::deltaTime();
    // Both clocks run in every state. timeForVip measures the gap between visits in Wait and the
    // VIP's patience in VipWaitOrder. A fire falling due during a visit starts once Wait returns:
    // with a period of 60, a visit from 50 to 70 delays it to 70.
    if (isVipEnable) timeForVip += step;
    if (isFireEnable) timeForFire += step;

    if (currentState == State::Wait) {
        // When both are due in the same frame the VIP goes first, and the fire waits for the next
        // return to Wait.
        if (timeForVip >= cominVipPeriod) VipIsComing();
        else if (timeForFire >= firePeriod) Fire();
    } else if (currentState == State::VipWaitOrder) {
        UpdateVipWait();
    }
}

void EmergencyEventsController::SendMoneyAnalytics() {
    if (totalMoneyCollect <= 0) return;
    // Each pickup renews timeLastCollectMoney, so a run of pickups becomes one report: three of 40
    // are sent as 120, with the balance from before the first.
    if (float(engine::Time::realtimeSinceStartup()) - timeLastCollectMoney < delaySendAnalitics) return;
    if (EventsService* events = ServiceHub::EventsService()) {
        const std::string place = engine::EnumName(HangarZoneType::Cabinet) + "_vip";
        events->AnalyticsEvents().TrackMoneyChange(moneyAmountOnCollectStart, totalMoneyCollect, Currency::money,
                                                   place);
    }
    // -1 marks that no run of pickups is open, which makes the next CollectVipMoney note a new
    // starting balance. The total is cleared even when no events service was there to take it.
    moneyAmountOnCollectStart = -1;
    totalMoneyCollect = 0;
}

// Reports the share of patience used up: 15 seconds of 60 give 0.25. A timeout of zero reports 1
// and ends the visit in the same call. Progress goes out before VipGivesUp, which unregisters the
// action.
void EmergencyEventsController::UpdateVipWait() {
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().UpdateZoneActionProgress(NotificationType::Vip, HangarZoneType::Cabinet,
                                                        timeoutVip > 0 ? timeForVip / timeoutVip : 1.0f);
    if (timeForVip >= timeoutVip) VipGivesUp();
}

// ---- VIP ----

void EmergencyEventsController::VipIsComing() {
    HangarData* data = ActiveHangarData();
    const engine::Template vipTemplate = data ? data->GetCustomerByType(CustomerType::VIP) : engine::Template{};
    engine::Transform* spawn = spawnVipPoint.Get();
    engine::Transform* target = targetVipPosition.Get();
    VipCustomer* vip = nullptr;
    if (vipTemplate && spawn && target) {
        engine::GameObject* go = engine::Instantiate(vipTemplate, spawn->position(), engine::Math::Identity(), target);
        vip = go ? go->GetComponent<VipCustomer>() : nullptr;
        // An instance without the component could not be driven, so it is removed and handled like
        // a missing template.
        if (go && !vip) engine::Destroy(go);
    }
    if (!vip) {
        // Nothing to send: wait a whole period again instead of retrying every frame.
        engine::Log::Error("Emergencies: the VIP customer template or its points are missing");
        timeForVip = 0;
        return;
    }

    customer = vip;
    // Cleared for the new visit, or VipDrone_OnFlightEnded would read the previous VIP's result
    // and keep the input off.
    vipServed_ = false;
    // Subscribed before the order is set and the walk begins, so an event raised by either step is
    // not missed.
    vip->OnCustomerOrderFullfilled.Subscribe(this, &EmergencyEventsController::Customer_OnCustomerOrderFullfilled);
    vip->OnReachedTarget.Subscribe(this, &EmergencyEventsController::Customer_OnReachedTarget);
    // Places the navigation agent at the spawned position, so that its path starts there.
    if (engine::NavMeshAgent* agent = vip->Agent()) agent->Warp(vip->transform()->position());

    std::vector<ZoneInfo> infos;
    // Without a customers service the order is built from an empty list.
    if (service)
        for (const auto& entry : service->Receptions()) infos.push_back(entry.second);
    vip->Initialize(OrderConstructor::CreateVipOrder(infos, maxVipOrderItems));

    vip->SetMovementPoint(target->position());
    // From here the clock counts patience, and the walk to the target is already part of the wait.
    timeForVip = 0;
    currentState = State::VipWaitOrder;
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().RegisterZoneAction(NotificationType::Vip, HangarZoneType::Cabinet);
    ListenPointer(true);
}

// Ends an unserved visit: the VIP walks back to the spawn point and is destroyed later by
// Customer_OnReachedTarget. The state is Wait again at once, so the next period runs while the VIP
// is still leaving.
void EmergencyEventsController::VipGivesUp() {
    currentState = State::Wait;
    if (VipCustomer* vip = customer.Get()) {
        if (engine::Transform* spawn = spawnVipPoint.Get()) vip->SetMovementPoint(spawn->position());
        vip->Out();
    }
    timeForVip = 0;
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().UnregisterZoneAction(NotificationType::Vip, HangarZoneType::Cabinet);
    ListenPointer(false);
    UiManager* ui = UiManager::Instance();
    // Only the VIP's own popup is closed; another one that is open stays. The camera target is
    // cleared with it, since opening that popup had moved the camera to the VIP.
    if (ui && ui->ActivePopupType() == PopupType::VipCustomer) {
        if (EventsService* events = ServiceHub::EventsService()) events->SetCustomCameraTarget(nullptr);
        ui->HideCurrentPopup();
    }
    // A drone sent for this VIP leaves with nobody to serve: give the camera and the input back.
    RunDroneCompleteAction();
}

void EmergencyEventsController::Customer_OnCustomerOrderFullfilled(HangarCustomer* served) {
    // Unsubscribing first means the same customer cannot be paid out twice through this event.
    served->OnCustomerOrderFullfilled.Unsubscribe(this, &EmergencyEventsController::Customer_OnCustomerOrderFullfilled);
    // Tells VipDrone_OnFlightEnded that the steps below will give the camera and the input back.
    vipServed_ = true;
    currentState = State::Wait;
    if (SoundService* sounds = ServiceHub::Sound()) sounds->PlayAtPosition(SoundType::Cash, transform()->position());
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().UnregisterZoneAction(NotificationType::Vip, HangarZoneType::Cabinet);
    ListenPointer(false);
    if (engine::Transform* spawn = spawnVipPoint.Get()) served->SetMovementPoint(spawn->position());

    DropVipMoney(served);

    // The action is set only while a drone flight is open, so an order the player filled by hand
    // moves no camera. After a drone delivery the camera shows the VIP's place for 0.8 seconds
    // before it is released.
    if (dronCompleteFlightAction) {
        if (EventsService* events = ServiceHub::EventsService()) events->SetCustomCameraTarget(targetVipPosition.Get());
        if (Scheduler* scheduler = Scheduler::Instance()) {
            const engine::Ref<EmergencyEventsController> self(this);
            scheduler->ScheduleMethod(
                this,
                [self] {
                    if (EmergencyEventsController* controller = self.Get()) controller->RunDroneCompleteAction();
                },
                ServedCameraSeconds);
        } else {
            // With nothing to schedule the pause, the action runs immediately, because world input
            // stays off until it does.
            RunDroneCompleteAction();
        }
    }
    timeForVip = 0;
}

void EmergencyEventsController::DropVipMoney(HangarCustomer* served) {
    const HangarData* data = ActiveHangarData();
    const int amount = data ? data->GetCurrentRwReward().first : 0;
    // Splits the reward evenly over the dropped items, rounding each share: an amount of 1000, a
    // factor of 1.5 and 8 items give 187.5, so 188 each and 1504 in all. A template count of zero
    // skips the division.
    const int count = moneyTemplateCount > 0 ? RoundToInt(VantroGameConfig::Delivered().vipClientRewardFactor *
                                                          float(amount) / float(moneyTemplateCount))
                                             : 0;
    // A count of zero drops nothing and needs no template, so it is not logged as an error.
    if (moneyTemplateCount > 0 && !moneyTemplate) {
        engine::Log::Error("Emergencies: the VIP money template is missing");
        return;
    }
    engine::Transform* parent = served->transform()->parent();
    const engine::Ref<EmergencyEventsController> self(this);
    for (int i = 0; i < moneyTemplateCount; ++i) {
        engine::GameObject* go =
            engine::Instantiate(moneyTemplate, served->transform()->position(), engine::Math::Identity(), parent);
        MoneyItem* item = go ? go->GetComponent<MoneyItem>() : nullptr;
        if (!item) {
            engine::Log::Error("Emergencies: the VIP money template has no MoneyItem");
            if (go) engine::Destroy(go);
            // All items come from the same template, so after one failure the others are not
            // tried.
            return;
        }
        // Collecting happens later, when the item or the controller may be gone. Both are
        // therefore held as references and looked up in the callback.
        const engine::Ref<MoneyItem> itemRef(item);
        item->Initialize(count, [self, itemRef](int value, game::Currency currency) {
            if (EmergencyEventsController* controller = self.Get())
                controller->CollectVipMoney(itemRef.Get(), value, currency);
        });
        item->DropSelf();
    }
}

void EmergencyEventsController::CollectVipMoney(MoneyItem* item, int count, game::Currency currency) {
    MoneyService* money = ServiceHub::MoneyService();
    // The balance has to be read before the change below, or the report's starting amount would
    // include the first pickup.
    if (moneyAmountOnCollectStart == -1) moneyAmountOnCollectStart = money ? money->GetValue(currency) : 0;
    if (money) money->ChangeMoneyCount(count, currency);
    timeLastCollectMoney = float(engine::Time::realtimeSinceStartup());
    totalMoneyCollect += count;

    const LevelController* level = ActiveLevel();
    const engine::Camera* camera = level ? level->GameCamera() : nullptr;
    const UiManager* ui = UiManager::Instance();
    const engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    // Stays at the origin when there is no camera or the item is gone. This affects only the
    // position passed to listeners, as the money has been credited by then.
    engine::Vector3 point{0, 0, 0};
    if (camera && item)
        point = ViewportToCanvasPoint(camera->WorldToViewportPoint(item->transform()->position()),
                                      canvas ? canvas->size() : engine::Vector2{0, 0});
    if (EventsService* events = ServiceHub::EventsService()) events->UpdateMoneyAmount(point, count, currency);
}

void EmergencyEventsController::Customer_OnReachedTarget(HangarCustomer* vip, HangarCustomer::BehaviourState state) {
    // The event is also raised with other states, such as on reaching the waiting place. Only the
    // exit ends the customer's life.
    if (state != HangarCustomer::BehaviourState::Exit) return;
    vip->OnCustomerOrderFullfilled.Unsubscribe(this, &EmergencyEventsController::Customer_OnCustomerOrderFullfilled);
    vip->OnReachedTarget.Unsubscribe(this, &EmergencyEventsController::Customer_OnReachedTarget);
    engine::Destroy(vip->gameObject(), VipDestroyDelay);
}

// ---- fire ----

void EmergencyEventsController::Fire() {
    // The state is set to Fire before it is known whether something can burn, so the earlier one
    // is kept to go back to. The clock is reset first too, so a failed attempt waits a whole
    // period.
    const State previous = currentState;
    currentState = State::Fire;
    timeForFire = 0;

    std::vector<UpgradableItem*> candidates;
    if (hangar)
        for (HangarZoneController* zone : hangar->Zones()) {
            // Only unlocked zones are searched; within them CanBurn picks the items.
            if (!zone || !zone->IsUnlocked()) continue;
            for (const engine::Ref<UpgradableItem>& ref : zone->UpgradableItems())
                if (UpgradableItem* item = ref.Get(); item && CanBurn(*item)) candidates.push_back(item);
        }
    HangarData* data = ActiveHangarData();
    const engine::Template zoneTemplate = data ? data->FireZone() : engine::Template{};
    if (candidates.empty() || !zoneTemplate) {
        // No fire this time: the clock starts a new period.
        if (!zoneTemplate) engine::Log::Error("Emergencies: the fire zone template is missing");
        // Returning to Fire would leave the state with no burning zone to end it, so Wait is used
        // in that case.
        currentState = previous == State::Fire ? State::Wait : previous;
        return;
    }

    // The list is known to be non-empty here. The upper bound must be exclusive: three candidates
    // need an index from 0 to 2.
    UpgradableItem* item = candidates[size_t(CustomersRandomRange(0, int(candidates.size())))];
    FireZone* zone = nullptr;
    if (engine::GameObject* go = engine::Instantiate(zoneTemplate, item->transform())) {
        go->transform()->SetLocalPosition({0, 0, 0});
        zone = go->GetComponent<FireZone>();
        if (!zone) engine::Destroy(go);
    }
    if (!zone) {
        engine::Log::Error("Emergencies: the fire zone template has no FireZone");
        currentState = previous == State::Fire ? State::Wait : previous;
        return;
    }

    // Set only once the zone exists. The drone handlers take a set fireTarget to mean that the
    // fire still burns, and the item stays disabled until FireZone_OnFireComplete enables it
    // again.
    fireTarget = item;
    item->SetEnable(false);
    if (TransformatorWorker* worker = HiredWorker(item)) worker->AskForHelp();
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().RegisterZoneAction(NotificationType::Fire, HangarZoneType::None);
    ListenPointer(true);
    fireZone = zone;
    zone->OnFireComplete.Subscribe(this, &EmergencyEventsController::FireZone_OnFireComplete);
}

void EmergencyEventsController::FireZone_OnFireComplete(FireZone* zone) {
    UiManager* ui = UiManager::Instance();
    // The popup would offer help for a fire that is already out, so it is closed and treated as
    // declined, which moves the camera back.
    if (ui && ui->ActivePopupType() == PopupType::FirePopup) {
        ui->HideCurrentPopup();
        OnFirePopupClosed(false);
    }
    currentState = State::Wait;
    zone->OnFireComplete.Unsubscribe(this, &EmergencyEventsController::FireZone_OnFireComplete);
    // Undoes what Fire did to the item and its worker.
    if (UpgradableItem* item = fireTarget.Get()) {
        item->SetEnable(true);
        if (TransformatorWorker* worker = HiredWorker(item)) worker->ReturnToWork();
    }
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().UnregisterZoneAction(NotificationType::Fire, HangarZoneType::None);
    ListenPointer(false);
    // Cleared after the item was reached through it. From here on the fire counts as out.
    fireTarget.Reset();
    // The next period counts from the end of this fire, not from its start.
    timeForFire = 0;
    engine::Destroy(zone->gameObject(), FireZoneDestroyDelay);
}

// ---- badge, camera and popups ----

void EmergencyEventsController::HangarEvents_OnEventPointerAsked(HangarZoneType, NotificationType type) {
    // The popup opens after the camera move, when the controller may no longer exist, so the
    // callbacks hold a reference instead of this.
    const engine::Ref<EmergencyEventsController> self(this);
    if (type == NotificationType::Fire) {
        UpgradableItem* item = fireTarget.Get();
        TweenCameraToTarget(item ? item->transform() : nullptr, [self] {
            if (EmergencyEventsController* controller = self.Get()) controller->OpenFirePopup();
        });
    } else if (type == NotificationType::Vip) {
        VipCustomer* vip = customer.Get();
        if (!vip) return;
        TweenCameraToTarget(vip->transform(), [self] {
            if (EmergencyEventsController* controller = self.Get()) controller->OpenVipPopup();
        });
    }
}

// Moves the camera to the target, or gives it back when the target is null. World input and
// touches are blocked for the 0.5 seconds of the move, and a popup that is open is closed first.
void EmergencyEventsController::TweenCameraToTarget(engine::Transform* target, std::function<void()> onComplete) {
    UiManager* ui = UiManager::Instance();
    if (ui) ui->HideCurrentPopup();
    if (EventsService* events = ServiceHub::EventsService()) events->SetCustomCameraTarget(target);
    SetWorldInput(false);
    if (ui) ui->SetTouchBlockerState(true);
    // Not bound to the scene: the input must come back even when the scene goes first.
    engine::Tween::DelayedCall(CameraMoveSeconds, [complete = std::move(onComplete)] {
        // Input and touches come back before the callback runs, so a popup it opens can be used
        // right away.
        SetWorldInput(true);
        if (UiManager* manager = UiManager::Instance()) manager->SetTouchBlockerState(false);
        if (complete) complete();
    });
}

void EmergencyEventsController::OpenVipPopup() {
    UiManager* ui = UiManager::Instance();
    engine::GameObject* go = ui ? ui->ShowPopup(PopupType::VipCustomer) : nullptr;
    VipcustomerPopup* popup = go ? go->GetComponent<VipcustomerPopup>() : nullptr;
    // The camera already stands on the VIP, so the failure has to send it back.
    if (!popup) {
        engine::Log::Error("Emergencies: the VIP popup is missing");
        TweenCameraToTarget(nullptr, nullptr);
        return;
    }
    const engine::Ref<EmergencyEventsController> self(this);
    // The popup's answer decides the rest: true sends a drone, false returns the camera.
    popup->Initialize([self](bool autoCollect) {
        if (EmergencyEventsController* controller = self.Get()) controller->OnVipPopupClosed(autoCollect);
    });
}

void EmergencyEventsController::OpenFirePopup() {
    UiManager* ui = UiManager::Instance();
    engine::GameObject* go = ui ? ui->ShowPopup(PopupType::FirePopup) : nullptr;
    FirePopup* popup = go ? go->GetComponent<FirePopup>() : nullptr;
    if (!popup) {
        engine::Log::Error("Emergencies: the fire popup is missing");
        TweenCameraToTarget(nullptr, nullptr);
        return;
    }
    const engine::Ref<EmergencyEventsController> self(this);
    popup->Initialize([self](bool autoCollect) {
        if (EmergencyEventsController* controller = self.Get()) controller->OnFirePopupClosed(autoCollect);
    });
}

void EmergencyEventsController::RunDroneCompleteAction() {
    if (!dronCompleteFlightAction) return;
    // Taken out and cleared before the call, so one flight's action runs once even when several
    // endings ask for it. A moved-from std::function has an unspecified value, hence the explicit
    // null.
    std::function<void()> action = std::move(dronCompleteFlightAction);
    dronCompleteFlightAction = nullptr;
    action();
}

// Input stays off from here until the stored action runs and its camera move ends 0.5 seconds
// later. Call it only after the drone exists, since the failed paths return the camera themselves.
void EmergencyEventsController::BeginDroneFlight() {
    SetWorldInput(false);
    const engine::Ref<EmergencyEventsController> self(this);
    dronCompleteFlightAction = [self] {
        if (EmergencyEventsController* controller = self.Get()) controller->TweenCameraToTarget(nullptr, nullptr);
    };
}

void EmergencyEventsController::OnVipPopupClosed(bool shouldAutoCollect) {
    if (!shouldAutoCollect) {
        TweenCameraToTarget(nullptr, nullptr);
        return;
    }
    VipCustomer* vip = customer.Get();
    HangarData* data = ActiveHangarData();
    const engine::Template droneTemplate = data ? data->VipDrone() : engine::Template{};
    // The VIP may have gone while the popup was open. SpawnDrone then returns null, which also
    // keeps the later uses of vip from following a null pointer.
    VipDrone* drone = SpawnDrone<VipDrone>(droneTemplate, vip != nullptr, ActiveLevel());
    if (!drone) {
        engine::Log::Error("Emergencies: the VIP drone template is missing");
        TweenCameraToTarget(nullptr, nullptr);
        return;
    }
    BeginDroneFlight();
    drone->transform()->SetPosition(vip->transform()->position() + engine::Vector3{VipDroneOffsetX, 0, 0});
    drone->Initialize(vip->CurrentOrder());
    vipdrone = drone;
    drone->OnFlightEnded.Subscribe(this, &EmergencyEventsController::VipDrone_OnFlightEnded);
}

// Ends the flight and removes the drone. When the order was not filled, this is the place that
// releases the camera.
void EmergencyEventsController::VipDrone_OnFlightEnded() {
    VipDrone* drone = vipdrone.Get();
    if (!drone) return;
    drone->OnFlightEnded.Unsubscribe(this, &EmergencyEventsController::VipDrone_OnFlightEnded);
    engine::Destroy(drone->gameObject());
    // Served: the served steps give the camera back. Not served: nobody else will.
    if (!vipServed_) RunDroneCompleteAction();
}

void EmergencyEventsController::OnFirePopupClosed(bool shouldAutoCollect) {
    if (!shouldAutoCollect) {
        TweenCameraToTarget(nullptr, nullptr);
        return;
    }
    UpgradableItem* item = fireTarget.Get();
    HangarData* data = ActiveHangarData();
    const engine::Template droneTemplate = data ? data->FireDrone() : engine::Template{};
    // As with the VIP, a fire that went out in the meantime gives no target and so no drone.
    FireDrone* drone = SpawnDrone<FireDrone>(droneTemplate, item != nullptr, ActiveLevel());
    if (!drone) {
        engine::Log::Error("Emergencies: the fire drone template is missing");
        TweenCameraToTarget(nullptr, nullptr);
        return;
    }
    BeginDroneFlight();
    drone->transform()->SetPosition(item->transform()->position() + engine::Vector3{0, FireDroneOffsetY, 0});
    firedrone = drone;
    // The two events have separate jobs: the first puts the fire out in mid-flight, the second
    // gives back the camera and the state.
    drone->OnMoneyDisapearedEvent.Subscribe(this, &EmergencyEventsController::FireDrone_OnMoneyDisapeared);
    drone->OnFlightEnded.Subscribe(this, &EmergencyEventsController::FireDrone_OnFlightEnded);
}

void EmergencyEventsController::FireDrone_OnMoneyDisapeared() {
    if (FireDrone* drone = firedrone.Get())
        drone->OnMoneyDisapearedEvent.Unsubscribe(this, &EmergencyEventsController::FireDrone_OnMoneyDisapeared);
    // Only this drone's fire, still burning, is put out: a fire already out may have let a VIP in since.
    FireZone* zone = fireZone.Get();
    if (!zone || !fireTarget || currentState != State::Fire) return;
    // Finishing leads to FireZone_OnFireComplete, which clears fireTarget and sets Wait, so the
    // state has to be set again afterwards.
    zone->Finish();
    // The drone is still in the air: no new emergency until its flight ends.
    currentState = State::Fire;
}

// A fireTarget that is still set means the fire burns on after the flight, and the state then
// remains Fire until the zone completes.
void EmergencyEventsController::FireDrone_OnFlightEnded() {
    FireDrone* drone = firedrone.Get();
    if (!drone) return;
    drone->OnFlightEnded.Unsubscribe(this, &EmergencyEventsController::FireDrone_OnFlightEnded);
    RunDroneCompleteAction();
    engine::Destroy(drone->gameObject());
    // Held in Fire for the flight only; a VIP visit or a new fire keeps its state.
    if (currentState == State::Fire && !fireTarget) currentState = State::Wait;
}

}  // namespace game
