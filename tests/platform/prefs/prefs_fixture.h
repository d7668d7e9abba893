// A temporary folder under /tmp and the error lines logged while a test runs; the store is closed
// and the folder removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace engine {

// Each test gets its own directory and a record of the Error lines logged while it runs. SetUp
// makes the directory before it redirects the log. The capture writes into errors_ through this,
// so TearDown has to hand the earlier capture back before the fixture is destroyed.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // afterwards pattern holds the real path.
        std::string pattern = "/tmp/hangar-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previousCapture_ = Log::SetCapture([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors_.emplace_back(line);
        });
        Log::SetStderr(false);
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Log::SetStderr(true);
        Log::SetCapture(std::move(previousCapture_));
        std::filesystem::remove_all(dir_);
    }

    const std::filesystem::path& dir() const { return dir_; }
    const std::vector<std::string>& errors() const { return errors_; }
    void ClearErrors() { errors_.clear(); }
    bool LoggedError(std::string_view part) const {
        for (const std::string& line : errors_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::filesystem::path dir_;
    std::vector<std::string> errors_;
    Log::Capture previousCapture_;
};

}  // namespace engine
