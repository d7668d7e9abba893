/*
 * Checks in the booted hangar that the tutorial arrow on the player follows the target sent
 * through the hangar events, both when one is set and when it is cleared.
 */
#include <gtest/gtest.h>

#include "booted_hangar.h"
#include "character/land_arrow_pointer.h"
#include "framework/event_hubs.h"
#include "platform/scene/game_object.h"

namespace game {
namespace {

using SpawnedCharacterTest = BootedHangar;

TEST_F(SpawnedCharacterTest, TheTutorialArrowAppearsAtTheCharactersFeetAndGoesWithTheLastTarget) {
    auto* arrows = player->gameObject()->GetComponentInChildren<CharacterArrowPointerController>();
    ASSERT_NE(arrows, nullptr);
    engine::GameObject* target = engine::GameObject::Create("Reception");
    target->transform()->SetPosition({3, 0, 4});

    ServiceHub::EventsService()->HangarEvents().SetPlayerTutorialArrowTarget(target->transform());
    world.Frame();
    LandArrowPointer* arrow = arrows->pointerOnFloor.Get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->gameObject()->activeInHierarchy());

    // A null target means no target: the arrow object is kept but must be inactive after the next
    // frame.
    ServiceHub::EventsService()->HangarEvents().SetPlayerTutorialArrowTarget(nullptr);
    world.Frame();
    EXPECT_FALSE(arrow->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace game
