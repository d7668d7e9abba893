/*
 * Tests the level items that switch on and off: buttons, switchers, doors and elevators, and the
 * links that pass a switch from one item to another. Bodies are not moved through the physics
 * world; the tests call the trigger methods or raise the receiver's events directly, then step
 * time for the animations. A frame is run after building the items and before the first event, so
 * that they have taken their default state. Probe items count the switches that reach them.
 */
#include <gtest/gtest.h>

#include "app/registrations.h"
#include "levels/button_item.h"
#include "levels/door_item.h"
#include "levels/elevator_item.h"
#include "levels/items/level_items_fixture.h"
#include "levels/switcher_item.h"
#include "platform/physics/character_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/resources.h"

namespace game::items_test {

namespace {

using Action = InteractiveListItem::ActivateAction;
using Type = ButtonItem::ButtonTriggerType;

struct SwitchableItemsTest : LevelItemsFixture {};

// One step of a button's story: a body enters (true) or leaves, and the button's state after it.
struct Step {
    // 'a' selects the first body and anything else the second.
    char body;
    bool enters;
    bool onAfter;
};
struct ButtonCase {
    const char* name;
    Type type;
    std::vector<Step> steps;
    // Counts only the switches to on. The OnOff story goes on, on, off, off, on, which makes 2.
    int linkActivations;  // switches of the linked item over the story
};

TEST_F(SwitchableItemsTest, ButtonTypesFollowTheirPressAndReleaseRules) {
    const std::vector<ButtonCase> cases = {
        {"Once stays pressed",
         Type::Once,
         {{'a', true, true}, {'a', false, true}, {'a', true, true}, {'a', false, true}},
         1},
        {"OnOff toggles on each press",
         Type::OnOff,
         {{'a', true, true}, {'a', false, true}, {'a', true, false}, {'a', false, false}, {'a', true, true}},
         2},
        {"OnWhileHold waits for the last body",
         Type::OnWhileHold,
         {{'a', true, true}, {'b', true, true}, {'a', false, true}, {'b', false, false}},
         1},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonItem* button = MakeItem<ButtonItem>("Button");
        button->buttonType = c.type;
        Probe* linked = MakeItem<Probe>("Linked");
        // An On link makes the probe mirror the button, so one onAfter value serves for both after
        // each step.
        Link(button, linked, Action::On);
        engine::BoxCollider* a = MakeBody("A");
        engine::BoxCollider* b = MakeBody("B");
        world.Frame();
        ASSERT_FALSE(button->isActivate);
        for (const Step& s : c.steps) {
            engine::Collider* body = s.body == 'a' ? a : b;
            if (s.enters) button->OnTriggerEnter(body);
            else button->OnTriggerExit(body);
            EXPECT_EQ(button->isActivate, s.onAfter) << s.body << (s.enters ? " enters" : " leaves");
            EXPECT_EQ(linked->isActivate, s.onAfter);
        }
        EXPECT_EQ(linked->activations, c.linkActivations);
        // Drops this story's objects so that the next case starts from new ones; the pointers
        // above are dead from here on.
        engine::Engine::Reset();
    }
}

TEST_F(SwitchableItemsTest, ColliderOutsideTheMaskChangesNothing) {
    ButtonItem* button = MakeItem<ButtonItem>("Button");
    DoorItem* door = MakeItem<DoorItem>("Door");
    engine::BoxCollider* stranger = MakeBody("Box", 8);
    world.Frame();
    button->OnTriggerEnter(stranger);
    door->OnTriggerEnter(stranger);
    EXPECT_FALSE(button->isActivate);
    EXPECT_FALSE(door->isActivate);
    // The body is turned away before it is recorded, so it cannot later count as one that is still
    // inside.
    EXPECT_TRUE(button->collidedObjects.empty());
}

TEST_F(SwitchableItemsTest, LinksSwitchOnAndOffTargetsAndSkipSelfAndMissingItems) {
    Probe* source = MakeItem<Probe>("Source");
    Probe* onTarget = MakeItem<Probe>("OnTarget");
    Probe* offTarget = MakeItem<Probe>("OffTarget");
    // Starting switched on gives the Off link something to switch off.
    offTarget->defaultState = Action::On;
    // The self link and the empty link come first, so the item has to get past both to reach the
    // real targets.
    Link(source, source, Action::On);
    Link(source, nullptr, Action::On);
    Link(source, onTarget, Action::On);
    Link(source, offTarget, Action::Off);
    world.Frame();
    ASSERT_TRUE(offTarget->isActivate);
    // The start step shows the default state and switches no link.
    EXPECT_EQ(onTarget->deactivations, 1);
    EXPECT_EQ(offTarget->activations, 1);

    source->Activate();
    EXPECT_EQ(source->activations, 1);
    EXPECT_TRUE(onTarget->isActivate);
    EXPECT_FALSE(offTarget->isActivate);
    // Deactivating runs each link in reverse: the On target goes off and the Off target comes back
    // on.
    source->Deactivate();
    EXPECT_FALSE(onTarget->isActivate);
    EXPECT_TRUE(offTarget->isActivate);
}

TEST_F(SwitchableItemsTest, CycleInLinksIsCutAndLogged) {
    Probe* a = MakeItem<Probe>("A");
    Probe* b = MakeItem<Probe>("B");
    Link(a, b, Action::On);
    Link(b, a, Action::On);
    world.Frame();
    // The switch goes from A to B and then reaches A again. That last step is refused with a
    // logged error, so A counts one activation and the links do not recurse without end.
    a->Activate();
    EXPECT_TRUE(a->isActivate);
    EXPECT_TRUE(b->isActivate);
    EXPECT_EQ(a->activations, 1);
    EXPECT_TRUE(world.LoggedError("reached again through its own links"));
}

TEST_F(SwitchableItemsTest, ButtonLampGoesThroughItsPropertyBlockAndTheCapSinks) {
    ButtonItem* button = MakeItem<ButtonItem>("Button");
    engine::GameObject* cap = engine::GameObject::Create("Cap", button->transform());
    auto* lamp = cap->AddComponent<engine::MeshRenderer>();
    button->button = cap->transform();
    button->indicationRenderer = lamp;
    button->buttonType = Type::OnWhileHold;
    engine::BoxCollider* body = MakeBody("A");
    world.Frame();
    // Kept for the last check. Colours written to the shared material would show on every renderer
    // that uses it, while a property block affects this renderer only.
    const engine::Color materialColor = lamp->sharedMaterial()->color();
    button->OnTriggerEnter(body);
    // No frame has run since the body entered, so the cap moves within the call itself.
    EXPECT_FLOAT_EQ(cap->transform()->localPosition().y, -0.2f);
    ASSERT_NE(lamp->PropertyBlockFor(0), nullptr);
    EXPECT_EQ(lamp->PropertyBlockFor(0)->GetColor("_Color"), button->onColor);
    EXPECT_EQ(lamp->PropertyBlockFor(0)->GetColor("_ColorDim"), button->onColorShaded);
    button->OnTriggerExit(body);
    EXPECT_FLOAT_EQ(cap->transform()->localPosition().y, 0.0f);
    EXPECT_EQ(lamp->PropertyBlockFor(0)->GetColor("_Color"), button->offColor);
    EXPECT_EQ(lamp->sharedMaterial()->color(), materialColor);
}

TEST_F(SwitchableItemsTest, SwitcherTurnsItsLeverAndItsOwnDoorLightMaterial) {
    SwitcherItem* switcher = MakeItem<SwitcherItem>("Switcher");
    engine::GameObject* lever = engine::GameObject::Create("Lever", switcher->transform());
    auto* body = engine::GameObject::Create("Body", switcher->transform())->AddComponent<engine::MeshRenderer>();
    auto metal = std::make_shared<engine::Material>();
    metal->name = "Metal";
    auto light = std::make_shared<engine::Material>();
    light->name = "DoorLight (Instance)";
    // The lamp material is second and its name carries an instance suffix, so the switcher has to
    // pick it out from beside the metal.
    body->SetSharedMaterials({metal, light});
    switcher->button = lever->transform();
    switcher->indicationRenderer = body;
    switcher->buttonType = Type::OnOff;
    // Runs after the lever, renderer and materials are assigned, because the lamp material is
    // taken from them.
    switcher->Awake();
    world.Frame();
    ASSERT_TRUE(switcher->lampMat);
    EXPECT_NEAR(lever->transform()->localEulerAngles().x, 45, 0.01);
    switcher->OnTriggerEnter(MakeBody("A"));
    // Euler angles read back between 0 and 360, so the lever's -45 appears as 315.
    EXPECT_NEAR(lever->transform()->localEulerAngles().x, -45 + 360, 0.01);
    EXPECT_EQ(switcher->lampMat->color(), switcher->onColor);
    EXPECT_EQ(light->color(), engine::Color::White());  // the shared material is untouched
}

TEST_F(SwitchableItemsTest, DoorWithOneLeafOpensItAndColoursItsLamp) {
    DoorItem* door = MakeItem<DoorItem>("Door");
    engine::GameObject* leaf = engine::GameObject::Create("Right", door->transform());
    auto* lamp = engine::GameObject::Create("Lamp", door->transform())->AddComponent<engine::MeshRenderer>();
    // Only the right leaf is set; the door has to work with the left one empty.
    door->rightDoor = leaf->transform();
    door->indicationRenderer = lamp;
    engine::BoxCollider* a = MakeBody("A");
    engine::BoxCollider* b = MakeBody("B");
    world.Frame();
    door->OnTriggerEnter(a);
    door->OnTriggerEnter(b);
    world.Step(0.8f);
    // A leaf opens by shrinking its x scale from 1 to 0, and 0.8 s is enough for the whole move.
    EXPECT_NEAR(leaf->transform()->localScale().x, 0, 1e-4);
    EXPECT_EQ(lamp->PropertyBlockFor(0)->GetColor("_Color"), door->openColor);
    door->OnTriggerExit(a);
    world.Step(0.8f);
    EXPECT_NEAR(leaf->transform()->localScale().x, 0, 1e-4) << "one body is still inside";
    door->OnTriggerExit(b);
    world.Step(0.8f);
    EXPECT_NEAR(leaf->transform()->localScale().x, 1, 1e-4);
    EXPECT_EQ(lamp->PropertyBlockFor(0)->GetColor("_Color"), door->closeColor);
}

TEST_F(SwitchableItemsTest, TheRealDoorOpensAndClosesWithoutADegenerateLeafCollider) {
    // The prefab names its components by type, so the types must be registered before it is
    // instantiated.
    app::RegisterAllComponents();
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefabs/Levels/Items/Door"));
    ASSERT_NE(go, nullptr);
    auto* door = go->GetComponent<DoorItem>();
    ASSERT_NE(door, nullptr);
    std::vector<engine::Collider*> leaves;
    for (const auto& leaf : {door->leftDoor, door->rightDoor})
        for (engine::Collider* c : leaf->gameObject()->GetComponentsInChildren<engine::Collider>()) leaves.push_back(c);
    // Without this check an empty list would let the collider loops below pass without testing
    // anything.
    ASSERT_EQ(leaves.size(), 2u);
    world.Frame();

    // The shipped door opens only through its links.
    door->Activate();
    world.Step(1);
    // An open leaf is scaled to zero width, so its collider is switched off and never left with a
    // flat shape.
    for (engine::Collider* c : leaves) EXPECT_FALSE(c->enabled()) << "an open leaf blocks nobody";
    door->Deactivate();
    // A short step: the colliders must be back at the start of the closing move, not at its end.
    world.Step(0.05f);
    for (engine::Collider* c : leaves) EXPECT_TRUE(c->enabled()) << "a closing leaf is solid again";
    world.Step(1);
    EXPECT_NEAR(door->leftDoor->localScale().x, 1, 1e-4);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

// Builds an elevator in code with a separate sensor object. Enter and Leave raise the sensor's
// events with the rider as the body, so the rider's real position plays no part.
struct ElevatorTest : LevelItemsFixture {
    ElevatorItem* elevator = nullptr;
    TriggerReceiver* receiver = nullptr;
    engine::BoxCollider* rider = nullptr;

    void Make(ElevatorItem::TypePlatform type) {
        engine::GameObject* go = engine::GameObject::Create("Elevator");
        // Kept inactive until every field is set, so that the item wakes with its type, receiver
        // and borders in place.
        go->SetActive(false);
        elevator = go->AddComponent<ElevatorItem>();
        elevator->layerMask = CharacterMask;
        elevator->type = type;
        // The ride is 2 units in 1 s. A step of 1.2 s therefore covers a full ride, and 0.5 s
        // stops partway.
        elevator->offset = {0, 2, 0};
        elevator->duration = 1;
        receiver = engine::GameObject::Create("Sensor", go->transform())->AddComponent<TriggerReceiver>();
        elevator->triggerReceiver = receiver;
        elevator->colliderBorders = engine::GameObject::Create("Borders", go->transform());
        go->SetActive(true);
        rider = MakeBody("Rider");
        world.Frame();
    }
    float Height() const { return elevator->transform()->position().y; }
    void Enter() { receiver->OnTriggerEnterEvent.Raise(rider); }
    void Leave() { receiver->OnTriggerExitEvent.Raise(rider); }
};

TEST_F(ElevatorTest, OnceRisesOnceAndIgnoresLaterEntries) {
    Make(ElevatorItem::TypePlatform::Once);
    Enter();
    // The borders are up only while the platform moves and drop when it arrives.
    EXPECT_TRUE(elevator->colliderBorders->activeSelf());
    world.Step(1.2f);
    EXPECT_NEAR(Height(), 2, 1e-3);
    EXPECT_FALSE(elevator->colliderBorders->activeSelf());
    Leave();
    Enter();
    world.Step(1.2f);
    EXPECT_NEAR(Height(), 2, 1e-3);
}

TEST_F(ElevatorTest, WaitPlayerIgnoresAnEntryDuringItsMoveAndGoesBackOnTheNext) {
    Make(ElevatorItem::TypePlatform::WaitPlayer);
    Enter();
    // The player leaves and returns in mid-ride. 0.5 + 0.7 = 1.2 s is just over one ride, so the
    // top is reached in time only if the entry neither restarts nor reverses the move.
    world.Step(0.5f);
    Leave();
    Enter();
    world.Step(0.7f);
    EXPECT_NEAR(Height(), 2, 1e-3);
    // After arrival the sensor must be left and entered again; the new entry is what sends the
    // platform down.
    Leave();
    world.Step(1.2f);
    EXPECT_NEAR(Height(), 2, 1e-3) << "stays up when the player leaves";
    Enter();
    world.Step(1.2f);
    EXPECT_NEAR(Height(), 0, 1e-3);
}

TEST_F(ElevatorTest, ReturnBackComesDownWhenThePlayerLeaves) {
    Make(ElevatorItem::TypePlatform::ReturnBack);
    Enter();
    world.Step(1.2f);
    EXPECT_NEAR(Height(), 2, 1e-3);
    Leave();
    world.Step(1.2f);
    EXPECT_NEAR(Height(), 0, 1e-3);
}

TEST_F(ElevatorTest, PingPongShuttlesFromItsStartAndIgnoresThePlayer) {
    Make(ElevatorItem::TypePlatform::PingPongMovement);
    float top = 0;
    // 60 steps of 0.05 s make 3 s, more than the 2 s of a trip up and down. Taking the highest
    // sample avoids depending on where the platform is at one moment.
    for (int i = 0; i < 60; ++i) {
        world.Step(0.05f);
        top = std::max(top, Height());
    }
    EXPECT_NEAR(top, 2, 0.05);
    Enter();
    world.Step(0.5f);
    // The entry is ignored, so even a moving platform does not raise its borders here.
    EXPECT_FALSE(elevator->colliderBorders->activeSelf());
    // Starts above any height the platform reaches, so the first sample replaces it.
    float low = 10;
    for (int i = 0; i < 60; ++i) {
        world.Step(0.05f);
        low = std::min(low, Height());
    }
    EXPECT_NEAR(low, 0, 0.05);
}

TEST_F(ElevatorTest, CharacterControllerRidesThePlatformAndIsPutBack) {
    Make(ElevatorItem::TypePlatform::ReturnBack);
    engine::GameObject* character = engine::GameObject::Create("Character");
    character->AddComponent<engine::CharacterController>();
    engine::GameObject* feet = engine::GameObject::Create("Feet", character->transform());
    // The sensor reports the feet, a child on the character layer, and not the object that holds
    // the controller.
    feet->SetLayer(CharacterLayer);
    auto* feetCollider = feet->AddComponent<engine::BoxCollider>();
    receiver->OnTriggerEnterEvent.Raise(feetCollider);
    // The whole character is attached, found from the feet through its controller. Attaching only
    // the feet would leave the body behind when the platform moves.
    EXPECT_EQ(character->transform()->parent(), elevator->transform());
    receiver->OnTriggerExitEvent.Raise(feetCollider);
    // The character had no parent before the ride, so leaving must return it to none.
    EXPECT_EQ(character->transform()->parent(), nullptr);
}

}  // namespace

}  // namespace game::items_test
