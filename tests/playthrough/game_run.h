// The game binary run headless from a data folder with simulated ads, and the play-through report it
// leaves there.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/json/json.h"
#include "support/temp_dir.h"

namespace playthrough_test {

struct GameRun {
    int exitCode = -1;
    engine::Json report;
};

inline GameRun RunGame(const testing_support::TempDir& data, const std::string& arguments) {
    const std::string command = std::string(HANGAR_EXE) + " --headless " + arguments + " --ads simulate --data-dir " +
                                data.path().string() + " > " + (data / "stdout.txt").string() + " 2>&1";
    GameRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(data / "playthrough.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run.report = engine::Json::parse(text, nullptr, false);
    return run;
}

}  // namespace playthrough_test
