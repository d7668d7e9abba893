// Vantro: the publisher SDK (ads, analytics, remote configuration), as a local implementation.
//
// Set-up: the app calls Vantro::Configure(options) once at start (from --remote-config FILE and
// --ads none|simulate); the game then calls init(config) and waits for isInitialized(), which turns
// true options.initFrames frames later (default 1). Calls made without Configure use the defaults.
//
// Remote configuration: gameConfig() is the JSON object of remote fields read from the
// remote-config file at Configure, empty when no file is given. A file that is missing, does not
// parse or is not an object is logged (naming the file) and leaves it empty: the game's record then
// keeps its built-in defaults.
//
// Ads: under VantroAdsMode::None nothing is available; under Simulate every placement is available,
// an ad covers the window for kSimulatedAdSeconds (finishes on the next frame when headless), and a
// rewarded video reports success. Nothing is available while an ad shows. Showing an ad that is not
// available, or while another one shows, reports at once: a closed interstitial, a failed rewarded
// video. An ad made available by Vantro::Test under None stays up until Test::CompleteAd. The renderer draws a cover
// while currentAd() has a value (never before Configure or after Shutdown).
//
// Callbacks (ad closed, rewarded result, remote config updated) never run inside the call that asked
// for them: they are queued and delivered on the main thread at the start of a frame (FrameBegin),
// in the order they were queued.
//
// Analytics: every track call is one JSON line {"frame", "call", ...its parameters} appended to
// analytics.jsonl in the data folder and kept in memory (analyticsLog()).
//
// Credentials: the application key and secret are settings, HANGAR_VANTRO_APP_KEY and
// HANGAR_VANTRO_APP_SECRET, or {"appKey", "appSecret"} in the JSON file named by HANGAR_VANTRO_CONFIG
// (which must lie outside the repository). They are never logged or written anywhere.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"

namespace engine {

// The kind of source of an item (trackItem).
enum class SourceType { Free = 1, Ads = 2, SoftCurrency = 3, HardCurrency = 4, IAP = 5 };
ENGINE_ENUM(SourceType, Free, Ads, SoftCurrency, HardCurrency, IAP)

// Languages by the SDK's numbers (other values travel as numbers).
enum class VantroLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English
};
ENGINE_ENUM(VantroLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
            English)

// What the game starts the SDK with.
struct VantroConfig {
    std::string appKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    bool attributionConfigUpdate = false;
    // Called (queued, on the main thread) once the remote configuration is in place.
    std::function<void()> remoteConfigUpdated;
    VantroLanguage overrideSystemLanguage = VantroLanguage::English;
    int overrideAnalyticSegment = -1;
    bool disableAutoBanner = false;
    bool customNotificationRequest = false;
};

enum class VantroAdsMode { None, Simulate };
ENGINE_ENUM(VantroAdsMode, None, Simulate)

struct VantroOptions {
    std::optional<std::filesystem::path> remoteConfigFile;
    VantroAdsMode ads = VantroAdsMode::None;
    // Simulated ads finish on the next frame when headless, after kSimulatedAdSeconds in a window.
    bool headless = true;
    // Frames from init to isInitialized (0: at once).
    int initFrames = 1;
    // Folder of analytics.jsonl; empty: DataFolder::Path() at Configure (memory only when that is empty too).
    std::filesystem::path dataFolder;
};

struct VantroCredentials {
    std::string appKey;
    std::string appSecret;
    // From the environment, else from the HANGAR_VANTRO_CONFIG file; empty fields when neither sets them.
    static VantroCredentials Load();
};

// The ad being shown, for the renderer's cover.
struct VantroAdView {
    bool rewarded = false;
    std::string place;
    float remainingSeconds = 0;  // infinite for an ad that waits for Vantro::Test::CompleteAd
};

class Vantro {
public:
    static constexpr float kSimulatedAdSeconds = 2.0f;

    // Starts the SDK layer afresh: reads the credentials and the remote config, opens the analytics
    // file, joins the frame loop. Drops all earlier state (tests call it per case).
    static void Configure(const VantroOptions& options);
    // Leaves the frame loop and closes the analytics file.
    static void Shutdown();
    // The application key and secret from the settings, for the game's start configuration.
    static const VantroCredentials& credentials();

    // ---- start and remote configuration ----
    static void init(const VantroConfig& config);
    static bool isInitialized();
    static const Json& gameConfig();

    // ---- ads ----
    static bool isInterstitialAvailable(std::string_view place);
    static void showInterstitial(std::string_view place, std::function<void()> onClose);
    static bool isRewardedAvailable(std::string_view place);
    static void showRewarded(std::string_view place, std::function<void(bool)> callback);
    static std::optional<VantroAdView> currentAd();

    // ---- analytics ----
    static void trackLevelStarted(std::string_view tag, int64_t level, int64_t score, std::string_view extra);
    static void trackLevelCompleted(std::string_view tag, int64_t level, int64_t score, std::string_view extra);
    static void trackLevelExtraStarted(std::string_view level);
    static void trackLevelExtraCompleted(std::string_view level, int64_t reward);
    static void trackTutorialStep(std::string_view tutorial, std::string_view step);
    // Plain events: up to two integers and two texts.
    static void trackEvent(std::string_view name);
    static void trackEvent(std::string_view name, std::string_view text1);
    static void trackEvent(std::string_view name, std::string_view text1, std::string_view text2);
    static void trackEvent(std::string_view name, int64_t int1, int64_t int2);
    static void trackEvent(std::string_view name, int64_t int1, int64_t int2, std::string_view text1);
    static void trackEvent(std::string_view name, int64_t int1, int64_t int2, std::string_view text1,
                           std::string_view text2);
    static void trackTagEvent(std::string_view name, std::string_view tag, int64_t int1, int64_t int2,
                              std::string_view text1, std::string_view text2);
    static void trackItem(std::string_view item, int64_t ownedCount, SourceType source,
                          const std::map<std::string, std::string>& data);
    static void trackClick(std::string_view screen, std::string_view button);
    static void trackSoftIncome(int64_t amount, int64_t total, std::string_view place);
    static void trackSoftOutcome(int64_t amount, int64_t total, std::string_view place);
    static void trackRewardedOffer(std::string_view place, std::string_view extra);
    // Every analytics line since Configure, in order.
    static const std::vector<Json>& analyticsLog();

    static void showRateAppPopup();

    // Drives ads from tests, in any mode.
    struct Test {
        // Overrides the mode's availability of every placement of that kind.
        static void SetInterstitialAvailable(bool available);
        static void SetRewardedAvailable(bool available);
        // Ends the ad being shown now; its callback comes on the next frame. False when none shows.
        static bool CompleteAd(bool success);
    };
};

}  // namespace engine
