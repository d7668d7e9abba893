/*
 * Loads the hangar scene and checks that its character, camera, colliders and navigation mesh fit
 * together. The base fixture chooses the character prefab and marks the tutorial as completed
 * before the load, then keeps the active level controller for the tests. One test steers the
 * spawned character by pointer input, and another asks for a path to the middle of each solid
 * floor collider. The derived fixture stores progress before the scene loads, so that its test can
 * find furniture and send agents round it.
 */
#include <limits>
#include <vector>

#include "character/animation_controller.h"
#include "character/camera_controller.h"
#include "character/player_character.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/level_service.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/scene.h"
#include "player_test_support.h"

namespace game::player_tests {
namespace {

using engine::Vector3;

// The real hangar scene with the on-foot character.
struct HangarSceneTest : LevelWorld {
    // Set in SetUp. GoogleTest skips the test body after a fatal failure there, so the tests use
    // it without a null check.
    LevelController* level = nullptr;

    void SetUp() override {
        LevelWorld::SetUp();
        // The type is ignored, so whichever character the level asks for gets this prefab. The
        // override has to precede the load, because the character is spawned inside it.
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
    // Taken after twenty frames, so that the distances below leave out any settling after the
    // spawn.
    const Vector3 start = player->Roots()->transform()->position();
    EXPECT_NEAR(start.y, 0, 0.1f);  // standing on the floor
    const auto* rig = engine::FindObjectOfType<CameraController>();
    ASSERT_NE(rig, nullptr);
    const Vector3 rigStart = rig->transform()->position();

    Input().OnPointerDown(Pointer({540, 900}));
    // Only y changes, by 400 pixels, so the character should gain z while its x stays put.
    Input().OnDrag(Pointer({540, 1300}));  // up the screen: away from the camera
    world.Frames(40);
    const Vector3 moved = player->Roots()->transform()->position() - start;
    EXPECT_GT(moved.z, 1.5f);
    EXPECT_NEAR(moved.x, 0, 0.05f);
    // The limit is lower than the character's 1.5, which leaves the camera room to lag behind.
    EXPECT_GT(rig->transform()->position().z - rigStart.z, 1.0f);

    // The walls hold the character in.
    world.Frames(400);
    // The finger is still down, so the drag was pushing the character through all of these frames.
    EXPECT_LT(player->Roots()->transform()->position().z, 18.0f);
    Input().OnPointerUp(Pointer({540, 1300}));
}

TEST_F(HangarSceneTest, EveryFloorIsReachableFromTheStart) {
    world.Frame();
    const Vector3 start = level->PlayerCharacter()->Roots()->transform()->position();
    const int ground = engine::Layers::NameToLayer("Ground");
    int floors = 0;
    for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
        if (collider->gameObject()->layer() != ground || collider->isTrigger) continue;
        ++floors;
        const Vector3 centre = collider->worldCenter();
        engine::NavMeshPath path;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(start, {centre.x, 0, centre.z}, path));
        // Success of the call is not enough: the path must also reach its end, or this floor is
        // cut off from the start.
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << collider->gameObject()->name();
    }
    // Without a matching collider the loop would check nothing and the test would pass.
    EXPECT_GE(floors, 1);
}

// The hangar with its first reception desk bought.
struct HangarWithDeskTest : HangarSceneTest {
    void SetUp() override {
        engine::PlayerPrefs::UseMemory();
        // The progress must be stored before the base SetUp, because that loads the scene.
        engine::PlayerPrefs::SetString("1Progress", R"({"First": "1", "First+Reception": "1"})");
        HangarSceneTest::SetUp();
    }
};

// Bounds of one piece, starting inverted so that the first vertex sets both corners. While no
// vertex has been added, Holds is false for every point.
struct Footprint {
    Vector3 min{std::numeric_limits<float>::infinity()};
    Vector3 max{-std::numeric_limits<float>::infinity()};
    // Compares x and z only, and a point exactly on the edge counts as outside.
    bool Holds(const Vector3& p) const { return p.x > min.x && p.x < max.x && p.z > min.z && p.z < max.z; }
};

TEST_F(HangarWithDeskTest, TheSolidFurnitureIsCarvedOutOfTheWalkableFloor) {
    world.Frame();
    // Every solid static piece standing on the floor that an agent could walk round.
    const int ground = engine::Layers::NameToLayer("Ground");
    std::vector<Footprint> furniture;
    for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
        if (collider->isTrigger || collider->attachedRigidbody() || collider->gameObject()->layer() == ground ||
            collider->kind() == engine::Collider::Kind::Controller)
            continue;
        std::vector<Vector3> triangles;
        collider->CollectTriangles(triangles);
        Footprint f;
        for (const Vector3& v : triangles) {
            f.min = glm::min(f.min, v);
            f.max = glm::max(f.max, v);
        }
        const Vector3 size = f.max - f.min;
        // Keeps pieces whose base is within 0.1 of the floor and that are under 4 units in x and
        // z. A collider without triangles still has an infinite min.y and drops out here.
        if (std::abs(f.min.y) < 0.1f && size.x < 4 && size.z < 4) furniture.push_back(f);
    }
    ASSERT_FALSE(furniture.empty());  // the reception desk at least

    for (const Footprint& f : furniture) {
        const Vector3 centre = (f.min + f.max) * 0.5f;
        engine::NavMeshHit hit;
        // The search radius is only 0.1, so a hit would mean walkable floor right under the middle
        // of the piece.
        EXPECT_FALSE(engine::NavMesh::SamplePosition({centre.x, 0, centre.z}, 0.1f, hit))
            << centre.x << " " << centre.z;
    }

    // A walk from one side of a piece to the other goes round it.
    for (const Footprint& f : furniture) {
        const Vector3 centre = (f.min + f.max) * 0.5f;
        // Half the width plus 1.5: a piece 2 wide gives 1 + 1.5 = 2.5 to either side of the
        // centre, so the straight line between start and goal runs through the piece.
        const float reach = (f.max.x - f.min.x) * 0.5f + 1.5f;
        auto* walker = engine::GameObject::Create("Walker");
        walker->transform()->SetPosition({centre.x - reach, 0, centre.z});
        auto* agent = walker->AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.3f;
        agent->speed = 4;
        world.Frame();
        ASSERT_TRUE(agent->SetDestination({centre.x + reach, 0, centre.z}));
        bool crossed = false;
        for (int i = 0; i < 400 && !crossed; ++i) {
            world.Frame();
            // Looked at after each frame, because the end position alone would not show a walk
            // through the piece.
            crossed = f.Holds(walker->transform()->position());
        }
        EXPECT_FALSE(crossed) << "through the piece at " << centre.x << " " << centre.z;
        // An agent that stood still would not cross the piece either, so its arrival is checked
        // too.
        EXPECT_NEAR(walker->transform()->position().x, centre.x + reach, 0.5f);
        engine::Destroy(walker);
        // Lets the removal finish before the next walker is made.
        world.Frame();
    }
}

}  // namespace
}  // namespace game::player_tests
