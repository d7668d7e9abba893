// ReceptionMoneyStack: a collectable heap of money boxes on a grid (reception desks, office desks,
// oil pumps).
//
// Owners hand it boxes with TryAddBoxes. While the player character stands in its trigger and the
// stack holds boxes with nothing in flight or being handed over, it collects in its per-frame step:
// it credits the amount its owner names (enrollMoneyFunc) in the money order (analytics, wallet,
// flying banknotes from the stack's canvas point), destroys its boxes and raises OnMoneyEnrolled,
// after which the owner resets its stored amounts. The stack keeps at most MaxBoxesCount + 1 boxes:
// a box landing past that is destroyed (the amount is not touched). Main thread only; isCounting
// keeps a second collection, and ForceDestroyMoney, out while one runs.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "character/box_targets.h"
#include "framework/money.h"
#include "platform/core/event.h"
#include "platform/physics/collider.h"

namespace game {

struct ZoneInfo;

class ReceptionMoneyStack : public BoxesTargetWithBoxesSorting {
public:
    using EnrollMoneyFunc = std::function<std::pair<int, game::Currency>()>;

    int CharacterLayer = -1;
    engine::Event<> OnMoneyEnrolled;
    bool isCharacterInCollision = false;
    bool isCounting = false;
    std::string placement;
    EnrollMoneyFunc enrollMoneyFunc;

    bool IsFull() const { return CurrentBoxesCount() >= MaxBoxesCount(); }
    const std::string& Placement() const { return placement; }

    // Stores the owner's amount callback and resolves the layer "Character".
    void Initialize(EnrollMoneyFunc enrollMoney);
    // Stores the analytics place of the credits (the zone's info is not used).
    void InitWithZoneInfo(const ZoneInfo& info, const std::string& place);
    // Unless a collection runs: forgets the boxes in flight and destroys every box, without credit.
    void ForceDestroyMoney();

    void Update() override;
    void OnBoxFlightEnded(Box* box) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static void Describe(engine::Fields<ReceptionMoneyStack>& f) { f.Inherit<BoxesTargetWithBoxesSorting>(); }

private:
    bool CanCollect() const;
    void Collect();
    void DestroyAllBoxes();
    bool IsPlayerCollider(const engine::Collider* other) const;
    engine::Vector3 CanvasPoint() const;
};

}  // namespace game
