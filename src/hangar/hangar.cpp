#include "hangar/hangar.h"

#include "platform/scene/game_object.h"

namespace game {

Hangar::Hangar() = default;
Hangar::~Hangar() = default;

game::EmergencyEventsController* Hangar::EmergencyEventsController() const { return nullptr; }

BetweenZonesTransport* Hangar::Transport() const { return nullptr; }

void Hangar::Initialize() {}

void Hangar::SaveProgress() {}

HangarZoneType Hangar::GetItemZone(const UpgradableItem*) const { return HangarZoneType::None; }

HangarZoneController* Hangar::GetZoneByType(HangarZoneType) const { return nullptr; }

void Hangar::ClearProgress() {}

void Hangar::UpdateNavmesh(HangarZoneController*) {}

void Hangar::ForceFullUpgrade() {}

void Hangar::CompleteNextZone() {}

void Hangar::CompleteTutorial() {}

std::string Hangar::ProgressKey(HangarType hangar) { return std::to_string(int(hangar)) + "Progress"; }

Hangar::ItemsProgress Hangar::ReadProgress(HangarType) { return {}; }

std::string Hangar::ProgressKeyOf(const UpgradableItem*) { return {}; }

void Hangar::OnEnable() {}

void Hangar::OnDisable() {}

void Hangar::Describe(engine::Fields<Hangar>&) {}

void Hangar::CollectZones() {}
void Hangar::RestorePosition() {}
void Hangar::SubscribeZone(HangarZoneController*) {}
void Hangar::Item_OnItemUpgraded(UpgradableItem*, const std::string&, bool) {}
void Hangar::Zone_OnItemUnlocked(UpgradableItem*) {}
void Hangar::Zone_OnFullyUpgraded(UpgradableItem*, bool, bool) {}
void Hangar::Tutorial_OnFinished() {}
void Hangar::HangarEvents_OnLevelLoaded() {}
void Hangar::Teardown() {}

}  // namespace game
