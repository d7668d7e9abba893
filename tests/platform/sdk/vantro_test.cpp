/*
 * Drives the static Vantro interface frame by frame and checks start-up, remote configuration,
 * ads, analytics and credentials. Vantro keeps its state outside the fixture, so Configure starts
 * a new run and the fixture's destructor shuts it down. Callbacks don't run inside the call that
 * asks for them but in a later frame, so tests make a call, check that nothing has arrived,
 * advance the world and then compare the order collected in the fixture. Analytics are checked
 * twice, in memory and in the file written to the test's own folder.
 */
#include "platform/sdk/vantro.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::Vantro;
using engine::VantroAdsMode;
using engine::VantroOptions;

class VantroTest : public ::testing::Test {
protected:
    VantroTest() {
        // The process id and the test name together keep the folder unique, whether tests run one
        // after another or in several processes at once.
        folder = fs::temp_directory_path() / ("hangar_vantro_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    ~VantroTest() override {
        // Vantro outlives the fixture and may still hold callbacks that capture it. This body runs
        // before the members are destroyed, so the shutdown happens while calls, world and the
        // folder still exist.
        Vantro::Shutdown();
        fs::remove_all(folder);
    }

    // May be called several times in one test. Each call starts a new run: the remote
    // configuration is read again, initialisation is undone and the analytics in memory start
    // empty, while the file in the folder is kept.
    void Configure(VantroAdsMode ads = VantroAdsMode::None, bool headless = true, int initFrames = 1) {
        VantroOptions options;
        options.ads = ads;
        options.headless = headless;
        options.initFrames = initFrames;
        options.dataFolder = folder;
        // Left unset, the option keeps its default, which means no remote file and is no error. A
        // path that is set but can't be read is logged.
        if (remoteConfig) options.remoteConfigFile = *remoteConfig;
        Vantro::Configure(options);
    }

    // Returns the full path, so that it can go straight into an option or an environment variable.
    // The stream is closed before the return.
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // If no event was written the file may not exist; the first getline then fails and the result
    // is empty.
    std::vector<std::string> FileLines() {
        std::ifstream in(folder / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Declared first, so it is destroyed last, after the other members.
    testing_support::TestWorld world{0.1f};
    fs::path folder;
    std::optional<fs::path> remoteConfig;
    std::vector<std::string> calls;  // callback order
};

// ---- start ----

TEST_F(VantroTest, ReportsInitialisedAfterTheConfiguredFrames) {
    // The passes share one Vantro, so the check before init also shows that Configure has undone
    // the initialisation of the pass before.
    for (int frames : {0, 1, 3}) {
        Configure(VantroAdsMode::None, true, frames);
        // The frames are counted from init and not from Configure, so these two must not bring
        // initialisation any closer.
        world.Frames(2);
        EXPECT_FALSE(Vantro::isInitialized()) << "without init";

        engine::VantroConfig config;
        config.remoteConfigUpdated = [this] { calls.push_back("updated"); };
        Vantro::init(config);
        EXPECT_EQ(Vantro::isInitialized(), frames == 0);
        // This matters most with 0 frames: Vantro already reports itself initialised, yet the
        // callback still waits for a frame.
        EXPECT_TRUE(calls.empty()) << "callbacks never run inside the call";
        for (int f = 1; f <= frames; ++f) {
            world.Frame();
            EXPECT_EQ(Vantro::isInitialized(), f == frames) << frames << " frames, frame " << f;
        }
        // With 0 frames the loop above runs none, so this is the frame that delivers the callback.
        // With 1 or 3 it also shows that the callback doesn't come twice.
        world.Frame();
        EXPECT_EQ(calls, std::vector<std::string>{"updated"}) << frames;
        calls.clear();
    }
}

// ---- remote configuration ----

TEST_F(VantroTest, RemoteConfigFieldsReachGameConfig) {
    // The trailing commas are deliberate, as the remote file may contain them. Only top-level keys
    // count towards the size of 3.
    remoteConfig = Write("remote.json", R"({"minLevelForRateUs": 5, "levels": {"1": {"Level_1": "None",},},
                                           "isShopEnabled": 1,})");
    Configure();
    const Json& config = Vantro::gameConfig();
    ASSERT_TRUE(config.is_object());
    EXPECT_EQ(config.size(), 3u);
    EXPECT_EQ(config["minLevelForRateUs"], 5);
    EXPECT_EQ(config["levels"]["1"]["Level_1"], "None");
    EXPECT_TRUE(world.errors().empty());
}

TEST_F(VantroTest, NoRemoteConfigFileGivesAnEmptyObject) {
    Configure();
    EXPECT_TRUE(Vantro::gameConfig().is_object());
    EXPECT_TRUE(Vantro::gameConfig().empty());
    EXPECT_TRUE(world.errors().empty());
}

TEST_F(VantroTest, BrokenRemoteConfigIsLoggedAndLeftEmpty) {
    // The first case breaks off in the middle, the next two are valid JSON but not objects, and
    // the last has no content. In each case gameConfig() must stay an empty object, so that
    // callers can look up keys without checking its type.
    const std::pair<const char*, const char*> cases[] = {
        {"broken.json", R"({"minLevelForRateUs": 5, "levels": )"},
        {"list.json", R"([{"minLevelForRateUs": 5}])"},
        {"text.json", R"("minLevelForRateUs")"},
        {"empty.json", ""},
    };
    for (const auto& [name, text] : cases) {
        remoteConfig = Write(name, text);
        // Each case has to log its own error, so those of the case before are dropped.
        world.ClearLog();
        Configure();
        EXPECT_TRUE(Vantro::gameConfig().is_object()) << name;
        EXPECT_TRUE(Vantro::gameConfig().empty()) << name;
        EXPECT_TRUE(world.LoggedError(remoteConfig->string())) << name;
    }
    remoteConfig = folder / "missing.json";
    world.ClearLog();
    Configure();
    EXPECT_TRUE(Vantro::gameConfig().empty());
    EXPECT_TRUE(world.LoggedError("missing.json"));
}

// ---- ads ----

TEST_F(VantroTest, WithoutAdsNothingIsAvailableAndShowsReportAtTheNextFrame) {
    Configure(VantroAdsMode::None);
    EXPECT_FALSE(Vantro::isInterstitialAvailable("ad_interstitial_inactivity"));
    EXPECT_FALSE(Vantro::isRewardedAvailable("ad_rewarded_hangar_button"));

    // A show that can't happen still answers its caller, so a game that waits for the callback
    // goes on. The interstitial reports closed and the rewarded ad reports false.
    Vantro::showInterstitial("ad_interstitial_atm", [this] { calls.push_back("closed"); });
    Vantro::showRewarded("ad_rewarded_fire", [this](bool ok) { calls.push_back(ok ? "reward" : "no reward"); });
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Vantro::currentAd());
    world.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "no reward"}));
    // The extra frames show that each callback runs just once.
    world.Frames(3);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(VantroTest, SimulatedAdsHeadlessFinishOnTheNextFrameWithSuccess) {
    Configure(VantroAdsMode::Simulate, true);
    EXPECT_TRUE(Vantro::isInterstitialAvailable("ad_interstitial_levelStart"));
    EXPECT_TRUE(Vantro::isRewardedAvailable("ad_rewarded_shop"));

    Vantro::showRewarded("ad_rewarded_shop", [this](bool ok) { calls.push_back(ok ? "reward" : "no reward"); });
    // ASSERT stops the test here, because the next lines read through the result and it is empty
    // when no ad is showing.
    ASSERT_TRUE(Vantro::currentAd());
    EXPECT_TRUE(Vantro::currentAd()->rewarded);
    EXPECT_EQ(Vantro::currentAd()->place, "ad_rewarded_shop");
    EXPECT_TRUE(calls.empty());
    // Headless, the ad ends after one frame whatever its length in seconds, so other headless
    // tests need not wait for it.
    world.Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"reward"});
    EXPECT_FALSE(Vantro::currentAd());

    Vantro::showInterstitial("ad_interstitial_levelStart", [this] { calls.push_back("closed"); });
    world.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"reward", "closed"}));
}

TEST_F(VantroTest, SimulatedAdInAWindowCoversItForTwoSeconds) {
    Configure(VantroAdsMode::Simulate, false);
    Vantro::showInterstitial("ad_interstitial_timeout", [this] { calls.push_back("closed"); });
    ASSERT_TRUE(Vantro::currentAd());
    EXPECT_FLOAT_EQ(Vantro::currentAd()->remainingSeconds, Vantro::kSimulatedAdSeconds);
    EXPECT_FALSE(Vantro::isInterstitialAvailable("ad_interstitial_timeout")) << "one ad at a time";
    EXPECT_FALSE(Vantro::isRewardedAvailable("ad_rewarded_fire"));

    // A second ad asked for meanwhile is refused at once; the first one carries on.
    Vantro::showRewarded("ad_rewarded_fire", [this](bool ok) { calls.push_back(ok ? "reward" : "no reward"); });
    // This step delivers the refusal of the second ad and takes one second off the first, leaving
    // 1.0 of its 2.0 seconds.
    world.Step(1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"no reward"});
    ASSERT_TRUE(Vantro::currentAd());
    EXPECT_NEAR(Vantro::currentAd()->remainingSeconds, 1.0f, 1e-4f);
    EXPECT_EQ(Vantro::currentAd()->place, "ad_interstitial_timeout");

    // After this step 1.9 seconds have passed and about 0.1 remain, so the ad is still up. The
    // next 0.2 seconds take it past its end, which closes it and makes ads available again.
    world.Step(0.9f);
    EXPECT_EQ(calls.size(), 1u);
    world.Step(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"no reward", "closed"}));
    EXPECT_FALSE(Vantro::currentAd());
    EXPECT_TRUE(Vantro::isRewardedAvailable("ad_rewarded_fire"));
}

TEST_F(VantroTest, TestsDriveAvailabilityAndOutcomes) {
    Configure(VantroAdsMode::None);
    EXPECT_FALSE(Vantro::Test::CompleteAd(true)) << "nothing shows";
    // Switches on rewarded ads alone, even though the mode is None; interstitials stay
    // unavailable.
    Vantro::Test::SetRewardedAvailable(true);
    EXPECT_TRUE(Vantro::isRewardedAvailable("ad_rewarded_exchange"));
    EXPECT_FALSE(Vantro::isInterstitialAvailable("ad_interstitial_atm"));

    Vantro::showRewarded("ad_rewarded_exchange", [this](bool ok) { calls.push_back(ok ? "reward" : "no reward"); });
    // Ten seconds is well beyond the two of a simulated ad, so no timer can be running for this
    // one.
    world.Step(10.0f);
    EXPECT_TRUE(calls.empty()) << "a test-made ad waits for the test";
    ASSERT_TRUE(Vantro::currentAd());
    // Returns true because an ad was showing, unlike the call at the top of the test. The outcome
    // is still delivered in the next frame and not inside this call.
    EXPECT_TRUE(Vantro::Test::CompleteAd(false));
    EXPECT_TRUE(calls.empty());
    world.Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"no reward"});

    // Under Simulate a test can take availability away and end a windowed ad early.
    Configure(VantroAdsMode::Simulate, false);
    Vantro::Test::SetInterstitialAvailable(false);
    EXPECT_FALSE(Vantro::isInterstitialAvailable("ad_interstitial_atm"));
    EXPECT_TRUE(Vantro::isRewardedAvailable("ad_rewarded_atm"));
    Vantro::showRewarded("ad_rewarded_atm", [this](bool ok) { calls.push_back(ok ? "reward" : "no reward"); });
    world.Frame();
    Vantro::Test::CompleteAd(false);
    world.Frame();
    // The list isn't cleared in between: the first entry is from the ad the test made available,
    // the second from the simulated ad that was ended early with false.
    EXPECT_EQ(calls, (std::vector<std::string>{"no reward", "no reward"}));
}

TEST_F(VantroTest, AFailingCallbackDoesNotStopTheOthers) {
    Configure(VantroAdsMode::None);
    // The callback that throws is queued first, so "b" can only arrive if the rest of the queue
    // still runs. The third show passes no callback at all, which has to be accepted as well.
    Vantro::showInterstitial("a", [] { throw std::runtime_error("boom"); });
    Vantro::showInterstitial("b", [this] { calls.push_back("b"); });
    Vantro::showInterstitial("c", nullptr);
    world.Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EXPECT_TRUE(world.LoggedError("boom"));
}

// ---- analytics ----

TEST_F(VantroTest, EveryAnalyticsCallIsOneLineWithItsFields) {
    Configure();
    // Moves the frame number to 3, so that a line stamped with a number that was never updated
    // would be noticed.
    world.Frames(3);
    struct Case {
        std::function<void()> call;
        const char* json;
    };
    // An optional argument appears in the line only if the call passes it, but a passed 0 or "" is
    // still written. The extra text is stored as a string with its quotes escaped, not as nested
    // JSON. The total of 3000000000 is above 2147483647, so it would not survive a 32-bit int.
    const Case cases[] = {
        {[] { Vantro::trackLevelStarted("hangar", 4, 0, R"({"area":"first"})"); },
         R"({"call":"trackLevelStarted","tag":"hangar","level":4,"score":0,"extra":"{\"area\":\"first\"}"})"},
        {[] { Vantro::trackLevelCompleted("harbor", 5, 2, ""); },
         R"({"call":"trackLevelCompleted","tag":"harbor","level":5,"score":2,"extra":""})"},
        {[] { Vantro::trackLevelExtraStarted("Level_12"); }, R"({"call":"trackLevelExtraStarted","level":"Level_12"})"},
        {[] { Vantro::trackLevelExtraCompleted("Level_12", 350); },
         R"({"call":"trackLevelExtraCompleted","level":"Level_12","reward":350})"},
        {[] { Vantro::trackTutorialStep("", "010_reception_built"); },
         R"({"call":"trackTutorialStep","tutorial":"","step":"010_reception_built"})"},
        {[] { Vantro::trackEvent("utilize"); }, R"({"call":"trackEvent","name":"utilize"})"},
        {[] { Vantro::trackEvent("hangar_finished", "hangar"); },
         R"({"call":"trackEvent","name":"hangar_finished","text1":"hangar"})"},
        {[] { Vantro::trackEvent("zone_unlocked", "hangar", "second"); },
         R"({"call":"trackEvent","name":"zone_unlocked","text1":"hangar","text2":"second"})"},
        {[] { Vantro::trackEvent("counts", 1, 2); }, R"({"call":"trackEvent","name":"counts","int1":1,"int2":2})"},
        {[] { Vantro::trackEvent("oil_income", 5, 20, "oil_pump"); },
         R"({"call":"trackEvent","name":"oil_income","int1":5,"int2":20,"text1":"oil_pump"})"},
        {[] { Vantro::trackEvent("quest_obtained", 1, 0, "hangar", "build reception"); },
         R"({"call":"trackEvent","name":"quest_obtained","int1":1,"int2":0,"text1":"hangar","text2":"build reception"})"},
        {[] { Vantro::trackTagEvent("task_completed", "harbor", 2, 75, "deliver", R"({"value":3})"); },
         R"({"call":"trackTagEvent","name":"task_completed","tag":"harbor","int1":2,"int2":75,"text1":"deliver","text2":"{\"value\":3}"})"},
        {[] {
             // Unlike the extra text, these pairs become a nested object under "data", and the
             // source is written by its name, "Ads".
             Vantro::trackItem("first_reception_1", 3, engine::SourceType::Ads, {{"type", "Reception"}});
         },
         R"({"call":"trackItem","item":"first_reception_1","count":3,"source":"Ads","data":{"type":"Reception"}})"},
        {[] { Vantro::trackClick("Settings", "Close"); },
         R"({"call":"trackClick","screen":"Settings","button":"Close"})"},
        {[] { Vantro::trackSoftIncome(150, 3000000000, "zone_first"); },
         R"({"call":"trackSoftIncome","amount":150,"total":3000000000,"place":"zone_first"})"},
        {[] { Vantro::trackSoftOutcome(40, 60, "item_upgrade_first"); },
         R"({"call":"trackSoftOutcome","amount":40,"total":60,"place":"item_upgrade_first"})"},
        {[] { Vantro::trackRewardedOffer("ad_rewarded_hangar_button", ""); },
         R"({"call":"trackRewardedOffer","place":"ad_rewarded_hangar_button","extra":""})"},
    };
    for (const Case& c : cases) c.call();

    const std::vector<Json>& log = Vantro::analyticsLog();
    const std::vector<std::string> lines = FileLines();
    // Both sizes must match before the loop, which uses one index for the cases, the log and the
    // file.
    ASSERT_EQ(log.size(), std::size(cases));
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The dumped text is compared and not the parsed values, so the order of the keys counts
        // too. The line from the file is parsed and dumped again, which leaves its spacing out of
        // the comparison.
        Json expected = {{"frame", 3}};  // the frame first, then the call's fields in this order
        const Json fields = Json::parse(cases[i].json);
        for (const auto& [key, value] : fields.items()) expected[key] = value;
        Json fromFile = Json::parse(lines[i]);
        EXPECT_EQ(log[i].dump(), expected.dump()) << i;
        EXPECT_EQ(fromFile.dump(), expected.dump()) << i;
    }
}

TEST_F(VantroTest, AnalyticsAppendAcrossRunsAndStayInMemoryWithoutAFolder) {
    Configure();
    Vantro::trackEvent("first");
    Configure();
    Vantro::trackEvent("second");
    EXPECT_EQ(Vantro::analyticsLog().size(), 1u) << "memory is per run";
    EXPECT_EQ(FileLines().size(), 2u) << "the file keeps every run";

    VantroOptions options;
    options.dataFolder = folder / "missing" / "deeper";
    // A regular file now has the name of the parent folder, so "missing/deeper" can't be created
    // and the analytics file can't be opened. The event must still reach the log in memory, with
    // the failure reported as an error.
    std::ofstream(folder / "missing") << "a file where the folder should be";
    Vantro::Configure(options);
    Vantro::trackEvent("third");
    EXPECT_EQ(Vantro::analyticsLog().size(), 1u);
    EXPECT_TRUE(world.LoggedError("analytics.jsonl"));
}

TEST_F(VantroTest, RateAppPopupIsLogged) {
    Configure();
    Vantro::showRateAppPopup();
    // The whole line has to match, because find compares complete strings.
    EXPECT_NE(std::find(world.infos().begin(), world.infos().end(), "Vantro: rate-the-app popup"), world.infos().end());
}

// ---- credentials ----

class ScopedEnv {
public:
    // Sets a variable for the lifetime of the object. The old value is copied into a string first,
    // because setenv may invalidate the pointer that getenv returned.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // Puts the old value back, or removes the variable if it wasn't set before. Objects in one
    // scope are destroyed in reverse order, so two for the same name would unwind correctly.
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass
    // literals.
    const char* name_;
    // Being optional, it tells a variable that was unset from one that was set to an empty string.
    std::optional<std::string> old_;
};

TEST_F(VantroTest, CredentialsComeFromTheEnvironmentOrAFileOutsideTheRepository) {
    const fs::path file = Write("vantro.json", R"({"appKey": "filekey", "appSecret": "filesecret0123456789"})");
    {
        ScopedEnv config("HANGAR_VANTRO_CONFIG", file.string());
        auto c = engine::VantroCredentials::Load();
        EXPECT_EQ(c.appKey, "filekey");
        EXPECT_EQ(c.appSecret, "filesecret0123456789");
        // Overrides only the key. The secret still comes from the file, so the two sources are
        // merged field by field.
        ScopedEnv key("HANGAR_VANTRO_APP_KEY", "envkey");
        c = engine::VantroCredentials::Load();
        EXPECT_EQ(c.appKey, "envkey") << "the environment wins";
        EXPECT_EQ(c.appSecret, "filesecret0123456789");
    }
    {
        // No file is written at this path: its location alone is enough for it to be refused. The
        // block above has ended and taken its key variable with it, otherwise appKey would not be
        // empty here.
        const fs::path inside = fs::path(HANGAR_ASSETS_DIR) / "vantro_credentials_test.json";
        ScopedEnv config("HANGAR_VANTRO_CONFIG", inside.string());
        auto c = engine::VantroCredentials::Load();
        EXPECT_TRUE(c.appKey.empty());
        EXPECT_TRUE(world.LoggedError("inside the repository"));
    }
}

TEST_F(VantroTest, CredentialsAppearNeitherInTheLogNorInTheAnalytics) {
    const std::string key = "qzxkeyq", secret = "S3iy9cG5cb5Os1rRb5tX3x0wE42b104";
    // Differs from the secret in the environment, so a failed check shows which of the two sources
    // got into the log.
    const std::string brokenSecret = "Br9r1sZ2r9Q8fu3tK0qh4Uj3rK59ag3";
    // The syntax error comes right after the secret, so a parser message that quoted the text near
    // the error would reveal it.
    const fs::path broken = Write("broken.json", R"({"appKey": "qzxkeyq", "appSecret": ")" + brokenSecret + R"(" ,, )");
    {
        ScopedEnv configFile("HANGAR_VANTRO_CONFIG", broken.string());
        ScopedEnv k("HANGAR_VANTRO_APP_KEY", key);
        ScopedEnv s("HANGAR_VANTRO_APP_SECRET", secret);
        Configure(VantroAdsMode::Simulate);
        // If the credentials had not been loaded, the searches below would find nothing and prove
        // nothing, so the test stops here in that case.
        ASSERT_EQ(Vantro::credentials().appKey, key);
        ASSERT_EQ(Vantro::credentials().appSecret, secret);
        engine::VantroConfig config;
        config.appKey = Vantro::credentials().appKey;
        Vantro::init(config);
        // Called a second time so that anything a repeated init logs is searched too.
        Vantro::init(config);
        world.Frames(2);
        Vantro::trackEvent("session_start");
        Vantro::showRewarded("ad_rewarded_shop", [](bool) {});
        world.Frames(2);
        Vantro::trackLevelStarted("hangar", 1, 0, "{}");
    }
    EXPECT_TRUE(world.LoggedError("broken.json"));
    std::vector<std::string> lines = world.errors();
    lines.insert(lines.end(), world.infos().begin(), world.infos().end());
    // An empty list would let the loop below pass without checking a single line.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(line.find(brokenSecret), std::string::npos) << line;
    }
    std::vector<std::string> file = FileLines();
    // The two lines come from trackEvent and trackLevelStarted; showing an ad writes none by
    // itself.
    ASSERT_EQ(file.size(), 2u);
    for (const std::string& line : file) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace
