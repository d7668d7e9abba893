// The command line of the hangar executable.
//
//   --data-dir DIR            the player-data folder (prefs store, hangar.log, analytics)
//   --headless                no window: frames of 1/60 s as fast as they go
//   --frames N                stop after N frames (exit 0)
//   --scene NAME              the scene to play once start-up ("Loading") has finished
//   --screenshot FILE         write the last frame as PNG on exit
//   --screenshot-every N DIR  write every Nth frame as DIR/frame-NNNNN.png
//   --script NAME             a scripted play-through fed as input: "drag", or "player", which plays
//                             the game's route to its end (exit 3 when it stalls) on a virtual clock and
//                             writes playthrough.json and milestones/ in the data folder, or "levels",
//                             which plays the levels named by --levels the same way
//   --levels A,B,...          the levels "--script levels" plays, in order
//   --until MILESTONE         the play-through ends (exit 0) once it has reached this milestone
//   --remote-config FILE      remote configuration for the publisher SDK
//   --ads none|simulate       the SDK's ads
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::optional<std::filesystem::path> dataDir;
    bool headless = false;
    int frames = -1;  // -1: until the window closes (forever when headless)
    std::string scene = "Loading";
    std::optional<std::filesystem::path> screenshot;
    int screenshotEvery = 0;
    std::filesystem::path screenshotDir;
    std::string script;
    std::vector<std::string> levels;
    std::string until;
    std::optional<std::filesystem::path> remoteConfig;
    bool simulateAds = false;

    bool wantsScreenshots() const { return screenshot.has_value() || screenshotEvery > 0; }
};

// Reads the arguments; false with `error` set on an unknown flag or a bad value.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* Usage();

}  // namespace app
