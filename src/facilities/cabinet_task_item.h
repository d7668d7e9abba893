// CabinetTaskItem: a mission desk of a hangar (the office task desk; base of ATMStand and
// TelephoneBooth). It offers one levels-mode level through its proximity popup, and after a won
// mission offers again only once its delay has passed since that mission was started.
//
// Stored per desk, keyed by the desk's scene-object name: "LastTaskCompleteTime" + name (the moment
// the delay runs from), "LastTaskCompleteTimeTemp" + name (the last mission start) as calendar-clock
// texts, and "LevelNumberOnTaskStart" + name (the watched level counter at that start, -1 = never).
// A stored moment that does not parse reads as never (the desk offers at once). The delay is re-armed
// only when the hangar scene is built again (Initialize), from the difference of level counters.
//
// Timing: the offer test runs on every UpdatesCount-th frame against the local calendar clock.
// Initialize runs before the first frame. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/money.h"
#include "hangar/upgradable_item.h"
#include "platform/clock/clock.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

namespace game {

class DistanceToCharacterHandler;

class CabinetTaskItem : public engine::Component {
public:
    static constexpr int UpdatesCount = 8;

    int newTaskMinutesDelay = 0;
    UpgradableItem::DistanceHandlingUnit visualItems;
    std::vector<engine::Ref<engine::GameObject>> itemsToDisable;
    bool useConfigDelay = false;
    game::Currency currency = game::Currency::money;
    bool isIndicationEnabled = false;
    engine::DateTime lastTaskCompleteTime = engine::DateTime::MinValue();
    int secondsDelay = 0;
    int currentUpdatesCount = 0;

    bool HasMission() const { return hasMission_; }
    void SetHasMission(bool value) { hasMission_ = value; }
    game::Currency Currency() const { return currency; }
    const UpgradableItem::DistanceHandlingUnit& HandlingUnit() const { return visualItems; }

    // Stored properties (read from and written to the preference store at every access).
    engine::DateTime LastTaskCompleteTime() const;
    void SetLastTaskCompleteTime(const engine::DateTime& value) const;
    engine::DateTime LastTaskCompleteTimeTemp() const;
    void SetLastTaskCompleteTimeTemp(const engine::DateTime& value) const;
    int LevelNumberOnTaskStart() const;
    void SetLevelNumberOnTaskStart(int value) const;
    std::string LastTaskCompleteTimeKey() const;
    std::string LastTaskCompleteTimeTempKey() const;
    std::string LevelNumberOnTaskStartKey() const;

    // ---- virtual slots, in order ----
    void Start() override;   // Initialize before the first frame
    void Update() override;  // the per-frame step
    virtual void Initialize();
    virtual void UpdateIndicationState(bool isEnabled);
    virtual void CheckMission(bool force);
    virtual void LoadLevel();
    virtual void DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler* handler, bool isInRadius);

    // Runs the distance handler with no sensor.
    void ForceUpdatePopupAvailability(bool isVisible);

    void OnDisable() override;

    static void Describe(engine::Fields<CabinetTaskItem>& f) {
        f("newTaskMinutesDelay", &CabinetTaskItem::newTaskMinutesDelay)("visualItems", &CabinetTaskItem::visualItems)(
            "itemsToDisable", &CabinetTaskItem::itemsToDisable)("useConfigDelay", &CabinetTaskItem::useConfigDelay)(
            "currency", &CabinetTaskItem::currency);
    }

protected:
    // The level counter this desk watches (special levels for the office desk).
    virtual int WatchedLevelNumber() const;
    // The indicator template of this desk kind.
    virtual engine::Template IndicatorTemplate() const;
    // Steps 1-2 of Initialize: the delay and the re-arm of the stored moment.
    void ArmDelay();
    // Step 3 of Initialize: sensor, distance handler and indicator.
    void SetUpSensor();
    // Shows or hides every object of itemsToDisable.
    void SetItemsVisible(bool visible) const;
    // Switches the sensor's scene object on or off.
    void SetSensorActive(bool active) const;
    // Records the mission start (counter and moment) and announces the level load.
    void MarkMissionStart();

private:
    bool hasMission_ = false;
    bool subscribed_ = false;
};

}  // namespace game
