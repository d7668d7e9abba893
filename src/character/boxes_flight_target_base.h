// BoxesFlightTargetBase: a simple receiver of one kind of box built on a flight handler (the base of
// the trash bin).
//
// AddBoxes takes the caller's list itself (shared) and consumes it box by box: each box is taken out
// of the list when it takes off, kept in currentBoxes and handed to the caller's dispose callback.
// The target is locked from AddBoxes to the end of the run or StopAddingBoxes. Flights are
// two-stage, linear, distance-bound, with the data's timing and tweens. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/level_scene_parts.h"
#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class Box;
class BoxesFlightHandler;

class BoxesFlightTargetBase : public engine::Component, public LevelFlightTargetPart {
public:
    using BoxList = std::vector<engine::Ref<Box>>;
    using DisposeAction = std::function<void(Box*)>;

    game::BoxType boxType = game::BoxType::None;
    engine::Ref<engine::Transform> boxFlightRoot;
    engine::Ref<BoxesFlightHandler> flightHandler;
    BoxList currentBoxes;
    DisposeAction boxDesposeAction;
    bool isLocked = false;
    std::shared_ptr<BoxList> tempBoxes;
    std::function<bool()> AddBoxesCondition = [] { return true; };

    game::BoxType BoxType() const { return boxType; }
    void SetBoxType(game::BoxType type) { boxType = type; }
    const BoxList& CurrentBoxes() const { return currentBoxes; }
    int CurrentBoxesCount() const { return int(currentBoxes.size()); }

    // ---- virtual slots, in order ----
    virtual game::BoxHolderType BoxHolderType() const { return boxHolderType_; }
    virtual void SetBoxHolderType(game::BoxHolderType type) { boxHolderType_ = type; }
    virtual bool CanAddBoxesOfType(game::BoxType type) const { return type == boxType; }
    void Initialize(LevelType levelType) override;
    virtual void AddBoxes(std::shared_ptr<BoxList> boxes, DisposeAction boxDesposeAction);
    virtual void StopAddingBoxes();
    virtual void InitFlightHandler();
    virtual Box* GetNextBox();
    virtual engine::Vector3 GetPosition(Box* box);
    virtual void BoxFlightStartAction(Box* box);
    virtual void BoxFlightFinishAction(Box* box);
    virtual void FlightHandler_OnBoxesEnded();

    void OnDestroy() override;

    static void Describe(engine::Fields<BoxesFlightTargetBase>& f) {
        f("boxType", &BoxesFlightTargetBase::boxType)("boxFlightRoot", &BoxesFlightTargetBase::boxFlightRoot);
    }

private:
    game::BoxHolderType boxHolderType_ = game::BoxHolderType::None;
};

}  // namespace game
