/*
 * Drives a truck root between two points by tween and times its stay in Update, reporting both
 * through events. Arrive fills spawnedBoxes before the drive starts, and Leave empties it only
 * once the drive back has ended. currentWaitTime is also the state of the wait: a negative value
 * means none is running, and both Leave and DisableTimer set it so. The drive callbacks hold a Ref
 * to the component and do nothing once it is gone.
 */
#include "hangar/hangar_supply_transport.h"

#include "character/box.h"
#include "character/boxes_data.h"
#include "character/pile_of_boxes.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"

namespace game {

namespace {

constexpr float kTimerShowTime = 0.2f;
constexpr float kTimerHideTime = 0.15f;

}  // namespace

void HangarSupplyTransport::Awake() {
    if (movingRoot && endPoint) movingRoot->SetPosition(endPoint->position());
    if (timer) timer->transform()->SetLocalScale({0, 0, 0});
}

void HangarSupplyTransport::Update() {
    if (currentWaitTime < 0) return;
    currentWaitTime -= engine::Time::deltaTime();
    // With 10 s of wait and 2.5 s left the indicator gets 0.75. The max keeps the last frame at 1,
    // and a waitTime of 0 is never divided by.
    if (timer && waitTime > 0) timer->UpdateTime(1 - std::max(currentWaitTime, 0.0f) / waitTime);
    if (currentWaitTime > 0) return;
    // Set to idle before the event, so a subscriber may launch a new wait from inside it without
    // losing it.
    currentWaitTime = -1;
    OnTimerElapsed.Raise();
}

void HangarSupplyTransport::Arrive(const CapacityByPile& capacityByPile, BoxType type) {
    SpawnBoxes(capacityByPile, type);
    const engine::Ref<HangarSupplyTransport> self(this);
    MoveTo(startPoint.Get(), [self] {
        if (HangarSupplyTransport* truck = self.Get()) truck->OnCarArrived.Raise();
    });
}

void HangarSupplyTransport::SpawnBoxes(const CapacityByPile& capacityByPile, BoxType type) {
    BoxesData* data = BoxesData::Active();
    const engine::Template templ = data ? data->GetBoxByType(type) : engine::Template();
    size_t loaded = 0;
    for (const auto& [pileRef, amount] : capacityByPile) {
        const PileOfBoxes* pile = pileRef.Get();
        if (!pile || spawnedBoxes.Contains(pile)) {
            // A skipped pile still uses up its index, so the piles after it keep their own spawn
            // points.
            ++loaded;
            continue;
        }
        BoxList& stack = spawnedBoxes[pile];
        const size_t index = loaded++;
        if (index >= spawnPoints.size() || !spawnPoints[index]) {
            engine::Log::Error("Supply truck " + gameObject()->name() + " has no spawn point " + std::to_string(index));
            continue;
        }
        if (!templ) continue;
        engine::Transform* point = spawnPoints[index].Get();
        for (int i = 0; i < amount; ++i) {
            engine::GameObject* go = engine::Instantiate(templ, point);
            Box* box = go ? go->GetComponent<Box>() : nullptr;
            if (!box) {
                if (go) engine::Destroy(go);
                break;
            }
            box->SetBoxType(type);
            const float height = box->BoxSize().y;
            // Boxes 0.5 high stand at 0, 0.5 and 1.0 above the point.
            box->transform()->SetLocalPosition({0, float(i) * height, 0});
            stack.emplace_back(box);
        }
    }
}

void HangarSupplyTransport::LaunchWaitTimer(float wait) {
    currentWaitTime = waitTime = wait;
    ScaleTimer(1, kTimerShowTime);
}

void HangarSupplyTransport::DisableTimer() { currentWaitTime = -1; }

void HangarSupplyTransport::Leave(bool shouldDestroyBoxes) {
    currentWaitTime = -1;
    if (timer) timer->CustomReset();
    ScaleTimer(0, kTimerHideTime);
    const engine::Ref<HangarSupplyTransport> self(this);
    MoveTo(endPoint.Get(), [self, shouldDestroyBoxes] {
        HangarSupplyTransport* truck = self.Get();
        if (!truck) return;
        if (shouldDestroyBoxes) truck->DestroyBoxes();
        truck->spawnedBoxes.clear();
    });
}

void HangarSupplyTransport::SetDoorState(bool) {}

void HangarSupplyTransport::MoveTo(engine::Transform* point, engine::TweenCallback onArrived) {
    // A new drive replaces the one under way.
    move_.Kill();
    engine::Transform* root = movingRoot.Get();
    // With nothing to move the callback still runs, so arrival is raised and the lists are cleared
    // all the same.
    if (!root || !point) {
        if (onArrived) onArrived();
        return;
    }
    move_ = engine::DOMove(root, point->position(), movementTime).SetLink(this).OnComplete(std::move(onArrived));
}

void HangarSupplyTransport::ScaleTimer(float to, float duration) {
    if (!timer) return;
    engine::Transform* t = timer->transform();
    // Stops a show still running, which would otherwise write the scale against the hide.
    engine::Tween::Kill(t);
    engine::DOScale(t, to, duration);
}

void HangarSupplyTransport::DestroyBoxes() {
    for (auto& [pile, boxes] : spawnedBoxes)
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            if (Box* box = it->Get()) engine::Destroy(box->gameObject());
}

}  // namespace game
