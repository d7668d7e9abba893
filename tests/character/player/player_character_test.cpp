/*
 * Tests a PlayerCharacter in two settings. The first fixture instantiates the character template
 * itself, gives the DataHub a characters asset and calls Init, then checks part linking,
 * collecting rules, equipping and body settings by direct calls. The second lets a LevelController
 * spawn the template and steers the result with pointer events sent to the input manager. In both,
 * one frame is one physics step of 0.02 s, so frame counts stand for simulated time: 50 frames are
 * one second.
 */
#include "character/player_character.h"

#include <vector>

#include "character/animation_controller.h"
#include "character/box.h"
#include "character/boxes_holder.h"
#include "character/character_movement_controller.h"
#include "character/character_physics_simulator.h"
#include "character/characters_data.h"
#include "character/pile_of_boxes.h"
#include "framework/data_hub.h"
#include "framework/level_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/resources.h"
#include "player_test_support.h"

namespace game::player_tests {
namespace {

using engine::Vector3;

constexpr const char* kCharacter = "Prefabs/Characters/Character";

// The character template, instantiated and linked, with a characters asset of the test's own.
struct PlayerCharacterTest : PlayerWorld {
    // The hub is given the address of this member, so TearDown has to clear it there before the
    // fixture goes away.
    CharactersData data;
    PlayerCharacter* player = nullptr;

    void SetUp() override {
        // The base set-up registers the components and builds the services, so it has to come
        // before the first AddComponent here.
        PlayerWorld::SetUp();
        DataHub* hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        CharactersData::CharacterInfo walker;
        walker.type = CharacterType::Character;
        walker.characterData.speed = 7;
        walker.characterData.maxBoxesCount = 3;
        data.charactersInfos.push_back(walker);
        hub->characters = &data;
        player = engine::InstantiateAs<PlayerCharacter>(engine::Resources::Load(kCharacter));
        // A fatal failure here leaves SetUp before Init is called on null, and googletest then
        // skips the test body.
        ASSERT_NE(player, nullptr);
        player->Init();
    }
    void TearDown() override {
        // The hub lets go of the fixture's asset first; the base TearDown then resets the whole
        // engine.
        if (DataHub* hub = DataHub::instance.Get()) hub->characters = nullptr;
        PlayerWorld::TearDown();
    }
    // Puts `count` boxes of `type` into the carried stack.
    void Carry(int count, BoxType type = BoxType::Blue) {
        for (int i = 0; i < count; ++i) {
            Box* box = engine::GameObject::Create("Box", player->Pile()->BoxesRoot())->AddComponent<Box>();
            box->SetBoxType(type);
            // Boxes go straight into the stack without asking the add condition, so Carry can fill
            // it up to or past a limit.
            player->Pile()->currentBoxes.emplace_back(box);
        }
    }
    bool Accepts(BoxType type) const {
        // The condition is fetched anew on each call because UpdateCollectSettings, Equip and
        // Unequip change what it answers. An empty condition counts as a refusal.
        const auto condition = player->Collecting()->AddBoxCondition();
        return condition && condition(type);
    }
};

TEST_F(PlayerCharacterTest, InitLinksThePartsOfTheActiveModel) {
    engine::GameObject* model = player->Roots()->gameObject();
    EXPECT_EQ(model->name(), "Model");
    EXPECT_EQ(player->Movement()->gameObject(), model);
    EXPECT_NE(dynamic_cast<CharacterMovementController*>(player->Movement()), nullptr);
    ASSERT_NE(player->Collecting(), nullptr);
    EXPECT_EQ(player->Collecting()->gameObject(), model);
    ASSERT_NE(player->Pile(), nullptr);
    ASSERT_NE(player->Skin(), nullptr);
    EXPECT_EQ(player->CharType(), CharacterType::Character);

    // A model swap: the old model is switched off, a new one takes its place, Init links the new one.
    model->SetActive(false);
    // The new model gets only movement and roots. Collecting and Pile must therefore become null,
    // not keep pointing at the parts of the switched-off model.
    engine::GameObject* swapped = engine::GameObject::Create("NewModel", player->transform());
    auto* movement = swapped->AddComponent<CharacterMovementController>();
    auto* roots = swapped->AddComponent<CharacterRoots>();
    player->Init();
    EXPECT_EQ(player->Movement(), movement);
    EXPECT_EQ(player->Roots(), roots);
    EXPECT_EQ(player->Collecting(), nullptr);
    EXPECT_EQ(player->Pile(), nullptr);

    // Parts destroyed with their model read as none.
    engine::Destroy(swapped);
    // Destroy is deferred, so a frame has to pass before the parts are gone. Init is not called
    // again: the accessors themselves must notice the loss.
    world.Frame();
    EXPECT_EQ(player->Movement(), nullptr);
    EXPECT_EQ(player->Roots(), nullptr);
}

TEST_F(PlayerCharacterTest, TheHangarAppliesSpeedAndCarryingLimitOtherLevelsOnlyTheSpeed) {
    struct Case {
        const char* name;
        LevelType level;
        CharacterType type;
        float speed;
        bool limited;
    };
    // Type None falls back to the character's own type, Character, whose entry gives speed 7 and a
    // limit of 3. Jetpack has no entry in the asset, so even in the hangar the speed stays at 5
    // and no limit is set.
    const Case cases[] = {
        {"hangar", LevelType::Hangar, CharacterType::None, 7, true},
        {"level", LevelType::Default, CharacterType::None, 7, false},
        {"bonus level", LevelType::Bonus, CharacterType::Character, 7, false},
        {"type without data", LevelType::Hangar, CharacterType::Jetpack, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player = engine::InstantiateAs<PlayerCharacter>(engine::Resources::Load(kCharacter));
        player->Init();
        // A starting speed that differs from the asset's 7 tells an applied speed from an
        // untouched one.
        player->Movement()->SetSpeed(5);
        player->UpdateCollectSettings(c.level, c.type);
        EXPECT_EQ(player->Movement()->Speed(), c.speed);
        EXPECT_EQ(player->Collecting()->MaxBoxesCount.has_value(), c.limited);
        // Two blue boxes leave room for one more under the limit of 3, so a refusal at this point
        // can only come from the kind of box.
        Carry(2);
        EXPECT_TRUE(Accepts(BoxType::Blue));
        // The authored condition takes one kind at a time; the hangar's takes any kind up to the limit.
        EXPECT_EQ(Accepts(BoxType::Pink), c.limited);
        // The third blue box fills the hangar's limit, 3 of 3, and the next is refused. The
        // authored condition goes on accepting blue because the stack still holds a single kind.
        Carry(1);
        EXPECT_EQ(Accepts(BoxType::Blue), !c.limited);
        engine::DestroyImmediate(player->gameObject());
    }
}

TEST_F(PlayerCharacterTest, TheHangarLimitHonoursTheStacksTypeLimiter) {
    player->UpdateCollectSettings(LevelType::Hangar, CharacterType::None);
    // The stack is empty here, so neither the limit nor a mix of kinds can refuse the blue box;
    // only the type limiter can.
    player->Pile()->SetTypeLimiter(BoxType::Wheel);
    EXPECT_TRUE(Accepts(BoxType::Wheel));
    EXPECT_FALSE(Accepts(BoxType::Blue));
}

TEST_F(PlayerCharacterTest, EquipDropsTheBoxesAndRefusesBoxesUntilUnequip) {
    player->UpdateCollectSettings(LevelType::Hangar, CharacterType::None);
    Carry(2);
    // The Ref turns false once the box object is destroyed, which shows that Equip destroys the
    // boxes and doesn't merely unlist them.
    const engine::Ref<Box> carried = player->Pile()->CurrentBoxes().front();
    auto* animation = player->Roots()->gameObject()->AddComponent<AnimationController>();
    animation->Initialize(player->Roots()->gameObject()->GetComponentsInChildren<engine::Animator>(),
                          player->Collecting(), false);
    world.Frame();

    engine::GameObject* first = engine::GameObject::Create("Extinguisher");
    player->Equip(first);
    EXPECT_EQ(first->transform()->parent(), player->Roots()->ExtinguisherRoot());
    EXPECT_EQ(first->transform()->localPosition(), Vector3(0, 0, 0));
    // Nothing is carried any more, so this refusal comes from the held object and not from the
    // limit of 3.
    EXPECT_FALSE(Accepts(BoxType::Blue));
    EXPECT_TRUE(player->Pile()->CurrentBoxes().empty());
    engine::Animator* animator = animation->animators.front().Get();
    // HasBoxes is true although the stack is empty: while an object is held, the flag doesn't
    // follow the box count. It falls back to false after Unequip.
    EXPECT_TRUE(animator->GetBool("HasBoxes"));
    world.Frame();
    EXPECT_FALSE(carried);

    // Equipping again replaces the held object.
    const engine::Ref<engine::GameObject> firstRef = first;
    engine::GameObject* second = engine::GameObject::Create("Extinguisher2");
    player->Equip(second);
    world.Frame();
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(Accepts(BoxType::Blue));

    const engine::Ref<engine::GameObject> secondRef = second;
    // One Unequip has to undo both Equip calls. If the second Equip had stored the refusing
    // condition as the one to restore, blue would still be refused below.
    player->Unequip();
    world.Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(Accepts(BoxType::Blue));
    EXPECT_FALSE(animator->GetBool("HasBoxes"));
    player->Unequip();  // nothing held: nothing happens
    EXPECT_TRUE(Accepts(BoxType::Blue));
}

TEST_F(PlayerCharacterTest, BodySettingsReachTheCapsuleAndTheSimulator) {
    world.Frame();
    // Three different numbers show which value lands where: 0.3 becomes the drag, 2.5 the capsule
    // height and 0.7 its radius.
    player->UpdateSetting(SpecialCharacterSettings{0.3f, 2.5f, true, 0.7f});
    const auto* simulator = player->gameObject()->GetComponentInChildren<CharacterPhysicsSimulator>();
    EXPECT_EQ(simulator->drag, 0.3f);
    const auto* capsule = player->Collecting()->capsule.Get();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->height, 2.5f);
    EXPECT_EQ(capsule->radius, 0.7f);
}

// ---------------------------------------------------------------- spawned by a level

using SpawnTest = LevelWorld;

TEST_F(SpawnTest, TheLevelSpawnsTheCharacterAndADragSteersIt) {
    MakeGround();
    world.Frame();
    LevelController* level = MakeLevel(kCharacter);
    ASSERT_TRUE(level->IsInitialized());
    PlayerCharacter* player = level->PlayerCharacter();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(level->Movement(), nullptr);
    EXPECT_EQ(level->Movement(), player->Movement());
    world.Frames(10);
    // Positions are read from the roots on the model, the object that movement acts on, and not
    // from the player object above it.
    const Vector3 start = player->Roots()->transform()->position();

    // Drag toward screen right: world +x under a top camera.
    Input().OnPointerDown(Pointer({540, 960}));
    Input().OnDrag(Pointer({900, 960}));
    // 30 frames are 0.6 s, in which the walker must cover more than one unit.
    world.Frames(30);
    const Vector3 moved = player->Roots()->transform()->position() - start;
    EXPECT_GT(moved.x, 1.0f);
    EXPECT_NEAR(moved.z, 0, 0.05f);
    EXPECT_NEAR(player->Roots()->transform()->forward().x, 1, 1e-3f);
    // The walker drives its animators from its speed.
    const auto* animation = player->Roots()->gameObject()->GetComponent<AnimationController>();
    ASSERT_NE(animation, nullptr);
    EXPECT_GT(animation->animators.front()->GetFloat("Blend"), 0.5f);
    Input().OnPointerUp(Pointer({900, 960}));
    world.Frames(20);
    // The blend must be exactly 0 within 0.4 s of the release, not just close to it.
    EXPECT_EQ(animation->animators.front()->GetFloat("Blend"), 0.0f);
}

TEST_F(SpawnTest, AVehicleTemplateSpawnsWithItsWheelsAndDrives) {
    MakeGround();
    world.Frame();
    LevelController* level = MakeLevel("Prefabs/Characters/PalletJack");
    PlayerCharacter* player = level->PlayerCharacter();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->CharType(), CharacterType::PalletJack);
    world.Frames(50);  // settles on its wheels
    const Vector3 start = player->Roots()->transform()->position();
    Input().OnPointerDown(Pointer({540, 960}));
    Input().OnDrag(Pointer({540, 1400}));  // forward: world +z
    world.Frames(100);
    const Vector3 moved = player->Roots()->transform()->position() - start;
    EXPECT_GT(moved.z, 1.0f);
    EXPECT_LT(std::abs(moved.x), 0.3f);
    // An up.y above 0.99 allows a tilt of about 8 degrees at most.
    EXPECT_GT(player->Roots()->transform()->up().y, 0.99f);  // on its four wheels
    // A sideways drag steers it round to the right.
    Input().OnDrag(Pointer({1000, 960}));
    // The pointer was not lifted, so the drag still counts from (540, 960) and is now 460 pixels
    // to the right. After 2 s the heading must be within about 26 degrees of world +x.
    world.Frames(100);
    EXPECT_GT(player->Roots()->transform()->forward().x, 0.9f);
}

TEST_F(SpawnTest, ATemplateWithoutPlayerCharacterIsReportedAndTheLevelRunsOn) {
    LevelController* level = MakeLevel("Prefabs/Characters/Vfx/VFX_Collect");
    // A template without the component doesn't stop the level from initialising. Its
    // PlayerCharacter() is then null, which callers have to expect.
    EXPECT_TRUE(level->IsInitialized());
    EXPECT_EQ(level->PlayerCharacter(), nullptr);
    EXPECT_TRUE(world.LoggedError("has no PlayerCharacter"));
}

}  // namespace
}  // namespace game::player_tests
