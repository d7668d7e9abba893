// TestWorld: the engine headless for one test. Resets the world and time on creation and on
// destruction; Step(seconds) advances in frames of a chosen length.
#pragma once

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"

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

    // Log lines captured since creation.
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& infos() const { return infos_; }
    bool LoggedError(std::string_view part) const;
    void ClearLog() {
        errors_.clear();
        infos_.clear();
    }

private:
    float frame_;
    std::vector<std::string> errors_;
    std::vector<std::string> infos_;
    engine::Log::Capture previous_;
};

}  // namespace testing_support
