// Quest kinds that ask for one thing to happen once. Each shows 0 of 1 at entry (never finishing
// there), and on the first event that meets its condition reports 1 of 1 and finishes. None keeps a
// stored counter. Only UnlockNewZoneQuest reads numberValue (a HangarZoneType value).
#pragma once

#include <string>
#include <vector>

#include "framework/shared_types.h"
#include "platform/core/object.h"
#include "quests/base_quest.h"
#include "quests/quest_pointer.h"

namespace game {

class BetweenZonesTransport;
class UpgradableItem;

class OneShotQuest : public BaseQuest {
public:
    void OnStateEnter(StateData* data) override;
    void SetAnalyticsInfo() override;
    void Unsubscribe() override;

protected:
    // Entry work before the goal report (targets, arguments, pointers).
    virtual void Prepare() {}
    // The goal's arguments in every report.
    virtual std::vector<std::string> Arguments() const { return {}; }
    // The argument of the analytics text, "" for the phrase alone.
    virtual std::string AnalyticsArgument() const { return ""; }
    virtual const char* Place() const { return "working_zones"; }
    virtual void Subscribe() = 0;
    virtual void RemoveHandlers() = 0;
    void Complete();

    // Hangar.OnItemUpgraded of the quest's hangar.
    void SubscribeUpgrades();
    void UnsubscribeUpgrades();
    void Hangar_OnItemUpgraded(UpgradableItem* item, bool isForce);
    virtual bool UpgradeCompletes(const UpgradableItem*) const { return false; }
    // Runs between a completing upgrade and the report of 1 of 1.
    virtual void BeforeComplete() {}

private:
    Hangar* upgradesHangar_ = nullptr;
};

class GetCashFromATMQuest : public OneShotQuest {
public:
    bool CheckCanPerformQuest(StateData* data) override;
    void HangarEvents_OnGotMoneyFromATM();

protected:
    const char* Place() const override { return "anywhere"; }
    void Subscribe() override;
    void RemoveHandlers() override;
};

class TryNewVehicleQuest : public OneShotQuest {
public:
    CharacterType targetType = CharacterType::None;

    bool CheckCanPerformQuest(StateData* data) override;
    void HangarEvents_OnItemPutOn(CharacterType type);

protected:
    void Prepare() override;
    const char* Place() const override { return "laboratory"; }
    void Subscribe() override;
    void RemoveHandlers() override;
};

class UnlockNewZoneQuest : public OneShotQuest {
public:
    bool CheckCanPerformQuest(StateData* data) override;

protected:
    std::vector<std::string> Arguments() const override { return {ZoneName()}; }
    std::string AnalyticsArgument() const override { return ZoneName(); }
    void Subscribe() override { SubscribeUpgrades(); }
    void RemoveHandlers() override { UnsubscribeUpgrades(); }
    bool UpgradeCompletes(const UpgradableItem* item) const override;

private:
    std::string ZoneName() const;
};

// Points at the transport the first time a quest of the kind runs
// ("CompleteZoneTransportStateQuest_is_first").
class CompleteZoneTransportStateQuest : public OneShotQuest {
public:
    engine::Ref<engine::GameObject> pointer3D;
    engine::Ref<BetweenZonesTransport> transport;
    std::string transportName;

    bool IsFirstTime() const override;
    void SetIsFirstTime(bool value) override;
    bool CheckCanPerformQuest(StateData* data) override;
    void FinishQuest() override;
    // The hangar's first item of type ZoneTransport, in zone and item order.
    static BetweenZonesTransport* FindTransport(const Hangar* hangar);

protected:
    void Prepare() override;
    std::vector<std::string> Arguments() const override { return {transportName}; }
    // Read from the hangar's transport: the analytics are set before the entry keeps its name.
    std::string AnalyticsArgument() const override;
    void Subscribe() override { SubscribeUpgrades(); }
    void RemoveHandlers() override;
    bool UpgradeCompletes(const UpgradableItem* item) const override;
    void BeforeComplete() override;

private:
    QuestPointer pointer_;
};

class UnlockVehicleQuest : public OneShotQuest {
public:
    CharacterType targetChar = CharacterType::None;

    bool CheckCanPerformQuest(StateData* data) override;
    void HangarEvents_OnVehicleCraftStateChanged(bool isCrafting);
    // The first vehicle of the hangar's craft order neither unlocked nor being crafted; None without one.
    static CharacterType NextVehicleToCraft(const Hangar* hangar);

protected:
    void Prepare() override;
    std::vector<std::string> Arguments() const override;
    const char* Place() const override { return "laboratory"; }
    void Subscribe() override;
    void RemoveHandlers() override;
};

class ZoneActionQuest : public OneShotQuest {
public:
    void HangarEvents_OnActionInZoneEnded(NotificationType type, HangarZoneType zone);

protected:
    virtual NotificationType Action() const = 0;
    void Subscribe() override;
    void RemoveHandlers() override;

private:
    bool subscribed_ = false;
};

class PutOutTheFireQuest : public ZoneActionQuest {
public:
    bool CheckCanPerformQuest(StateData* data) override;

protected:
    NotificationType Action() const override { return NotificationType::Fire; }
};

class CompleteVIPOrderQuest : public ZoneActionQuest {
public:
    bool CheckCanPerformQuest(StateData* data) override;

protected:
    NotificationType Action() const override { return NotificationType::Vip; }
    const char* Place() const override { return "office"; }
};

class BuyVacuumCleanerQuest : public OneShotQuest {
public:
    bool CheckCanPerformQuest(StateData* data) override;

protected:
    const char* Place() const override { return "office"; }
    void Subscribe() override { SubscribeUpgrades(); }
    void RemoveHandlers() override { UnsubscribeUpgrades(); }
    bool UpgradeCompletes(const UpgradableItem* item) const override;
};

class TravelByZoneTransportQuest : public OneShotQuest {
public:
    bool CheckCanPerformQuest(StateData* data) override;
    void HangarEvents_OnTravelingToAnotherHangar(HangarType type);
    // The last unlocked hangar when it was never visited; None otherwise.
    static HangarType UnvisitedLastHangar();

protected:
    void Prepare() override { target_ = UnvisitedLastHangar(); }
    const char* Place() const override { return "zone_transport"; }
    void Subscribe() override;
    void RemoveHandlers() override;

private:
    HangarType target_ = HangarType::None;
};

class FullyUpgradeOilPumpQuest : public OneShotQuest {
public:
    bool CheckCanPerformQuest(StateData* data) override;

protected:
    void Subscribe() override { SubscribeUpgrades(); }
    void RemoveHandlers() override { UnsubscribeUpgrades(); }
    bool UpgradeCompletes(const UpgradableItem* item) const override;
};

}  // namespace game
