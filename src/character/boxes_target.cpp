/*
 * Runs a car that is filled with boxes of one kind. Each box that starts its flight pays money,
 * keeps the bounce going and refreshes the counter; when the boxes end or a pile leaves the
 * trigger, CheckFinishState compares the count with requiredBoxesCount and sends the car off once.
 * That requirement can still grow while the car is unfinished, through the correction made when
 * the counter first becomes visible. The overrides call the base version first and then add the
 * car's own reaction.
 */
#include "character/boxes_target.h"

#include <algorithm>
#include <string>

#include "character/box.h"
#include "character/player_character.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/input_manager.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "platform/tween/transform_tweens.h"

namespace game {

namespace {

LevelController* ActiveLevel() {
    const LevelService* levels = ServiceHub::LevelService();
    return levels ? levels->ActiveLevelController() : nullptr;
}

// The player's carried stack as a holder (null without one).
const BoxesHolderBase* CarriedStack(const PlayerCharacter* player) {
    // A missing player, a missing collecting component and a pile that is not a BoxesHolderBase
    // all end in null, which CorrectTargetBoxesCount treats as nothing carried.
    const CharacterCollectingController* collecting = player ? player->Collecting() : nullptr;
    if (!collecting) return nullptr;
    return dynamic_cast<const BoxesHolderBase*>(engine::Object::Resolve(collecting->characterPile.Id()));
}

}  // namespace

engine::Transform* BoxesTarget::UiFollowRoot() const {
    const engine::GameObject* root = boxesCounterRoot.Get();
    return root ? root->transform() : nullptr;
}

void BoxesTarget::Awake() {
    BoxesTargetWithBoxesSorting::Awake();
    // Assigned after the base Awake, so this is the condition that stands. With the flag set and a
    // requirement of 10, it turns false once the count is 10; without the flag only the kind
    // matters.
    AddBoxCondition = [this](game::BoxType type) {
        return type == typeLimiter && (!shouldStopAddingBoxesWhenFull || CurrentBoxesCount() < requiredBoxesCount);
    };
}

void BoxesTarget::Initialize(LevelType type) {
    RefreshRequiredBoxesCounter();
    boxTargetMoneyCounter = gameObject()->GetComponentInChildren<BoxTargetMoneyCounter>(true);
    // Kept because Pay passes it to the money lookup for every later amount.
    IsBonuslevel = type == LevelType::Bonus;
}

void BoxesTarget::Update() {
    BoxesTargetWithBoxesSorting::Update();
    // Polled each frame because the level or its camera may not exist yet; the flag ends the
    // polling.
    if (!visibleListenerSetted) SetUpVisibleListener();
}

void BoxesTarget::SetUpVisibleListener() {
    const LevelController* level = ActiveLevel();
    engine::Camera* camera = level ? level->GameCamera() : nullptr;
    if (!camera) return;
    // Set as soon as a camera is found, even if there is no counter text to watch, so the search
    // is not repeated every frame.
    visibleListenerSetted = true;
    engine::Text* counter = currentBoxesText.Get();
    if (!counter) return;
    // The listener sits on the counter's object and may call after this car is destroyed, so it
    // holds a Ref and resolves it on each call instead of capturing this.
    const engine::Ref<BoxesTarget> self = this;
    Tools::UI::UIBecameVisibleListener::Add(counter->gameObject(), camera,
                                            [self](Tools::UI::UIBecameVisibleListener*, bool firstTimeVisible) {
                                                BoxesTarget* target = self.Get();
                                                if (target && firstTimeVisible) target->CorrectTargetBoxesCount();
                                            });
}

void BoxesTarget::CorrectTargetBoxesCount() {
    // The factor is a divisor below, so 0 switches the correction off. A finished car keeps its
    // requirement, since it has already been paid and sent away.
    if (isFinished || boxesCountCorrectionFactor == 0) return;
    const LevelController* level = ActiveLevel();
    const PlayerCharacter* player = level ? level->PlayerCharacter() : nullptr;
    if (!player) return;
    int carried = 0;
    // Only the first box is checked for its kind: if it matches typeLimiter, the whole stack
    // counts as carried, otherwise none of it does.
    if (const BoxesHolderBase* stack = CarriedStack(player); stack && !stack->CurrentBoxes().empty()) {
        const Box* first = stack->CurrentBoxes().front().Get();
        if (first && first->BoxType() == typeLimiter) carried = stack->CurrentBoxesCount();
    }
    // Integer division drops the remainder, and max keeps the requirement from shrinking. With a
    // factor of 5 and a requirement of 10, 17 carried boxes give 15, while 8 give 5 and leave it
    // at 10.
    requiredBoxesCount =
        std::max(requiredBoxesCount, (carried / boxesCountCorrectionFactor) * boxesCountCorrectionFactor);
    RefreshRequiredBoxesCounter();
}

void BoxesTarget::RefreshRequiredBoxesCounter() {
    if (engine::Text* counter = currentBoxesText.Get())
        counter->SetText(std::to_string(CurrentBoxesCount()) + " / " + std::to_string(requiredBoxesCount));
}

bool BoxesTarget::TryAddBoxes(engine::Object* pile, const BoxList& allBoxes, bool useAnimation, bool isImmediate) {
    // This gate looks at the count before the offer and applies whatever
    // shouldStopAddingBoxesWhenFull says; that flag only affects the per-kind condition set in
    // Awake.
    if (CurrentBoxesCount() >= requiredBoxesCount) return false;
    return BoxesTargetWithBoxesSorting::TryAddBoxes(pile, allBoxes, useAnimation, isImmediate);
}

void BoxesTarget::OnBoxStartedFlight(Box* box) {
    BoxesTargetWithBoxesSorting::OnBoxStartedFlight(box);
    // A bounce already running is left alone, because it restarts itself; a new tween for each box
    // would have several of them scaling the same body.
    if (!targetBounceTween.IsActive()) StartBounce();
    Pay(MoneySourceType::BoxCarDrop);
    RefreshRequiredBoxesCounter();
    // With nothing left to come, the loop is cut here, so the bounce in progress is the last one.
    if (PendingBoxesCount() == 0) EndBounceLoop();
}

void BoxesTarget::OnBoxesEnded() {
    BoxesTargetWithBoxesSorting::OnBoxesEnded();
    EndBounceLoop();
    CheckFinishState();
}

void BoxesTarget::OnExitPileTrigger(BoxesHolderBase* pile) {
    BoxesTargetWithBoxesSorting::OnExitPileTrigger(pile);
    // The pile may leave before handing everything over, so the loop is ended here only when no
    // box is pending.
    if (PendingBoxesCount() == 0) EndBounceLoop();
    CheckFinishState();
}

void BoxesTarget::RemoveBox(Box* box) {
    // A null box or one that is not in the list changes nothing but the text. Removal takes back
    // no money and does not reopen a finished car.
    if (const auto it = std::find(currentBoxes.begin(), currentBoxes.end(), box); box && it != currentBoxes.end())
        currentBoxes.erase(it);
    RefreshRequiredBoxesCounter();
}

void BoxesTarget::CheckFinishState() {
    if (CurrentBoxesCount() >= requiredBoxesCount && !isFinished) {
        // Set before the event is raised, so a handler that leads back here cannot finish the car
        // or pay the fill amount a second time.
        isFinished = true;
        OnTargetReached.Raise(this);
        SetMovementState(true, movementTime);
        Pay(MoneySourceType::CarFill);
        SetDropZoneVisual(false);
        if (engine::GameObject* counter = boxesCounterRoot.Get()) counter->SetActive(false);
    }
    // Runs on every check, finished or not, because the end of a delivery also ends its money
    // combo.
    if (BoxTargetMoneyCounter* counter = boxTargetMoneyCounter.Get()) counter->StopMoneyCombo();
}

// Looks up the amount for the source and level kind, then gives the same amount to the car's own
// counter and to the events hub. Without money data neither is told.
void BoxesTarget::Pay(MoneySourceType source) {
    const DataHub* hub = DataHub::instance.Get();
    const MoneyData* money = hub ? hub->MoneyData() : nullptr;
    if (!money) return;
    const std::pair<int, Currency> amount = money->GetMoneyBySource(source, IsBonuslevel);
    if (BoxTargetMoneyCounter* counter = boxTargetMoneyCounter.Get())
        counter->UpdateCounter(amount.first, amount.second);
    if (const EventsService* events = ServiceHub::EventsService()) events->ChangeMoneyAmount(amount);
}

void BoxesTarget::StartBounce() {
    engine::Transform* body = car.Get();
    if (!body) return;
    targetBounceTween = engine::DOScale(body, finalScaleVector, bounceDuration);
    targetBounceTween.SetEase(bounceEase).SetLink(gameObject());
    engine::Tween bounce = targetBounceTween;
    // The callback holds its own handle to the tween and restarts it at each completion, which
    // makes an endless loop until EndBounceLoop removes the callback.
    targetBounceTween.OnComplete([bounce]() mutable { bounce.Restart(); });
}

// Only the restart is removed; the tween is not killed, so the car finishes its current bounce
// instead of freezing in mid-scale.
void BoxesTarget::EndBounceLoop() { targetBounceTween.OnComplete(nullptr); }

void BoxesTarget::SetDropZoneVisual(bool isVisible) {
    if (engine::GameObject* zone = dropZoneRoot.Get()) zone->SetActive(isVisible);
}

void BoxesTarget::SetMovementState(bool isLeaving, float duration) {
    // An earlier drive must stop first, or two tweens would move the same body.
    if (carMovementTween.IsActive()) carMovementTween.Kill();
    carMovementTween = {};
    engine::Transform* body = car.Get();
    if (!body) return;
    const engine::Vector3 standing = body->position();
    // Both directions use this one point ahead of the car: leaving ends there, arriving starts
    // there. With a distance of 15, an arriving car is put 15 units along its forward and drives
    // back to where it stood.
    const engine::Vector3 away = standing + body->forward() * movementDistance;
    if (isLeaving) {
        carMovementTween = engine::DOMove(body, away, duration);
    } else {
        SetDropZoneVisual(false);
        body->SetPosition(away);
        carMovementTween = engine::DOMove(body, standing, duration);
        const engine::Ref<BoxesTarget> self = this;
        // The drop zone was hidden above and appears only when the car has arrived.
        carMovementTween.OnComplete([self] {
            if (BoxesTarget* target = self.Get()) target->SetDropZoneVisual(true);
        });
    }
    // An unauthored curve would hold the car still.
    if (movementCurve.length() > 0) carMovementTween.SetEase(movementCurve);
    carMovementTween.SetLink(gameObject());
}

}  // namespace game
