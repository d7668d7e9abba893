// BoxesFlightHandler: flies a run of boxes one at a time, from a supplier callback to a landing
// position callback. One per box holder, one in each transformator.
//
// Initialize flies the first box at once; each later box takes off after the run's delay
// (BoxesData.boxFlightDelay, or boxFlightDelayForHangarCharacter with the hangar delay), counted
// down on scaled frame time. When the supplier has no box the run ends with OnBoxesEnded (inside
// Initialize when it has none at the start). StopBoxesFlight ends a run without the event.
//
// A box in the air is driven by its own tweens (bound to the box) or, with tweens off, by a
// scheduled snap owned by the box; so stopping the handler never stops a flight, and a box destroyed
// in the air never reports its landing. Main thread only.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/tween/ease.h"

namespace game {

class Box;

class BoxesFlightHandler : public engine::Component {
public:
    using BoxAction = std::function<void(Box*)>;
    using PositionAction = std::function<engine::Vector3(Box*)>;
    using BoxSupplier = std::function<Box*()>;

    engine::Event<> OnBoxesEnded;
    float currentBoxWaitTime = -1;
    engine::Ref<engine::Transform> spawnRoot;
    BoxAction boxFlightStartAction;
    BoxAction boxFlightFinishAction;
    PositionAction getPositionAction;
    BoxSupplier getNewBox;
    bool shouldBoundSpeed = false;
    bool shouldCreateYCUrve = false;
    engine::Ease xzEase = engine::Ease::Linear;
    std::optional<float> overwrittenFlightTime;
    bool isHangarDelay = false;
    bool shouldUseTween = true;

    bool IsProcessingBoxes() const { return isProcessingBoxes_; }

    // Stores the callbacks and settings (an absent flightTime keeps the stored override) and starts
    // the run.
    void Initialize(BoxSupplier getNewBox, PositionAction getPositionAction, BoxAction boxFlightStartAction,
                    engine::Transform* spawnRoot, BoxAction boxFlightFinishAction, bool shouldCreateYCUrve,
                    engine::Ease xzEase, bool shouldBoundSpeed, std::optional<float> flightTime, bool isHangarDelay,
                    bool shouldUseTween);
    // Flies one box to `position` (local to spawnRoot). Returns the speed-bound ratio (0 unbound).
    float TransferBox(Box* box, const engine::Vector3& position);
    // No further box takes off; boxes in the air still land and report; no end event.
    void StopBoxesFlight();

    void Update() override;

private:
    float FullDelay() const;
    float FlightDuration() const;
    void TryNextBox();

    bool isProcessingBoxes_ = false;
    unsigned run_ = 0;  // bumped by every start and stop, so a callback's own start or stop wins
};

}  // namespace game
