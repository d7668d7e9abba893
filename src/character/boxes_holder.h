// The box transfer protocol: BoxesHolderBase, the base of every holder of boxes (carried stacks,
// piles, targets, shelves, customers' spots, money stacks, bins, cars), with its two helpers.
//
// Two holders meet through trigger contacts (PileInteractionController turns them into give
// attempts) or through a direct TryAddBoxes by code that creates or moves boxes. A hand-over:
//   giver.TryGiveBoxes(receiver) -> receiver.TryAddBoxes(giver, giver's boxes, true, false)
//   -> the receiver's flight handler asks GetNewBox / GetBoxLocalPosition per box, then at take-off
//   OnBoxStartedFlight moves the box to the receiver and calls giver.OnBoxWasGiven (the transfer
//   event); at landing OnBoxFlightEnded; when no box is left OnBoxesEnded frees both sides.
// A box changes owner when it takes off. Both sides are busy (currentGeneralInteractionObject set)
// from the accepted offer to the end of the run, an exit of the partner, or a refused offer. These
// calls nest: one TryGiveBoxes may run a whole empty run before it returns.
//
// Ownership: boxes are scene objects that holders only reference (engine::Ref<Box>, null once
// destroyed) and parent under boxesFlightRoot; piles, hangar items and the levels mode create them,
// consuming holders destroy them. A destroyed box is never dereferenced: it is logged each frame
// while it stays in the owned list, skipped when searching pending boxes, and dropped from the
// boxes in the air, so "nothing pending or in the air" tests count live boxes only.
//
// CharacterCollectingController is the carrying part of the player character and of every worker:
// the carried stack (a PileOfBoxes), the carrier's capsule and the count reports to the event hub.
//
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/level_scene_parts.h"
#include "framework/level_settings.h"
#include "framework/shared_types.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class Box;
class BoxesFlightHandler;
class BoxesHolderBase;
class IsItemOnScreenChecker;
class PileOfBoxes;

// Turns trigger contacts with holders on layer "PileCollidable" into give attempts of its holder.
class PileInteractionController : public engine::Component {
public:
    int PileCollidableLayer = -1;
    engine::Ref<BoxesHolderBase> pile;

    void Initialize(BoxesHolderBase* holder);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    BoxesHolderBase* HolderOf(engine::Collider* other) const;
};

class BoxesHolderBase : public engine::Component, public LevelBoxesHolderPart {
public:
    using BoxList = std::vector<engine::Ref<Box>>;
    using AddCondition = std::function<bool(game::BoxType)>;

    engine::Event<int> OnBoxesCountUpdated;
    game::BoxHolderType holderType = game::BoxHolderType::Pile;
    game::BoxType typeLimiter = game::BoxType::None;
    engine::Ref<engine::Transform> boxesFlightRoot;
    std::vector<game::BoxHolderType> canAddFromTypes;
    std::vector<game::BoxHolderType> canGiveToTypes;
    std::vector<game::BoxHolderType> typesToForget;
    engine::Ref<PileInteractionController> interactionHandler;
    bool shouldUseYCurve = true;
    bool overrideBoxesFlightTime = false;
    float boxFlightTime = 0;
    bool setManualLocalPosition = false;
    bool checkOnScreen = false;
    engine::Ref<BoxesHolderBase> currentInteractionObject;
    engine::Ref<IsItemOnScreenChecker> onScreenChecker;
    engine::Ref<engine::Object> currentGeneralInteractionObject;
    engine::Ref<BoxesFlightHandler> flightHandler;
    bool shouldManualyAddBoxes = false;
    BoxList currentBoxes;
    BoxList boxesForAdding;
    BoxList boxesInTransition;
    std::vector<engine::Ref<BoxesHolderBase>> possibleTargetsForBoxes;
    LevelType levelType = LevelType::None;
    int currentAddingBoxIndex = -1;
    bool ShouldUseTween = true;
    std::function<bool()> GiveCondition = [] { return true; };
    AddCondition AddBoxCondition;
    game::BoxHolderType LastHolderType = game::BoxHolderType::None;

    const BoxList& CurrentBoxes() const { return currentBoxes; }
    // Owned boxes, a box flying in counting from its take-off.
    int CurrentBoxesCount() const { return int(currentBoxes.size()); }
    engine::Transform* BoxesFlightRoot() const { return boxesFlightRoot.Get(); }
    game::BoxType TypeLimiter() const { return typeLimiter; }
    void SetTypeLimiter(game::BoxType type) { typeLimiter = type; }

    // Busy while a hand-over runs.
    bool IsBusy() const { return bool(currentGeneralInteractionObject); }
    // Live boxes of the running hand-over still pending / still flying in.
    int PendingBoxesCount() const;
    int BoxesInTransitionCount() const;
    int LiveBoxesCount() const;

    // ---- virtual slots, in order ----
    virtual game::BoxHolderType BoxHolderType() const { return holderType; }
    virtual void SetBoxHolderType(game::BoxHolderType type) { holderType = type; }
    // Creation step: flight handler, contact controller, default add condition, late initialisation.
    void Awake() override;
    // Per-frame step: gone-box log, manual move, retry of the listed targets.
    void Update() override;
    // Drops the subscriptions to the flight handler and the on-screen checker.
    void OnDestroy() override;
    void Initialize(LevelType type) override;
    virtual void UpdateAddGiveTypes(const std::vector<game::BoxHolderType>& canAddTypes,
                                    const std::vector<game::BoxHolderType>& canGiveTypes);
    virtual void AddBoxesManualy();
    // Giving side: offers every owned box to `pile`. True when it accepted.
    virtual bool TryGiveBoxes(BoxesHolderBase* pile);
    // Receiving side. `pile` is the sender: a holder, any object or null (no permission check).
    virtual bool TryAddBoxes(engine::Object* pile, const BoxList& allBoxes, bool useAnimation, bool isImmediate);
    virtual void OnExitPileTrigger(BoxesHolderBase* pile);
    virtual void InitFlightHandler();
    virtual Box* GetNewBox();
    virtual engine::Vector3 GetBoxLocalPosition(Box* box);
    virtual void OnBoxStartedFlight(Box* box);
    virtual void OnBoxFlightEnded(Box* box);
    virtual void OnBoxesEnded();
    // Giver side: the receiver `holder` stopped taking boxes.
    virtual void OnBoxesStoppedAdding(BoxesHolderBase* holder);
    // Giver side: `box` took off towards the receiver.
    virtual void OnBoxWasGiven(Box* box);

    static void Describe(engine::Fields<BoxesHolderBase>& f) {
        f("holderType", &BoxesHolderBase::holderType)("typeLimiter", &BoxesHolderBase::typeLimiter)(
            "boxesFlightRoot", &BoxesHolderBase::boxesFlightRoot)("canAddFromTypes", &BoxesHolderBase::canAddFromTypes)(
            "canGiveToTypes", &BoxesHolderBase::canGiveToTypes)("typesToForget", &BoxesHolderBase::typesToForget)(
            "interactionHandler", &BoxesHolderBase::interactionHandler)("shouldUseYCurve",
                                                                        &BoxesHolderBase::shouldUseYCurve)(
            "overrideBoxesFlightTime", &BoxesHolderBase::overrideBoxesFlightTime)("boxFlightTime",
                                                                                  &BoxesHolderBase::boxFlightTime)(
            "setManualLocalPosition", &BoxesHolderBase::setManualLocalPosition)("checkOnScreen",
                                                                                &BoxesHolderBase::checkOnScreen);
    }

protected:
    // One kind at a time: the limiter's kind, else the kind of the first owned box.
    bool DefaultAddBoxCondition(game::BoxType type) const;
    // The hangar delay: a hangar holder taking boxes from the player character.
    bool UsesHangarDelay() const;
    bool Accepts(game::BoxType type) const { return AddBoxCondition && AddBoxCondition(type); }
    // The hangar rule: the next accepted pending box below currentAddingBoxIndex; a refused kind is
    // skipped and never revisited in the run.
    Box* SearchNewBoxDownward();
    void ClearInteraction();

private:
    void OnScreenChecker_OnInsideCameraStateChanged(bool isInside);
    void LogGoneBoxes() const;
    void RetryTargets();
    static bool Contains(const std::vector<game::BoxHolderType>& types, game::BoxHolderType type);
};

// True when `component`'s object or one of its parents carries the PlayerCharacter.
bool BelongsToPlayerCharacter(const engine::Component* component);

class CharacterCollectingController : public engine::Component {
public:
    using BoxHolderType = game::BoxHolderType;

    engine::Ref<PileOfBoxes> characterPile;
    engine::Ref<engine::CapsuleCollider> capsule;
    int lastBoxesCount = 0;
    // The carrying limit (set by the player character in the hangar).
    std::optional<int> MaxBoxesCount;

    PileOfBoxes* Pile() const;
    // The carried stack's add condition (empty without a stack).
    BoxesHolderBase::AddCondition AddBoxCondition() const;

    void UpdateSettings(const SpecialCharacterSettings& settings);
    void UpdateAddBoxCondition(BoxesHolderBase::AddCondition condition);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<CharacterCollectingController>& f);

private:
    BoxesHolderBase* PileHolder() const;
    void Pile_OnBoxesCountUpdated(int count);

    engine::Ref<BoxesHolderBase> subscribedPile_;
};

}  // namespace game
