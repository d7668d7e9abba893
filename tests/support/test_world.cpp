/*
 * Puts the engine's static services into a known state for one test and splits captured log lines
 * into an error list and an info list. The constructor installs a capture callback, Step() runs
 * frames of the stored length, and the destructor undoes the capture.
 */
#include "support/test_world.h"

#include "platform/prefs/data_folder.h"
#include "platform/prefs/player_prefs.h"

namespace testing_support {

TestWorld::TestWorld(float frame) : frame_(frame) {
    engine::Engine::Reset();
    engine::SceneManager::SetAssetsRoot(HANGAR_ASSETS_DIR);
    engine::PlayerPrefs::UseMemory();
    engine::DataFolder::Set(dataDir_.path());
    engine::Clock::SetForTests(StartMoment());
    engine::Log::SetStderr(false);
    previous_ = engine::Log::SetCapture([this](engine::LogLevel level, std::string_view line) {
        (level == engine::LogLevel::Error ? errors_ : infos_).emplace_back(line);
    });
}

TestWorld::~TestWorld() {
    engine::Engine::Reset();
    engine::PlayerPrefs::UseMemory();
    engine::Clock::UseSystem();
    // The callback holds `this`, so it has to be replaced before errors_ and infos_ are destroyed.
    engine::Log::SetCapture(std::move(previous_));
    engine::Log::SetStderr(true);
}

void TestWorld::Step(float seconds) { engine::Engine::Run(seconds, frame_); }

bool TestWorld::LoggedError(std::string_view part) const {
    for (const std::string& e : errors_)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support
