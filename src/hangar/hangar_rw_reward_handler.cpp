#include "hangar/hangar_rw_reward_handler.h"

namespace game {

HangarRwRewardHandler::~HangarRwRewardHandler() = default;

const std::vector<HangarZoneType>& HangarRwRewardHandler::zonesOrder() {
    static const std::vector<HangarZoneType> order{
        HangarZoneType::First, HangarZoneType::Second, HangarZoneType::Third,  HangarZoneType::Fourth,
        HangarZoneType::Fifth, HangarZoneType::Sixth,  HangarZoneType::Seventh};
    return order;
}

const std::vector<HangarType>& HangarRwRewardHandler::hangarsOrder() {
    static const std::vector<HangarType> order{HangarType::Hangar, HangarType::Harbor};
    return order;
}

int HangarRwRewardHandler::UpgradesCountSaved() { return 0; }
void HangarRwRewardHandler::SetUpgradesCountSaved(int) {}
HangarZoneType HangarRwRewardHandler::LastUpgradedZone() { return HangarZoneType::None; }
void HangarRwRewardHandler::SetLastUpgradedZone(HangarZoneType) {}
HangarType HangarRwRewardHandler::LastUpgradedHangar() { return HangarType::Hangar; }
void HangarRwRewardHandler::SetLastUpgradedHangar(HangarType) {}
void HangarRwRewardHandler::Initialize(Hangar*) {}
void HangarRwRewardHandler::Deinitialize() {}
void HangarRwRewardHandler::Hangar_OnItemUpgraded(UpgradableItem*, bool) {}
void HangarRwRewardHandler::RaiseCount(int) const {}

}  // namespace game
