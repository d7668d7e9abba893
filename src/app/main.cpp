// The hangar executable: headless run of the first scene.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"

int main(int argc, char** argv) {
    int frames = -1;
    std::string scene = "Loading";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--scene" && i + 1 < argc) scene = argv[++i];
    }
    if (!engine::SceneManager::LoadScene(scene)) return 1;
    for (int f = 0; frames < 0 || f < frames; ++f) engine::Engine::Step(1.0f / 60.0f);
    return 0;
}
