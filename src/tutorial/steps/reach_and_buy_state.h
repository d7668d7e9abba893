// ReachAndBuyState: the common shape of the tutorial steps that point the player at one item and
// finish when the hangar reports that item bought or upgraded.
//
// A member selects and prepares its item in OnStateEnter (after the base entry) and calls
// BeginReach(item): the action becomes ReachTarget, the target is the item's first sensor and the
// pointers go on it. Within the stopping distance the action becomes Buy, the item's popup is forced
// open and the step listens to Hangar.OnItemUpgraded; walking away undoes the three. A purchase is
// therefore heard only while the player stands at the target. When the item is reported (forced or
// not) the step stops listening and runs OnItemUpgraded(): by default the first visual is reset,
// CompletionExtras() runs, the step is announced, the pointers are hidden and it finishes.
//
// OnStateExit stops listening (a step exited in Buy never hears a later purchase) and hides the
// pointers; members undo their own preparations in their own exit and call this one. Items are held
// through Refs: an item destroyed meanwhile reads null and is left alone. Main thread only.
#pragma once

#include "hangar/hangar.h"
#include "hangar/upgradable_item.h"
#include "platform/core/object.h"
#include "tutorial/base_hangar_state.h"

namespace game {

class ReachAndBuyState : public BaseHangarState {
public:
    void OnStateEnter(StateData* data) override;
    void OnStateExit() override;
    void TargetReached() override;
    void TagrteNotReached() override;

    void Hangar_OnItemUpgraded(UpgradableItem* item, bool isForce);

    // The item whose purchase the step waits for, or null.
    UpgradableItem* BuyTarget() const { return buyTarget_.Get(); }
    bool IsListeningForPurchase() const { return listening_; }

protected:
    // ReachTarget on the item's first sensor (or on `walkTarget`), pointers on, announced.
    void BeginReach(UpgradableItem* item);
    void BeginReach(UpgradableItem* item, engine::Transform* walkTarget);
    // The item was bought: reset its first visual, CompletionExtras, announce, pointers off, finish.
    virtual void OnItemUpgraded();
    virtual void CompletionExtras() {}
    // Finishes the step after the base's announcement; members that wait further override it.
    virtual void CompleteAfterPurchase();

    // Opening and closing of the target's popup (members with another popup override them).
    virtual void OpenTargetPopup();
    virtual void CloseTargetPopup();

    void ShowPointers();
    void HidePointers();
    // What the step listens to while in Buy (Hangar.OnItemUpgraded unless a member says otherwise).
    virtual void StartListening();
    virtual void StopListening();
    // Ends the step at once (a goal reached before the step, or an item the scene lacks).
    void FinishNow() { RaiseStateFinished(); }

    Hangar* HangarOf() const { return hangarRef_.Get(); }

    engine::Ref<Hangar> hangarRef_;
    engine::Ref<UpgradableItem> buyTarget_;

private:
    bool listening_ = false;
};

}  // namespace game
