/*
 * Forwards each announcement from the code that makes it to the listeners of one matching event. A
 * caller gets a hub through EventsService and calls a method named for the action, and that method
 * raises the event with the caller's arguments. Nothing is stored, checked or clamped on the way,
 * so correct values and sensible ordering are the caller's duty. The only arguments reshaped are
 * the sender of BlockTimeoutInter, which becomes an id, and the pair given to ChangeMoneyAmount,
 * which is split in two.
 */
#include "framework/event_hubs.h"

namespace game {

// Each hub is created once, in this order, and lives as long as the main hub.
EventsService::EventsService()
    : hangarEvents_(std::make_unique<game::HangarEvents>()),
      analyticsEvents_(std::make_unique<game::AnalyticsEvents>()),
      achievementsEvents_(std::make_unique<game::AchievementsEvents>()) {}

// engine::Event::Raise returns at once when the list is empty: every raise below is a no-op without listeners.

void HangarEvents::MarkHangarInitializationStarted() const { OnHangarInitializationStarted.Raise(); }
// One event serves both directions: isActive tells listeners whether the popup is switched on or
// off. The data pointer goes through unchecked, so a null given here reaches the listeners as
// null.
void HangarEvents::UpdateUpgradePopupState(engine::Transform* item, bool isActive, SwitchablePopupData* data,
                                           SwitchablePopupType type) const {
    OnUpgradePopupStateUpgraded.Raise(item, isActive, data, type);
}
void HangarEvents::SendCustomerToReception(HangarReception* reception) const {
    OnClientApproachedReception.Raise(reception);
}
void HangarEvents::RegisterWorkerCreation(WorkerManager* worker) const { OnWorkerCreated.Raise(worker); }
// State and action travel separately, so a listener must look at both to know what happened to the
// tutorial state.
void HangarEvents::SwitchTutorialState(HangarQuestState state, StateAction action,
                                       BaseHangarState* tutorialState) const {
    OnTutorialStateSwitched.Raise(state, action, tutorialState);
}
void HangarEvents::CreateTutorialState(BaseHangarState* state) const { OnTutorialStateCreated.Raise(state); }
void HangarEvents::FinishTutorialState(BaseHangarState* state) const { OnTutorialStateFinished.Raise(state); }
void HangarEvents::ChangeZoneUpgradesCount(int count) const { OnZoneUpgradesCountChanged.Raise(count); }
// The two flags are adjacent bools and the compiler cannot catch a swap: canShowRw comes first,
// isShowing second, here and in the event.
void HangarEvents::UpgradableItemPopupStateChanged(engine::GameObject* item, bool canShowRw, bool isShowing) const {
    OnUpgradableItemPopupShown.Raise(item, canShowRw, isShowing);
}
// Raises this hub's own OnLevelLoaded, which has no argument. It is a different event from
// EventsService::OnLevelLoaded, and listeners of one do not hear the other.
void HangarEvents::TryLoadLevel() const { OnLevelLoaded.Raise(); }
void HangarEvents::PutItemOn(CharacterType type) const { OnItemPutOn.Raise(type); }
void HangarEvents::SetPlayerTutorialArrowTarget(engine::Transform* target) const {
    OnTutorialArrowTargetChanged.Raise(target);
}
void HangarEvents::ForceUpdateFillLoadingZones() const { OnLoadingZonesForceFill.Raise(); }
void HangarEvents::FulfillCustomerOrder(bool byPlayer) const { OnCustomerOrderFulfilled.Raise(byPlayer); }
void HangarEvents::RaiseKeyCard(DropItem* item) const { OnKeyCardRaised.Raise(item); }
void HangarEvents::AskQuestAnimation(bool isShow) const { OnQuestAnimationNeeded.Raise(isShow); }
// The record is passed by reference and belongs to the caller; a listener that needs it after the
// raise must copy it.
void HangarEvents::UpdateQuest(const QuestEventInfo& info) const { OnQuestUpdated.Raise(info); }
void HangarEvents::CollectMoneyInStack(UpgradeItemType itemType, bool wasFull) const {
    OnMoneyInStackCollected.Raise(itemType, wasFull);
}
// A zone action is announced by this method, by UpdateZoneActionProgress and by
// UnregisterZoneAction. The hub does not pair them, so the caller must end what it began. The same
// two enum values identify the action in all three.
void HangarEvents::RegisterZoneAction(NotificationType notifiType, HangarZoneType type) const {
    OnActionInZoneOccured.Raise(notifiType, type);
}
// Progress is forwarded as given, with no limit applied to its range.
void HangarEvents::UpdateZoneActionProgress(NotificationType notifiType, HangarZoneType type, float progress) const {
    OnZoneActionProgressUpdated.Raise(notifiType, type, progress);
}
void HangarEvents::UnregisterZoneAction(NotificationType notifiType, HangarZoneType type) const {
    OnActionInZoneEnded.Raise(notifiType, type);
}
// The zone comes first here and the notification second, the reverse of the three zone action
// methods above.
void HangarEvents::AskForEventPointer(HangarZoneType zoneType, NotificationType notificationType) const {
    OnEventPointerAsked.Raise(zoneType, notificationType);
}
void HangarEvents::ClearAllReceptions() const { OnAllReceptionsCleared.Raise(); }
void HangarEvents::ExchangeCurrency() const { OnCurrencyExchanged.Raise(); }
void HangarEvents::TravelToAnotherHangar(HangarType type) const { OnTravelingToAnotherHangar.Raise(type); }
void HangarEvents::GetMoneyFromATM() const { OnGotMoneyFromATM.Raise(); }
void HangarEvents::ChangeVehicleCraftState(bool isCrafting) const { OnVehicleCraftStateChanged.Raise(isCrafting); }
void HangarEvents::RegisterNewChargeableItem(ChargeableItem* item) const { OnNewChargeableItemAppeared.Raise(item); }
// The function is handed on by reference, uncalled. A listener that polls progress later must keep
// its own copy, and should test it first, since calling an empty std::function throws
// std::bad_function_call.
void HangarEvents::LaunchDrone(bool wasLaunched, const std::function<float()>& getProgressFunc) const {
    OnDroneLaunched.Raise(wasLaunched, getProgressFunc);
}
// Sends the id in place of the pointer, so listeners can keep it as a key without holding the
// object. A null sender becomes a default ObjectId, which means that all null senders count as
// one: a block raised with null can be matched by an unblock raised with null.
void HangarEvents::BlockTimeoutInter(const engine::Object* sender, bool block) const {
    OnTimeOutInterBlocked.Raise(sender ? sender->GetId() : engine::ObjectId{}, block);
}
void HangarEvents::CollectMoneyInHangar(HangarType type) const { OnMoneyCollectedInHangar.Raise(type); }

void AnalyticsEvents::TrackHangarItemUpgradeNew(const std::string& hangar, const std::string& tag,
                                                int upgradeNumber) const {
    OnHangarItemUpgradedNew.Raise(hangar, tag, upgradeNumber);
}
void AnalyticsEvents::TrackHangarItemUpgrade(const std::string& type, const std::string& tag, bool isRw,
                                             bool wasUnlocked, bool forceUnlock) const {
    OnHangarItemUpgraded.Raise(type, tag, isRw, wasUnlocked, forceUnlock);
}
void AnalyticsEvents::TrackLevelItemUnlock(const std::string& type, const std::string& tag, SourceType source) const {
    OnLevelItemUnlocked.Raise(type, tag, source);
}
// The overload is chosen by argument count and each raises a different event. Three arguments,
// such as (50, currency, place), raise OnMoneyWillChange; four, such as (200, 50, currency,
// place), raise OnMoneyChanged with 200 as the earlier balance.
void AnalyticsEvents::TrackMoneyChange(int amountForChange, Currency currency, const std::string& place) const {
    OnMoneyWillChange.Raise(amountForChange, currency, place);
}
void AnalyticsEvents::TrackMoneyChange(int previousMoneyAmount, int amountForChange, Currency currency,
                                       const std::string& place) const {
    OnMoneyChanged.Raise(previousMoneyAmount, amountForChange, currency, place);
}
void AnalyticsEvents::TrackButtonPressed(const std::string& screen, const std::string& buttonName) const {
    OnButtonPressed.Raise(screen, buttonName);
}
// Start and end share this event; hasStarted separates them, so listeners must not treat each
// raise as a start.
void AnalyticsEvents::TrackTutorialQuestStateChanged(const std::string& tag, const std::string& text,
                                                     bool hasStarted) const {
    OnTutorialQuestStateChanged.Raise(tag, text, hasStarted);
}
// Carries the same first three facts as the tutorial variant plus place, type and value, but
// through its own event, so one call reaches only one of the two sets of listeners.
void AnalyticsEvents::TrackQuestStateChanged(const std::string& tag, const std::string& text, bool hasStarted,
                                             const std::string& place, const std::string& type, int value) const {
    OnQuestStateChanged.Raise(tag, text, hasStarted, place, type, value);
}

// The amount is passed on without adding it up: calls with 3 and then 5 give listeners 3 and 5,
// not 8.
void AchievementsEvents::UpdateAchievement(AchievementType type, int amount) const {
    OnAchievementUpdated.Raise(type, amount);
}

void EventsService::MovePlayer(const engine::Vector3& delta) const { OnPlayerMoved.Raise(delta); }
void EventsService::UpdateCharacterSpeed(CharacterCollectingController* character, const engine::Vector3& speed) const {
    OnCharacterSpeedUpdated.Raise(character, speed);
}
// Both counts are sent so that listeners can work out the change themselves: from 3 to 5 is two
// boxes gained, from 5 to 3 two lost.
void EventsService::UpdateBoxesCount(CharacterCollectingController* collectingController, int previousCount,
                                     int newCount, BoxType type) const {
    OnBoxesCountChanged.Raise(collectingController, previousCount, newCount, type);
}
void EventsService::CompleteLevel(int reward) const { OnLevelCompleted.Raise(reward); }
// Splits the pair into two event arguments, amount first. No balance is touched here; the change
// depends on what the listeners do.
void EventsService::ChangeMoneyAmount(const std::pair<int, Currency>& data) const {
    OnMoneyChangeAttempt.Raise(data.first, data.second);
}
void EventsService::StartTouch(const engine::Vector2& position) const { OnTouchStarted.Raise(position); }
// The argument is named delta but is forwarded untouched, so callers must pass what OnDrag
// promises.
void EventsService::Drag(const engine::Vector2& delta) const { OnDrag.Raise(delta); }
void EventsService::EndTouch(const engine::Vector2& position) const { OnTouchEnded.Raise(position); }
void EventsService::FinishBoxCombo(const engine::Vector3& moneySpawnRoot, int amount) const {
    OnCharacterBoxComboStopped.Raise(moneySpawnRoot, amount);
}
void EventsService::AskForReset() const { OnResetClicked.Raise(); }
void EventsService::MarkLevelLoaded(LevelController* controller) const { OnLevelLoaded.Raise(controller); }
void EventsService::UseSkinItem(CharacterItemInfo* item) const { OnSkinItemUsed.Raise(item); }
void EventsService::TransferBox(BoxHolderType from, BoxHolderType to) const { OnBoxTransfered.Raise(from, to); }
void EventsService::StopBoxesTransfer(BoxHolderType from, BoxHolderType to) const {
    OnBoxesTransferStopped.Raise(from, to);
}
// Only the transform is sent, without colour or type. A listener must find the pointer it made for
// OnUITargetAppeared by comparing transforms, so both calls need the same one.
void EventsService::MarkUITargetHide(engine::Transform* target) const { OnUITargetHidden.Raise(target); }
void EventsService::MarkUITargetAppear(engine::Transform* target, const engine::Color& color,
                                       UiPointerType type) const {
    OnUITargetAppeared.Raise(target, color, type);
}
void EventsService::SignalTargetReached(BoxesTarget* target) const { OnTargetReached.Raise(target); }
void EventsService::SignalTargetAppeared(BoxesTarget* target) const { OnNewTargetAppeared.Raise(target); }
void EventsService::EndScenario() const { OnScenarioEnded.Raise(); }
void EventsService::TriggerScenario(LevelModeType type) const { OnScenarioTriggered.Raise(type); }
void EventsService::UpdateScenarioTime(float currentTime) const { OnScenarioTimeUpdated.Raise(currentTime); }
void EventsService::ThrowBox() const { OnBoxThrowed.Raise(); }
// Announces an amount for display at a position; it changes no balance itself.
void EventsService::UpdateMoneyAmount(const engine::Vector3& position, int amount, Currency currency,
                                      engine::Canvas* canvas) const {
    OnMoneyCountUpdated.Raise(position, amount, currency, canvas);
}
// The hub does not remember which tutorial is running, so the type must be given for the end as
// well as for the start.
void EventsService::SetTutorialState(bool hasStarted, TutorialType type) const {
    OnTutorialStateChanged.Raise(hasStarted, type);
}
void EventsService::ForceSetCharacterPosition() const { OnCharacterPositionForceSet.Raise(); }
void EventsService::SetCustomCameraTarget(engine::Transform* target) const { OnCustomCameraTargetSet.Raise(target); }
void EventsService::ChangeGameCameraPosition(engine::Camera* camera) const {
    OnGameCameraPositionChanged.Raise(camera);
}
void EventsService::MarkAdWatched(const std::string& placement) const { OnAdWatched.Raise(placement); }

}  // namespace game
