// TestWorld: the engine headless for one test. Resets the world and time on creation and on
// destruction; Step(seconds) advances in frames of a chosen length. The preference store is an empty
// in-memory one, the calendar clock is frozen at a fixed moment (Clock::Advance moves it), and the
// data folder (analytics log and the like) is a temporary folder of the test's own.
#pragma once

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"
#include "support/temp_dir.h"

namespace testing_support {

class TestWorld {
public:
    explicit TestWorld(float frame = 1.0f / 60.0f);
    ~TestWorld();

    // Advances `seconds` in frames of the world's frame length.
    void Step(float seconds);
    void Frame() { engine::Engine::Step(frame_); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    float frameLength() const { return frame_; }
    const std::filesystem::path& dataDir() const { return dataDir_.path(); }
    // The moment the calendar clock starts at.
    static engine::DateTime StartMoment() { return engine::DateTime(2026, 6, 1, 12, 0, 0); }

    // Log lines captured since creation.
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& infos() const { return infos_; }
    bool LoggedError(std::string_view part) const;
    void ClearLog() {
        errors_.clear();
        infos_.clear();
    }

private:
    TempDir dataDir_;
    float frame_;
    std::vector<std::string> errors_;
    std::vector<std::string> infos_;
    engine::Log::Capture previous_;
};

}  // namespace testing_support
