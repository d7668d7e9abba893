/*
 * Boots the real hangar scene and checks that the hangar hands itself to its emergency controller
 * and that the mission desks wake in the right order. A new player starts with both event clocks
 * off and no visible desk. Buying the office and then its desk brings up the task desk with a
 * mission.
 */
#include "character/counters/booted_hangar.h"
#include "facilities/atm_stand.h"
#include "facilities/cabinet_task_item.h"
#include "facilities/emergency_events_controller.h"
#include "facilities/telephone_booth.h"
#include "hangar/hangar.h"
#include "hangar/hangar_zone_controller.h"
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

    // The true argument includes inactive objects, which is needed because both desks are asleep
    // in a new game.
    auto* desk = engine::FindObjectOfType<CabinetTaskItem>(true);
    auto* atm = engine::FindObjectOfType<ATMStand>(true);
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(atm, nullptr);
    world.Frames(2);
    // The task desk comes with the office's own desk, so a new player meets no mission offer.
    EXPECT_FALSE(desk->gameObject()->activeInHierarchy());
    EXPECT_FALSE(desk->HasMission()) << "no mission before the office is bought";

    HangarZoneController* office = hangar->GetZoneByType(HangarZoneType::Cabinet);
    ASSERT_NE(office, nullptr);
    // The office zone comes first, then the desk inside it. The task desk is checked only after
    // both purchases and two frames.
    office->Upgrade(true, false);
    UpgradableItem* officeDesk = nullptr;
    for (const engine::Ref<UpgradableItem>& item : office->UpgradableItems())
        if (item && item->gameObject()->name() == "CabinetDesk") officeDesk = item.Get();
    ASSERT_NE(officeDesk, nullptr);
    // This purchase activates the task desk, which must then offer at once because no mission
    // start is stored for it.
    officeDesk->Upgrade(true, false);
    world.Frames(2);
    EXPECT_TRUE(desk->gameObject()->activeInHierarchy());
    EXPECT_TRUE(desk->HasMission()) << "a desk never used offers once it stands";
    EXPECT_FALSE(atm->gameObject()->activeInHierarchy()) << "asleep until its zone opens";
    // This search leaves out the argument that found the sleeping desks above.
    EXPECT_EQ(engine::FindObjectOfType<TelephoneBooth>(), nullptr) << "off with the default remote flag";
}

}  // namespace
}  // namespace game
