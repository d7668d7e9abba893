// The SDK's start, its frame step and the ads.
#include "platform/sdk/vantro.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/prefs/data_folder.h"
#include "platform/sdk/vantro_state.h"
#include "platform/time/engine.h"
#include "platform/time/time.h"

namespace engine {
namespace vantro {

// Allocated on first use and never deleted. Configure assigns over the same object, so a State
// reference taken earlier stays valid and then shows the new contents.
State& S() {
    static State* state = new State();  // lives to the end of the run
    return *state;
}

// Entry for most public calls: the first starts the layer with default options, and so does the
// first one after Shutdown, which clears configured. Configure and Shutdown use S() instead, since
// Ready there would call back into Configure.
State& Ready() {
    State& s = S();
    if (!s.configured) Vantro::Configure(VantroOptions{});
    return s;
}

void Queue(std::function<void()> callback) {
    if (callback) S().pending.push_back(std::move(callback));
}

// The ad leaves its slot before the callback is queued, so that callback can already show the next
// ad when it runs. Only a rewarded video passes success on.
void FinishAd(State& s, bool success) {
    if (!s.ad) return;
    OpenAd ad = std::move(*s.ad);
    s.ad.reset();
    Log::Info(std::string("Vantro: ") + (ad.rewarded ? "rewarded video " : "interstitial ") + ad.place +
              (ad.rewarded ? (success ? " watched" : " failed") : " closed"));
    // The lambda wrapped around onResult is never empty, so Queue's own check would not catch a
    // missing callback; it is tested before wrapping.
    if (ad.rewarded && ad.onResult) Queue([cb = std::move(ad.onResult), success] { cb(success); });
    else if (!ad.rewarded) Queue(std::move(ad.onClose));
}

namespace {

void StepInit(State& s) {
    if (!s.started || s.initialized) return;
    // With initFrames 1 the first step after init raises the count to 1 and goes on; with 3, two
    // steps return and the third goes on.
    if (++s.framesSinceInit < s.options.initFrames) return;
    s.initialized = true;
    Log::Info("Vantro: initialised");
    Queue(s.remoteConfigUpdated);
}

void StepAd(State& s) {
    if (!s.ad) return;
    // A headless simulated ad starts at 0 and ends in its first step. An infinite one stays
    // infinite whatever is subtracted, so time never ends it.
    s.ad->remaining -= Time::unscaledDeltaTime();
    if (s.ad->remaining <= 0) FinishAd(s, true);
}

void Deliver(State& s) {
    std::vector<std::function<void()>> due;
    // Swapping the batch out lets callbacks queue more work without disturbing this loop; what
    // they add waits for the next frame.
    due.swap(s.pending);
    for (auto& callback : due) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("Vantro: a callback failed: ") + e.what());
        }
    }
}

void FrameStep() {
    State& s = S();
    // Delivery comes last so that callbacks queued by the two steps before it run in this same
    // frame.
    StepInit(s);
    StepAd(s);
    Deliver(s);
}

// A test override wins both ways: true opens ads under None, false refuses them under Simulate.
bool Available(const State& s, const std::optional<bool>& override) {
    if (override) return *override;
    return s.options.ads == VantroAdsMode::Simulate;
}

// How long a shown ad stays up: a test-made ad under None waits for Test::CompleteAd.
float AdSeconds(const State& s) {
    if (s.options.ads != VantroAdsMode::Simulate) return std::numeric_limits<float>::infinity();
    return s.options.headless ? 0.0f : Vantro::kSimulatedAdSeconds;
}

// True when the ad opened; otherwise the refusal is logged and the caller reports it.
bool OpenAdFor(State& s, OpenAd ad, bool available) {
    const char* kind = ad.rewarded ? "rewarded video" : "interstitial";
    if (s.ad) {
        Log::Error(std::string("Vantro: ") + kind + " " + ad.place + " asked for while " + s.ad->place + " shows");
        return false;
    }
    if (!available) {
        Log::Info(std::string("Vantro: no ") + kind + " for " + ad.place);
        return false;
    }
    Log::Info(std::string("Vantro: showing ") + kind + " " + ad.place);
    ad.remaining = AdSeconds(s);
    s.ad = std::move(ad);
    return true;
}

}  // namespace
}  // namespace vantro

using vantro::Ready;
using vantro::S;

void Vantro::Configure(const VantroOptions& options) {
    // Has to come before the reset: the handle kept in State is needed to remove the old frame
    // step, which would otherwise stay registered beside the new one.
    Shutdown();
    vantro::State& s = S();
    s = vantro::State{};
    s.configured = true;
    s.options = options;
    if (s.options.dataFolder.empty()) s.options.dataFolder = DataFolder::Path();
    s.credentials = VantroCredentials::Load();
    if (s.credentials.appKey.empty())
        Log::Info("Vantro: no application key (set HANGAR_VANTRO_APP_KEY or HANGAR_VANTRO_CONFIG)");
    if (options.remoteConfigFile) s.gameConfig = vantro::ReadRemoteConfig(*options.remoteConfigFile);
    vantro::OpenAnalyticsFile(s);
    s.systemHandle = Engine::AddSystem(Stage::FrameBegin, 100, "vantro", [](float) { vantro::FrameStep(); });
    Log::Info("Vantro: ads " + EnumName(options.ads));
}

// An open ad, queued callbacks and the analytics in memory stay in State until the next Configure.
// A second call finds no handle and no open file.
void Vantro::Shutdown() {
    vantro::State& s = S();
    if (s.systemHandle) Engine::RemoveSystem(s.systemHandle);
    s.systemHandle = 0;
    if (s.analyticsFile.is_open()) s.analyticsFile.close();
    s.configured = false;
}

const VantroCredentials& Vantro::credentials() { return Ready().credentials; }

void Vantro::init(const VantroConfig& config) {
    vantro::State& s = Ready();
    if (s.started) {
        Log::Error("Vantro: init called again; ignored");
        return;
    }
    if (config.appKey.empty()) Log::Info("Vantro: started without an application key");
    else if (config.appKey != s.credentials.appKey) Log::Error("Vantro: the application key is not the configured one");
    s.started = true;
    s.remoteConfigUpdated = config.remoteConfigUpdated;
    // No frame has to pass for initialized here, but the callback still waits in the queue for the
    // next frame step.
    if (s.options.initFrames <= 0) {
        s.initialized = true;
        Log::Info("Vantro: initialised");
        vantro::Queue(s.remoteConfigUpdated);
    }
}

bool Vantro::isInitialized() { return Ready().initialized; }

const Json& Vantro::gameConfig() { return Ready().gameConfig; }

bool Vantro::isInterstitialAvailable(std::string_view) {
    const vantro::State& s = Ready();
    return !s.ad && vantro::Available(s, s.interstitialOverride);
}

bool Vantro::isRewardedAvailable(std::string_view) {
    const vantro::State& s = Ready();
    return !s.ad && vantro::Available(s, s.rewardedOverride);
}

void Vantro::showInterstitial(std::string_view place, std::function<void()> onClose) {
    vantro::State& s = Ready();
    // Leaves out whether an ad is open, so that OpenAdFor can log that case as an error and a
    // plain lack of ads as information.
    bool available = vantro::Available(s, s.interstitialOverride);
    // onClose is copied into the ad: a refused ad is dropped with its copy, and the original is
    // then queued.
    vantro::OpenAd ad{false, std::string(place), 0, onClose, nullptr};
    if (!vantro::OpenAdFor(s, std::move(ad), available)) vantro::Queue(std::move(onClose));
}

void Vantro::showRewarded(std::string_view place, std::function<void(bool)> callback) {
    vantro::State& s = Ready();
    bool available = vantro::Available(s, s.rewardedOverride);
    vantro::OpenAd ad{true, std::string(place), 0, nullptr, callback};
    if (!vantro::OpenAdFor(s, std::move(ad), available) && callback)
        vantro::Queue([cb = std::move(callback)] { cb(false); });
}

std::optional<VantroAdView> Vantro::currentAd() {
    // Asked every frame by the renderer: no start-up of its own.
    const vantro::State& s = S();
    // configured is checked too because Shutdown leaves s.ad as it was.
    if (!s.configured || !s.ad) return std::nullopt;
    return VantroAdView{s.ad->rewarded, s.ad->place, std::max(0.0f, s.ad->remaining)};
}

void Vantro::showRateAppPopup() {
    Ready();
    Log::Info("Vantro: rate-the-app popup");
}

void Vantro::Test::SetInterstitialAvailable(bool available) { Ready().interstitialOverride = available; }
void Vantro::Test::SetRewardedAvailable(bool available) { Ready().rewardedOverride = available; }

bool Vantro::Test::CompleteAd(bool success) {
    vantro::State& s = Ready();
    if (!s.ad) return false;
    vantro::FinishAd(s, success);
    return true;
}

}  // namespace engine
