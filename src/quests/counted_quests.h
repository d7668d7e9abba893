// Quest kinds that count one kind of event toward their target N (numberValue) in a stored counter.
//
// The counter is keyModified = prefsKey + hangar number (prefsKey = class name + "_progress"): an
// int created as 0 only when missing, +1 at each counted event, deleted by the finish. A quest
// dropped unfinished keeps it. The entry reports counter of N and finishes at once when counter >= N.
// Analytics: the phrase + "_" + N, at the kind's place. Forced upgrades never count.
#pragma once

#include <string>

#include "quests/base_quest.h"
#include "quests/quest_pointer.h"

namespace game {

class HangarZoneController;
class UpgradableItem;

// A concrete kind supplies its key, an event source through Subscribe and a matching Unsubscribe;
// its handler filters the event and calls Count. BaseQuest's Unsubscribe is empty, so a kind that
// forgets to override it would keep listening after the finish.
class CountedQuest : public BaseQuest {
public:
    // The key without the hangar number. Offer tests add the number themselves, because
    // keyModified is still empty before entry.
    std::string prefsKey;

    explicit CountedQuest(std::string key) : prefsKey(std::move(key)) {}

    void OnStateEnter(StateData* data) override;
    void SetAnalyticsInfo() override;
    // At or above the target, so a counter stored under an earlier, larger target also finishes. A
    // target of 0 is met at once.
    bool CheckFinishCondition() override { return Counter() >= NumberValue(); }

protected:
    // Meaningful only between entry and finish: before entry keyModified is empty, and after the
    // finish the deleted key reads as 0. The public count getters of the kinds below share this
    // limit.
    int Counter() const;
    // Const because it changes the stored preference and not the object.
    void SetCounter(int value) const;
    // +1 stored, reported, finished at N.
    void Count();
    // Between the counter step and the goal report (first-time pointers).
    virtual void BeforeGoal() {}
    // Called once per entry, and skipped when a kind that subscribes late finishes at entry.
    virtual void Subscribe() = 0;
    // True puts Subscribe ahead of the finish test at entry; a finish there then removes the
    // subscription again through Unsubscribe.
    virtual bool SubscribesBeforeFinishTest() const { return false; }
    // Goes into the analytics as questPlace and has no effect on what is counted.
    virtual const char* Place() const { return "working_zones"; }
};

// ---- kinds counting AchievementsEvents ----

class AchievementQuest : public CountedQuest {
public:
    AchievementQuest(std::string key, AchievementType counted) : CountedQuest(std::move(key)), counted_(counted) {}
    void AchievementsEvents_OnAchievementUpdated(AchievementType type, int value);
    void Unsubscribe() override;

protected:
    void Subscribe() override;
    // Runs for each matching event before the counter rises, so Counter() still gives the old
    // value here.
    virtual void OnCounted() {}

private:
    AchievementType counted_;
    // Lets the finish and the exit both call Unsubscribe while the handler is removed only once.
    bool subscribed_ = false;
};

class CompleteOrdersQuest : public AchievementQuest {
public:
    CompleteOrdersQuest() : AchievementQuest("CompleteOrdersQuest_progress", AchievementType::Orders) {}
    int OrdersCount() const { return Counter(); }
};

class LoadBoxesQuest : public AchievementQuest {
public:
    LoadBoxesQuest() : AchievementQuest("LoadBoxesQuest_progress", AchievementType::BoxesToUnpacker) {}
    int LoadedBoxes() const { return Counter(); }
};

// Points at the nearest trash bin the first time a quest of the kind runs ("UtilizeItemsQuest_is_first").
class UtilizeItemsQuest : public AchievementQuest {
public:
    UtilizeItemsQuest() : AchievementQuest("UtilizeItemsQuest_progress", AchievementType::BoxesToBin) {}
    int LoadedBoxes() const { return Counter(); }
    // Replaces the base class's in-memory flag with a stored preference, so the answer outlives
    // this quest object.
    bool IsFirstTime() const override;
    void SetIsFirstTime(bool value) override;
    void FinishQuest() override;
    // Also hides the pointer, which covers a quest dropped before its first counted box.
    void Unsubscribe() override;

protected:
    void BeforeGoal() override;
    void OnCounted() override;

private:
    // Shown from BeforeGoal, then hidden by the first counted box or by Unsubscribe, whichever
    // comes first.
    QuestPointer pointer_;
};

// ---- kinds counting Hangar.OnItemUpgraded ----

class UpgradeQuest : public CountedQuest {
public:
    using CountedQuest::CountedQuest;
    void Hangar_OnItemUpgraded(UpgradableItem* item, bool isForce);
    void Unsubscribe() override;

protected:
    void Subscribe() override;
    // Receives a non-null item from an upgrade that was not forced. Implementations read the
    // item's state as it is when the event arrives.
    virtual bool Counts(const UpgradableItem* item) const = 0;

private:
    // Not owned; null means not subscribed.
    Hangar* subscribedHangar_ = nullptr;
};

// Takes every upgrade that is not forced, so the limit lies only in the offer test, which checks
// that enough upgrades remain.
class MakeUpgradesQuest : public UpgradeQuest {
public:
    MakeUpgradesQuest() : UpgradeQuest("MakeUpgradesQuest_progress") {}
    int UpgradesCount() const { return Counter(); }
    bool CheckCanPerformQuest(StateData* data) override;

protected:
    bool Counts(const UpgradableItem*) const override { return true; }
    const char* Place() const override { return "anywhere"; }
};

class HireOfficeWorkersQuest : public UpgradeQuest {
public:
    HireOfficeWorkersQuest() : UpgradeQuest("HireOfficeWorkersQuest_progress") {}
    int WorkersHired() const { return Counter(); }
    bool CheckCanPerformQuest(StateData* data) override;

protected:
    bool Counts(const UpgradableItem* item) const override;
    const char* Place() const override { return "office"; }
};

// Counts over all zones, while HireOfficeWorkersQuest looks only at office workplaces.
class HireWorkersQuest : public UpgradeQuest {
public:
    HireWorkersQuest() : UpgradeQuest("HireWorkersQuest_progress") {}
    int UpgradesCount() const { return Counter(); }
    bool CheckCanPerformQuest(StateData* data) override;

protected:
    bool Counts(const UpgradableItem* item) const override;
    const char* Place() const override { return "anywhere"; }
};

// Counts completed workers, not levels: a worker with three levels to go adds 1 at the last of
// them.
class UpgradeWorkersToMaxLevelQuest : public UpgradeQuest {
public:
    UpgradeWorkersToMaxLevelQuest() : UpgradeQuest("UpgradeWorkersToMaxLevelQuest_progress") {}
    int UpgradesCount() const { return Counter(); }
    bool CheckCanPerformQuest(StateData* data) override;

protected:
    bool Counts(const UpgradableItem* item) const override;
};

// The counterpart of HireOfficeWorkersQuest for cabinet items that are not workplaces.
class MakeOfficeUpgradesQuest : public UpgradeQuest {
public:
    MakeOfficeUpgradesQuest() : UpgradeQuest("MakeOfficeUpgradesQuest_progress") {}
    int UpgradesCount() const { return Counter(); }
    bool CheckCanPerformQuest(StateData* data) override;

protected:
    bool Counts(const UpgradableItem* item) const override;
    const char* Place() const override { return "office"; }
};

// ---- other counted events ----

class UnlockItemsTypesQuest : public CountedQuest {
public:
    UnlockItemsTypesQuest() : CountedQuest("UnlockItemsTypesQuest_progress") {}
    int TypesUnlocked() const { return Counter(); }
    bool CheckCanPerformQuest(StateData* data) override;
    void Zone_OnChildItemUnlocked(HangarZoneController* zone, UpgradableItem* item);
    void Unsubscribe() override;

protected:
    void Subscribe() override;
    bool SubscribesBeforeFinishTest() const override { return true; }

private:
    // The zones subscribed to at entry; Unsubscribe goes through this list and not through the
    // hangar's current zones.
    std::vector<engine::Ref<HangarZoneController>> subscribedZones_;
};

class StackCollectQuest : public CountedQuest {
public:
    using CountedQuest::CountedQuest;
    void HangarEvents_OnMoneyInStackCollected(UpgradeItemType itemType, bool wasFull);
    void Unsubscribe() override;

protected:
    void Subscribe() override;
    // The only filter between the stack event and Count, so returning true always adds 1.
    virtual bool Counts(UpgradeItemType itemType, bool wasFull) const = 0;

private:
    bool subscribed_ = false;
};

class CollectMoneyFromReceptionsQuest : public StackCollectQuest {
public:
    CollectMoneyFromReceptionsQuest() : StackCollectQuest("CollectMoneyFromReceptionsQuest_progress") {}
    int ClearedReceptions() const { return Counter(); }
    bool CheckCanPerformQuest(StateData* data) override;

protected:
    bool Counts(UpgradeItemType itemType, bool wasFull) const override {
        // A reception stack collected before it was full adds nothing.
        return itemType == UpgradeItemType::Reception && wasFull;
    }
};

class CollectMoneyFromOfficeQuest : public StackCollectQuest {
public:
    CollectMoneyFromOfficeQuest() : StackCollectQuest("CollectMoneyFromOfficeQuest_progress") {}
    int CollectedCount() const { return Counter(); }
    bool CheckCanPerformQuest(StateData* data) override;

protected:
    // Any collected cabinet stack counts, full or not.
    bool Counts(UpgradeItemType itemType, bool) const override { return itemType == UpgradeItemType::CabinetItem; }
    const char* Place() const override { return "office"; }
};

class ExchangeMoneyForOilQuest : public CountedQuest {
public:
    ExchangeMoneyForOilQuest() : CountedQuest("ExchangeMoneyForOilQuest_progress") {}
    int ExchangesPerformed() const { return Counter(); }
    void HangarEvents_OnCurrencyExchanged();
    void Unsubscribe() override;

protected:
    void Subscribe() override;
    // An exchange made after this early Subscribe reaches Count, which does its own finish test.
    bool SubscribesBeforeFinishTest() const override { return true; }

private:
    bool subscribed_ = false;
};

}  // namespace game
