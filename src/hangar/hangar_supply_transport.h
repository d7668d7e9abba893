// HangarSupplyTransport: the supply truck of an unloading bay. Arrive spawns the delivery (one
// stack of boxes per pile, on the spawn point of the same index) and drives movingRoot from the
// away point to the unloading point over movementTime, raising OnCarArrived when it stands there.
// LaunchWaitTimer runs the radial wait indicator and raises OnTimerElapsed when the wait is over;
// Leave drives back to the away point and, when asked, destroys the boxes still on the truck.
//
// The truck owns the boxes listed in spawnedBoxes until a pile takes them (the bay takes them off
// the lists). A new drive kills the one under way. Moves are tweens bound to movingRoot; the wait
// counts down on scaled frame time. Main thread only.
#pragma once

#include <vector>

#include "framework/shared_types.h"
#include "framework/shared_widgets.h"
#include "hangar/ref_map.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

namespace game {

class Box;
class PileOfBoxes;

class HangarSupplyTransport : public engine::Component {
public:
    using BoxList = std::vector<engine::Ref<Box>>;
    using BoxesByPile = RefMap<PileOfBoxes, BoxList>;
    using CapacityByPile = RefMap<PileOfBoxes, int>;

    engine::Event<> OnTimerElapsed;
    engine::Event<> OnCarArrived;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    engine::Ref<engine::Transform> movingRoot;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    float movementTime = 1;
    engine::Ref<RadialColorTimer> timer;
    BoxesByPile spawnedBoxes;
    float currentWaitTime = -1;
    float waitTime = 0;

    BoxesByPile& SpawnedBoxes() { return spawnedBoxes; }
    const BoxesByPile& SpawnedBoxes() const { return spawnedBoxes; }
    bool IsWaiting() const { return currentWaitTime >= 0; }

    void Awake() override;
    void Update() override;

    void Arrive(const CapacityByPile& capacityByPile, BoxType type);
    void Leave(bool shouldDestroyBoxes);
    void LaunchWaitTimer(float waitTime);
    void DisableTimer();
    void SetDoorState(bool isOpened);

    static void Describe(engine::Fields<HangarSupplyTransport>& f) {
        f("spawnPoints", &HangarSupplyTransport::spawnPoints)("movingRoot", &HangarSupplyTransport::movingRoot)(
            "startPoint", &HangarSupplyTransport::startPoint)("endPoint", &HangarSupplyTransport::endPoint)(
            "movementTime", &HangarSupplyTransport::movementTime)("timer", &HangarSupplyTransport::timer);
    }

private:
    void SpawnBoxes(const CapacityByPile& capacityByPile, BoxType type);
    void MoveTo(engine::Transform* point, engine::TweenCallback onArrived);
    void ScaleTimer(float to, float duration);
    void DestroyBoxes();

    engine::Tween move_;
};

}  // namespace game
