// Quest kinds that count by rules of their own: won missions noticed back in the hangar (209, 210),
// the boxes carried at this moment (214), the vehicles still to craft (221) and riding time (222).
//
// The mission kinds keep keyModified + "Last": the level counter noted when a mission level loaded
// while the quest ran (-1 = none). Back in the hangar the resumed quest counts 1 when the counter has
// grown since, and clears the note. The riding kind stores whole seconds in chunks of 5 s of scaled
// time while the player rides a vehicle; the unfinished chunk lives in memory only.
#pragma once

#include <string>
#include <vector>

#include "framework/shared_types.h"
#include "platform/core/object.h"
#include "quests/counted_quests.h"

namespace game {

class CabinetTaskItem;
class TelephoneBooth;
class PlayerCharacter;
class CharacterCollectingController;

class MissionsQuest : public CountedQuest {
public:
    engine::Ref<engine::GameObject> pointer3D;

    using CountedQuest::CountedQuest;

    int LevelsCompleted() const { return Counter(); }
    int LevelLast() const;
    void SetLevelLast(int value) const;
    bool IsFirstTime() const override;
    void SetIsFirstTime(bool value) override;
    bool CheckCanPerformQuest(StateData* data) override;
    void FinishQuest() override;
    void Unsubscribe() override;
    void HangarEvents_OnLevelLoaded();

protected:
    void BeforeGoal() override;
    void Subscribe() override;
    bool SubscribesBeforeFinishTest() const override { return true; }
    // The watched level counter.
    virtual int LevelNumber() const = 0;
    // The desks that offer a mission, in scene order.
    virtual std::vector<CabinetTaskItem*> DesksWithMission(const Hangar* hangar) const = 0;
    virtual bool HasDesksZone(const Hangar*) const { return true; }
    virtual const char* FirstTimeKey() const = 0;
    // Keeps the desk the pointer aims at.
    virtual void SetPointedDesk(CabinetTaskItem* desk) = 0;

private:
    QuestPointer pointer_;
    bool subscribed_ = false;
};

class CompleteHangarMissionsQuest : public MissionsQuest {
public:
    engine::Ref<TelephoneBooth> booth;

    CompleteHangarMissionsQuest() : MissionsQuest("CompleteHangarMissionsQuest_progress") {}

protected:
    int LevelNumber() const override;
    std::vector<CabinetTaskItem*> DesksWithMission(const Hangar* hangar) const override;
    const char* FirstTimeKey() const override { return "CompleteHangarMissionsQuest_is_first"; }
    void SetPointedDesk(CabinetTaskItem* desk) override;
};

class CompleteOfficeMissionsQuest : public MissionsQuest {
public:
    engine::Ref<CabinetTaskItem> taskItem;

    CompleteOfficeMissionsQuest() : MissionsQuest("CompleteOfficeMissionsQuest_progress") {}

protected:
    int LevelNumber() const override;
    std::vector<CabinetTaskItem*> DesksWithMission(const Hangar* hangar) const override;
    bool HasDesksZone(const Hangar* hangar) const override;
    const char* FirstTimeKey() const override { return "CompleteOfficeMissionsQuest_is_first"; }
    void SetPointedDesk(CabinetTaskItem* desk) override;
    const char* Place() const override { return "office"; }
};

class TakeBoxesAtOneTimeQuest : public BaseQuest {
public:
    int currentBoxesCount = 0;
    engine::Ref<PlayerCharacter> player;

    void OnStateEnter(StateData* data) override;
    void SetAnalyticsInfo() override;
    bool CheckFinishCondition() override { return currentBoxesCount >= NumberValue(); }
    void Unsubscribe() override;
    void EventsService_OnBoxesCountChanged(CharacterCollectingController* controller, int previousCount, int newCount,
                                           BoxType type);

private:
    bool subscribed_ = false;
};

class UnlockAllVehiclesQuest : public BaseQuest {
public:
    std::string prefsKey = "UnlockAllVehiclesQuest_progress";

    int VehiclesOnQuestStart() const;
    bool CheckCanPerformQuest(StateData* data) override;
    void OnStateEnter(StateData* data) override;
    void SetAnalyticsInfo() override;
    void Unsubscribe() override;
    void HangarEvents_OnVehicleCraftStateChanged(bool isCrafting);
    // Vehicles of the hangar's craft order neither unlocked nor being crafted.
    static int VehiclesLeft(const Hangar* hangar);

private:
    void Report();
    bool subscribed_ = false;
};

class RideVehiclesTimeQuest : public CountedQuest {
public:
    float tempTime = 0;
    engine::Ref<PlayerCharacter> player;

    RideVehiclesTimeQuest() : CountedQuest("RideVehiclesTimeQuest_progress") {}

    int TimeAccumulated() const { return Counter(); }
    void OnStateEnter(StateData* data) override;
    void Update() override;
    void Unsubscribe() override { tempTime = -1; }
    bool CheckFinishCondition() override { return TimeAccumulated() >= NumberValue() * 60; }

protected:
    void Subscribe() override {}
    const char* Place() const override { return "anywhere"; }

private:
    void Report();
};

}  // namespace game
