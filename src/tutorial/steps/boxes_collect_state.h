// The First tutorial's carry steps: each points at one box holder of the tutorial zone and watches
// the count of boxes the player carries (the character pile's OnBoxesCountUpdated). None sets an
// action; the reach test does nothing for them.
//
// BoxesCollectState: the first unloading bay. Its sensors are shown and its first visual hidden,
// every pile but 3, 4, 6 and 7 is deactivated, the truck is called at once (the bay stays paused) and
// the target is pile 6. It finishes when the player carries exactly 4 boxes, or at least 1 while
// piles 3, 4, 6 and 7 are all empty. A bay with fewer than 8 piles logs an error and the step ends.
// BoxesLoadState: the first open transformator's input; finishes when the player carries nothing.
// OrderGetState: that transformator's first output pile; finishes at the first box picked up.
// OrderDeliveryState: the first open reception's worker point; every fall of the carried count
// counts one delivery, and when the first order line's count is reached the step finishes 0.5 s
// later (unscaled; the call dies with the step). Its exit ends the First tutorial: every item's first
// sensor, the trash bins, the other zones' sensors and the bay's piles come back and the bay's
// countdown runs again; the first visuals hidden by the earlier steps stay hidden.
//
// A missing holder logs an error and the step finishes at once.
#pragma once

#include "character/pile_of_boxes.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/unloading_area.h"
#include "platform/core/object.h"
#include "tutorial/base_hangar_state.h"

namespace game {

// What the carry steps share: the pile subscription and the pointers.
class CarryBoxesState : public BaseHangarState {
public:
    void OnStateExit() override;
    virtual void Pile_OnBoxesCountUpdated(int amount) = 0;

protected:
    // Target, listening, pointers, announcement.
    void BeginCarry(engine::Transform* carryTarget);
    void StopListeningPile();
    // The player's carried count (0 without a player).
    int CarriedCount() const;

private:
    void Pile_OnCountUpdated(int amount) { Pile_OnBoxesCountUpdated(amount); }
    engine::Ref<PileOfBoxes> pile_;
};

class BoxesCollectState : public CarryBoxesState {
public:
    static constexpr int TargetCount = 4;
    static constexpr int PilesNeeded = 8;

    engine::Ref<UnloadingArea> area;

    void OnStateEnter(StateData* data) override;
    void Pile_OnBoxesCountUpdated(int amount) override;

    // Positions of the piles the step keeps; the target is the third of them.
    static constexpr int KeptPiles[] = {3, 4, 6, 7};

private:
    bool KeptPilesEmpty() const;
};

class BoxesLoadState : public CarryBoxesState {
public:
    engine::Ref<HangarTransformator> transformator;

    void OnStateEnter(StateData* data) override;
    void Pile_OnBoxesCountUpdated(int amount) override;
};

class OrderGetState : public CarryBoxesState {
public:
    engine::Ref<HangarTransformator> transformator;

    void OnStateEnter(StateData* data) override;
    void Pile_OnBoxesCountUpdated(int amount) override;
};

class OrderDeliveryState : public CarryBoxesState {
public:
    static constexpr float FinishDelay = 0.5f;

    engine::Ref<HangarReception> reception;
    engine::Ref<HangarZoneController> targetZone;
    int targetBoxesCount = 0;
    int previousBoxesCount = 0;

    void OnStateEnter(StateData* data) override;
    void OnStateExit() override;
    void Pile_OnBoxesCountUpdated(int amount) override;
};

}  // namespace game
