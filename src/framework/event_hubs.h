// The four event hubs that carry the traffic between subsystems.
//
// EventsService (touch, character and boxes, levels-mode scenario, flying money, tutorial state,
// camera, adverts) is built first of all services and owns HangarEvents, AnalyticsEvents and
// AchievementsEvents, created in that order; all four live for the whole run and hold no game state.
//
// Every event has one raise method named for the action (CompleteLevel raises OnLevelCompleted); a
// raise with nobody listening does nothing. Subscription rules are those of engine::Event: appended
// in order, the last equal (object, operation) entry removed, a change during a raise counts from the
// next raise, listener exceptions not caught. Scene objects subscribe while enabled or initialised;
// services subscribe in their constructors for the whole run. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/money.h"
#include "framework/shared_types.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {
// Declared only, because the events and methods below just pass pointers to these types. Code that
// uses the objects must include their own headers.
class Transform;
class GameObject;
class Canvas;
class Camera;
}  // namespace engine

namespace game {

// The hangar's events with one raise method for each. The events are public members so that
// listeners can subscribe to them directly, while the raise methods are const, so code with a
// const hub can still announce.
class HangarEvents {
public:
    engine::Event<> OnHangarInitializationStarted;
    // (item, whether the popup is active, its data, popup type)
    engine::Event<engine::Transform*, bool, SwitchablePopupData*, SwitchablePopupType> OnUpgradePopupStateUpgraded;
    engine::Event<HangarReception*> OnClientApproachedReception;
    engine::Event<WorkerManager*> OnWorkerCreated;
    // (quest state, action on it, the tutorial state object)
    engine::Event<HangarQuestState, StateAction, BaseHangarState*> OnTutorialStateSwitched;
    engine::Event<BaseHangarState*> OnTutorialStateCreated;
    engine::Event<BaseHangarState*> OnTutorialStateFinished;
    engine::Event<int> OnZoneUpgradesCountChanged;
    // (item, canShowRw, isShowing)
    engine::Event<engine::GameObject*, bool, bool> OnUpgradableItemPopupShown;
    engine::Event<> OnLevelLoaded;
    engine::Event<CharacterType> OnItemPutOn;
    engine::Event<engine::Transform*> OnTutorialArrowTargetChanged;
    engine::Event<> OnLoadingZonesForceFill;
    // The flag is true when the player fulfilled the order.
    engine::Event<bool> OnCustomerOrderFulfilled;
    engine::Event<DropItem*> OnKeyCardRaised;
    engine::Event<bool> OnQuestAnimationNeeded;
    // Passed by const reference, so listeners share the caller's record and cannot change it
    // through this argument.
    engine::Event<const QuestEventInfo&> OnQuestUpdated;
    // (item type, wasFull)
    engine::Event<UpgradeItemType, bool> OnMoneyInStackCollected;
    engine::Event<NotificationType, HangarZoneType> OnActionInZoneOccured;
    // (notification, zone, progress). The first two match the arguments of the start and end
    // events, so a listener can use the pair to find the action that the progress belongs to.
    engine::Event<NotificationType, HangarZoneType, float> OnZoneActionProgressUpdated;
    engine::Event<NotificationType, HangarZoneType> OnActionInZoneEnded;
    // (zone, notification). The order differs from the zone action events above; as the two enums
    // are separate types, a listener written with the wrong order must be corrected rather than
    // cast.
    engine::Event<HangarZoneType, NotificationType> OnEventPointerAsked;
    engine::Event<> OnAllReceptionsCleared;
    engine::Event<> OnCurrencyExchanged;
    engine::Event<HangarType> OnTravelingToAnotherHangar;
    engine::Event<> OnGotMoneyFromATM;
    engine::Event<bool> OnVehicleCraftStateChanged;
    engine::Event<ChargeableItem*> OnNewChargeableItemAppeared;
    // (launched or not, function that returns the progress). The function lets a listener ask for
    // the current value when it needs it, in place of a stream of progress events.
    engine::Event<bool, const std::function<float()>&> OnDroneLaunched;
    // The sender's object id: a block outlives nothing of its sender, and a later object at the same
    // address is another sender.
    engine::Event<engine::ObjectId, bool> OnTimeOutInterBlocked;
    engine::Event<HangarType> OnMoneyCollectedInHangar;

    void MarkHangarInitializationStarted() const;
    // Argument order matches OnUpgradePopupStateUpgraded; a parameter added here has to be added
    // to the event's type list and to its listeners too.
    void UpdateUpgradePopupState(engine::Transform* item, bool isActive, SwitchablePopupData* data,
                                 SwitchablePopupType type) const;
    void SendCustomerToReception(HangarReception* reception) const;
    void RegisterWorkerCreation(WorkerManager* worker) const;
    void SwitchTutorialState(HangarQuestState state, StateAction action, BaseHangarState* tutorialState) const;
    void CreateTutorialState(BaseHangarState* state) const;
    void FinishTutorialState(BaseHangarState* state) const;
    void ChangeZoneUpgradesCount(int count) const;
    void UpgradableItemPopupStateChanged(engine::GameObject* item, bool canShowRw, bool isShowing) const;
    void TryLoadLevel() const;
    void PutItemOn(CharacterType type) const;
    void SetPlayerTutorialArrowTarget(engine::Transform* target) const;
    void ForceUpdateFillLoadingZones() const;
    void FulfillCustomerOrder(bool byPlayer) const;
    void RaiseKeyCard(DropItem* item) const;
    void AskQuestAnimation(bool isShow) const;
    void UpdateQuest(const QuestEventInfo& info) const;
    void CollectMoneyInStack(UpgradeItemType itemType, bool wasFull) const;
    void RegisterZoneAction(NotificationType notifiType, HangarZoneType type) const;
    void UpdateZoneActionProgress(NotificationType notifiType, HangarZoneType type, float progress) const;
    void UnregisterZoneAction(NotificationType notifiType, HangarZoneType type) const;
    void AskForEventPointer(HangarZoneType zoneType, NotificationType notificationType) const;
    void ClearAllReceptions() const;
    void ExchangeCurrency() const;
    void TravelToAnotherHangar(HangarType type) const;
    void GetMoneyFromATM() const;
    void ChangeVehicleCraftState(bool isCrafting) const;
    void RegisterNewChargeableItem(ChargeableItem* item) const;
    void LaunchDrone(bool wasLaunched, const std::function<float()>& getProgressFunc) const;
    // Takes the object so that callers need not deal with ids. Block and unblock must come from
    // the same sender, because the id derived from it is all that listeners can match on.
    void BlockTimeoutInter(const engine::Object* sender, bool block) const;
    void CollectMoneyInHangar(HangarType type) const;
};

// Facts for the analytics tracker alone. Tags are HangarType names in lower case.
class AnalyticsEvents {
public:
    // (hangar, tag, upgrade number)
    engine::Event<const std::string&, const std::string&, int> OnHangarItemUpgradedNew;
    // (type, tag, isRw, wasUnlocked, forceUnlock). Three bools in a row convert silently if
    // swapped, so check the order when adding a listener or a call.
    engine::Event<const std::string&, const std::string&, bool, bool, bool> OnHangarItemUpgraded;
    engine::Event<const std::string&, const std::string&, SourceType> OnLevelItemUnlocked;
    // (amount, currency, place). Has no earlier balance, unlike OnMoneyChanged.
    engine::Event<int, Currency, const std::string&> OnMoneyWillChange;
    // (previous amount, amount of the change, currency, place). The second number is the change
    // and not the new balance: 200 and 50 describe a step that starts from 200.
    engine::Event<int, int, Currency, const std::string&> OnMoneyChanged;
    engine::Event<const std::string&, const std::string&> OnButtonPressed;
    // (tag, text, hasStarted)
    engine::Event<const std::string&, const std::string&, bool> OnTutorialQuestStateChanged;
    // (tag, text, hasStarted, place, type, value). Four of the six are strings, so the compiler
    // does not notice tag, text, place and type given in the wrong order.
    engine::Event<const std::string&, const std::string&, bool, const std::string&, const std::string&, int>
        OnQuestStateChanged;

    void TrackHangarItemUpgradeNew(const std::string& hangar, const std::string& tag, int upgradeNumber) const;
    void TrackHangarItemUpgrade(const std::string& type, const std::string& tag, bool isRw, bool wasUnlocked,
                                bool forceUnlock) const;
    void TrackLevelItemUnlock(const std::string& type, const std::string& tag, SourceType source) const;
    // The first step of a visible credit or debit: raised before MoneyService.ChangeMoneyCount.
    void TrackMoneyChange(int amountForChange, Currency currency, const std::string& place) const;
    // The previous amount goes in front, which shifts the others by one place. Turning a
    // three-argument call into this one means inserting the old balance first, not appending it.
    void TrackMoneyChange(int previousMoneyAmount, int amountForChange, Currency currency,
                          const std::string& place) const;
    void TrackButtonPressed(const std::string& screen, const std::string& buttonName) const;
    void TrackTutorialQuestStateChanged(const std::string& tag, const std::string& text, bool hasStarted) const;
    void TrackQuestStateChanged(const std::string& tag, const std::string& text, bool hasStarted,
                                const std::string& place, const std::string& type, int value) const;
};

class AchievementsEvents {
public:
    // (counter, its new lifetime total)
    engine::Event<AchievementType, int> OnAchievementUpdated;

    void UpdateAchievement(AchievementType type, int amount) const;
};

// The entry point to all events: it holds its own as public members and gives access to the three
// nested hubs. It owns them, so references taken from the accessors are valid only while this
// object lives.
class EventsService {
public:
    EventsService();
    // Copying is deleted, so there is one set of listener lists; a copy would split subscribers
    // and raisers between two hubs.
    EventsService(const EventsService&) = delete;
    EventsService& operator=(const EventsService&) = delete;

    // The unique_ptr does not pass constness on, so even a const EventsService gives out a hub
    // that can be subscribed to. The type is written with game:: because the accessor has the same
    // name and hides it inside this class.
    game::HangarEvents& HangarEvents() const { return *hangarEvents_; }
    game::AnalyticsEvents& AnalyticsEvents() const { return *analyticsEvents_; }
    game::AchievementsEvents& AchievementsEvents() const { return *achievementsEvents_; }

    // The vector is a reference to the caller's value; a listener that keeps it past the raise
    // must store a copy.
    engine::Event<const engine::Vector3&> OnPlayerMoved;
    engine::Event<CharacterCollectingController*, const engine::Vector3&> OnCharacterSpeedUpdated;
    // (character, previous count, new count, box type)
    engine::Event<CharacterCollectingController*, int, int, BoxType> OnBoxesCountChanged;
    engine::Event<int> OnLevelCompleted;
    // (amount, currency). An attempt, not a result: a raise says nothing about whether the balance
    // changed.
    engine::Event<int, Currency> OnMoneyChangeAttempt;
    engine::Event<const engine::Vector2&> OnTouchStarted;
    // Carries the pointer's current position, not a difference.
    engine::Event<const engine::Vector2&> OnDrag;
    engine::Event<const engine::Vector2&> OnTouchEnded;
    // (position where the money appears, amount)
    engine::Event<const engine::Vector3&, int> OnCharacterBoxComboStopped;
    engine::Event<> OnResetClicked;
    // Carries the level's controller; the event of the same name in HangarEvents has no argument
    // and is raised separately.
    engine::Event<LevelController*> OnLevelLoaded;
    engine::Event<CharacterItemInfo*> OnSkinItemUsed;
    // (holder the box leaves, holder that receives it). Both have the same type, so swapping them
    // compiles and reverses the direction.
    engine::Event<BoxHolderType, BoxHolderType> OnBoxTransfered;
    engine::Event<BoxHolderType, BoxHolderType> OnBoxesTransferStopped;
    engine::Event<engine::Transform*> OnUITargetHidden;
    // (target, pointer colour, pointer type). The target is also what OnUITargetHidden sends
    // later, which makes it the key for removing the pointer.
    engine::Event<engine::Transform*, const engine::Color&, UiPointerType> OnUITargetAppeared;
    engine::Event<BoxesTarget*> OnTargetReached;
    engine::Event<BoxesTarget*> OnNewTargetAppeared;
    engine::Event<> OnScenarioEnded;
    engine::Event<LevelModeType> OnScenarioTriggered;
    engine::Event<float> OnScenarioTimeUpdated;
    engine::Event<> OnBoxThrowed;
    // (canvas point from the root canvas's centre, signed amount, currency, canvas or null)
    engine::Event<const engine::Vector3&, int, Currency, engine::Canvas*> OnMoneyCountUpdated;
    // (has started, tutorial type). False marks the end of that tutorial.
    engine::Event<bool, TutorialType> OnTutorialStateChanged;
    engine::Event<> OnCharacterPositionForceSet;
    // A null target gives the camera back to the player.
    engine::Event<engine::Transform*> OnCustomCameraTargetSet;
    engine::Event<engine::Camera*> OnGameCameraPositionChanged;
    engine::Event<const std::string&> OnAdWatched;

    void MovePlayer(const engine::Vector3& delta) const;
    void UpdateCharacterSpeed(CharacterCollectingController* character, const engine::Vector3& speed) const;
    void UpdateBoxesCount(CharacterCollectingController* collectingController, int previousCount, int newCount,
                          BoxType type) const;
    void CompleteLevel(int reward) const;
    // Takes amount and currency as one pair, though listeners of OnMoneyChangeAttempt receive two
    // separate arguments.
    void ChangeMoneyAmount(const std::pair<int, Currency>& data) const;
    void StartTouch(const engine::Vector2& position) const;
    void Drag(const engine::Vector2& delta) const;
    void EndTouch(const engine::Vector2& position) const;
    void FinishBoxCombo(const engine::Vector3& moneySpawnRoot, int amount) const;
    void AskForReset() const;
    void MarkLevelLoaded(LevelController* controller) const;
    void UseSkinItem(CharacterItemInfo* item) const;
    void TransferBox(BoxHolderType from, BoxHolderType to) const;
    void StopBoxesTransfer(BoxHolderType from, BoxHolderType to) const;
    void MarkUITargetHide(engine::Transform* target) const;
    void MarkUITargetAppear(engine::Transform* target, const engine::Color& color, UiPointerType type) const;
    void SignalTargetReached(BoxesTarget* target) const;
    void SignalTargetAppeared(BoxesTarget* target) const;
    void EndScenario() const;
    void TriggerScenario(LevelModeType type) const;
    void UpdateScenarioTime(float currentTime) const;
    void ThrowBox() const;
    // Leaving out the canvas sends null, so listeners of OnMoneyCountUpdated must handle a missing
    // canvas.
    void UpdateMoneyAmount(const engine::Vector3& position, int amount, Currency currency,
                           engine::Canvas* canvas = nullptr) const;
    void SetTutorialState(bool hasStarted, TutorialType type) const;
    void ForceSetCharacterPosition() const;
    // Null is a meaningful value here, so a caller that sets a target must call again with null to
    // release the camera.
    void SetCustomCameraTarget(engine::Transform* target) const;
    void ChangeGameCameraPosition(engine::Camera* camera) const;
    void MarkAdWatched(const std::string& placement) const;

private:
    // Members are built in the order declared, so these three lines, not the constructor's list,
    // fix the creation order. Destruction runs backwards: achievements, analytics, hangar, and
    // then the events declared above, so the nested hubs are gone before this hub's own listener
    // lists.
    std::unique_ptr<game::HangarEvents> hangarEvents_;
    std::unique_ptr<game::AnalyticsEvents> analyticsEvents_;
    std::unique_ptr<game::AchievementsEvents> achievementsEvents_;
};

}  // namespace game
