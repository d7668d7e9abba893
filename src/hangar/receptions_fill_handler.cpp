#include "hangar/receptions_fill_handler.h"

namespace game {

ReceptionsFillHandler::~ReceptionsFillHandler() = default;

HangarReception* ReceptionsFillHandler::TargetReception() const { return nullptr; }

float ReceptionsFillHandler::DroneCollectProgress() const {
    return droneWorkTime > 0 ? currentDroneTime / droneWorkTime : 0.0f;
}

void ReceptionsFillHandler::Initialize(game::Hangar*, PlayerCharacter*, const std::vector<HangarZoneController*>&) {}

void ReceptionsFillHandler::Deinitialize() {}

void ReceptionsFillHandler::OnUpdate(float) {}

}  // namespace game
