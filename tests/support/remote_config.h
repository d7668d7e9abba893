// Tests: the publisher SDK layer started afresh with a remote configuration of the test's own.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdk/vantro.h"

namespace testing_support {

// Writes `json` as the remote file in `dir` and configures the SDK layer to deliver it; with
// `immediate` the SDK initialises without its start-up frames.
inline void ConfigureRemote(const std::filesystem::path& dir, const std::string& json, bool immediate) {
    const std::filesystem::path file = dir / "remote.json";
    std::ofstream(file) << json;
    engine::VantroOptions options;
    if (immediate) options.initFrames = 0;
    options.remoteConfigFile = file;
    engine::Vantro::Configure(options);
}

}  // namespace testing_support
