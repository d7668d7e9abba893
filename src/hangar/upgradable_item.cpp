#include "hangar/upgradable_item.h"

#include "hangar/worker_upgrader.h"

namespace game {

std::map<std::string, HangarUpgradeData::Kind>& HangarUpgradeData::Kinds() {
    static std::map<std::string, Kind> kinds;
    return kinds;
}

bool ItemUpgradeInfo::IsFree() const {
    for (const Cost& cost : upgradeCosts)
        if (cost.value != 0) return false;
    return true;
}

void UpgradableItemVisualHandler::Initialize(const engine::Template&) {}
void UpgradableItemVisualHandler::SetIndicatorState(IndicatorState state, bool) { lastState = state; }
void UpgradableItemVisualHandler::UpdatePopupVisibility(bool, const std::shared_ptr<UpgradePopupItemData>&,
                                                        SwitchablePopupType) {}
void UpgradableItemVisualHandler::DisableIndication() { IsPopupShown = false; }

UpgradableItem::UpgradableItem() = default;
UpgradableItem::~UpgradableItem() = default;

bool UpgradableItem::WasUpgradePopupShown() const { return false; }
void UpgradableItem::SetWasUpgradePopupShown(bool) {}
std::string UpgradableItem::UpgradeOfferedKey() const { return {}; }
bool UpgradableItem::CanUpgrade() const { return false; }
const std::vector<Cost>& UpgradableItem::NextUpgradeCost() const {
    static const std::vector<Cost> none;
    return none;
}
std::vector<Cost> UpgradableItem::NextWorkerUpgradeCost() const { return {}; }
int UpgradableItem::WorkerUpgradeLevel() const { return -1; }
int UpgradableItem::UpgradeAttemptsUsed() const { return 0; }
bool UpgradableItem::IsCompletelyUpgraded() const { return IsFullyUpgraded(); }
void UpgradableItem::ForceUpdateNextUpgradeCost(const std::vector<Cost>&) {}
void UpgradableItem::ForceUpdatePopupAvailability(bool) {}
void UpgradableItem::SetEnable(bool value) { isEnable = value; }
void UpgradableItem::OnEnable() {}
void UpgradableItem::OnDisable() {}
void UpgradableItem::Initialize(const ProgressMap&, const ZoneInfo&) {}
void UpgradableItem::Deinitialize() {}
void UpgradableItem::Upgrade(bool, bool) {}
void UpgradableItem::CustomUpgradeActions(bool, bool) {}
void UpgradableItem::PlayUpgradeFX() {}
void UpgradableItem::FullUpgradeAction(bool, bool) {}
void UpgradableItem::TrackAnalytics(int, bool, bool, bool) {}
void UpgradableItem::TrackUnlockAnalytics(int, bool, bool, bool) {}
void UpgradableItem::UpdateWorker(bool, bool) {}
std::string UpgradableItem::GetLockedText(UpgradableItemVisualHandler*) { return {}; }
UpgradableItem::StatsList UpgradableItem::GetUpgradeStats() { return {}; }
UpgradableItem::StatsList UpgradableItem::GetWorkerStats() { return {}; }
void UpgradableItem::DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler*, bool) {}
void UpgradableItem::WorkerUpgrader_OnWorkerUpgraded(int, bool) {}
void UpgradableItem::MoneyService_OnMoneyUpdated(int, Currency) {}
std::string UpgradableItem::ProgressText() const { return std::to_string(upgradeLevel); }
std::string UpgradableItem::AnalyticsArea() const { return {}; }
std::string UpgradableItem::HangarTag() const { return {}; }
HangarItemUpgradeState UpgradableItem::GetUpgradeState() const { return HangarItemUpgradeState::None; }
bool UpgradableItem::ParseProgressText(const std::string&, int&, int&, bool&) { return false; }
void UpgradableItem::ApplyUpgrade(bool, bool) {}
void UpgradableItem::RefreshPopup() {}
void UpgradableItem::SubscribeOnMoney() {}
void UpgradableItem::UnsubscribeFromMoney() {}
void UpgradableItem::Pay(const std::vector<Cost>&) const {}
WorkerType UpgradableItem::WorkerTypeOf(const ZoneInfo&) { return WorkerType::Simple; }

}  // namespace game

namespace engine {

void JsonIO<std::shared_ptr<game::HangarUpgradeData>>::Read(const Json& j, std::shared_ptr<game::HangarUpgradeData>& v,
                                                            ReadContext& ctx) {
    v.reset();
    if (j.is_null()) return;
    if (!j.is_object()) return ExpectError(ctx, "a step record", j);
    auto kind = j.find("kind");
    if (kind == j.end() || !kind->is_string()) return ctx.Error("a step record needs its \"kind\"");
    auto& kinds = game::HangarUpgradeData::Kinds();
    auto it = kinds.find(kind->get<std::string>());
    if (it == kinds.end()) return ctx.Error("unknown step record kind \"" + kind->get<std::string>() + "\"");
    v = it->second.create();
    it->second.read(v.get(), j, ctx);
}

void JsonIO<std::shared_ptr<game::HangarUpgradeData>>::Write(const std::shared_ptr<game::HangarUpgradeData>& v,
                                                             Json& out, WriteContext& ctx) {
    if (!v) {
        out = nullptr;
        return;
    }
    out = Json::object();
    out["kind"] = v->KindName();
    auto& kinds = game::HangarUpgradeData::Kinds();
    auto it = kinds.find(v->KindName());
    if (it != kinds.end()) it->second.write(v.get(), out, ctx);
}

}  // namespace engine
