/*
 * Sends the booted player through a pair of linked teleports built from the real prefab.
 * Activating the entry hides the player and its pile at once, drops copies of the carried boxes,
 * and after a delay shows the player at the exit with control restored. The delay grows with the
 * number of copies, so the tests step time in parts and look at the renderers between them.
 */
#include <gtest/gtest.h>

#include "character/box.h"
#include "character/boxes_pile.h"
#include "character/counters/booted_hangar.h"
#include "character/movement_controller.h"
#include "character/pile_of_boxes.h"
#include "levels/falling_clone.h"
#include "levels/teleport_item.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/resources.h"

namespace game {

namespace {

struct TeleportFlowTest : BootedHangar {
    TeleportItem* Place(const char* name, engine::Vector3 at) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefabs/Levels/Items/Teleport"));
        go->SetName(name);
        go->transform()->SetPosition(at);
        return go->GetComponent<TeleportItem>();
    }
    // One disabled renderer is enough to count as hidden. Empty entries are skipped, and an empty
    // list would count as shown.
    bool PlayerShown() const {
        for (const auto& renderer : player->Roots()->RenderersForDisappear())
            if (renderer && !renderer->enabled()) return false;
        return true;
    }
};

TEST_F(TeleportFlowTest, SwallowsThePlayerAndSetsItDownAtTheExitWithControlBack) {
    TeleportItem* entry = Place("Entry", {2, 0, 2});
    TeleportItem* exit = Place("Exit", {6, 0, -4});
    entry->linkedItem = exit;
    world.Frame();
    MovementControllerBase* movement = player->Movement();
    ASSERT_NE(movement, nullptr);
    // With no renderers PlayerShown would be true throughout and the checks below would prove
    // nothing.
    ASSERT_FALSE(player->Roots()->RenderersForDisappear().empty());

    entry->Activate();
    EXPECT_FALSE(PlayerShown());
    // Passes when there is no pile as well as when the pile is hidden.
    EXPECT_FALSE(player->Pile() && player->Pile()->gameObject()->activeSelf());
    world.Step(0.05f);
    EXPECT_FALSE(PlayerShown()) << "the arrival waits for the falling boxes";

    // With the 0.05 s above this makes 0.8 s in all, enough for the arrival of a player with no
    // boxes.
    world.Step(0.1f + 0.45f + 0.2f);
    EXPECT_TRUE(PlayerShown());
    EXPECT_TRUE(movement->CanMove());
    const engine::Vector3 at = movement->transform()->position();
    EXPECT_NEAR(at.x, exit->JumpPoint().x, 0.3f);
    EXPECT_NEAR(at.z, exit->JumpPoint().z, 0.3f);
}

TEST_F(TeleportFlowTest, CarriedBoxesFallAsAtMostTwentyFiveCopiesAndDelayTheArrival) {
    TeleportItem* entry = Place("Entry", {2, 0, 2});
    entry->linkedItem = Place("Exit", {6, 0, -4});
    world.Frame();
    PileOfBoxes* pile = player->Pile();
    ASSERT_NE(pile, nullptr);
    // 30 boxes are 5 over the limit of 25 copies.
    for (int i = 0; i < 30; ++i) engine::GameObject::Create("Box", pile->transform())->AddComponent<Box>();

    entry->Activate();
    // The copies are placed under the level, not under the pile, which is hidden with the player.
    const auto copies = Level()->gameObject()->GetComponentsInChildren<FallingClone>(true);
    EXPECT_EQ(copies.size(), 25u);
    // 0.5 s falls short of the 0.6 s wait, and the next 0.2 s passes it.
    world.Step(0.5f);
    EXPECT_FALSE(PlayerShown()) << "25 copies wait 0.6 s";
    world.Step(0.2f);
    EXPECT_TRUE(PlayerShown());
}

}  // namespace

}  // namespace game
