// The hangar executable: reads the command line and runs the game (app.cpp).
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "hangar: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    return app::Run(options);
}
