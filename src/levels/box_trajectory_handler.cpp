#include "levels/box_trajectory_handler.h"

#include "character/box.h"
#include "character/boxes_target.h"
#include "levels/basketball_level_scenario.h"

namespace game {

std::vector<engine::Vector3> BoxPhysicsFlightSimulator::CalculatePath(const BasketballLevelSetup&, float) { return {}; }
engine::Vector3 BoxPhysicsFlightSimulator::CalculateNewPosition(const BasketballLevelSetup&, engine::Vector3& p,
                                                                engine::Vector3&, engine::Vector3&, bool, bool& stop,
                                                                int& layer) {
    stop = true;
    layer = 0;
    return p;
}
std::optional<BoxPhysicsFlightSimulator::Contact> BoxPhysicsFlightSimulator::CheckForCollision(const engine::Vector3&,
                                                                                               const engine::Vector3&,
                                                                                               uint32_t, bool,
                                                                                               int& layer) {
    layer = 0;
    return std::nullopt;
}
engine::Vector3 BoxPhysicsFlightSimulator::StartDirection(const BasketballLevelSetup&, float) { return {0, 0, 1}; }
void BoxPhysicsFlightSimulator::Initialize(const BasketballLevelSetup*, float, game::Box*) {}
void BoxPhysicsFlightSimulator::FixedUpdate() {}
engine::Vector3 BoxPhysicsFlightSimulator::ComOffset() const { return {0, 0, 0}; }

void BoxCollisionTransformator::Initialize(game::Box*, float) {}
void BoxCollisionTransformator::Transformate() {}
void BoxCollisionTransformator::FixedUpdate() {}
void BoxCollisionTransformator::Update() {}
BoxType DebrisTypeFor(BoxType) { return BoxType::BoxTrash; }
void BouncingWall::OnItemCollision() {}

BoxTrajectoryHandler::~BoxTrajectoryHandler() = default;
void BoxTrajectoryHandler::Initialize(BasketballLevelSetup*, const std::vector<engine::Ref<engine::Collider>>&) {}
void BoxTrajectoryHandler::Deinitialize() {}
void BoxTrajectoryHandler::HideTrajectory() {}
bool BoxTrajectoryHandler::ThrowBox(Box*) { return false; }
void BoxTrajectoryHandler::CustomUpdate(float) {}
std::vector<engine::Vector3> BoxTrajectoryHandler::GetRecalculatedTrajectoryPoints(const std::vector<engine::Vector3>&,
                                                                                   float) {
    return {};
}
void BoxTrajectoryHandler::Simulator_OnTargetReached(BoxPhysicsFlightSimulator*, BoxCollisionTransformator*) {}
void BoxTrajectoryHandler::Transformator_OnBoxStopped(Box*) {}
void BoxTrajectoryHandler::CheckLostBox() {}
void BoxTrajectoryHandler::UpdateTrajectory(float) {}
void BoxTrajectoryHandler::PlaceDots(const std::vector<engine::Vector3>&) {}

}  // namespace game
