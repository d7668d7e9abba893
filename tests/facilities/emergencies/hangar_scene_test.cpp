#include "character/counters/booted_hangar.h"
#include "facilities/atm_stand.h"
#include "facilities/cabinet_task_item.h"
#include "facilities/emergency_events_controller.h"
#include "facilities/telephone_booth.h"
#include "hangar/hangar.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace game {
namespace {

using EmergenciesInHangarScene = BootedHangar;

TEST_F(EmergenciesInHangarScene, HangarInitialisesItsControllerAndTheDesksStart) {
    Hangar* hangar = Level()->gameObject()->GetComponent<Hangar>();
    ASSERT_NE(hangar, nullptr);
    EmergencyEventsController* controller = hangar->EmergencyEventsController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->hangar, hangar);
    EXPECT_EQ(controller->cominVipPeriod, 150);
    // A new player has done no event tutorial: both clocks wait for theirs.
    EXPECT_EQ(controller->CurrentState(), EmergencyEventsController::State::None);

    engine::GameObject* deskObject = engine::FindObjectByName("CabinetTaskItem");
    auto* desk = deskObject ? deskObject->GetComponent<CabinetTaskItem>() : nullptr;
    auto* atm = engine::FindObjectOfType<ATMStand>();
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(atm, nullptr);
    world.Frames(2);
    EXPECT_TRUE(desk->HasMission()) << "a desk never used offers at once";
    EXPECT_FALSE(atm->itemRoot->activeSelf()) << "hidden until the office tutorial is complete";
    EXPECT_EQ(engine::FindObjectOfType<TelephoneBooth>(), nullptr) << "off with the default remote flag";
}

}  // namespace
}  // namespace game
