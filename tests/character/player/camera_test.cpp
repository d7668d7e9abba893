/*
 * Checks the camera rig that trails the player, or a custom target, at a fixed offset, and the
 * follower that copies a camera's facing. The fixture builds a level with a rig, freezes the
 * character's own movement and records camera position reports. Tests then place the followed
 * point by hand, run frames and compare the rig with worked positions. Each step closes a quarter
 * of the remaining distance, so 80 frames serve as "arrived".
 */
#include <vector>

#include "character/camera_controller.h"
#include "character/camera_follower.h"
#include "character/player_character.h"
#include "player_test_support.h"

namespace game::player_tests {
namespace {

using engine::Vector3;

constexpr const char* kCharacter = "Prefabs/Characters/Character";
const Vector3 kRigStart{0, 10, -8};

// A level with the character and a camera rig; the character stands still unless placed by hand.
struct CameraTest : LevelWorld {
    LevelController* level = nullptr;
    CameraController* rig = nullptr;
    PlayerCharacter* player = nullptr;
    std::vector<engine::Camera*> reports;

    void SetUp() override {
        LevelWorld::SetUp();
        // The callback adds the rig under the level root while the level is being built, so the
        // rig is already there when the level sets up its camera.
        level = MakeLevel(kCharacter, [this](engine::GameObject* root) {
            engine::GameObject* go = engine::GameObject::Create("Camera Rig", root->transform());
            go->transform()->SetPosition(kRigStart);
            rig = go->AddComponent<CameraController>();
        });
        player = level->PlayerCharacter();
        ASSERT_NE(player, nullptr);
        // Otherwise the character's movement could shift the point that PlacePlayer sets.
        player->Movement()->SetEnabled(false);
        world.Frame();
        // Subscribed last, so reports raised while the level starts up are not counted.
        Events().OnGameCameraPositionChanged.Subscribe(this, [this](engine::Camera* c) { reports.push_back(c); });
    }
    // The rig follows the transform of the character's roots, so tests move this one and not the
    // player object.
    engine::Transform* Anchor() const { return player->Roots()->transform(); }
    void PlacePlayer(const Vector3& p) const { Anchor()->SetPosition(p); }
    Vector3 Rig() const { return rig->transform()->position(); }
};

TEST_F(CameraTest, InitializeMeasuresTheOffsetAndTakesTheLevelsCamera) {
    EXPECT_EQ(rig->targetPlayer.Get(), player);
    EXPECT_EQ(rig->targetCamera.Get(), camera);
    // The offset is followed point minus rig, so the rig's goal is the point minus the offset. At
    // the start that goal is where the rig already stands, hence no movement.
    const Vector3 shift = Anchor()->position() - kRigStart;
    EXPECT_NEAR(glm::length(rig->shift - shift), 0, 1e-4f);
    EXPECT_NEAR(glm::length(Rig() - kRigStart), 0, 1e-4f);
}

TEST_F(CameraTest, TheRigCoversAQuarterOfTheRemainingDistancePerStep) {
    const Vector3 from = Anchor()->position();
    PlacePlayer(from + Vector3(4, 0, 0));
    // From a distance of 4: 4 / 4 = 1, then 3 / 4 more gives 1.75, 2.25 / 4 more gives 2.3125, and
    // 1.6875 / 4 more gives 2.734375.
    const float expected[] = {1, 1.75f, 2.3125f, 2.734375f};
    for (float x : expected) {
        world.Frame();
        EXPECT_NEAR(Rig().x - kRigStart.x, x, 1e-4f);
    }
    world.Frames(80);
    EXPECT_NEAR(Rig().x - kRigStart.x, 4, 1e-3f);
    EXPECT_NEAR(Rig().y, kRigStart.y, 1e-3f);
}

TEST_F(CameraTest, MovesAreReportedOnceHalfAUnitFromTheLastReport) {
    const Vector3 from = Anchor()->position();
    PlacePlayer(from + Vector3(0.3f, 0, 0));
    world.Frames(60);
    EXPECT_TRUE(reports.empty());
    // The rig glides from 0.3 towards 0.6 and reports on passing 0.5, at about 0.505. The 0.095
    // left is too little for a second report.
    PlacePlayer(from + Vector3(0.6f, 0, 0));
    world.Frames(60);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], camera);
    // Measured from the last report, not from the last frame: two more small moves make one report.
    PlacePlayer(from + Vector3(0.9f, 0, 0));
    world.Frames(60);
    // At 0.9 the rig is about 0.395 from the last report, so nothing is sent; on the way to 1.2 it
    // passes 1.005 and reports once.
    PlacePlayer(from + Vector3(1.2f, 0, 0));
    world.Frames(60);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(CameraTest, ACustomTargetIsFollowedWithTheSameLagUntilItIsCleared) {
    const Vector3 home = Rig();
    engine::GameObject* target = engine::GameObject::Create("Drone");
    target->transform()->SetPosition(Anchor()->position() + Vector3(0, 0, 8));
    Events().SetCustomCameraTarget(target->transform());
    world.Frame();
    // A quarter of the 8 units to the target. After clearing, the same rule leads home: 8 - 2 = 6.
    EXPECT_NEAR(Rig().z - home.z, 2, 1e-4f);
    world.Frames(80);
    EXPECT_NEAR(Rig().z - home.z, 8, 1e-3f);

    Events().SetCustomCameraTarget(nullptr);
    world.Frame();
    EXPECT_NEAR(Rig().z - home.z, 6, 1e-3f);
    world.Frames(80);
    EXPECT_NEAR(Rig().z - home.z, 0, 1e-3f);

    // A destroyed custom target gives the camera back to the player.
    Events().SetCustomCameraTarget(target->transform());
    // Lets the rig reach the target first, so that ending at zero below proves a real return.
    world.Frames(80);
    engine::Destroy(target);
    world.Frames(80);
    EXPECT_NEAR(Rig().z - home.z, 0, 1e-3f);
}

TEST_F(CameraTest, AForcedPlacementJumpsToThePlayerThenGlidesBackToTheCustomTarget) {
    const Vector3 home = Rig();
    const Vector3 anchor = Anchor()->position();
    engine::GameObject* target = engine::GameObject::Create("Fire");
    target->transform()->SetPosition(anchor + Vector3(8, 0, 0));
    Events().SetCustomCameraTarget(target->transform());
    world.Frames(80);
    // Drops the reports from the trip to the target, leaving only those of the forced jump.
    reports.clear();

    PlacePlayer(anchor + Vector3(0, 0, 6));
    Events().ForceSetCharacterPosition();
    // At once on the player (x 0, z 6), then a quarter of the way back to the target in the same frame.
    world.Frame();
    // From x 0 towards 8 a quarter is 2; z falls from 6 towards 0 by a quarter, to 4.5. Jump and
    // glide together give a single report.
    EXPECT_NEAR(Rig().x - home.x, 2, 1e-3f);
    EXPECT_NEAR(Rig().z - home.z, 6 * 0.75f, 1e-3f);
    EXPECT_EQ(reports.size(), 1u);
    world.Frames(80);
    EXPECT_NEAR(Rig().x - home.x, 8, 1e-3f);
    EXPECT_NEAR(Rig().z - home.z, 0, 1e-3f);

    // Without a custom target the jump is the whole move.
    Events().SetCustomCameraTarget(nullptr);
    world.Frames(80);
    PlacePlayer(anchor + Vector3(-5, 0, 0));
    Events().ForceSetCharacterPosition();
    world.Frame();
    // An ordinary step would have covered only a quarter of the way, to -1.25.
    EXPECT_NEAR(Rig().x - home.x, -5, 1e-3f);
}

// There is no level here, so nothing initializes the rig, and its position must stay exactly as
// set.
TEST(CameraControllerAlone, FollowsNothingBeforeInitialize) {
    testing_support::TestWorld world{0.02f};
    engine::GameObject* go = engine::GameObject::Create("Rig");
    go->transform()->SetPosition({1, 2, 3});
    go->AddComponent<CameraController>();
    world.Frames(5);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(CameraTest, AFollowerFacesTheWayTheCameraFaces) {
    camera->transform()->SetRotation(engine::Math::Euler(30, 45, 0));
    engine::GameObject* label = engine::GameObject::Create("Bubble");
    auto* follower = label->AddComponent<CameraFollower>();
    // The target is already set when AddComponent returns, before any frame runs.
    EXPECT_EQ(follower->followTarget.Get(), camera->transform());  // the active level's camera
    world.Frame();
    EXPECT_NEAR(glm::length(label->transform()->forward() - camera->transform()->forward()), 0, 1e-4f);

    engine::GameObject* other = engine::GameObject::Create("Other");
    // A yaw of -90 degrees turns forward from +z to -x, the direction expected below.
    other->transform()->SetRotation(engine::Math::Euler(0, -90, 0));
    follower->InitWithTargetTransform(other->transform());
    world.Frame();
    EXPECT_NEAR(glm::length(label->transform()->forward() - Vector3(-1, 0, 0)), 0, 1e-4f);
}

}  // namespace
}  // namespace game::player_tests
