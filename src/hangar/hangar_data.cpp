#include "hangar/hangar_data.h"

namespace game {

void OilDerrickData::Describe(engine::Fields<OilDerrickData>& f) {
    f("limit", &OilDerrickData::limit)("oilRate", &OilDerrickData::oilRate)("currency", &OilDerrickData::currency)(
        "rate", &OilDerrickData::rate);
}

void ExchangeData::Describe(engine::Fields<ExchangeData>& f) {
    f("start", &ExchangeData::start)("target", &ExchangeData::target)("exchangeRate", &ExchangeData::exchangeRate)(
        "amount", &ExchangeData::amount)("rwAmount", &ExchangeData::rwAmount);
}

HangarData::HangarData() = default;
HangarData::~HangarData() = default;

void HangarData::FillRemoteBalance(const VantroGameConfig&) {}

std::pair<int, Currency> HangarData::GetCurrentRwReward() const { return {0, Currency::money}; }

HangarData::ZonePrices* HangarData::GetHangarRemotePrices(HangarType) { return nullptr; }
HangarData::CabWorkersBalance* HangarData::GetCabWorkersBalance(HangarType) { return nullptr; }
HangarData::ReceptionLimits* HangarData::GetRemoteReceptionLimits(HangarType) { return nullptr; }
HangarData::ExchangeBalance* HangarData::GetHangarExchangeBalance(HangarType) { return nullptr; }
std::optional<std::vector<HangarData::OilInfo*>> HangarData::GetOilBalance(HangarType, HangarZoneType) {
    return std::nullopt;
}

engine::Template HangarData::GetCustomerByType(CustomerType) { return {}; }
engine::Template HangarData::GetWorkerByType(WorkerType) { return {}; }
engine::Template HangarData::GetReceptionFilledTemplate() { return {}; }
engine::Template HangarData::GetOilFilledTemplate() { return {}; }
engine::Template HangarData::GetWorkerPopup() { return {}; }
engine::Template HangarData::GetWorkerHappyStatusPopup() { return {}; }
engine::Template HangarData::Drone() const { return {}; }
engine::Template HangarData::VipDrone() const { return {}; }
engine::Template HangarData::FireDrone() const { return {}; }
engine::Template HangarData::FireZone() const { return {}; }
engine::Template HangarData::GetPopupByType(SwitchablePopupType) const { return {}; }
engine::Color HangarData::GetZoneColor(HangarZoneType) const { return {1, 1, 1, 1}; }

std::string HangarData::GetHangarName(HangarType type) { return "Level" + engine::EnumName(type); }

void HangarData::ForgetTemplates() {}

int HangarData::HangarUpgradesCount() { return 0; }
HangarZoneType HangarData::LastUpgradedZone() { return HangarZoneType::First; }
HangarType HangarData::LastUpgradedHangar() { return HangarType::Hangar; }

void HangarData::Describe(engine::Fields<HangarData>&) {}

}  // namespace game
