// Inside the sdk folder only: the SDK's state, shared by its source files.
#pragma once

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/vantro.h"

namespace engine::vantro {

struct OpenAd {
    bool rewarded = false;
    std::string place;
    float remaining = 0;
    std::function<void()> onClose;
    std::function<void(bool)> onResult;
};

struct State {
    VantroOptions options;
    VantroCredentials credentials;
    Json gameConfig = Json::object();
    int systemHandle = 0;

    bool started = false;  // init was called
    bool initialized = false;
    int framesSinceInit = 0;
    std::function<void()> remoteConfigUpdated;

    std::optional<bool> interstitialOverride;
    std::optional<bool> rewardedOverride;
    std::optional<OpenAd> ad;
    std::vector<std::function<void()>> pending;  // callbacks for the next frame start

    std::vector<Json> analytics;
    std::ofstream analyticsFile;
    bool configured = false;
};

State& S();
// Configures with the default options when nobody has.
State& Ready();
void Queue(std::function<void()> callback);

// Reads the remote-config file (logged errors leave the object empty).
Json ReadRemoteConfig(const std::filesystem::path& file);
void OpenAnalyticsFile(State& s);
// Ends the open ad: its callback is queued with the outcome.
void FinishAd(State& s, bool success);

}  // namespace engine::vantro
