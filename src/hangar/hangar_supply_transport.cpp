#include "hangar/hangar_supply_transport.h"

#include "character/box.h"
#include "character/pile_of_boxes.h"

namespace game {

void HangarSupplyTransport::Awake() {}
void HangarSupplyTransport::Update() {}
void HangarSupplyTransport::Arrive(const CapacityByPile&, BoxType) {}
void HangarSupplyTransport::Leave(bool) {}
void HangarSupplyTransport::LaunchWaitTimer(float wait) { currentWaitTime = waitTime = wait; }
void HangarSupplyTransport::DisableTimer() { currentWaitTime = -1; }
void HangarSupplyTransport::SetDoorState(bool) {}
void HangarSupplyTransport::SpawnBoxes(const CapacityByPile&, BoxType) {}
void HangarSupplyTransport::MoveTo(engine::Transform*, engine::TweenCallback) {}
void HangarSupplyTransport::ScaleTimer(float, float) {}
void HangarSupplyTransport::DestroyBoxes() {}

}  // namespace game
