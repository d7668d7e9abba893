/*
 * Tests how boxes pass between holders and how a character carries them. The plain world tests
 * cover the wait chosen for a hand-over and the physics contacts that start and stop one. The
 * Carrier fixture builds a character with a stack and a capsule, fills the stack without flights
 * and records each count report as old count, new count and kind.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "boxes_fixture.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/layers.h"

namespace game::boxes_test {
namespace {

using T = BoxHolderType;

// Only a hangar-level receiver together with a giver that belongs to the player gives 0.75 s;
// changing either one brings back 0.25 s.
TEST_F(BoxesWorld, AHangarHolderTakingFromThePlayerWaitsTheHangarDelay) {
    struct Case {
        const char* name;
        LevelType level;
        bool giverIsPlayer;
        float wait;
    };
    const Case cases[] = {
        {"hangar, from the player", LevelType::Hangar, true, kHangarDelay},
        {"hangar, from a worker", LevelType::Hangar, false, kDelay},
        {"levels mode, from the player", LevelType::Default, true, kDelay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* character = engine::GameObject::Create("Character");
        if (c.giverIsPlayer) character->AddComponent<PlayerCharacter>();
        RecordingHolder* stack = Holder("Stack", T::Character, {}, {T::Shelf});
        // Holder() has already run Initialize on the stack, so the player above it has to be found
        // later than that.
        stack->transform()->SetParent(character->transform());
        RecordingHolder* shelf = Holder("Shelf", T::Shelf, {T::Character}, {}, c.level);
        Fill(stack, {BoxType::Wheel, BoxType::Wheel});

        ASSERT_TRUE(stack->TryGiveBoxes(shelf));
        EXPECT_FLOAT_EQ(shelf->flightHandler->currentBoxWaitTime, c.wait);
        engine::Destroy(character);
        engine::Destroy(shelf->gameObject());
        // A frame runs so that the destroyed holders are gone before the next case creates its
        // own.
        world.Frame();
    }
}

// The carrying part of a character: its stack, its capsule and the count reports.
struct Carrier : BoxesWorld {
    engine::GameObject* character = nullptr;
    CharacterCollectingController* collecting = nullptr;
    PileOfBoxes* pile = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    std::vector<std::tuple<int, int, BoxType>> reports;

    void SetUp() override {
        BoxesWorld::SetUp();
        character = engine::GameObject::Create("Worker");
        // The character stays inactive while its parts are wired, so its start-up code finds the
        // pile, the pile's collider and the capsule in place.
        character->SetActive(false);
        engine::GameObject* body = engine::GameObject::Create("Body", character->transform());
        capsule = body->AddComponent<engine::CapsuleCollider>();
        // The x and z offsets are not zero so that a test can tell whether a change of the capsule
        // keeps them.
        capsule->center = {0.1f, 0, 0.2f};
        engine::GameObject* stack = engine::GameObject::Create("Stack", character->transform());
        pile = stack->AddComponent<PileOfBoxes>();
        pile->pileCollider = stack->AddComponent<engine::BoxCollider>();
        pile->boxesFlightRoot = stack->transform();
        collecting = character->AddComponent<CharacterCollectingController>();
        collecting->characterPile = pile;
        character->SetActive(true);
        ServiceHub::EventsService()->OnBoxesCountChanged.Subscribe(
            this, [this](CharacterCollectingController* c, int from, int to, BoxType type) {
                EXPECT_EQ(c, collecting);
                reports.emplace_back(from, to, type);
            });
    }
    // Unlike Fill, this does not reverse the list, so the last kind given ends up at the bottom.
    // It also replaces the pile's add condition with one that accepts everything, so a condition
    // set before the call is lost.
    void Give(const std::vector<BoxType>& kinds) {
        BoxesHolderBase::BoxList list;
        for (BoxType kind : kinds) list.emplace_back(NewBox(kind));
        pile->AddBoxCondition = [](BoxType) { return true; };
        pile->TryAddBoxes(nullptr, list, false, true);
    }
};

TEST_F(Carrier, WhenCreatedTheStackUsesTriggerBoxesAndTheCapsuleIgnoresIt) {
    EXPECT_TRUE(pile->ShouldUseTriggerBoxes());
    EXPECT_EQ(collecting->capsule.Get(), capsule);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(capsule, pile->PileCollider()));
    EXPECT_EQ(collecting->Pile(), pile);
}

TEST_F(Carrier, OnlyRealChangesOfTheCarriedCountAreReportedWithTheBottomKind) {
    Give({BoxType::Pink, BoxType::Blue});
    ASSERT_EQ(Kinds(pile).front(), BoxType::Blue) << "the last offered box lands first";
    // The second box is Pink, yet its report still says Blue, because the kind comes from the
    // bottom of the stack and not from the box just added.
    const std::vector<std::tuple<int, int, BoxType>> expected{{0, 1, BoxType::Blue}, {1, 2, BoxType::Blue}};
    EXPECT_EQ(reports, expected);

    pile->OnBoxesCountUpdated.Raise(2);  // the same count again: nothing
    EXPECT_EQ(reports.size(), 2u);
    pile->Reset();
    pile->OnBoxesCountUpdated.Raise(0);
    // Only the last report is compared, so it does not matter whether Reset or the raise after it
    // caused the report.
    EXPECT_EQ(reports.back(), std::make_tuple(2, 0, BoxType::None));

    collecting->SetEnabled(false);
    // The stack is empty again, so a report from this box would be (0, 1, Pink) and would replace
    // the last one.
    Give({BoxType::Pink});
    EXPECT_EQ(reports.back(), std::make_tuple(2, 0, BoxType::None)) << "no reports while disabled";
}

TEST_F(Carrier, BodySettingsShapeTheCapsule) {
    struct Case {
        bool overrideWidth;
        float radius;
    };
    for (const Case c : {Case{false, 0.5f}, Case{true, 0.8f}}) {
        SCOPED_TRACE(c.overrideWidth ? "wider" : "own width");
        // Both cases share one capsule, so its radius is put back first. Without the override the
        // width of 0.8 is ignored and 0.5 stays; with it, 0.8 becomes the radius itself and is not
        // halved.
        capsule->radius = 0.5f;
        SpecialCharacterSettings settings;
        settings.colliderHeight = 2.5f;
        settings.shouldOverrideWidth = c.overrideWidth;
        settings.colliderWidth = 0.8f;
        collecting->UpdateSettings(settings);
        EXPECT_FLOAT_EQ(capsule->height, 2.5f);
        EXPECT_FLOAT_EQ(capsule->radius, c.radius);
        EXPECT_FLOAT_EQ(capsule->center.x, 0.1f);
        EXPECT_FLOAT_EQ(capsule->center.y, 1.0f);
        EXPECT_FLOAT_EQ(capsule->center.z, 0.2f);
    }
}

TEST_F(Carrier, TheStacksAddConditionCanBeReplaced) {
    // The condition is set through the controller, then read once through it and once from the
    // pile, which shows that both use the same one.
    collecting->UpdateAddBoxCondition([](BoxType type) { return type == BoxType::Wheel; });
    EXPECT_TRUE(collecting->AddBoxCondition()(BoxType::Wheel));
    EXPECT_FALSE(pile->AddBoxCondition(BoxType::Pink));
}

// Two holders meeting in the physics world: a moving stack and a pile on its trigger.
TEST_F(BoxesWorld, ContactsOnThePileLayerStartAndStopHandOvers) {
    const int pileLayer = engine::Layers::NameToLayer("PileCollidable");
    // Only the receiving pile changes layer; the stack stays on PileCollidable in both rounds.
    for (const int layer : {pileLayer, 0}) {
        SCOPED_TRACE(layer == pileLayer ? "PileCollidable" : "Default");
        RecordingHolder* stack = Holder("Stack", T::Character, {}, {T::Pile});
        stack->gameObject()->SetLayer(pileLayer);
        stack->gameObject()->AddComponent<engine::BoxCollider>();
        // Forces do not move a kinematic body, so the stack stays where the test puts it.
        stack->gameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true;
        RecordingHolder* pileHolder = Holder("Pile", T::Pile, {T::Character}, {});
        pileHolder->gameObject()->SetLayer(layer);
        pileHolder->transform()->SetPosition({5, 0, 0});
        pileHolder->gameObject()->AddComponent<engine::BoxCollider>()->isTrigger = true;
        Fill(stack, {BoxType::Blue, BoxType::Blue, BoxType::Blue});
        world.Frames(2);

        stack->transform()->SetPosition({5, 0, 0});
        world.Frames(2);
        // Two frames are 0.125 s, less than the 0.25 s between boxes, so just the first of the
        // three has been handed over.
        EXPECT_EQ(pileHolder->CurrentBoxesCount(), layer == pileLayer ? 1 : 0);
        stack->transform()->SetPosition({-5, 0, 0});
        // At 0.25 s per box, 1.5 s would be enough for the other two, so an unchanged count means
        // that leaving the trigger ended the run.
        world.Step(1.5f);
        EXPECT_EQ(pileHolder->CurrentBoxesCount(), layer == pileLayer ? 1 : 0) << "the exit stopped the run";
        EXPECT_FALSE(stack->IsBusy());
        EXPECT_FALSE(pileHolder->IsBusy());
        engine::Destroy(stack->gameObject());
        engine::Destroy(pileHolder->gameObject());
        world.Frames(2);
    }
}

}  // namespace
}  // namespace game::boxes_test
