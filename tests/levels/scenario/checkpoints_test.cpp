/*
 * Checks where the player lands when a reset is asked for after some checkpoints were entered. The
 * fixture wires the points under an inactive root, wakes it, and hands the handler a player whose
 * controller counts forced poses. Tests call the trigger callback themselves and raise the reset
 * through the shared events service, so no physics step is needed. The handler listens on that
 * shared service, so a level has to be destroyed before another is built within one test.
 */
#include <string>
#include <vector>

#include "character/movement_controller.h"
#include "levels/check_points_handler.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/layers.h"
#include "scenario_fixture.h"

namespace game::scenario_test {
namespace {

// A movement controller that takes the forced pose.
class PoseTaker : public MovementControllerBase {
public:
    void ForceUpdateTransform(const engine::Vector3& pos, const engine::Quaternion& rotation) override {
        transform()->SetPositionAndRotation(pos, rotation);
        // The count shows that a reset arrived even when the pose it forced equals the current
        // one.
        ++resets;
    }
    int resets = 0;
};

// A handler on a root with checkpoints A (x 10) and B (x 20) and an inactive C; the player starts at
// the origin, on the layer "Character".
struct CheckPointsTest : ScenarioTest {
    CheckPointsHandler* handler = nullptr;
    PoseTaker* player = nullptr;
    engine::Collider* playerCollider = nullptr;
    engine::Collider* boxCollider = nullptr;
    std::vector<CheckPointEnterHandler*> points;

    void SetUp() override {
        ScenarioTest::SetUp();
        Build();
    }
    void Build() {
        points.clear();
        engine::GameObject* root = engine::GameObject::Create("Level");
        // Stays inactive until the poses are assigned, so nothing below it becomes active half
        // wired.
        root->SetActive(false);
        handler = root->AddComponent<CheckPointsHandler>();
        for (const auto& [name, x] : {std::pair{"A", 10.0f}, {"B", 20.0f}, {"C", 30.0f}}) {
            engine::GameObject* volume = engine::GameObject::Create(name, root->transform());
            engine::GameObject* pose = engine::GameObject::Create("Pose", volume->transform());
            // x is also the angle about y, so B's pose is at x 20 and turned by 20, which the
            // rotation check relies on.
            pose->transform()->SetPositionAndRotation({x, 0, 1}, engine::Math::Euler(0, x, 0));
            CheckPointEnterHandler* point = volume->AddComponent<CheckPointEnterHandler>();
            point->perfectCharacterTransform = pose->transform();
            points.push_back(point);
        }
        points[2]->gameObject()->SetActive(false);
        root->SetActive(true);

        engine::GameObject* body = engine::GameObject::Create("Player");
        body->SetLayer(engine::Layers::NameToLayer("Character"));
        player = body->AddComponent<PoseTaker>();
        playerCollider = body->AddComponent<engine::SphereCollider>();
        body->AddComponent<engine::Rigidbody>();
        engine::GameObject* box = engine::GameObject::Create("Box");
        boxCollider = box->AddComponent<engine::BoxCollider>();
        // Must come before the move below: the expected start is x 0, where the player stands now.
        // Moving it to x 3 afterwards makes a reset to the start visible.
        handler->Initialize(player);
        player->transform()->SetPosition({3, 0, 3});
    }
    // Calls the callback directly, which also reaches C although it is inactive. A null collider
    // means the player's.
    void Enter(int point, engine::Collider* who = nullptr) {
        points[size_t(point)]->OnTriggerEnter(who ? who : playerCollider);
    }
    // Reads the position with no frame in between, so the reset has to happen inside the call.
    engine::Vector3 ResetPosition() {
        ServiceHub::EventsService()->AskForReset();
        return player->transform()->position();
    }
};

TEST_F(CheckPointsTest, ResetGoesToTheNewestFirstEntryAndOnlyThePlayerCounts) {
    struct Case {
        const char* name;
        std::vector<int> entered;
        float expectedX;
    };
    // In the second row the last entry into A is a repeat and changes nothing, so B, the newest
    // first entry, gives 20.
    const Case cases[] = {
        {"no checkpoint: the start", {}, 0},
        {"A then B then A again: B", {0, 1, 0}, 20},
        {"B then A (new): A", {1, 0}, 10},
        {"an inactive checkpoint never counts", {2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Immediate destruction, so the previous handler no longer hears the reset raised for the
        // next row.
        engine::DestroyImmediate(handler->gameObject());
        engine::DestroyImmediate(player->gameObject());
        Build();
        for (int point : c.entered) Enter(point);
        EXPECT_NEAR(ResetPosition().x, c.expectedX, 1e-4f);
    }
}

TEST_F(CheckPointsTest, OtherCollidersDoNothingAndRepeatedResetsGiveTheSamePose) {
    Enter(0, boxCollider);
    EXPECT_NEAR(ResetPosition().x, 0, 1e-4f);
    Enter(1);
    const engine::Vector3 first = ResetPosition();
    player->transform()->SetPosition({-5, 0, -5});
    const engine::Vector3 second = ResetPosition();
    EXPECT_LT(engine::Math::Distance(first, second), 1e-5f);
    EXPECT_LT(engine::Math::QuatAngle(player->transform()->rotation(), engine::Math::Euler(0, 20, 0)), 0.01f);
    // One reset to the start, then two to B.
    EXPECT_EQ(player->resets, 3);
}

TEST_F(CheckPointsTest, ADisabledHandlerDoesNotReset) {
    // Re-enabling must bring back the reaction without another Initialize.
    handler->SetEnabled(false);
    ServiceHub::EventsService()->AskForReset();
    EXPECT_EQ(player->resets, 0);
    handler->SetEnabled(true);
    ServiceHub::EventsService()->AskForReset();
    EXPECT_EQ(player->resets, 1);
}

}  // namespace
}  // namespace game::scenario_test
