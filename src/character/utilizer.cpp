/*
 * Runs a bin that turns incoming boxes into money and destroys them, plus a simpler bin that only
 * destroys. In Utilizer an offer starts or re-arms the bounce, then the base decides whether the
 * boxes are taken; flight callbacks pay the drop and landing removes the box. Initialize must come
 * first, since it finds the money counter, the bounce scale and the bonus flag the later calls
 * read.
 */
#include "character/utilizer.h"

#include <algorithm>

#include "character/box.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace game {

// ---------------------------------------------------------------- Utilizer

void Utilizer::Initialize(LevelType levelType) {
    BoxesHolderBase::Initialize(levelType);
    boxTargetMoneyCounter = gameObject()->GetComponentInChildren<BoxTargetMoneyCounter>(true);
    // The bounce goal is relative to the body's scale at this moment: a body at scale 1 gets 1.05,
    // 0.9, 1.05 with the default vector. Without a body the goal keeps its old value.
    if (const engine::Transform* body = objectRoot.Get()) utilizerTargetScale = body->localScale() * finalScaleVector;
    IsBonusLevel = levelType == LevelType::Bonus;
}

bool Utilizer::TryAddBoxes(engine::Object* pile, const BoxList& allBoxes, bool useAnimation, bool isImmediate) {
    Bounce();
    return BoxesHolderBase::TryAddBoxes(pile, allBoxes, useAnimation, isImmediate);
}

void Utilizer::Bounce() {
    // A busy bin is offered boxes every frame: one bounce, re-armed, so that ending it always ends it.
    if (!targetBounceTween.IsActive()) {
        engine::Transform* body = objectRoot.Get();
        if (!body) return;
        targetBounceTween = engine::DOScale(body, utilizerTargetScale, bounceDuration);
        targetBounceTween.SetEase(bounceEase);
    }
    // The callback holds its own copy of the tween handle and restarts it on completion, so the
    // bounce loops until EndBounce clears the callback.
    engine::Tween bounce = targetBounceTween;
    targetBounceTween.OnComplete([bounce]() mutable { bounce.Restart(); });
}

void Utilizer::EndBounce() { targetBounceTween.OnComplete(nullptr); }

void Utilizer::PayDrop() {
    BoxTargetMoneyCounter* counter = boxTargetMoneyCounter.Get();
    const DataHub* hub = DataHub::instance.Get();
    const MoneyData* money = hub ? hub->MoneyData() : nullptr;
    // Without a counter or money data nothing is paid or announced. With both, a drop amount of 5
    // brings 10 for one box, as take-off and landing each call this.
    if (!counter || !money) return;
    const std::pair<int, Currency> amount = money->GetMoneyBySource(MoneySourceType::BoxUtilizerDrop, IsBonusLevel);
    counter->UpdateCounter(amount.first, amount.second);
    if (const EventsService* events = ServiceHub::EventsService()) events->ChangeMoneyAmount(amount);
}

void Utilizer::OnBoxStartedFlight(Box* box) {
    BoxesHolderBase::OnBoxStartedFlight(box);
    PayDrop();
}

void Utilizer::OnBoxFlightEnded(Box* box) {
    BoxesHolderBase::OnBoxFlightEnded(box);
    PayDrop();
    if (!box) return;
    // The box leaves the list before it is destroyed, so currentBoxes keeps no pointer to it, and
    // listeners get the count without it. A box not in the list raises no count event but is still
    // destroyed.
    if (const auto it = std::find(currentBoxes.begin(), currentBoxes.end(), box); it != currentBoxes.end()) {
        currentBoxes.erase(it);
        OnBoxesCountUpdated.Raise(CurrentBoxesCount());
    }
    engine::Destroy(box->gameObject());
}

void Utilizer::OnBoxesEnded() {
    BoxesHolderBase::OnBoxesEnded();
    EndBounce();
    if (BoxTargetMoneyCounter* counter = boxTargetMoneyCounter.Get()) counter->StopMoneyCombo();
}

void Utilizer::OnExitPileTrigger(BoxesHolderBase* pile) {
    BoxesHolderBase::OnExitPileTrigger(pile);
    EndBounce();
    if (BoxTargetMoneyCounter* counter = boxTargetMoneyCounter.Get()) counter->StopMoneyCombo();
}

// ---------------------------------------------------------------- Trashbin

bool Trashbin::CanAddBoxesOfType(game::BoxType type) const {
    (void)type;
    return true;
}

void Trashbin::BoxFlightFinishAction(Box* box) {
    BoxesFlightTargetBase::BoxFlightFinishAction(box);
    // Destruction comes last because the base call still receives the box.
    if (box) engine::Destroy(box->gameObject());
}

}  // namespace game
