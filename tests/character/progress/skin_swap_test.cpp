/*
 * Swaps the player's model at run time and checks what has to survive the exchange: position, an
 * unfinished drag and the carried boxes. SkinSwapTest writes character templates to disk, spawns
 * the Walker from them and calls CharacterSkinSwitcher::SwitchCharSkin directly, while
 * ZoneSkinTest adds two InZoneSkinController objects that force another model while the player is
 * inside a zone. A swap is delayed, so a test starts one, steps the world and then asks the player
 * for its parts again. The asset root and the character data source live outside the fixture, so
 * SetUp replaces them and TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/registrations.h"
#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_holder.h"
#include "character/character_services.h"
#include "character/character_skin_switcher.h"
#include "character/characters_data.h"
#include "character/in_zone_skin_controller.h"
#include "character/movement_controller.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace game {
namespace {

using CT = CharacterType;

// Stands for the zone and its enter sensor.
class ZonePart : public engine::Component {};

// A movement controller that remembers how it was initialised.
class RecordingMovement : public MovementControllerBase {
public:
    // Starts at zero, so a new model's controller holds another value only if the swap handed one
    // to Initialize. The drag test also writes it directly, in place of real touch input.
    engine::Vector3 drag{0, 0, 0};
    PlayerCharacter* initializedFor = nullptr;

    engine::Vector3 DragStartPosition() const override { return drag; }
    void Initialize(InputManager*, engine::Camera*, PlayerCharacter* player,
                    const engine::Vector3& startDragPos) override {
        initializedFor = player;
        drag = startDragPos;
    }
    static void Describe(engine::Fields<RecordingMovement>&) {}
};

// A character template: the root with PlayerCharacter and one model child with roots, collecting
// controller and carried stack.
std::string CharacterTemplate(const std::string& model) {
    // The model name is pasted into the JSON unescaped, so it must not contain quotes or
    // backslashes. The parent and ref numbers are ids within this same text; the stack (id 3)
    // names itself as boxesFlightRoot, so its own transform is the parent that carried boxes end
    // up under.
    return R"({"objects": [
      {"id": 1, "name": "Player", "components": [{"type": "PlayerCharacter"}]},
      {"id": 2, "name": ")" +
           model + R"(", "parent": 1,
       "components": [{"type": "CharacterRoots"}, {"type": "CharacterCollectingController"},
                      {"type": "RecordingMovement"}]},
      {"id": 3, "name": "Stack", "parent": 2,
       "components": [{"type": "PileOfBoxes", "holderType": "Character", "boxesFlightRoot": {"ref": 3}}]}
    ]})";
}

// Speed is the same for every type and only the box limit differs, so a limit read back from the
// player tells which type it came from: 8 for Character, 16 for PalletJack, 12 for Jetpack.
CharactersData::CharacterInfo Stats(CT type, int maxBoxes) {
    CharactersData::CharacterInfo info;
    info.type = type;
    info.characterData.speed = 5;
    info.characterData.maxBoxesCount = maxBoxes;
    return info;
}

// Characters on foot (Walker), on a pallet jack (Rider) and with a jetpack (Flyer), from templates in a
// folder of the test's own.
struct SkinSwapTest : ::testing::Test {
    testing_support::TestWorld world{1.0f / 20};
    testing_support::TempDir assets;
    std::string previousRoot;
    BoxesData boxes;
    CharactersData characters;
    std::function<CharactersData*()> previousSource;
    PlayerCharacter* player = nullptr;
    engine::GameObject* zoneObject = nullptr;

    void SetUp() override {
        Write("Prefabs/Characters/Walker", CharacterTemplate("WalkerModel"));
        Write("Prefabs/Characters/Rider", CharacterTemplate("RiderModel"));
        Write("Prefabs/Characters/Flyer", CharacterTemplate("FlyerModel"));
        Write("Prefabs/Vfx/VFX_SkinChange",
              R"({"objects": [{"id": 1, "name": "VFX_SkinChange", "layer": 9,
                  "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false}]}]})");
        previousRoot = engine::World::Get().assetsRoot;
        // Templates are looked up under this root, so it has to point at the temporary folder
        // before the first Resources::Load.
        engine::World::Get().assetsRoot = assets.path().string();
        app::RegisterAllComponents();
        // The character templates name their components by string, RecordingMovement included, so
        // the type must be registered before one of them is instantiated.
        engine::ComponentRegistry::Register<RecordingMovement>("RecordingMovement");
        ServiceHub::Initialize();
        engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();

        boxes.boxFlightDuration = 0.25f;
        characters.charactersInfos = {Stats(CT::Character, 8), Stats(CT::PalletJack, 16), Stats(CT::Jetpack, 12)};
        characters.charactersData = {{CT::Character, "Prefabs/Characters/Walker"},
                                     {CT::PalletJack, "Prefabs/Characters/Rider"},
                                     {CT::Jetpack, "Prefabs/Characters/Flyer"}};
        DataHub* hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        hub->boxes = &boxes;
        hub->characters = &characters;
        // The data source is a function that outlives the test. The replacement captures this, so
        // TearDown has to put the previous one back before the fixture is gone.
        previousSource = CharacterProgressService::CharactersDataSource();
        CharacterProgressService::CharactersDataSource() = [this] { return &characters; };

        engine::GameObject* spawned = engine::Instantiate(engine::Resources::Load("Prefabs/Characters/Walker"));
        // A fatal failure here leaves SetUp and skips the test body, so the tests can use player
        // without checking it. TearDown still runs and restores the two globals.
        ASSERT_NE(spawned, nullptr);
        player = spawned->GetComponent<PlayerCharacter>();
        player->Init();
        player->SetCharType(CT::Character);
        player->transform()->SetPosition({3, 0, 4});
        zoneObject = engine::GameObject::Create("Zone");
        // Drops what the setup itself logged, so that LoggedError in a test answers for the swap
        // alone.
        world.ClearLog();
    }
    void TearDown() override {
        CharacterProgressService::CharactersDataSource() = previousSource;
        engine::World::Get().assetsRoot = previousRoot;
    }

    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = assets / "resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before anything loads the file.
        std::ofstream(file) << text;
    }

    // The root is expected to hold one model and nothing else. With any other number of children
    // the count is returned as text, so a leftover old model fails a name comparison with
    // "children: 2" instead of passing by chance.
    std::string ModelName() const {
        const engine::Transform* root = player->transform();
        return root->childCount() == 1 ? root->GetChild(0)->gameObject()->name()
                                       : "children: " + std::to_string(root->childCount());
    }
    CharacterProgressService& progress() { return *ServiceHub::Progress(); }
    engine::Template Vfx() { return engine::Resources::Load(InZoneSkinController::SkinChangeVfxPath); }
};

TEST_F(SkinSwapTest, ModelIsReplacedUnderTheSameRootAfterTheDelay) {
    // The model is moved away from the root, which stands at (3, 0, 4). Finding the new model at
    // (5, 0, 6) therefore shows that it took the old model's place and not the root's.
    player->Roots()->transform()->SetPosition({5, 0, 6});
    const engine::Ref<CharacterRoots> oldRoots = player->Roots();
    int completed = 0;
    CharacterSkinSwitcher::SwitchCharSkin(zoneObject, player, CT::PalletJack, Vfx(), "Prefabs/Characters/Rider",
                                          [&] { ++completed; });
    const engine::Transform* effect = player->Roots()->transform()->Find("VFX_SkinChange");
    ASSERT_NE(effect, nullptr);
    // The effect template is authored on layer 9, so layer 0 shows that the switcher overwrote it.
    // The effect already hangs on the old model here, before any frame has run.
    EXPECT_EQ(effect->gameObject()->layer(), 0);

    // The two steps bracket the delay: at 0.25 s nothing has changed, at 0.35 s the swap is done
    // and the callback has run.
    world.Step(0.25f);
    EXPECT_EQ(ModelName(), "WalkerModel");
    EXPECT_EQ(completed, 0);

    world.Step(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ModelName(), "RiderModel");
    EXPECT_EQ(player->CharType(), CT::PalletJack);
    ASSERT_NE(player->Roots(), nullptr);
    EXPECT_EQ(player->Roots()->gameObject()->name(), "RiderModel");
    EXPECT_EQ(player->Roots()->transform()->position(), engine::Vector3(5, 0, 6));
    EXPECT_NE(player->Roots()->transform()->Find("VFX_SkinChange"), nullptr) << "the effect follows the new model";

    world.Step(0.1f);
    EXPECT_FALSE(oldRoots) << "the old model goes with the spare instance";
    world.Step(2.0f);
    EXPECT_EQ(player->Roots()->transform()->Find("VFX_SkinChange"), nullptr);
    EXPECT_EQ(completed, 1);
}

TEST_F(SkinSwapTest, DragInProgressCarriesOverToTheNewModel) {
    // Used again after the swap, but then only compared as an address. The old model may be
    // destroyed by that time, so it must not be dereferenced there.
    auto* oldMovement = dynamic_cast<RecordingMovement*>(player->Movement());
    ASSERT_NE(oldMovement, nullptr);
    CharacterSkinSwitcher::SwitchCharSkin(zoneObject, player, CT::PalletJack, {}, "Prefabs/Characters/Rider");
    world.Step(0.2f);
    // Written after SwitchCharSkin was called but before the model changes, so the switcher has to
    // read the drag position at the moment of the swap. A value saved at the call would still be
    // (0, 0, 0).
    oldMovement->drag = {120, 340, 0};  // the finger went down during the wait
    world.Step(0.15f);
    auto* newMovement = dynamic_cast<RecordingMovement*>(player->Movement());
    ASSERT_NE(newMovement, nullptr);
    ASSERT_NE(newMovement, oldMovement);
    EXPECT_EQ(newMovement->initializedFor, player);
    EXPECT_EQ(newMovement->drag, engine::Vector3(120, 340, 0));
}

// The first argument of SwitchCharSkin ties the waiting swap to that object. Once the object is
// destroyed the swap is dropped as a whole: no new model, no new type and no callback, even long
// after the delay.
TEST_F(SkinSwapTest, SenderDestroyedBeforeTheSwapCancelsIt) {
    int completed = 0;
    CharacterSkinSwitcher::SwitchCharSkin(zoneObject, player, CT::PalletJack, {}, "Prefabs/Characters/Rider",
                                          [&] { ++completed; });
    world.Step(0.1f);
    engine::Destroy(zoneObject);
    world.Step(1.0f);
    EXPECT_EQ(ModelName(), "WalkerModel");
    EXPECT_EQ(player->CharType(), CT::Character);
    EXPECT_EQ(completed, 0);
}

// No file is written for this path and the fixture's data has no entry for Thief. The type must
// stay Character along with the model, and the callback still runs once, so whoever waits for it
// is not left waiting after a failed load.
TEST_F(SkinSwapTest, MissingTemplateKeepsTheModelAndStillCompletes) {
    int completed = 0;
    CharacterSkinSwitcher::SwitchCharSkin(zoneObject, player, CT::Thief, {}, "Prefabs/Characters/Nowhere",
                                          [&] { ++completed; });
    world.Step(0.5f);
    EXPECT_EQ(ModelName(), "WalkerModel");
    EXPECT_EQ(player->CharType(), CT::Character);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(world.LoggedError("Prefabs/Characters/Nowhere"));
}

// The new stack must own the boxes and be their direct parent as soon as the swap is over, with no
// flight in between. The boxes also have to leave the old model before it is destroyed, as
// children go with their parent.
TEST_F(SkinSwapTest, CarriedBoxesAreTakenOverWithoutFlights) {
    PileOfBoxes* oldStack = player->Pile();
    ASSERT_NE(oldStack, nullptr);
    BoxesHolderBase::BoxList carried;
    for (BoxType type : {BoxType::Blue, BoxType::Blue, BoxType::Pink}) {
        Box* box = engine::GameObject::Create("Box")->AddComponent<Box>();
        box->SetBoxType(type);
        carried.push_back(box);
    }
    oldStack->TryAddBoxes(nullptr, carried, false, false);
    world.Frame();
    ASSERT_EQ(oldStack->CurrentBoxesCount(), 3);

    CharacterSkinSwitcher::SwitchCharSkin(zoneObject, player, CT::PalletJack, {}, "Prefabs/Characters/Rider");
    world.Step(0.35f);
    world.Frame();
    PileOfBoxes* newStack = player->Pile();
    ASSERT_NE(newStack, nullptr);
    ASSERT_NE(newStack, oldStack);
    EXPECT_EQ(newStack->CurrentBoxesCount(), 3);
    for (const engine::Ref<Box>& box : carried) {
        ASSERT_TRUE(box) << "carried boxes survive the old model";
        EXPECT_EQ(box->transform()->parent(), newStack->BoxesFlightRoot());
    }
    // Gives the old model time to disappear. A box that still belonged to it would go too and turn
    // its Ref false.
    world.Step(0.2f);
    for (const engine::Ref<Box>& box : carried) EXPECT_TRUE(box);
}

// The zone tests: the saved type is Character; zone A forces the pallet jack, zone B the jetpack.
struct ZoneSkinTest : SkinSwapTest {
    engine::GameObject* sensorA = nullptr;
    engine::GameObject* sensorB = nullptr;
    engine::GameObject* zoneB = nullptr;
    // The controllers are plain values and not components, so destroying a zone object does not
    // end them. Each needs its own Deinitialize, which TearDown calls while the world and the
    // services still exist.
    InZoneSkinController zoneA;
    InZoneSkinController zoneBController;

    void SetUp() override {
        // Goes first: progress() dereferences a service that the base SetUp creates, and the zones
        // need its player and zoneObject.
        SkinSwapTest::SetUp();
        progress().SetCurrentSkin(CT::Character);
        sensorA = engine::GameObject::Create("SensorA", zoneObject->transform());
        zoneB = engine::GameObject::Create("ZoneB");
        sensorB = engine::GameObject::Create("SensorB", zoneB->transform());
        zoneA.Initialize(player, CT::PalletJack, zoneObject->AddComponent<ZonePart>(),
                         sensorA->AddComponent<ZonePart>());
        zoneBController.Initialize(player, CT::Jetpack, zoneB->AddComponent<ZonePart>(),
                                   sensorB->AddComponent<ZonePart>());
    }
    void TearDown() override {
        zoneA.Deinitialize();
        zoneBController.Deinitialize();
        SkinSwapTest::TearDown();
    }
    // The collecting controller sits on the model and is replaced with it, so it is fetched anew
    // on each call. A limit that was never set reads as -1, which matches none of the configured
    // ones.
    int MaxBoxes() const { return player->Collecting()->MaxBoxesCount.value_or(-1); }
    size_t Blockers() { return progress().SkinChangeBlockers.size(); }
};

// The blocker entry appears on entering, before the model changes, and after leaving it stays
// until the saved type is back. The sensor follows its own timing: at 0.35 s the entry is gone but
// the sensor is still off, and by 0.5 s it is on again.
TEST_F(ZoneSkinTest, InsideTheZoneTheModelChangesButTheSavedTypeKeepsItsLimits) {
    zoneA.UpdateEnterState(true);
    EXPECT_EQ(Blockers(), 1u);
    EXPECT_EQ(zoneA.RealType(), CT::Character);
    world.Step(0.4f);
    EXPECT_EQ(ModelName(), "RiderModel");
    EXPECT_EQ(MaxBoxes(), 8) << "the limit of the saved type, not the pallet jack's 16";
    EXPECT_EQ(progress().CurrentSkin(), CT::Character);

    zoneA.UpdateEnterState(true);
    EXPECT_EQ(Blockers(), 1u) << "one entry per zone";

    zoneA.UpdateEnterState(false);
    EXPECT_FALSE(sensorA->activeSelf()) << "the sensor is off while the saved type comes back";
    EXPECT_EQ(Blockers(), 1u);
    world.Step(0.35f);
    EXPECT_EQ(ModelName(), "WalkerModel");
    EXPECT_EQ(Blockers(), 0u);
    EXPECT_FALSE(sensorA->activeSelf());
    world.Step(0.15f);
    EXPECT_TRUE(sensorA->activeSelf());
}

TEST_F(ZoneSkinTest, ZoneOfTheSavedTypeAddsABlockerWithoutASwap) {
    // Changes the saved type only; the player still wears the Walker. That mismatch makes both
    // halves visible: entering leaves the Walker alone because the saved type already equals the
    // zone's, while leaving puts on the Rider.
    progress().SetCurrentSkin(CT::PalletJack);
    engine::Transform* modelBefore = player->transform()->GetChild(0);
    zoneA.UpdateEnterState(true);
    world.Step(0.5f);
    EXPECT_EQ(Blockers(), 1u);
    EXPECT_EQ(player->transform()->GetChild(0), modelBefore);

    zoneA.UpdateEnterState(false);
    world.Step(0.5f);
    EXPECT_EQ(ModelName(), "RiderModel");
    EXPECT_NE(player->transform()->GetChild(0), modelBefore) << "swapped to the same type again";
    EXPECT_EQ(Blockers(), 0u);
}

// The zone entered last decides the model. Leaving A while B still holds its entry only takes A's
// own entry away, 2 to 1, and since no swap back starts, A's sensor stays on.
TEST_F(ZoneSkinTest, OverlappingZonesSwapBackOnlyWhenTheLastIsLeft) {
    zoneA.UpdateEnterState(true);
    world.Step(0.4f);
    zoneBController.UpdateEnterState(true);
    world.Step(0.4f);
    EXPECT_EQ(ModelName(), "FlyerModel");
    EXPECT_EQ(Blockers(), 2u);

    zoneA.UpdateEnterState(false);
    world.Step(0.4f);
    EXPECT_EQ(ModelName(), "FlyerModel");
    EXPECT_EQ(Blockers(), 1u);
    EXPECT_TRUE(sensorA->activeSelf());

    zoneBController.UpdateEnterState(false);
    world.Step(0.4f);
    EXPECT_EQ(ModelName(), "WalkerModel");
    EXPECT_EQ(Blockers(), 0u);
}

TEST_F(ZoneSkinTest, SecondZoneOfTheSameTypeDoesNotSwapAgain) {
    InZoneSkinController twin;
    // Borrows zone B's parts; zoneBController itself is never entered in this test.
    twin.Initialize(player, CT::PalletJack, zoneB->GetComponent<ZonePart>(), sensorB->GetComponent<ZonePart>());
    zoneA.UpdateEnterState(true);
    world.Step(0.4f);
    engine::Transform* model = player->transform()->GetChild(0);
    twin.UpdateEnterState(true);
    world.Step(0.4f);
    EXPECT_EQ(player->transform()->GetChild(0), model);
    // TearDown knows only the two member controllers, so the local one has to be ended here. It
    // takes out its own entry and leaves zone A's.
    twin.Deinitialize();
    EXPECT_EQ(Blockers(), 1u);
}

TEST_F(ZoneSkinTest, VehiclePutOnInsideTheZoneUpdatesTheLimitsOnly) {
    zoneA.UpdateEnterState(true);
    world.Step(0.4f);
    // The saved type is stored first and then announced. The limit goes from 8 to 12 although the
    // model remains the Rider, whose own limit would be 16.
    progress().SetCurrentSkin(CT::Jetpack);
    ServiceHub::EventsService()->HangarEvents().PutItemOn(CT::Jetpack);
    EXPECT_EQ(zoneA.RealType(), CT::Jetpack);
    EXPECT_EQ(MaxBoxes(), 12);
    world.Step(0.4f);
    EXPECT_EQ(ModelName(), "RiderModel");

    zoneA.UpdateEnterState(false);
    world.Step(0.4f);
    EXPECT_EQ(ModelName(), "FlyerModel") << "leaving puts on the saved type";
    // Sent after the zone was left, so the controller must ignore it. If it still listened,
    // RealType would turn to Character.
    ServiceHub::EventsService()->HangarEvents().PutItemOn(CT::Character);
    EXPECT_EQ(zoneA.RealType(), CT::Jetpack) << "no longer listening";
}

// Deinitialize comes while the swap begun by entering is still waiting. The second check, after
// the delay has passed, shows that nothing left over from it adds the entry again.
TEST_F(ZoneSkinTest, DeinitializedZoneLeavesNoBlockerBehind) {
    zoneA.UpdateEnterState(true);
    zoneA.Deinitialize();
    EXPECT_EQ(Blockers(), 0u);
    world.Step(0.5f);
    EXPECT_EQ(Blockers(), 0u);
}

}  // namespace
}  // namespace game
