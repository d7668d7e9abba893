/*
 * Runs the delivery cycle of a bay: Update counts down and calls the truck, the truck's arrival
 * event tries to hand over the load, and a successful hand-over sends the truck off and restarts
 * the countdown. If the piles are not ready, isCarWaiting makes Update retry each frame until the
 * boxes are taken or the truck's timer elapses. A negative currentWaitTime means that no countdown
 * is running, which keeps the truck from being called twice. CustomUpgradeActions sets currentData
 * and the shares in capacityByPile that each call passes to the truck.
 */
#include "hangar/unloading_area.h"

#include <algorithm>
#include <cmath>

#include "character/box.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/core/log.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

// Null while there is no events service; callers check before they subscribe or unsubscribe.
HangarEvents* Hub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

}  // namespace

UnloadingArea::UnloadingArea() = default;
UnloadingArea::~UnloadingArea() = default;

// ---- queries ----

int UnloadingArea::CurrentBoxesCount() const {
    int total = 0;
    for (const auto& pile : boxesSpawnPoints)
        if (pile) total += pile->CurrentBoxesCount();
    return total;
}

int UnloadingArea::PileCapacity(const PileOfBoxes* pile) const {
    const int* capacity = capacityByPile.Find(pile);
    return capacity ? *capacity : 0;
}

PileOfBoxes* UnloadingArea::GetNearestNotEmptyPilePosition(const engine::Vector3& startPosition) const {
    return NearestNonEmptyPile(boxesSpawnPoints, startPosition);
}

// ---- life ----

void UnloadingArea::Awake() {
    if (fullRoot) fullRoot->SetActive(false);
    if (boxesText && boxesText->transform()->parent()) boxesText->transform()->parent()->gameObject()->SetActive(false);
}

void UnloadingArea::OnEnable() {
    UpgradableItem::OnEnable();
    // The flag prevents a double subscription. It stays false when there is no hub, so the next
    // OnEnable tries again.
    if (subscribedToHub_) return;
    if (HangarEvents* hub = Hub()) {
        hub->OnLoadingZonesForceFill.Subscribe(this, &UnloadingArea::HangarEvents_OnLoadingZonesForceFill);
        subscribedToHub_ = true;
    }
}

void UnloadingArea::OnDisable() {
    UpgradableItem::OnDisable();
    if (!subscribedToHub_) return;
    if (HangarEvents* hub = Hub())
        hub->OnLoadingZonesForceFill.Unsubscribe(this, &UnloadingArea::HangarEvents_OnLoadingZonesForceFill);
    subscribedToHub_ = false;
}

void UnloadingArea::OnDestroy() {
    // The truck's events stay connected while the bay is disabled and are released only here, so
    // an arrival during that time is still handled.
    if (subscribedToTransport_ && transportUnit) {
        transportUnit->OnCarArrived.Unsubscribe(this, &UnloadingArea::Transport_OnCarArrived);
        transportUnit->OnTimerElapsed.Unsubscribe(this, &UnloadingArea::Transport_OnTimerElapsed);
    }
    subscribedToTransport_ = false;
}

void UnloadingArea::Initialize(const ProgressMap& progress, const ZoneInfo& info) {
    UpgradableItem::Initialize(progress, info);
    // A repeated Initialize must not subscribe twice, or one arrival would be handled twice.
    if (transportUnit && !subscribedToTransport_) {
        transportUnit->OnCarArrived.Subscribe(this, &UnloadingArea::Transport_OnCarArrived);
        transportUnit->OnTimerElapsed.Subscribe(this, &UnloadingArea::Transport_OnTimerElapsed);
        subscribedToTransport_ = true;
    } else if (!transportUnit) {
        engine::Log::Error("Unloading area " + gameObject()->name() + " has no supply truck");
    }
    // Zero counts as a running countdown that is due: the first Update with valid data calls the
    // truck. Until a step is bought IsDataValid holds it back.
    currentWaitTime = 0;
}

// ---- steps ----

bool UnloadingArea::IsDataValid() const { return currentData && transportUnit; }

void UnloadingArea::CustomUpgradeActions(bool, bool) {
    // Levels count from 1, so level 1 reads entry 0. A step without data returns before anything
    // is changed, which keeps the previous data and shares.
    const UnloadingAreaData* data = upgradeInfos[size_t(upgradeLevel - 1)].DataAs<UnloadingAreaData>();
    if (!data) {
        engine::Log::Error("No unloading area data on step " + std::to_string(upgradeLevel) + " of " +
                           gameObject()->name());
        return;
    }
    currentData = *data;
    capacityByPile.clear();
    if (boxesSpawnPoints.empty()) return;
    const int total = currentData->inputZoneCapacity;
    // Rounding up gives the first piles the larger shares. A capacity of 10 over 4 piles gives a
    // share of 3 and amounts 3, 3, 3, 1; a capacity of 5 gives 2, 2, 1, 0. The amounts add up to
    // the capacity.
    const int share = int(std::ceil(double(total) / double(boxesSpawnPoints.size())));
    int given = 0;
    for (const auto& pile : boxesSpawnPoints) {
        const int amount = std::max(0, std::min(share, total - given));
        capacityByPile[pile.Get()] = amount;
        given += amount;
    }
    if (transportUnit && transportUnit->spawnPoints.size() < boxesSpawnPoints.size())
        engine::Log::Error("Supply truck of " + gameObject()->name() + " has fewer spawn points than piles");
}

UpgradableItem::StatsList UnloadingArea::GetUpgradeStats() {
    StatsList stats{{engine::EnumName(UpgradeItemStats::SPEED), "+20%"}};
    if (!IsUnlocked() || IsFullyUpgraded() || upgradeLevel <= 0) return stats;
    // As levels count from 1, upgradeLevel itself is the index of the next step; the check above
    // keeps it in range. Going from capacity 8 to 12 shows "+4".
    const auto* next = upgradeInfos[size_t(upgradeLevel)].DataAs<UnloadingAreaData>();
    const auto* current = upgradeInfos[size_t(upgradeLevel - 1)].DataAs<UnloadingAreaData>();
    if (next && current)
        stats.push_back({engine::EnumName(UpgradeItemStats::STORAGE),
                         "+" + std::to_string(next->inputZoneCapacity - current->inputZoneCapacity)});
    return stats;
}

// ---- the truck cycle ----

void UnloadingArea::Update() {
    if (IsUnlocked() && fullRoot) fullRoot->SetActive(CurrentBoxesCount() > 0);
    // This runs before the data and pause checks, so a paused countdown does not hold up a waiting
    // truck.
    if (isCarWaiting && TryFillPiles()) {
        isCarWaiting = false;
        // The wait timer is stopped first; if it elapsed later, it would send the truck away and
        // restart the countdown a second time.
        if (transportUnit) transportUnit->DisableTimer();
        SendCarAwayLater();
        RestartCountdown();
    }
    if (!IsDataValid()) return;
    // With 0.01 s left and a frame of 0.016 s the time drops to -0.006, is set to -1, and the
    // truck is called once. The countdown then rests until RestartCountdown.
    if (currentWaitTime >= 0 && !isPaused) {
        currentWaitTime -= engine::Time::deltaTime();
        ShowClock(currentWaitTime);
        if (currentWaitTime <= 0) {
            currentWaitTime = -1;
            ShowClock(0);
            CallCar();
        }
    }
}

void UnloadingArea::ShowClock(float time) const {
    // The last frame usually overshoots zero, so the clock is given 0 instead of a negative time.
    if (ClockTimer* clock = clocks.Get()) clock->UpdateTime(std::max(time, 0.0f));
}

void UnloadingArea::RestartCountdown() {
    // No step bought: the countdown starts at once, so the truck comes as soon as the bay is bought.
    currentWaitTime = currentData ? currentData->carArriveDelay : 0;
    ShowClock(currentWaitTime);
}

void UnloadingArea::CallCar() {
    // A departure still pending from the last delivery would turn the truck round on its way in.
    pendingLeave_.Kill();
    if (transportUnit) transportUnit->Arrive(capacityByPile, inputBoxType);
}

void UnloadingArea::SendCarAwayLater() {
    const engine::Ref<UnloadingArea> self(this);
    // The callback holds a reference and checks it, since the bay or its truck may be gone when
    // the delay ends. The tween is kept so that CallCar can cancel it, for example when a forced
    // refill comes within the 0.5 s.
    pendingLeave_ = engine::Tween::DelayedCall(CarLeaveDelay, [self] {
                        UnloadingArea* area = self.Get();
                        if (area && area->transportUnit) area->transportUnit->Leave(true);
                    }).SetLink(this);
}

void UnloadingArea::Transport_OnCarArrived() {
    if (TryFillPiles()) {
        SendCarAwayLater();
        RestartCountdown();
        return;
    }
    // Piles still hold boxes: Update now retries the hand-over, and the timer limits how long the
    // truck stays.
    isCarWaiting = true;
    if (transportUnit) transportUnit->LaunchWaitTimer(carWaitTime);
}

void UnloadingArea::Transport_OnTimerElapsed() {
    // Cleared first, so Update no longer tries to unload a truck that is leaving.
    isCarWaiting = false;
    if (transportUnit) transportUnit->Leave(true);
    RestartCountdown();
}

// A forced refill goes through with boxes still in the piles, so with a truck present it never has
// to wait; a normal delivery needs all piles empty.
bool UnloadingArea::TryFillPiles() { return isForceFill ? TopUpPiles() : FillEmptyPiles(); }

bool UnloadingArea::FillEmptyPiles() {
    if (!transportUnit) return false;
    // All or nothing: a single box left in one pile holds back the whole delivery.
    for (const auto& pile : boxesSpawnPoints)
        if (pile && pile->CurrentBoxesCount() > 0) return false;
    // A list a pile refuses stays on the truck and goes with it, so no box is left riding it unlisted.
    HangarSupplyTransport::BoxesByPile refused;
    for (auto& [pileRef, boxes] : transportUnit->SpawnedBoxes()) {
        PileOfBoxes* pile = pileRef.Get();
        engine::RemoveDead(boxes);
        if (boxes.empty()) continue;
        if (!pile || !pile->TryAddBoxes(this, boxes, true, false)) refused[pile] = boxes;
    }
    // Boxes handed over leave the truck's list here, so that they are not owned by both truck and
    // pile.
    transportUnit->SpawnedBoxes() = std::move(refused);
    return true;
}

bool UnloadingArea::TopUpPiles() {
    if (!transportUnit) return false;
    for (auto& [pileRef, boxes] : transportUnit->SpawnedBoxes()) {
        PileOfBoxes* pile = pileRef.Get();
        engine::RemoveDead(boxes);
        if (!pile || boxes.empty()) continue;
        // A share below what the pile already holds gives nothing, never a negative count.
        const int room = std::max(0, PileCapacity(pile) - pile->CurrentBoxesCount());
        // With a share of 3, one box in the pile and 3 on the truck, room is 2: two boxes move and
        // one stays on the truck.
        const int take = std::min(room, int(boxes.size()));
        if (take <= 0) continue;
        tempBoxesList.assign(boxes.begin(), boxes.begin() + take);
        // The pile gets a copy of the first boxes, and they leave the truck's list only if it
        // accepts them; a refusal leaves the load as it was.
        if (pile->TryAddBoxes(this, tempBoxesList, true, false)) boxes.erase(boxes.begin(), boxes.begin() + take);
        tempBoxesList.clear();
    }
    // The request is used up only once a truck was there to serve it; later deliveries wait for
    // empty piles again.
    isForceFill = false;
    return true;
}

void UnloadingArea::ForceLaunchCar() {
    // Stopping the countdown keeps Update from calling the truck again while this one is on its
    // way.
    currentWaitTime = -1;
    ShowClock(0);
    CallCar();
}

// Pausing keeps the remaining time, and the countdown goes on from there.
void UnloadingArea::ChangeCounterState(bool paused) { isPaused = paused; }

void UnloadingArea::HangarEvents_OnLoadingZonesForceFill() {
    // A bay not bought yet has no delivery to bring: it keeps its first call for when it is bought.
    if (!currentData) return;
    // Set before the check, because a truck already waiting needs no new call: the next Update
    // tops up the piles from its load.
    isForceFill = true;
    if (!isCarWaiting) ForceLaunchCar();
}

}  // namespace game
