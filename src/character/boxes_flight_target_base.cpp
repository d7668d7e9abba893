/*
 * Pulls boxes out of a list shared with the caller and has the flight handler bring them in,
 * listing them in currentBoxes at take-off. AddBoxes locks the target and starts the run; the
 * handler then calls back for the next box, its position and its take-off. The lock is released by
 * the handler's end event or by StopAddingBoxes, which also runs when the condition turns false in
 * mid-run.
 */
#include "character/boxes_flight_target_base.h"

#include <algorithm>

#include "character/box.h"
#include "character/boxes_flight_handler.h"
#include "platform/scene/game_object.h"

namespace game {

void BoxesFlightTargetBase::Initialize(LevelType levelType) {
    (void)levelType;
    if (flightHandler) return;  // initialised before: keep the one handler
    BoxesFlightHandler* handler = gameObject()->AddComponent<BoxesFlightHandler>();
    handler->OnBoxesEnded.Subscribe(this, &BoxesFlightTargetBase::FlightHandler_OnBoxesEnded);
    flightHandler = handler;
}

void BoxesFlightTargetBase::OnDestroy() {
    if (BoxesFlightHandler* handler = flightHandler.Get())
        handler->OnBoxesEnded.Unsubscribe(this, &BoxesFlightTargetBase::FlightHandler_OnBoxesEnded);
}

void BoxesFlightTargetBase::AddBoxes(std::shared_ptr<BoxList> boxes, DisposeAction disposeAction) {
    if (!boxes || boxes->empty() || !(AddBoxesCondition && AddBoxesCondition()) || isLocked) return;
    tempBoxes = std::move(boxes);
    boxDesposeAction = std::move(disposeAction);
    // Set before the run starts: a list of destroyed boxes ends the run inside the call, and
    // locking afterwards would leave the target locked.
    isLocked = true;
    InitFlightHandler();
}

void BoxesFlightTargetBase::InitFlightHandler() {
    BoxesFlightHandler* handler = flightHandler.Get();
    if (!handler) {
        StopAddingBoxes();
        return;
    }
    // The handler stores these callbacks, so they hold a reference that can be tested once the
    // target is gone.
    const engine::Ref<BoxesFlightTargetBase> self(this);
    handler->Initialize(
        [self]() -> Box* {
            BoxesFlightTargetBase* target = self.Get();
            return target ? target->GetNextBox() : nullptr;
        },
        [self](Box* box) {
            BoxesFlightTargetBase* target = self.Get();
            return target ? target->GetPosition(box) : engine::Vector3{0, 0, 0};
        },
        [self](Box* box) {
            if (BoxesFlightTargetBase* target = self.Get()) target->BoxFlightStartAction(box);
        },
        boxFlightRoot.Get(),
        [self](Box* box) {
            if (BoxesFlightTargetBase* target = self.Get()) target->BoxFlightFinishAction(box);
        },
        true, engine::Ease::Linear, true, std::nullopt, false, true);
}

Box* BoxesFlightTargetBase::GetNextBox() {
    while (tempBoxes && !tempBoxes->empty()) {
        const engine::Ref<Box> first = tempBoxes->front();
        tempBoxes->erase(tempBoxes->begin());
        if (Box* box = first.Get()) return box;
    }
    return nullptr;
}

engine::Vector3 BoxesFlightTargetBase::GetPosition(Box* box) {
    (void)box;
    return {0, 0, 0};
}

void BoxesFlightTargetBase::BoxFlightStartAction(Box* box) {
    if (!box) return;
    // GetNextBox has already taken out the entry it returned, so this removes a second entry of
    // the same box or one that an override left in place.
    if (tempBoxes) {
        const engine::ObjectId id = box->GetId();
        auto it = std::find_if(tempBoxes->begin(), tempBoxes->end(),
                               [id](const engine::Ref<Box>& b) { return b.Id() == id; });
        if (it != tempBoxes->end()) tempBoxes->erase(it);
    }
    currentBoxes.emplace_back(box);
    if (boxDesposeAction) boxDesposeAction(box);
    // Checked after each take-off; the box just started still lands, but no further one leaves.
    if (!(AddBoxesCondition && AddBoxesCondition())) StopAddingBoxes();
}

void BoxesFlightTargetBase::BoxFlightFinishAction(Box* box) { (void)box; }

void BoxesFlightTargetBase::StopAddingBoxes() {
    tempBoxes.reset();
    boxDesposeAction = nullptr;
    isLocked = false;
    // Stopping raises no end event, which is why the lock is cleared by hand above.
    if (BoxesFlightHandler* handler = flightHandler.Get()) handler->StopBoxesFlight();
}

void BoxesFlightTargetBase::FlightHandler_OnBoxesEnded() { isLocked = false; }

}  // namespace game
