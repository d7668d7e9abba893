// The Second tutorial's six steps on the tutorial zone's first open transformator and first open
// reception: three money-stashing steps (the transformator's next upgrade, its worker, the
// reception's worker) and three reach-and-buy steps that buy what was saved for.
//
// Every step focuses the zone on entry and undoes it on exit, however it ends: the other zones'
// sensors and those of the zone's items that are not open or are unloading bays are hidden, the
// first sensor of the station the step does not teach is hidden (the reception in the transformator
// steps, the transformator in the reception-worker steps) and the taught station's popup is narrowed
// by a lock (worker hire locked while its upgrade is taught, upgrade locked while its worker is).
// The buy steps also switch the target's first sensor off and back on. A zone without the two
// stations logs an error and the step finishes at once.
#pragma once

#include "hangar/hangar.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/core/object.h"
#include "tutorial/money_stashing_state.h"
#include "tutorial/steps/reach_and_buy_state.h"

namespace game {

// The focusing of one Second-tutorial step.
class SecondTutorialFocus {
public:
    enum class Station { Transformator, Reception };
    enum class Lock { None, WorkerUpgrade, Upgrade };

    // Finds the zone and the two stations; false (logged, with the step's name) when one is missing.
    bool Select(Hangar* hangar, const char* stepName);
    // Hides what the step does not teach and sets the lock; `taught` is the station it teaches.
    void Apply(Station taught, Lock lock);
    // Gives back what Apply took (at most once).
    void Undo();

    HangarZoneController* Zone() const { return zone.Get(); }
    HangarReception* Reception() const { return reception.Get(); }
    HangarTransformator* Transformator() const { return transformator.Get(); }

private:
    UpgradableItem* HiddenStation() const;
    void SetFocusSensorsActive(bool active) const;

    engine::Ref<Hangar> hangar_;
    engine::Ref<HangarZoneController> zone;
    engine::Ref<HangarReception> reception;
    engine::Ref<HangarTransformator> transformator;
    Station taught_ = Station::Transformator;
    Lock lock_ = Lock::None;
    bool applied_ = false;
};

// ---- money-stashing steps ----

class SecondTutorialMoneyState : public MoneyStashingState {
public:
    engine::Ref<HangarZoneController> zone;
    engine::Ref<HangarReception> reception;
    engine::Ref<HangarTransformator> transformator;

    void OnStateEnter(StateData* data) override;
    void OnStateExit() override;

protected:
    virtual const char* StepName() const = 0;
    virtual SecondTutorialFocus::Station Taught() const = 0;
    virtual SecondTutorialFocus::Lock StepLock() const = 0;
    virtual std::vector<Cost> Price() const = 0;

private:
    SecondTutorialFocus focus_;
};

class TransformatorMoneyStashingState : public SecondTutorialMoneyState {
protected:
    const char* StepName() const override { return "TransformatorMoneyStashing"; }
    SecondTutorialFocus::Station Taught() const override { return SecondTutorialFocus::Station::Transformator; }
    SecondTutorialFocus::Lock StepLock() const override { return SecondTutorialFocus::Lock::WorkerUpgrade; }
    std::vector<Cost> Price() const override;
};

class WorkerMoneyStashingState : public SecondTutorialMoneyState {
protected:
    const char* StepName() const override { return "WorkerMoneyStashing"; }
    SecondTutorialFocus::Station Taught() const override { return SecondTutorialFocus::Station::Transformator; }
    SecondTutorialFocus::Lock StepLock() const override { return SecondTutorialFocus::Lock::Upgrade; }
    std::vector<Cost> Price() const override;
};

class ReceptionWorkerMoneyStashingState : public SecondTutorialMoneyState {
protected:
    const char* StepName() const override { return "ReceptionWorkerMoneyStashing"; }
    SecondTutorialFocus::Station Taught() const override { return SecondTutorialFocus::Station::Reception; }
    SecondTutorialFocus::Lock StepLock() const override { return SecondTutorialFocus::Lock::None; }
    std::vector<Cost> Price() const override;
};

// ---- reach-and-buy steps ----

class SecondTutorialBuyState : public ReachAndBuyState {
public:
    engine::Ref<HangarZoneController> targetZone;
    engine::Ref<HangarTransformator> transformator;
    engine::Ref<HangarReception> reception;

    void OnStateEnter(StateData* data) override;
    void OnStateExit() override;

protected:
    virtual const char* StepName() const = 0;
    virtual SecondTutorialFocus::Station Taught() const = 0;
    virtual SecondTutorialFocus::Lock StepLock() const = 0;
    // Shows all the target's sensors before switching its first one off.
    virtual bool ShowsAllTargetSensors() const { return false; }

private:
    UpgradableItem* TaughtItem() const;
    SecondTutorialFocus focus_;
};

class TransformatorUpgradeState : public SecondTutorialBuyState {
protected:
    const char* StepName() const override { return "TransformatorUpgrade"; }
    SecondTutorialFocus::Station Taught() const override { return SecondTutorialFocus::Station::Transformator; }
    SecondTutorialFocus::Lock StepLock() const override { return SecondTutorialFocus::Lock::WorkerUpgrade; }
    bool ShowsAllTargetSensors() const override { return true; }
};

class WorkerBuyState : public SecondTutorialBuyState {
protected:
    const char* StepName() const override { return "WorkerBuy"; }
    SecondTutorialFocus::Station Taught() const override { return SecondTutorialFocus::Station::Transformator; }
    SecondTutorialFocus::Lock StepLock() const override { return SecondTutorialFocus::Lock::Upgrade; }
};

class ReceptionWorkerBuyState : public SecondTutorialBuyState {
protected:
    const char* StepName() const override { return "ReceptionWorkerBuy"; }
    SecondTutorialFocus::Station Taught() const override { return SecondTutorialFocus::Station::Reception; }
    SecondTutorialFocus::Lock StepLock() const override { return SecondTutorialFocus::Lock::None; }
};

}  // namespace game
