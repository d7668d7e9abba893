#include "character/animation_controller.h"
#include "character/camera_controller.h"
#include "character/player_character.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/level_service.h"
#include "platform/scene/scene.h"
#include "player_test_support.h"

namespace game::player_tests {
namespace {

using engine::Vector3;

// The real hangar scene with the on-foot character.
struct HangarSceneTest : LevelWorld {
    LevelController* level = nullptr;

    void SetUp() override {
        LevelWorld::SetUp();
        LevelController::subsystems().characterPath = [](CharacterType) {
            return std::string("Prefabs/Characters/Character");
        };
        // A player past the first tutorial, whose opening dialogue blocks the input.
        HangarTutorialDataHolder::SetWasHangarTutorialCompleted(true);
        ASSERT_TRUE(engine::SceneManager::LoadScene("LevelHangar"));
        world.Frame();
        level = ServiceHub::LevelService()->ActiveLevelController();
        ASSERT_NE(level, nullptr);
    }
};

TEST_F(HangarSceneTest, TheSceneSpawnsACharacterThatADragSteersAndTheCameraFollows) {
    PlayerCharacter* player = level->PlayerCharacter();
    ASSERT_NE(player, nullptr);
    // Set up once its parts were created (the spawn ran inside the scene's load): the animator
    // driver knows every parameter of the character's animator.
    const auto* animation = player->Roots()->gameObject()->GetComponent<AnimationController>();
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->animators.size(), 1u);
    EXPECT_EQ(animation->animatorParameters.begin()->second.size(), 4u);

    world.Frames(20);
    const Vector3 start = player->Roots()->transform()->position();
    EXPECT_NEAR(start.y, 0, 0.1f);  // standing on the floor
    const auto* rig = engine::FindObjectOfType<CameraController>();
    ASSERT_NE(rig, nullptr);
    const Vector3 rigStart = rig->transform()->position();

    Input().OnPointerDown(Pointer({540, 900}));
    Input().OnDrag(Pointer({540, 1300}));  // up the screen: away from the camera
    world.Frames(40);
    const Vector3 moved = player->Roots()->transform()->position() - start;
    EXPECT_GT(moved.z, 1.5f);
    EXPECT_NEAR(moved.x, 0, 0.05f);
    EXPECT_GT(rig->transform()->position().z - rigStart.z, 1.0f);

    // The walls hold the character in.
    world.Frames(400);
    EXPECT_LT(player->Roots()->transform()->position().z, 18.0f);
    Input().OnPointerUp(Pointer({540, 1300}));
}

}  // namespace
}  // namespace game::player_tests
