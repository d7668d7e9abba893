/*
 * Checks how the level controller finds box targets and adds up the boxes they deliver. A fake
 * target stands under the level's root, and the controller reaches it through the replaceable
 * targetPart hook. Raising the target's reached event plays the part of a finished delivery, and
 * the totals appear in collectedBoxesTypes. That hook table is shared static state, so the fixture
 * saves it and puts it back.
 */
#include <gtest/gtest.h>

#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/service_hub.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"
#include "support/test_world.h"

namespace game {
namespace {

// A box target as the level controller sees it: three boxes of one kind, reached on demand.
class FakeTarget : public engine::Component, public LevelBoxesTargetPart {
public:
    engine::Event<BoxesTarget*> reached;
    BoxType type = BoxType::Blue;
    // The result serves only as a handle. No BoxesTarget exists behind it, so it must be cast back
    // to FakeTarget before use.
    BoxesTarget* Target() override { return reinterpret_cast<BoxesTarget*>(this); }
    engine::Event<BoxesTarget*>& TargetReachedEvent() override { return reached; }
    BoxType TypeLimiter() const override { return type; }
    // A fixed count, so each reached event adds exactly 3.
    int CurrentBoxesCount() const override { return 3; }
    engine::Transform* UiFollowRoot() const override { return transform(); }
    static void Describe(engine::Fields<FakeTarget>&) {}
};

struct LevelTargetsTest : ::testing::Test {
    testing_support::TestWorld world;
    // Copied while the fixture is constructed, before SetUp replaces the hook, so TearDown can
    // restore the original.
    LevelController::Subsystems saved = LevelController::subsystems();

    void SetUp() override {
        engine::PlayerPrefs::UseMemory();
        ServiceHub::Initialize();
        LevelController::subsystems().targetPart = [](BoxesTarget* t) -> LevelBoxesTargetPart* {
            // The cast has to go through FakeTarget. LevelBoxesTargetPart is its second base, and
            // only the conversion from FakeTarget* moves the pointer to that part of the object.
            return reinterpret_cast<FakeTarget*>(t);
        };
    }
    void TearDown() override {
        LevelController::subsystems() = saved;
        engine::Engine::Reset();
    }
};

TEST_F(LevelTargetsTest, ATargetAnnouncedAgainAfterInitialisationCountsOnce) {
    engine::GameObject* root = engine::GameObject::Create("Level");
    LevelController* controller = root->AddComponent<LevelController>();
    FakeTarget* target = engine::GameObject::Create("Car", root->transform())->AddComponent<FakeTarget>();
    world.Frame();
    controller->Initialize(LevelSettings{});
    ServiceHub::EventsService()->OnNewTargetAppeared.Raise(target->Target());

    EXPECT_EQ(controller->Targets().size(), 1u);
    target->reached.Raise(target->Target());
    // A second subscription to the same target would count this one event twice and give 6.
    EXPECT_EQ(controller->collectedBoxesTypes, (std::vector<std::pair<BoxType, int>>{{BoxType::Blue, 3}}));
}

// The result truck loads the kinds in the order they were first delivered, not in enum order.
TEST_F(LevelTargetsTest, DeliveredBoxesAreCountedInTheOrderTheirKindsFirstArrived) {
    engine::GameObject* root = engine::GameObject::Create("Level");
    LevelController* controller = root->AddComponent<LevelController>();
    FakeTarget* pink = engine::GameObject::Create("Pink", root->transform())->AddComponent<FakeTarget>();
    FakeTarget* blue = engine::GameObject::Create("Blue", root->transform())->AddComponent<FakeTarget>();
    // The kind is set before Initialize, so the controller never sees pink with the default Blue.
    pink->type = BoxType::Pink;
    world.Frame();
    controller->Initialize(LevelSettings{});

    pink->reached.Raise(pink->Target());
    blue->reached.Raise(blue->Target());
    pink->reached.Raise(pink->Target());
    // Pink's second delivery adds 3 + 3 = 6 to its existing entry and leaves that entry first.
    EXPECT_EQ(controller->collectedBoxesTypes,
              (std::vector<std::pair<BoxType, int>>{{BoxType::Pink, 6}, {BoxType::Blue, 3}}));
}

}  // namespace
}  // namespace game
