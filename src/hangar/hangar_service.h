// HangarService (ServiceHub.Hangar): the hangars the player has unlocked, the one entered last, the
// live hangar of the current or latest hangar scene, hangar scene loads, and the offline-income clock
// (HangarProfitHandler). Built once by ServiceHub::Initialize after the TimeService; the service and
// its handler live for the run and survive scene loads.
//
// Stored state (preference store):
// - "UnlockedHangars": JSON list of hangar numbers in unlock order, e.g. [1,2]. Empty means the first
//   hangar of HangarData.hangarsUnlockOrder (saved at once). A text that is not such a list is logged,
//   kept under "UnlockedHangarsDamaged", and the pool is rebuilt from the unlock order up to the
//   furthest hangar the store shows was entered.
// - "LastVisitedHangar": the HangarType number of the hangar entered last; 0 becomes the first hangar.
// - "LastVisited" + hangar number: the moment that hangar was last left; empty means never.
// - "CurrentHangarLastVisitTime": the heartbeat, the last moment the game was known to run, rewritten
//   every CheckTime seconds of scaled play in every scene; empty reads as the earliest moment.
// Moments use the clock's fixed text form (platform/clock); a text that does not parse reads as never
// (the heartbeat as the earliest moment) and is logged. A stored moment later than now (the clock was
// set back) is taken as now at start-up.
//
// Offline income: seconds away = whole seconds since the hangar was left, clamped to
// 0 .. HangarData.maxCollectTimeAfterExit * 60; a zone earns trunc(profit per minute / 60 * seconds),
// clamped to 0 .. the room left on its receptions (Hangar::GetMaxMoneyByZone). A hangar or zone
// without a profit row earns 0. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/shared_types.h"
#include "platform/clock/clock.h"
#include "platform/core/object.h"
#include "platform/scene/resources.h"

namespace game {

class LevelService;
class HangarService;
class HangarData;
class Hangar;
class EventsService;
class TimeService;

class HangarProfitHandler {
public:
    using ZoneProfit = std::map<HangarZoneType, int>;

    // The heartbeat period, seconds of scaled play.
    static constexpr float CheckTime = 10;

    HangarProfitHandler() = default;
    // Deinitializes.
    ~HangarProfitHandler();
    HangarProfitHandler(const HangarProfitHandler&) = delete;
    HangarProfitHandler& operator=(const HangarProfitHandler&) = delete;

    // Moves the heartbeat into the last visited hangar's leave moment (when that hangar was left
    // before), reads the unlocked hangars' moments, and starts listening to the money collection on
    // the map and the Default tick.
    void Initialize(HangarService* service);
    // Stops both subscriptions (also on destruction).
    void Deinitialize();

    // The hangar's offline income over the zones of its room map, plus the stored reception rewards
    // when isFullProfit; -1 when there is nothing to collect (never left, and either a plain income
    // was asked or there are no stored rewards). A never-left hangar with stored rewards starts its
    // clock now when isFullProfit.
    int CalculateHangarIncome(HangarType type, bool isFullProfit);
    // Per zone of the room map: income (plus the stored reward when isFullProfit); empty when the
    // hangar was never left.
    ZoneProfit CalculateHangarIncomeByZone(HangarType type, bool isFullProfit);
    // Seconds away, clamped to the cap; 0 when never left.
    int GetSecondsAfterHangarLeft(HangarType type) const;
    // "LastVisited" + number holds a moment.
    bool WasHangarVisited(HangarType type) const;
    // Heartbeat = now; the countdown restarts.
    void OnHangarWasVisited(HangarType type);
    // The hangar's leave moment = now (stored and kept); updateTime restarts the countdown.
    void OnHangarWasLeft(HangarType type, bool updateTime);
    // The stored leave moment; none when never left or unreadable.
    std::optional<engine::DateTime> GetLastTimeHangarVisited(HangarType type) const;
    void SetLastTimeHangarVisited(HangarType type, const engine::DateTime& moment);
    // "CurrentHangarLastVisitTime"; the earliest moment when empty or unreadable.
    engine::DateTime CurrentHangarLastVisitTime() const;
    void SetCurrentHangarLastVisitTime(const engine::DateTime& moment);
    // Income per minute by hangar and zone, built on first use from HangarData.profit (the first row
    // of a pair wins).
    const std::map<HangarType, ZoneProfit>& ProfitByHangarZone();

    float CurrentCheckTime() const { return currentCheckTime; }
    const std::map<HangarType, engine::DateTime>& LastVisitedTime() const { return lastVisitedTime; }

    // The preference key of a hangar's leave moment: "LastVisited" + number.
    static std::string LastVisitedKey(HangarType type);

private:
    void HangarEvents_OnMoneyCollectedInHangar(HangarType type);
    void UpdateCheckTime(float dt);
    void MoveHeartbeat();
    int ZoneIncome(HangarType type, HangarZoneType zone, int seconds, int room);

    HangarService* hangar = nullptr;
    std::optional<std::map<HangarType, ZoneProfit>> profitByHangarZone;
    std::map<HangarType, engine::DateTime> lastVisitedTime;
    float currentCheckTime = 0;

    // The services subscribed to, so Deinitialize leaves the same ones.
    EventsService* subscribedEvents = nullptr;
    TimeService* subscribedTime = nullptr;
};

class HangarService {
public:
    // Listens to Hangar::OnHangarVisited and OnHangarLeft, reads the unlocked pool and the last
    // visited hangar, and initializes the profit handler.
    explicit HangarService(LevelService* levelService);
    ~HangarService();
    HangarService(const HangarService&) = delete;
    HangarService& operator=(const HangarService&) = delete;

    // "LastVisitedHangar": the HangarType number of the hangar entered last.
    HangarType LastVisitedHangar() const;
    void SetLastVisitedHangar(HangarType type);
    // "UnlockedHangars": the stored text of the pool.
    std::string UnlockedHangars() const;
    void SetUnlockedHangars(const std::string& text);

    const std::vector<HangarType>& UnlockedHangarsPool() const { return unlockedHangarsPool; }
    // The hangar that announced itself last; null once its scene is gone.
    Hangar* LastHangar() const;

    // The hangar data asset (DataHub.hangar, taken at construction, or from the hub when there was
    // none then) and the level service given to the constructor.
    HangarData* Data() const;
    LevelService* Level() const { return level; }
    HangarProfitHandler& ProfitHandler() { return profitHandler; }
    const HangarProfitHandler& ProfitHandler() const { return profitHandler; }

    // Appends the first hangar of the unlock order not yet in the pool, saves the pool and sends
    // "hangar_unlocked"; false (nothing saved or sent) when every hangar is unlocked.
    bool TryUnlockNewHangar();

    // Raises HangarEvents.TravelToAnotherHangar, then loads the scene "Level" + type name.
    void LoadHangar(HangarType type);
    void LoadLastVisitedHangar();
    // The last hangar of the pool.
    void LoadLastUnlockedHangar();
    // Entry n of the unlock order, n clamped to its range.
    void LoadHangarByNumber(int number);

    int GetHangarProfit(HangarType type, bool fullProfit);
    std::map<HangarZoneType, int> GetHangarProfitByZone(HangarType type, bool fullProfit);
    int GetSecondsAfterHangarLeft(HangarType type) const;
    bool WasHangarVisited(HangarType type) const;

    // Writes the pool to "UnlockedHangars".
    void SaveUnlockedPool();

    // The first hangar of the unlock order; Hangar when the data is missing or its order is empty.
    HangarType FirstHangar() const;

private:
    void Hangar_OnHangarVisited(Hangar* hangar);
    void Hangar_OnHangarLeft(Hangar* hangar);
    void ReadUnlockedPool();
    std::vector<HangarType> RecoverUnlockedPool() const;

    HangarData* data = nullptr;
    LevelService* level = nullptr;
    HangarProfitHandler profitHandler;
    engine::Ref<Hangar> lastHangar;
    std::vector<HangarType> unlockedHangarsPool;
};

// Registers the data assets and the service factories of this library.
void RegisterHangarServices();

}  // namespace game
