/*
 * Runs a customer as a state machine stepped by Update: it reaches a desk, draws an order, waits
 * while boxes arrive, then leaves. CheckArrival drives the state changes that depend on position,
 * while the callbacks from the box target drive those that depend on the order. currentOrder_ is
 * the shared state: the open box types, the desk and the bubble are all fed from it, so it has to
 * be changed before they are refreshed. The bubble mirrors the order with one cell per box type.
 */
#include "hangar/hangar_customer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "character/animation_controller.h"
#include "character/box.h"
#include "character/box_targets.h"
#include "character/boxes_data.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/on_screen_checker.h"
#include "framework/service_hub.h"
#include "hangar/customers_random.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_reception.h"
#include "platform/core/log.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace game {

namespace {

HangarData* ActiveHangarData() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Hangar() : nullptr;
}

// Seconds between the last box and the payment when the customer plays its order-received animation.
constexpr float OrderReceivedDelay = 1.0f;

}  // namespace

// ---- HangarCustomer ----

void HangarCustomer::Awake() {
    if (engine::NavMeshAgent* navAgent = agent.Get()) navAgent->updateRotation = true;
    currentState = BehaviourState::InQueue;
    // The countdown starts here but only moves in Update, so the first timed check comes
    // TimeToCheckCamera seconds later; the direct CheckState at the end of Awake covers the time
    // before that.
    ArmCameraCheck();

    CustomerBoxesTarget* target = gameObject()->GetComponentInChildren<CustomerBoxesTarget>(true);
    customerBoxesTarget = target;
    if (target) {
        target->Initialize(LevelType::Default);
        target->ShouldDestroyBoxes = shouldDestroyBoxes;
        target->OnBoxAdded.Subscribe(this, &HangarCustomer::CustomerBoxesTarget_OnBoxAdded);
        target->OnOrderFullfilled.Subscribe(this, &HangarCustomer::CustomerBoxesTarget_OnOrderFullfilled);
    } else {
        engine::Log::Error("Customer " + gameObject()->name() + " has no CustomerBoxesTarget");
    }
    // The box collider stays off until PlaceOrder enables it, so that it takes no part in physics
    // while there is no order.
    if (engine::Collider* collider = boxesTargetCollider.Get()) collider->SetEnabled(false);

    IsItemOnScreenChecker* checker = gameObject()->AddComponent<IsItemOnScreenChecker>();
    onScreenChecker = checker;
    checker->Initialize(1);
    checker->OnInsideCameraStateChanged.Subscribe(this, &HangarCustomer::OnScreenChecker_OnInsideCameraStateChanged);

    if (engine::Animator* anim = animator.Get()) {
        HangarCustomeAnimationController* controller = gameObject()->AddComponent<HangarCustomeAnimationController>();
        controller->Initialize(anim);
        animationController = controller;
    }
    // Comes last so that, if the check raises OnInsideCameraStateChanged, the handler already
    // finds the box target and the animation controller in place.
    checker->CheckState();
}

void HangarCustomer::OnDestroy() {
    if (CustomerBoxesTarget* target = customerBoxesTarget.Get()) {
        target->OnBoxAdded.Unsubscribe(this, &HangarCustomer::CustomerBoxesTarget_OnBoxAdded);
        target->OnOrderFullfilled.Unsubscribe(this, &HangarCustomer::CustomerBoxesTarget_OnOrderFullfilled);
    }
    if (IsItemOnScreenChecker* checker = onScreenChecker.Get())
        checker->OnInsideCameraStateChanged.Unsubscribe(this,
                                                        &HangarCustomer::OnScreenChecker_OnInsideCameraStateChanged);
}

// The destination is not part of this call. CheckArrival measures Enter against targetPos, so
// SetMovementPoint has to supply the desk's point before the next Update, or arrival is judged
// against the previous one.
void HangarCustomer::Initialize(OrderFactory orderAction, HangarReception* target) {
    getOrderAction = std::move(orderAction);
    targetReception = target;
    currentState = BehaviourState::Enter;
    ArmCameraCheck();
}

void HangarCustomer::SetMovementPoint(const engine::Vector3& position) {
    if (currentState == BehaviourState::MoneyDance) StopMoneyDance();
    targetPos = position;
    if (engine::NavMeshAgent* navAgent = agent.Get()) {
        // ArriveAtReception stops the agent, so it has to be released here before a new
        // destination can move it.
        navAgent->SetIsStopped(false);
        navAgent->SetDestination(position);
    }
    if (HangarCustomeAnimationController* controller = animationController.Get()) controller->SetBool(WalkHash, true);
}

bool HangarCustomer::IsCameraCheckedState(BehaviourState state) const {
    return state == BehaviourState::Enter || state == BehaviourState::Exit || state == BehaviourState::InQueue ||
           state == BehaviourState::PositionApproach;
}

// Changes only the state and the camera countdown. Movement, animation flags and money in hand
// stay as they are, so a caller that wants the customer to walk also needs SetMovementPoint.
void HangarCustomer::ForceSetState(BehaviourState state) {
    currentState = state;
    if (IsCameraCheckedState(state)) ArmCameraCheck();
    else currentTime = -1;
}

// Fills the bubble from currentOrder_ as it stands now, so a bubble made late shows the counts
// still wanted. On failure popup is left untouched, and the order goes on without a bubble because
// the users of popup check it for null.
void HangarCustomer::InitPopup() {
    HangarData* data = ActiveHangarData();
    const engine::Template popupTemplate =
        data ? engine::Resources::Load(data->CustomerPopupPath()) : engine::Template{};
    if (!popupTemplate) {
        engine::Log::Error("Customer popup template is missing");
        return;
    }
    CustomerOrderPopup* created = engine::InstantiateAs<CustomerOrderPopup>(popupTemplate, popupRoot.Get());
    if (!created) {
        engine::Log::Error("Customer popup template has no CustomerOrderPopup");
        return;
    }
    popup = created;
    created->FillOrder(currentOrder_);
}

// ---- per-frame step ----

void HangarCustomer::Update() {
    // Goes first because it can turn ReceptionBlocked back into Enter, which lets CheckArrival
    // place the order in the same frame.
    HoldStill();
    UpdateCameraCheck();
    if (currentState == BehaviourState::None || currentState == BehaviourState::Wait) return;
    CheckArrival();
}

void HangarCustomer::HoldStill() {
    engine::NavMeshAgent* navAgent = agent.Get();
    // A waiting customer is pinned: the position is captured on the first frame in Wait with the
    // agent stopped and written back on later ones, so a push from outside cannot shift it from
    // the desk.
    if (currentState == BehaviourState::Wait && navAgent && navAgent->isStopped()) {
        if (!waitingPosition) waitingPosition = transform()->position();
        transform()->SetPosition(*waitingPosition);
        return;
    }
    if (currentState != BehaviourState::ReceptionBlocked) return;
    // A blocked customer tries again once the desk has room. A desk that no longer exists counts
    // as having room, so the customer does not stay blocked for good.
    const HangarReception* reception = targetReception.Get();
    if (!reception || !reception->IsMaxCapacityReached()) currentState = BehaviourState::Enter;
}

// A countdown above zero is armed, and -1 means off. With 0.2 seconds and frames of 0.08 it runs
// 0.12, 0.04, -0.04, so the check happens on the third frame and the countdown starts again from
// the full 0.2.
void HangarCustomer::UpdateCameraCheck() {
    IsItemOnScreenChecker* checker = onScreenChecker.Get();
    if (!checker || currentTime <= 0) return;
    currentTime -= engine::Time::deltaTime();
    if (currentTime > 0) return;
    ArmCameraCheck();
    checker->CheckState();
    // Once seen, a customer in one of these three states needs no more timed checks. Exit is left
    // out, so a leaving customer keeps being checked.
    if (!checker->IsOutsideOfCamera() &&
        (currentState == BehaviourState::Enter || currentState == BehaviourState::InQueue ||
         currentState == BehaviourState::PositionApproach))
        currentTime = -1;
}

void HangarCustomer::CheckArrival() {
    engine::NavMeshAgent* navAgent = agent.Get();
    if (!navAgent) return;
    // Measured on the ground plane: the agent stands on the navigation mesh, a little above the
    // authored point, and stops once its path is within the stopping distance.
    const engine::Vector3 offset = navAgent->transform()->position() - targetPos;
    // Height is left out: an offset of (3, 2, 4) measures 5, which counts as arrived with a
    // stopping distance of 6.
    if (std::hypot(offset.x, offset.z) > navAgent->stoppingDistance) return;

    switch (currentState) {
        case BehaviourState::PositionApproach:
            StartMoneyDance();
            break;
        case BehaviourState::Exit:
            // The state moves on to None, for which Update skips CheckArrival, so the exit is
            // reported once and not on every frame spent near the point.
            OnReachedTarget.Raise(this, BehaviourState::Exit);
            currentState = BehaviourState::None;
            break;
        case BehaviourState::Enter:
            ArriveAtReception();
            break;
        default:
            break;
    }
    if (HangarCustomeAnimationController* controller = animationController.Get()) controller->SetBool(WalkHash, false);
}

// Reached once per approach, since the change to MoneyDance at the end takes CheckArrival out of
// the PositionApproach case. The dance starts even when there is no money template or no usable
// root; the hands are then just empty.
void HangarCustomer::StartMoneyDance() {
    if (HangarCustomeAnimationController* controller = animationController.Get())
        controller->SetBool(DancingHash, true);
    itemsInHands.emplace();
    BoxesData* boxes = BoxesData::Active();
    const engine::Template moneyTemplate =
        boxes ? boxes->GetBoxByType(CurrencyExtends::ToBoxType(currency)) : engine::Template{};
    for (const engine::Ref<engine::Transform>& root : moneyRoots) {
        if (!root || !moneyTemplate) continue;
        engine::GameObject* money = engine::Instantiate(moneyTemplate, root.Get());
        if (!money) continue;
        if (Box* box = money->GetComponent<Box>()) {
            // Money in hand is only for show, so its appear effect is stopped and its collider
            // switched off.
            if (engine::ParticleSystem* vfx = box->AppearVfx()) vfx->Stop();
            if (engine::BoxCollider* collider = box->Collider()) collider->SetEnabled(false);
        }
        itemsInHands->emplace_back(money);
    }
    currentState = BehaviourState::MoneyDance;
}

// Resetting itemsInHands makes a repeated call harmless: the second one finds no list and destroys
// nothing. References whose object is already gone are skipped.
void HangarCustomer::StopMoneyDance() {
    if (HangarCustomeAnimationController* controller = animationController.Get())
        controller->SetBool(DancingHash, false);
    if (!itemsInHands) return;
    for (auto it = itemsInHands->rbegin(); it != itemsInHands->rend(); ++it)
        if (engine::GameObject* item = it->Get()) engine::Destroy(item);
    itemsInHands.reset();
}

void HangarCustomer::ArriveAtReception() {
    // HoldStill pins a waiting customer only while its agent is stopped, so this has to come
    // before the state becomes Wait.
    if (engine::NavMeshAgent* navAgent = agent.Get()) navAgent->SetIsStopped(true);
    engine::DOLocalRotate(transform(), engine::Math::Identity(), 0.3f);
    const HangarReception* reception = targetReception.Get();
    // A full desk ends the arrival before any order is drawn. The customer keeps its place, and
    // this method runs again from the start when HoldStill returns it to Enter.
    if (reception && reception->IsMaxCapacityReached()) {
        currentState = BehaviourState::ReceptionBlocked;
        return;
    }
    // Set before ordering and raising the event, so that listeners to OnReachedTarget see a
    // waiting customer whose order is already filled in.
    currentState = BehaviourState::Wait;
    PlaceOrder();
    OnReachedTarget.Raise(this, BehaviourState::Enter);
}

void HangarCustomer::PlaceOrder() {
    if (!soundTypes.empty()) {
        const SoundType sound = soundTypes[size_t(CustomersRandomRange(0, int(soundTypes.size())))];
        const engine::Transform* soundRoot = popupRoot.Get() ? popupRoot.Get() : transform();
        if (SoundService* sounds = ServiceHub::Sound()) sounds->PlayAtPosition(sound, soundRoot->position());
    }
    if (HangarCustomeAnimationController* controller = animationController.Get()) controller->SetTrigger(HelloHash);
    if (engine::Collider* collider = boxesTargetCollider.Get()) collider->SetEnabled(true);

    // The order is drawn on arrival, not when the customer is sent. Without a factory it is empty,
    // which opens no box types. The steps below read currentOrder_, so the assignment has to come
    // before them.
    currentOrder_ = getOrderAction ? getOrderAction() : Order{};
    RefreshOpenTypes();
    if (HangarReception* reception = targetReception.Get()) reception->SetOrder(currentOrder_);

    IsItemOnScreenChecker* checker = onScreenChecker.Get();
    // An order placed off screen only sets the flag, and the bubble follows from the checker
    // callback. Without a checker no callback would come, so the bubble is made at once.
    if (checker && checker->IsOutsideOfCamera()) shouldCreapePopup = true;
    else InitPopup();
}

// Despite its name, BoxesCountByType receives box types here, one entry per order line, and no
// counts. It must be rebuilt whenever a line is added or removed, or the target would keep a
// finished type open.
void HangarCustomer::RefreshOpenTypes() {
    CustomerBoxesTarget* target = customerBoxesTarget.Get();
    if (!target) return;
    target->BoxesCountByType.clear();
    for (const CustomerOrder& line : currentOrder_) target->BoxesCountByType.push_back(line.itemType);
}

// ---- box target and checker callbacks ----

void HangarCustomer::CustomerBoxesTarget_OnBoxAdded(BoxType type) {
    // Only the first line of a type is lowered, and a box of a type not in the order is ignored.
    // With two boxes wanted, the first leaves a count of 1 and the second removes the line and
    // closes that type.
    auto line = std::find_if(currentOrder_.begin(), currentOrder_.end(),
                             [type](const CustomerOrder& l) { return l.itemType == type; });
    if (line == currentOrder_.end()) return;
    line->count -= 1;
    if (line->count <= 0) {
        currentOrder_.erase(line);
        RefreshOpenTypes();
    }
    if (CustomerOrderPopup* bubble = popup.Get()) bubble->FillOrder(currentOrder_);
}

void HangarCustomer::CustomerBoxesTarget_OnOrderFullfilled() {
    // Unsubscribing first keeps the order from being finished twice.
    if (CustomerBoxesTarget* target = customerBoxesTarget.Get())
        target->OnOrderFullfilled.Unsubscribe(this, &HangarCustomer::CustomerBoxesTarget_OnOrderFullfilled);
    if (HangarReception* reception = targetReception.Get()) reception->SetOrder(std::nullopt);
    // Cleared so that a customer who was off screen for the whole order does not get a bubble when
    // it is seen later.
    shouldCreapePopup = false;
    if (CustomerOrderPopup* bubble = popup.Get()) engine::Destroy(bubble->gameObject());
    popup.Reset();

    HangarCustomeAnimationController* controller = animationController.Get();
    if (!controller) {
        FinishOrder();
        return;
    }
    controller->SetTrigger(OrderReceivedHash);
    // The customer may be destroyed during the delay. The call holds a Ref and checks it before
    // use, and the link ties the tween to the game object's lifetime.
    const engine::Ref<HangarCustomer> self(this);
    engine::Tween::DelayedCall(OrderReceivedDelay, [self] {
        if (HangarCustomer* customer = self.Get()) customer->FinishOrder();
    }).SetLink(gameObject());
}

// Listeners are told while the state is still Wait. Exit is also measured against targetPos, so a
// new movement point must be set before the next Update; otherwise the customer, still at its
// desk, would count as having reached the exit.
void HangarCustomer::FinishOrder() {
    OnCustomerOrderFullfilled.Raise(this);
    const CustomerBoxesTarget* target = customerBoxesTarget.Get();
    const bool byPlayer = target && target->LastHolderType == BoxHolderType::Character;
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().FulfillCustomerOrder(byPlayer);
    currentState = BehaviourState::Exit;
    ArmCameraCheck();
}

void HangarCustomer::OnScreenChecker_OnInsideCameraStateChanged(bool isOnScreen) {
    if (HangarCustomeAnimationController* controller = animationController.Get())
        controller->UpdateInCameraState(isOnScreen);
    if (CustomerBoxesTarget* target = customerBoxesTarget.Get()) target->ShouldUseTween = isOnScreen;
    if (isOnScreen && shouldCreapePopup) {
        InitPopup();
        shouldCreapePopup = false;
    }
}

// ---- CustomerOrderPopup ----

void CustomerOrderPopup::Awake() {
    // The cell template's preferred width, read from its root's layout element.
    defaultCellWidth = 0;
    const engine::TemplateData* data = orderItemCell.data();
    if (!data || !data->objects.is_array() || data->objects.empty()) return;
    const engine::Json& root = data->objects.front();
    if (!root.contains("components") || !root["components"].is_array()) return;
    for (const engine::Json& component : root["components"]) {
        if (component.value("type", std::string()) != "LayoutElement") continue;
        const engine::Json width = component.value("preferredWidth", engine::Json());
        if (width.is_number()) defaultCellWidth = width.get<float>();
        return;
    }
}

// Lines are handled first and stale cells removed afterwards, so an empty order clears the bubble.
// Two lines of one type share a cell, which then shows the later count. A cell whose object is
// gone is created anew.
void CustomerOrderPopup::FillOrder(const HangarCustomer::Order& order) {
    for (const HangarCustomer::CustomerOrder& line : order) {
        engine::GameObject* cell = nullptr;
        if (auto it = cells.find(line.itemType); it != cells.end()) cell = it->second.Get();
        if (!cell) {
            cell = CreateCell(line.itemType);
            if (!cell) continue;
        }
        SetCell(cell, line.count);
    }
    for (auto it = cells.begin(); it != cells.end();) {
        const BoxType type = it->first;
        const bool ordered = std::any_of(order.begin(), order.end(),
                                         [type](const HangarCustomer::CustomerOrder& l) { return l.itemType == type; });
        if (ordered) {
            ++it;
            continue;
        }
        if (engine::GameObject* cell = it->second.Get()) engine::Destroy(cell);
        // erase returns the next valid iterator, which is why the loop header does not advance.
        it = cells.erase(it);
    }
}

engine::GameObject* CustomerOrderPopup::CreateCell(BoxType type) {
    engine::GameObject* cell = engine::Instantiate(orderItemCell, ordersRoot.Get() ? ordersRoot.Get() : transform());
    if (!cell) return nullptr;
    // The cell's first child is the mount for the box model. A cell without children, or a type
    // without a model, still shows its count.
    if (cell->transform()->childCount() > 0) {
        BoxesData* boxes = BoxesData::Active();
        const engine::Template model = boxes ? boxes->GetUIBoxByType(type) : engine::Template{};
        if (model) engine::Instantiate(model, cell->transform()->GetChild(0));
    }
    cells[type] = cell;
    return cell;
}

void CustomerOrderPopup::SetCell(engine::GameObject* cell, int count) const {
    if (engine::Text* label = cell->GetComponentInChildren<engine::Text>(true))
        label->SetText("x" + std::to_string(count));
    // Counts of 10 and more get a wider cell for the longer label: with a default of 100, "x9"
    // keeps 100 and "x10" gets 160.
    if (engine::LayoutElement* layout = cell->GetComponent<engine::LayoutElement>())
        layout->preferredWidthValue = count < 10 ? defaultCellWidth : defaultCellWidth + 60;
}

}  // namespace game
