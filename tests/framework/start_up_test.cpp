/*
 * Runs the game's start-up from the SDK's init to the moment GameManager raises OnGameInitialized,
 * and checks its order, timing and fallbacks. StartUpTest builds a temporary assets root with the
 * real data, the real Loading scene and two small scenes of its own. A test calls StartSdk(), then
 * Boot() with a scene, then steps until the game is initialized, while what happens is gathered in
 * one list. The plain tests near the end cover rebuilding the services, the saved records and the
 * achievement counters without loading a scene.
 */
#include "framework/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "character/boxes_data.h"
#include "character/character_items_data.h"
#include "character/character_services.h"
#include "character/characters_data.h"
#include "framework/analytics_tracker.h"
#include "framework/data_hub.h"
#include "framework/register.h"
#include "framework/remote_config.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "framework/tutorial_data.h"
#include "framework/ui_manager.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_service.h"
#include "hangar/register.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "platform/time/time.h"
#include "platform/ui/ui.h"
#include "quests/achievements.h"
#include "quests/quests_data.h"
#include "support/test_world.h"
#include "tutorial/register.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Has to run before a scene, template or data asset that names these component types is loaded.
void RegisterAll() {
    engine::RegisterAudioComponents();
    engine::RegisterUiComponents();
    RegisterFrameworkComponents();
    RegisterCharacterServices();
    RegisterHangarServices();
    RegisterHangarComponents();  // the types the hangar data's assets hold
    RegisterQuestsServices();
    RegisterTutorialComponents();
}

// The game's real data and templates, with scenes of the test's own beside the real Loading scene.
struct StartUpTest : ::testing::Test {
    testing_support::TestWorld world;
    testing_support::TempDir temp;
    // Taken from temp, so temp has to be declared first.
    fs::path root = temp.path();
    std::vector<std::string> order;  // what happened, in order

    void SetUp() override {
        RegisterAll();
        engine::PlayerPrefs::UseMemory();
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        const fs::path assets = HANGAR_ASSETS_DIR;
        // The asset folders are linked, not copied, except for scenes. That one is a real folder
        // of the test's own, since writing scenes into a linked folder would change the game's
        // files.
        for (const auto& entry : fs::directory_iterator(assets))
            if (entry.is_directory() && entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        fs::copy_file(assets / "scenes" / "Loading.json", root / "scenes" / "Loading.json");
        // An almost empty hangar keeps the load short. Menu has its own UiManager and GameStarter,
        // so start-up can also run from a scene other than Loading.
        Write("LevelHangar", R"({"objects": [{"id": 1, "name": "Floor"}]})");
        Write("Menu", R"({"objects": [{"id": 1, "name": "UiManager", "components": [{"type": "UiManager"}]},
                                      {"id": 2, "name": "GameStarter", "components": [{"type": "GameStarter"}]}]})");
        engine::SceneManager::SetAssetsRoot(root.string());
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::SceneManager::SetAssetsRoot(HANGAR_ASSETS_DIR);
        // Removing the tree deletes the links themselves and does not follow them into the real
        // assets.
        fs::remove_all(root);
    }
    void Write(const std::string& scene, const std::string& text) {
        std::ofstream(root / "scenes" / (scene + ".json")) << text;
    }
    // The number is how many frames the SDK takes to become ready; 0 makes it ready at once. Call
    // this before Boot(), because the starter in the scene waits for the SDK.
    void StartSdk(int initFrames) {
        engine::VantroOptions options;
        options.initFrames = initFrames;
        engine::Vantro::Configure(options);
        VantroApp::init();
    }
    // Loads the first scene and listens for the end of start-up once GameManager exists.
    void Boot(const std::string& scene) { ASSERT_TRUE(engine::SceneManager::LoadScene(scene)); }
    // GameManager does not exist before the SDK is ready, so this is tried on each frame until it
    // does. The flag keeps it to one subscription; a second one would put the event into the list
    // twice.
    void ListenWhenReady() {
        if (listening_ || !GameManager::Instance()) return;
        listening_ = true;
        GameManager::Instance()->OnGameInitialized.Subscribe(
            this, [this] { order.push_back("initialized:" + engine::SceneManager::GetActiveScene()->name()); });
    }
    // Returns the frames stepped, or -1 when the limit is reached. Zero is a valid result, so
    // callers compare with >= 0. Listening comes before the step, so an event raised during that
    // frame is not missed.
    int StepUntilInitialized(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            ListenWhenReady();
            if (GameManager::Instance() && GameManager::Instance()->IsGameInitialized()) return i;
            world.Frame();
        }
        return -1;
    }
    static int CountObjects(const std::string& name) {
        int n = 0;
        // An object queued for destruction stays in the world for a while, so it is left out of
        // the count, as are empty slots.
        for (const auto& go : engine::World::Get().objects())
            if (go && go->name() == name && !go->IsDestroyQueued()) ++n;
        return n;
    }
    static int CountTrackers() {
        GameManager* manager = GameManager::Instance();
        // The tracker is a component on GameManager's own object, so a second start-up stage would
        // show here as a second one.
        return manager ? int(manager->gameObject()->GetComponents<GameAnalyticsTracker>().size()) : 0;
    }

private:
    bool listening_ = false;
};

// No frame is stepped before the first checks: with a ready SDK, GameManager, the services and the
// data hub are all built while the scene is being loaded.
TEST_F(StartUpTest, SdkReadyAtOnceRunsTheSecondStageInsideCreation) {
    StartSdk(0);
    Boot("Loading");
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->WasVantroInitialized());
    EXPECT_EQ(CountTrackers(), 1);
    EXPECT_EQ(CountObjects("GameManager"), 1);
    // The hangar load has been asked for but has not run yet, though the level name already points
    // to it.
    EXPECT_TRUE(ServiceHub::LevelService()->IsLoading());
    EXPECT_EQ(ServiceHub::LevelService()->CurrentLevelName(), "LevelHangar");
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    ASSERT_TRUE(DataHub::instance);
    EXPECT_EQ(DataHub::instance->transform()->parent(), manager->transform());
    EXPECT_NE(DataHub::instance->BoxesData(), nullptr);
    EXPECT_NE(DataHub::instance->Hangar(), nullptr);
    EXPECT_NE(DataHub::instance->Quests(), nullptr);
    EXPECT_NE(DataHub::instance->Tutorial(), nullptr);
    EXPECT_NE(Scheduler::Instance(), nullptr);
    // Start-up still needs frames from here, for the load and for the loader's fade.
    EXPECT_GE(StepUntilInitialized(200), 0);
    EXPECT_EQ(order, std::vector<std::string>{"initialized:LevelHangar"});
    EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

TEST_F(StartUpTest, SdkReadyAfterThirtyFramesMakesOneGameManagerAndOneSecondStage) {
    StartSdk(30);
    Boot("Loading");
    // Two frames short of the SDK's thirty, so nothing may have been created and the loader must
    // still cover the screen.
    world.Frames(28);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_TRUE(UiManager::Instance()->IsLoaderShown());
    ASSERT_GE(StepUntilInitialized(300), 0);
    // Stepping on after start-up gives a late second callback time to show itself as a duplicate
    // object, tracker or event.
    world.Frames(30);
    EXPECT_EQ(CountObjects("GameManager"), 1);
    EXPECT_EQ(CountObjects("Scheduler"), 1);
    EXPECT_EQ(CountObjects("Timer"), 1);
    EXPECT_EQ(CountTrackers(), 1);
    EXPECT_EQ(order, std::vector<std::string>{"initialized:LevelHangar"});
    // The boot's own log line.
    EXPECT_NE(std::find(world.infos().begin(), world.infos().end(), "GameManager: OnGameInitialized"),
              world.infos().end());
    // Kept across the load to the hangar.
    EXPECT_EQ(GameManager::Instance()->gameObject()->scene(), engine::SceneManager::PersistentScene());
    EXPECT_NE(UiManager::Instance(), nullptr);
}

TEST_F(StartUpTest, InTheLoadingSceneTheLoaderFadesOnlyAfterTheHangarHasLoaded) {
    StartSdk(3);
    Boot("Loading");
    float fadeStartedAt = -1, initializedAt = -1;
    for (int i = 0; i < 200 && initializedAt < 0; ++i) {
        world.Frame();
        ListenWhenReady();
        UiManager* ui = UiManager::Instance();
        const bool inHangar = engine::SceneManager::GetActiveScene()->name() == "LevelHangar";
        if (!inHangar) {
            // Checked on each frame before the hangar is active, so even a short early fade would
            // be caught.
            EXPECT_FALSE(ui->IsLoaderFading()) << "frame " << i;
        }
        // Keeps the first frame of the fade only; the end is the frame on which the game reports
        // itself initialized.
        if (fadeStartedAt < 0 && ui->IsLoaderFading()) fadeStartedAt = engine::Time::unscaledTime();
        if (GameManager::Instance() && GameManager::Instance()->IsGameInitialized())
            initializedAt = engine::Time::unscaledTime();
    }
    ASSERT_GE(fadeStartedAt, 0);
    ASSERT_GE(initializedAt, 0);
    EXPECT_GE(initializedAt - fadeStartedAt, 0.3f - 1e-4f);
    // The fade lasts 0.3 s, and the upper limit leaves two frames at 60 per second, because both
    // moments are seen only at whole frames.
    EXPECT_LT(initializedAt - fadeStartedAt, 0.3f + 2.0f / 60);
    EXPECT_FALSE(UiManager::Instance()->IsLoaderShown());
}

TEST_F(StartUpTest, ElsewhereNoHangarLoadsAndTheLoaderFadesAtOnce) {
    StartSdk(0);
    Boot("Menu");
    ASSERT_NE(GameManager::Instance(), nullptr);
    // Outside Loading there is no hangar to wait for, so the fade is already running when the
    // scene has been created.
    EXPECT_TRUE(UiManager::Instance()->IsLoaderFading());
    EXPECT_FALSE(ServiceHub::LevelService()->IsLoading());
    ASSERT_GE(StepUntilInitialized(100), 0);
    EXPECT_EQ(order, std::vector<std::string>{"initialized:Menu"});
}

TEST_F(StartUpTest, AMissingHangarSceneIsLoggedAndTheGameStartsWhereItIs) {
    // Removed before the boot, so the load of the hangar has to fail. Start-up must still finish,
    // and the event then names the scene it stayed in.
    fs::remove(root / "scenes" / "LevelHangar.json");
    StartSdk(0);
    Boot("Loading");
    ASSERT_GE(StepUntilInitialized(100), 0);
    EXPECT_EQ(order, std::vector<std::string>{"initialized:Loading"});
    EXPECT_TRUE(world.LoggedError("LevelHangar"));
}

// One bad stored value: store writes it, and logged is the text expected in the error.
struct BadLastHangar {
    std::function<void()> store;
    const char* logged;
};

class StoredLastHangarTest : public StartUpTest, public ::testing::WithParamInterface<BadLastHangar> {};

TEST_P(StoredLastHangarTest, AStoredLastHangarThatNamesNoHangarIsLoggedAndTheFirstHangarLoads) {
    // Stored before the SDK and the scene start, because start-up is what reads the value. SetUp
    // has run by then, so the value goes into the memory prefs.
    GetParam().store();
    StartSdk(0);
    Boot("Loading");
    ASSERT_GE(StepUntilInitialized(200), 0);
    EXPECT_EQ(order, std::vector<std::string>{"initialized:LevelHangar"});
    // The bad value is replaced by 1, the number of the first hangar, so the next start would find
    // a valid one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastVisitedHangar", 0), 1);
    // Reading the key as text gives the fallback, which shows that the entry is a number again and
    // not the old string.
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastVisitedHangar", "-"), "-") << "the number is stored again";
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_TRUE(world.LoggedError(GetParam().logged));
}

// The two ways to be wrong: a number that belongs to no hangar, and text where a number is
// expected.
INSTANTIATE_TEST_SUITE_P(BadValues, StoredLastHangarTest,
                         ::testing::Values(BadLastHangar{[] { engine::PlayerPrefs::SetInt("LastVisitedHangar", 7); },
                                                         "LastVisitedHangar names no hangar: 7"},
                                           BadLastHangar{
                                               [] { engine::PlayerPrefs::SetString("LastVisitedHangar", "Harbor"); },
                                               "LastVisitedHangar names no hangar: 'Harbor'"}));

// Each factory is wrapped to note its turn and to check which services exist at that moment. A
// service that must come later is expected to be null, which pins the order from both sides.
TEST_F(StartUpTest, ServicesAreBuiltInTheirOrderEachWithTheEarlierOnes) {
    ServiceHub::Factories saved = ServiceHub::factories();
    ServiceHub::Factories& f = ServiceHub::factories();
    // The wrapper holds its own copy of the real factory and calls it at the end, so the services
    // are still built and start-up can go on.
    f.characterSkin = [&, real = saved.characterSkin](EventsService* e) {
        order.push_back("skin");
        EXPECT_EQ(e, ServiceHub::EventsService());
        EXPECT_NE(ServiceHub::MoneyService(), nullptr);
        EXPECT_NE(ServiceHub::Haptic(), nullptr);
        EXPECT_NE(ServiceHub::InputManager(), nullptr);
        // The skin service comes after events, money, haptics and input, but before the level
        // service.
        EXPECT_EQ(ServiceHub::LevelService(), nullptr);
        return real(e);
    };
    f.hangar = [&, real = saved.hangar](LevelService* level) {
        order.push_back("hangar");
        EXPECT_EQ(level, ServiceHub::LevelService());
        EXPECT_NE(ServiceHub::CharacterSkin(), nullptr);
        EXPECT_NE(ServiceHub::Time(), nullptr);
        EXPECT_EQ(CountObjects("Timer"), 1);
        // The hangar service gets the level service and is in turn needed by progress, which
        // therefore cannot exist yet.
        EXPECT_EQ(ServiceHub::Progress(), nullptr);
        return real(level);
    };
    f.progress = [&, real = saved.progress](EventsService* e, HangarService* h) {
        order.push_back("progress");
        EXPECT_EQ(h, ServiceHub::Hangar());
        EXPECT_EQ(ServiceHub::Sound(), nullptr);
        return real(e, h);
    };
    f.achievements = [&, real = saved.achievements](EventsService* e) {
        order.push_back("achievements");
        EXPECT_NE(ServiceHub::Sound(), nullptr);
        EXPECT_NE(ServiceHub::Progress(), nullptr);
        return real(e);
    };
    StartSdk(0);
    Boot("Loading");
    // The factories are shared by the whole run and the wrappers refer to this fixture, so they
    // are put back right after the boot.
    ServiceHub::factories() = saved;
    EXPECT_EQ(order, (std::vector<std::string>{"skin", "hangar", "progress", "achievements"}));
    EXPECT_NE(ServiceHub::Achievements(), nullptr);
}

TEST(ServiceHubTest, BuildingTheServicesAgainReplacesEveryOneInOrder) {
    testing_support::TestWorld world;
    engine::PlayerPrefs::UseMemory();
    RegisterCharacterServices();
    ServiceHub::Initialize();
    // The old level service unsubscribes from the old events service before that goes (ASan sees it).
    ServiceHub::Initialize();
    EXPECT_NE(ServiceHub::EventsService(), nullptr);
    EXPECT_NE(ServiceHub::LevelService(), nullptr);
    EXPECT_NE(ServiceHub::Progress(), nullptr);
    // Releases the services, so none are left for the test that follows.
    ServiceHub::Reset();
}

TEST_F(StartUpTest, ASecondGameManagerDestroysItsOwnObject) {
    StartSdk(0);
    Boot("Menu");
    GameManager* first = GameManager::Instance();
    engine::GameObject* copy = engine::GameObject::Create("GameManager");
    copy->AddComponent<GameManager>();
    // The copy is gone after this frame. The first manager must stay the instance, keep its object
    // and still have a single tracker.
    world.Frame();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(CountObjects("GameManager"), 1);
    EXPECT_EQ(CountTrackers(), 1);
}

// Two record types are enough to show that the type itself is the key.
struct FinishedLevel : GamePersistentData::Data {
    int money = 0;
};
struct OtherRecord : GamePersistentData::Data {};

TEST(GamePersistentDataTest, OneRecordPerTypeAndTheComicsFlag) {
    engine::PlayerPrefs::UseMemory();
    GamePersistentData data;
    EXPECT_EQ(data.GetData<FinishedLevel>(), nullptr);
    auto first = std::make_shared<FinishedLevel>();
    first->money = 1;
    auto second = std::make_shared<FinishedLevel>();
    second->money = 2;
    data.SaveData(first);
    data.SaveData(second);
    data.SaveData(std::make_shared<OtherRecord>());
    ASSERT_NE(data.GetData<FinishedLevel>(), nullptr);
    EXPECT_EQ(data.GetData<FinishedLevel>()->money, 2);
    // Three saves leave two records: the second FinishedLevel replaced the first, and OtherRecord
    // has its own place.
    EXPECT_EQ(data.sessionSavedData.size(), 2u);

    EXPECT_FALSE(data.WasIntroductionComicsShown());
    engine::PlayerPrefs::SetInt("WasIntroductionComicsShown", 2);
    // A stored 2 reads as shown here, and clearing the flag writes 0 rather than removing the key.
    EXPECT_TRUE(data.WasIntroductionComicsShown());
    data.SetWasIntroductionComicsShown(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WasIntroductionComicsShown", -1), 0);
}

TEST(AchievementsTest, CountsOnlyThePlayersOrdersAndBoxes) {
    engine::PlayerPrefs::UseMemory();
    // The events service has to outlive the achievements service, which is built with a pointer to
    // it; declared in this order, it is destroyed last.
    EventsService events;
    CharacterAchievementsService achievements(&events);
    std::vector<std::pair<AchievementType, int>> raised;
    events.AchievementsEvents().OnAchievementUpdated.Subscribe(
        &raised, [&](AchievementType t, int n) { raised.emplace_back(t, n); });
    // Of the seven events four count. The order with false, the worker's box and the box handed to
    // a customer raise nothing. Utilizer counts as the bin and Transformator as the unpacker.
    events.HangarEvents().FulfillCustomerOrder(false);
    events.HangarEvents().FulfillCustomerOrder(true);
    events.TransferBox(BoxHolderType::Character, BoxHolderType::Utilizer);
    events.TransferBox(BoxHolderType::Worker, BoxHolderType::Utilizer);
    events.TransferBox(BoxHolderType::Character, BoxHolderType::Transformator);
    events.TransferBox(BoxHolderType::Character, BoxHolderType::Customer);
    events.HangarEvents().FulfillCustomerOrder(true);
    using A = AchievementType;
    // Each event carries the running total and not a step of one, so the second order arrives as
    // 2.
    EXPECT_EQ(raised, (std::vector<std::pair<A, int>>{
                          {A::Orders, 1}, {A::BoxesToBin, 1}, {A::BoxesToUnpacker, 1}, {A::Orders, 2}}));
    // The totals are also stored, and they match the last numbers raised.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FilledOrders"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BoxesLoadedToBin"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BoxesLoadedToUnpacker"), 1);
}

}  // namespace
}  // namespace game
