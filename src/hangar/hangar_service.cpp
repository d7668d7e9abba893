/*
 * Keeps hangar progress in the preference store and turns time spent away from a hangar into
 * money. The constructor repairs the stored last hangar, reads the unlocked pool and then starts
 * the profit handler, which needs both. During play, visit and leave events and a periodic tick
 * write moments to the store, and leave moments are also mirrored in lastVisitedTime. Income
 * queries read that mirror, where a missing hangar counts as never left, apply the per-minute
 * table from HangarData and limit each zone by its free room.
 */
#include "hangar/hangar_service.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "character/character_services.h"
#include "framework/analytics_keys.h"
#include "framework/analytics_tracker.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "framework/time_service.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/reception_price_settings.h"
#include "hangar/zone_items_drop_settings.h"
#include "platform/core/log.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/registry.h"
#include "platform/sdk/vantro.h"

namespace game {
namespace {

// These strings are the save format: a renamed key makes the value already stored under the old
// name read as absent.
constexpr const char* kLastVisitedHangar = "LastVisitedHangar";
constexpr const char* kUnlockedHangars = "UnlockedHangars";
constexpr const char* kUnlockedHangarsDamaged = "UnlockedHangarsDamaged";
constexpr const char* kCurrentHangarLastVisitTime = "CurrentHangarLastVisitTime";
// HangarData.maxCollectTimeAfterExit when there is no data asset.
constexpr int kDefaultMaxCollectMinutes = 30;

HangarData* HubHangarData() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Hangar() : nullptr;
}

bool IsKnownHangar(int number) { return number != int(HangarType::None) && engine::EnumIsDefined(HangarType(number)); }

// A stored moment: none for empty or unreadable text (the latter logged) and for the earliest moment.
std::optional<engine::DateTime> ReadMoment(const std::string& key) {
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (text.empty()) return std::nullopt;
    // This parse only tells damaged text, which is logged, from readable text. The value returned
    // comes from ParseOrNever, which turns the earliest moment into none, so a cleared heartbeat
    // reads back like a missing one.
    engine::DateTime parsed;
    if (!engine::TryParse(text, parsed)) {
        engine::Log::Error("Stored moment " + key + " is unreadable and counts as never: '" + text + "'");
        return std::nullopt;
    }
    return engine::ParseOrNever(text);
}

int ClampToInt(int64_t value) { return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

// ---------------------------------------------------------------- HangarProfitHandler

HangarProfitHandler::~HangarProfitHandler() { Deinitialize(); }

// The number is part of the saved key, so type 2 reads LastVisited2; renumbering the enum would
// hand stored moments to other hangars.
std::string HangarProfitHandler::LastVisitedKey(HangarType type) { return "LastVisited" + std::to_string(int(type)); }

void HangarProfitHandler::Initialize(HangarService* service) {
    // A repeated call would otherwise subscribe the handler twice.
    Deinitialize();
    hangar = service;
    // Has to come before the loop below, which reads the leave moment that this may rewrite.
    MoveHeartbeat();

    const engine::DateTime now = engine::Clock::Now();
    lastVisitedTime.clear();
    for (HangarType type : hangar->UnlockedHangarsPool()) {
        std::optional<engine::DateTime> moment = GetLastTimeHangarVisited(type);
        // Hangars never left stay out of the map, and the income methods take that absence as
        // their sign.
        if (!moment) continue;
        if (*moment > now) {
            // The clock was set back: the hangar earns from now on rather than from a future moment.
            engine::Log::Info("Leave moment of hangar " + std::to_string(int(type)) + " is in the future; now it is");
            moment = now;
            SetLastTimeHangarVisited(type, now);
        }
        lastVisitedTime[type] = *moment;
    }

    currentCheckTime = CheckTime;
    if (EventsService* events = ServiceHub::EventsService()) {
        events->HangarEvents().OnMoneyCollectedInHangar.Subscribe(
            this, &HangarProfitHandler::HangarEvents_OnMoneyCollectedInHangar);
        subscribedEvents = events;
    }
    if (TimeService* time = ServiceHub::Time()) {
        time->SubscribeOnUpdate(this, &HangarProfitHandler::UpdateCheckTime, TimeService::UpdateType::Default);
        subscribedTime = time;
    }
}

// Clearing both pointers makes a second call do nothing, as happens when the service's destructor
// and then the handler's own call this. The subscribed services must still exist when it runs.
void HangarProfitHandler::Deinitialize() {
    if (subscribedEvents)
        subscribedEvents->HangarEvents().OnMoneyCollectedInHangar.Unsubscribe(
            this, &HangarProfitHandler::HangarEvents_OnMoneyCollectedInHangar);
    if (subscribedTime)
        subscribedTime->UnsubscribeFromUpdate(this, &HangarProfitHandler::UpdateCheckTime,
                                              TimeService::UpdateType::Default);
    subscribedEvents = nullptr;
    subscribedTime = nullptr;
}

// Covers a run that ended without a leave event. If the last hangar was left at 10:00, entered
// again, and the final heartbeat was 10:30, its leave moment becomes 10:30, so the half hour
// played is not paid as time away.
void HangarProfitHandler::MoveHeartbeat() {
    const HangarType last = hangar->LastVisitedHangar();
    const std::optional<engine::DateTime> left = GetLastTimeHangarVisited(last);
    if (!left) return;
    const engine::DateTime heartbeat = CurrentHangarLastVisitTime();
    if (*left >= heartbeat) return;
    SetLastTimeHangarVisited(last, heartbeat);
    SetCurrentHangarLastVisitTime(engine::DateTime::MinValue());
}

// Restarts from the full period and drops the overshoot: with 0.2 left and a dt of 0.5 the next
// write is due after 10 seconds, not 9.7.
void HangarProfitHandler::UpdateCheckTime(float dt) {
    currentCheckTime -= dt;
    if (currentCheckTime > 0) return;
    SetCurrentHangarLastVisitTime(engine::Clock::Now());
    currentCheckTime = CheckTime;
}

void HangarProfitHandler::HangarEvents_OnMoneyCollectedInHangar(HangarType type) {
    // Collecting counts as leaving again: the clock restarts at now, so the same minutes are not
    // paid twice.
    OnHangarWasLeft(type, true);
    Hangar::CleanReceptions(type);
}

// The type is unused because the single heartbeat names no hangar. At the next start MoveHeartbeat
// credits it to LastVisitedHangar, which the service therefore stores before calling this.
void HangarProfitHandler::OnHangarWasVisited(HangarType) {
    SetCurrentHangarLastVisitTime(engine::Clock::Now());
    currentCheckTime = CheckTime;
}

void HangarProfitHandler::OnHangarWasLeft(HangarType type, bool updateTime) {
    const engine::DateTime now = engine::Clock::Now();
    // Store and map change together: the store serves the next run, the map serves income queries
    // in this one.
    SetLastTimeHangarVisited(type, now);
    lastVisitedTime[type] = now;
    if (updateTime) currentCheckTime = CheckTime;
}

std::optional<engine::DateTime> HangarProfitHandler::GetLastTimeHangarVisited(HangarType type) const {
    return ReadMoment(LastVisitedKey(type));
}

void HangarProfitHandler::SetLastTimeHangarVisited(HangarType type, const engine::DateTime& moment) {
    engine::PlayerPrefs::SetString(LastVisitedKey(type), engine::ToText(moment));
}

engine::DateTime HangarProfitHandler::CurrentHangarLastVisitTime() const {
    return ReadMoment(kCurrentHangarLastVisitTime).value_or(engine::DateTime::MinValue());
}

void HangarProfitHandler::SetCurrentHangarLastVisitTime(const engine::DateTime& moment) {
    engine::PlayerPrefs::SetString(kCurrentHangarLastVisitTime, engine::ToText(moment));
}

// Asks the store and not the map, so it also answers for hangars outside the unlocked pool, whose
// moments Initialize does not load.
bool HangarProfitHandler::WasHangarVisited(HangarType type) const { return GetLastTimeHangarVisited(type).has_value(); }

const std::map<HangarType, HangarProfitHandler::ZoneProfit>& HangarProfitHandler::ProfitByHangarZone() {
    // Once built, the table is kept, so later changes to the profit rows have no effect. Without
    // data nothing is cached and a later call tries again.
    if (profitByHangarZone) return *profitByHangarZone;
    const HangarData* data = hangar ? hangar->Data() : nullptr;
    // Built once there is data to build from.
    static const std::map<HangarType, ZoneProfit> kNone;
    if (!data) return kNone;
    profitByHangarZone.emplace();
    for (const HangarData::ProfitBalance& row : data->Profit())
        (*profitByHangarZone)[row.hangar].try_emplace(row.zone, row.profit);
    return *profitByHangarZone;
}

// With the default cap of 30 minutes, 45 minutes away is 2700 seconds and returns 1800.
int HangarProfitHandler::GetSecondsAfterHangarLeft(HangarType type) const {
    const auto it = lastVisitedTime.find(type);
    if (it == lastVisitedTime.end()) return 0;
    const double away = std::floor(engine::Clock::Now().SecondsSince(it->second));
    const HangarData* data = hangar ? hangar->Data() : nullptr;
    const int64_t minutes = data ? data->MaxCollectTimeAfterExit() : kDefaultMaxCollectMinutes;
    const int64_t cap = std::clamp<int64_t>(minutes * 60, 0, INT_MAX);
    // Compared as doubles first: a gap of centuries does not fit an int.
    if (!(away > 0)) return 0;
    if (away >= double(cap)) return int(cap);
    return int(away);
}

// A profit of 50 over 90 seconds earns 50 * 90 / 60 = 75; with a room of 60 the zone gets 60. The
// multiplication comes first because 50 / 60 alone is 0 in integers.
int HangarProfitHandler::ZoneIncome(HangarType type, HangarZoneType zone, int seconds, int room) {
    const auto& table = ProfitByHangarZone();
    const auto hangarRow = table.find(type);
    if (hangarRow == table.end()) return 0;
    const auto zoneRow = hangarRow->second.find(zone);
    if (zoneRow == hangarRow->second.end()) return 0;
    // trunc(profit / 60 * seconds) in exact integer arithmetic.
    const int64_t earned = int64_t(zoneRow->second) * seconds / 60;
    // A negative room is raised to 0 because std::clamp needs its lower bound not to exceed the
    // upper one.
    return ClampToInt(std::clamp<int64_t>(earned, 0, std::max(room, 0)));
}

// For a zone with 75 earned, a room of 60 and 40 saved, a full query adds 60 + 40 = 100: the room
// limits new income and not the saved money.
int HangarProfitHandler::CalculateHangarIncome(HangarType type, bool isFullProfit) {
    int seconds = 0;
    ZoneProfit saved;
    if (lastVisitedTime.contains(type)) {
        seconds = GetSecondsAfterHangarLeft(type);
        if (isFullProfit) saved = Hangar::GetSavedMoneyByZone(type);
    } else {
        if (!isFullProfit) return -1;
        saved = Hangar::GetSavedMoneyByZone(type);
        if (saved.empty()) return -1;
        // Puts the hangar into the map, so the next query takes the first branch. The seconds stay
        // 0, so this one pays saved money alone; false leaves the heartbeat countdown as it is.
        OnHangarWasLeft(type, false);
    }
    int64_t total = 0;
    // Only zones of the room map are visited, so saved money under another zone is not counted.
    for (const auto& [zone, room] : Hangar::GetMaxMoneyByZone(type)) {
        total += ZoneIncome(type, zone, seconds, room);
        if (isFullProfit) {
            const auto it = saved.find(zone);
            if (it != saved.end()) total += it->second;
        }
    }
    return ClampToInt(total);
}

HangarProfitHandler::ZoneProfit HangarProfitHandler::CalculateHangarIncomeByZone(HangarType type, bool isFullProfit) {
    ZoneProfit result;
    // Unlike CalculateHangarIncome this starts no clock, so a hangar not yet left gives an empty
    // map even with saved money. A full total asked first puts such a hangar into the map.
    if (!lastVisitedTime.contains(type)) return result;
    const int seconds = GetSecondsAfterHangarLeft(type);
    const ZoneProfit saved = isFullProfit ? Hangar::GetSavedMoneyByZone(type) : ZoneProfit{};
    for (const auto& [zone, room] : Hangar::GetMaxMoneyByZone(type)) {
        int64_t value = ZoneIncome(type, zone, seconds, room);
        const auto it = saved.find(zone);
        if (it != saved.end()) value += it->second;
        result[zone] = ClampToInt(value);
    }
    return result;
}

// ---------------------------------------------------------------- HangarService

HangarService::HangarService(LevelService* levelService) : data(HubHangarData()), level(levelService) {
    Hangar::OnHangarVisited.Subscribe(this, &HangarService::Hangar_OnHangarVisited);
    Hangar::OnHangarLeft.Subscribe(this, &HangarService::Hangar_OnHangarLeft);
    if (data && data->HangarsSequence().empty())
        engine::Log::Error("HangarData.hangarsUnlockOrder is empty; the first hangar is Hangar");
    // The key holds the hangar's number: a text there, or a number of no hangar, names none.
    const std::string storedText = engine::PlayerPrefs::GetString(kLastVisitedHangar, "");
    const int lastVisited = engine::PlayerPrefs::GetInt(kLastVisitedHangar, 0);
    if (!storedText.empty() || (lastVisited != int(HangarType::None) && !IsKnownHangar(lastVisited))) {
        engine::Log::Error("LastVisitedHangar names no hangar: " +
                           (storedText.empty() ? std::to_string(lastVisited) : "'" + storedText + "'") +
                           "; the first hangar is entered");
        // Writing None replaces the bad value, and a fresh store reads as None too, so one check
        // further down handles both.
        SetLastVisitedHangar(HangarType::None);
    }
    ReadUnlockedPool();
    if (LastVisitedHangar() == HangarType::None) SetLastVisitedHangar(FirstHangar());
    // Needs the pool and a real last hangar in place, since Initialize reads both through the
    // service.
    profitHandler.Initialize(this);
}

HangarService::~HangarService() {
    profitHandler.Deinitialize();
    // The Hangar events are static and outlive the service, so they would otherwise call into a
    // destroyed object.
    Hangar::OnHangarVisited.Unsubscribe(this, &HangarService::Hangar_OnHangarVisited);
    Hangar::OnHangarLeft.Unsubscribe(this, &HangarService::Hangar_OnHangarLeft);
}

HangarType HangarService::FirstHangar() const {
    if (const HangarData* hangarData = Data(); hangarData && !hangarData->HangarsSequence().empty())
        return hangarData->HangarsSequence().front();
    return HangarType::Hangar;
}

HangarType HangarService::LastVisitedHangar() const {
    return HangarType(engine::PlayerPrefs::GetInt(kLastVisitedHangar, 0));
}

void HangarService::SetLastVisitedHangar(HangarType type) {
    engine::PlayerPrefs::SetInt(kLastVisitedHangar, int(type));
}

std::string HangarService::UnlockedHangars() const { return engine::PlayerPrefs::GetString(kUnlockedHangars); }

void HangarService::SetUnlockedHangars(const std::string& text) {
    engine::PlayerPrefs::SetString(kUnlockedHangars, text);
}

Hangar* HangarService::LastHangar() const { return lastHangar.Get(); }

HangarData* HangarService::Data() const { return data ? data : HubHangarData(); }

void HangarService::ReadUnlockedPool() {
    unlockedHangarsPool.clear();
    const std::string text = UnlockedHangars();
    if (text.empty()) {
        unlockedHangarsPool.push_back(FirstHangar());
        SaveUnlockedPool();
        return;
    }
    const engine::JsonParseResult parsed = engine::ParseJson(text);
    if (parsed && parsed.value.is_array()) {
        for (const engine::Json& entry : parsed.value) {
            // A non-integer entry becomes 0 and is refused with the unknown numbers. From
            // ["a",1,1,2] the pool becomes 1, 2: the text is logged and the repeated 1 is dropped
            // silently.
            const int number = entry.is_number_integer() ? entry.get<int>() : 0;
            if (!IsKnownHangar(number)) {
                engine::Log::Error("UnlockedHangars: skipped an entry that names no hangar: " +
                                   engine::DumpJson(entry));
                continue;
            }
            const HangarType type = HangarType(number);
            if (std::find(unlockedHangarsPool.begin(), unlockedHangarsPool.end(), type) == unlockedHangarsPool.end())
                unlockedHangarsPool.push_back(type);
        }
        // One usable entry is enough to accept the list. Nothing is saved here, so refused entries
        // stay in the stored text until the pool is next written.
        if (!unlockedHangarsPool.empty()) return;
    }
    // Nothing readable: keep the text aside and rebuild the pool from what the store shows was entered.
    engine::Log::Error(std::string("UnlockedHangars is unreadable, kept under ") + kUnlockedHangarsDamaged + ": '" +
                       text + "'");
    // The copy has to be made before SaveUnlockedPool overwrites the damaged text.
    engine::PlayerPrefs::SetString(kUnlockedHangarsDamaged, text);
    unlockedHangarsPool = RecoverUnlockedPool();
    SaveUnlockedPool();
}

// With an order of 1, 2, 3, 4 and a trace of entry for 3 only, the result is 1, 2, 3. With no
// trace at all furthest stays 0 and the first hangar alone is returned.
std::vector<HangarType> HangarService::RecoverUnlockedPool() const {
    std::vector<HangarType> order = Data() ? Data()->HangarsSequence() : std::vector<HangarType>{};
    if (order.empty()) order.push_back(FirstHangar());
    // Hangars unlock in order, so every hangar up to the furthest one entered was unlocked.
    size_t furthest = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const HangarType type = order[i];
        const bool entered = type == LastVisitedHangar() ||
                             !engine::PlayerPrefs::GetString(HangarProfitHandler::LastVisitedKey(type)).empty() ||
                             !engine::PlayerPrefs::GetString(Hangar::ProgressKey(type)).empty();
        if (entered) furthest = i;
    }
    return {order.begin(), order.begin() + std::ptrdiff_t(furthest + 1)};
}

void HangarService::SaveUnlockedPool() {
    engine::Json list = engine::Json::array();
    for (HangarType type : unlockedHangarsPool) list.push_back(int(type));
    SetUnlockedHangars(engine::DumpJson(list));
}

bool HangarService::TryUnlockNewHangar() {
    const HangarData* hangarData = Data();
    if (!hangarData) return false;
    for (HangarType type : hangarData->HangarsSequence()) {
        if (std::find(unlockedHangarsPool.begin(), unlockedHangarsPool.end(), type) != unlockedHangarsPool.end())
            continue;
        // Appending keeps the newest unlock at the back, where LoadLastUnlockedHangar looks. No
        // income clock starts here: the hangar enters lastVisitedTime later, through
        // OnHangarWasLeft.
        unlockedHangarsPool.push_back(type);
        SaveUnlockedPool();
        engine::Vantro::trackEvent("hangar_unlocked", analytics::LowerCase(engine::EnumName(type)));
        return true;
    }
    return false;
}

void HangarService::LoadHangar(HangarType type) {
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().TravelToAnotherHangar(type);
    if (level) level->LoadLevel(HangarData::GetHangarName(type));
}

void HangarService::LoadLastVisitedHangar() { LoadHangar(LastVisitedHangar()); }

void HangarService::LoadLastUnlockedHangar() {
    LoadHangar(unlockedHangarsPool.empty() ? FirstHangar() : unlockedHangarsPool.back());
}

void HangarService::LoadHangarByNumber(int number) {
    const std::vector<HangarType> order = Data() ? Data()->HangarsSequence() : std::vector<HangarType>{};
    // Must precede the clamp, whose upper bound would be -1 for an empty order.
    if (order.empty()) {
        engine::Log::Error("LoadHangarByNumber: the hangar unlock order is empty");
        return;
    }
    // Counting starts at 0: with three hangars, 7 loads entry 2 and -1 loads entry 0. The entry
    // need not be unlocked.
    LoadHangar(order[size_t(std::clamp(number, 0, int(order.size()) - 1))]);
}

int HangarService::GetHangarProfit(HangarType type, bool fullProfit) {
    return profitHandler.CalculateHangarIncome(type, fullProfit);
}

std::map<HangarZoneType, int> HangarService::GetHangarProfitByZone(HangarType type, bool fullProfit) {
    return profitHandler.CalculateHangarIncomeByZone(type, fullProfit);
}

int HangarService::GetSecondsAfterHangarLeft(HangarType type) const {
    return profitHandler.GetSecondsAfterHangarLeft(type);
}

bool HangarService::WasHangarVisited(HangarType type) const { return profitHandler.WasHangarVisited(type); }

void HangarService::Hangar_OnHangarVisited(Hangar* hangar) {
    if (!hangar) return;
    lastHangar = hangar;
    // A scene whose hangar is unknown must not erase the one entered last.
    if (hangar->HangarId() != HangarType::None) SetLastVisitedHangar(hangar->HangarId());
    profitHandler.OnHangarWasVisited(hangar->HangarId());
    if (CharacterProgressService* progress = ServiceHub::Progress()) progress->UpdateNextSkin();
}

void HangarService::Hangar_OnHangarLeft(Hangar* hangar) {
    // Without a real hangar a leave moment would be stored under the number of None.
    if (!hangar || hangar->HangarId() == HangarType::None) return;
    profitHandler.OnHangarWasLeft(hangar->HangarId(), true);
}

// ---------------------------------------------------------------- registration

void RegisterHangarServices() {
    engine::DataAssetRegistry::Register<HangarData>("HangarData");
    // The hangar data refers to these assets, so it loads only with them registered.
    engine::DataAssetRegistry::Register<ReceptionPriceSettings>("ReceptionPriceSettings");
    engine::DataAssetRegistry::Register<ZoneItemsDropSettings>("ZoneItemsDropSettings");

    ServiceHub::Factories& f = ServiceHub::factories();
    f.hangar = [](LevelService* level) { return std::make_shared<HangarService>(level); };
    f.loadLastVisitedHangar = [](HangarService* hangar) {
        if (hangar) hangar->LoadLastVisitedHangar();
    };
    // The service is looked up on each call and not captured, so registration can run before one
    // exists; until then the answer is None.
    GameAnalyticsTracker::LastVisitedHangarSource() = [] {
        const HangarService* service = ServiceHub::Hangar();
        return service ? service->LastVisitedHangar() : HangarType::None;
    };
}

}  // namespace game
