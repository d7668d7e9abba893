#include "hangar/hangar_service.h"

#include "framework/analytics_tracker.h"
#include "framework/event_hubs.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/registry.h"

namespace game {
namespace {
constexpr const char* kLastVisitedHangar = "LastVisitedHangar";
}  // namespace

HangarProfitHandler::~HangarProfitHandler() { Deinitialize(); }
void HangarProfitHandler::Initialize(HangarService* service) { hangar = service; }
void HangarProfitHandler::Deinitialize() {}
int HangarProfitHandler::CalculateHangarIncome(HangarType, bool) { return -1; }
HangarProfitHandler::ZoneProfit HangarProfitHandler::CalculateHangarIncomeByZone(HangarType, bool) { return {}; }
int HangarProfitHandler::GetSecondsAfterHangarLeft(HangarType) const { return 0; }
bool HangarProfitHandler::WasHangarVisited(HangarType) const { return false; }
void HangarProfitHandler::OnHangarWasVisited(HangarType) {}
void HangarProfitHandler::OnHangarWasLeft(HangarType, bool) {}
std::optional<engine::DateTime> HangarProfitHandler::GetLastTimeHangarVisited(HangarType) const { return {}; }
void HangarProfitHandler::SetLastTimeHangarVisited(HangarType, const engine::DateTime&) {}
engine::DateTime HangarProfitHandler::CurrentHangarLastVisitTime() const { return {}; }
void HangarProfitHandler::SetCurrentHangarLastVisitTime(const engine::DateTime&) {}
const std::map<HangarType, HangarProfitHandler::ZoneProfit>& HangarProfitHandler::ProfitByHangarZone() {
    if (!profitByHangarZone) profitByHangarZone.emplace();
    return *profitByHangarZone;
}
std::string HangarProfitHandler::LastVisitedKey(HangarType type) { return "LastVisited" + std::to_string(int(type)); }
void HangarProfitHandler::HangarEvents_OnMoneyCollectedInHangar(HangarType) {}
void HangarProfitHandler::UpdateCheckTime(float) {}
void HangarProfitHandler::MoveHeartbeat() {}
int HangarProfitHandler::ZoneIncome(HangarType, HangarZoneType, int, int) { return 0; }

HangarService::HangarService(LevelService* levelService) : level(levelService) {
    if (LastVisitedHangar() == HangarType::None) SetLastVisitedHangar(FirstHangar());
    unlockedHangarsPool = {FirstHangar()};
    profitHandler.Initialize(this);
}
HangarService::~HangarService() = default;

HangarType HangarService::LastVisitedHangar() const {
    return HangarType(engine::PlayerPrefs::GetInt(kLastVisitedHangar, 0));
}
void HangarService::SetLastVisitedHangar(HangarType type) {
    engine::PlayerPrefs::SetInt(kLastVisitedHangar, int(type));
}
std::string HangarService::UnlockedHangars() const { return engine::PlayerPrefs::GetString("UnlockedHangars"); }
void HangarService::SetUnlockedHangars(const std::string& text) {
    engine::PlayerPrefs::SetString("UnlockedHangars", text);
}
Hangar* HangarService::LastHangar() const { return nullptr; }
bool HangarService::TryUnlockNewHangar() { return false; }

void HangarService::LoadHangar(HangarType type) {
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().TravelToAnotherHangar(type);
    if (level) level->LoadLevel(HangarData::GetHangarName(type));
}
void HangarService::LoadLastVisitedHangar() { LoadHangar(LastVisitedHangar()); }
void HangarService::LoadLastUnlockedHangar() { LoadHangar(unlockedHangarsPool.back()); }
void HangarService::LoadHangarByNumber(int) {}
int HangarService::GetHangarProfit(HangarType, bool) { return -1; }
std::map<HangarZoneType, int> HangarService::GetHangarProfitByZone(HangarType, bool) { return {}; }
int HangarService::GetSecondsAfterHangarLeft(HangarType) const { return 0; }
bool HangarService::WasHangarVisited(HangarType) const { return false; }
void HangarService::SaveUnlockedPool() {}
HangarType HangarService::FirstHangar() const { return HangarType::Hangar; }
void HangarService::Hangar_OnHangarVisited(Hangar*) {}
void HangarService::Hangar_OnHangarLeft(Hangar*) {}
void HangarService::ReadUnlockedPool() {}
std::vector<HangarType> HangarService::RecoverUnlockedPool() const { return {}; }

void RegisterHangarServices() {
    engine::DataAssetRegistry::Register<HangarData>("HangarData");

    ServiceHub::Factories& f = ServiceHub::factories();
    f.hangar = [](LevelService* level) { return std::make_shared<HangarService>(level); };
    f.loadLastVisitedHangar = [](HangarService* hangar) {
        if (hangar) hangar->LoadLastVisitedHangar();
    };
    f.fillRemoteBalance = [](engine::DataAsset* asset, const VantroGameConfig& config) {
        if (auto* data = dynamic_cast<HangarData*>(asset)) data->FillRemoteBalance(config);
    };
    f.forgetHangarTemplates = [](engine::DataAsset* asset) {
        if (auto* data = dynamic_cast<HangarData*>(asset)) data->ForgetTemplates();
    };
    GameAnalyticsTracker::LastVisitedHangarSource() = [] {
        const HangarService* service = ServiceHub::Hangar();
        return service ? service->LastVisitedHangar() : HangarType::None;
    };
}

}  // namespace game
