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
// The first hangar of the unlock order.
constexpr HangarType kFirstHangar = HangarType::Hangar;
}  // namespace

HangarService::HangarService(LevelService* levelService) : levelService(levelService) {
    if (LastVisitedHangar() == HangarType::None) SetLastVisitedHangar(kFirstHangar);
}

HangarType HangarService::LastVisitedHangar() const {
    return HangarType(engine::PlayerPrefs::GetInt(kLastVisitedHangar, 0));
}

void HangarService::SetLastVisitedHangar(HangarType type) {
    engine::PlayerPrefs::SetInt(kLastVisitedHangar, int(type));
}

void HangarService::LoadHangar(HangarType type) {
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().TravelToAnotherHangar(type);
    if (levelService) levelService->LoadLevel(HangarData::GetHangarName(type));
}

void HangarService::LoadLastVisitedHangar() { LoadHangar(LastVisitedHangar()); }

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
