/*
 * Boots the whole game from the Loading scene into the hangar and then drives level loads frame by
 * frame. Boot() comes first in each test, because the services and the data hub exist only after
 * it. A test then starts a load through LevelService, steps the world, mostly with Settle(), and
 * looks at the active scene, the cover, the stored counters and the log. The level data and the
 * LevelController subsystems are shared state, so the fixture saves them and TearDown puts them
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/registrations.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/sound_service.h"
#include "framework/start_up.h"
#include "framework/ui_manager.h"
#include "hangar/hangar_service.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Compared with whole log lines, so it must match the logged text exactly.
constexpr const char* kRatePopup = "Vantro: rate-the-app popup";

// The game booted from the real Loading scene into the real hangar scene, with the SDK's remote
// fields from a file of the test's own.
struct SceneFlowTest : ::testing::Test {
    testing_support::TestWorld world;
    // Built from world.dataDir(), so it has to be declared after world: members are initialized in
    // the order of their declaration.
    fs::path remote = world.dataDir() / "remote.json";
    LevelController::Subsystems savedSubsystems;
    std::vector<SoundInfo> savedSounds;
    // Holds the three lists that Boot() copies and TearDown writes back; its other fields are not
    // used.
    LevelsData savedLevels;

    void SetUp() override {
        // The whole game boots: every library's types, as the app registers them.
        app::RegisterAllComponents();
        // Read after the registration, so whatever that sets up here is part of what gets
        // restored.
        savedSubsystems = LevelController::subsystems();
    }
    void TearDown() override {
        LevelController::subsystems() = savedSubsystems;
        // The lists are put back before the engine is reset, while the data hub can still be
        // reached. Levels() is null when no hub was built.
        if (LevelsData* levels = Levels()) {
            levels->resultScenesList = savedLevels.resultScenesList;
            levels->settingsByLevelName = savedLevels.settingsByLevelName;
            levels->groupsList = savedLevels.groupsList;
        }
        engine::Engine::Reset();
        fs::remove(remote);
    }
    // Writes the remote fields, starts the SDK, loads the first scene and steps until the game
    // reports that it is initialized. The file has to be there before the SDK is configured and
    // started with its path.
    void Boot(const std::string& remoteFields = "{}") {
        std::ofstream(remote) << remoteFields;
        engine::VantroOptions options;
        options.initFrames = 0;
        options.remoteConfigFile = remote;
        engine::Vantro::Configure(options);
        VantroApp::init();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Loading"));
        LevelsData* levels = Levels();
        ASSERT_NE(levels, nullptr);
        // Copied before the test body gets a chance to change the lists.
        savedLevels.resultScenesList = levels->resultScenesList;
        savedLevels.settingsByLevelName = levels->settingsByLevelName;
        savedLevels.groupsList = levels->groupsList;
        // The limit of 200 frames turns a boot that never ends into a failed assertion instead of
        // a hang.
        for (int i = 0; i < 200 && !GameManager::Instance()->IsGameInitialized(); ++i) world.Frame();
        ASSERT_TRUE(GameManager::Instance()->IsGameInitialized());
    }
    static LevelsData* Levels() { return DataHub::instance ? DataHub::instance->levels : nullptr; }
    static LevelService& Service() { return *ServiceHub::LevelService(); }
    static std::string Scene() { return engine::SceneManager::GetActiveScene()->name(); }
    static float Cover() { return UiManager::Instance()->FadeAlpha(); }
    // Steps until the load has run and the cover is clear again.
    void Settle() {
        // Both conditions are needed: the load ends while the cover is still up, and the cover
        // then takes several frames to clear. The limit keeps a stuck load from hanging the test.
        for (int i = 0; i < 120 && (Service().IsLoading() || Cover() > 0); ++i) world.Frame();
        world.Frame();
    }
    // Counts over the whole log, so a test that makes several loads has to compare the count
    // before and after each one.
    int RatePopups() const { return int(std::count(world.infos().begin(), world.infos().end(), kRatePopup)); }
};

TEST_F(SceneFlowTest, BootEndsInTheHangarWithMusicAndItsRoot) {
    Boot();
    EXPECT_EQ(Scene(), "LevelHangar");
    EXPECT_FALSE(UiManager::Instance()->IsLoaderShown());
    EXPECT_EQ(ServiceHub::Sound()->ActiveCount(SoundType::BackgroundMusic), 1u);
    LevelController* root = Service().ActiveLevelController();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsInitialized());
    EXPECT_EQ(root->LevelSettings().levelType, LevelType::Hangar);
    EXPECT_NE(root->GameCamera(), nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

// Follows one scene change in time: the cover fades in for 0.15 s, the templates are dropped while
// the old scene is still there and fully covered, the new scene comes in that same frame, and the
// cover fades out for another 0.15 s.
TEST_F(SceneFlowTest, ASceneChangeFadesInDropsTheTemplatesLoadsInPlaceAndFadesOut) {
    Boot();
    ServiceHub::Factories saved = ServiceHub::factories();
    float clearedAt = -1;
    std::string sceneWhenCleared;
    float coverWhenCleared = -1;
    // Takes the place of the real hook to note when it is called and what the screen showed then.
    // It refers to local variables, so the saved factories have to be put back before the test
    // ends.
    ServiceHub::factories().forgetBoxTemplates = [&](engine::DataAsset*) {
        clearedAt = engine::Time::unscaledTime();
        sceneWhenCleared = Scene();
        coverWhenCleared = Cover();
    };
    const float start = engine::Time::unscaledTime();
    Service().LoadLevel("LevelHarbor");
    float harborAt = -1, clearAt = -1;
    for (int i = 0; i < 60 && clearAt < 0; ++i) {
        world.Frame();
        if (Scene() != "LevelHarbor") {
            // After a frame that ends in another scene the templates must still be there. This
            // rules out a frame in which they are gone but the old scene is still active.
            EXPECT_LT(clearedAt, 0) << "frame " << i;
        }
        if (harborAt < 0 && Scene() == "LevelHarbor") harborAt = engine::Time::unscaledTime();
        // The cover is also clear before the fade begins, so a zero counts only once the new scene
        // has been seen.
        if (harborAt >= 0 && Cover() == 0) clearAt = engine::Time::unscaledTime();
    }
    ServiceHub::factories() = saved;
    const float frame = world.frameLength();
    // Times are read at whole frames, so one frame of slack is allowed, plus a little for
    // rounding.
    EXPECT_NEAR(clearedAt - start, 0.15f, frame + 1e-4f);
    EXPECT_EQ(sceneWhenCleared, "LevelHangar");
    EXPECT_EQ(coverWhenCleared, 1.0f);
    EXPECT_NEAR(harborAt - clearedAt, 0, frame + 1e-4f);  // in place, at the end of that frame
    // Two frames of slack here, since both the swap and the end of the fade fall on frame limits.
    EXPECT_NEAR(clearAt - clearedAt, 0.15f, 2 * frame + 1e-4f);
    EXPECT_EQ(Service().CurrentLevelName(), "LevelHarbor");
    ASSERT_NE(Service().ActiveLevelController(), nullptr);
    EXPECT_EQ(Service().ActiveLevelController()->gameObject()->name(), "LevelHarbor");
    // The music plays on across the load.
    EXPECT_EQ(ServiceHub::Sound()->ActiveCount(SoundType::BackgroundMusic), 1u);
    EXPECT_EQ(RatePopups(), 0);
}

TEST_F(SceneFlowTest, AMissingSceneIsLoggedTheSceneStaysAndTheCoverFadesBackOut) {
    Boot();
    LevelController* root = Service().ActiveLevelController();
    Service().LoadLevel("LevelNoSuchScene");
    // The error is logged and the load given up within the call itself, before a frame is stepped.
    // The cover still goes through its full fade in and out afterwards.
    EXPECT_TRUE(world.LoggedError("LevelNoSuchScene"));
    EXPECT_FALSE(Service().IsLoading());
    float peak = 0;
    for (int i = 0; i < 40; ++i) {
        world.Frame();
        // The fade in and the fade out both fall inside this loop, so the highest value tells
        // whether the cover ever closed fully.
        peak = std::max(peak, Cover());
    }
    EXPECT_EQ(peak, 1.0f);
    EXPECT_EQ(Cover(), 0);
    EXPECT_EQ(Scene(), "LevelHangar");
    EXPECT_EQ(Service().CurrentLevelName(), "LevelHangar");
    EXPECT_EQ(Service().ActiveLevelController(), root);
    // The current level name was left alone by the failed load, so a reload still finds the hangar
    // and the service is not stuck.
    Service().ReloadLevel();
    Settle();
    EXPECT_EQ(Scene(), "LevelHangar");
}

TEST_F(SceneFlowTest, TheRateTheAppPopupComesOnTheLevelWhoseCounterPlusOneIsTheRemoteValue) {
    Boot(R"({"minLevelForRateUs": 3})");
    struct Case {
        const char* what;
        int currentLevel;
        int otherLevel;
        std::function<void()> load;
        bool popup;
    };
    // The remote value is 3, so a counter of 2 gives 2 + 1 = 3 and the popup, while 1 gives 2 and
    // none. The load by name and the reload do not bring it up. ForceLoadLevel compares OtherLevel
    // instead of CurrentLevel, which is why the sixth row stays quiet and the last one does not.
    const std::vector<Case> cases = {
        {"regular level at 2", 2, 0, [] { Service().LoadLevel(); }, true},
        {"special level at 2", 2, 0, [] { Service().LoadSpecialLevel(); }, true},
        {"regular level at 1", 1, 0, [] { Service().LoadLevel(); }, false},
        {"hangar at 2", 2, 0, [] { Service().LoadLevel("LevelHangar"); }, false},
        {"reload at 2", 2, 0, [] { Service().ReloadLevel(); }, false},
        {"debug load at 2 compares the regular count", 2, 0, [] { Service().ForceLoadLevel(1); }, false},
        {"debug load with 2 regular levels", 0, 2, [] { Service().ForceLoadLevel(1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both counters are set for each case, because all the cases run in one booted game.
        engine::PlayerPrefs::SetInt("CurrentLevel", c.currentLevel);
        engine::PlayerPrefs::SetInt("OtherLevel", c.otherLevel);
        const int before = RatePopups();
        c.load();
        Settle();
        EXPECT_EQ(RatePopups() - before, c.popup ? 1 : 0);
    }
    // Levels chosen by number are reported to the SDK as started.
    int started = 0;
    for (const engine::Json& line : engine::Vantro::analyticsLog())
        if (line.value("call", "") == "trackLevelExtraStarted") ++started;
    // Seven loads less the one by name and the reload: two regular, one special and two forced.
    EXPECT_EQ(started, 5);
}

TEST_F(SceneFlowTest, LevelsPlayInOrderAndCompletingOneCountsItAndShowsTheResultScene) {
    Boot();
    Service().LoadLevel();
    Settle();
    EXPECT_EQ(Scene(), "LevelPilesOrnament");
    ASSERT_NE(Service().ActiveLevelController(), nullptr);
    EXPECT_EQ(Service().ActiveLevelController()->LevelSettings().levelType, LevelType::Default);

    Service().ActiveLevelController()->FinishLevel();
    // The controller is released at once, while the result scene has yet to load.
    EXPECT_EQ(Service().ActiveLevelController(), nullptr);
    Settle();
    EXPECT_EQ(Scene(), "ResultScene");
    // The result scene does not count as a level, so the name stays that of the level just played.
    EXPECT_EQ(Service().CurrentLevelName(), "LevelPilesOrnament");
    // CurrentLevel counts each completed level, while OtherLevel and SpecialLevel split that
    // number by kind. After the special level below they read 2 = 1 + 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OtherLevel"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SpecialLevel"), 0);
    EXPECT_TRUE(Service().ShouldMarkLevelOpened());

    Service().LoadLevel();
    Settle();
    // One regular level is done, so the second in the list comes up. It is left unfinished here,
    // and the counters do not move for it.
    EXPECT_EQ(Scene(), "LevelFindTheBox");

    Service().LoadSpecialLevel();
    Settle();
    EXPECT_EQ(Scene(), "LevelOfficeTask");
    // Completing through the events service counts the level just as FinishLevel does.
    ServiceHub::EventsService()->CompleteLevel(0);
    Settle();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OtherLevel"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SpecialLevel"), 1);

    // The record the result scene reads; the continue action goes back to the last hangar.
    auto record = DataHub::instance->data->GetData<LevelController::LevelData>();
    ASSERT_NE(record, nullptr);
    // Finished with no car filled, the level counts its first car as the one reached.
    EXPECT_EQ(record->lastCarType, BoxType::RedApple);
    ASSERT_TRUE(record->completeAction);
    // The stored action does the load itself, so calling it is all that a continue button needs.
    record->completeAction();
    Settle();
    EXPECT_EQ(Scene(), "LevelHangar");
}

TEST_F(SceneFlowTest, WithoutResultScenesTheGameGoesBackToTheHangar) {
    Boot();
    Service().LoadLevel();
    Settle();
    // This edits the shared level data itself; TearDown restores the list.
    Levels()->resultScenesList.clear();
    Service().ActiveLevelController()->FinishLevel();
    Settle();
    EXPECT_TRUE(world.LoggedError("no result scene"));
    EXPECT_EQ(Scene(), "LevelHangar");
    // The level is counted even though there was no result scene to show.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 1);
}

TEST_F(SceneFlowTest, ASceneWithoutAuthoredSettingsStartsWithTheDefaults) {
    Boot();
    // Only this level loses its entry, so the boot and the other levels keep their authored
    // settings.
    std::erase_if(Levels()->settingsByLevelName,
                  [](const LevelsData::LevelSettingsWithName& e) { return e.levelName == "LevelHarbor"; });
    Service().LoadLevel("LevelHarbor");
    Settle();
    EXPECT_TRUE(world.LoggedError("no level settings authored for 'LevelHarbor'"));
    LevelController* root = Service().ActiveLevelController();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsInitialized());
    EXPECT_EQ(root->LevelSettings().levelType, LevelType::Default);
    EXPECT_EQ(root->LevelSettings().itemInfo.itemName, "None");
}

TEST_F(SceneFlowTest, TheRewardIsTheVideoRewardTimesTheJobFactor) {
    Boot(R"({"jobRewardFactor": 1.5})");
    // The video reward is fixed at 760, and with the factor 1.5 the level pays 760 * 1.5 = 1140.
    LevelController::subsystems().currentRwReward = [] { return std::make_pair(760, Currency::money); };
    std::vector<int> completed;
    ServiceHub::EventsService()->OnLevelCompleted.Subscribe(this, [&](int reward) { completed.push_back(reward); });
    Service().LoadLevel();
    Settle();
    // The starting balance is not assumed, so only the difference is compared.
    const int before = ServiceHub::MoneyService()->GetValue(Currency::money);
    Service().ActiveLevelController()->FinishLevel();
    // The money, the event and the stored record all hold the multiplied reward right after
    // FinishLevel, with no frame stepped in between.
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money) - before, 1140);
    EXPECT_EQ(completed, std::vector<int>{1140});
    EXPECT_EQ(DataHub::instance->data->GetData<LevelController::LevelData>()->money, 1140);
}

TEST_F(SceneFlowTest, TheCharacterOfTheCurrentTypeIsSpawnedWhenItsTemplateExists) {
    Boot();
    std::vector<CharacterType> spawned;
    LevelController::Subsystems& s = LevelController::subsystems();
    s.currentCharacterType = [] { return CharacterType::Stacker; };
    // Only Stacker gets a path; other types get an empty one, meaning no template. The contents of
    // the prefab do not matter here, because initCharacter is replaced as well.
    s.characterPath = [](CharacterType type) {
        return type == CharacterType::Stacker ? std::string("Prefabs/SoundWrapper") : std::string();
    };
    s.initCharacter = [&](LevelController& controller, engine::GameObject* character) {
        // The character already hangs under the controller's root when the init hook is called.
        EXPECT_EQ(character->transform()->parent(), controller.CharacterRoot());
        spawned.push_back(CharacterType::Stacker);
        return LevelController::SpawnedCharacter{};
    };
    Service().LoadLevel("LevelHarbor");
    Settle();
    EXPECT_EQ(spawned, std::vector<CharacterType>{CharacterType::Stacker});
    // A scene with a set type spawns that type (here one without a template: logged, and the scene runs).
    Service().ActiveLevelController()->SetCharacterType(CharacterType::Box);
    Service().ActiveLevelController()->Initialize(LevelSettings{});
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_TRUE(Service().ActiveLevelController()->IsInitialized());
}

}  // namespace
}  // namespace game
